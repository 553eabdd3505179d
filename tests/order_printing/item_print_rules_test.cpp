// What an item line of the quotes and confirmations prints, layout by layout: every column is
// decided from the line alone, a zero divisor prints blank, and the instalments and names the
// printouts share.

#include "order_printing/ItemPrintRules.h"
#include "order_printing/PrintedOrder.h"

#include <gtest/gtest.h>

#include <map>

#include "support/QStringPrinter.h"

using namespace order_printing;
using C = ItemColumn;

namespace {

// Checks the text rules of the printouts on plain values, with no database or window. This helper
// builds an item line; printLine turns it, with the layout and switches in LineRules, into one
// text per column, and headings does the same for the column titles. A table of cases compares
// whole lines, so a text in a column where none belongs fails as well as a wrong one. The later
// tests cover weights, instalments, and the names, addresses and footers taken from a
// PrintedOrder.
PrintItem item(const QString& linha, double qtde, double m2, double comp, double larg, double total, const QString& um,
               const QString& un = {}) {
    PrintItem it;
    it.descricao = QStringLiteral("GRANITO PRETO");
    it.descricao1 = QStringLiteral("POLIDO");
    it.linha = linha;
    it.qtde = qtde;
    it.qtdeM2 = m2;
    it.comprimento = comp;
    it.largura = larg;
    it.totalVista = total;
    it.um = um;
    // The two units are not interchangeable. Most cases give both the same value or leave un
    // empty, and the unit column then shows um. The slab confirmation case with um "SE" and un
    // "PC" separates them: the unit printed is "PC", while the quantity stays blank as for a
    // service.
    it.un = un;
    return it;
}

// One row of the table. The last two members have defaults, so a row that needs no switch and no
// two-decimal option simply ends after its expected texts. A row that needs only the option must
// still write {} for the switches, since the values are matched by position.
struct Case {
    const char* what;
    ItemLayout layout;
    PrintItem item;
    std::map<C, QString> prints;   // every other column prints nothing
    PrintSwitches switches = {};
    // Passed on to LineRules. In the slab quote it turns a unit price of 300,000 into 300,00; the
    // total has two decimals either way.
    bool duasCasas = false;
};

// The description joined to its complement, as many layouts print it. Model 1 puts the complement
// first with a comma, and the slab layouts put the maker's number in front and leave the
// complement out, so those cases spell their text in full.
const QString kDesc = QStringLiteral("GRANITO PRETO - POLIDO");

} // namespace

TEST(ItemPrintRules, EachColumnOfEachLayoutFromTheLineAlone) {
    // Hiding the quantity must not disturb the price worked out from it: in the model 4 case a
    // total of 100 for 2 units still prints 50,000 each.
    PrintSwitches qtdes;
    qtdes.quantidades = true;
    // What this switch blanks depends on the layout. Model 1 loses the total and keeps the unit
    // price, the grouped confirmation loses both, and the slab confirmation keeps both. A change
    // to its handling therefore has to be checked layout by layout.
    PrintSwitches vunit;
    vunit.valorUnitario = true;
    PrintItem service = item(QStringLiteral("3"), 1, 0, 0, 0, 80, QStringLiteral("SE"));
    // The leading ".X" marks a sub-item. Model 1 prints it unchanged, models 4 and 5 print one
    // space in its place, and the confirmation prints five, so this one item tells the three
    // treatments apart.
    service.descricao = QStringLiteral(".XINSTALAÇÃO DA PIA");
    service.descricao1 = QStringLiteral("COZINHA");
    // In the slab quote this switch blanks the total alone; the price per square metre and the IPI
    // beside it are still expected.
    PrintSwitches totalPorItem;
    totalPorItem.totalPorItem = true;
    // The total includes the 90 set in icms below, which the slab quote prints in its IPI column.
    // The price per square metre is taken without it: (990 - 90) / 3 = 300. Dividing the full
    // total would give 330.
    PrintItem marble = item(QStringLiteral("1"), 1, 3, 2.5, 1.2, 990, QStringLiteral("M2"), QStringLiteral("M2"));
    marble.nFabricante = QStringLiteral("000000201");
    marble.lote = QStringLiteral("12");
    marble.icms = 90;
    // Differs from marble in the area alone. With nothing to divide by, the area and the unit
    // price must both be blank, while the measures, the IPI and the total still print.
    PrintItem zeroArea = marble;
    zeroArea.qtdeM2 = 0;

    // The unit prices show which divisor a layout uses. For 2 pieces with 4.32 m2 and a total of
    // 864, model 1 divides by the pieces and gives 432, while model 2 divides by the area and
    // gives 200. Linear metres in model 2 use pieces times length: 2 x 3.5 = 7, and 700 / 7 = 100.
    // Model 3 divides nothing and prints precoUnit, 210, although the total would give 200. The
    // number of decimals is part of each expectation, so 200,00 and 200,000 are different results.
    const Case cases[] = {
        {"model 1: the free text first; unit price per unit", ItemLayout::Quote1, item(QStringLiteral("1"), 2, 4.32, 2.4, 0.9, 864, QStringLiteral("M2")),
         {{C::Quantidade, QStringLiteral("2,00")}, {C::Descricao, QStringLiteral("POLIDO, GRANITO PRETO")}, {C::Unidade, QStringLiteral("M2")},
          {C::ValorUnitario, QStringLiteral("432,00")}, {C::Total, QStringLiteral("864,00")}}},
        {"model 1: a service prints no quantity; \"V. Unit.\" takes the totals away", ItemLayout::Quote1, service,
         {{C::Descricao, QStringLiteral("COZINHA, .XINSTALAÇÃO DA PIA")}, {C::Unidade, QStringLiteral("SE")}, {C::ValorUnitario, QStringLiteral("80,00")}},
         vunit},
        {"model 1: no quantity, no unit price", ItemLayout::Quote1, item(QStringLiteral("2"), 0, 0, 0, 0, 50, QStringLiteral("UN")),
         {{C::Quantidade, QStringLiteral("0,00")}, {C::Descricao, QStringLiteral("POLIDO, GRANITO PRETO")}, {C::Unidade, QStringLiteral("UN")},
          {C::Total, QStringLiteral("50,00")}}},
        {"model 2: raw material by the square metre, the area in the quantity column", ItemLayout::Quote2,
         item(QStringLiteral("1"), 2, 4.32, 2.4, 0.9, 864, QStringLiteral("M2"), QStringLiteral("M2")),
         {{C::Quantidade, QStringLiteral("4,320")}, {C::Descricao, kDesc}, {C::Comprimento, QStringLiteral("2,400")}, {C::X, QStringLiteral("X")},
          {C::Largura, QStringLiteral("0,900")}, {C::Unidade, QStringLiteral("M2")}, {C::ValorUnitario, QStringLiteral("200,00")},
          {C::Total, QStringLiteral("864,00")}}},
        {"model 2: linear metres", ItemLayout::Quote2, item(QStringLiteral("1"), 2, 0, 3.5, 1, 700, QStringLiteral("ML"), QStringLiteral("ML")),
         {{C::Quantidade, QStringLiteral("7,000")}, {C::Descricao, kDesc}, {C::Comprimento, QStringLiteral("3,500")}, {C::X, QStringLiteral("X")},
          {C::Largura, QStringLiteral("1,000")}, {C::Unidade, QStringLiteral("ML")}, {C::ValorUnitario, QStringLiteral("100,000")},
          {C::Total, QStringLiteral("700,00")}}},
        {"model 2: a piece of 1 x 1 and a resale product print no measures", ItemLayout::Quote2,
         item(QStringLiteral("2"), 3, 3, 1, 1, 300, QStringLiteral("PC"), QStringLiteral("PC")),
         {{C::Quantidade, QStringLiteral("3,00")}, {C::Descricao, kDesc}, {C::Unidade, QStringLiteral("PC")}, {C::ValorUnitario, QStringLiteral("100,000")},
          {C::Total, QStringLiteral("300,00")}}},
        {"model 3: area or quantity, the price entered, the stock mark", ItemLayout::Quote3,
         [] { PrintItem it = item(QStringLiteral("1"), 2, 4.32, 2.4, 0.9, 864, QStringLiteral("M2")); it.precoUnit = 210; it.condPgto = QStringLiteral("N"); return it; }(),
         {{C::Quantidade, QStringLiteral("4,32")}, {C::Descricao, kDesc}, {C::Comprimento, QStringLiteral("2,400")}, {C::X, QStringLiteral("X")},
          {C::Largura, QStringLiteral("0,900")}, {C::Unidade, QStringLiteral("M2")}, {C::Marca, QStringLiteral("N")}, {C::ValorUnitario, QStringLiteral("210,00")},
          {C::Total, QStringLiteral("864,00")}}},
        {"model 4: three decimals per square metre", ItemLayout::Quote4, item(QStringLiteral("1"), 2, 4.32, 2.4, 0.9, 864, QStringLiteral("M2")),
         {{C::Quantidade, QStringLiteral("2,00")}, {C::Descricao, kDesc}, {C::Comprimento, QStringLiteral("2,400")}, {C::X, QStringLiteral("X")},
          {C::Largura, QStringLiteral("0,900")}, {C::Area, QStringLiteral("4,32")}, {C::Unidade, QStringLiteral("M2")},
          {C::ValorUnitario, QStringLiteral("200,000")}, {C::Total, QStringLiteral("864,00")}}},
        {"model 4: option 9 gives two decimals; an area of 0 prices nothing", ItemLayout::Quote4, item(QStringLiteral("1"), 2, 0, 0, 0, 100, QStringLiteral("M2")),
         {{C::Quantidade, QStringLiteral("2,00")}, {C::Descricao, kDesc}, {C::Comprimento, QStringLiteral("0,000")}, {C::X, QStringLiteral("X")},
          {C::Largura, QStringLiteral("0,000")}, {C::Unidade, QStringLiteral("M2")}, {C::Total, QStringLiteral("100,00")}},
         {}, true},
        {"model 4: a service line from its third character", ItemLayout::Quote4, service,
         {{C::Descricao, QStringLiteral(" INSTALAÇÃO DA PIA - COZINHA")}, {C::Unidade, QStringLiteral("SE")}, {C::ValorUnitario, QStringLiteral("80,000")},
          {C::Total, QStringLiteral("80,00")}}},
        {"model 4: \"Qtdes\" hides the quantities", ItemLayout::Quote4, item(QStringLiteral("2"), 2, 0, 0, 0, 100, QStringLiteral("UN"), QStringLiteral("UN")),
         {{C::Descricao, kDesc}, {C::Unidade, QStringLiteral("UN")}, {C::ValorUnitario, QStringLiteral("50,000")}, {C::Total, QStringLiteral("100,00")}}, qtdes},
        {"model 5: pieces and quantity", ItemLayout::Quote5, item(QStringLiteral("1"), 2, 4.32, 2.4, 0.9, 864, QStringLiteral("M2")),
         {{C::Pecas, QStringLiteral("2,00")}, {C::Quantidade, QStringLiteral("4,32")}, {C::Descricao, kDesc}, {C::Comprimento, QStringLiteral("2,400")},
          {C::X, QStringLiteral("X")}, {C::Largura, QStringLiteral("0,900")}, {C::Unidade, QStringLiteral("M2")},
          {C::ValorUnitario, QStringLiteral("200,00")}, {C::Total, QStringLiteral("864,00")}}},
        {"model 5: no pieces for services", ItemLayout::Quote5, service,
         {{C::Quantidade, QStringLiteral("1,00")}, {C::Descricao, QStringLiteral(" INSTALAÇÃO DA PIA - COZINHA")}, {C::Unidade, QStringLiteral("SE")},
          {C::ValorUnitario, QStringLiteral("80,00")}, {C::Total, QStringLiteral("80,00")}}},
        {"model 6: linear metres as the length, no measures", ItemLayout::Quote6, item(QStringLiteral("1"), 2, 0, 3.5, 0.1, 700, QStringLiteral("ML"), QStringLiteral("ML")),
         {{C::Pecas, QStringLiteral("2,00")}, {C::Quantidade, QStringLiteral("3,50")}, {C::Descricao, kDesc}, {C::Unidade, QStringLiteral("ML")},
          {C::ValorUnitario, QStringLiteral("100,000")}, {C::Total, QStringLiteral("700,00")}}},
        {"confirmation: linear metres", ItemLayout::Confirmation, item(QStringLiteral("1"), 2, 0, 3.5, 1, 700, QStringLiteral("ML"), QStringLiteral("ML")),
         {{C::Quantidade, QStringLiteral("7,00")}, {C::Descricao, kDesc}, {C::Unidade, QStringLiteral("ML")}, {C::ValorUnitario, QStringLiteral("100,00")},
          {C::Total, QStringLiteral("700,00")}}},
        {"confirmation: the area of raw material sold by the square metre", ItemLayout::Confirmation,
         item(QStringLiteral("1"), 2, 4.32, 2.4, 0.9, 864, QStringLiteral("M2"), QStringLiteral("M2")),
         {{C::Quantidade, QStringLiteral("4,32")}, {C::Descricao, kDesc}, {C::Unidade, QStringLiteral("M2")}, {C::ValorUnitario, QStringLiteral("200,000")},
          {C::Total, QStringLiteral("864,00")}}},
        {"confirmation: a sub-item indented", ItemLayout::Confirmation, service,
         {{C::Quantidade, QStringLiteral("1,00")}, {C::Descricao, QStringLiteral("     INSTALAÇÃO DA PIA - COZINHA")}, {C::Unidade, QStringLiteral("SE")},
          {C::ValorUnitario, QStringLiteral("80,000")}, {C::Total, QStringLiteral("80,00")}}},
        {"dot-matrix confirmation: 1 x 1 prints no measures, the quantity of a piece", ItemLayout::GroupedConfirmation,
         item(QStringLiteral("1"), 3, 3, 1, 1, 300, QStringLiteral("PC"), QStringLiteral("PC")),
         {{C::Quantidade, QStringLiteral("3,00")}, {C::Descricao, kDesc}, {C::Unidade, QStringLiteral("PC")}, {C::ValorUnitario, QStringLiteral("100,00")},
          {C::Total, QStringLiteral("300,00")}}},
        {"dot-matrix confirmation: \"V. Unit.\" takes prices and totals", ItemLayout::GroupedConfirmation,
         item(QStringLiteral("1"), 2, 4.32, 2.4, 0.9, 864, QStringLiteral("M2"), QStringLiteral("M2")),
         {{C::Quantidade, QStringLiteral("4,32")}, {C::Descricao, kDesc}, {C::Comprimento, QStringLiteral("2,400")}, {C::X, QStringLiteral("X")},
          {C::Largura, QStringLiteral("0,900")}, {C::Unidade, QStringLiteral("M2")}}, vunit},
        {"slab quote: number, batch, measures, m2; the price per m2 net of the IPI, the IPI beside it", ItemLayout::SlabQuote, marble,
         {{C::Quantidade, QStringLiteral("1,00")}, {C::Descricao, QStringLiteral("000000201 - GRANITO PRETO")}, {C::Lote, QStringLiteral("12")},
          {C::Comprimento, QStringLiteral("2,500")}, {C::X, QStringLiteral("X")}, {C::Largura, QStringLiteral("1,200")}, {C::Area, QStringLiteral("3,00")},
          {C::Unidade, QStringLiteral("M2")}, {C::ValorUnitario, QStringLiteral("300,000")}, {C::Ipi, QStringLiteral("90,00")},
          {C::Total, QStringLiteral("990,00")}}},
        {"slab quote: option 9 gives two decimals; \"Tot.p/Item\" takes the total", ItemLayout::SlabQuote, marble,
         {{C::Quantidade, QStringLiteral("1,00")}, {C::Descricao, QStringLiteral("000000201 - GRANITO PRETO")}, {C::Lote, QStringLiteral("12")},
          {C::Comprimento, QStringLiteral("2,500")}, {C::X, QStringLiteral("X")}, {C::Largura, QStringLiteral("1,200")}, {C::Area, QStringLiteral("3,00")},
          {C::Unidade, QStringLiteral("M2")}, {C::ValorUnitario, QStringLiteral("300,00")}, {C::Ipi, QStringLiteral("90,00")}},
         totalPorItem, true},
        {"slab quote: no area, no price per m2", ItemLayout::SlabQuote, zeroArea,
         {{C::Quantidade, QStringLiteral("1,00")}, {C::Descricao, QStringLiteral("000000201 - GRANITO PRETO")}, {C::Lote, QStringLiteral("12")},
          {C::Comprimento, QStringLiteral("2,500")}, {C::X, QStringLiteral("X")}, {C::Largura, QStringLiteral("1,200")},
          {C::Unidade, QStringLiteral("M2")}, {C::Ipi, QStringLiteral("90,00")}, {C::Total, QStringLiteral("990,00")}}},
        {"slab confirmation: the slab's number, area and measures, three decimals per m2", ItemLayout::SlabConfirmation,
         item(QStringLiteral("1"), 1, 5.76, 3.2, 1.8, 1152, QStringLiteral("M2"), QStringLiteral("M2")),
         {{C::Quantidade, QStringLiteral("1,00")}, {C::Descricao, QStringLiteral(" - GRANITO PRETO")}, {C::Area, QStringLiteral("5,76")},
          {C::Comprimento, QStringLiteral("3,200")}, {C::X, QStringLiteral("X")}, {C::Largura, QStringLiteral("1,800")}, {C::Unidade, QStringLiteral("M2")},
          {C::ValorUnitario, QStringLiteral("200,000")}, {C::Total, QStringLiteral("1.152,00")}}},
        {"slab confirmation: 1 x 1 prints its area without measures; no quantity of a service", ItemLayout::SlabConfirmation,
         item(QStringLiteral("1"), 2, 2, 1, 1, 300, QStringLiteral("SE"), QStringLiteral("PC")),
         {{C::Descricao, QStringLiteral(" - GRANITO PRETO")}, {C::Area, QStringLiteral("2,00")}, {C::Unidade, QStringLiteral("PC")},
          {C::ValorUnitario, QStringLiteral("150,00")}, {C::Total, QStringLiteral("300,00")}}},
        {"slab confirmation: a resale product has no measures; \"V. Unit.\" leaves the prices", ItemLayout::SlabConfirmation,
         item(QStringLiteral("2"), 2, 0, 0.5, 0.4, 700, QStringLiteral("UN"), QStringLiteral("UN")),
         {{C::Quantidade, QStringLiteral("2,00")}, {C::Descricao, QStringLiteral(" - GRANITO PRETO")}, {C::Unidade, QStringLiteral("UN")},
          {C::ValorUnitario, QStringLiteral("350,00")}, {C::Total, QStringLiteral("700,00")}}, vunit},
        {"measured confirmation: quantity, area and measures of raw material", ItemLayout::MeasuredConfirmation,
         item(QStringLiteral("1"), 1, 3, 2.5, 1.2, 900, QStringLiteral("M2"), QStringLiteral("M2")),
         {{C::Quantidade, QStringLiteral("1,00")}, {C::Descricao, kDesc}, {C::Area, QStringLiteral("3,00")}, {C::Comprimento, QStringLiteral("2,500")},
          {C::X, QStringLiteral("X")}, {C::Largura, QStringLiteral("1,200")}, {C::Unidade, QStringLiteral("M2")},
          {C::ValorUnitario, QStringLiteral("300,000")}, {C::Total, QStringLiteral("900,00")}}},
        {"measured confirmation: a service shows no measures and no area", ItemLayout::MeasuredConfirmation,
         item(QStringLiteral("3"), 1, 2, 2.5, 1.2, 80, QStringLiteral("SE"), QStringLiteral("SE")),
         {{C::Quantidade, QStringLiteral("1,00")}, {C::Descricao, kDesc}, {C::Unidade, QStringLiteral("SE")},
          {C::ValorUnitario, QStringLiteral("80,000")}, {C::Total, QStringLiteral("80,00")}}},
        {"measured confirmation: 1 x 1 has neither measures nor \"X\", its area under \"M2\"", ItemLayout::MeasuredConfirmation,
         item(QStringLiteral("1"), 2, 2, 1, 1, 200, QStringLiteral("M2"), QStringLiteral("M2")),
         {{C::Quantidade, QStringLiteral("2,00")}, {C::Descricao, kDesc}, {C::Area, QStringLiteral("2,00")}, {C::Unidade, QStringLiteral("M2")},
          {C::ValorUnitario, QStringLiteral("100,000")}, {C::Total, QStringLiteral("200,00")}}},
    };
    for (const Case& c : cases) {
        // Names the case in any failure message; without it a failed comparison would show only a
        // column number shared by the whole table.
        SCOPED_TRACE(c.what);
        const PrintLine line = printLine(c.item, LineRules{c.layout, c.switches, c.duasCasas, false});
        // Walks through the columns by number and not through the expected texts, so columns a
        // case leaves out are compared too. A column added to ItemColumn and counted in
        // kItemColumns is then checked in each case without touching the table.
        for (int i = 0; i < kItemColumns; ++i) {
            const auto it = c.prints.find(static_cast<C>(i));
            // A column missing from the case must be empty. Qt treats a null and an empty QString
            // as equal, so either one passes.
            EXPECT_EQ(line.text[static_cast<size_t>(i)], it == c.prints.end() ? QString() : it->second) << "column " << i;
        }
    }
}

TEST(ItemPrintRules, SubItemsSmallerAndWeightOfRawMaterialFound) {
    PrintItem it = item(QStringLiteral("1"), 2, 4.32, 2.4, 0.9, 864, QStringLiteral("M2"));
    // The name is longer than the column takes: of the 70 letters after ".X" 60 remain. The cut
    // applies to the name alone, since the complement " - POLIDO" is still expected whole after
    // it.
    it.descricao = QStringLiteral(".X") + QString(70, QLatin1Char('A'));
    // The weight needs a product that was found, of line "1", with a weight of its own. The steps
    // below take away one of these conditions after another on the same item, so their order
    // matters.
    it.produtoEncontrado = true;
    it.produtoLinha = QStringLiteral("1");
    it.produtoPeso = 55;
    PrintLine line = printLine(it, {ItemLayout::Confirmation, {}, false});
    EXPECT_TRUE(line.subItem);
    EXPECT_EQ(line[C::Descricao], QStringLiteral("     ") + QString(60, QLatin1Char('A')) + QStringLiteral(" - POLIDO"));
    // The weight goes by the quantity and not by the area: 2 x 55 = 110, where 4.32 m2 would give
    // 237.6.
    EXPECT_DOUBLE_EQ(line.peso, 110);
    it.produtoLinha = QStringLiteral("2");   // only raw material weighs
    EXPECT_DOUBLE_EQ(printLine(it, {ItemLayout::Confirmation, {}, false}).peso, 0);
    // The line goes back to "1" and produtoPeso still holds 55, so neither of them explains the
    // zero: product data left in the item must not count when the product was not found.
    it.produtoEncontrado = false;
    it.produtoLinha = QStringLiteral("1");
    EXPECT_DOUBLE_EQ(printLine(it, {ItemLayout::Quote3, {}, false}).peso, 0);
}

TEST(ItemPrintRules, HeadingsFollowTheSwitches) {
    // A switch set to true takes something off the printout. These two blank the unit, the length
    // and the area, and the other headings checked here must stay.
    PrintSwitches s;
    s.unidade = true;
    s.medidas = true;
    const PrintLine h = headings({ItemLayout::Quote4, s, false});
    EXPECT_EQ(h[C::Quantidade], QStringLiteral("Qtde.:"));
    EXPECT_EQ(h[C::Descricao], QStringLiteral("Descrição:"));
    EXPECT_TRUE(h[C::Unidade].isEmpty());
    EXPECT_TRUE(h[C::Comprimento].isEmpty());
    EXPECT_TRUE(h[C::Area].isEmpty());
    EXPECT_EQ(h[C::Total], QStringLiteral("Vl. Total"));
    // The heading has to follow the same rule as the lines. With this switch model 1 prints unit
    // prices and no totals, as in the service case of the table, so the total loses its title and
    // the unit price keeps it.
    PrintSwitches v;
    v.valorUnitario = true;
    EXPECT_TRUE(headings({ItemLayout::Quote1, v, false})[C::Total].isEmpty());
    EXPECT_EQ(headings({ItemLayout::Quote1, v, false})[C::ValorUnitario], QStringLiteral("Vl. Unit."));
}

TEST(PrintedOrder, InstalmentsInNumericOrderAndTheirLabels) {
    PrintedOrder o;
    o.numero = QStringLiteral("1234");
    // Added out of order on purpose. Sorted as text, "10" would come before "2"; sorted by value
    // it follows "9". The "X" has no value and must go last, not first as a zero would.
    for (const char* p : {"10", "2", "1", "9", "X"})
        o.parcelas.append(Instalment{QString::fromLatin1(p), QDate(2024, 1, 1), 10});
    sortInstalments(o.parcelas);
    QStringList order;
    for (const Instalment& i : o.parcelas)
        order << i.parcela;
    EXPECT_EQ(order, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("X")}));
    // The label joins the order number, how many instalments the order has and the instalment's
    // own number: 1234, 5 and 2. Index 1 holds instalment "2" only because the list was sorted
    // above.
    EXPECT_EQ(instalmentLabel(o, o.parcelas[1]), QStringLiteral("1234-5/2"));
}

TEST(PrintedOrder, NamesAddressesAndTermsAsThePrintoutsShowThem) {
    PrintedOrder o;
    o.clienteDigitado = QStringLiteral("MARIA DO BALCÃO");
    // The number of the address is null here, and the address line must then leave out its comma
    // as well: "RUA A, CENTRO" with no gap between.
    o.cliente = {{QStringLiteral("CLI_CPF"), QStringLiteral("000.000.000-00")}, {QStringLiteral("CLI_NOME"), QStringLiteral("CONSUMIDOR")},
                 {QStringLiteral("CLI_ENDERECO"), QStringLiteral("RUA A")}, {QStringLiteral("CLI_NUM"), QVariant()},
                 {QStringLiteral("CLI_BAIRRO"), QStringLiteral("CENTRO")}, {QStringLiteral("CLI_CIDADE"), QStringLiteral("SANTOS")},
                 {QStringLiteral("CLI_UF"), QStringLiteral("SP")}};
    EXPECT_EQ(customerName(o), QStringLiteral("MARIA DO BALCÃO"));   // the walk-in customer
    EXPECT_EQ(customerAddressLine(o), QStringLiteral("RUA A, CENTRO - SANTOS-SP"));
    // The typed name is still set, so the change of CPF alone makes the printout switch to the
    // registered name.
    o.cliente[QStringLiteral("CLI_CPF")] = QStringLiteral("529.982.247-25");
    o.cliente[QStringLiteral("CLI_NUM")] = QStringLiteral("12");
    EXPECT_EQ(customerName(o), QStringLiteral("CONSUMIDOR"));
    EXPECT_EQ(customerStreet(o), QStringLiteral("RUA A, 12"));
    // An empty complement must leave out its label too; "Compl.:" appears only once there is
    // something to follow it.
    o.movimento = {{QStringLiteral("ENDERECO"), QStringLiteral("AV B")}, {QStringLiteral("COMPLEMENTO"), QString()}};
    EXPECT_EQ(siteStreet(o), QStringLiteral("AV B"));
    o.movimento[QStringLiteral("COMPLEMENTO")] = QStringLiteral("APTO 3");
    EXPECT_EQ(siteStreet(o), QStringLiteral("AV B, Compl.: APTO 3"));

    o.prazoEntrega = QStringLiteral("15");
    // Options are read from this string by position, counted from 1, with 'V' for on. Twelve
    // characters end just before position 13, so this also shows that an option beyond the end of
    // the string counts as off.
    o.controle = QString(12, QLatin1Char('F'));
    EXPECT_EQ(deliveryTerm(o), QStringLiteral("15 Dias Úteis"));
    o.controle += QLatin1Char('V');   // position 13
    EXPECT_EQ(deliveryTerm(o), QStringLiteral("15"));
    // The second argument switches the option off for this call: the string still has its 'V' at
    // position 13, yet the words are back.
    EXPECT_EQ(deliveryTerm(o, false), QStringLiteral("15 Dias Úteis"));

    o.empresa.endereco = QStringLiteral("RUA DA PEDRA");
    o.vendedorRow = {{QStringLiteral("END_EMP"), QStringLiteral("AV LOJA")}};
    // The string is still the 13 characters from above, so positions 14 and 25 do not exist and
    // the company's own address is used. Only the start of the line is compared, because the test
    // leaves the other company fields unset.
    EXPECT_TRUE(footerLine(o).startsWith(QStringLiteral("RUA DA PEDRA - Fone: ")));
    // The string is built anew rather than extended, which also sets position 14 to 'F'; a 'V'
    // there would leave no footer to check.
    o.controle = QString(24, QLatin1Char('F')) + QLatin1Char('V');   // position 25: the seller's address
    EXPECT_TRUE(footerLine(o).startsWith(QStringLiteral("AV LOJA Bairro: ")));
    // As with deliveryTerm, false as the second argument makes the call pass over the option, here
    // the one at position 25, and the company's address returns.
    EXPECT_TRUE(footerLine(o, false).startsWith(QStringLiteral("RUA DA PEDRA")));
    o.controle = QString(13, QLatin1Char('F')) + QLatin1Char('V');   // position 14: pre-printed paper
    EXPECT_TRUE(footerLine(o).isEmpty());
}
