/*
 * Shows a period's sales orders with their total and a line chart of the sales per day, and prints
 * them with commissions and discounts. A run writes one row per day to X_MOVITEMP3 for the current
 * user; the total and the chart come from those rows, while the grid and the printed lines read
 * the orders themselves. The print form works on the window's query, total label and chart, so it
 * depends on a finished run. Its sums build up row by row as the report prints, and the summary
 * reads them at the end.
 */
#include "reports/U_Relven.h"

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

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using reports::Period;

namespace {

const QString kTotalMask = QStringLiteral("#############,0.00");

// One row per day of the period's orders: the day's sales and the customer of its last order.
const QString kDayRows = QStringLiteral(
    "INSERT INTO X_MOVITEMP3 (COD1, N_VENDAS, DATA, DESCRICAO, TOTAL_VISTA, GL, USUARIO) "
    "SELECT GEN_ID(GEN_X_MOVITEMP3_ID, 1), EXTRACT(DAY FROM D.DATA), D.DATA, L.NOMCLI, D.TOTAL, 0, :USUARIO FROM "
    "(SELECT M.DATA, SUM(M.VALOR) AS TOTAL, MAX(M.CODIGO) AS ULTIMO FROM MOVIMENTO M "
    "WHERE M.DATA >= :D1 AND M.DATA <= :D2 AND M.TIPO = '2' AND M.VALOR > 0 GROUP BY M.DATA) D "
    "JOIN MOVIMENTO L ON L.CODIGO = D.ULTIMO");

double amount(db::Query& q, const char* field) { return q.fieldByName(QString::fromLatin1(field)).asFloat(); }

} // namespace

TF_Relven::TF_Relven(QWidget* owner)
    : reports::PeriodReportWindow({"F_Relven", QStringLiteral("Movimentação de Vendas")}, owner),
      movimento_(std::make_unique<db::Query>(transaction())), days_(std::make_unique<db::Query>(transaction())) {
    movimento_->setReadOnly(true);
    // Selects more than the grid shows: CONTRATO, DESCONTO and the commission columns are there
    // for TF_Relven1, which prints from this same query.
    movimento_->setSql(QStringLiteral(
        "SELECT CODIGO, DATA, NOMCLI, CONTRATO, VALOR, DESCONTO, COMISSAO_VEN, COMISSAO_ARQ, IND_COMARQ "
        "FROM MOVIMENTO WHERE DATA >= :D1 AND DATA <= :D2 AND TIPO = '2' AND VALOR > 0 ORDER BY DATA, CODIGO"));
    days_->setReadOnly(true);
    // In this work table N_VENDAS holds the day of the month rather than an order number;
    // makeChart pairs it with TOTAL_VISTA.
    days_->setSql(QStringLiteral("SELECT N_VENDAS, DATA, DESCRICAO, TOTAL_VISTA FROM X_MOVITEMP3 "
                                 "WHERE USUARIO = :USUARIO ORDER BY N_VENDAS, DATA"));

    grid_ = new ui::DbGrid(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setQuery(movimento_.get());
    QList<ui::GridColumn> columns = {ui::gridColumn(QStringLiteral("DATA"), QStringLiteral("DATA")),
                                     ui::gridColumn(QStringLiteral("NOMCLI"), QStringLiteral("CLIENTE")),
                                     ui::gridColumn(QStringLiteral("VALOR"), QStringLiteral("VALOR"))};
    columns[0].width = 90;
    columns[1].width = 360;
    columns[2].width = 120;
    columns[2].displayFormat = QStringLiteral("#,##0.00");
    grid_->setColumns(columns);
    total_ = new QLabel(text::formatFloat(kTotalMask, 0), this);
    total_->setObjectName(QStringLiteral("Label12"));
    auto* totalRow = new QHBoxLayout;
    totalRow->addStretch(1);
    totalRow->addWidget(new QLabel(QStringLiteral("Vendas....:"), this));
    totalRow->addWidget(total_);
    body()->addWidget(grid_, 1);
    body()->addLayout(totalRow);
}

TF_Relven::~TF_Relven() = default;

bool TF_Relven::process(const Period& period, reports::RunProgress& progress) {
    // Both queries close and the total goes back to 0 first, so a run that fails leaves no figures
    // of an earlier period on screen.
    days_->close();
    movimento_->close();
    total_->setText(text::formatFloat(kTotalMask, 0));
    const QVariantMap values = reports::periodValues(period);
    const bool written = shell::runAndCommit(transaction(), [&] {
        reports::deleteUserRows(transaction(), "X_MOVITEMP3");
        // Two orders on the 5th, number 41 for 300 and number 42 for 200, give one row with
        // N_VENDAS 5, TOTAL_VISTA 500 and the customer of order 42. The filter on date, TIPO and
        // VALOR is the same as in the grid's query, which is why the total of the day rows agrees
        // with the listed orders; change both together.
        reports::execute(transaction(), kDayRows, values);
    });
    progress.step();
    if (!written)
        return false;
    movimento_->setParam(QStringLiteral("D1"), period.from);
    movimento_->setParam(QStringLiteral("D2"), period.to);
    movimento_->open();
    progress.step();
    const QVariant total = reports::selectValue(
        transaction(), QStringLiteral("SELECT SUM(TOTAL_VISTA) FROM X_MOVITEMP3 WHERE USUARIO = :USUARIO"), values);
    total_->setText(text::formatFloat(kTotalMask, total.toDouble()));
    const QVariant days = reports::selectValue(
        transaction(), QStringLiteral("SELECT COUNT(*) FROM X_MOVITEMP3 WHERE USUARIO = :USUARIO"), values);
    // A single day draws no line: the chart stays empty.
    if (days.toInt() > 1) {
        days_->setParam(QStringLiteral("USUARIO"), reports::userCode());
        days_->open();
    }
    progress.step();
    return true;
}

chart::ChartDefinition TF_Relven::makeChart() {
    return reports::chartOf(*days_, chart::SeriesKind::Line, QStringLiteral("N_VENDAS"), QStringLiteral("TOTAL_VISTA"));
}

std::unique_ptr<report::PrintForm> TF_Relven::makePrintForm() { return std::make_unique<TF_Relven1>(*this); }

void TF_Relven::closeData() {
    days_->close();
    movimento_->close();
}

TF_Relven1::TF_Relven1(TF_Relven& window) {
    report::Report& r = report();
    r.setTitle(QStringLiteral("Relatório de Vendas."));
    // The bands read the window's query while printing, so the window must stay alive until the
    // report is done.
    db::Query* q = &window.Qy_Movimento();
    // The highest discount, in percent, that prints in black.
    const double limit =
        reports::selectValue(*q->transaction(), QStringLiteral("SELECT FIRST 1 LIMITE_C5 FROM PARAM")).toDouble();
    // money and textOf return a function that is evaluated later, for the row being printed. field
    // is captured as a bare pointer, which holds only because the callers pass string literals.
    auto money = [q](const char* field) {
        return [q, field] { return text::formatFloat(reports::kPrintAmount, amount(*q, field)); };
    };
    auto textOf = [q](const char* field) {
        return [q, field] { return q->fieldByName(QString::fromLatin1(field)).asString(); };
    };
    const QList<reports::PrintColumn> columns = {
        {0, 17, QStringLiteral("Data"), QStringLiteral("DATA"),
         [q] { return reports::dayText(q->fieldByName(QStringLiteral("DATA")).asDate()); }, false},
        {18, 52, QStringLiteral("Descrição"), QStringLiteral("NOMCLI"), textOf("NOMCLI"), false},
        {71, 14, QStringLiteral("Contrato"), QStringLiteral("CONTRATO"), textOf("CONTRATO")},
        {86, 14, QStringLiteral("Pedido"), QStringLiteral("CODIGO"), textOf("CODIGO")},
        {101, 18, QStringLiteral("C.Vend."), QStringLiteral("COMISSAO_VEN"), money("COMISSAO_VEN")},
        {120, 18, QStringLiteral("Desc."), QStringLiteral("DESCONTO"), money("DESCONTO")},
        {139, 16, QStringLiteral("R.T."), QStringLiteral("COMISSAO_ARQ"), money("COMISSAO_ARQ")},
        {156, 8, QStringLiteral("%"), QStringLiteral("IND_COMARQ"),
         [q] { return text::formatFloat(QStringLiteral("######,0"), amount(*q, "IND_COMARQ")); }},
        {165, 25, QStringLiteral("Total"), QStringLiteral("VALOR"), money("VALOR")}};

    auto& header = reports::addPeriodHeader(r, *q->transaction(), QStringLiteral("Movimentação de Vendas:  "),
                                            window.printFrom(), window.printTo());
    reports::addCaptions(header, columns);

    // A period of one day or none draws no line: the orders follow the total at once, with no
    // empty chart between them.
    const bool charted = !window.chartDefinition().isEmpty();
    // The total's label ends at 6, so 7 is enough without a chart. The chart begins at 8 and is 72
    // high, which ends at 80 and leaves 2 of the 82.
    auto& title = r.addTitle(charted ? 82 : 7);
    title.setName(QStringLiteral("TitleBand1"));
    title.addNamed<report::Label>(QStringLiteral("QRLabelTotal"), QRectF(0, 1, 190, 5),
                                  QStringLiteral("TOTAL DE VENDAS NO PERÍODO..........................................:") +
                                      QStringLiteral(" ") + window.Label12()->text())
        .setFont(reports::printFont(9, true));
    if (charted)
        reports::addChart(title, QRectF(0, 8, 190, 72), window.chartDefinition());

    auto& rows = r.addDetail(q, 5);
    rows.setName(QStringLiteral("QRSubDetail1"));
    const std::vector<report::TextItem*> cells = reports::addCells(rows, columns);
    // Sets black as well as red because the same cells serve each order. A discount of 60 on 1000
    // is 6 percent and turns red under a limit of 5; exactly 5 stays black. The rounding matters
    // at the limit: 7 / 100 * 100 in doubles gives 7.000000000000001, which without it would
    // exceed a limit of 7.
    rows.beforePrint = [q, cells, limit](report::Band&, bool&) {
        const double value = amount(*q, "VALOR");
        const double share = value > 0 ? text::roundHalfAwayFromZero(amount(*q, "DESCONTO") / value * 100, 6) : 0;
        for (report::TextItem* cell : cells)
            cell->setColor(share > limit ? QColor(Qt::red) : QColor(Qt::black));
    };
    rows.afterPrint = [this, q](report::Band&) {
        sums_.commission += amount(*q, "COMISSAO_VEN");
        sums_.discount += amount(*q, "DESCONTO");
        sums_.rt += amount(*q, "COMISSAO_ARQ");
        sums_.value += amount(*q, "VALOR");
        ++sums_.orders;
    };
    // Starts the sums from zero each time the report runs; otherwise a second print of the same
    // form would add to the sums of the first.
    r.beforePrint = [this](report::Report&) { sums_ = {}; };

    auto& summary = r.addSummary(34);
    summary.setName(QStringLiteral("SummaryBand1"));
    summary.setBorder(report::Border{report::Top});
    // Takes a member pointer so that one function serves the three percentages. The sum is read
    // when the summary prints, after the orders have been added. A commission of 150 in sales of
    // 5000 gives 3; with no sales the result is 0 instead of a division by zero.
    auto share = [this](double Sums::*part) {
        return [this, part] {
            const double base = sums_.value;
            return text::formatFloat(QStringLiteral("#######,0.00"), base != 0 ? sums_.*part / base * 100 : 0);
        };
    };
    auto sum = [this](double Sums::*part) {
        return [this, part] { return text::formatFloat(reports::kPrintAmount, sums_.*part); };
    };
    // The sums sit at the same offsets and widths as the order columns above them (101, 120, 139
    // and 165), so moving a column means moving its sum.
    reports::addCells(summary,
                      {{0, 60, {}, QStringLiteral("QRLabelGeral"), [] { return QStringLiteral("TOTAL GERAL..........:"); }, false},
                       {101, 18, {}, QStringLiteral("SomaComissao"), sum(&Sums::commission)},
                       {120, 18, {}, QStringLiteral("SomaDesconto"), sum(&Sums::discount)},
                       {139, 16, {}, QStringLiteral("SomaRT"), sum(&Sums::rt)},
                       {165, 25, {}, QStringLiteral("SomaTotal"), sum(&Sums::value)}},
                      1, true);
    // Caption and value alternate, and the loop below takes them two at a time, so each pair must
    // stay adjacent.
    const QList<reports::PrintColumn> figures = {
        {0, 50, {}, QStringLiteral("QRLabelPedidos"), [] { return QStringLiteral("Nº de Pedidos:"); }, false},
        {50, 20, {}, QStringLiteral("NumeroPedidos"), [this] { return QString::number(sums_.orders); }},
        {0, 50, {}, QStringLiteral("QRLabelComVen"), [] { return QStringLiteral("Comissão do Vendedor (%)"); }, false},
        {50, 20, {}, QStringLiteral("PercComissao"), share(&Sums::commission)},
        {0, 50, {}, QStringLiteral("QRLabelComArq"), [] { return QStringLiteral("Comissão do Arquiteto  (%)"); }, false},
        {50, 20, {}, QStringLiteral("PercRT"), share(&Sums::rt)},
        {0, 50, {}, QStringLiteral("QRLabelDesc"), [] { return QStringLiteral("Desconto   (%)"); }, false},
        {50, 20, {}, QStringLiteral("PercDesconto"), share(&Sums::discount)},
        {0, 50, {}, QStringLiteral("QRLabelVendido"), [] { return QStringLiteral("Total Vendido.....:"); }, false},
        {50, 20, {}, QStringLiteral("TotalVendido"),
         [this] { return text::formatFloat(QStringLiteral("#######,0.00"), sums_.value); }}};
    // i / 2 numbers the lines: the pairs at 0, 2, 4, 6 and 8 go to 7, 12, 17, 22 and 27, below the
    // sums at 1 and inside the band's height of 34.
    for (int i = 0; i < figures.size(); i += 2)
        reports::addCells(summary, figures.mid(i, 2), 7 + 5 * (i / 2));
}
