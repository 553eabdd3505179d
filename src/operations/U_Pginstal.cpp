/*
 * Pays an installer or credits him in his ledger, one entry per confirm. Choosing an installer
 * loads his ledger and proposes his balance as the amount; confirming checks the boxes, fills one
 * entry and hands it to the payment or the credit function. Those work on the database itself,
 * while the window's own transaction serves its lists and the ledger grid. shownBalance_ links the
 * steps: it is set on choosing, sent with each entry and moved after each successful write.
 */
#include "operations/U_Pginstal.h"

#include "accounts_payables/CashPosting.h"
#include "operations/InstallationWindowParts.h"
#include "operations/InstallerLedger.h"
#include "operations/InstallerPayment.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/ExitHandler.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/Messages.h"
#include "registers/BoxLayout.h"
#include "shell/CommitOrUndo.h"
#include "shell/Session.h"
#include "shell/TREdit.h"
#include "shell/U_DM.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {


} // namespace

// The queries hold on to the transaction, so it must be declared before them in the class: members
// are built in declaration order and destroyed in reverse, which lets the queries go first.
// ledger_ gets no statement here, as reloadLedger sets it once an installer is known.
TF_Pginstal::TF_Pginstal(QWidget* owner)
    : ui::Form(owner),
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), db::TransactionParams::readCommitted())),
      installers_(std::make_unique<db::Query>(*transaction_, QStringLiteral("Select * from Tercerizado Order By Nome"))),
      contas_(std::make_unique<db::Query>(*transaction_, QStringLiteral("Select * from Contas Order By Conta"))),
      tabdes_(std::make_unique<db::Query>(*transaction_, QStringLiteral("Select * from Tabdes Order By Descri"))),
      ledger_(std::make_unique<db::Query>(*transaction_)) {
    setObjectName(QStringLiteral("F_Pginstal"));
    setWindowTitle(QStringLiteral("Pagamento de Mão de Obra"));
    setEnterKeys(ui::EnterKeys::EnterOnly);
    // The window writes nothing through these queries; entries go through the functions called in
    // BtConfirmaClick.
    for (db::Query* q : {installers_.get(), contas_.get(), tabdes_.get(), ledger_.get()})
        q->setReadOnly(true);

    installer_ = new ui::DbLookupComboBox(this);
    installer_->setObjectName(QStringLiteral("CbColocador"));
    installer_->setListSource(installers_.get(), QStringLiteral("NOME"), QStringLiteral("NOME"));
    account_ = new ui::DbLookupComboBox(this);
    account_->setObjectName(QStringLiteral("CbConta"));
    account_->setListSource(contas_.get(), QStringLiteral("CONTA"), QStringLiteral("CONTA"));
    expense_ = new ui::DbLookupComboBox(this);
    expense_->setObjectName(QStringLiteral("CbDespesa"));
    expense_->setListSource(tabdes_.get(), QStringLiteral("DESCRI"), QStringLiteral("DESCRI"));
    const QString money = QStringLiteral("#########,0.00");
    using operations::gridColumnOf;
    grid_ = operations::readOnlyGrid(this, "DBGrid1", ledger_.get(), {gridColumnOf("DATA", QStringLiteral("DATA"), 80), gridColumnOf("VENDA", QStringLiteral("VENDA"), 60),
                       gridColumnOf("HISTORICO", QStringLiteral("HISTÓRICO"), 200),
                       gridColumnOf("DEBIT", QStringLiteral("DÉBITO"), 80, money),
                       gridColumnOf("CREDI", QStringLiteral("CRÉDITO"), 80, money),
                       gridColumnOf("CODCOL", QStringLiteral("CÓD."), 50),
                       gridColumnOf("COLOCADOR", QStringLiteral("COLOCADOR"), 150),
                       gridColumnOf("CLIENTE", QStringLiteral("CLIENTE"), 150)});
    date_ = new ui::DateEdit(this);
    date_->setObjectName(QStringLiteral("EdData"));
    amount_ = new TRealEdit(this);
    amount_->setObjectName(QStringLiteral("EdValor"));
    amount_->SetFormatSize(QStringLiteral("10.2"));
    document_ = new QLineEdit(this);
    document_->setObjectName(QStringLiteral("EdDoc"));
    document_->setMaxLength(10);   // CAIXA.NUMD
    history_ = new QLineEdit(this);
    history_->setObjectName(QStringLiteral("EdHistorico"));
    history_->setMaxLength(50);    // CAIXA.HIST1
    extra_ = new QCheckBox(QStringLiteral("Extra Caixa"), this);
    extra_->setObjectName(QStringLiteral("CkExtraCaixa"));
    confirm_ = ui::commandButton(this, "BtConfirma", QStringLiteral("&Confirma"));
    // Stays disabled until an expense is chosen or the extra box is ticked.
    confirm_->setEnabled(false);
    auto* leave = ui::commandButton(this, "BtSair", QStringLiteral("&Sair"));

    auto* form = new QGridLayout;
    using registers::caption;
    using registers::place;
    place(form, 0, 0, caption(this, QStringLiteral("Colocador")), installer_, 3);
    place(form, 1, 0, caption(this, QStringLiteral("Conta:")), account_);
    place(form, 1, 2, caption(this, QStringLiteral("Despesa:")), expense_);
    place(form, 2, 0, caption(this, QStringLiteral("Data:")), date_);
    place(form, 2, 2, caption(this, QStringLiteral("Valor:")), amount_);
    place(form, 3, 0, caption(this, QStringLiteral("Doc.:")), document_);
    form->addWidget(extra_, 3, 3);
    place(form, 4, 0, caption(this, QStringLiteral("Histórico")), history_, 3);
    form->setColumnStretch(1, 1);
    form->setColumnStretch(3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(confirm_);
    buttons->addWidget(leave);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    resize(820, 520);

    connect(installer_, &ui::DbLookupComboBox::keyChosen, this, ui::guarded([this] { installerChosen(); }));
    // Choosing the expense is enough to enable the button; a missing account or amount is caught
    // in BtConfirmaClick.
    connect(expense_, &ui::DbLookupComboBox::keyChosen, this, [this] { confirm_->setEnabled(true); });
    // Uses clicked, which Qt emits for the user's action but not for setChecked, so the setChecked
    // call in BtConfirmaClick does not run extraCaixaClick.
    connect(extra_, &QCheckBox::clicked, this, ui::guarded([this] { extraCaixaClick(); }));
    connect(confirm_, &QPushButton::clicked, this, ui::guarded([this] { BtConfirmaClick(); }));
    connect(leave, &QPushButton::clicked, this, &QDialog::close);
}

// Defined here because the unique_ptr members need the full db::Query and db::Transaction types to
// delete them, and the header only declares those names.
TF_Pginstal::~TF_Pginstal() = default;

void TF_Pginstal::firstShow() { open(); }

// The transaction starts before the lists that are read in it. The ledger is left closed, since no
// installer has been chosen yet.
void TF_Pginstal::open() {
    transaction_->start();
    contas_->open();
    tabdes_->open();
    installers_->open();
    installer_->setKeyValue({});
    account_->setKeyValue({});
    expense_->setKeyValue({});
    date_->setDate(QDate::currentDate());
    // Such a user pays on today's date only (the cash posting holds to it as well).
    date_->setEnabled(!accounts_payables::postingDateFixed());
}

// The queries are closed before the transaction they read in is committed. The commit is skipped
// when no transaction is active, as when the window ends without open having run.
void TF_Pginstal::done(int result) {
    ui::runGuarded([this] {
        for (db::Query* q : {ledger_.get(), installers_.get(), tabdes_.get(), contas_.get()})
            q->close();
        if (transaction_->isActive())
            transaction_->commit();
    });
    ui::Form::done(result);
}

// Runs the ledger again for chosenInstaller_. The rows come in ascending date order, so last puts
// the grid on the latest entry.
void TF_Pginstal::reloadLedger() {
    ledger_->close();
    ledger_->setSql(QStringLiteral("select * from COMICOLO where CODCOL = :CODCOL Order By data"));
    ledger_->setParam(QStringLiteral("CODCOL"), chosenInstaller_);
    ledger_->open();
    ledger_->last();
}

// An emptied box returns early and leaves chosenInstaller_ and the grid on the previous installer;
// that is why BtConfirmaClick tests the box as well as the number.
void TF_Pginstal::installerChosen() {
    if (installer_->keyValue().isNull())
        return;
    // Read from the row installers_ stands on, as the box's key is the name and not the code.
    chosenInstaller_ = static_cast<int>(installers_->fieldByName(QStringLiteral("CODIGO")).asInteger());
    reloadLedger();
    // What the shop owes him is proposed as the amount to pay; a payment is made only while his
    // balance is still this one (less what this window paid him since).
    shownBalance_ = operations::installerBalance(*transaction_, chosenInstaller_);
    amount_->SetValue(shownBalance_);
}

// A credit has no account or expense, so ticking the box empties and locks both and enables
// confirming at once. Unticking unlocks them and disables confirming until an expense is chosen
// again.
void TF_Pginstal::extraCaixaClick() {
    const bool extra = extra_->isChecked();
    if (extra) {
        account_->setKeyValue({});
        expense_->setKeyValue({});
    }
    account_->setEnabled(!extra);
    expense_->setEnabled(!extra);
    confirm_->setEnabled(extra);
}

// Keeps the installer, the extra box and shownBalance_, so another entry for the same man can
// follow. The amount goes to 0, which BtConfirmaClick refuses, so the next one has to be typed.
// The ledger is read again to show the entry just written: the window's transaction is read
// committed and sees what other transactions have committed.
void TF_Pginstal::clearForNextEntry() {
    account_->setKeyValue({});
    expense_->setKeyValue({});
    amount_->SetValue(0);
    date_->setDate(QDate::currentDate());
    document_->clear();
    history_->clear();
    reloadLedger();
}

// Checks run from the amount to the date and the first failure returns with the boxes as typed.
// Only after a successful write are the balance moved and the boxes cleared.
void TF_Pginstal::BtConfirmaClick() {
    amount_->Reformat();   // the amount as the box shows it
    const double amount = amount_->Value();
    if (amount == 0) {
        ui::Messages::showMessage(QStringLiteral("O valor não pode ser 0.00"));
        return;
    }

    if (history_->text().trimmed().isEmpty()) {
        ui::Messages::showMessage(QStringLiteral("Histórico não pode ser em branco"));
        return;
    }
    if (chosenInstaller_ == 0 || installer_->keyValue().isNull()) {
        ui::Messages::showMessage(QStringLiteral("Colocador não informado..."));
        return;
    }
    const bool extra = extra_->isChecked();
    // These demands hold for a payment alone. A credit may be negative: -50 against a balance of
    // 300 leaves 250.
    if (!extra && (account_->keyValue().isNull() || expense_->keyValue().isNull() || amount <= 0 ||
                   !date_->date().isValid())) {
        ui::Messages::showMessage(QStringLiteral("Ficaram campos obrigatório sem preenchimento..."));
        // A payment of less than nothing would bring money in under an installer's payment (only a
        // credit off the cash book lowers his balance so): the amount is what to mend.
        if (amount < 0) {
            amount_->setFocus();
            amount_->selectAll();
        }
        return;
    }
    // Only a credit can get here with an invalid date, since the test above already stopped a
    // payment.
    if (!date_->date().isValid()) {
        ui::Messages::showMessage(accounts_payables::refusal::invalidDate);
        return;
    }
    operations::InstallerPaymentEntry entry;
    entry.installer = {chosenInstaller_, installers_->fieldByName(QStringLiteral("NOME")).asString()};
    entry.date = date_->date();
    entry.amount = amount;
    entry.document = document_->text();
    entry.history = history_->text();
    entry.shownBalance = shownBalance_;
    // A credit leaves conta and plcon unset. For a payment, plcon comes from the row tabdes_
    // stands on, while the account is the key of its box.
    if (!extra) {
        entry.conta = account_->keyValue().toString();
        entry.plcon = tabdes_->fieldByName(QStringLiteral("PLCON")).asString();
    }
    // A text returned here goes with an entry that was written: it is shown to the user, and the
    // code then carries on as after any success.
    QString storedDespiteLoss;
    const bool written = operations::runWrite([&] {
        storedDespiteLoss = extra ? operations::creditInstallerOffCashBook(DM()->IBDatabase1(), entry)
                                  : operations::payInstaller(DM()->IBDatabase1(), entry);
    });
    if (!written)
        return;   // nothing was written; what was typed stays
    if (!storedDespiteLoss.isEmpty())
        ui::Messages::information(storedDespiteLoss);
    // Follows the ledger without reading the balance again: from 300, a payment of 120 gives 180,
    // and a credit of 50 then gives 230. The next entry sends this figure as its shownBalance.
    // Rounding keeps binary fractions from building up over several entries.
    shownBalance_ = text::roundMoney(shownBalance_ + (extra ? amount : -amount));
    confirm_->setEnabled(false);
    extra_->setChecked(extra);   // a credit leaves the box ticked; a payment leaves it clear
    clearForNextEntry();
}

#include "moc_U_Pginstal.cpp"
