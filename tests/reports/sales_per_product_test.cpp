// Sales per product: each product's quantity, its sales net of its orders' discounts, its costs,
// taxes and commission from the register, and its profit, on screen and printed.

#include "SalesFixture.h"

#include "platform/db/Query.h"
#include "platform/report/PageModel.h"
#include "platform/ui/DbGrid.h"
#include "reports/U_Relvenpro.h"

#include <QProgressBar>
#include <QPushButton>

#include "support/QStringPrinter.h"

using namespace testsupport;

namespace {

// Each test starts with freshly seeded orders and a new window; the seeding comes first so that
// the window opens on a filled database.
class SalesPerProduct : public reportstest::SalesFixture {
protected:
    void SetUp() override {
        seedSales();
        w = std::make_unique<TF_Relvenpro>();
        activate(w.get());
    }
    // Types the period and clicks the button, as a user would; the results are then read from the
    // window's query, grid and print.
    void run(const char* from, const char* to) {
        w->MaskEdit1()->setText(QString::fromLatin1(from));
        w->MaskEdit2()->setText(QString::fromLatin1(to));
        click(w->BitBtn2());
    }
    std::unique_ptr<TF_Relvenpro> w;
};

} // namespace

TEST_F(SalesPerProduct, EachProductInTheOrderOfItsFirstSale) {
    run("01/03/2024", "31/03/2024");
    // Slab documents first (order 103), then by date; an order's discount share comes off its
    // items (101: 10 %, 102: 12 %). Product 50 is sold at a loss; 777 is not in the register.
    const struct {
        // Profit is sales less costs, taxes and commission, and percent is profit over sales. For
        // product 20: 1500 - 255 - 150 - 30 = 1065, which is 71 % of 1500. A product outside the
        // register has nothing to subtract, so 777 keeps all of its 90 as profit.
        int product;
        const char* description;
        double quantity, sales, costs, taxes, commission, profit, percent;
    } expected[] = {
        {20, "MARMORE CARRARA", 4.25, 1500, 255, 150, 30, 1065, 71},
        {10, ": GRANITO PRETO", 5, 1130, 575, 135.6, 33.9, 385.5, 385.5 / 1130 * 100},
        {30, "CUBA INOX", 1, 270, 150, 0, 0, 120, 120.0 / 270 * 100},
        {50, ": MARMORE BRANCO", 2, 440, 600, 0, 22, -182, -182.0 / 440 * 100},
        {40, "INSTALACAO", 1, 800, 0, 0, 0, 800, 100},
        {777, "PRODUTO AVULSO", 3, 90, 0, 0, 0, 90, 100}};
    // The window's own query is walked alongside the expected list, so a wrong order of products
    // fails as well as a wrong figure.
    db::Query& q = w->Qy_Protemp();
    q.first();
    for (const auto& e : expected) {
        // Stops when there are too few rows, before a field is read past the end; the eof check
        // after the loop catches a row too many.
        ASSERT_FALSE(q.eof()) << e.product;
        // Captures the query by reference, so it reads whichever row the query stands on.
        auto value = [&q](const char* f) { return q.fieldByName(QString::fromLatin1(f)).asFloat(); };
        EXPECT_EQ(q.fieldByName(QStringLiteral("CODPRO")).asInteger(), e.product);
        EXPECT_EQ(q.fieldByName(QStringLiteral("DESCRI")).asString(), QString::fromLatin1(e.description)) << e.product;
        // The column names do not tell their content here: VL_DESC carries the quantity and,
        // further down, VL_VENDAL the profit percentage.
        EXPECT_NEAR(value("VL_DESC"), e.quantity, 1e-9) << e.product;
        EXPECT_NEAR(value("VL_VENDA"), e.sales, 1e-9) << e.product;
        EXPECT_NEAR(value("VL_CUSTOS"), e.costs, 1e-9) << e.product;
        EXPECT_NEAR(value("VL_IMPOSTOS"), e.taxes, 1e-9) << e.product;
        EXPECT_NEAR(value("VL_COMISSAO"), e.commission, 1e-9) << e.product;
        EXPECT_NEAR(value("VL_LUCRO"), e.profit, 1e-9) << e.product;
        EXPECT_NEAR(value("VL_VENDAL"), e.percent, 1e-9) << e.product;
        q.next();
    }
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(w->ProgressBar1()->value(), w->ProgressBar1()->maximum());
    EXPECT_EQ(w->ProgressBar2()->value(), w->ProgressBar2()->maximum());

    // Profit and its percentage on red for the loss, on dark blue otherwise, in white; the other
    // columns as the grid paints them.
    const ui::QueryModel& model = *w->DBGrid1()->queryModel();
    // Rows and columns count from zero: row 3 is product 50, the one with the loss of 182, and
    // columns 8 and 9 are the profit and its percentage.
    const auto loss = model.textCell(3, 8);
    ASSERT_TRUE(loss.has_value());
    EXPECT_EQ(loss->style.background, QColor(255, 32, 32));
    EXPECT_EQ(loss->style.foreground, QColor(Qt::white));
    EXPECT_EQ(model.textCell(3, 9)->style.background, QColor(255, 32, 32));
    // Row 0 is product 20, with a profit of 1065.
    EXPECT_EQ(model.textCell(0, 8)->style.background, QColor(0, 0, 164));
    // An invalid colour means that the model sets no background of its own, even on the row of the
    // loss.
    EXPECT_FALSE(model.textCell(3, 4)->style.background.isValid());
}

TEST_F(SalesPerProduct, ThePrintIsLandscapeWithTheLossInRedAndThePeriodsProfit) {
    run("01/03/2024", "31/03/2024");
    const report::Document doc = printed(w->BitBtn3());
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_GT(doc.paperSize.width(), doc.paperSize.height());
    const report::Page& page = doc.pages[0];
    EXPECT_TRUE(page.containsText(QStringLiteral("Relatório de Vendas por Produtos no Período de: 01/03/2024 Até 31/03/2024")));
    EXPECT_EQ(column(doc, "CODPRO"), (QStringList{"20", "10", "30", "50", "40", "777"}));
    const auto profit = page.findAll(QStringLiteral("VL_LUCRO"));
    // Six products, six profits; the size must hold before index 3, product 50, is read.
    ASSERT_EQ(profit.size(), 6u);
    EXPECT_EQ(profit[3]->text(), QStringLiteral("-182,00"));
    EXPECT_EQ(profit[3]->color, QColor(Qt::red));
    EXPECT_EQ(page.findAll(QStringLiteral("VL_VENDAL"))[3]->color, QColor(Qt::red));
    // On paper a profit is plain black, unlike the dark blue background it has in the grid.
    EXPECT_EQ(profit[0]->color, QColor(Qt::black));
    // The loss counts against the sum: 1065 + 385,50 + 120 - 182 + 800 + 90 = 2.278,50. PercLucro
    // is that sum over the sales, 2278,50 / 4230 = 53,87 %, not the mean of the products'
    // percentages.
    const struct { const char* item; const char* text; } totals[] = {
        {"SomaVenda", "4.230,00"}, {"SomaCustos", "1.580,00"}, {"SomaImpostos", "285,60"}, {"SomaComissao", "85,90"},
        {"SomaLucro", "2.278,50"}, {"PercLucro", "53,87"}};
    for (const auto& c : totals)
        EXPECT_EQ(single(doc, c.item), QString::fromLatin1(c.text)) << c.item;
}

TEST_F(SalesPerProduct, APeriodWithoutSalesPrintsAnEmptyLineAndZeroes) {
    // With no rows the sales are zero, and the percentage must print as 0,00 rather than fail on
    // the division.
    const report::Document before = printed(w->BitBtn3());   // before any run
    EXPECT_EQ(single(before, "PercLucro"), QStringLiteral("0,00"));
    // A period that is valid but has no orders must behave like no run at all: an empty query and
    // zero sums.
    run("01/01/2023", "31/01/2023");
    EXPECT_TRUE(w->Qy_Protemp().isEmpty());
    const report::Document doc = printed(w->BitBtn3());
    EXPECT_EQ(single(doc, "SomaVenda"), QStringLiteral("0,00"));
    EXPECT_EQ(single(doc, "PercLucro"), QStringLiteral("0,00"));
}
