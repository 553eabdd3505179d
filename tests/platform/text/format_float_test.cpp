/*
 * Checks how text::formatFloat applies a number mask and how text::floatToStr writes a number
 * without one. Most tests hand a list of masks, values and expected texts to one shared helper.
 * Output uses a dot between thousands and a comma before decimals, and the last test shows that
 * the process's default locale does not change this.
 */
#include "platform/text/Format.h"
#include "support/QStringPrinter.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <limits>

namespace {

struct Case {
    const char* mask;
    double value;
    const char* expected;
};

// Failures do not stop the loop, so one run reports each wrong row, and the trace names its mask
// and value.
void expectAll(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mask \"" << c.mask << "\" value " << c.value);
        EXPECT_EQ(text::formatFloat(QString::fromUtf8(c.mask), c.value), QString::fromUtf8(c.expected));
    }
}

} // namespace

// A comma in the whole-number part turns on grouping by threes, wherever it stands. Rounding comes
// before grouping: 999.999 becomes 1000.00 and so gains a separator, "1.000,00".
TEST(FormatFloat, AmountMasksGroupThousandsWhateverTheCountOfHashes) {
    expectAll({
        {"#########,0.00", 1234567.891, "1.234.567,89"},
        {"##,###,##0.00", 1234567.891, "1.234.567,89"},
        {"#,##0.00", 1234567.891, "1.234.567,89"},
        {"############,0.00", 1234567.891, "1.234.567,89"},
        {"#########,0.00", 0, "0,00"},
        {"#########,0.00", 0.5, "0,50"},
        {"#########,0.00", 999.999, "1.000,00"},
        {"#########,0.00", -1234.5, "-1.234,50"},
        {"#########,0.00", 123456789012.345, "123.456.789.012,35"},
        {"#########,0.00", 1e15, "1.000.000.000.000.000,00"},
        {"######,0", 1234.5, "1.235"},
        {"######,0", 999, "999"},
        {"#######,0.000", 1234.5678, "1.234,568"},
        {"#########,0.0000", 0.00005, "0,0001"},
    });
}

// Rounding works on the decimal digits, not on the stored binary value. 1.005 is held slightly
// below the half, so rounding the binary value would give "1,00" instead of "1,01". Halves move
// away from zero on both sides: 2.5 gives 3 and -0.5 gives -1.
TEST(FormatFloat, RoundsHalfAwayFromZeroOnTheDecimalValue) {
    expectAll({
        {"#0.00", 1.005, "1,01"},      // stored as 1.00499999999999989...
        {"#0.00", 2.675, "2,68"},
        {"#0.00", -2.675, "-2,68"},
        {"#0.00", 0.1 + 0.2, "0,30"},
        {"#0.00", 0.7 + 0.305, "1,01"},
        {"0", 0.5, "1"},
        {"0", -0.5, "-1"},
        {"0", 2.5, "3"},
        {"######,0", -2.5, "-3"},
        {"0.000", 1.0005, "1,001"},
    });
}

// The sign is settled after rounding: -0.004 at two decimals has only zeros left, so the minus
// goes.
TEST(FormatFloat, AValueShownAsZeroHasNoMinusSign) {
    expectAll({
        {"#0.00", -0.004, "0,00"},
        {"######,0", -0.4, "0"},
        {"0.000", -0.0, "0,000"},
    });
}

TEST(FormatFloat, ZeroAndHashPlaceholders) {
    expectAll({
        {"0000", 12, "0012"},
        {"0000", 123456, "123456"},
        {"000000000000000.00", 1234.56, "000000000001234,56"},
        {"000000000000000.00", 0.07, "000000000000000,07"},
        {"#.##", 1234, "1234"},
        {"#.##", 1.5, "1,5"},
        {"#.##", 0.5, ",5"},
        {"#.##", 0, ""},
        {"#,##0.##", 1234.5, "1.234,5"},
        {"#,##0.####", 0.12345, "0,1235"},
        {"#,##0.####", 3, "3"},
        {"0.0#", 2.5, "2,5"},
        {"0.0#", 2, "2,0"},
    });
}

// Sections are split by ";" in the order positive, negative, zero. The zero section is picked on
// the rounded value, so 0.001 under two decimals shows "Zero". A filled negative section supplies
// its own sign, such as brackets; an empty section falls back to the first, where -5 regains its
// minus: "-5,00".
TEST(FormatFloat, SectionsForNegativeAndZero) {
    expectAll({
        {"#,##0.00;(#,##0.00)", 1234, "1.234,00"},
        {"#,##0.00;(#,##0.00)", -1234, "(1.234,00)"},
        {"#,##0.00;(#,##0.00)", 0, "0,00"},
        {"#,##0.00;;Zero", 0, "Zero"},
        {"#,##0.00;;Zero", 0.001, "Zero"},
        {"#,##0.00;;Zero", -0.001, "Zero"},
        {"#,##0.00;;Zero", -5, "-5,00"},
        {"#,##0.00;;", 0, "0,00"},
        {"0.00;'menos '0.00;'nada'", -1.5, "menos 1,50"},
        {"0.00;'menos '0.00;'nada'", 0, "nada"},
    });
}

// Single and double quotes both protect text, including a ";" that would otherwise split sections.
// The minus goes before leading text, as in "-R$ 1,00", and a quoted "%" does not scale the value.
TEST(FormatFloat, LiteralTextIsCopied) {
    expectAll({
        {"\"R$ \"#,##0.00", 1234.5, "R$ 1.234,50"},
        {"\"R$ \"#,##0.00", -1, "-R$ 1,00"},
        {"#0.00 m²", 3.5, "3,50 m²"},
        {"#0.0'%'", 12.34, "12,3%"},
        {"'a;b' 0", 7, "a;b 7"},
    });
}

TEST(FormatFloat, AnEmptyMaskGivesTheGeneralNumberText) {
    expectAll({
        {"", 1234.5, "1234,5"},
        {"", 0.1 + 0.2, "0,3"},
        {"", -7, "-7"},
    });
}

TEST(FloatToStr, FifteenSignificantDigitsFixedOrScientific) {
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {0, "0"},
        {1234.5, "1234,5"},
        {-0.25, "-0,25"},
        {0.1 + 0.2, "0,3"},
        {1.0 / 3, "0,333333333333333"},
        {2.0 / 3, "0,666666666666667"},
        {123456789012345, "123456789012345"},
        {1e15, "1E15"},
        {1.5e20, "1,5E20"},
        {0.00001, "0,00001"},
        {1.5e-6, "1,5E-6"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(text::floatToStr(c.value), QString::fromUtf8(c.expected));
    }
}

TEST(FormatFloat, IgnoresTheWorkstationLocale) {
    // The default locale is shared by the whole process, so it is kept here and put back at the
    // end; otherwise later tests would run under the United States one.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(text::formatFloat(QStringLiteral("#########,0.00"), 1234.5), QStringLiteral("1.234,50"));
    EXPECT_EQ(text::floatToStr(0.5), QStringLiteral("0,5"));
    EXPECT_DOUBLE_EQ(text::parseFloat(QStringLiteral("1.234,5")), 1234.5);
    QLocale::setDefault(saved);
}
