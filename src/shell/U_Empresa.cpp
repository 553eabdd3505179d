/*
 * Lets an administrator edit the address and contact columns of the first company row. The boxes
 * are bound to one query that runs in the window's own transaction. Editing starts from the alter
 * button or from typing into a box, and both ways pass through startAlteration, which also
 * switches the buttons. Saving asks for confirmation, then posts and commits, and closing the
 * window drops what was not saved.
 */
#include "shell/U_Empresa.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/Messages.h"
#include "shell/CommitOrUndo.h"
#include "shell/Session.h"
#include "shell/SingleRow.h"
#include "shell/U_DM.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The order sets the rows of the form, and the first entry is the box that gets the focus when the
// alter button is pressed.
const char* const kColumns[] = {"ENDERECO", "BAIRRO", "CIDADE", "ESTADO", "CEP", "TELEFONE", "EMAIL", "SITE"};

} // namespace

TF_Empresa::TF_Empresa(QWidget* owner) : ui::Form(owner) {
    setObjectName(QStringLiteral("F_Empresa"));
    setWindowTitle(QStringLiteral("Manutenção de Dados da Empresa"));
    setEnterKeys(ui::EnterKeys::EnterOnly);
    // Created before the query, which runs in it. Being separate from the data module's shared
    // transaction, it can be committed without touching work pending there.
    transaction_ = std::make_unique<db::Transaction>(DM()->IBDatabase1(), db::TransactionParams::readCommitted(),
                                                     db::EndAction::Rollback);
    // The update touches these eight columns alone, found by the row's key.
    Qy_Empresa_ = std::make_unique<db::Query>(
        *transaction_, QStringLiteral("Select CODIGO, ENDERECO, BAIRRO, CIDADE, ESTADO, CEP, TELEFONE, EMAIL, SITE "
                                      "from EMPRESA order by CODIGO"));

    auto* outer = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    for (const char* c : kColumns) {
        const QString column = QString::fromUtf8(c);
        auto* edit = new ui::DbEdit(this);
        edit->setObjectName(QStringLiteral("DBEdit") + column);
        edit->setField(Qy_Empresa_.get(), column);
        // eventFilter sees each box's keys before the box does.
        edit->installEventFilter(this);
        boxes_.insert(column, edit);
        form->addRow(column, edit);
    }
    outer->addLayout(form);

    auto* buttons = new QHBoxLayout;
    BtAlterar_ = new QPushButton(QStringLiteral("&Alterar"), this);
    BtAlterar_->setObjectName(QStringLiteral("BtAlterar"));
    // The number tells Manutencao what to do: 2 alters, 4 saves, 7 closes.
    connectGuarded(BtAlterar_, &QPushButton::clicked, [this] { Manutencao(2); });
    BtGrava_ = new QPushButton(QStringLiteral("&Grava"), this);
    BtGrava_->setObjectName(QStringLiteral("BtGrava"));
    BtGrava_->setEnabled(false);
    connectGuarded(BtGrava_, &QPushButton::clicked, [this] { Manutencao(4); });
    BtSair_ = new QPushButton(QStringLiteral("&Sair"), this);
    BtSair_->setObjectName(QStringLiteral("BtSair"));
    connectGuarded(BtSair_, &QPushButton::clicked, [this] { Manutencao(7); });
    // In a dialog, an auto-default button could be pressed by Enter while the user is typing in a
    // box.
    for (QPushButton* b : {BtAlterar_, BtGrava_, BtSair_})
        b->setAutoDefault(false);
    buttons->addWidget(BtAlterar_);
    buttons->addWidget(BtGrava_);
    buttons->addStretch(1);
    buttons->addWidget(BtSair_);
    outer->addLayout(buttons);
    resize(480, 320);
}

TF_Empresa::~TF_Empresa() = default;

void TF_Empresa::firstShow() {
    // The window tests the right itself, not only the menu that opens it.
    if (!shell::requireAdministrator()) {
        // The close waits for the event loop, so that the window isn't closed in the middle of
        // being shown. The query stays unopened, and the key filter therefore starts no
        // alteration.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    Qy_Empresa_->open();
    Qy_Empresa_->first();
}

void TF_Empresa::startAlteration() {
    // The row enters edit first; if this throws, the buttons keep their state.
    shell::editFirstRow(*Qy_Empresa_);
    BtAlterar_->setEnabled(false);
    BtGrava_->setEnabled(true);
}

void TF_Empresa::Manutencao(int tag) {
    switch (tag) {
    case 2:
        startAlteration();
        // What is typed next lands in the address, not on the button the focus would pass to.
        boxes_.value(QString::fromLatin1(kColumns[0]))->setFocus(Qt::TabFocusReason);
        break;
    case 4:
        BtAlterar_->setEnabled(true);
        BtGrava_->setEnabled(false);
        if (!ui::Messages::confirm(QStringLiteral("Confirma a gravação?")))
            return;   // still in edit, with what was typed
        if (!shell::postAndCommit(*Qy_Empresa_, *transaction_)) {
            // The save failed, so the buttons return to their editing state and it can be tried
            // again.
            BtAlterar_->setEnabled(false);
            BtGrava_->setEnabled(true);
        }
        break;
    case 7:
        close();
        break;
    default:
        break;
    }
}

bool TF_Empresa::eventFilter(QObject* watched, QEvent* event) {
    // Typing into a box starts the alteration, as "&Alterar" does, so that what is typed can be saved;
    // the focus stays in the box typed into.
    if (event->type() == QEvent::KeyPress && Qy_Empresa_->isActive() && !Qy_Empresa_->isEditing()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Tab and Enter carry control characters and the arrows carry no text, so moving between
        // boxes starts nothing. Backspace and Delete change the text without being printable,
        // hence their own test below.
        const bool changesText = !key->text().isEmpty() && key->text().at(0).isPrint();
        if (changesText || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete)
            ui::runGuarded([this] { startAlteration(); });
    }
    // The key goes on to the box after the row has entered edit, so the first character typed is
    // not lost.
    return ui::Form::eventFilter(watched, event);
}

void TF_Empresa::closeEvent(QCloseEvent* event) {
    Qy_Empresa_->close();   // changes not saved are dropped
    ui::Form::closeEvent(event);
}

#include "moc_U_Empresa.cpp"
