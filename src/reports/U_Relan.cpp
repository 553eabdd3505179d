/*
 * Lets the user pick a period, a condition and optionally one customer or supplier, then copies
 * the matching LANCRE and LANDEB entries into the user's X_RECTEMP rows and prints them through
 * TF_Relan1. The registers and the print query share the window's single transaction. The copy has
 * to succeed before the print query is opened, since that query reads the copied rows and joins
 * them back to their entries. The totals are not queried but summed while the rows print.
 */
#include "reports/U_Relan.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/Report.h"
#include "platform/report/ShapeItems.h"
#include "platform/report/TextItems.h"
#include "platform/text/Format.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SearchNote.h"
#include "reports/PeriodPrint.h"
#include "reports/PeriodReport.h"
#include "reports/WorkRows.h"
#include "shell/CommitOrUndo.h"
#include "shell/U_DM.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kEntryAmount = QStringLiteral("#########,0.00");
// Both register selects end in a space so that a WHERE or ORDER BY clause can be appended
// directly.
const QString kCustomers = QStringLiteral("SELECT CLI_NUMERO, CLI_NOME FROM CLIENTES ");
const QString kSuppliers = QStringLiteral("SELECT CODIGO, RAZAO FROM FORNECEDORES ");

// The user's rows with the history and cheque of the entry each one copies.
const QString kPrintedRows = QStringLiteral(
    "SELECT R.COD1, R.DTVEN, R.HIST1, R.VALOR_PA, R.VALOR_PG, "
    "CASE WHEN R.VALOR_PA > 0 THEN C.HIST WHEN R.VALOR_PG > 0 THEN D.HIST END AS HIST, "
    "CASE WHEN R.VALOR_PA > 0 THEN C.N_CHEQUE WHEN R.VALOR_PG > 0 THEN D.N_CHEQUE END AS N_CHEQUE "
    "FROM X_RECTEMP R LEFT JOIN LANCRE C ON C.CODIGO = R.C_VENDA LEFT JOIN LANDEB D ON D.CODIGO = R.C_VENDA "
    "WHERE R.USUARIO = :USUARIO ORDER BY R.COD1");

} // namespace

// The three queries are built on transaction_, which the class therefore declares ahead of them:
// members are constructed in that order and destroyed in reverse, so the transaction outlives its
// queries.
TF_Relan::TF_Relan(QWidget* owner)
    : ui::Form(owner),
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), db::TransactionParams::readCommitted())),
      customers_(std::make_unique<db::Query>(*transaction_)), suppliers_(std::make_unique<db::Query>(*transaction_)),
      rows_(std::make_unique<db::Query>(*transaction_)) {
    setObjectName(QStringLiteral("F_Relan"));
    setWindowTitle(QStringLiteral("Relação de Lançamentos de Créditos e Débitos"));
    setEnterKeys(ui::EnterKeys::Full);
    for (db::Query* q : {customers_.get(), suppliers_.get(), rows_.get()})
        q->setReadOnly(true);
    // Only the text is set here. BitBtn1Click binds USUARIO and opens the query on each print.
    rows_->setSql(kPrintedRows);

    from_ = new ui::DateEdit(this);
    from_->setObjectName(QStringLiteral("MaskEdit1"));
    to_ = new ui::DateEdit(this);
    to_->setObjectName(QStringLiteral("MaskEdit2"));
    auto* period = new QGroupBox(QStringLiteral(" Período "), this);
    auto* periodRow = new QHBoxLayout(period);
    periodRow->addWidget(new QLabel(QStringLiteral("De:"), period));
    periodRow->addWidget(from_);
    periodRow->addWidget(new QLabel(QStringLiteral("Até"), period));
    periodRow->addWidget(to_);

    auto* condition = new QGroupBox(QStringLiteral("Condição"), this);
    condition->setObjectName(QStringLiteral("RadioGroup1"));
    auto* conditionRow = new QHBoxLayout(condition);
    credits_ = new QRadioButton(QStringLiteral("Crédito"), condition);
    debits_ = new QRadioButton(QStringLiteral("Débito"), condition);
    both_ = new QRadioButton(QStringLiteral("Crédito/Débito"), condition);
    for (QRadioButton* choice : {credits_, debits_, both_})
        conditionRow->addWidget(choice);
    // Set before the toggled signals are connected, so conditionChosen does not run for it. The
    // state already agrees, because partyBox leaves both party boxes disabled, as this choice
    // requires.
    both_->setChecked(true);

    // Builds one party box and hands its widgets back through the reference parameters, so that
    // customers and suppliers behave alike.
    auto partyBox = [this](QGroupBox*& box, const char* name, QCheckBox*& check, const char* checkName, const char* caption,
                           QLineEdit*& search, const char* searchName, ui::DbGrid*& grid, const char* gridName,
                           db::Query* list, const char* nameField) {
        box = new QGroupBox(this);
        box->setObjectName(QString::fromLatin1(name));
        check = new QCheckBox(QString::fromUtf8(caption), box);
        check->setObjectName(QString::fromLatin1(checkName));
        search = new QLineEdit(box);
        search->setObjectName(QString::fromLatin1(searchName));
        search->setMaxLength(60);
        search->setEnabled(false);
        grid = new ui::DbGrid(box);
        grid->setObjectName(QString::fromLatin1(gridName));
        grid->setQuery(list);
        grid->setColumns({ui::gridColumn(QString::fromLatin1(nameField), QStringLiteral("NOME"))});
        auto* layout = new QVBoxLayout(box);
        layout->addWidget(check);
        layout->addWidget(search);
        layout->addWidget(grid, 1);
        // The box waits for conditionChosen to enable it. Inside an enabled box the search line
        // also needs the tick, as it was disabled on its own above, while the grid can be used
        // without it.
        box->setEnabled(false);
        connect(check, &QCheckBox::toggled, search, &QWidget::setEnabled);
    };
    partyBox(customerBox_, "GroupBox2", byCustomer_, "CheckBox1", "Por Cliente", customerSearch_, "Edit1", customerGrid_,
             "DBGrid1", customers_.get(), "CLI_NOME");
    partyBox(supplierBox_, "GroupBox3", bySupplier_, "CheckBox2", "Por Fornecedor", supplierSearch_, "Edit2",
             supplierGrid_, "DBGrid2", suppliers_.get(), "RAZAO");

    print_ = ui::commandButton(this, "BitBtn1", QStringLiteral("&Imprimir"));
    leave_ = ui::commandButton(this, "BitBtn2", QStringLiteral("&Sair"));
    auto* top = new QHBoxLayout;
    top->addWidget(period);
    top->addWidget(condition, 1);
    auto* parties = new QHBoxLayout;
    parties->addWidget(customerBox_);
    parties->addWidget(supplierBox_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(print_);
    buttons->addWidget(leave_);
    auto* box = new QVBoxLayout(this);
    box->addLayout(top);
    box->addLayout(parties, 1);
    box->addLayout(buttons);
    resize(820, 520);

    // A change of choice emits toggled for the button going off as well as for the one going on.
    // Reacting only to the latter runs conditionChosen once per change.
    for (QRadioButton* choice : {credits_, debits_, both_})
        connect(choice, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                conditionChosen();
        });
    // textEdited fires for the user's typing and not for setText, so filling the line from code
    // would not run the search.
    connectGuarded(customerSearch_, &QLineEdit::textEdited, [this](const QString& typed) {
        search(*customers_, kCustomers + QStringLiteral("WHERE UPPER(CLI_NOME) LIKE :N ORDER BY CLI_NOME"), typed, customerNote_);
    });
    connectGuarded(supplierSearch_, &QLineEdit::textEdited, [this](const QString& typed) {
        search(*suppliers_, kSuppliers + QStringLiteral("WHERE UPPER(RAZAO) LIKE :N ORDER BY RAZAO"), typed, supplierNote_);
    });
    // The search handlers above read these pointers when text is typed, not when they are
    // connected, so it is enough to set them here.
    customerNote_ = ui::SearchNote::below(customerSearch_);
    supplierNote_ = ui::SearchNote::below(supplierSearch_);
    connectGuarded(print_, &QPushButton::clicked, [this] { BitBtn1Click(); });
    connectGuarded(leave_, &QPushButton::clicked, [this] { close(); });
}

TF_Relan::~TF_Relan() = default;

// Both dates start as today, so printing straight away covers a single day. The registers are
// opened here rather than in the constructor, so building the window runs no query on them.
void TF_Relan::firstShow() {
    from_->setDate(QDate::currentDate());
    to_->setDate(QDate::currentDate());
    // The registers in the order of their names' indexes; the grids fetch what they show.
    customers_->setSql(kCustomers + QStringLiteral("ORDER BY CLI_NOME"));
    customers_->open();
    suppliers_->setSql(kSuppliers + QStringLiteral("ORDER BY RAZAO"));
    suppliers_->open();
}

// Each party box belongs to one condition. With credits and debits together neither button tested
// here is checked, so both boxes are disabled and both ticks cleared, and the listing is not
// limited to a party. Clearing a tick also disables its search line through the connection made in
// partyBox.
void TF_Relan::conditionChosen() {
    customerBox_->setEnabled(credits_->isChecked());
    supplierBox_->setEnabled(debits_->isChecked());
    if (!credits_->isChecked())
        byCustomer_->setChecked(false);
    if (!debits_->isChecked())
        bySupplier_->setChecked(false);
}

// Reopens a register with the names that contain the typed text, so "ana" finds "Mariana" as well.
// An emptied line sends "%%", which matches every name that is not null. Reopening also changes
// the row the list stands on, and that row is the party BitBtn1Click takes.
void TF_Relan::search(db::Query& list, const QString& sql, const QString& typed, ui::SearchNote* note) {
    list.close();
    list.setSql(sql);
    list.setParam(QStringLiteral("N"), QLatin1Char('%') + text::upperAsDatabase(typed) + QLatin1Char('%'));
    list.open();
    note->follow(list);
}

// Checks the period, replaces the user's work rows, reads them back and previews the report. An
// invalid date or an empty result ends in a message; a copy that did not succeed just returns. A
// start later than the end is not refused as invalid: no entry can satisfy both limits, so it ends
// in the message for an empty run.
void TF_Relan::BitBtn1Click() {
    const std::optional<reports::Period> period =
        from_->date().isValid() && to_->date().isValid() ? std::optional<reports::Period>({from_->date(), to_->date()})
                                                         : std::nullopt;
    if (!period) {
        ui::Messages::showMessage(reports::kInvalidPeriod);
        return;
    }
    // Each flag tests the opposite button, so the combined choice needs no case of its own: with
    // both_ checked the other two are off and both flags are true, while with credits_ checked
    // only withCredits is.
    const bool withCredits = !debits_->isChecked(), withDebits = !credits_->isChecked();
    // The chosen customer or supplier: the row the list stands on; none when the list is empty.
    auto chosen = [](bool ticked, db::Query& list, const char* field) {
        // The result has three states. An empty optional means no tick and adds no filter. A tick
        // on a list with a row gives that row's code. A tick on an empty list gives a null value,
        // and since CODFOR = NULL is never true in SQL, nothing is listed, rather than the entries
        // of every party.
        if (!ticked)
            return std::optional<QVariant>();
        return std::optional<QVariant>(list.isActive() && !list.isEmpty() ? list.value(QString::fromLatin1(field))
                                                                           : QVariant());
    };
    const std::optional<QVariant> customer = chosen(withCredits && byCustomer_->isChecked(), *customers_, "CLI_NUMERO");
    const std::optional<QVariant> supplier = chosen(withDebits && bySupplier_->isChecked(), *suppliers_, "CODIGO");
    int listed = 0;
    // The query may still be open from an earlier print. It is closed before its rows are replaced
    // and opened again below to read the new ones.
    rows_->close();
    const bool written = shell::runAndCommit(*transaction_, [&] {
        // Rows left from the user's previous run would otherwise be printed along with the new
        // ones.
        reports::deleteUserRows(*transaction_, "X_RECTEMP");
        // COD1 comes from a generator and so rises in the order of insertion. The print query
        // sorts by it, which puts the credits first, by date, and the debits after them, by date.
        db::Statement insert(*transaction_, QStringLiteral(
            "INSERT INTO X_RECTEMP (COD1, C_VENDA, HIST1, DTVEN, FORNEC, VALOR_PA, VALOR_PG, USUARIO) "
            "VALUES (GEN_ID(GEN_X_RECTEMP_ID, 1), :C_VENDA, :HIST1, :DTVEN, :FORNEC, :VALOR_PA, :VALOR_PG, :USUARIO)"));
        // Copies the period's entries of one table, both limits included. The table and amount
        // names become part of the SQL text and must stay literals from the calls below; dates and
        // party are bound as parameters. Both tables keep the party in CODFOR, which is why one
        // filter serves customers and suppliers.
        auto copy = [&](const char* table, const char* amountField, const std::optional<QVariant>& party, bool credit) {
            QString sql = QStringLiteral("SELECT CODIGO, CONTA, DTLAN, HIST, %1 FROM %2 WHERE DTLAN >= :D1 AND DTLAN <= :D2")
                              .arg(QLatin1String(amountField), QLatin1String(table));
            if (party)
                sql += QStringLiteral(" AND CODFOR = :P");
            db::Statement st(*transaction_, sql + QStringLiteral(" ORDER BY DTLAN, CODIGO"));
            st.bind(QStringLiteral("D1"), period->from);
            st.bind(QStringLiteral("D2"), period->to);
            if (party)
                st.bind(QStringLiteral("P"), *party);
            st.openCursor();
            while (st.fetch()) {
                // The entry's own CODIGO is the key by which the print query finds its history and
                // cheque again.
                insert.bind(QStringLiteral("C_VENDA"), st.value(0));
                insert.bind(QStringLiteral("HIST1"), st.value(1));
                insert.bind(QStringLiteral("DTVEN"), st.value(2));
                insert.bind(QStringLiteral("FORNEC"), st.value(3));
                // The amount goes into one column and the other stays null, which is how the print
                // query tells the source. A credit of 80 with CODIGO 12 may join both LANCRE 12
                // and LANDEB 12, but VALOR_PA > 0 selects the texts from LANCRE.
                insert.bind(QStringLiteral("VALOR_PA"), credit ? st.value(4) : QVariant());
                insert.bind(QStringLiteral("VALOR_PG"), credit ? QVariant() : st.value(4));
                insert.bind(QStringLiteral("USUARIO"), reports::userCode());
                insert.execute();
                ++listed;
            }
            st.closeCursor();
        };
        if (withCredits)
            copy("LANCRE", "CREDI", customer, true);
        if (withDebits)
            copy("LANDEB", "DEBIT", supplier, false);
    });
    if (!written)
        return;
    // Tested after the copy has finished, so an empty run has already removed the user's earlier
    // rows.
    if (listed == 0) {
        ui::Messages::showMessage(reports::kNothingToPrint);
        return;
    }
    rows_->setParam(QStringLiteral("USUARIO"), reports::userCode());
    rows_->open();
    const QString title = both_->isChecked()   ? QStringLiteral("Relação de Lançamentos de Créditos e Débitos no Período de: ")
                          : credits_->isChecked() ? QStringLiteral("Relação de Lançamentos de Créditos no Período de: ")
                                                  : QStringLiteral("Relação de Lançamentos de Débitos no Período de: ");
    // conditionChosen leaves at most one of the two ticks standing, so the order of these branches
    // does not matter. Without a party the line stays empty.
    QString who;
    if (customer)
        who = QStringLiteral("Cliente : ") + customer->toString() + QStringLiteral(" - ") +
              (customers_->isEmpty() ? QString() : customers_->value(QStringLiteral("CLI_NOME")).toString());
    else if (supplier)
        who = QStringLiteral("Fornecedor : ") + supplier->toString() + QStringLiteral(" - ") +
              (suppliers_->isEmpty() ? QString() : suppliers_->value(QStringLiteral("RAZAO")).toString());
    TF_Relan1 form(*this, title + reports::dayText(period->from) + QStringLiteral(" Até ") + reports::dayText(period->to), who);
    form.preview(this);
}

// The queries are closed before the transaction they read through is ended, and the commit is
// skipped when no transaction is running.
void TF_Relan::done(int result) {
    for (db::Query* q : {customers_.get(), suppliers_.get(), rows_.get()})
        q->close();
    if (transaction_->isActive())
        transaction_->commit();
    ui::Form::done(result);
}

// Prints from the window's own query, which the caller has already opened with the user's code.
// The form keeps pointers to that query, so the window must outlive it.
TF_Relan1::TF_Relan1(TF_Relan& window, const QString& title, const QString& who) {
    db::Transaction& transaction = *window.tRectemp().transaction();
    report::Report& r = report();
    r.setTitle(QStringLiteral("Relação de Lançamentos de Créditos e Débitos"));
    db::Query* q = &window.tRectemp();
    q->first();
    // The first two numbers are a column's left edge and width, and neighbours are kept one unit
    // apart: the credit column starts at 144, is 22 wide and ends at 166, and the debit column
    // starts at 167. The summary cells repeat these numbers, so a moved column has to be moved
    // there too.
    const QList<reports::PrintColumn> columns = {
        {0, 18, QStringLiteral("Data"), QStringLiteral("DTVEN"), reports::fieldDate(q, "DTVEN"), false},
        {19, 80, QStringLiteral("Historico"), QStringLiteral("HIST"), reports::fieldText(q, "HIST"), false},
        {100, 22, QStringLiteral("Conta"), QStringLiteral("HIST1"), reports::fieldText(q, "HIST1"), false},
        {123, 20, QStringLiteral("N_Cheque"), QStringLiteral("N_CHEQUE"), reports::fieldText(q, "N_CHEQUE"), false},
        // An empty amount prints as zero.
        {144, 22, QStringLiteral("Crédito"), QStringLiteral("VALOR_PA"), reports::fieldAmount(q, "VALOR_PA", kEntryAmount, true)},
        {167, 23, QStringLiteral("Débito"), QStringLiteral("VALOR_PG"), reports::fieldAmount(q, "VALOR_PG", kEntryAmount, true)}};
    auto& header = reports::addPersonHeader(r, transaction, title, who, 20);
    reports::addCaptions(header, columns, 20);
    auto& rows = r.addDetail(q, 4.5);
    rows.setName(QStringLiteral("DetailBand1"));
    reports::addCells(rows, columns, 0.2);
    // Adding after each printed row has both sums complete when the summary band is reached.
    rows.afterPrint = [this, q](report::Band&) {
        credits_ += q->fieldByName(QStringLiteral("VALOR_PA")).asFloat();
        debits_ += q->fieldByName(QStringLiteral("VALOR_PG")).asFloat();
    };
    // Starts every run from zero, so that printing the same report again does not add to the sums
    // of the run before.
    r.beforePrint = [this](report::Report&) { credits_ = debits_ = 0; };
    auto& summary = r.addSummary(8);
    summary.setName(QStringLiteral("SummaryBand1"));
    summary.setBorder(report::Border{report::Top});
    // The totals are given as functions because credits_ and debits_ are still zero while the
    // bands are being built; they are read only when the summary prints.
    reports::addCells(summary,
                      {{100, 40, {}, QStringLiteral("QRLabelTotais"), [] { return QStringLiteral("Totais:"); }, false},
                       {144, 22, {}, QStringLiteral("SomaCredito"), [this] { return text::formatFloat(kEntryAmount, credits_); }},
                       {167, 23, {}, QStringLiteral("SomaDebito"), [this] { return text::formatFloat(kEntryAmount, debits_); }}},
                      1, true);
}
