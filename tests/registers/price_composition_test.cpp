// The sale price arithmetic of the product register and of the bulk recalculation, case by case.

#include "registers/PriceComposition.h"

#include <gtest/gtest.h>

#include "support/QStringPrinter.h"

using namespace registers;

namespace {

// Builds price inputs and checks the sale price composed from them, the margin worked back from a
// wanted price, and the slab price recalculated from a dollar quote. Composing divides a base by
// the share that the percentages leave of 100; the margin runs the same sum backwards, and one
// test feeds its result into the composition to show that the two agree. The rates stay at 5 and
// 6, and the seven numbers are positional, so swapping two of them still compiles.
PriceEntries entries(const QString& k, const QString& cur, double cost, double freight, double loss, double tax,
                     double margin, double commission, double discount) {
    PriceEntries e;
    e.kind = k;
    e.currency = cur;
    e.cost = cost;
    e.dollar = 5.0;
    e.euro = 6.0;
    e.freight = freight;
    e.loss = loss;
    e.tax = tax;
    e.margin = margin;
    e.commission = commission;
    e.discount = discount;
    return e;
}

struct CompositionCase {
    const char* name;
    PriceEntries e;
    double price;
};

} // namespace

TEST(PriceComposition, ComposesThePriceByKindAndCurrency) {
    // Tax, margin, commission and discount are summed: 12 + 30 + 3 + 5 = 50, so 60,5 / 0,5 = 121.
    // In euros, 10 x 6 = 60 and 60 / 0,6 = 100. A service ignores freight and loss, 90 / 0,9 =
    // 100, while labour gives (80 + 10) / 0,9 = 100. At 99,99 the divisor is 0,0001. The value
    // 0.125 is exact in binary, so it is a true half cent.
    const CompositionCase cases[] = {
        // c1 = 50; B = 50 + 5 + 55 x 10 / 100 = 60,5; M = 50
        {"slab in dollars", entries(kind::slabs, currency::dollar, 10, 5, 10, 12, 30, 3, 5), 121.00},
        {"slab in euros", entries(kind::slabs, currency::euro, 10, 0, 0, 10, 20, 5, 5), 100.00},
        {"slab in reais", entries(kind::slabs, currency::real, 50, 5, 10, 12, 30, 3, 5), 121.00},
        // resale: cost plus freight; loss and currency play no part
        {"resale", entries(kind::resale, currency::dollar, 100, 10, 50, 10, 0, 0, 0), 122.22},
        {"service", entries(kind::service, currency::real, 90, 7, 9, 10, 0, 0, 0), 100.00},
        // labour: the assistant's cost is an amount added to the cost
        {"labour", entries(kind::labour, currency::real, 80, 0, 10, 10, 0, 0, 0), 100.00},
        {"markup of exactly 99,99", entries(kind::service, currency::real, 10, 0, 0, 0, 99.99, 0, 0), 100000.00},
        {"percentages that add up to 99,99", entries(kind::service, currency::real, 10, 0, 0, 12, 30, 3, 54.99), 100000.00},
        // no markup: the price is the base itself, never nothing
        {"no markup", entries(kind::slabs, currency::real, 40, 2, 0, 0, 0, 0, 0), 42.00},
        {"a negative derived margin", entries(kind::service, currency::real, 100, 0, 0, 0, -25, 0, 0), 80.00},
        {"half a cent rounds away from zero", entries(kind::service, currency::real, 0.125, 0, 0, 0, 0, 0, 0), 0.13},
    };
    for (const auto& c : cases) {
        const PriceResult r = composeSalePrice(c.e);
        ASSERT_TRUE(r.ok()) << c.name;
        EXPECT_DOUBLE_EQ(r.price, c.price) << c.name;
        EXPECT_DOUBLE_EQ(r.netMargin, c.e.margin) << c.name;   // GANHO_LIQ follows GANHO
    }
}

TEST(PriceComposition, RefusesPercentagesOfAHundredOrMore) {
    // 12 + 30 + 3 + 55 is exactly 100, which would leave a divisor of zero; 58 makes 103 and a
    // negative one.
    for (double discount : {55.0, 58.0}) {
        const PriceResult r = composeSalePrice(entries(kind::slabs, currency::real, 10, 0, 0, 12, 30, 3, discount));
        EXPECT_EQ(r.refusal, priceText::markupTooHigh) << discount;
    }
}

struct MarginCase {
    const char* name;
    PriceEntries e;
    double suggested;
    QString refusal;
    double margin;
};

TEST(PriceComposition, DerivesTheMarginThatGivesTheSuggestedPrice) {
    // Only the bare cost is the lower limit. A price of 60 passes the cost of 50, but 60,5 / 60 is
    // 100,83 per cent, which leaves -0,83 of room; less 20 for the other percentages, the margin
    // is -20,83.
    const MarginCase cases[] = {
        // A = 55; B2 = 60,5; share = 60,5; room = 39,5; margin = 39,5 - 20
        {"slab in reais", entries(kind::slabs, currency::real, 50, 5, 10, 12, 0, 3, 5), 100, {}, 19.5},
        {"below cost plus freight and loss", entries(kind::slabs, currency::real, 50, 5, 10, 12, 0, 3, 5), 60, {}, -20.83},
        {"labour adds the assistant's cost", entries(kind::labour, currency::real, 80, 0, 10, 10, 0, 0, 0), 100, {}, 0},
        {"zero", entries(kind::slabs, currency::real, 50, 0, 0, 0, 0, 0, 0), 0, priceText::suggestedNotPositive, 0},
        {"negative", entries(kind::slabs, currency::real, 50, 0, 0, 0, 0, 0, 0), -1, priceText::suggestedNotPositive, 0},
        {"below the cost", entries(kind::resale, currency::real, 50, 0, 0, 0, 0, 0, 0), 49.99, priceText::suggestedBelowCost, 0},
        // the currency counts whatever the kind: 10 dollars at 5,00 are 50 reais
        {"below the cost in dollars", entries(kind::resale, currency::dollar, 10, 0, 0, 0, 0, 0, 0), 45, priceText::suggestedBelowCost, 0},
    };
    for (const auto& c : cases) {
        const MarginResult r = marginForSuggestedPrice(c.e, c.suggested);
        EXPECT_EQ(r.refusal, c.refusal) << c.name;
        // A refused case has no margin to compare; the 0 in its last column only fills the field.
        if (!r.ok())
            continue;
        EXPECT_DOUBLE_EQ(r.margin, c.margin) << c.name;
    }
}

TEST(PriceComposition, ThePriceComposedFromTheDerivedMarginIsTheSuggestedOne) {
    for (const QString& k : {kind::slabs, kind::resale, kind::service, kind::labour}) {
        // The loss argument is a percentage for slabs and an amount for labour. With labour the
        // base is 50 + 12 = 62, the margin is 38 - 20 = 18, and 62 / 0,62 gives 100 again.
        PriceEntries e = entries(k, currency::real, 50, k == kind::slabs || k == kind::resale ? 5 : 0,
                                 k == kind::slabs ? 10 : k == kind::labour ? 12 : 0, 12, 0, 3, 5);
        const MarginResult m = marginForSuggestedPrice(e, 100);
        ASSERT_TRUE(m.ok()) << k.toStdString();
        e.margin = m.margin;
        // The margin is rounded to two decimals and the price to cents, hence a tolerance and not
        // equality.
        EXPECT_NEAR(composeSalePrice(e).price, 100.0, 0.02) << k.toStdString();
    }
}

TEST(PriceComposition, RecalculatesAnImportedSlabOrSkipsIt) {
    struct Case {
        const char* name;
        PriceEntries stored;
        double quote;
        std::optional<double> price;
    };
    // The quote passed in takes the place of the stored rate of 5: in the unrounded case 1 x 1 /
    // 0,3 is expected, not 5 / 0,3. Percentages of 100 or more, or a base of zero, give no price
    // at all.
    const Case cases[] = {
        {"the slab of the example", entries(kind::slabs, currency::dollar, 10, 5, 10, 12, 30, 3, 5), 5.0, 121.0},
        {"not rounded", entries(kind::slabs, currency::dollar, 1, 0, 0, 0, 0, 0, 70), 1.0, 1.0 / 0.3},
        {"no markup keeps the base", entries(kind::slabs, currency::dollar, 10, 5, 0, 0, 0, 0, 0), 5.0, 55.0},
        {"a markup of 100", entries(kind::slabs, currency::dollar, 10, 5, 10, 50, 50, 0, 0), 5.0, std::nullopt},
        {"a markup above 100", entries(kind::slabs, currency::dollar, 10, 5, 10, 50, 60, 0, 0), 5.0, std::nullopt},
        {"nothing to price", entries(kind::slabs, currency::dollar, 0, 0, 10, 10, 0, 0, 0), 5.0, std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<double> price = recalculatedSlabPrice(c.stored, c.quote);
        ASSERT_EQ(price.has_value(), c.price.has_value()) << c.name;
        if (price) {
            EXPECT_DOUBLE_EQ(*price, *c.price) << c.name;
        }
    }
}
