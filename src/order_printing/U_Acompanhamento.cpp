/*
 * Lets the user read the follow-up log of one document and add to it. firstShow fills the upper
 * box with the text SearchActions reads; "Gravar" passes the typed text and the current user's
 * name to SearchActions and shows the log it returns. The window itself keeps only the document
 * number, so the upper box holds what the last successful call gave back.
 */
#include "order_printing/U_Acompanhamento.h"

#include "order_printing/SearchActions.h"
#include "platform/db/Error.h"
#include "platform/ui/Messages.h"
#include "shell/CommitOrUndo.h"
#include "shell/Session.h"
#include "shell/U_DM.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TF_Acompanhamento::TF_Acompanhamento(int document, QWidget* owner) : ui::Form(owner), document_(document) {
    setObjectName(QStringLiteral("F_Acompanhamento"));
    setWindowTitle(QStringLiteral("Acompanhamento de Orçamento/Pedido"));
    log_ = new QPlainTextEdit(this);
    log_->setObjectName(QStringLiteral("Memo2"));
    log_->setReadOnly(true);
    typed_ = new QPlainTextEdit(this);
    typed_->setObjectName(QStringLiteral("Memo1"));
    save_ = new QPushButton(QStringLiteral("Gravar"), this);
    save_->setObjectName(QStringLiteral("BitBtn1"));
    auto* leave = new QPushButton(QStringLiteral("Sair"), this);
    leave->setObjectName(QStringLiteral("BitBtn2"));
    for (QPushButton* b : {save_, leave})
        b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(save_);
    buttons->addWidget(leave);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(log_, 2);
    layout->addWidget(new QLabel(QStringLiteral("Digitar:"), this));
    layout->addWidget(typed_, 1);
    layout->addLayout(buttons);
    resize(620, 460);
    connectGuarded(save_, &QPushButton::clicked, [this] { BitBtn1Click(); });
    connect(leave, &QPushButton::clicked, this, &QDialog::close);
}

void TF_Acompanhamento::firstShow() {
    log_->setPlainText(order_printing::SearchActions(DM()->IBDatabase1()).followUp(document_));
}

// The upper box is refilled from what appendFollowUp returns, so no second read is needed. When
// the write throws db::Error the box is not touched: the old log and the typed text both stay, and
// "Gravar" can be pressed again.
void TF_Acompanhamento::BitBtn1Click() {
    try {
        log_->setPlainText(order_printing::SearchActions(DM()->IBDatabase1())
                               .appendFollowUp(document_, shell::currentUser().nome, typed_->toPlainText()));
    } catch (const db::Error& e) {
        ui::Messages::error(shell::kWriteFailed, {}, e.message());
    }
}

#include "moc_U_Acompanhamento.cpp"
