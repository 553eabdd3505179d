/*
 * Checks the text helpers on literal inputs: flags read by position, case changes limited to ASCII
 * or to what the database's character set holds, and zero padding. The tests share no state, so
 * each can run alone. Where a table drives the test, SCOPED_TRACE names the row that failed.
 */
#include "platform/text/Format.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

TEST(Flags, PositionsCountFromOneAndAreEmptyPastTheEnd) {
    const QString flags = QStringLiteral("SNV");
    const struct {
        int position;
        const char* expected;
    } cases[] = {{1, "S"}, {2, "N"}, {3, "V"}, {4, ""}, {0, ""}, {-1, ""}, {200, ""}};
    // The position is 1-based: "SNV" gives "N" for 2. Position 0, a negative one or 200 must give
    // an empty text, not a read outside the string.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(text::flagAt(flags, c.position), QString::fromUtf8(c.expected));
    }
    EXPECT_TRUE(text::flagIs(flags, 1, u'S'));
    EXPECT_FALSE(text::flagIs(flags, 2, u'S'));
    EXPECT_FALSE(text::flagIs(flags, 4, u'S'));      // a right the string does not reach is denied
    EXPECT_FALSE(text::flagIs(QString(), 1, u'V'));
    EXPECT_FALSE(text::flagIs(flags, 0, u'S'));
}

TEST(UpperAscii, OnlyPlainLettersChange) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"joão", "JOãO"}, {"ação é", "AçãO é"}, {"abc-xyz 123", "ABC-XYZ 123"}, {"ÁÉ ç", "ÁÉ ç"}, {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(text::upperAscii(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected));
    }
}

TEST(ZeroPad, CodesWithLeadingZeros) {
    EXPECT_EQ(text::zeroPad(12, 5), QStringLiteral("00012"));
    EXPECT_EQ(text::zeroPad(99999, 5), QStringLiteral("99999"));
    // The width is a minimum: six digits at width 5 stay whole instead of losing the leading 1.
    EXPECT_EQ(text::zeroPad(123456, 5), QStringLiteral("123456"));
    EXPECT_EQ(text::zeroPad(0, 3), QStringLiteral("000"));
    // The sign does not count towards the width, so -12 at width 4 takes five characters.
    EXPECT_EQ(text::zeroPad(-12, 4), QStringLiteral("-0012"));
}

TEST(Strings, UpperAsDatabaseChangesAccentedLettersTooButStaysInWin1252) {
    EXPECT_EQ(text::upperAsDatabase(QString::fromUtf8("joão açaí ñ")), QString::fromUtf8("JOÃO AÇAÍ Ñ"));
    EXPECT_EQ(text::upperAsDatabase(QString::fromUtf8("µß")), QString::fromUtf8("µß"));   // no WIN1252 capital
    EXPECT_EQ(text::lowerAsDatabase(QString::fromUtf8("ÇÃO")), QString::fromUtf8("ção"));
    // U+20AC lies above U+00FF yet WIN1252 has it, so a plain Latin-1 range check would wrongly
    // refuse it.
    EXPECT_TRUE(text::fitsWin1252(QChar(0x20AC)));    // the euro sign
    EXPECT_FALSE(text::fitsWin1252(QChar(0x0141)));   // Ł
}
