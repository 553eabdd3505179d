/*
 * Works out sales, costs, taxes, commission and profit per product for a period, then lists and
 * prints them. A single INSERT does the arithmetic in the database and leaves the user's rows in
 * X_MOVIPROD. The window reads them through one query that feeds both the grid and the print form,
 * so the form prints the rows of the last run without computing them again. Only the totals are
 * added up in C++, row by row as the report prints. The colours of the profit columns depend on
 * the order of the column lists here.
 */
#include "reports/U_Relvenpro.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/TextItems.h"
#include "platform/text/Format.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/ProgressGauge.h"
#include "reports/PeriodPrint.h"
#include "reports/WorkRows.h"
#include "shell/CommitOrUndo.h"

#include <QLabel>
#include <QVBoxLayout>

using reports::Period;

namespace {

// Two decimals, for quantities and percentages as well as money.
const QString kAmount = QStringLiteral("##########,0.00");

// A row per product of the items of the period's orders (value above zero), in the order of its
// first sale: the orders are numbered in their order (slab documents first, then by date and
// number) and each item gets the place "order number, item key" written as text that sorts the
// same way, so that a product's first sale is its smallest place and its last item the one whose
// place leads the greatest "place + description". A row holds the quantity (square metres of raw
// material, the quantity of the rest), the sales less each order's discount share, the last item's
// description from its first ':', and the costs, taxes and commission the product's register gives
// (none for a code that is not in it).
QString productRows() {
    // Read from the inside out: O holds the orders and their discount share, S the items, G the
    // products, and C adds the register's rates. An order of 200 with a discount of 20 has PARTE
    // 0.1, so an item of 50 counts as 45. For 2 units with PERDA 10, CUSTO 8 and FRETE 1, costs
    // are (0.8 + 8 + 1) * 2 = 19.6; ICMS_D 10 gives 4.5 and COMISSAO1 2 gives 0.9, leaving a
    // profit of 20. LUGAR is two padded numbers of 10 characters, so the description starts at 21.
    // VALOR > 0 also protects the division.
    return QStringLiteral(
               "INSERT INTO X_MOVIPROD (CODIGO, CODPRO, DESCRI, VL_DESC, VL_VENDA, VL_CUSTOS, VL_IMPOSTOS, VL_COMISSAO, "
               "VL_LUCRO, VL_VENDAL, USUARIO) "
               "SELECT GEN_ID(GEN_X_MOVIPROD_ID, 1), C.CODPRO, C.DESCRI, C.QTDE, C.VENDA, C.CUSTOS, C.IMPOSTOS, C.COMISSAO, "
               "C.VENDA - (C.IMPOSTOS + C.CUSTOS + C.COMISSAO), "
               "CASE WHEN C.VENDA <> 0 THEN (C.VENDA - (C.IMPOSTOS + C.CUSTOS + C.COMISSAO)) / C.VENDA * 100 END, :USUARIO "
               "FROM (SELECT G.CODPRO, G.DESCRI, G.QTDE, G.VENDA, "
               "(COALESCE(P.PERDA, 0) * COALESCE(P.CUSTO, 0) / 100 + COALESCE(P.CUSTO, 0) + COALESCE(P.FRETE, 0)) * G.QTDE AS CUSTOS, "
               "COALESCE(P.ICMS_D, 0) * G.VENDA / 100 AS IMPOSTOS, COALESCE(P.COMISSAO1, 0) * G.VENDA / 100 AS COMISSAO "
               "FROM (SELECT S.PRODUTO, MAX(S.CODPRO) AS CODPRO, MIN(S.LUGAR) AS PRIMEIRA, "
               "SUBSTRING(MAX(S.LUGAR || COALESCE(S.DESCRI, '')) FROM 21) AS DESCRI, "
               "ROUND(SUM(S.QTDE), 4) AS QTDE, SUM(S.VENDA) AS VENDA "
               "FROM (SELECT I.COD_PRODUTO AS PRODUTO, %1 AS CODPRO, "
               "CASE WHEN POSITION(':' IN I.DESCRICAO) > 0 THEN SUBSTRING(I.DESCRICAO FROM POSITION(':' IN I.DESCRICAO)) "
               "ELSE I.DESCRICAO END AS DESCRI, "
               "CASE WHEN I.TIPO_ITEM = '1' THEN COALESCE(I.QTDE_M2, 0) ELSE COALESCE(I.QTDE, 0) END AS QTDE, "
               "COALESCE(I.TOTAL_VISTA, 0) - O.PARTE * COALESCE(I.TOTAL_VISTA, 0) AS VENDA, "
               "LPAD(CAST(O.ORDEM AS VARCHAR(10)), 10, '0') || LPAD(CAST(I.I_VENDAS AS VARCHAR(10)), 10, '0') AS LUGAR "
               "FROM (SELECT M.CODIGO, COALESCE(M.DESCONTO, 0) / M.VALOR AS PARTE, "
               "ROW_NUMBER() OVER (ORDER BY M.ID DESC NULLS LAST, M.DATA, M.CODIGO) AS ORDEM FROM MOVIMENTO M "
               "WHERE M.DATA >= :D1 AND M.DATA <= :D2 AND M.TIPO = '2' AND M.VALOR > 0) O "
               "JOIN MOVIMENTO1 I ON I.N_VENDAS = O.CODIGO) S "
               "GROUP BY S.PRODUTO) G LEFT JOIN PRODUTOS P ON P.CODIGO = G.CODPRO ORDER BY G.PRIMEIRA) C")
        .arg(reports::wholeNumberOf(QStringLiteral("I.COD_PRODUTO")));
}

} // namespace

// Builds the grid over X_MOVIPROD and a second gauge under it, which process fills once the rows
// are loaded.
TF_Relvenpro::TF_Relvenpro(QWidget* owner)
    : reports::PeriodReportWindow({"F_Relvenpro", QStringLiteral("Movimentação de Vendas"), QStringLiteral("Imprimir"),
                                   "ProgressBar1", false},
                                  owner),
      rows_(std::make_unique<db::Query>(transaction())) {
    setEnterKeys(ui::EnterKeys::EnterOnly);
    rows_->setReadOnly(true);
    // Before the first run the user is not set: nothing is listed or printed.
    rows_->setSql(QStringLiteral("SELECT CODIGO, CODPRO, DESCRI, VL_DESC, VL_VENDA, VL_CUSTOS, VL_IMPOSTOS, VL_COMISSAO, "
                                 "VL_LUCRO, VL_VENDAL FROM X_MOVIPROD WHERE USUARIO = :USUARIO ORDER BY CODIGO"));
    auto* products = new ui::ProgressGauge(this);
    products->setObjectName(QStringLiteral("ProgressBar2"));
    products_ = products;
    grid_ = new ui::DbGrid(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setQuery(rows_.get());
    QList<ui::GridColumn> columns;
    // The titles follow what the INSERT stores, not the field names: VL_DESC holds the quantity
    // and VL_VENDAL the profit as a percentage of the sales. The titles are read as UTF-8 because
    // of their accents.
    const struct { const char* field; const char* title; } shown[] = {
        {"CODIGO", "CÓDIGO"}, {"CODPRO", "COD. PROD."}, {"DESCRI", "DESCRIÇÃO"}, {"VL_DESC", "QTDE"},
        {"VL_VENDA", "VL. VENDA"}, {"VL_CUSTOS", "VL. CUSTOS"}, {"VL_IMPOSTOS", "VL. IMPOSTOS"},
        {"VL_COMISSAO", "VL. COMISSÃO"}, {"VL_LUCRO", "VL. LUCRO"}, {"VL_VENDAL", "% Lucro"}};
    for (const auto& c : shown) {
        ui::GridColumn column = ui::gridColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title));
        // Codes and the description keep their plain form; the fields starting with VL_ get the
        // amount format.
        if (QByteArray(c.field).startsWith("VL_"))
            column.displayFormat = kAmount;
        columns << column;
    }
    grid_->setColumns(columns);
    // Profit and its percentage on red where the product lost, on dark blue where it did not.
    grid_->setCellStyler([this](int row, int column, ui::CellStyle& style) {
        // 8 and 9 are the positions of VL_LUCRO and VL_VENDAL in the list above; moving a column
        // there means changing these numbers.
        if (column != 8 && column != 9)
            return;
        const QVariant share = grid_->queryModel()->value(row, QStringLiteral("VL_VENDAL"));
        // The percentage decides the colour of both cells. It is null when the product's sales are
        // zero, and such a row takes the blue.
        style.background = !share.isNull() && share.toDouble() < 0 ? QColor(255, 32, 32) : QColor(0, 0, 164);
        style.foreground = Qt::white;
    });
    auto* gauges = new QVBoxLayout;
    gauges->addWidget(products_);
    body()->addWidget(grid_, 1);
    body()->addLayout(gauges);
}

// Defaulted in the source file, where the types the members own are complete.
TF_Relvenpro::~TF_Relvenpro() = default;

// Closes the query before its rows are replaced, and opens it again only if the new ones were
// written. After a failure the query stays closed and the second gauge stays at zero.
bool TF_Relvenpro::process(const Period& period, reports::RunProgress& progress) {
    rows_->close();
    products_->setValue(0);
    const QVariantMap values = reports::periodValues(period);
    const bool written = shell::runAndCommit(transaction(), [&] {
        reports::deleteUserRows(transaction(), "X_MOVIPROD");
        // Runs with the delete in one runAndCommit, so the user's old rows and the new ones are
        // exchanged as a unit.
        reports::execute(transaction(), productRows(), values);
    });
    progress.step();
    if (!written)
        return false;
    rows_->setParam(QStringLiteral("USUARIO"), reports::userCode());
    rows_->open();
    // Loads the whole result before counting, so that recordCount covers all the products.
    rows_->fetchAll();
    // The maximum is at least 1, so the gauge ends full even when the period has no products.
    products_->setMaximum(qMax(1, rows_->recordCount()));
    products_->setValue(products_->maximum());
    // Fetching moved through the result, so the query is put back on its first row for the grid.
    rows_->first();
    progress.step();
    return true;
}

std::unique_ptr<report::PrintForm> TF_Relvenpro::makePrintForm() { return std::make_unique<TF_Relvenpro1>(*this); }

void TF_Relvenpro::closeData() { rows_->close(); }

// The form holds a pointer to the window's query, so the window must outlive it.
TF_Relvenpro1::TF_Relvenpro1(TF_Relvenpro& window) {
    report::Report& r = report();
    r.setTitle(QStringLiteral("Relatorio de Vendas por Produto."));
    // A4 on its side is 297 wide; margins of 10 leave 277, exactly where the last column ends (255
    // + 22).
    r.setPage(report::PageSetup::a4(report::Orientation::Landscape).setMargins(10, 10, 10, 10));
    db::Query* rows = &window.Qy_Protemp();
    auto field = [rows](const char* name) -> db::Field& { return rows->fieldByName(QString::fromLatin1(name)); };
    // The returned function keeps the pointer and not a copy of the name, so it must be given
    // string literals.
    auto money = [field](const char* name) {
        return [field, name] { return text::formatFloat(kAmount, field(name).asFloat()); };
    };
    // The order matters beyond the layout, as the colouring below picks cells by index. The
    // percentage is left blank when null, so a product without sales is not shown as 0%.
    const QList<reports::PrintColumn> columns = {
        {0, 16, QStringLiteral("CÓDIGO"), QStringLiteral("CODIGO"), [field] { return field("CODIGO").asString(); }},
        {18, 20, QStringLiteral("COD. PROD."), QStringLiteral("CODPRO"), [field] { return field("CODPRO").asString(); }},
        {40, 75, QStringLiteral("DESCRICAO"), QStringLiteral("DESCRI"), [field] { return field("DESCRI").asString(); }, false},
        {117, 18, QStringLiteral("QTDE"), QStringLiteral("VL_DESC"), money("VL_DESC")},
        {137, 22, QStringLiteral("VL_VENDA"), QStringLiteral("VL_VENDA"), money("VL_VENDA")},
        {161, 22, QStringLiteral("VL_CUSTOS"), QStringLiteral("VL_CUSTOS"), money("VL_CUSTOS")},
        {185, 20, QStringLiteral("VL_IMPOSTOS"), QStringLiteral("VL_IMPOSTOS"), money("VL_IMPOSTOS")},
        {207, 22, QStringLiteral("VL_COMISSAO"), QStringLiteral("VL_COMISSAO"), money("VL_COMISSAO")},
        {231, 22, QStringLiteral("VL_LUCRO"), QStringLiteral("VL_LUCRO"), money("VL_LUCRO")},
        {255, 22, QStringLiteral("% LUCRO"), QStringLiteral("VL_VENDAL"),
         [field] { return field("VL_VENDAL").isNull() ? QString() : text::formatFloat(kAmount, field("VL_VENDAL").asFloat()); }}};
    auto& header = reports::addPeriodHeader(r, *rows->transaction(),
                                            QStringLiteral("Relatório de Vendas por Produtos no Período de: "),
                                            window.printFrom(), window.printTo(), QStringLiteral(" Até "));
    reports::addCaptions(header, columns);
    auto& product = r.addDetail(rows, 5);
    product.setName(QStringLiteral("SubDetailBand1"));
    // Keeps the product band in the print when the period has no rows.
    product.setPrintIfEmpty(true);
    const std::vector<report::TextItem*> cells = reports::addCells(product, columns);
    // The same cells serve each row, so black has to be set again as well as red; otherwise the
    // rows after a loss would stay red. The sums are taken here too, once per product printed.
    product.beforePrint = [this, field, cells](report::Band&, bool&) {
        const double profit = field("VL_LUCRO").asFloat();
        for (report::TextItem* cell : {cells[8], cells[9]})
            cell->setColor(profit < 0 ? QColor(Qt::red) : QColor(Qt::black));
        sums_.sales += field("VL_VENDA").asFloat();
        sums_.costs += field("VL_CUSTOS").asFloat();
        sums_.taxes += field("VL_IMPOSTOS").asFloat();
        sums_.commission += field("VL_COMISSAO").asFloat();
        sums_.profit += profit;
    };
    // Clears the totals at the start of each pass, so a print after a preview does not count the
    // products twice.
    r.beforePrint = [this](report::Report&) { sums_ = {}; };
    auto& summary = r.addSummary(8);
    summary.setName(QStringLiteral("SummaryBand1"));
    summary.setBorder(report::Border{report::Top});
    // Takes a pointer to the member and reads it when the cell prints. Reading the sum here would
    // fix it at its value before any product was added.
    auto sum = [this](double Sums::*part) { return [this, part] { return text::formatFloat(reports::kPrintAmount, sums_.*part); }; };
    reports::addCells(summary,
                      {{100, 35, {}, QStringLiteral("QRLabelTotais"), [] { return QStringLiteral("TOTAIS:"); }, false},
                       {137, 22, {}, QStringLiteral("SomaVenda"), sum(&Sums::sales)},
                       {161, 22, {}, QStringLiteral("SomaCustos"), sum(&Sums::costs)},
                       {185, 20, {}, QStringLiteral("SomaImpostos"), sum(&Sums::taxes)},
                       {207, 22, {}, QStringLiteral("SomaComissao"), sum(&Sums::commission)},
                       {231, 22, {}, QStringLiteral("SomaLucro"), sum(&Sums::profit)},
                       {255, 22, {}, QStringLiteral("PercLucro"),
                        [this] {
                            // The percentage comes from the totals, not from the rows'
                            // percentages: profits of 20 on 50 and 10 on 150 give 30 / 200 = 15%,
                            // where averaging 40% and 6.67% would give about 23%. Without sales it
                            // prints zero.
                            return text::formatFloat(reports::kPrintAmount,
                                                     sums_.sales != 0 ? sums_.profit / sums_.sales * 100 : 0);
                        }}},
                      1.5, true);
}
