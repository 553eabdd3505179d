/*
 * Lays out four printouts over a product dataset and works out the per-product figures of the
 * costed one. Each constructor fills the report its base class created: page and title, a list of
 * columns, a header with their headings, then a detail band with their cells. Cell texts are
 * functions that read the dataset's current row when called, so the query must stay alive until
 * run or preview is done. The cost table also carries state between bands: its detail band
 * computes the row and adds it to two totals, which the summary prints.
 */
#include "purchasing_stock/PriceTablePrints.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/report/Preview.h"
#include "platform/report/Report.h"
#include "platform/report/ShapeItems.h"
#include "platform/report/TextItems.h"
#include "platform/text/Format.h"
#include "purchasing_stock/StockReportParts.h"

using purchasing_stock::computedColumn;
using purchasing_stock::StockColumn;

namespace {

// Returns a reader, not a text: the field is looked up at each call and so follows the dataset
// from row to row. The name is copied into the reader, while the query is held by pointer only.
std::function<QString()> priceText(db::Query* q, const char* field) {
    const QString name = QString::fromLatin1(field);
    return [q, name] { return q->fieldByName(name).asString(); };
}

// Goes through the numeric value, so the text follows the mask given here and not a display format
// set on the field.
std::function<QString()> priceAmount(db::Query* q, const char* field, const QString& mask) {
    const QString name = QString::fromLatin1(field);
    return [q, name, mask] { return text::formatFloat(mask, q->fieldByName(name).asFloat()); };
}

// The header of the price printouts: company, title, page, date and optionally time; the column
// headings below; the detail band over the products.
report::Band& priceHeader(report::Report& r, db::Transaction& transaction, const QString& title, bool withTime,
                          const QList<StockColumn>& columns, double height = 22) {
    auto& header = purchasing_stock::addStockPageHeader(r, height, transaction, withTime);
    header.addNamed<report::Label>(QStringLiteral("QRLabelTitulo"), QRectF(0, 8, 120, 6), title)
        .setFont(purchasing_stock::stockFont(11, true));
    // Headings and rule are placed from the bottom of the band. With the default height of 22 the
    // headings start at 16 and the rule lies at 21, so a taller header gives its extra room to the
    // part above them.
    purchasing_stock::addHeadings(header, height - 6, columns);
    header.add<report::Line>(QRectF(0, height - 1, r.page().contentWidth(), 0));
    return header;
}

} // namespace

namespace purchasing_stock {

// The report exists before a derived constructor's body runs, which is why those bodies can
// dereference report_ straight away.
PriceTablePrint::PriceTablePrint() : report_(std::make_unique<report::Report>()) {}
// Defined here because the class's header only forward-declares report::Report, and unique_ptr
// needs the complete type to delete it.
PriceTablePrint::~PriceTablePrint() = default;
report::Document PriceTablePrint::run() { return report_->run(); }
void PriceTablePrint::preview(QWidget* owner) { report::preview(*report_, owner); }

// Computes one line from the row the query stands on; the cast is only there to reach fieldByName,
// and nothing is written. Take CUSTO 10, ORIGEM "2", a dollar of 5, IPI 10, ICMS_D 18, FRETE 2 and
// SALDO_M2 3. The unit cost is 50, the taxes are 1 and 1.8 because they use the stored 10, and the
// total is (50 + 2 + 1 + 1.8) * 3 = 164.4. The stored share is 10 * 3 = 30, without dollar rate,
// freight or taxes.
CostLine costLine(const db::Query& productQuery, double dollar) {
    auto& p = const_cast<db::Query&>(productQuery);
    auto f = [&p](const char* name) { return p.fieldByName(QString::fromLatin1(name)).asFloat(); };
    CostLine c;
    const double cost = f("CUSTO");
    const double balance = f("SALDO_M2");
    // A product bought in dollars keeps its cost in dollars; the taxes stay on the stored figure.
    c.unitCost = p.fieldByName(QStringLiteral("ORIGEM")).asString() == QLatin1String("2") ? cost * dollar : cost;
    c.ipi = f("IPI") * cost / 100;
    c.icms = f("ICMS_D") * cost / 100;
    c.total = (c.unitCost + f("FRETE") + c.ipi + c.icms) * balance;
    c.storedCostShare = cost * balance;
    return c;
}

} // namespace purchasing_stock

// The switches in on add or drop columns, but UN and the four PREV columns print regardless.
// Positions are fixed, so a dropped column leaves its space blank and the others do not move. The
// last column ends at 171 + 24 = 195, which fits Letter's 195.9 mm between the margins but would
// overrun A4's 190.
TF_Precos1::TF_Precos1(db::Query& products, db::Transaction& transaction, const Columns& on) {
    report::Report& r = *report_;
    r.setTitle(QStringLiteral("Tabela de Preços"));
    r.setPage(report::PageSetup::letter().setMargins(10, 10, 10, 10));
    const QString mask = QStringLiteral("###########,0.00");
    db::Query* q = &products;
    QList<StockColumn> c;
    if (on.makerCode)
        c << computedColumn(0, 25, QStringLiteral("Nº Fabricante"), QStringLiteral("C_FABRICANTE"), priceText(q, "C_FABRICANTE"), false);
    if (on.description)
        c << computedColumn(26, 62, QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"), priceText(q, "DESCRICAO"), false);
    c << computedColumn(89, 8, QStringLiteral("UN"), QStringLiteral("UN"), priceText(q, "UN"), false);
    if (on.balance)
        c << computedColumn(98, 16, QStringLiteral("Saldo"), QStringLiteral("SALDO_M2"), priceAmount(q, "SALDO_M2", mask));
    const char* prevs[4][2] = {{"Prev_15", "PREV15"}, {"Prev_30", "PREV30"}, {"Prev_60", "PREV60"}, {"Prev_90", "PREV90"}};
    // Columns start at 115, 129, 143 and 157, each 13 wide with a gap of 1. The last ends at 170,
    // just before the cash price at 171; a fifth would run into it.
    for (int i = 0; i < 4; ++i)
        c << computedColumn(115 + i * 14, 13, QString::fromLatin1(prevs[i][0]), QString::fromLatin1(prevs[i][1]),
                            priceAmount(q, prevs[i][1], mask));
    if (on.cashPrice)
        c << computedColumn(171, 24, QStringLiteral("Vlr. Vista"), QStringLiteral("VL_VENDA"), priceAmount(q, "VL_VENDA", mask));
    // Header and detail take the same list, which keeps each heading above its cells.
    priceHeader(r, transaction, QStringLiteral("Tabela de Preços"), false, c);
    auto& detail = r.addDetail(&products, 5);
    detail.setName(QStringLiteral("QRBand2"));
    purchasing_stock::addCells(detail, &products, c);
}

TF_Relcomp::TF_Relcomp(db::Query& products, db::Transaction& transaction) {
    report::Report& r = *report_;
    r.setTitle(QStringLiteral("Relatório Completo"));
    r.setPage(report::PageSetup::a4().setMargins(10, 10, 10, 10));
    const QString mask = QStringLiteral("#########,0.00");
    db::Query* q = &products;
    const QList<StockColumn> first = {
        computedColumn(0, 25, QStringLiteral("Nº Fab."), QStringLiteral("C_FABRICANTE"), priceText(q, "C_FABRICANTE"), false),
        computedColumn(26, 80, QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"), priceText(q, "DESCRICAO"), false),
        computedColumn(107, 40, QStringLiteral("Marca"), QStringLiteral("MARCA"), priceText(q, "MARCA"), false),
        computedColumn(148, 42, QStringLiteral("Grupo"), QStringLiteral("GRUPO"), priceText(q, "GRUPO"), false)};
    priceHeader(r, transaction, QStringLiteral("Relação de Custos"), true, first);
    // Holds the row of columns at the top and three lines of figures below it, at 5, 10.5 and 16.
    // The last line is 4.5 high and ends at 20.5, inside the 22.
    auto& detail = r.addDetail(&products, 22);
    detail.setName(QStringLiteral("QRBand2"));
    detail.setBorder(report::Border{report::Bottom});
    purchasing_stock::addCells(detail, &products, first);
    // A labour product's first two labels name what its figures mean for labour.
    const bool* labour = nullptr;
    (void)labour;
    // Tested each time a label is drawn, since labour and other products can follow each other in
    // one run. It captures the pointer by value because the label functions are called after this
    // constructor has returned.
    auto isLabour = [q] { return q->fieldByName(QStringLiteral("LINHA")).asString() == QLatin1String("4"); };
    struct Pair {
        const char* name;
        std::function<QString()> label;
        const char* field;
    };
    // Each inner list is one printed line, and its length sets the width of its pairs. The field
    // name serves twice, to read the value and to name the value item.
    const std::vector<std::vector<Pair>> lines = {
        {{"LabelCusto", [isLabour] { return isLabour() ? QStringLiteral("Custo Colocação:") : QStringLiteral("Custo Unitário:"); }, "CUSTO"},
         {"LabelFrete", [] { return QStringLiteral("Frete:"); }, "FRETE"},
         {"LabelGanho", [] { return QStringLiteral("Ganho (Margem):"); }, "GANHO"},
         {"LabelDesconto", [] { return QStringLiteral("Desconto:"); }, "AD_DESCONTO"},
         {"LabelVenda", [] { return QStringLiteral("Preço de Venda:"); }, "VL_VENDA"}},
        {{"LabelPerda", [isLabour] { return isLabour() ? QStringLiteral("Custo:") : QStringLiteral("Perda:"); }, "PERDA"},
         {"LabelComissao", [] { return QStringLiteral("Comissão:"); }, "COMISSAO1"},
         {"LabelImposto", [] { return QStringLiteral("Imposto:"); }, "ICMS_D"},
         {"LabelSaldo", [] { return QStringLiteral("Saldo:"); }, "SALDO_M2"}},
        {{"LabelIpi", [] { return QStringLiteral("IPI"); }, "IPI"},
         {"LabelPolimento", [] { return QStringLiteral("Polimento:"); }, "POLIMENTO"},
         {"LabelImposto2", [] { return QStringLiteral("Imposto:"); }, "ICMS_D"},
         {"LabelMaoObra", [] { return QStringLiteral("Mão de Obra:"); }, "CUSTO_PRODUCAO"},
         {"LabelCustoFixo", [] { return QStringLiteral("Custo Fixo:"); }, "CUSTO_FIXO"},
         {"LabelInsumos", [] { return QStringLiteral("Custo de Insumos:"); }, "CUSTO_INSUMOS"},
         {"LabelGanhoLiq", [] { return QStringLiteral("Ganho Liquido:"); }, "GANHO_LIQ"}}};
    double y = 5;
    for (const auto& line : lines) {
        // Pairs divide the 190 mm of the page evenly, with 55% for the label, 43% for the value
        // and the rest as a gap. A line of five gives 38 each: the second pair starts at 38, its
        // value runs from 58.9 to 75.24, and the third pair starts at 76.
        const double share = 190.0 / static_cast<double>(line.size());
        for (size_t i = 0; i < line.size(); ++i) {
            const double x = static_cast<double>(i) * share;
            auto& label = detail.addNamed<report::Expression>(QString::fromLatin1(line[i].name), QRectF(x, y, share * 0.55, 4.5),
                                                              line[i].label);
            label.setFont(purchasing_stock::stockFont(7, true));
            // ICMS_D is printed on two lines, so the second value gets a "2" at the end,
            // V_ICMS_D2, to keep the item names distinct. The string_view makes this a comparison
            // of characters and not of pointers.
            auto& value = detail.addNamed<report::Expression>(QStringLiteral("V_") + QString::fromLatin1(line[i].field) +
                                                                  (line[i].name == std::string_view("LabelImposto2") ? QStringLiteral("2") : QString()),
                                                              QRectF(x + share * 0.55, y, share * 0.43, 4.5),
                                                              priceAmount(q, line[i].field, mask));
            value.setFont(purchasing_stock::stockFont(7));
            value.setAlignment(Qt::AlignRight | Qt::AlignTop);
        }
        y += 5.5;
    }
}

TF_Rbalanco::TF_Rbalanco(db::Query& products, db::Transaction& transaction, const Columns& on, double dollar) {
    report::Report& r = *report_;
    r.setTitle(QStringLiteral("Relação de Custos"));
    r.setPage(report::PageSetup::a4().setMargins(10, 10, 10, 10));
    const QString mask = QStringLiteral("########,0.00");
    auto amount = [mask](double v) { return text::formatFloat(mask, v); };
    db::Query* q = &products;
    QList<StockColumn> c;
    if (on.makerCode)
        c << computedColumn(0, 22, QStringLiteral("Nº Fab."), QStringLiteral("C_FABRICANTE"), priceText(q, "C_FABRICANTE"), false);
    if (on.description)
        c << computedColumn(23, 60, QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"), priceText(q, "DESCRICAO"), false);
    // IPI and ICMS print as amounts per unit, not as rates and not multiplied by the balance. They
    // count in the total cost even when their columns are switched off.
    if (on.ipi)
        c << computedColumn(84, 12, QStringLiteral("IPI"), QStringLiteral("IPI"), [this, amount] { return amount(line_.ipi); });
    if (on.icms)
        c << computedColumn(97, 12, QStringLiteral("ICMS"), QStringLiteral("ICMS"), [this, amount] { return amount(line_.icms); });
    if (on.balance)
        c << computedColumn(110, 18, QStringLiteral("Saldo"), QStringLiteral("SALDO_M2"), priceAmount(q, "SALDO_M2", mask));
    if (on.unitCost)
        c << computedColumn(129, 18, QStringLiteral("Custo Un."), QStringLiteral("CUSTO_UN"), [this, amount] { return amount(line_.unitCost); });
    if (on.freight)
        c << computedColumn(148, 16, QStringLiteral("Frete"), QStringLiteral("FRETE"), priceAmount(q, "FRETE", mask));
    if (on.totalCost)
        c << computedColumn(165, 25, QStringLiteral("Custo Total"), QStringLiteral("CUSTO_TOTAL"), [this, amount] { return amount(line_.total); });
    priceHeader(r, transaction, QStringLiteral("Relação de Custos"), true, c);
    auto& detail = r.addDetail(&products, 5);
    detail.setName(QStringLiteral("QRBand2"));
    purchasing_stock::addCells(detail, &products, c);
    // Fills line_ before the row's cells read it, and adds the row to both totals. The dollar rate
    // is copied in, so it stays as it was when the printout was built.
    detail.beforePrint = [this, q, dollar](report::Band&, bool&) {
        line_ = purchasing_stock::costLine(*q, dollar);
        storedTotal_ += line_.storedCostShare;
        costTotal_ += line_.total;
    };
    // Clears the totals at the start of a run, because one object can be previewed and then run
    // again. Without this, rows adding up to 1000 would show 2000 the second time.
    r.beforePrint = [this](report::Report&) {
        storedTotal_ = 0;
        costTotal_ = 0;
    };
    auto& summary = r.addSummary(8);
    summary.setName(QStringLiteral("QRBand3"));
    summary.setBorder(report::Border{report::Top});
    summary.addNamed<report::Label>(QStringLiteral("QRLabelTotais"), QRectF(23, 1.5, 30, 4.5), QStringLiteral("TOTAIS"))
        .setFont(purchasing_stock::stockFont(8, true));
    const QString totalMask = QStringLiteral("#########,0.00");
    // Right edges match the columns above: 80 + 29 = 109 is where ICMS ends, and the other total
    // ends at 190 with the total cost. Both print whichever columns are switched on.
    auto& stored = summary.addNamed<report::Expression>(QStringLiteral("TotalCusto"), QRectF(80, 1.5, 29, 4.5),
                                                        [this, totalMask] { return text::formatFloat(totalMask, storedTotal_); });
    auto& total = summary.addNamed<report::Expression>(QStringLiteral("TotalGeral"), QRectF(160, 1.5, 30, 4.5),
                                                       [this, totalMask] { return text::formatFloat(totalMask, costTotal_); });
    for (report::TextItem* t : {static_cast<report::TextItem*>(&stored), static_cast<report::TextItem*>(&total)}) {
        t->setFont(purchasing_stock::stockFont(8, true));
        t->setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
}

TF_Insumos::TF_Insumos(db::Query& products, db::Transaction& transaction, const Columns& on) {
    report::Report& r = *report_;
    // This title belongs to the report itself; the heading printed on the page is the separate
    // text given to priceHeader below.
    r.setTitle(QStringLiteral("Controle de Insummos"));
    r.setPage(report::PageSetup::a4().setMargins(10, 10, 10, 10));
    const QString mask = QStringLiteral("###########,0.00");
    db::Query* q = &products;
    QList<StockColumn> c;
    if (on.makerCode)
        c << computedColumn(0, 25, QStringLiteral("Nº Fabricante"), QStringLiteral("C_FABRICANTE"), priceText(q, "C_FABRICANTE"), false);
    if (on.description)
        c << computedColumn(26, 75, QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"), priceText(q, "DESCRICAO"), false);
    if (on.unit)
        c << computedColumn(102, 10, QStringLiteral("UN"), QStringLiteral("UN"), priceText(q, "UN"), false);
    if (on.salePrice)
        c << computedColumn(113, 22, QStringLiteral("Pr. Venda"), QStringLiteral("VL_VENDA"), priceAmount(q, "VL_VENDA", mask));
    if (on.balance)
        c << computedColumn(136, 22, QStringLiteral("Saldo"), QStringLiteral("SALDO_M2"), priceAmount(q, "SALDO_M2", mask));
    // The cell is a fixed blank to be filled in by hand: its function reads nothing from the
    // dataset, so QUANTIDADE is not needed as a field of the query.
    if (on.quantity)
        c << computedColumn(160, 30, QStringLiteral("Quantidade"), QStringLiteral("QUANTIDADE"),
                            [] { return QStringLiteral("|__________|"); }, false);
    priceHeader(r, transaction, QStringLiteral("Controle de Produtos de Revenda"), false, c);
    auto& detail = r.addDetail(&products, 6);
    detail.setName(QStringLiteral("QRBand2"));
    purchasing_stock::addCells(detail, &products, c);
}
