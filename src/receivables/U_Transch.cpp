/*
 * Runs the window in which cheques not yet settled are picked for transfer between two accounts
 * and then booked together. The upper grid offers the cheques due in a period, and each pick
 * becomes a work row of the current user, shown in the lower grid with the total. Picks and
 * removals are committed at once through the window's own transaction, while the final booking is
 * handed the database itself. After each change the lists affected are read again, so the grids
 * and the total follow the stored rows. The user's number must be set before any of this, which
 * firstShow sees to.
 */
#include "receivables/U_Transch.h"

#include "accounts_payables/CashPosting.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/text/ConversionError.h"
#include "platform/text/Format.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/ExitHandler.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/Messages.h"
#include "receivables/ChequeTransfer.h"
#include "receivables/ChequeWindowParts.h"
#include "shell/CommitOrUndo.h"
#include "shell/Session.h"
#include "shell/TREdit.h"
#include "shell/U_DM.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

namespace rc = ::receivables::cheques;

const QString kTransferValueMask = QStringLiteral("###########,0.00");
// Two separate queries run this text, one for each box, so looking up the debited account does not
// move the current row of the credited one.
const QString kAccounts = QStringLiteral("Select * from CONTAS order by CONTA");

ui::DateEdit* transferDate(QWidget* parent, const char* name) {
    auto* d = new ui::DateEdit(parent);
    d->setObjectName(QString::fromLatin1(name));
    return d;
}

} // namespace

// Builds the widgets, layouts and connections, but opens no query: that waits for firstShow, when
// the user is read. The queries are constructed on transaction_, so it has to stay declared before
// them in the class.
TF_Transch::TF_Transch(QWidget* owner)
    : ui::Form(owner),
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1())),
      available_(std::make_unique<db::Query>(*transaction_)),
      chosen_(std::make_unique<db::Query>(*transaction_,
                                          QStringLiteral("Select * from X_CHEQUES where USUARIO = :U order by CODIGO"))),
      debitAccounts_(std::make_unique<db::Query>(*transaction_, kAccounts)),
      creditAccounts_(std::make_unique<db::Query>(*transaction_, kAccounts)) {
    setObjectName(QStringLiteral("F_Transch"));
    setWindowTitle(QStringLiteral("Transferência e Baixa de Cheques"));
    setEnterKeys(ui::EnterKeys::Full);
    // Both ends of the period are included, and a cheque with BX filled in is not offered. D1 and
    // D2 are set by loadAvailable before each opening.
    available_->setSql(QStringLiteral("Select * from CHEQUES where DTVEN >= :D1 and DTVEN <= :D2 and BX is null "
                                      "Order by DTVEN"));
    // The grids only show these rows. Changes to the choices go through the functions in
    // ChequeTransfer, followed by a fresh read.
    for (db::Query* q : {available_.get(), chosen_.get()})
        q->setReadOnly(true);

    from_ = transferDate(this, "MaskEdit1");
    to_ = transferDate(this, "MaskEdit2");
    date_ = transferDate(this, "MaskEdit3");
    debit_ = new ui::DbLookupComboBox(this);
    debit_->setObjectName(QStringLiteral("DBLookupComboBox1"));
    debit_->setListSource(debitAccounts_.get(), QStringLiteral("CONTA"), QStringLiteral("CONTA"));
    credit_ = new ui::DbLookupComboBox(this);
    credit_->setObjectName(QStringLiteral("DBLookupComboBox2"));
    credit_->setListSource(creditAccounts_.get(), QStringLiteral("CONTA"), QStringLiteral("CONTA"));
    debitName_ = new QLabel(this);
    debitName_->setObjectName(QStringLiteral("LbDebitada"));
    creditName_ = new QLabel(this);
    creditName_->setObjectName(QStringLiteral("LbCreditada"));
    history_ = new QLineEdit(this);
    history_->setObjectName(QStringLiteral("Edit1"));
    history_->setMaxLength(50);
    total_ = new TRealEdit(this);
    total_->setObjectName(QStringLiteral("RealEdit1"));
    total_->SetFormatSize(QStringLiteral("12.2"));
    // The total is never typed: reloadChosen sets it from the stored choices.
    total_->setReadOnly(true);
    add_ = ui::commandButton(this, "BtMais", QStringLiteral("+"));
    remove_ = ui::commandButton(this, "BtMenos", QStringLiteral("-"));
    confirm_ = ui::commandButton(this, "BtConfirma", QStringLiteral("Confirma"));
    close_ = ui::commandButton(this, "BtSair", QStringLiteral("Sair"));

    availableGrid_ = new ui::DbGrid(this);
    availableGrid_->setObjectName(QStringLiteral("DBGrid1"));
    availableGrid_->setQuery(available_.get());
    QList<ui::GridColumn> offered;
    for (const char* f : {"CODIGO", "DATA", "BANCO", "N_BANCO", "CONTA", "DOCUMENTO"})
        offered << rc::chequeColumn(f);
    // VALOR is added apart from the loops because it needs a mask. The order of these additions is
    // the order of the columns in the grid.
    offered << rc::chequeColumn("VALOR", {}, kTransferValueMask);
    for (const char* f : {"DTVEN", "EMITENTE", "PRED", "DESTINO", "PEDIDO", "DTBX", "BX", "DEVOLUCAO", "MOTIVO", "ALINEA",
                          "CODEMP"})
        offered << rc::chequeColumn(f);
    availableGrid_->setColumns(offered);
    chosenGrid_ = new ui::DbGrid(this);
    chosenGrid_->setObjectName(QStringLiteral("DBGrid2"));
    chosenGrid_->setQuery(chosen_.get());
    QList<ui::GridColumn> picked;
    for (const char* f : {"CODIGO", "DATA", "BANCO", "N_BANCO", "CONTA", "DOCUMENTO"})
        picked << rc::chequeColumn(f);
    picked << rc::chequeColumn("VALOR", {}, kTransferValueMask);
    for (const char* f : {"DTVEN", "EMITENTE", "DESTINO", "PEDIDO", "DTBX", "BX", "USUARIO", "HISTORICO"})
        picked << rc::chequeColumn(f);
    chosenGrid_->setColumns(picked);

    auto label = [this](const QString& text, QWidget* buddy) { return ui::buddyLabel(this, text, buddy); };
    auto* period = new QHBoxLayout;
    period->addWidget(label(QStringLiteral("Período:"), from_));
    period->addWidget(from_);
    period->addWidget(label(QStringLiteral("Até"), to_));
    period->addWidget(to_);
    period->addStretch(1);

    auto* entry = new QGridLayout;
    entry->addWidget(label(QStringLiteral("Conta Debitada"), debit_), 0, 0);
    entry->addWidget(debit_, 0, 1);
    entry->addWidget(debitName_, 1, 1);
    entry->addWidget(label(QStringLiteral("Conta Creditada"), credit_), 0, 2);
    entry->addWidget(credit_, 0, 3);
    entry->addWidget(creditName_, 1, 3);
    entry->addWidget(label(QStringLiteral("Histórico"), history_), 2, 0);
    entry->addWidget(history_, 2, 1, 1, 3);
    entry->addWidget(label(QStringLiteral("Data do Lançamento"), date_), 3, 0);
    entry->addWidget(date_, 3, 1);
    auto* plusMinus = new QHBoxLayout;
    plusMinus->addWidget(add_);
    plusMinus->addWidget(remove_);
    plusMinus->addStretch(1);
    entry->addLayout(plusMinus, 3, 3);
    entry->setColumnStretch(3, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Total:"), this));
    bottom->addWidget(total_);
    bottom->addStretch(1);
    bottom->addWidget(confirm_);
    bottom->addWidget(close_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(period);
    layout->addWidget(availableGrid_, 1);
    layout->addLayout(entry);
    layout->addWidget(chosenGrid_, 1);
    layout->addLayout(bottom);
    resize(900, 620);

    // Only leaving the second date starts a new period. A change to the first date therefore takes
    // effect when the user next leaves "Até", and leaving it also drops the choices made so far.
    ui::onExit(to_, [this] { newPeriod(); });
    // The name is refreshed both when an account is chosen from the list and when the box is left,
    // so it also follows a key that changed without a choice.
    for (auto [box, name] : {std::pair{debit_, debitName_}, std::pair{credit_, creditName_}}) {
        connect(box, &ui::DbLookupComboBox::keyChosen, this, ui::guarded([this, box, name] { showAccountName(box, name); }));
        ui::onExit(box, [this, box, name] { showAccountName(box, name); });
    }
    // The handlers let exceptions out, such as the ConversionError for an invalid date, so they
    // are connected through ui::guarded.
    connect(add_, &QPushButton::clicked, this, ui::guarded([this] { addCheque(); }));
    connect(remove_, &QPushButton::clicked, this, ui::guarded([this] { removeCheque(); }));
    connect(confirm_, &QPushButton::clicked, this, ui::guarded([this] { confirm(); }));
    connect(close_, &QPushButton::clicked, this, &QDialog::close);
}

// The queries are closed while the transaction they run on still exists.
TF_Transch::~TF_Transch() {
    for (db::Query* q : {available_.get(), chosen_.get(), debitAccounts_.get(), creditAccounts_.get()})
        q->close();
}

// The user's number comes first, because newPeriod clears and lists work rows by it. All three
// dates start as today, so the first list holds the cheques due today.
void TF_Transch::firstShow() {
    user_ = shell::currentUser().codigo.toInt();
    chosen_->setParam(QStringLiteral("U"), user_);
    for (ui::DateEdit* d : {from_, to_, date_})
        d->setDate(QDate::currentDate());
    debitAccounts_->open();
    creditAccounts_->open();
    newPeriod();
}

// Choices left from before are dropped with each new period, and the period's cheques listed.
void TF_Transch::newPeriod() {
    // Only this user's work rows are cleared. That is committed before the lists are read, so the
    // lower grid comes back empty and the total follows it.
    shell::runAndCommit(*transaction_, [this] { rc::clearChosen(*transaction_, user_); });
    reloadChosen();
    loadAvailable();
}

// Both dates are checked before the query is closed, so an invalid one throws while the old list
// is still on screen. A start later than the end gives an empty list, not an error.
void TF_Transch::loadAvailable() {
    const QDate from = from_->date();
    const QDate to = to_->date();
    if (!from.isValid())
        throw text::ConversionError::invalidDate(from_->text());
    if (!to.isValid())
        throw text::ConversionError::invalidDate(to_->text());
    available_->close();
    available_->setParam(QStringLiteral("D1"), from);
    available_->setParam(QStringLiteral("D2"), to);
    available_->open();
}

// The first call opens the query and later ones run it again. The total is computed from the
// stored rows, not from what the grid shows.
void TF_Transch::reloadChosen() {
    if (chosen_->isActive())
        chosen_->reopen();
    else
        chosen_->open();
    total_->SetValue(rc::chosenTotal(*transaction_, user_));
}

QDate TF_Transch::postingDate() const {
    const QDate day = date_->date();
    if (!day.isValid())
        throw text::ConversionError::invalidDate(date_->text());
    return day;
}

void TF_Transch::showAccountName(ui::DbLookupComboBox* box, QLabel* label) {
    db::Query* list = box->listSource();
    // The name is cleared when there is no key, no list or no such account, so that no earlier
    // account's name stays beside the box. The list is tested for null before locate is called on
    // it.
    if (box->keyValue().isNull() || list == nullptr || !list->locate(QStringLiteral("CONTA"), box->keyValue())) {
        label->clear();
        return;
    }
    label->setText(list->value(QStringLiteral("DESCRI")).toString());
}

// Copies the offered grid's current row, together with the accounts and the posting date, into a
// new choice. Both accounts must be filled in first, as each choice carries its own pair: cheques
// in one transfer can go to different accounts.
void TF_Transch::addCheque() {
    if (debit_->keyValue().toString().trimmed().isEmpty()) {
        ui::Messages::showMessage(rc::debitAccountMissing);
        ui::focusNamedBox(debit_);
        return;
    }
    if (credit_->keyValue().toString().trimmed().isEmpty()) {
        ui::Messages::showMessage(rc::creditAccountMissing);
        ui::focusNamedBox(credit_);
        return;
    }
    // With nothing offered the button does nothing and shows no message.
    if (!available_->isActive() || available_->isEmpty())
        return;
    rc::TransferChoice c;
    c.cheque = available_->value(QStringLiteral("CODIGO")).toInt();
    c.documento = available_->value(QStringLiteral("DOCUMENTO")).toString();
    c.emitente = available_->value(QStringLiteral("EMITENTE")).toString();
    c.dtven = available_->value(QStringLiteral("DTVEN")).toDate();
    c.valor = available_->value(QStringLiteral("VALOR")).toDouble();
    // An invalid date throws here, before anything has been written.
    c.data = postingDate();
    c.debitAccount = debit_->keyValue().toString();
    c.creditAccount = credit_->keyValue().toString();
    // There are two ways to fail. A false result ends the method without a reload. A refusal
    // arrives as an exception, so the work is undone here before the message is shown; the
    // retaining rollback keeps the transaction in use for the open lists.
    try {
        if (!shell::runAndCommit(*transaction_, [&] { rc::chooseForTransfer(*transaction_, user_, c); }))
            return;
    } catch (const accounts_payables::CashPostingRefusal& refusal) {
        transaction_->rollbackRetaining();
        ui::Messages::showMessage(refusal.text());
        return;
    }
    // Only the lower list is read again. The upper one keeps its position, so the user can go on
    // picking from where he was.
    reloadChosen();
    chosen_->last();
}

void TF_Transch::removeCheque() {
    if (!chosen_->isActive() || chosen_->isEmpty())
        return;
    // This is the CODIGO of the work row in X_CHEQUES, while addCheque takes the CODIGO of the
    // cheque itself from CHEQUES.
    const int row = chosen_->value(QStringLiteral("CODIGO")).toInt();
    if (shell::runAndCommit(*transaction_, [&] { rc::unchoose(*transaction_, user_, row); }))
        reloadChosen();
}

// The posting date and the history are taken from the window now and apply to the whole transfer;
// the accounts were fixed with each choice. An invalid date throws before the transfer starts.
void TF_Transch::confirm() {
    if (!chosen_->isActive() || chosen_->isEmpty()) {
        ui::Messages::showMessage(rc::nothingToTransfer);
        return;
    }
    const QDate day = postingDate();
    const QString history = history_->text();
    // Text returned by the transfer is shown in place of the usual closing message. Either way the
    // transfer counts as stored, and both lists are read again.
    QString storedDespiteLoss;
    try {
        storedDespiteLoss = rc::transferChosen(DM()->IBDatabase1(), user_, day, history);
    } catch (const accounts_payables::CashPostingRefusal& refusal) {
        ui::Messages::showMessage(refusal.text());
        loadAvailable();   // what went elsewhere is no longer offered
        return;
    } catch (const db::Error& e) {
        // A lock conflict and a lost connection are shown in their own words, other database
        // errors as the general write failure. The lists are not reloaded, so the choices stay on
        // screen for another attempt.
        ui::Messages::showMessage(e.isLockConflict() || e.isConnectionLost() ? e.message() : shell::kWriteFailed);
        return;
    }
    if (storedDespiteLoss.isEmpty())
        ui::Messages::showMessage(rc::transferDone);
    else
        ui::Messages::information(storedDespiteLoss);
    // The total is brought up to date with the lower list, and cheques whose BX has been filled in
    // drop out of the upper one.
    reloadChosen();
    loadAvailable();
}

#include "moc_U_Transch.cpp"
