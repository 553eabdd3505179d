/*
 * Charts a period's sales per group as bars and prints the items behind them, for all the groups
 * or only the one selected in the grid. A run writes one row per group to X_MOVITEMP for the
 * current user, and the chart reads these rows. The printed lines do not come from them:
 * makePrintForm reopens a list of groups and, tied to it, the items of each group, and the form
 * walks the two as master and detail. The grid's query has to be open before either, since the
 * selection is read from its current row.
 */
#include "reports/U_Relvenda.h"

#include "platform/chart/ChartData.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/TextItems.h"
#include "platform/text/Format.h"
#include "platform/ui/DbGrid.h"
#include "reports/PeriodPrint.h"
#include "reports/WorkRows.h"
#include "shell/CommitOrUndo.h"

#include <QCheckBox>
#include <QVBoxLayout>

using reports::Period;

TF_Relvenda::TF_Relvenda(QWidget* owner)
    : reports::PeriodReportWindow({"F_Relvenda", QStringLiteral("Vendas Por Grupo"), QStringLiteral("Impressão"), "Gauge1"},
                                  owner),
      groups_(std::make_unique<db::Query>(transaction())), bars_(std::make_unique<db::Query>(transaction())),
      printed_(std::make_unique<db::Query>(transaction())), items_(std::make_unique<db::Query>(transaction())) {
    for (db::Query* q : {groups_.get(), bars_.get(), printed_.get(), items_.get()})
        q->setReadOnly(true);
    groups_->setSql(QStringLiteral("SELECT CODIGO, DESCRICAO FROM GRUPOS ORDER BY CODIGO"));
    // In these work rows VENDEDOR holds the group's name, cut to 30 characters, and COMISSAO_VISTA
    // the group's total; process writes them so.
    bars_->setSql(QStringLiteral("SELECT VENDEDOR, COMISSAO_VISTA FROM X_MOVITEMP WHERE USUARIO = :USUARIO "
                                 "ORDER BY VENDEDOR, COD1"));
    items_->setSql(QStringLiteral("SELECT I.DATA, I.N_VENDAS, I.DESCRICAO, I.TOTAL_VISTA FROM MOVIMENTO1 I "
                                  "WHERE I.GRUPO = :DESCRICAO AND I.TIPO = '2' AND I.DATA >= :D1 AND I.DATA <= :D2 AND ") +
                   reports::itemOfPeriodsOrders(QStringLiteral("I")) + QStringLiteral(" ORDER BY I.DATA, I.I_VENDAS"));
    // printed_ supplies :DESCRICAO from its current row, so each group brings its own items. The
    // match is on the group's description, which is what the items hold in GRUPO, not on its code.
    items_->setMasterSource(printed_.get(), QStringLiteral("DESCRICAO"));

    grid_ = new ui::DbGrid(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setQuery(groups_.get());
    grid_->setColumns({ui::gridColumn(QStringLiteral("CODIGO"), QStringLiteral("CÓDIGO")),
                       ui::gridColumn(QStringLiteral("DESCRICAO"), QStringLiteral("DESCRIÇÃO"))});
    onlyChosen_ = new QCheckBox(QStringLiteral("Somento o Grupo Selecionado"), this);
    onlyChosen_->setObjectName(QStringLiteral("CheckBox1"));
    body()->addWidget(grid_);
    body()->addWidget(onlyChosen_);
}

TF_Relvenda::~TF_Relvenda() = default;

void TF_Relvenda::firstShow() { groups_->open(); }

bool TF_Relvenda::process(const Period& period, reports::RunProgress& progress) {
    bars_->close();
    // With the box ticked but no groups in the grid there is no row to read, so the run then
    // covers all groups.
    const bool onlyChosen = onlyChosen_->isChecked() && !groups_->isEmpty();
    const QVariantMap values = reports::periodValues(
        period, {{QStringLiteral("GRUPO"), onlyChosen ? groups_->fieldByName(QStringLiteral("DESCRICAO")).value() : QVariant()}});
    // A row per group of the items (items without a group are one row), with the description and
    // date of the group's last item.
    const QString rows = QStringLiteral(
        "INSERT INTO X_MOVITEMP (COD1, VENDEDOR, COMISSAO_VISTA, DESCRICAO, DATA, USUARIO) "
        "SELECT GEN_ID(GEN_X_MOVITEMP_ID, 1), SUBSTRING(G.GRUPO FROM 1 FOR 30), G.TOTAL, L.DESCRICAO, L.DATA, :USUARIO "
        "FROM (SELECT COALESCE(I.GRUPO, '') AS GRUPO, SUM(I.TOTAL_VISTA) AS TOTAL, MAX(I.I_VENDAS) AS ULTIMO "
        "FROM MOVIMENTO1 I WHERE I.DATA >= :D1 AND I.DATA <= :D2 AND I.TIPO = '2' AND %2%1 GROUP BY COALESCE(I.GRUPO, '')) G "
        "JOIN MOVIMENTO1 L ON L.I_VENDAS = G.ULTIMO")
                             .arg(onlyChosen ? QStringLiteral(" AND I.GRUPO = :GRUPO") : QString(),
                                  reports::itemOfPeriodsOrders(QStringLiteral("I")));
    // COALESCE puts items with a null group and those with an empty one in the same row.
    // MAX(I_VENDAS) picks the last item: with item 7 for 100 and item 9 for 50, the group's row
    // has 150 and the description and date of item 9.
    const bool written = shell::runAndCommit(transaction(), [&] {
        reports::deleteUserRows(transaction(), "X_MOVITEMP");
        reports::execute(transaction(), rows, values);
    });
    progress.step();
    if (!written)
        return false;
    bars_->setParam(QStringLiteral("USUARIO"), reports::userCode());
    bars_->open();
    progress.step();
    return true;
}

chart::ChartDefinition TF_Relvenda::makeChart() {
    return reports::chartOf(*bars_, chart::SeriesKind::Bar, QStringLiteral("VENDEDOR"), QStringLiteral("COMISSAO_VISTA"));
}

std::unique_ptr<report::PrintForm> TF_Relvenda::makePrintForm() {
    const std::optional<Period> period = typedPeriod();
    // Without a typed period there is no form: the null goes back before any query is touched.
    if (!period)
        return nullptr;
    // Kept for the header, which TF_Relvenda1 builds in its constructor, so it must be set before
    // the form is made.
    printedPeriod_ = *period;
    items_->close();
    printed_->close();
    // The next statement may have no :CHOSEN, so the value of an earlier print must not stay
    // behind.
    printed_->clearParams();
    if (onlyChosen_->isChecked()) {
        printed_->setSql(QStringLiteral("SELECT CODIGO, DESCRICAO FROM GRUPOS WHERE CODIGO = :CHOSEN ORDER BY CODIGO"));
        // A null CHOSEN selects no group, since an SQL comparison with null is never true.
        printed_->setParam(QStringLiteral("CHOSEN"),
                           groups_->isEmpty() ? QVariant() : groups_->fieldByName(QStringLiteral("CODIGO")).value());
    } else {
        printed_->setSql(QStringLiteral("SELECT CODIGO, DESCRICAO FROM GRUPOS ORDER BY CODIGO"));
    }
    items_->setParam(QStringLiteral("D1"), period->from);
    items_->setParam(QStringLiteral("D2"), period->to);
    // The master opens first, because items_ takes :DESCRICAO from its current row.
    printed_->open();
    items_->open();
    return std::make_unique<TF_Relvenda1>(*this);
}

void TF_Relvenda::closeData() {
    // The detail closes before its master, so items_ is not left open on a closed query.
    for (db::Query* q : {items_.get(), printed_.get(), bars_.get(), groups_.get()})
        q->close();
}

TF_Relvenda1::TF_Relvenda1(TF_Relvenda& window) {
    report::Report& r = report();
    r.setTitle(QStringLiteral("Relatório Analítico de Vendas"));
    db::Query* groups = &window.tFuncionarios();
    db::Query* items = &window.tMovimento1();
    const QString mask = QStringLiteral("##########,0.00");
    const QList<reports::PrintColumn> columns = {
        {0, 18, QStringLiteral("Data"), QStringLiteral("DATA"),
         [items] { return reports::dayText(items->fieldByName(QStringLiteral("DATA")).asDate()); }, false},
        {20, 16, QStringLiteral("Pedido"), QStringLiteral("N_VENDAS"),
         [items] { return items->fieldByName(QStringLiteral("N_VENDAS")).asString(); }},
        {40, 90, QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"),
         [items] { return items->fieldByName(QStringLiteral("DESCRICAO")).asString(); }, false},
        {132, 28, QStringLiteral("Vl. Unit."), QStringLiteral("TOTAL_VISTA"),
         [items, mask] { return text::formatFloat(mask, items->fieldByName(QStringLiteral("TOTAL_VISTA")).asFloat()); }},
        {162, 28, QStringLiteral("Total"), QStringLiteral("ACUMULADO"), [this, mask] { return text::formatFloat(mask, running_); }}};
    auto& header = reports::addPeriodHeader(r, *items->transaction(), QStringLiteral("Vendas Por Grupo no Período de:  "),
                                            reports::dayText(window.printedPeriod().from),
                                            reports::dayText(window.printedPeriod().to));
    reports::addCaptions(header, columns);
    reports::addChartTitle(r, window.chartDefinition());
    // The last column has no field behind it: it prints running_, which is passed here together
    // with TOTAL_VISTA, the field to add up.
    reports::addMasterDetail(r, groups, QStringLiteral("DESCRICAO"), items, columns, QStringLiteral("TOTAL_VISTA"), running_);
    // Goes back to 0 before each print, so printing the same form again does not continue the
    // earlier count.
    r.beforePrint = [this](report::Report&) { running_ = 0; };
}
