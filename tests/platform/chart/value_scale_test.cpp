/*
 * Checks the numbers behind the axes: valueScale, which chooses round limits and a step for a
 * range of values, and distinctCategories, which makes equal labels differ without looking
 * different. Both are called directly, with no chart built.
 */
#include "platform/chart/Chart.h"
#include "platform/chart/ValueScale.h"

#include <QSet>

#include <gtest/gtest.h>

#include <cmath>

using namespace chart;

// The range always takes in zero: -30..80 with step 50 becomes -50..100, with ticks at -50, 0, 50
// and 100. The upper limit is compared with a tolerance because 3 * 0.2 is not exactly 0.6 in
// floating point. No case may give more than 7 ticks.
TEST(ValueScale, RoundStepsCoverTheValuesAndZero) {
    const struct {
        double lowest, highest;
        double minimum, maximum, step;
    } cases[] = {
        {0, 950, 0, 1000, 200},
        {120, 950, 0, 1000, 200},      // a bar chart starts at zero
        {-30, 80, -50, 100, 50},
        {-400, -20, -400, 0, 100},
        {0, 0, 0, 1, 0.2},             // empty or all zero
        {0, 0.6, 0, 0.6, 0.2},         // a multiple of the step needs no extra step
        {0, 1234.5, 0, 1500, 500},
        {0, 47, 0, 50, 10},
    };
    for (const auto& c : cases) {
        const ValueScale s = valueScale(c.lowest, c.highest);
        EXPECT_DOUBLE_EQ(s.minimum, c.minimum) << c.lowest << ".." << c.highest;
        EXPECT_NEAR(s.maximum, c.maximum, 1e-9) << c.lowest << ".." << c.highest;
        EXPECT_DOUBLE_EQ(s.step, c.step) << c.lowest << ".." << c.highest;
        const QVector<double> ticks = s.ticks();
        EXPECT_DOUBLE_EQ(ticks.front(), s.minimum);
        EXPECT_NEAR(ticks.back(), s.maximum, 1e-9);
        EXPECT_LE(ticks.size(), 7);
    }
}

TEST(ValueScale, NegativeRangesHaveAPlainZeroTick) {
    const QVector<double> ticks = valueScale(-0.3, 0.3).ticks();
    ASSERT_TRUE(ticks.contains(0.0));
    for (double t : ticks) {
        // Negative zero compares equal to 0.0, so only signbit can tell it apart; it could
        // otherwise be labelled "-0".
        if (t == 0.0) {
            EXPECT_FALSE(std::signbit(t));
        }
    }
}

// Three equal labels and an empty one have to give five different strings. The difference is made
// with zero-width spaces (U+200B), and taking them out must give back the original text.
TEST(Categories, EqualLabelsStayApartButReadTheSame) {
    const QStringList labels{QStringLiteral("5"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("5"),
                             QStringLiteral("")};
    const QStringList distinct = distinctCategories(labels);
    ASSERT_EQ(distinct.size(), labels.size());
    EXPECT_EQ(QSet<QString>(distinct.begin(), distinct.end()).size(), labels.size());
    for (int i = 0; i < labels.size(); ++i)
        EXPECT_EQ(QString(distinct[i]).remove(QChar(0x200B)), labels[i]);
}
