#include "platform/text/Format.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Rounding, HalfAwayFromZeroAndHalfEvenOnTheDecimalValue) {
    const struct {
        double value;
        int decimals;
        double awayFromZero;
        double even;
    } cases[] = {
        {1.005, 2, 1.01, 1.00},            // 1.00499999999999989... in binary
        {2.675, 2, 2.68, 2.68},
        {2.665, 2, 2.67, 2.66},
        {-1.005, 2, -1.01, -1.00},
        {0.125, 2, 0.13, 0.12},
        {0.135, 2, 0.14, 0.14},
        {0.7 + 0.305, 2, 1.01, 1.00},      // a sum that lands just below the half
        {0.1 + 0.2, 2, 0.3, 0.3},
        {2.5, 0, 3, 2},
        {3.5, 0, 4, 4},
        {-2.5, 0, -3, -2},
        {123456789.125, 2, 123456789.13, 123456789.12},
        {1.23456789, 4, 1.2346, 1.2346},
        {99.995, 2, 100, 100},
        {0.0049, 2, 0, 0},
        {1234.5, 0, 1235, 1234},
        {0, 2, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " to " << c.decimals);
        EXPECT_EQ(text::roundHalfAwayFromZero(c.value, c.decimals), c.awayFromZero);
        EXPECT_EQ(text::roundHalfEven(c.value, c.decimals), c.even);
    }
}

TEST(Rounding, MoneyToCentsNeverGivesMinusZero) {
    EXPECT_EQ(text::roundMoney(10.0 / 3), 3.33);
    EXPECT_EQ(text::roundMoney(1.005), 1.01);
    const double tiny = text::roundMoney(-0.004);
    EXPECT_EQ(tiny, 0.0);
    EXPECT_FALSE(std::signbit(tiny));
    EXPECT_TRUE(std::isnan(text::roundMoney(std::nan(""))));
}

// Most amounts are rounded from the double itself; those near a half or too large for that are
// rounded on their digits. Both ways give the same, on either side of the line between them.
TEST(Rounding, AmountsNearAHalfAndLargeAmountsRoundOnTheirDigits) {
    const struct {
        double value;
        double awayFromZero;
        double even;
    } cases[] = {
        {12.3450011, 12.35, 12.35},                       // a thousandth of a cent past the half
        {12.3449989, 12.34, 12.34},
        {12.345, 12.35, 12.34},                           // a half on the digits
        {-7.0050011, -7.01, -7.01},
        {999999999.994999, 999999999.99, 999999999.99},
        {123456789012.345, 123456789012.35, 123456789012.34},   // beyond the double's own rounding
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value);
        EXPECT_EQ(text::roundHalfAwayFromZero(c.value, 2), c.awayFromZero);
        EXPECT_EQ(text::roundHalfEven(c.value, 2), c.even);
        EXPECT_EQ(text::formatFloat(QStringLiteral("0.00"), c.value),
                  text::formatFloat(QStringLiteral("0.00"), c.awayFromZero));
    }
}
