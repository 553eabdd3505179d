// The sales breakdown of a period: the product rows, the twenty best sellers, the cost of the
// goods sold, the operating expenses and the free slabs, on screen and printed.

#include "platform/db/Transaction.h"
#include "SalesFixture.h"

#include "platform/db/Query.h"
#include "platform/report/PageModel.h"
#include "platform/ui/MaskEdit.h"
#include "reports/U_Relvenp.h"
#include "support/FirstValue.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "support/QStringPrinter.h"

using namespace testsupport;
using reportstest::march;

namespace {

// One line of the work table as productRows() reads it. The members stand in the order of that
// query's columns, because each row is filled by position.
struct ProductRow {
    QString code, description, line;
    double total, squareMetres, quantity;
};

// Opening the window is left out of SetUp, so a test can still change or add rows after the
// seeding and before the window sees the database. A test calls open() first, then run(), then
// reads productRows(), figures() or the print.
class SalesBreakdown : public reportstest::SalesFixture {
protected:
    void SetUp() override {
        seedSales();
        // Accounts of fixed costs ('X') and one of variable costs; cash entries in and out of March.
        insert(QStringLiteral("TABDES"), {{QStringLiteral("CODIGO"), 1}, {QStringLiteral("DESCRI"), QStringLiteral("ALUGUEL")},
                                          {QStringLiteral("PLCON"), QStringLiteral("3001")}, {QStringLiteral("CL"), QStringLiteral("X")}});
        // This account carries no CL, so the 999 booked on it must stay out of the operating
        // expenses although its date is in March.
        insert(QStringLiteral("TABDES"), {{QStringLiteral("CODIGO"), 2}, {QStringLiteral("DESCRI"), QStringLiteral("MATERIAL")},
                                          {QStringLiteral("PLCON"), QStringLiteral("3002")}});
        // The day is counted from 1 March, so 32 is 1 April and its 77 falls outside the period.
        // The entry of day 15 holds both amounts, and the expected 400 - 50 takes its credit of 50
        // off while its debit of 10 leaves no trace.
        const struct { int day; const char* plcon; double debit, credit; } cash[] = {
            {10, "3001", 400, 0}, {15, "3001", 10, 50}, {20, "3002", 999, 0}, {32, "3001", 77, 0}};
        int key = 0;
        for (const auto& c : cash)
            insert(QStringLiteral("CAIXA"), {{QStringLiteral("CODIGO"), ++key}, {QStringLiteral("DTLAN"), march(1).addDays(c.day - 1)},
                                             {QStringLiteral("PLCON"), QString::fromLatin1(c.plcon)},
                                             {QStringLiteral("DEBIT"), c.debit}, {QStringLiteral("CREDI"), c.credit}});
        // Free slabs in reais, dollars and euros, and a sold one.
        addSlab(10, QStringLiteral("S1"), march(1), 2, 1.5, {{QStringLiteral("VL_CUSTO"), 100.0}, {QStringLiteral("VL_VENDA"), 200.0},
                                                            {QStringLiteral("MOEDA"), QStringLiteral("Real")}});
        // The two measures multiply to the area: S1 has 3 m2, S2 has 2 and S3 has 1, the 6 free
        // square metres expected. With the dollar at 5, S2 costs 2 x 10 x 5 = 100.
        addSlab(20, QStringLiteral("S2"), march(1), 1, 2, {{QStringLiteral("VL_CUSTO"), 10.0}, {QStringLiteral("VL_VENDA"), 20.0},
                                                          {QStringLiteral("MOEDA"), QStringLiteral("Dolar")}});
        // With the euro at 6, this single square metre costs 60 and sells for 180. A rate mixed up
        // with the dollar's would show in both totals.
        addSlab(20, QStringLiteral("S3"), march(1), 1, 1, {{QStringLiteral("VL_CUSTO"), 10.0}, {QStringLiteral("VL_VENDA"), 30.0},
                                                          {QStringLiteral("MOEDA"), QStringLiteral("Euro")}});
        // The sold slab, marked by STATUS '2', is as large as the three free ones together:
        // counted by mistake, it would double the area to 12 m2.
        addSlab(10, QStringLiteral("S4"), march(1), 3, 2, {{QStringLiteral("VL_CUSTO"), 500.0}, {QStringLiteral("VL_VENDA"), 900.0},
                                                          {QStringLiteral("MOEDA"), QStringLiteral("Real")},
                                                          {QStringLiteral("STATUS"), QStringLiteral("2")}});
    }
    void open() {
        w = std::make_unique<TF_Relvenp>();
        activate(w.get());
    }
    // The dates typed (the end date left, which lets "&Processar" run again), then "&Processar".
    void run(const char* from, const char* to) {
        w->MaskEdit1()->setText(QString::fromLatin1(from));
        // The focus must enter the end date before the text is set, so that moving to MaskEdit1
        // afterwards really leaves the field. Without that exit a second run() in the same window
        // would click a disabled button.
        focus(w->MaskEdit2());
        w->MaskEdit2()->setText(QString::fromLatin1(to));
        focus(w->MaskEdit1());
        click(w->BitBtn2());
    }
    // Reads the rows stored for user 1 straight from the table, in a transaction of its own, so
    // the checks rest on what the run committed and not on what the window shows.
    std::vector<ProductRow> productRows() {
        db::Transaction tr(t.db());
        // Sorted by product code, so that tests can compare by index; the select list follows the
        // members of ProductRow.
        db::Query q(tr, QStringLiteral("SELECT COD_PRODUTO, DESCRICAO, LINHA, TOTAL_VISTA, QTDE_M2, QTDE FROM X_MOVITEMP "
                                       "WHERE USUARIO = 1 ORDER BY COD_PRODUTO"));
        std::vector<ProductRow> rows;
        for (q.open(); !q.eof(); q.next())
            rows.push_back({q.field(0).asString(), q.field(1).asString(), q.field(2).asString(), q.field(3).asFloat(),
                            q.field(4).asFloat(), q.field(5).asFloat()});
        return rows;
    }
    // Null until open() makes the window; run() and the checks on it need that call first.
    std::unique_ptr<TF_Relvenp> w;
};

} // namespace

TEST_F(SalesBreakdown, TheProductsOfThePeriodAndItsResult) {
    open();
    run("01/03/2024", "31/03/2024");
    // The totals add up to the 4390 of product sales expected below, and the square metres to the
    // 9,25 that the print shows as TotalM2.
    const ProductRow expected[] = {
        {"10", "GRANITO PRETO", "1", 1200, 5.0, 3},
        {"20", "MARMORE CARRARA", "1", 1500, 4.25, 1},
        {"30", "CUBA INOX", "2", 300, 0, 1},
        {"40", "INSTALACAO", "4", 800, 0, 1},
        {"50", "PIA", "2", 500, 0, 2},
        {"777", "PRODUTO AVULSO", "", 90, 0, 3}};   // not in the register: the item's own text, no line
    const std::vector<ProductRow> rows = productRows();
    // Stops the test on a different count, since the loop below indexes the expected rows by the
    // size of the rows read.
    ASSERT_EQ(rows.size(), std::size(expected));
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].code, expected[i].code) << i;
        EXPECT_EQ(rows[i].description, expected[i].description) << i;
        EXPECT_EQ(rows[i].line, expected[i].line) << i;
        EXPECT_DOUBLE_EQ(rows[i].total, expected[i].total) << i;
        EXPECT_DOUBLE_EQ(rows[i].squareMetres, expected[i].squareMetres) << i;
        EXPECT_DOUBLE_EQ(rows[i].quantity, expected[i].quantity) << i;
    }
    // The same six products as the rows above, but by falling sales instead of by code.
    EXPECT_EQ(chartPoints(*w), (QStringList{"MARMORE CARRARA=1500", "GRANITO PRETO=1200", "INSTALACAO=800", "PIA=500",
                                   "CUBA INOX=300", "PRODUTO AVULSO=90"}));

    const reports::BreakdownFigures& f = w->figures();
    // The figures build on one another: cost of goods is raw material 1688.5 + resale 1010 +
    // labour share 60 = 2758.5, and sales of 4560 less that cost leave the gross margin of 1801.5.
    const struct { const char* name; double value, expected; } figures[] = {
        {"labour", f.labour, 300},
        {"labour share (20 %)", f.labourShare, 60},
        {"discount", f.discount, 160},
        {"freight", f.freight, 30},
        {"product sales", f.productTotal, 4390},
        // 5 m2 x (100 + 10 % loss + 5 freight) + 4.25 m2 x (50 x 5 dollars + 4 % + 2)
        {"raw material", f.rawMaterialCost, 575 + 1113.5},
        // (200 - 50) x 1 + (400 + 30) x 2: the product sold at a loss costs more than its price
        {"resale", f.resaleCost, 150 + 860},
        {"cost of goods", f.costOfGoodsSold(), 2758.5},
        {"sales", f.sales(), 4390 + 300 + 30 - 160},
        {"gross margin", f.grossMargin(), 1801.5},
        {"operating expenses", f.operatingExpenses, 400 - 50},
        {"free slabs m2", f.stock.squareMetres, 6},
        {"free slabs at cost", f.stock.cost(), 300 + 10 * 2 * 5 + 10 * 6},
        {"free slabs at sale price", f.stock.sale(), 600 + 20 * 2 * 5 + 30 * 6}};
    for (const auto& c : figures)
        EXPECT_NEAR(c.value, c.expected, 1e-9) << c.name;
    EXPECT_EQ(w->Label12()->text(), QStringLiteral("4.560,00"));
}

// A slab order returned to reservation is a quote again, its items still of TIPO '2': its granite is
// no product sold in the period.
TEST_F(SalesBreakdown, ASlabOrderReturnedToReservationCountsNowhere) {
    addSlabOrderReturnedToReservation();
    open();
    run("01/03/2024", "31/03/2024");
    const std::vector<ProductRow> rows = productRows();
    ASSERT_FALSE(rows.empty());
    // Rows come by code, so the first is the granite. Its total and area are those of the test
    // above, where the returned order does not exist.
    EXPECT_EQ(rows[0].code, QStringLiteral("10"));
    EXPECT_DOUBLE_EQ(rows[0].total, 1200);
    EXPECT_DOUBLE_EQ(rows[0].squareMetres, 5.0);
    EXPECT_DOUBLE_EQ(w->figures().productTotal, 4390);
}

TEST_F(SalesBreakdown, ThePrintHasTheBarsAndTheResultBlock) {
    open();
    run("01/03/2024", "31/03/2024");
    const report::Document doc = printed(w->BitBtn3());
    const report::Element* chart = doc.pages[0].find(QStringLiteral("DBChart1"));
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->band, QStringLiteral("DetailBand1"));
    EXPECT_TRUE(doc.pages[0].containsText(QStringLiteral("Detalhamento Geral de Vendas no Período de:  01/03/2024    Até   31/03/2024")));
    // The print goes by description unless the box is ticked, unlike the stored rows, which are
    // read by code.
    EXPECT_EQ(column(doc, "DESCRICAO"), (QStringList{"CUBA INOX", "GRANITO PRETO", "INSTALACAO", "MARMORE CARRARA", "PIA",
                                                     "PRODUTO AVULSO"}));
    EXPECT_EQ(column(doc, "QTDE"), (QStringList{"1,00", "5,00", "1,00", "4,25", "2,00", "3,00"}));   // m2 for raw material
    // The ratios follow from the other lines: the discount is 160 / 4330 = 3,6952 %, MargemM2 is
    // 4560 / 9,25 = 492,97, Resultado is 1801,50 - 350 = 1451,50, and Ganho is 1451,50 / 4560 =
    // 31,83 %.
    const struct { const char* item; const char* text; } summary[] = {
        {"MateriaPrima", "2.700,00"}, {"ProdRevenda", "800,00"}, {"Frete", "30,00"}, {"SubTotal", "4.330,00"},
        {"QRLabelDesconto", "Desconto: (3,6952%)"}, {"Desconto", "160,00"}, {"TotalGeral", "4.560,00"},
        {"ValorVendas", "4.560,00"}, {"CMV", "2.758,50"}, {"MargemBruta", "1.801,50"},
        {"CustosOperacionais", "350,00"}, {"Resultado", "1.451,50"}, {"TotalM2", "9,25"},
        {"MargemM2", "492,97"}, {"Ganho", "31,83%"}, {"SaldoM2", "6,00"}, {"SaldoCusto", "460,00"},
        {"SaldoVenda", "980,00"}};
    for (const auto& s : summary)
        EXPECT_EQ(single(doc, s.item), QString::fromUtf8(s.text)) << s.item;

    click(w->CheckBox1());   // "Ordenar por Vl.Total": the smallest first
    // Printed again with no new run between, so the box takes effect at printing.
    EXPECT_EQ(column(printed(w->BitBtn3()), "TOTAL_VISTA"),
              (QStringList{"90,00", "300,00", "500,00", "800,00", "1.200,00", "1.500,00"}));
}

TEST_F(SalesBreakdown, TwentyBestSellersAtMostTiesGoingByDescription) {
    // June: 22 products of falling sales, the 20th and the 21st alike.
    const struct { const char* description; double total; } sold[] = {
        {"P01", 2200}, {"P02", 2100}, {"P03", 2000}, {"P04", 1900}, {"P05", 1800}, {"P06", 1700}, {"P07", 1600},
        {"P08", 1500}, {"P09", 1400}, {"P10", 1300}, {"P11", 1200}, {"P12", 1100}, {"P13", 1000}, {"P14", 900},
        {"P15", 800}, {"P16", 700}, {"P17", 600}, {"P18", 500}, {"P19", 400}, {"BETA", 300}, {"ALFA", 300},
        {"P22", 200}};
    // One order of June holds them: the items of the period's orders are its sales.
    addOrder(1000, QDate(2024, 6, 10), {{QStringLiteral("VALOR"), 0}});
    // Codes rise in the order of the table, which gives BETA 920 and ALFA 921. Only a tie settled
    // by description puts ALFA in the twentieth place; going by code or by order of entry would
    // keep BETA.
    int code = 900;
    for (const auto& s : sold)
        addItem(1000, QDate(2024, 6, 10), QString::number(++code),
                {{QStringLiteral("DESCRICAO"), QString::fromLatin1(s.description)}, {QStringLiteral("TOTAL_VISTA"), s.total}});
    open();
    run("01/06/2024", "30/06/2024");
    const QStringList best = chartPoints(*w);
    ASSERT_EQ(best.size(), 20);
    EXPECT_EQ(best.first(), QStringLiteral("P01=2200"));
    EXPECT_EQ(best[18], QStringLiteral("P19=400"));
    EXPECT_EQ(best.last(), QStringLiteral("ALFA=300"));
    EXPECT_FALSE(best.contains(QStringLiteral("BETA=300")));

    // Fewer than twenty: every product, once.
    run("01/03/2024", "31/03/2024");
    // The second run uses the same window, so this also shows that June's twenty bars are gone.
    EXPECT_EQ(chartPoints(*w).size(), 6);
}

TEST_F(SalesBreakdown, AProductOfNoKnownCurrencyCostsNothingNotThePreviousOnesCost) {
    // Without an origin there is no rate to turn the cost of 50 into reais. The loss of 4 % is a
    // share of that cost and vanishes with it, so 1113.5 shrinks to 8.5.
    t.exec(QStringLiteral("UPDATE PRODUTOS SET ORIGEM = NULL WHERE CODIGO = 20"));
    open();
    run("01/03/2024", "31/03/2024");
    // Product 20 keeps only its freight: 4.25 m2 x 2.
    EXPECT_NEAR(w->figures().rawMaterialCost, 575 + 4.25 * 2, 1e-9);
}

TEST_F(SalesBreakdown, ARunWaitsForTheEndDateToBeLeftAndNothingDividesByZero) {
    open();
    // No sales fall in this month, so the discount's base, the square metres and the sales are all
    // zero when the print divides by them.
    run("01/01/2023", "31/01/2023");
    EXPECT_FALSE(w->BitBtn2()->isEnabled());
    // Entering the end date is not enough to enable the button; leaving it, two lines on, is.
    focus(w->MaskEdit2());
    EXPECT_FALSE(w->BitBtn2()->isEnabled());
    focus(w->MaskEdit1());
    EXPECT_TRUE(w->BitBtn2()->isEnabled());
    const report::Document doc = printed(w->BitBtn3());
    EXPECT_TRUE(column(doc, "COD_PRODUTO").isEmpty());
    EXPECT_EQ(single(doc, "QRLabelDesconto"), QStringLiteral("Desconto: (0,0000%)"));
    EXPECT_EQ(single(doc, "MargemM2"), QStringLiteral("0,00"));
    EXPECT_EQ(single(doc, "Ganho"), QStringLiteral("0,00%"));
}

TEST_F(SalesBreakdown, TheWorkRowsLiveWhileTheWindowIsOpen) {
    // Three leftovers: one of user 1, one without a user and one of user 2. Opening the window
    // clears the first two, which is why the count is 1 before any run.
    insert(QStringLiteral("X_MOVITEMP"), {{QStringLiteral("COD1"), 900}, {QStringLiteral("USUARIO"), 1}});
    insert(QStringLiteral("X_MOVITEMP1"), {{QStringLiteral("COD1"), 901}});
    insert(QStringLiteral("X_MOVITEMP1"), {{QStringLiteral("COD1"), 902}, {QStringLiteral("USUARIO"), 2}});
    // RDB$DATABASE holds exactly one row in Firebird, so the sum of the two counts comes back
    // once.
    const QString rows = QStringLiteral("SELECT (SELECT COUNT(*) FROM X_MOVITEMP) + (SELECT COUNT(*) FROM X_MOVITEMP1) "
                                        "FROM RDB$DATABASE");
    open();
    EXPECT_EQ(firstValue(t.db(), rows).toInt(), 1);   // another user's row stays
    run("01/03/2024", "31/03/2024");
    // User 2's row, plus six rows in each work table for March's six products.
    EXPECT_EQ(firstValue(t.db(), rows).toInt(), 1 + 6 + 6);
    w->close();
    // Closing removes the twelve rows of the run and again spares the other user's.
    EXPECT_EQ(firstValue(t.db(), rows).toInt(), 1);
}
