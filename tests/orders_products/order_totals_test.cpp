// Item totals with the architect's R.T., IPI, the seller's commission ladder and the split of both
// commissions over an order's receivables.

#include "orders_products/CommissionLadder.h"
#include "orders_products/OrderParameters.h"
#include "orders_products/OrderRefusal.h"
#include "orders_products/OrderTotals.h"

#include <gtest/gtest.h>

using namespace orders_products;

namespace {

// Exercises the order arithmetic with plain values; no window or database is opened here.
// ladderParams() supplies the baseline: 'V' followed by 41 'F' in CONTROLE, and limits of 2 to 20
// % with reductions of 10 to 50 %. The tests alter their own copy of it, so one case cannot leak
// into the next. item() and slab() build the work rows from which computeDocumentTotals() derives
// totals, R.T., IPI and commission, while ladderReduction() and splitCommissions() are also
// checked on their own.
OrderParameters ladderParams() {
    OrderParameters p;
    p.cl = QStringLiteral("0");
    p.rt = QStringLiteral("0");
    p.controle = QStringLiteral("V") + QString(41, QLatin1Char('F'));
    p.limite = {2, 5, 10, 15, 20};
    p.redutor = {10, 20, 30, 40, 50};
    return p;
}

// totalVista is the total the row already carries. The resale cases pass 750 or 800 x 1 side by
// side, so the result shows whether the carried total was kept or the item was valued again from
// its price.
WorkItem item(const char* linha, double qtde, double preco, double totalVista = 0) {
    WorkItem w;
    w.linha = QString::fromLatin1(linha);
    w.qtde = qtde;
    w.precoUnit = preco;
    w.totalVista = totalVista;
    return w;
}

WorkItem slab(double qtde, double comp, double larg, double preco, double surcharge = 0) {
    WorkItem w = item("1", qtde, preco);
    w.comprimento = comp;
    w.largura = larg;
    w.totalPrazo = surcharge;
    w.un = QStringLiteral("M2");
    return w;
}

} // namespace

TEST(ItemTotals, RtAddedOrCarvedOutByLineAndParameters) {
    struct Case {
        const char* what;
        const char* cl;
        const char* rt;
        double r;
        WorkItem w;
        double total;
        double rtSum;
    };
    const Case cases[] = {
        {"R.T. added: 800 / 0.8 - 800", "0", "0", 20, item("3", 1, 800), 1000, 200},
        {"R.T. carved out: 800 x 20 %", "1", "0", 20, item("3", 1, 800), 800, 160},
        {"no architect share", "0", "0", 0, item("3", 2, 400), 800, 0},
        {"typical share on labour", "0", "0", 10, item("4", 3, 90), 300, 30},
        {"limit share just under 100 %", "0", "0", 99, item("3", 1, 1), 100, 99},
        {"resale keeps its total and carries no R.T.", "0", "0", 20, item("2", 1, 800, 750), 750, 0},
        {"resale carries R.T. when paid on resale", "0", "X", 20, item("2", 1, 800, 750), 1000, 200},
        {"labour line 5 skipped when resale is paid", "0", "X", 20, item("5", 1, 800, 640), 640, 0},
        {"line 5 counted when resale is not paid", "0", "0", 20, item("5", 1, 800, 640), 1000, 200},
    };
    for (const Case& c : cases) {
        OrderParameters p = ladderParams();
        p.cl = QString::fromLatin1(c.cl);
        p.rt = QString::fromLatin1(c.rt);
        const DocumentTotals t = computeDocumentTotals(p, {c.w}, DocumentTerms{c.r, 0, false, true});
        EXPECT_DOUBLE_EQ(t.items.at(0).totalVista, c.total) << c.what;
        EXPECT_DOUBLE_EQ(t.rtSum, c.rtSum) << c.what;
        EXPECT_DOUBLE_EQ(t.salesTotal, c.total) << c.what;
    }
}

// When the share is added, the surcharge is not part of the total, yet R.T. is charged on it: (200
// + 40) / 0.8 - 240 = 60, total 200 + 60. Leaving the surcharge out of the base gives 200 / 0.8 -
// 200 = 50. Carved out of an indexed item with two decimals, the surcharge stays in the total: 200
// + 40 = 240, with 24 of R.T.
TEST(ItemTotals, SlabItemsByAreaLengthAndSurcharge) {
    struct Case {
        const char* what;
        const char* indSer;
        bool twoDecimals;      // CONTROLE position 9
        bool surchargeOut;     // CONTROLE position 27 'F'
        const char* cl;
        double r;
        WorkItem w;
        double total;
        double qtdeM2;
        double rtSum;
    };
    // Unit ML, indSer "1" and an index present together select valuing by length: 2 x 3.0 x 100 =
    // 600, with the width ignored. R.T. adds 650 / 0.8 - 650 = 162.5.
    WorkItem linear = slab(2, 3.0, 0.6, 100, 50);
    linear.un = QStringLiteral("ML");
    linear.serviceIndex = 1.0;
    // Copied before the index is removed, so the index is the single difference. The value then
    // falls back to area: 2 x 3.0 x 0.6 x 100 = 360.
    WorkItem linearWithoutGroup = linear;
    linearWithoutGroup.serviceIndex.reset();
    const Case cases[] = {
        {"area to two decimals: 2.345 x 1.5", "0", true, false, "0", 0, slab(1, 2.345, 1.5, 100), 352, 3.52, 0},
        {"exact area", "0", false, false, "0", 0, slab(1, 2.345, 1.5, 100), 351.75, 0, 0},
        {"R.T. on area and surcharge", "0", false, false, "0", 20, slab(1, 2, 1, 100, 40), 200 + 60, 0, 60},
        {"surcharge out of the R.T. base", "0", false, true, "0", 20, slab(1, 2, 1, 100, 40), 250, 0, 50},
        {"linear item valued by length", "1", false, false, "0", 0, linear, 600, 0, 0},
        {"linear R.T. on length and surcharge", "1", false, false, "0", 20, linear, 600 + 162.5, 0, 162.5},
        {"group not found: valued by area", "1", false, false, "0", 0, linearWithoutGroup, 360, 0, 0},
        {"indexed, two decimals, carved out: surcharge kept", "1", true, false, "1", 10, slab(1, 2, 1, 100, 40), 240, 2, 24},
        {"indexed, two decimals, added", "1", true, false, "0", 20, slab(1, 2, 1, 100, 40), 260, 2, 60},
    };
    for (const Case& c : cases) {
        OrderParameters p = ladderParams();
        p.indSer = QString::fromLatin1(c.indSer);
        p.cl = QString::fromLatin1(c.cl);
        p.controle[8] = c.twoDecimals ? QLatin1Char('V') : QLatin1Char('F');
        // This switch works the opposite way from position 9: 'F' takes the surcharge out. The
        // baseline holds 'F' here, so a case that wants the surcharge in the base has to write
        // 'V'.
        p.controle[26] = c.surchargeOut ? QLatin1Char('F') : QLatin1Char('V');
        const DocumentTotals t = computeDocumentTotals(p, {c.w}, DocumentTerms{c.r, 0, false, true});
        EXPECT_NEAR(t.items.at(0).totalVista, c.total, 1e-9) << c.what;
        EXPECT_NEAR(t.items.at(0).qtdeM2, c.qtdeM2, 1e-9) << c.what;
        EXPECT_NEAR(t.rtSum, c.rtSum, 1e-9) << c.what;
    }
}

TEST(ItemTotals, MoneyInCentsWithoutBinaryArtefacts) {
    // Three items of 0.10 x 1 and 0.20 x 1 in binary doubles would total 0.30000000000000004.
    const DocumentTotals t = computeDocumentTotals(ladderParams(), {item("3", 1, 0.1), item("3", 1, 0.2)},
                                                   DocumentTerms{});
    // Exact equality is needed: EXPECT_DOUBLE_EQ tolerates a few units in the last place, and the
    // artefact is a single unit away from 0.3, so it would pass unnoticed.
    EXPECT_EQ(t.salesTotal, 0.3);
    // 1/3 of a cent is no amount: 10 / 3 items of 3.333... keep cents.
    const DocumentTotals third = computeDocumentTotals(ladderParams(), {item("3", 1, 10.0 / 3)}, DocumentTerms{});
    EXPECT_EQ(third.items[0].totalVista, 3.33);
}

// Two divisors can be zero: the document total, over which the discount percentage is taken, and 1
// - r / 100 when a share of 100 % is added. Carved out, 100 % is a multiplication and goes
// through.
TEST(DocumentTotalsRefusal, DivisionsByZeroAreRefusedBeforeAnythingIsWritten) {
    struct Case {
        const char* what;
        const char* cl;
        double r;
        std::vector<WorkItem> items;
        bool refused;
    };
    const Case cases[] = {
        {"items that total 0", "0", 0, {item("3", 0, 100)}, true},
        {"no items", "0", 0, {}, true},
        {"100 % added to the price", "0", 100, {item("3", 1, 100)}, true},
        {"100 % carved out is a plain share", "1", 100, {item("3", 1, 100)}, false},
        {"a cent is a total", "0", 0, {item("3", 1, 0.01)}, false},
    };
    for (const Case& c : cases) {
        OrderParameters p = ladderParams();
        p.cl = QString::fromLatin1(c.cl);
        bool refused = false;
        try {
            computeDocumentTotals(p, c.items, DocumentTerms{c.r, 0, false, true});
        } catch (const OrderRefusal& e) {
            refused = true;
            EXPECT_FALSE(e.text().isEmpty());
        }
        EXPECT_EQ(refused, c.refused) << c.what;
    }
}

// A limit belongs to the rung it closes: 5 gives 20, 5.01 gives 30. Past the last limit the last
// reduction stays, so 90 still gives 50. Below the first limit the uses differ: posting applies
// the first rung, editing returns an empty optional, which is not a reduction of 0.
TEST(CommissionLadder, RungsAndBoundariesAtPostingAndWhileEditing) {
    struct Case {
        double d;
        LadderUse use;
        std::optional<double> reduction;
    };
    const Case cases[] = {
        {0, LadderUse::Posting, 10},     {1, LadderUse::Posting, 10},     {2, LadderUse::Posting, 10},
        {2.01, LadderUse::Posting, 20},  {5, LadderUse::Posting, 20},     {5.01, LadderUse::Posting, 30},
        {10, LadderUse::Posting, 30},    {15, LadderUse::Posting, 40},    {15.01, LadderUse::Posting, 50},
        {20, LadderUse::Posting, 50},    {20.01, LadderUse::Posting, 50}, {90, LadderUse::Posting, 50},
        {0, LadderUse::Editing, {}},     {1, LadderUse::Editing, {}},     {2, LadderUse::Editing, 10},
        {3, LadderUse::Editing, 20},     {20, LadderUse::Editing, 50},    {25, LadderUse::Editing, 50},
    };
    const OrderParameters p = ladderParams();
    for (const Case& c : cases)
        EXPECT_EQ(ladderReduction(c.d, p, c.use), c.reduction)
            << c.d << (c.use == LadderUse::Posting ? " posting" : " editing");
}

// B is cut by the rung's reduction: at 5 % it is 950 x 10 % = 95, then 95 x 0.80 = 76. A discount
// of 0 is not cut, although ladderReduction() returns 10 for it at posting. Keeping the full
// commission takes both osi "1" and a cash sale, and ends above the last limit: 75 x 0.50 = 37.5.
TEST(SellerCommission, LadderOnTheDiscountedTotal) {
    // One item of 1000 at 10 % commission: B0 = 100; B = (1000 - D) x 10 %.
    struct Case {
        const char* what;
        double discount;
        const char* osi;
        bool cash;
        double r;
        double commission;
        double percent;
    };
    const Case cases[] = {
        {"no discount: B, which equals B0", 0, "0", false, 0, 100, 0},
        {"1 % is inside the first rung at posting", 10, "0", false, 0, 89.10, 1},
        {"2 % exactly: first rung", 20, "0", false, 0, 88.20, 2},
        {"5 %: second rung", 50, "0", false, 0, 76, 5},
        {"20 % exactly: last rung", 200, "0", false, 0, 40, 20},
        {"above the last rung", 250, "0", false, 0, 37.5, 25},
        {"cash sale keeps the full commission", 50, "1", true, 0, 95, 5},
        {"full commission only for cash sales", 50, "1", false, 0, 76, 5},
        {"above the ladder even for cash", 250, "1", true, 0, 37.5, 25},
        {"architect share taken off the base", 0, "0", false, 20, 80, 0},
    };
    for (const Case& c : cases) {
        OrderParameters p = ladderParams();
        p.osi = QString::fromLatin1(c.osi);
        WorkItem w = item("3", 1, 1000);
        // Keeps the total at 1000 for this case as well, which the totalGeral check relies on. The
        // commission base is the 800 without R.T.
        if (c.r > 0)
            w.precoUnit = 800;   // 800 + R.T. of 20 % = 1000
        w.productCommission = 10;
        const DocumentTotals t = computeDocumentTotals(p, {w}, DocumentTerms{c.r, c.discount, c.cash, true});
        EXPECT_DOUBLE_EQ(t.commission, c.commission) << c.what;
        EXPECT_DOUBLE_EQ(t.discountPercent, c.percent) << c.what;
        EXPECT_DOUBLE_EQ(t.totalGeral, 1000 - c.discount) << c.what;
    }
}

// The rate is rounded before it is applied: 1000 x 2.1235 % = 21.235, stored as 21.24, where the
// unrounded rate would end at 21.23. The second item has no productCommission, so its 500 adds
// nothing.
TEST(SellerCommission, OnlyProductsFoundCountAndRatesReadWithFourDecimals) {
    WorkItem known = item("3", 1, 1000);
    known.productCommission = 2.123456;   // read as 2.1235
    WorkItem unknown = item("3", 1, 500);
    const DocumentTotals t = computeDocumentTotals(ladderParams(), {known, unknown}, DocumentTerms{});
    EXPECT_DOUBLE_EQ(t.commissionBase, 21.24);
    EXPECT_DOUBLE_EQ(t.commission, 21.24);
}

// Both items reach 1000 with R.T. (800 / 0.8), but the IPI base holds the slab's 1000 alone. The
// discount is 150 / 2000 = 7.5 %, which reduces documentRt to 400 x 0.925 = 370 and leaves rtSum
// at 400.
TEST(DocumentTotalsIpiAndRt, IpiOnSlabsAndRtReducedByTheDiscount) {
    OrderParameters p = ladderParams();
    p.ipi = 10;
    WorkItem s = slab(1, 2, 1, 400);
    s.totalVista = 1000;   // its total before the posting rebuilt it
    DocumentTerms terms{20, 150, false, true};
    terms.shownDiscountPercent = 10;   // "Desconto (%)" as the window showed it when asked to save
    const DocumentTotals t = computeDocumentTotals(p, {s, item("3", 1, 800)}, terms);
    EXPECT_DOUBLE_EQ(t.ipiBase, 1000);
    EXPECT_DOUBLE_EQ(t.ipi, 90);   // 10 % of 1000, less the 10 % shown as discount
    // Without it ("Parcelas"), less the 7,5 % "Desconto (%)" then shows of the 2000 to be stored.
    terms.shownDiscountPercent.reset();
    EXPECT_DOUBLE_EQ(computeDocumentTotals(p, {s, item("3", 1, 800)}, terms).ipi, 92.5);
    EXPECT_DOUBLE_EQ(t.salesTotal, 1000 + 1000);
    EXPECT_DOUBLE_EQ(t.rtSum, 200 + 200);
    EXPECT_DOUBLE_EQ(t.discountPercent, 7.5);
    EXPECT_DOUBLE_EQ(t.documentRt, 370);
    const DocumentTotals none = computeDocumentTotals(p, {s}, DocumentTerms{20, 0, false, false});
    EXPECT_DOUBLE_EQ(none.documentRt, 0);
}

// The down payment earns 40 x 250 / 1000 = 10 and the other 30 is spread over the instalments.
// Cents that do not divide go to the first instalment: 3 x 13.33 = 39.99, so it gets 13.34. With
// instalments agreed but neither rows nor a down payment, no share is created.
TEST(CommissionSplit, DownPaymentTakesItsProportionAndInstalmentsShareTheRest) {
    struct Case {
        const char* what;
        double c, r, g;
        bool instalments;
        double e;
        int n;
        std::optional<double> down;
        std::vector<double> each;
        std::optional<double> cash;
    };
    const Case cases[] = {
        {"1000 with 250 down and three instalments", 40, 0, 1000, true, 250, 3, 10, {10, 10, 10}, {}},
        {"no down payment", 40, 0, 1000, true, 0, 3, {}, {13.34, 13.33, 13.33}, {}},
        {"no instalment rows", 40, 0, 1000, true, 0, 0, {}, {}, {}},
        {"cash sale: one row", 40, 0, 1000, false, 0, 0, {}, {}, 40},
    };
    for (const Case& c : cases) {
        const CommissionSplit s = splitCommissions(c.c, c.r, c.g, c.instalments, c.e, c.n);
        EXPECT_EQ(s.downPayment.has_value(), c.down.has_value()) << c.what;
        if (s.downPayment && c.down) {
            EXPECT_DOUBLE_EQ(s.downPayment->seller, *c.down) << c.what;
        }
        // This has to be an ASSERT: the loop indexes the result by the expected size and would run
        // past the end of a shorter one.
        ASSERT_EQ(s.instalments.size(), c.each.size()) << c.what;
        for (std::size_t k = 0; k < c.each.size(); ++k)
            EXPECT_DOUBLE_EQ(s.instalments[k].seller, c.each[k]) << c.what << " #" << k;
        EXPECT_EQ(s.cash.has_value(), c.cash.has_value()) << c.what;
        if (s.cash && c.cash) {
            EXPECT_DOUBLE_EQ(s.cash->seller, *c.cash) << c.what;
        }
    }
    // The architect's shares add up to the R.T. too.
    const CommissionSplit rt = splitCommissions(0, 100, 900, true, 300, 3);
    double sum = rt.downPayment->architect;
    for (const CommissionShare& s : rt.instalments)
        sum += s.architect;
    EXPECT_NEAR(sum, 100, 1e-9);
    // With a total of 0 the down payment's proportion has no divisor, so the split is refused.
    EXPECT_THROW(splitCommissions(40, 10, 0, true, 100, 2), OrderRefusal);
}
