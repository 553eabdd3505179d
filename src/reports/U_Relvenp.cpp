/*
 * Breaks down a period's sales by product and prints them with the period's result and stock
 * balance. The run, done by reports::runBreakdown, fills the user's work rows in X_MOVITEMP and
 * X_MOVITEMP1 and returns the figures that are not per product, such as freight, discount and
 * costs. The window charts X_MOVITEMP1, and the print form lists X_MOVITEMP, adding up the rows as
 * they print. The summary then combines those sums with the figures, so it is right only after the
 * last product has printed. The work rows are cleared when the window first shows and again when
 * its data closes.
 */
#include "reports/U_Relvenp.h"

#include "platform/chart/ChartData.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/ShapeItems.h"
#include "platform/report/TextItems.h"
#include "platform/text/Format.h"
#include "platform/ui/MaskEdit.h"
#include "reports/PeriodPrint.h"
#include "reports/WorkRows.h"
#include "shell/CommitOrUndo.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using reports::Period;

namespace {

// Two decimals and grouped thousands; zero shows with its decimals.
const QString kTotalMask = QStringLiteral("#############,0.00");

} // namespace

// The product query gets no SQL here, since its order depends on the check box at the time of
// printing; makePrintForm supplies it. The best sellers always come in N_VENDAS order.
TF_Relvenp::TF_Relvenp(QWidget* owner)
    : reports::PeriodReportWindow({"F_Relvenp", QStringLiteral("Detalhamento Geral de Vendas"),
                                   QStringLiteral("Imprimir"), "Gauge1"},
                                  owner),
      products_(std::make_unique<db::Query>(transaction())), bestSellers_(std::make_unique<db::Query>(transaction())) {
    products_->setReadOnly(true);
    bestSellers_->setReadOnly(true);
    bestSellers_->setSql(QStringLiteral("SELECT N_VENDAS, DESCRICAO, TOTAL_VISTA FROM X_MOVITEMP1 "
                                        "WHERE USUARIO = :USUARIO ORDER BY N_VENDAS"));
    total_ = new QLabel(text::formatFloat(kTotalMask, 0), this);
    total_->setObjectName(QStringLiteral("Label12"));
    byTotal_ = new QCheckBox(QStringLiteral("Ordenar por Vl.Total"), this);
    byTotal_->setObjectName(QStringLiteral("CheckBox1"));
    auto* row = new QHBoxLayout;
    row->addWidget(byTotal_);
    row->addStretch(1);
    row->addWidget(new QLabel(QStringLiteral("Total...:"), this));
    row->addWidget(total_);
    body()->addLayout(row);
    // "&Processar" waits, after a run, until the end of the period is left again.
    MaskEdit2()->installEventFilter(this);
}

// Defaulted here, where db::Query is a complete type, as the unique_ptr members need.
TF_Relvenp::~TF_Relvenp() = default;

// "&Processar" waits, after a run, until the end of the period is left again.
void TF_Relvenp::afterRun() { BitBtn2()->setEnabled(false); }

// Leaving the field enables the button whether or not the date changed. The event still goes on to
// the base class, so the field's own handling of the focus change is kept.
bool TF_Relvenp::eventFilter(QObject* watched, QEvent* event) {
    if (watched == MaskEdit2() && event->type() == QEvent::FocusOut)
        BitBtn2()->setEnabled(true);
    return reports::PeriodReportWindow::eventFilter(watched, event);
}

// Clears both work tables in one runAndCommit, including rows that carry no user, which deleting
// by user alone would leave behind.
void TF_Relvenp::clearWorkRows() {
    shell::runAndCommit(transaction(), [this] {
        for (const char* table : {"X_MOVITEMP", "X_MOVITEMP1"}) {
            reports::deleteUserRows(transaction(), table);
            reports::deleteRowsWithoutUser(transaction(), table);
        }
    }, shell::kDeleteFailed);
}

void TF_Relvenp::firstShow() { clearWorkRows(); }

// The cursors are closed before their tables are rewritten, and the old figures and total are
// zeroed first, so a failed run shows zeros and not the previous period's result.
bool TF_Relvenp::process(const Period& period, reports::RunProgress& progress) {
    bestSellers_->close();
    products_->close();
    figures_ = {};
    total_->setText(text::formatFloat(kTotalMask, 0));
    // Filled inside the transaction and copied to figures_ only once the work is written, so
    // figures_ cannot hold the result of a run that failed.
    reports::BreakdownFigures figures;
    const bool written = shell::runAndCommit(transaction(), [&] { figures = reports::runBreakdown(transaction(), period, progress); });
    if (!written)
        return false;
    figures_ = figures;
    total_->setText(text::formatFloat(kTotalMask, figures_.sales()));
    // Opened after the rows are written, so the cursor reads this run's best sellers.
    bestSellers_->setParam(QStringLiteral("USUARIO"), reports::userCode());
    bestSellers_->open();
    return true;
}

chart::ChartDefinition TF_Relvenp::makeChart() {
    return reports::chartOf(*bestSellers_, chart::SeriesKind::Bar, QStringLiteral("DESCRICAO"), QStringLiteral("TOTAL_VISTA"));
}

// The SQL is rebuilt for each print so that it follows the check box. A column name cannot be a
// bound parameter, so it is inserted as text, and only one of two fixed names can get there. Both
// orders are ascending: by total, the smallest sale comes first. COD1 settles ties.
std::unique_ptr<report::PrintForm> TF_Relvenp::makePrintForm() {
    products_->close();
    products_->setSql(QStringLiteral("SELECT COD_PRODUTO, DESCRICAO, LINHA, QTDE, QTDE_M2, UM, TOTAL_VISTA FROM X_MOVITEMP "
                                     "WHERE USUARIO = :USUARIO ORDER BY %1, COD1")
                          .arg(byTotal_->isChecked() ? QStringLiteral("TOTAL_VISTA") : QStringLiteral("DESCRICAO")));
    // Before the first run the user has no rows: they were cleared when the window opened.
    products_->setParam(QStringLiteral("USUARIO"), reports::userCode());
    products_->open();
    return std::make_unique<TF_Relvenp1>(*this);
}

// The queries are closed before the rows they read are deleted.
void TF_Relvenp::closeData() {
    bestSellers_->close();
    products_->close();
    clearWorkRows();
}

// The form reads products through the window's own query, so the window must outlive it and the
// query must stay open while it prints. The figures are copied, so they stay as they were when the
// form was built.
TF_Relvenp1::TF_Relvenp1(TF_Relvenp& window) {
    report::Report& r = report();
    r.setTitle(QStringLiteral("Relatório de Vendas por Produtos"));
    db::Query* rows = &window.tMovitemp();
    const reports::BreakdownFigures figures = window.figures();
    auto amount = [](double value) { return text::formatFloat(reports::kPrintAmount, value); };
    // Looks the field up on each call, so a cell shows the row the query stands on when it prints.
    auto field = [rows](const char* name) -> db::Field& { return rows->fieldByName(QString::fromLatin1(name)); };
    // Each entry starts with the column's offset and width. The columns are 2 apart and end at 162
    // + 28 = 190, the width also given to the total's label and the chart.
    const QList<reports::PrintColumn> columns = {
        {0, 20, QStringLiteral("Código"), QStringLiteral("COD_PRODUTO"), [field] { return field("COD_PRODUTO").asString(); }, false},
        {22, 100, QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"), [field] { return field("DESCRICAO").asString(); }, false},
        {124, 22, QStringLiteral("Qtde"), QStringLiteral("QTDE"),
         [field, amount] {
             // Products of line '1' are printed by square metres, the others by QTDE.
             return amount(field("LINHA").asString() == QLatin1String("1") ? field("QTDE_M2").asFloat() : field("QTDE").asFloat());
         }},
        {148, 12, QStringLiteral("UN"), QStringLiteral("UM"), [field] { return field("UM").asString(); }, false},
        {162, 28, QStringLiteral("Total"), QStringLiteral("TOTAL_VISTA"), [field, amount] { return amount(field("TOTAL_VISTA").asFloat()); }}};
    auto& header = reports::addPeriodHeader(r, *rows->transaction(),
                                            QStringLiteral("Detalhamento Geral de Vendas no Período de:  "),
                                            window.printFrom(), window.printTo());
    reports::addCaptions(header, columns);

    // This band has no query of its own: it carries the total and the chart, and the product rows
    // hang from it as a sub-detail.
    auto& once = r.addDetail(nullptr, 80);
    once.setName(QStringLiteral("DetailBand1"));
    once.addNamed<report::Label>(QStringLiteral("QRLabelTotal"), QRectF(0, 1, 190, 5),
                                 QStringLiteral("TOTAL DE VENDAS NO PERÍODO..........................................: ") +
                                     window.Label12()->text())
        .setFont(reports::printFont(9, true));
    reports::addChart(once, QRectF(0, 8, 190, 70), window.chartDefinition());
    auto& product = r.addSubDetail(once, rows, 5);
    product.setName(QStringLiteral("SubDetailBand1"));
    reports::addCells(product, columns);
    // Adds up each product after it prints. The range check keeps the index inside line[5] and
    // lets other values through to the overall sum alone: a row of 100 whose LINHA is empty
    // converts to 0 and adds 100 to all but nothing to a line.
    product.afterPrint = [this, field](report::Band&) {
        const double total = field("TOTAL_VISTA").asFloat();
        const int line = field("LINHA").asString().toInt();
        if (line >= 1 && line <= 4)
            sums_.line[line] += total;
        if (line == 1)
            sums_.rawSquareMetres += field("QTDE_M2").asFloat();
        sums_.all += total;
    };
    // Starts the sums afresh each time the report runs; otherwise printing after a preview would
    // add the same products twice.
    r.beforePrint = [this](report::Report&) { sums_ = {}; };

    // The summary's figures, computed when it prints from the rows printed and the window's figures.
    auto subTotal = [this, figures] { return sums_.line[1] + sums_.line[2] + sums_.line[3] + sums_.line[4] + figures.freight; };
    // With products of 1000, labour 100, freight 50 and discount 50, total sales are 1100. A cost
    // of goods sold of 600 leaves a margin of 500, and operating expenses of 280 a result of 220,
    // which is a gain of 220 / 1100 * 100 = 20%. These lambdas call one another, so a change to
    // this one moves the margin, the result and the percentages too.
    auto totalSales = [this, figures] { return sums_.all + figures.labour + figures.freight - figures.discount; };
    auto margin = [totalSales, figures] { return totalSales() - figures.costOfGoodsSold(); };
    auto result = [margin, figures] { return margin() - figures.operatingExpenses; };
    // A zero divisor gives 0, so a period without sales or raw material still prints a number.
    auto ratio = [](double part, double whole) { return whole != 0 ? part / whole : 0.0; };
    auto& summary = r.addSummary(112);
    summary.setName(QStringLiteral("SummaryBand1"));
    summary.setBorder(report::Border{report::Top});
    struct Line {
        const char* caption;
        const char* name;
        std::function<QString()> value;
    };
    // Printed in this order, 5 apart. The functions run when the summary prints, not here, which
    // is why they capture this and read sums_ late. The empty caption belongs to the discount,
    // whose text is computed further down.
    const Line lines[] = {
        {"Matéria Prima", "MateriaPrima", [this, amount] { return amount(sums_.line[1]); }},
        {"Prod. Revenda", "ProdRevenda", [this, amount] { return amount(sums_.line[2]); }},
        {"Frete", "Frete", [figures, amount] { return amount(figures.freight); }},
        {"SUB-TOTAL", "SubTotal", [subTotal, amount] { return amount(subTotal()); }},
        {"", "Desconto", [figures, amount] { return amount(figures.discount); }},
        {"TOTAL GERAL:", "TotalGeral", [totalSales, amount] { return amount(totalSales()); }},
        {"Valor das Vendas (+)", "ValorVendas", [totalSales, amount] { return amount(totalSales()); }},
        {"CMV (-)", "CMV", [figures, amount] { return amount(figures.costOfGoodsSold()); }},
        {"Margem Bruta (=)", "MargemBruta", [margin, amount] { return amount(margin()); }},
        {"Custos Operacionais (-)", "CustosOperacionais", [figures, amount] { return amount(figures.operatingExpenses); }},
        {"Resultado Com Custos Operacionais (=)", "Resultado", [result, amount] { return amount(result()); }},
        {"Total de Matéria Prima (m2)", "TotalM2", [this, amount] { return amount(sums_.rawSquareMetres); }},
        {"Margem Bruta p/M2", "MargemM2", [this, totalSales, ratio, amount] { return amount(ratio(totalSales(), sums_.rawSquareMetres)); }},
        {"Ganho no Período (%)", "Ganho",
         [result, totalSales, ratio, amount] { return amount(ratio(result(), totalSales()) * 100) + QStringLiteral("%"); }},
    };
    double y = 1;
    for (const Line& line : lines) {
        // The caption cell is named "QRLabel" plus the value's name, and the discount's caption is
        // later found by that name. Caption and function are copied into the cells, because the
        // array ends with this constructor.
        reports::addCells(summary, {{100, 60, {}, QStringLiteral("QRLabel") + QString::fromLatin1(line.name),
                                     [caption = QString::fromUtf8(line.caption)] { return caption; }, false},
                                    {162, 28, {}, QString::fromLatin1(line.name), line.value}},
                          y);
        y += 5;
    }
    // The discount's caption carries its share of the sub-total.
    summary.itemAs<report::Expression>(QStringLiteral("QRLabelDesconto"))->setFunction([subTotal, ratio, figures] {
        // The share is taken of the sub-total, freight included: a discount of 50 on a sub-total
        // of 1000 gives 5%, printed with four decimals.
        return QStringLiteral("Desconto: (") +
               text::formatFloat(QStringLiteral("#########,0.0000"), ratio(figures.discount, subTotal()) * 100) +
               QStringLiteral("%)");
    });
    const reports::FreeSlabs stock = figures.stock;
    // Fourteen lines from y = 1 bring y to 71, so the stock captions stand at 73 and their values
    // at 78, inside the summary's height of 112. Another line above moves them down by 5.
    y += 2;
    reports::addCells(summary,
                      {{0, 60, {}, QStringLiteral("QRLabelSaldo"), [] { return QStringLiteral("Saldo de Materia Prima (M2)"); }, false},
                       {62, 40, {}, QStringLiteral("QRLabelQtdeM2"), [] { return QStringLiteral("Qtde M2"); }},
                       {104, 40, {}, QStringLiteral("QRLabelVlCusto"), [] { return QStringLiteral("Vl_Custo"); }},
                       {146, 44, {}, QStringLiteral("QRLabelVlVenda"), [] { return QStringLiteral("Vl_Venda"); }}},
                      y, true);
    // Offsets and widths repeat those of the captions above, so each value stands under its
    // heading; change them together.
    reports::addCells(summary,
                      {{62, 40, {}, QStringLiteral("SaldoM2"), [stock, amount] { return amount(stock.squareMetres); }},
                       {104, 40, {}, QStringLiteral("SaldoCusto"), [stock, amount] { return amount(stock.cost()); }},
                       {146, 44, {}, QStringLiteral("SaldoVenda"), [stock, amount] { return amount(stock.sale()); }}},
                      y + 5);
}
