/*
 * Checks the conversions from typed text to numbers, dates and date-times. The parse functions
 * report failure through a bool, while the strTo functions throw ConversionError, except
 * strToIntDef, which returns the caller's default. Each group is run on good and bad input, and
 * surrounding spaces are accepted in numbers and dates.
 */
#include "platform/text/Format.h"
#include "platform/text/WallClock.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

TEST(ParseFloat, TypedNumbersWithOrWithoutThousandSeparators) {
    const struct {
        const char* text;
        double value;
    } good[] = {
        {"1.234,56", 1234.56}, {"1234,56", 1234.56}, {"-5", -5}, {"+3", 3}, {" 12 ", 12},
        {",5", 0.5}, {"-,5", -0.5}, {"7,", 7}, {"-1.000.000,5", -1000000.5}, {"1.234", 1234}, {"0", 0},
    };
    for (const auto& c : good) {
        SCOPED_TRACE(c.text);
        // The flag starts as the opposite of the expected result, so a parser that never sets it
        // fails the test.
        bool ok = false;
        EXPECT_DOUBLE_EQ(text::parseFloat(QString::fromUtf8(c.text), &ok), c.value);
        EXPECT_TRUE(ok);
    }
    // A dot counts only as a thousands separator, with exactly three digits after it and at least
    // one before. So "1.234" is 1234, while "1.5" and ".123" are refused rather than read as
    // fractions.
    for (const char* bad : {"", " ", "-", ",", "abc", "1,2,3", "1.5", "12.34,5", "1.2345,0", ".123",
                            "1..234", "1 234", "1e5", "1,5x", "R$ 5"}) {
        SCOPED_TRACE(bad);
        bool ok = true;
        // Failure also returns 0, the same as the valid text "0", so only the flag tells them
        // apart.
        EXPECT_EQ(text::parseFloat(QString::fromUtf8(bad), &ok), 0.0);
        EXPECT_FALSE(ok);
    }
}

// Text that parseFloat accepts, such as "1.234,5", is an error here; the decimal comma and outer
// spaces are still allowed.
TEST(StrToFloat, TheStrictConversionRefusesThousandSeparators) {
    EXPECT_DOUBLE_EQ(text::strToFloat(QStringLiteral("1234,5")), 1234.5);
    EXPECT_DOUBLE_EQ(text::strToFloat(QStringLiteral(" -0,25 ")), -0.25);
    EXPECT_THROW(text::strToFloat(QStringLiteral("1.234,5")), text::ConversionError);
    try {
        text::strToFloat(QStringLiteral("12a"));
        FAIL() << "no error";
    } catch (const text::ConversionError& e) {
        // The message quotes the rejected text, and what() must carry the same wording as
        // message().
        EXPECT_EQ(e.message(), QStringLiteral("'12a' não é um valor de ponto flutuante válido"));
        EXPECT_STREQ(e.what(), "'12a' não é um valor de ponto flutuante válido");
    }
}

TEST(StrToInt, WholeNumbersAndTheDefault) {
    EXPECT_EQ(text::strToInt(QStringLiteral("42")), 42);
    EXPECT_EQ(text::strToInt(QStringLiteral(" -7 ")), -7);
    EXPECT_EQ(text::strToInt(QStringLiteral("00012")), 12);
    // "99999999999" is all digits but exceeds a 32-bit integer, so it must be refused rather than
    // wrapped.
    for (const char* bad : {"", "4,5", "12a", "99999999999", "1.000"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(text::strToInt(QString::fromUtf8(bad)), text::ConversionError);
        EXPECT_EQ(text::strToIntDef(QString::fromUtf8(bad), -1), -1);
    }
    EXPECT_EQ(text::strToIntDef(QStringLiteral("8"), -1), 8);
}

TEST(ParseDate, DayMonthYearAsTyped) {
    // A date typed without a year, such as "05/03", takes the current one, so the expected value
    // cannot be a constant.
    const int thisYear = QDate::currentDate().year();
    const struct {
        const char* text;
        QDate date;
    } good[] = {
        {"05/03/2024", QDate(2024, 3, 5)},
        {"5/3/2024", QDate(2024, 3, 5)},
        {" 5/ 3/2024 ", QDate(2024, 3, 5)},
        {"29/02/2024", QDate(2024, 2, 29)},
        {"31/12/1899", QDate(1899, 12, 31)},
        {"05/03", QDate(thisYear, 3, 5)},
    };
    for (const auto& c : good) {
        SCOPED_TRACE(c.text);
        bool ok = false;
        EXPECT_EQ(text::parseDate(QString::fromUtf8(c.text), &ok), c.date);
        EXPECT_TRUE(ok);
    }
    // A two-digit year lands within fifty years of today.
    bool ok = false;
    // The year is padded to two digits, so 2007 would be typed as "07" and not "7".
    EXPECT_EQ(text::parseDate(QStringLiteral("05/03/%1").arg(thisYear % 100, 2, 10, QLatin1Char('0')), &ok),
              QDate(thisYear, 3, 5));
    EXPECT_TRUE(ok);

    // The second entry is what an unfilled date mask leaves behind. Days are checked against the
    // month and leap year, so 29/02/2023 fails although 29/02/2024 passes.
    for (const char* bad : {"", "  /  /    ", "29/02/2023", "31/04/2024", "00/01/2024", "01/13/2024",
                            "05-03-2024", "05.03.2024", "05/03/2024x", "123/03/2024", "05/03/20245", "05/"}) {
        SCOPED_TRACE(bad);
        bool ok = true;
        EXPECT_FALSE(text::parseDate(QString::fromUtf8(bad), &ok).isValid());
        EXPECT_FALSE(ok);
    }
    EXPECT_THROW(text::strToDate(QStringLiteral("31/02/2024")), text::ConversionError);
}

// The current year is passed in, which keeps these rows independent of the clock. The window runs
// from fifty years back to forty-nine ahead: in 2025, 74 becomes 2074, but 75 becomes 1975 because
// 2075 would be fifty ahead.
TEST(ParseDate, TwoDigitYearsWithinFiftyYearsOfToday) {
    const struct {
        int yy, currentYear, year;
    } cases[] = {
        {24, 2025, 2024}, {74, 2025, 2074}, {75, 2025, 1975}, {99, 2025, 1999}, {0, 2025, 2000},
        {49, 2000, 2049}, {50, 2000, 1950},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.yy << " in " << c.currentYear);
        EXPECT_EQ(text::twoDigitYear(c.yy, c.currentYear), c.year);
    }
}

// A missing time means midnight, but a time that is started needs at least hours and minutes, so
// "12" alone fails. 24:00 is not taken as the next day's midnight. An invalid QDateTime in the
// table marks a row that must be refused.
TEST(ParseDateTime, DateWithAnOptionalTime) {
    const struct {
        const char* text;
        QDateTime value;
    } cases[] = {
        {"05/03/2024 23:59", text::wallClock(QDate(2024, 3, 5), QTime(23, 59))},
        {"05/03/2024 00:00", text::wallClock(QDate(2024, 3, 5))},
        {"05/03/2024 12:30:15", text::wallClock(QDate(2024, 3, 5), QTime(12, 30, 15))},
        {"05/03/2024", text::wallClock(QDate(2024, 3, 5))},
        {"05/03/2024 24:00", QDateTime()},
        {"05/03/2024 12", QDateTime()},
        {"05/03/2024 12:60", QDateTime()},
        {"31/02/2024 10:00", QDateTime()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        bool ok = !c.value.isValid();
        EXPECT_EQ(text::parseDateTime(QString::fromUtf8(c.text), &ok), c.value);
        EXPECT_EQ(ok, c.value.isValid());
    }
    EXPECT_THROW(text::strToDateTime(QStringLiteral("05/03/2024 25:00")), text::ConversionError);
}
