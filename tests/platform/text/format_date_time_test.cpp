/*
 * Checks text::formatDateTime and its shortcuts dateToStr, timeToStr and dateTimeToStr. One fixed
 * moment goes through a table of patterns, then loops cover the month and weekday names, and the
 * last test covers midnight, the zero date and missing values. The expected names are Portuguese
 * and the order is day, month, year.
 */
#include "platform/text/Format.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

// The parts are chosen to tell patterns apart: day 5, month 3, minute 7 and second 9 show whether
// a zero was padded, and month and minute differ, so a misread "mm" is caught. The 45 milliseconds
// must come out of "zzz" as 045.
const QDateTime tuesday(QDate(2024, 3, 5), QTime(14, 7, 9, 45));

} // namespace

// The letters "mm" mean the month unless they follow the hour, so "dd/mm hh:mm" gives "05/03
// 14:07", with both meanings in one pattern. Quoted text is copied, which keeps the "d" of 'de'
// from being read as a day.
TEST(FormatDateTime, Patterns) {
    const struct {
        const char* format;
        const char* expected;
    } cases[] = {
        {"dd/mm/yyyy", "05/03/2024"},
        {"DD/MM/YYYY", "05/03/2024"},
        {"d/m/yy", "5/3/24"},
        {"hh:nn", "14:07"},
        {"hh:mm", "14:07"},                  // minutes right after the hour
        {"HH:MM:SS", "14:07:09"},
        {"dd/mm hh:mm", "05/03 14:07"},
        {"mm/yyyy", "03/2024"},
        {"h:n:s.zzz", "14:7:9.045"},
        {"ddd", "ter"},
        {"dddd", "terça-feira"},
        {"mmm", "mar"},
        {"mmmm", "março"},
        {"d 'de' mmmm 'de' yyyy", "5 de março de 2024"},
        {"\"Hoje é\" dddd", "Hoje é terça-feira"},
        {"ddddd", "05/03/2024"},
        {"dddddd", "terça-feira, 5 de março de 2024"},
        {"c", "05/03/2024 14:07:09"},
        {"", "05/03/2024 14:07:09"},
        {"t", "14:07"},
        {"tt", "14:07:09"},
        {"yyyy-mm-dd", "2024-03-05"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(text::formatDateTime(QString::fromUtf8(c.format), tuesday), QString::fromUtf8(c.expected));
    }
}

TEST(FormatDateTime, NamesOfEveryMonthAndWeekday) {
    const char* months[] = {"janeiro", "fevereiro", "março", "abril", "maio", "junho", "julho",
                            "agosto", "setembro", "outubro", "novembro", "dezembro"};
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(text::formatDateTime(QStringLiteral("mmmm"), QDate(2024, m, 1)), QString::fromUtf8(months[m - 1]));
    // 3 March 2024 was a Sunday.
    const char* days[] = {"domingo", "segunda-feira", "terça-feira", "quarta-feira", "quinta-feira",
                          "sexta-feira", "sábado"};
    // Days 3 to 9 of March run from Sunday to Saturday, in the order of the array.
    for (int d = 0; d < 7; ++d)
        EXPECT_EQ(text::formatDateTime(QStringLiteral("dddd"), QDate(2024, 3, 3 + d)), QString::fromUtf8(days[d]));
}

TEST(FormatDateTime, MidnightDateAloneAndMissingValueEmpty) {
    EXPECT_EQ(text::formatDateTime(QStringLiteral("c"), QDate(2024, 3, 5)), QStringLiteral("05/03/2024"));
    EXPECT_EQ(text::dateTimeToStr(QDateTime(QDate(2024, 3, 5), QTime(0, 0))), QStringLiteral("05/03/2024"));
    // The zero date is a real date and prints as one; only an invalid QDate or QDateTime gives
    // empty text.
    EXPECT_EQ(text::dateToStr(text::zeroDate()), QStringLiteral("30/12/1899"));
    EXPECT_EQ(text::timeToStr(QTime(8, 5, 0)), QStringLiteral("08:05:00"));
    EXPECT_EQ(text::formatDateTime(QStringLiteral("dd/mm/yyyy"), QDateTime()), QString());
    EXPECT_EQ(text::dateToStr(QDate()), QString());
}
