/*
 * Compares the sales of sellers or of architects over a period, with one set of code for both; a
 * Profile supplies the tables, columns and captions that differ. A run rewrites the user's rows in
 * two work tables, X_MOVPRAZO1 for the bars and X_MOVITEMP1 for the orders, and then opens the
 * bars for the chart. Printing needs a finished run: it reopens the people and one detail query,
 * either the ledger rows or the orders, tied to the current person. The print forms read those
 * open queries while they print and add up their totals row by row.
 */
#include "reports/CommissionAnalysis.h"

#include "platform/chart/ChartData.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/ShapeItems.h"
#include "platform/report/TextItems.h"
#include "platform/text/Format.h"
#include "platform/ui/DbGrid.h"
#include "reports/PeriodPrint.h"
#include "reports/WorkRows.h"
#include "shell/CommitOrUndo.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace reports {

namespace {

// What the sellers' window and the architects' window do differently.
struct Profile {
    const char* peopleTable;   // the register of the people
    const char* nameField;     // their name there, as the orders carry it
    const char* orderColumn;   // the orders' column naming the person
    const char* ledger;        // their ledger
    QString onlyChosen;
    QString gross;
    // When false the net check box is hidden, though it still exists and still takes part in
    // choosing the ledger's date column.
    bool netShown;
    bool clearRowsWithoutUser;
    QString orderRows;         // the period's orders into X_MOVITEMP1
    QString ordersLink;        // the X_MOVITEMP1 column that names the person
};

// Each profile is built once, on the first call, and lives until the program ends, so callers may
// keep the reference. The two order inserts fill the work table differently: sellers go to
// VENDEDOR with the customer in DESCRICAO, architects go to DESCRICAO with the customer in
// DESCRICAO1. Whoever reads X_MOVITEMP1 has to follow the same split, as ordersLink and
// PersonOrdersPrint do.
const Profile& profileOf(People people) {
    static const Profile sellers{
        "FUNCIONARIOS", "NOME", "VENDEDOR", "COMISSOES", QStringLiteral("Imprimir Somente o Funcionário Informado"),
        QStringLiteral("Comissão Bruta"), true, true,
        QStringLiteral("INSERT INTO X_MOVITEMP1 (COD1, N_VENDAS, DATA, VENDEDOR, DESCRICAO, TOTAL_VISTA, USUARIO) "
                       "SELECT GEN_ID(GEN_X_MOVITEMP1_ID, 1), M.CODIGO, M.DATA, M.VENDEDOR, C.CLI_NOME, M.VALOR, "
                       ":USUARIO FROM MOVIMENTO M LEFT JOIN CLIENTES C ON C.CLI_NUMERO = %1 "
                       "WHERE M.DATA >= :D1 AND M.DATA <= :D2 AND M.TIPO = '2'")
            .arg(wholeNumberOf(QStringLiteral("M.CODCLI"))),
        QStringLiteral("VENDEDOR")};
    static const Profile architects{
        "ARQUITETO", "DESCRICAO", "ARQUITETO", "COMIARQ", QStringLiteral("Somente do Arquiteto Informado"),
        QStringLiteral("Relação de R.T."), false, false,
        QStringLiteral("INSERT INTO X_MOVITEMP1 (COD1, N_VENDAS, DATA, DESCRICAO, DESCRICAO1, TOTAL_VISTA, USUARIO) "
                       "SELECT GEN_ID(GEN_X_MOVITEMP1_ID, 1), M.CODIGO, M.DATA, M.ARQUITETO, "
                       "COALESCE(C.CLI_NOME, 'Cliente não localizado'), M.VALOR, :USUARIO "
                       "FROM MOVIMENTO M LEFT JOIN CLIENTES C ON C.CLI_NUMERO = %1 "
                       "WHERE M.DATA >= :D1 AND M.DATA <= :D2 AND M.TIPO = '2'")
            .arg(wholeNumberOf(QStringLiteral("M.CODCLI"))),
        QStringLiteral("DESCRICAO")};
    return people == People::Sellers ? sellers : architects;
}

QString latin(const char* text) { return QString::fromLatin1(text); }

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(latin(name));
    return box;
}

} // namespace

// Prepares the five queries on the window's one transaction and lays out the grid and the print
// options. No query is opened here: the grid's list waits for firstShow, the bars for process, and
// the others for makePrintForm, which also gives printed_ and ledger_ their SQL.
CommissionAnalysisWindow::CommissionAnalysisWindow(People people, const PeriodReportLayout& layout, QWidget* owner)
    : PeriodReportWindow(layout, owner), people_(people), list_(std::make_unique<db::Query>(transaction())),
      printed_(std::make_unique<db::Query>(transaction())), ledger_(std::make_unique<db::Query>(transaction())),
      orders_(std::make_unique<db::Query>(transaction())), bars_(std::make_unique<db::Query>(transaction())) {
    const Profile& p = profileOf(people);
    const QString name = latin(p.nameField);
    const QString peopleTable = latin(p.peopleTable);
    const QString sellersOnly = people == People::Sellers ? QStringLiteral(" WHERE SETOR = '1'") : QString();
    // These queries only read; the work tables are written through execute in process.
    for (db::Query* q : {list_.get(), printed_.get(), ledger_.get(), orders_.get(), bars_.get()})
        q->setReadOnly(true);
    list_->setSql(QStringLiteral("SELECT CODIGO, %1 FROM %2%3 ORDER BY %1").arg(name, peopleTable, sellersOnly));
    bars_->setSql(QStringLiteral("SELECT VENDEDOR, TOTAL_VISTA FROM X_MOVPRAZO1 WHERE USUARIO = :USUARIO "
                                 "ORDER BY VENDEDOR, COD1"));
    // The parameter is named after the master's name field so that the printed person can supply
    // it: the condition becomes VENDEDOR = :NOME for sellers and DESCRICAO = :DESCRICAO for
    // architects.
    orders_->setSql(QStringLiteral("SELECT N_VENDAS, DATA, DESCRICAO, DESCRICAO1, TOTAL_VISTA FROM X_MOVITEMP1 "
                                   "WHERE USUARIO = :USUARIO AND %1 = :%2 ORDER BY N_VENDAS, COD1")
                        .arg(p.ordersLink, name));
    orders_->setMasterSource(printed_.get(), name);
    // The ledger is tied by code, not by name: its SQL, set in makePrintForm, compares CODVEN with
    // :CODIGO.
    ledger_->setMasterSource(printed_.get(), QStringLiteral("CODIGO"));

    grid_ = new ui::DbGrid(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setQuery(list_.get());
    grid_->setColumns({ui::gridColumn(QStringLiteral("CODIGO"), QStringLiteral("CÓDIGO")),
                       ui::gridColumn(name, QStringLiteral("DESCRIÇÃO"))});
    onlyChosen_ = checkBox(this, "CheckBox1", p.onlyChosen);
    gross_ = checkBox(this, "CheckBox3", p.gross);
    net_ = checkBox(this, "CheckBox2", QStringLiteral("Comissão Liquida"));
    byOrders_ = checkBox(this, "CheckBox4", QStringLiteral("Por Valor Vendido"));
    // Ticked before the handlers are connected; the net box starts clear, so the pair is already
    // opposite when they take over.
    gross_->setChecked(true);
    // Hiding the box does not take it out of the pair: clearing the gross box still ticks it, and
    // the ledger is then read by DATA_PGTO.
    net_->setVisible(p.netShown);
    // Exactly one basis is ticked: ticking or clearing one sets the other the other way.
    connect(gross_, &QCheckBox::toggled, this, [this](bool on) { net_->setChecked(!on); });
    // The two handlers do not call each other forever, because toggled is emitted only when the
    // state really changes: the second box's handler sets the first to the state it already has.
    connect(net_, &QCheckBox::toggled, this, [this](bool on) { gross_->setChecked(!on); });

    auto* options = new QGridLayout;
    // The grid spans the five rows taken by the label and the four check boxes, and its column
    // gets the spare width.
    options->addWidget(grid_, 0, 0, 5, 1);
    options->addWidget(new QLabel(QStringLiteral("Somente Para Impressão"), this), 0, 1);
    options->addWidget(onlyChosen_, 1, 1);
    options->addWidget(gross_, 2, 1);
    options->addWidget(net_, 3, 1);
    options->addWidget(byOrders_, 4, 1);
    options->setColumnStretch(0, 1);
    body()->addLayout(options);
}

CommissionAnalysisWindow::~CommissionAnalysisWindow() = default;

void CommissionAnalysisWindow::firstShow() { list_->open(); }

// Rewrites the user's work rows for the period and opens the bars on them. The deletes and both
// inserts go through one runAndCommit; if that reports failure, the method returns false with the
// bars closed. The bars are grouped by the full name before it is cut to 30 characters, so two
// long names with the same beginning stay two bars. The four progress steps, three inside the
// commit and one after opening, must match runSteps().
bool CommissionAnalysisWindow::process(const Period& period, RunProgress& progress) {
    const Profile& p = profileOf(people_);
    bars_->close();
    // Both inserts take their values from this one map, so bars and orders cover the same days and
    // carry the same user.
    const QVariantMap values = periodValues(period);
    const bool written = shell::runAndCommit(transaction(), [&] {
        if (p.clearRowsWithoutUser) {
            deleteRowsWithoutUser(transaction(), "X_MOVITEMP1");
            deleteRowsWithoutUser(transaction(), "X_MOVPRAZO1");
        }
        // Rows of an earlier run have to go first: the bars and the orders are read back by
        // USUARIO alone, so leftovers would show up beside the new ones.
        deleteUserRows(transaction(), "X_MOVITEMP1");
        deleteUserRows(transaction(), "X_MOVPRAZO1");
        progress.step();
        // A bar per name the orders carry: no name and an empty name are one bar.
        execute(transaction(),
                QStringLiteral("INSERT INTO X_MOVPRAZO1 (COD1, VENDEDOR, TOTAL_VISTA, USUARIO) "
                               "SELECT GEN_ID(GEN_X_MOVPRAZO1_ID, 1), SUBSTRING(G.NOME FROM 1 FOR 30), G.TOTAL, :USUARIO "
                               "FROM (SELECT COALESCE(M.%1, '') AS NOME, COALESCE(SUM(M.VALOR), 0) AS TOTAL "
                               "FROM MOVIMENTO M WHERE M.DATA >= :D1 AND M.DATA <= :D2 AND M.TIPO = '2' "
                               "GROUP BY COALESCE(M.%1, '')) G")
                    .arg(latin(p.orderColumn)),
                values);
        progress.step();
        // Applies the same dates and the same TIPO = '2' as the bars, so the printed orders are
        // the ones the bars add up.
        execute(transaction(), p.orderRows, values);
        progress.step();
    });
    if (!written)
        return false;
    bars_->setParam(QStringLiteral("USUARIO"), userCode());
    bars_->open();
    progress.step();
    return true;
}

// Reads the bars that process left open. VENDEDOR holds the architects' names too when the window
// is theirs.
chart::ChartDefinition CommissionAnalysisWindow::makeChart() {
    return chartOf(*bars_, chart::SeriesKind::Bar, QStringLiteral("VENDEDOR"), QStringLiteral("TOTAL_VISTA"));
}

// Sets up the queries for the ticked options, opens them and hands over to the matching print
// form. The order matters: close, change SQL and parameters, open the people, then open the one
// detail that will be printed. The orders come from the work rows of the last run, while the
// ledger rows are read afresh from the ledger table.
std::unique_ptr<report::PrintForm> CommissionAnalysisWindow::makePrintForm() {
    if (!lastPeriod())
        return nullptr;   // printing waits for a run
    const Profile& p = profileOf(people_);
    // The period of the last run, not whatever the window's fields show now, so the ledger rows
    // match the chart and the work rows.
    const Period period = *lastPeriod();
    const QString name = latin(p.nameField);
    printed_->close();
    orders_->close();
    ledger_->close();
    // The people printed: the chosen one alone, or all of them.
    QString people = QStringLiteral("SELECT CODIGO, %1 FROM %2").arg(name, latin(p.peopleTable));
    // An earlier print may have left CHOSEN set, which the SQL for all people does not have.
    printed_->clearParams();
    if (onlyChosen_->isChecked()) {
        people += QStringLiteral(" WHERE CODIGO = :CHOSEN");
        // With an empty grid the code is null, and CODIGO = NULL matches no row, so nobody is
        // printed. No SETOR condition is needed here, since the sellers' grid already lists that
        // sector alone.
        printed_->setParam(QStringLiteral("CHOSEN"), list_->isEmpty() ? QVariant()
                                                                      : list_->fieldByName(QStringLiteral("CODIGO")).value());
    } else if (people_ == People::Sellers) {
        people += QStringLiteral(" WHERE SETOR = '1'");
    }
    printed_->setSql(people + QStringLiteral(" ORDER BY CODIGO"));
    // Ledger rows of the period by their date, or by the date they were released; payments never.
    const QString basis = net_->isChecked() ? QStringLiteral("DATA_PGTO") : QStringLiteral("DATA");
    // The basis is a column name, which SQL cannot take as a parameter, so the statement is
    // rebuilt for each print. Rows are listed by DATA even when DATA_PGTO decides which of them
    // belong to the period.
    ledger_->setSql(QStringLiteral("SELECT CODIGO, C_VENDA, DATA, NOMCLI, ARQUITETO, VALOR, COMISSAO_ARQ FROM %1 "
                                   "WHERE CODVEN = :CODIGO AND TIPO <> '0' AND %2 >= :D1 AND %2 <= :D2 "
                                   "ORDER BY DATA, CODIGO")
                        .arg(latin(p.ledger), basis));
    ledger_->setParam(QStringLiteral("D1"), period.from);
    ledger_->setParam(QStringLiteral("D2"), period.to);
    orders_->setParam(QStringLiteral("USUARIO"), userCode());
    // The people must be open before the detail, which takes its person from their current row.
    printed_->open();
    if (byOrders_->isChecked()) {
        orders_->open();
        return ordersPrint();
    }
    ledger_->open();
    return ledgerPrint();
}

// Closes the detail queries before printed_, the master they depend on.
void CommissionAnalysisWindow::closeData() {
    for (db::Query* q : {ledger_.get(), orders_.get(), printed_.get(), bars_.get(), list_.get()})
        q->close();
}

// ---------------------------------------------------------------------------------------------

namespace {

QString dateOf(db::Query* q) { return dayText(q->fieldByName(QStringLiteral("DATA")).asDate()); }

} // namespace

// Lays out the ledger print. The cell functions keep pointers to the window's queries and to this
// form and run only while the report prints, so the queries must stay open and the window must
// outlive the form. The check boxes, by contrast, are read once, here.
CommissionRowsPrint::CommissionRowsPrint(CommissionAnalysisWindow& window) {
    report::Report& r = report();
    const bool architects = window.people() == People::Architects;
    db::Query* rows = &window.tMovimento1();
    db::Query* people = &window.tFuncionarios();
    const bool net = window.CheckBox2()->isChecked();
    r.setTitle(architects ? QStringLiteral("Relatório de Vendas por Arquiteto") : QStringLiteral("Relatório de Comissão"));
    if (architects) {
        r.previewOptions().minimizeButton = false;
        r.previewOptions().maximizeButton = false;
    }
    // For sellers the wording follows the same check box that chose the ledger's date column in
    // makePrintForm; the architects' title does not tell the two apart.
    const QString title = architects ? QStringLiteral("Analítico Por Arquiteto No Período de:  ")
                          : net      ? QStringLiteral("Comissão Líquida Sobre Vendas no Período de:  ")
                                     : QStringLiteral("Comissão Bruta Sobre Vendas no Período de:  ");
    auto money = [rows](const char* field) {
        return [rows, field] { return text::formatFloat(QStringLiteral("##########,0.00"), rows->fieldByName(latin(field)).asFloat()); };
    };
    auto running = [this] { return text::formatFloat(QStringLiteral("##########,0.00"), running_); };
    // The first two numbers of a column are its left edge and its width, and both layouts end at
    // 190 (164 + 26 and 162 + 28). The sellers' Qtde column prints blank cells under its heading,
    // and Vl. Unit. shows the row's COMISSAO_ARQ.
    QList<PrintColumn> columns;
    if (architects)
        columns = {{0, 18, QStringLiteral("Código"), QStringLiteral("C_VENDA"),
                    [rows] { return rows->fieldByName(QStringLiteral("C_VENDA")).asString(); }},
                   {21, 18, QStringLiteral("Data"), QStringLiteral("DATA"), [rows] { return dateOf(rows); }, false},
                   {41, 70, QStringLiteral("Descrição"), QStringLiteral("ARQUITETO"),
                    [rows] { return rows->fieldByName(QStringLiteral("ARQUITETO")).asString(); }, false},
                   {112, 24, QStringLiteral("Venda"), QStringLiteral("VALOR"), money("VALOR")},
                   {138, 24, QStringLiteral("Comissão"), QStringLiteral("COMISSAO_ARQ"), money("COMISSAO_ARQ")},
                   {164, 26, QStringLiteral("Total"), QStringLiteral("ACUMULADO"), running}};
    else
        columns = {{0, 18, QStringLiteral("Data"), QStringLiteral("DATA"), [rows] { return dateOf(rows); }, false},
                   {20, 90, QStringLiteral("Cliente"), QStringLiteral("NOMCLI"),
                    [rows] { return rows->fieldByName(QStringLiteral("NOMCLI")).asString(); }, false},
                   {112, 20, QStringLiteral("Qtde"), QStringLiteral("QTDE"), [] { return QString(); }},
                   {134, 26, QStringLiteral("Vl. Unit."), QStringLiteral("COMISSAO_ARQ"), money("COMISSAO_ARQ")},
                   {162, 28, QStringLiteral("Total"), QStringLiteral("ACUMULADO"), running}};
    auto& header = addPeriodHeader(r, *rows->transaction(), title, window.printFrom(), window.printTo());
    addCaptions(header, columns);
    if (!window.CheckBox1()->isChecked())
        addChartTitle(r, window.chartDefinition());
    auto& row = addMasterDetail(r, people, architects ? QStringLiteral("DESCRICAO") : QStringLiteral("NOME"), rows, columns,
                                QStringLiteral("COMISSAO_ARQ"), running_);
    // The grand total grows after each printed row and does not restart with a new person. Rows of
    // 10 and 5 for one person and 20 for the next show running totals of 10, 15 and 20, and the
    // summary prints 35.
    row.afterPrint = [this, rows](report::Band&) { total_ += rows->fieldByName(QStringLiteral("COMISSAO_ARQ")).asFloat(); };
    // The same form can be printed more than once, for instance after a preview; without this
    // reset the totals would carry on from the previous pass.
    r.beforePrint = [this](report::Report&) { running_ = total_ = 0; };
    auto& summary = r.addSummary(8);
    summary.setName(QStringLiteral("SummaryBand1"));
    summary.setBorder(report::Border{report::Top});
    addCells(summary,
             {{120, 30, {}, QStringLiteral("QRLabelTotal"), [] { return QStringLiteral("TOTAL....:"); }, false},
              {150, 40, {}, QStringLiteral("TotalComissao"),
               [this] { return text::formatFloat(QStringLiteral("##########,0.00"), total_); }}},
             1.5, true);
}

// Lays out the orders print on the same pattern as the ledger print, with cells that read the open
// queries during printing. It keeps no grand total, so its summary band is just a closing line,
// and it shows the bars even when one person alone is printed.
PersonOrdersPrint::PersonOrdersPrint(CommissionAnalysisWindow& window) {
    report::Report& r = report();
    const bool architects = window.people() == People::Architects;
    db::Query* rows = &window.tMovitemp2();
    db::Query* people = &window.tFuncionarios();
    r.setTitle(QStringLiteral("Serviços por funcionarios."));
    // Follows the order inserts in profileOf: for architects DESCRICAO is taken by the architect's
    // name, so the customer sits in DESCRICAO1.
    const QString customer = architects ? QStringLiteral("DESCRICAO1") : QStringLiteral("DESCRICAO");
    const QString mask = QStringLiteral("#########,0.00");
    const QList<PrintColumn> columns = {
        {0, 16, {}, QStringLiteral("N_VENDAS"), [rows] { return rows->fieldByName(QStringLiteral("N_VENDAS")).asString(); }},
        {18, 18, QStringLiteral("Data"), QStringLiteral("DATA"), [rows] { return dateOf(rows); }, false},
        {38, 90, QStringLiteral("Cliente"), QStringLiteral("CLIENTE"),
         [rows, customer] { return rows->fieldByName(customer).asString(); }, false},
        {130, 28, QStringLiteral("Total"), QStringLiteral("TOTAL_VISTA"),
         [rows, mask] { return text::formatFloat(mask, rows->fieldByName(QStringLiteral("TOTAL_VISTA")).asFloat()); }},
        {160, 30, QStringLiteral("Total"), QStringLiteral("ACUMULADO"),
         [this, mask] { return text::formatFloat(mask, running_); }}};
    auto& header = addPeriodHeader(r, *rows->transaction(), QStringLiteral("Vendas no Período de: "), window.printFrom(),
                                   window.printTo());
    addCaptions(header, columns);
    addChartTitle(r, window.chartDefinition());
    addMasterDetail(r, people, architects ? QStringLiteral("DESCRICAO") : QStringLiteral("NOME"), rows, columns,
                    QStringLiteral("TOTAL_VISTA"), running_);
    r.beforePrint = [this](report::Report&) { running_ = 0; };
    auto& summary = r.addSummary(3);
    summary.setName(QStringLiteral("SummaryBand1"));
    summary.add<report::Line>(QRectF(0, 1, r.page().contentWidth(), 0));
}

} // namespace reports
