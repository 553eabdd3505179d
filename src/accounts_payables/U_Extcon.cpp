/*
 * Asks for a period and prints either a cash-book statement, of one account or of all, or a cash
 * flow. imprimirClick() checks the input, picks the kind of print and passes the figures on to
 * printStatement() or printCashFlow(), which fill the queries and open the preview. An empty
 * account number stands for the general cash all along this path. The queries share one
 * transaction, and the general cash and the cash flow first write work rows in it, commit them and
 * read them back. done() lets go of everything when the window closes.
 */
#include "accounts_payables/U_Extcon.h"

#include "accounts_payables/AccountList.h"
#include "accounts_payables/U_Extcon1.h"
#include "accounts_payables/U_Relfluxo.h"
#include "accounts_payables/U_Situacao.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ProgressGauge.h"
#include "shell/CommitOrUndo.h"
#include "shell/Session.h"
#include "shell/U_DM.h"
#include "shell/WorkRows.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace accounts_payables;

namespace {

// Position of PARAM.CONTROLE: the general cash's account lines show their balance on the period's
// last day with the period's debits and credits, instead of the stored balances.
constexpr int kAccountMovementOption = 28;
// Position of the user's rights: the financial situation.
constexpr int kSituationRight = 87;

// Both buttons off while a print is being made, and back afterwards whatever happened.
class ButtonsOff {
public:
    ButtonsOff(QPushButton* print, QPushButton* situation, bool situationAllowed)
        : print_(print), situation_(situation), situationAllowed_(situationAllowed) {
        print_->setEnabled(false);
        situation_->setEnabled(false);
    }
    ~ButtonsOff() {
        print_->setEnabled(true);
        // Goes back to the user's right and not simply to enabled, so a print does not open the
        // situation to a user who lacks the right.
        situation_->setEnabled(situationAllowed_);
    }

private:
    QPushButton* print_;
    QPushButton* situation_;
    bool situationAllowed_;
};

} // namespace

// With read committed, each statement sees what other users have committed by the time it runs, so
// a window left open still prints current figures.
TF_Extcon::TF_Extcon(QWidget* owner)
    : ui::Form(owner),
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), db::TransactionParams::readCommitted())),
      accounts_(std::make_unique<db::Query>(*transaction_)), rows_(std::make_unique<db::Query>(*transaction_)),
      openCheques_(std::make_unique<db::Query>(*transaction_)), accountLines_(std::make_unique<db::Query>(*transaction_)),
      flowLines_(std::make_unique<db::Query>(*transaction_)) {
    setObjectName(QStringLiteral("F_Extcon"));
    setWindowTitle(QStringLiteral("Extrato de Conta Corrente"));
    setEnterKeys(ui::EnterKeys::Full);
    for (db::Query* q : {accounts_.get(), rows_.get(), openCheques_.get(), accountLines_.get(), flowLines_.get()})
        q->setReadOnly(true);
    // These three queries keep their SQL for the life of the window; rows_ and openCheques_ get
    // theirs at each print, as it depends on whether one account was chosen.
    accounts_->setSql(accounts_payables::kAccountListSql);
    accountLines_->setSql(accountLinesSql());
    flowLines_->setSql(cashFlowLinesSql());

    auto* periodBox = new QGroupBox(QStringLiteral("Período"), this);
    from_ = new ui::DateEdit(periodBox);
    from_->setObjectName(QStringLiteral("MaskEdit1"));
    to_ = new ui::DateEdit(periodBox);
    to_->setObjectName(QStringLiteral("MaskEdit2"));
    auto* periodRow = new QHBoxLayout(periodBox);
    periodRow->addWidget(new QLabel(QStringLiteral("De"), periodBox));
    periodRow->addWidget(from_);
    periodRow->addWidget(new QLabel(QStringLiteral("Até"), periodBox));
    periodRow->addWidget(to_);
    periodRow->addStretch(1);

    generalCash_ = new QCheckBox(QStringLiteral("Caixa Geral"), this);
    generalCash_->setObjectName(QStringLiteral("CheckBox1"));
    generalCash_->setChecked(true);
    auto* accountBox = new QGroupBox(QStringLiteral(" Conta "), this);
    account_ = new ui::DbLookupComboBox(accountBox);
    account_->setObjectName(QStringLiteral("DBLookupComboBox1"));
    account_->setListSource(accounts_.get(), QStringLiteral("CONTA"), accounts_payables::kAccountListField);
    // Set by hand because the box above was ticked before its toggled signal was connected, so the
    // handler below has not run for it.
    account_->setEnabled(false);
    auto* accountRow = new QHBoxLayout(accountBox);
    accountRow->addWidget(account_, 1);
    cheques_ = new QCheckBox(QStringLiteral("Considerar Ch. Pré"), this);
    cheques_->setObjectName(QStringLiteral("CheckBox2"));
    cashFlow_ = new QCheckBox(QStringLiteral("Fluxo de Caixa"), this);
    cashFlow_->setObjectName(QStringLiteral("CheckBox3"));

    print_ = ui::commandButton(this, "BitBtn1", QStringLiteral("&Imprimir"));
    situation_ = ui::commandButton(this, "BitBtn2", QStringLiteral("&Situação"));
    auto* leave = ui::commandButton(this, "BitBtn3", QStringLiteral("&Sair"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(print_);
    buttons->addWidget(situation_);
    buttons->addStretch(1);
    buttons->addWidget(leave);
    progress_ = new ui::ProgressGauge(this);
    progress_->setObjectName(QStringLiteral("ProgressBar1"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(periodBox);
    layout->addWidget(generalCash_);
    layout->addWidget(accountBox);
    layout->addWidget(cheques_);
    layout->addWidget(cashFlow_);
    layout->addLayout(buttons);
    layout->addWidget(progress_);
    resize(430, 330);

    connect(generalCash_, &QCheckBox::toggled, this, [this](bool on) {
        account_->setEnabled(!on);
        if (on)
            account_->setKeyValue({});
    });
    connectGuarded(print_, &QPushButton::clicked, [this] { imprimirClick(); });
    connectGuarded(situation_, &QPushButton::clicked, [this] { situacaoClick(); });
    connect(leave, &QPushButton::clicked, this, &QDialog::close);
}

// Defined here, where the db types are complete; the header only declares them, and unique_ptr
// needs the full type to delete its object.
TF_Extcon::~TF_Extcon() = default;

// The right is read once and kept in situationAllowed_, which ButtonsOff uses after each print to
// restore the button.
void TF_Extcon::firstShow() {
    const QDate today = QDate::currentDate();
    from_->setDate(today);
    to_->setDate(today);
    situationAllowed_ = shell::userHasPosition(kSituationRight);
    situation_->setEnabled(situationAllowed_);
    accounts_->open();
}

// Qt's close() on a visible dialog ends up here through reject(). The cursors and the prepared
// totals are released first, while their transaction still exists, and only then is it rolled
// back. With totals_ empty, a later statement prepares it again.
void TF_Extcon::done(int result) {
    for (db::Query* q : {flowLines_.get(), accountLines_.get(), openCheques_.get(), rows_.get(), accounts_.get()})
        q->close();
    totals_.reset();
    if (transaction_->isActive())
        transaction_->rollback();
    ui::Form::done(result);
}

// An empty result means the message has already been shown, so callers just return.
std::optional<Period> TF_Extcon::typedPeriod() const {
    const QDate from = from_->date(), to = to_->date();
    if (!from.isValid() || !to.isValid()) {
        ui::Messages::showMessage(kInvalidPeriod);
        return std::nullopt;
    }
    return Period{from, to};
}

void TF_Extcon::imprimirClick() {
    const auto period = typedPeriod();
    if (!period)
        return;
    // The cash flow takes precedence over the other choices: with it ticked, a chosen account is
    // ignored and conta stays empty.
    const bool flow = cashFlow_->isChecked();
    QString conta;
    if (!flow && !generalCash_->isChecked()) {
        conta = account_->keyValue().toString();
        if (conta.isEmpty()) {
            ui::Messages::showMessage(kChooseAccount);
            ui::focusNamedBox(account_);
            return;
        }
    }
    // Created after the checks, so a refused input leaves the buttons alone. It lives to the end
    // of the method, which keeps both buttons off until the preview returns.
    ButtonsOff off(print_, situation_, situationAllowed_);
    // The position is printed by the general cash and the cash flow only.
    const Position position = flow || conta.isEmpty() ? positionOn(*transaction_, period->from) : Position{};
    if (flow)
        printCashFlow(*period, position);
    else
        printStatement(*period, conta, position);
}

void TF_Extcon::printStatement(const Period& period, const QString& conta, const Position& position) {
    // Every SQL builder below takes !general, which selects the form for one account; only that
    // form is given the CONTA parameter.
    const bool general = conta.isEmpty();
    const bool withCheques = cheques_->isChecked();
    StatementSheet sheet;
    sheet.generalCash = general;
    sheet.account = conta;
    sheet.from = text::dateToStr(period.from);
    sheet.to = text::dateToStr(period.to);
    sheet.position = position;
    {
        // Each path through the block makes the four steps announced here, with or without cheques
        // or account lines. The block ends the task before the preview opens.
        ui::LongTask task(progress_, 4);
        task.step();
        if (general) {
            // The same flag decides what writeAccountLines() stores and whether the printout adds
            // the debit and credit columns, so it is read once and kept in the sheet.
            sheet.showAccountMovement = accountMovementShown();
            // The lines of the previous statement are closed before they are written anew. If the
            // writing fails, the method returns without a printout and the buttons come back
            // through ButtonsOff.
            accountLines_->close();
            if (!shell::runAndCommit(*transaction_,
                                     [&] { writeAccountLines(*transaction_, period, sheet.showAccountMovement); }))
                return;
            // The owner has to be bound before opening, as it limits the query to this user's work
            // rows.
            shell::workrows::bindOwner(*accountLines_);
            accountLines_->open();
        }
        task.step();
        // Closed even when cheques are not wanted, so no cursor of an earlier print stays open;
        // the printout then gets a null pointer and leaves the part out.
        openCheques_->close();
        if (withCheques) {
            openCheques_->setSql(openChequesSql(!general));
            if (!general)
                openCheques_->setParam(QStringLiteral("CONTA"), conta);
            openCheques_->open();
        }
        // The prepared statement is reused while the kind stays the same. After a one-account
        // print totalsOfOneAccount_ is true: if general is now true too, the kinds differ and it
        // is prepared again; if general is false, it is kept and only the values change.
        if (!totals_ || totalsOfOneAccount_ == general) {
            totals_ = std::make_unique<db::Statement>(*transaction_, cashBookTotalsSql(!general));
            totalsOfOneAccount_ = !general;
        }
        sheet.totals = cashBookTotals(*totals_, period, conta);
        task.step();
        rows_->close();
        rows_->setSql(statementRowsSql(!general));
        rows_->setParam(QStringLiteral("D1"), period.from);
        rows_->setParam(QStringLiteral("D2"), period.to);
        if (!general)
            rows_->setParam(QStringLiteral("CONTA"), conta);
        rows_->open();
        // Read in one run: between the pieces of the layout, a row at a time, the same reading
        // took half as long again.
        rows_->fetchAll();
        task.step();
    }
    // The printout reads these queries while it is being previewed, so they must stay open and
    // unchanged until preview() returns.
    TF_Extcon1 printout(sheet, *rows_, withCheques ? openCheques_.get() : nullptr, general ? accountLines_.get() : nullptr,
                        *transaction_);
    printout.preview(this);
}

void TF_Extcon::printCashFlow(const Period& period, const Position& position) {
    // Declared outside the block because the printout needs it after the progress task has ended.
    double accounts = 0;
    {
        ui::LongTask task(progress_, 2);
        task.step();
        flowLines_->close();
        // The lines must be written and committed before flowLines_ opens; on failure nothing is
        // printed.
        if (!shell::runAndCommit(*transaction_, [&] { writeCashFlowLines(*transaction_, period); }))
            return;
        accounts = accountsBalance(*transaction_);
        shell::workrows::bindOwner(*flowLines_);
        flowLines_->open();
        task.step();
    }
    TF_Relfluxo printout(*flowLines_, accounts, position, text::dateToStr(period.from), text::dateToStr(period.to),
                         *transaction_);
    printout.preview(this);
}

bool TF_Extcon::accountMovementShown() {
    db::Statement st(*transaction_, QStringLiteral("SELECT FIRST 1 CONTROLE FROM PARAM"));
    st.openCursor();
    // Only the first row of PARAM counts; if the table has none, the option is looked up in an
    // empty string.
    const QString controle = st.fetch() ? st.value(0).toString() : QString();
    st.closeCursor();
    return text::flagIs(controle, kAccountMovementOption, QLatin1Char('V'));
}

void TF_Extcon::situacaoClick() {
    // Asked again at the click, because the state of the button dates from when the window was
    // first shown.
    if (!shell::requirePosition(kSituationRight))
        return;
    TF_Situacao situation(this);
    situation.showModal();
}

#include "moc_U_Extcon.cpp"
