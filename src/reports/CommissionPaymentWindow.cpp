/*
 * Lets the user enter a commission payment and hands it to postCommissionPayment, which writes it
 * in a transaction of its own. The window's own read-committed transaction serves only its lists,
 * the person lookup and the payment rows shown. Accepting a person loads that person's payments,
 * choosing or leaving the expense enables the confirm button, and a click on either check box asks
 * for a password. A refused or failed confirm keeps what was typed; a successful one reloads the
 * payments and empties the fields for the next entry.
 */
#include "reports/CommissionPaymentWindow.h"

#include "accounts_payables/AccountList.h"
#include "accounts_payables/CashPosting.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/ExitHandler.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/Messages.h"
#include "reports/CommissionPayment.h"
#include "shell/ActivityLog.h"
#include "shell/CommitOrUndo.h"
#include "shell/Rights.h"
#include "shell/Session.h"
#include "shell/TREdit.h"
#include "shell/U_DM.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

namespace reports {

namespace {


const QString kUserNotFound = QStringLiteral("Usuario Não Localizado");
const QString kUserNotAuthorised = QStringLiteral("Usuario Não Autorizado...");

} // namespace

// Builds the controls and wires their events; the queries are opened later, in open(). The
// transaction is declared before the queries in the class, so it exists when they are built on it
// and outlives them on destruction.
CommissionPaymentWindow::CommissionPaymentWindow(CommissionPaymentProfile profile, QWidget* owner)
    : ui::Form(owner),
      profile_(std::move(profile)),
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), db::TransactionParams::readCommitted())),
      accounts_(std::make_unique<db::Query>(*transaction_, accounts_payables::kAccountListSql)),
      expenses_(std::make_unique<db::Query>(*transaction_, QStringLiteral("Select * from Tabdes Order By Descri"))),
      payments_(std::make_unique<db::Query>(*transaction_)) {
    setObjectName(QString::fromLatin1(profile_.objectName));
    setWindowTitle(profile_.caption);
    setEnterKeys(ui::EnterKeys::EnterOnly);

    lookup_ = new PersonLookup(this, *transaction_, profile_.person, "Label7");
    // Runs for each accepted person, so the payment rows follow the code in the lookup.
    lookup_->onAccepted = [this] { reopenPayments(); };
    account_ = new ui::DbLookupComboBox(this);
    account_->setObjectName(QStringLiteral("DBLookupComboBox1"));
    // "Conta:" lists each account's number and name.
    account_->setListSource(accounts_.get(), QStringLiteral("CONTA"), accounts_payables::kAccountListField);
    expense_ = new ui::DbLookupComboBox(this);
    expense_->setObjectName(QStringLiteral("DBLookupComboBox2"));
    expense_->setListSource(expenses_.get(), QStringLiteral("DESCRI"), QStringLiteral("DESCRI"));
    date_ = new ui::MaskEdit(this);
    date_->setObjectName(QStringLiteral("MaskEdit1"));
    date_->setEditMask(QStringLiteral("!99/99/0000;1;_"));
    amount_ = new TRealEdit(this);
    amount_->setObjectName(QStringLiteral("RealEdit1"));
    amount_->SetFormatSize(QStringLiteral("10.2"));
    document_ = new QLineEdit(this);
    document_->setObjectName(QStringLiteral("Edit2"));
    document_->setMaxLength(10);   // NUMD, N_CHEQUE
    history_ = new QLineEdit(this);
    history_->setObjectName(QStringLiteral("Edit3"));
    history_->setMaxLength(50);    // HIST1; NOMCLI holds 60
    extraCaixa_ = new QCheckBox(QStringLiteral("Extra Caixa"), this);
    extraCaixa_->setObjectName(QStringLiteral("CheckBox1"));
    credit_ = new QCheckBox(profile_.creditCaption, this);
    credit_->setObjectName(QStringLiteral("CheckBox2"));
    credit_->setEnabled(false);
    confirm_ = ui::commandButton(this, "BitBtn1", QStringLiteral("&Confirma"));
    // Stays disabled until the expense list is left or a choice is made in it.
    confirm_->setEnabled(false);
    close_ = ui::commandButton(this, "BitBtn2", QStringLiteral("&Sair"));

    passwordPanel_ = new QFrame(this);
    passwordPanel_->setObjectName(QStringLiteral("Panel1"));
    passwordPanel_->setFrameShape(QFrame::StyledPanel);
    password_ = new QLineEdit(passwordPanel_);
    password_->setObjectName(QStringLiteral("Edit4"));
    password_->setEchoMode(QLineEdit::Password);
    auto* panelLayout = new QGridLayout(passwordPanel_);
    panelLayout->addWidget(new QLabel(QStringLiteral("Senha para Liberação:"), passwordPanel_), 0, 0, 1, 2);
    panelLayout->addWidget(new QLabel(QStringLiteral("Senha......:"), passwordPanel_), 1, 0);
    panelLayout->addWidget(password_, 1, 1);
    passwordPanel_->setVisible(false);

    auto* grid = new QGridLayout;
    auto label = [this](const QString& text, QWidget* buddy) { return ui::buddyLabel(this, text, buddy); };
    grid->addWidget(label(profile_.personLabel, lookup_->code()), 0, 0);
    grid->addLayout(lookup_->makeRow(), 0, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("Conta:"), account_), 1, 0);
    grid->addWidget(account_, 1, 1);
    grid->addWidget(label(QStringLiteral("Despesa:"), expense_), 2, 0);
    grid->addWidget(expense_, 2, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("Data:"), date_), 3, 0);
    grid->addWidget(date_, 3, 1);
    grid->addWidget(label(QStringLiteral("Valor:"), amount_), 3, 2, Qt::AlignRight);
    grid->addWidget(amount_, 3, 3);
    grid->addWidget(label(QStringLiteral("Doc.:"), document_), 4, 0);
    grid->addWidget(document_, 4, 1);
    grid->addWidget(label(QStringLiteral("Histórico"), history_), 5, 0);
    grid->addWidget(history_, 5, 1, 1, 3);
    grid->addWidget(extraCaixa_, 6, 1);
    grid->addWidget(credit_, 6, 2, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(confirm_);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(passwordPanel_);
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(560, 320);

    // Leaving the expense list enables "&Confirma"; so does a choice made in it, which the user
    // makes before leaving it.
    ui::onExit(expense_, [this] { confirm_->setEnabled(true); });
    connect(expense_, &ui::DbLookupComboBox::keyChosen, this, [this] { confirm_->setEnabled(true); });
    ui::onExit(password_, [this] { passwordExit(); });
    // Uses clicked rather than toggled: Qt emits clicked for the user's action but not for
    // setChecked, so boxes reset by code don't bring up the password panel.
    connect(extraCaixa_, &QCheckBox::clicked, this, [this](bool checked) { boxClicked(extraCaixa_, checked); });
    connect(credit_, &QCheckBox::clicked, this, [this](bool checked) { boxClicked(credit_, checked); });
    connectGuarded(confirm_, &QPushButton::clicked, [this] { BitBtn1Click(); });
    connectGuarded(close_, &QPushButton::clicked, [this] { close(); });
}

// Defined here because the unique_ptr members need the complete db types, which the header only
// declares.
CommissionPaymentWindow::~CommissionPaymentWindow() = default;

void CommissionPaymentWindow::firstShow() { open(); }

// Opens the two lists before their keys are cleared, and proposes today's date.
void CommissionPaymentWindow::open() {
    accounts_->open();
    expenses_->open();
    account_->setKeyValue({});
    expense_->setKeyValue({});
    date_->setText(text::formatDateTime(QStringLiteral("dd/mm/yyyy"), QDate::currentDate()));
    // Every payment of such a user is dated today (the cash posting holds to it as well).
    date_->setEnabled(!accounts_payables::postingDateFixed());
}

// Closes the queries before ending the transaction they run on, and commits only if it is still
// active. Closing the form comes last.
void CommissionPaymentWindow::done(int result) {
    for (db::Query* q : {accounts_.get(), expenses_.get(), payments_.get()})
        q->close();
    lookup_->close();
    if (transaction_->isActive())
        transaction_->commit();
    ui::Form::done(result);
}

// Loads the accepted person's payments in key order and moves to the last, which has the highest
// CODIGO. Only kind '0' rows are selected, so a hand credit doesn't appear here. Read-committed
// isolation lets this long-lived transaction see the row that the posting has just committed in
// another one.
void CommissionPaymentWindow::reopenPayments() {
    payments_->close();
    payments_->setSql(QStringLiteral("select * from %1 where %2 and TIPO = '0' order by CODIGO")
                          .arg(ledgerTable(profile_.ledger), personCondition()));
    setPersonParams(*payments_, lookup_->accepted());
    payments_->open();
    payments_->last();
}

// Shows the password panel for a click on either box, in either direction. Ticking "Extra Caixa"
// is undone at once and left to passwordExit; unticking it stands, though the password is still
// asked.
void CommissionPaymentWindow::boxClicked(QCheckBox* box, bool checked) {
    if (confirming_)
        return;
    // "Extra Caixa" goes on only by an administrator's password, never by the click itself.
    if (box == extraCaixa_ && checked)
        extraCaixa_->setChecked(false);
    passwordPanel_->setVisible(true);
    password_->setFocus();
}

void CommissionPaymentWindow::passwordExit() {
    // Leaving the box counts only while the panel is shown; once it is hidden, a further exit must
    // not check an empty password.
    if (!passwordPanel_->isVisible())
        return;
    // The text is copied and the box emptied first, so the password doesn't stay in it whatever
    // the outcome.
    const QString typed = password_->text();
    password_->clear();
    const auto administrator = shell::administratorWithPassword(DM()->IBDatabase1(), typed);
    // The administrator check decides; the second lookup only picks the message, telling a known
    // user without the right from an unknown password. In the architect window, an unknown
    // password also unticks the credit box.
    if (!administrator) {
        if (shell::userWithPassword(DM()->IBDatabase1(), typed)) {
            ui::Messages::confirm(kUserNotAuthorised);   // either answer refuses
            extraCaixa_->setChecked(false);
        } else {
            ui::Messages::showMessage(kUserNotFound);
            extraCaixa_->setChecked(false);
            if (profile_.architect)
                credit_->setChecked(false);
        }
        passwordPanel_->setVisible(false);
        // An earlier release may have disabled the account list, so a refusal makes it usable
        // again.
        account_->setEnabled(true);
        return;
    }
    extraCaixa_->setChecked(true);
    passwordPanel_->setVisible(false);
    // An "Extra Caixa" entry takes nothing from an account, so the choice is cleared and locked
    // until the next payment is prepared. The credit box becomes available only from here.
    account_->setKeyValue({});
    account_->setEnabled(false);
    credit_->setEnabled(true);
    // Records who released the entry, by the administrator's name and code, not the user logged
    // in.
    DM()->GravaLog(shell::logEntry(profile_.logModule, QStringLiteral("Extra Caixa liberado por %1 (%2)")
                                                           .arg(administrator->nome, administrator->codigo)));
}

// Collects the entry from the controls, posts it and prepares the window for the next one. It
// checks no field itself: missing or wrong input comes back as an exception whose text is shown.
void CommissionPaymentWindow::BitBtn1Click() {
    confirming_ = true;
    // Clears the flag on every way out, including the early returns after a refusal; left set, it
    // would make boxClicked ignore later clicks.
    const auto done = qScopeGuard([this] { confirming_ = false; });
    amount_->Reformat();   // the amount as the box shows it
    CommissionPaymentEntry entry;
    entry.ledger = profile_.ledger;
    entry.person = lookup_->accepted();
    entry.personName = lookup_->name()->text();
    entry.extraCaixa = extraCaixa_->isChecked();
    entry.credit = credit_->isChecked();
    // Any account key still held by the list is dropped for "Extra Caixa", which is posted without
    // one.
    entry.conta = entry.extraCaixa ? QString() : account_->keyValue().toString();
    entry.expenseChosen = !expense_->keyValue().isNull();
    // PLCON is read from the current row of expenses_, not from the key, so that query must stand
    // on the chosen item.
    entry.plcon = entry.expenseChosen ? expenses_->value(QStringLiteral("PLCON")).toString() : QString();
    // Keeps three cases apart: a blank box leaves the date unset, an incomplete one such as
    // "12/03/____" gives an invalid QDate, and a complete one is parsed. The first is refused as a
    // missing field, the second as an invalid date.
    if (!date_->isBlank()) {
        bool ok = false;
        const QDate day = date_->isComplete() ? text::parseDate(date_->text(), &ok) : QDate();
        entry.date = ok ? day : QDate();
    }
    entry.amount = amount_->Value();
    entry.document = document_->text();
    entry.history = history_->text();
    QString storedDespiteLoss;
    // Each handler returns before the fields are cleared, so the user can correct the entry and
    // confirm again.
    try {
        storedDespiteLoss = postCommissionPayment(DM()->IBDatabase1(), entry).storedDespiteLoss;
    } catch (const CommissionRefusal& refusal) {
        ui::Messages::showMessage(refusal.text());
        return;
    } catch (const accounts_payables::CashPostingRefusal& refusal) {
        ui::Messages::showMessage(refusal.text());
        return;
    } catch (const db::Error& e) {
        // Our own text when other workstations kept the account busy or the connection fell; the
        // standard one otherwise.
        ui::Messages::showMessage(e.isLockConflict() || e.isConnectionLost() ? e.message() : shell::kWriteFailed);
        return;
    }
    // The payment is stored in this case too, so the window carries on as after a normal commit.
    if (!storedDespiteLoss.isEmpty())
        ui::Messages::information(storedDespiteLoss);
    // Must come before clearForNextPayment, which clears the lookup this reads the person from.
    reopenPayments();
    // After an "Extra Caixa" entry in the architect window, the confirm button and the credit box
    // stay enabled. Otherwise both are disabled, and the expense list has to be used again before
    // the next confirm.
    const bool keepCredit = entry.extraCaixa && profile_.architect;
    confirm_->setEnabled(keepCredit);
    // The release covers one entry only; the next "Extra Caixa" needs the password again.
    extraCaixa_->setChecked(false);
    credit_->setChecked(false);
    credit_->setEnabled(keepCredit);
    clearForNextPayment();
}

// Empties the fields and the person and returns the date to today. It also enables the account
// list, which a release had locked. The check boxes and the confirm button are left to the caller.
void CommissionPaymentWindow::clearForNextPayment() {
    account_->setKeyValue({});
    account_->setEnabled(true);
    expense_->setKeyValue({});
    amount_->SetValue(0);
    date_->setText(text::formatDateTime(QStringLiteral("dd/mm/yyyy"), QDate::currentDate()));
    document_->clear();
    history_->clear();
    lookup_->clear();
}

} // namespace reports

#include "moc_CommissionPaymentWindow.cpp"
