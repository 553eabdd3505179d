/*
 * Edits the payables model kept in CFGVERSAOCONTASPAGAR of the parameter row. firstShow() checks
 * support mode, opens the shared dataset DM()->qrParam if need be and puts its first row into edit
 * state. btnSalvarClick() posts that edit, and closeEvent() cancels it when it is still pending.
 * Since the dataset is shared with other windows, it must not be left in edit state when this one
 * goes.
 */
#include "shell/untConfig.h"

#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/Messages.h"
#include "shell/CallerFlags.h"
#include "shell/CommitOrUndo.h"
#include "shell/U_DM.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TfrmConfig::TfrmConfig(QWidget* owner) : ui::Form(owner) {
    setObjectName(QStringLiteral("frmConfig"));
    setWindowTitle(QStringLiteral("Configuração do Sistema"));
    auto* outer = new QVBoxLayout(this);
    auto* bar = new QToolBar(this);
    btnFechar_ = new QToolButton(bar);
    btnFechar_->setObjectName(QStringLiteral("btnFechar"));
    btnFechar_->setText(QStringLiteral("Fechar"));
    btnFechar_->setToolTip(QStringLiteral("Fechar essa Tela"));
    connect(btnFechar_, &QToolButton::clicked, this, &QWidget::close);
    bar->addWidget(btnFechar_);
    btnQuitar_ = new QToolButton(bar);
    btnQuitar_->setObjectName(QStringLiteral("btnQuitar"));
    btnQuitar_->setText(QStringLiteral("Quitar"));
    btnQuitar_->setToolTip(QStringLiteral("Confirmar a Baixa"));
    bar->addWidget(btnQuitar_);
    outer->addWidget(bar);

    auto* pages = new QTabWidget(this);
    auto* financeiro = new QWidget(pages);
    auto* pageLayout = new QVBoxLayout(financeiro);
    rgContasPagar_ = new ui::DbRadioGroup(QStringLiteral("  Lançamento de Contas a Pagar  "), financeiro);
    rgContasPagar_->setObjectName(QStringLiteral("rgContasPagar"));
    // The two lists pair up by position: "Modelo Novo" stands for the value "2" of the field.
    rgContasPagar_->setItems({QStringLiteral("Modelo Antigo"), QStringLiteral("Modelo Novo")},
                             {QStringLiteral("1"), QStringLiteral("2")});
    rgContasPagar_->setColumns(2);
    pageLayout->addWidget(rgContasPagar_);
    pageLayout->addStretch(1);
    pages->addTab(financeiro, QStringLiteral("Financeiro"));
    outer->addWidget(pages, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnSalvar_ = new QPushButton(QStringLiteral("&Salvar"), this);
    btnSalvar_->setObjectName(QStringLiteral("btnSalvar"));
    connectGuarded(btnSalvar_, &QPushButton::clicked, [this] { btnSalvarClick(); });
    btnCancelar_ = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancelar_->setObjectName(QStringLiteral("btnCancelar"));
    connect(btnCancelar_, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(btnSalvar_);
    buttons->addWidget(btnCancelar_);
    outer->addLayout(buttons);
    resize(420, 220);
}

void TfrmConfig::firstShow() {
    // The window tests the mode itself, not only the menu entry that opens it.
    if (shell::callerFlags().ModoSuporte != 1) {
        refused_ = true;
        ui::Messages::warning(QStringLiteral("Modo Suporte Desativado\nNão é permitido o acesso"));
        // The zero timer puts the closing off until control is back in the event loop, so the
        // window does not close in the middle of its own first showing. The return below leaves
        // the dataset untouched and the radio group without a field.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    db::Query& param = *DM()->qrParam;
    if (!param.isActive())
        param.open();
    // A dataset another window opened may stand on any row, so it is moved to the first, the one
    // this window edits.
    param.first();
    rgContasPagar_->setField(&param, QStringLiteral("CFGVERSAOCONTASPAGAR"));
    // The edit begins with the showing, not with the first click, so "&Salvar" finds it under way
    // even when the choice was not changed.
    param.edit();
}

void TfrmConfig::btnSalvarClick() {
    db::Query& param = *DM()->qrParam;
    // With no edit under way there is nothing to post, and the button only closes the window.
    if (!param.isEditing()) {
        close();
        return;
    }
    try {
        param.post();   // the shared datasets' connection commits it at once
    } catch (const db::Error&) {
        // The return keeps the window open. As close() is not reached, cancelPending() does not
        // run at this point.
        ui::Messages::showMessage(shell::kWriteFailed);
        return;
    }
    close();
}

// Runs at each close, also after a successful post or a refused entry, so it does nothing when
// there is no data module, no dataset or no pending edit.
void TfrmConfig::cancelPending() {
    db::Query* param = DM() ? DM()->qrParam : nullptr;
    if (param && param->isEditing())
        param->cancel();
}

void TfrmConfig::closeEvent(QCloseEvent* event) {
    // However the window closes, an edit still pending is dropped.
    cancelPending();
    ui::Form::closeEvent(event);
}

void TfrmConfig::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {   // "&Cancelar" answers Esc
        // Goes through closeEvent(), so Esc drops the pending edit just as "&Cancelar" does.
        close();
        return;
    }
    ui::Form::keyPressEvent(event);
}

#include "moc_untConfig.cpp"
