/*
 * Builds a small window with a start button, a leave button and a result label, where starting
 * only shows a fixed text in the label. No file or database is touched.
 */
#include "shell/UIndexa.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kNothingToRebuild =
    QStringLiteral("Não há arquivos temporários locais a reconstruir: as tabelas de trabalho ficam no banco de dados.");
} // namespace

TFrmIndexa::TFrmIndexa(QWidget* owner) : ui::Form(owner) {
    setObjectName(QStringLiteral("FrmIndexa"));
    setWindowTitle(QStringLiteral("Reconstrução de Arquivos Temporários"));
    start_ = new QPushButton(QStringLiteral("&Iniciar"), this);
    start_->setObjectName(QStringLiteral("BitBtn1"));
    auto* leave = new QPushButton(QStringLiteral("&Sair"), this);
    leave->setObjectName(QStringLiteral("BitBtn2"));
    result_ = new QLabel(this);
    result_->setObjectName(QStringLiteral("Label1"));
    result_->setWordWrap(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(start_);
    buttons->addWidget(leave);
    auto* page = new QVBoxLayout(this);
    page->addWidget(result_, 1);
    page->addLayout(buttons);
    resize(420, 160);
    connectGuarded(start_, &QPushButton::clicked, [this] { startClick(); });
    connectGuarded(leave, &QPushButton::clicked, [this] { close(); });
}

void TFrmIndexa::startClick() {
    // The button stays disabled for the life of the window, since nothing here enables it again. A
    // new window starts with it enabled and the label empty.
    start_->setEnabled(false);
    result_->setText(kNothingToRebuild);
}

#include "moc_UIndexa.cpp"
