/*
 * Checks text::formatNumber, which puts one number into a printf-like specification with optional
 * width and decimals. Accepted specifications are compared as text, and ones it cannot apply must
 * throw ConversionError.
 */
#include "platform/text/Format.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

// In these rows "n" groups thousands, "f" does not, and "m" adds "R$ ". Width counts the sign,
// separators and currency text: "%12.2m" with -5 pads "-R$ 5,00" with four spaces. A minus in the
// specification pads on the right instead, and "%%" prints one percent sign.
TEST(FormatNumber, WidthDecimalsAndStyle) {
    const struct {
        const char* spec;
        double value;
        const char* expected;
    } cases[] = {
        {"%10.2n", 1234.5, "  1.234,50"},
        {"%10.2n", -1234.5, " -1.234,50"},
        {"%10.2n", 0, "      0,00"},
        {"%10.2n", -0.001, "      0,00"},
        {"%10.2n", 1.005, "      1,01"},
        {"%10.0n", 1234567, " 1.234.567"},
        {"%10.0n", 2.5, "         3"},
        {"%10.3n", 1.0005, "     1,001"},
        {"%10.6n", 0.1234567, "  0,123457"},
        {"%5.0n", 123456, "123.456"},          // wider than the width: never cut
        {"%10n", 2, "      2,00"},             // decimals default to two
        {"%n", 0, "0,00"},
        {"%10.0f", 3, "         3"},
        {"%10.2f", 1234.5, "   1234,50"},
        {"%.2f", -1234.5, "-1234,50"},
        {"%12.2m", 1234.5, " R$ 1.234,50"},
        {"%12.2m", -5, "    -R$ 5,00"},
        {"%-8.1f", 2.25, "2,3     "},
        {"%1.0n", 7, "7"},
        {"Total: %.2n%%", 1500, "Total: 1.500,00%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spec);
        EXPECT_EQ(text::formatNumber(QString::fromUtf8(c.spec), c.value), QString::fromUtf8(c.expected));
    }
}

TEST(FormatNumber, AFormatItCannotApplyIsAConversionError) {
    // "%10.2" lacks its type letter, and "%n %n" asks for two numbers when just one is given.
    for (const char* spec : {"%10.2d", "%10.2", "%s", "%n %n", "%10.2x"}) {
        SCOPED_TRACE(spec);
        EXPECT_THROW(text::formatNumber(QString::fromUtf8(spec), 1), text::ConversionError);
    }
}
