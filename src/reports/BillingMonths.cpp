/*
 * Turns a span of months into one entry per calendar month for the billing chart, and supplies the
 * month names and abbreviations that go with them.
 */
#include "reports/BillingMonths.h"

namespace reports {

const QStringList& billingMonthNames() {
    // "JANEIRIO" is how the shop has always had it in the list.
    static const QStringList names = {
        QStringLiteral("JANEIRIO"), QStringLiteral("FEVEREIRO"), QStringLiteral("MARÇO"),    QStringLiteral("ABRIL"),
        QStringLiteral("MAIO"),     QStringLiteral("JUNHO"),     QStringLiteral("JULHO"),    QStringLiteral("AGOSTO"),
        QStringLiteral("SETEMBRO"), QStringLiteral("OUTUBRO"),   QStringLiteral("NOVEMBRO"), QStringLiteral("DEZEMBRO")};
    return names;
}

QString monthAbbreviation(int month) {
    static const char* abbreviations[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                                          "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
    return month >= 1 && month <= 12 ? QString::fromLatin1(abbreviations[month - 1]) : QString();
}

std::optional<std::vector<BillingMonth>> billingMonths(int firstMonth, int firstYear, int lastMonth, int lastYear) {
    if (lastYear < firstYear || lastYear > firstYear + 1 || firstMonth < 1 || firstMonth > 12 || lastMonth < 1 ||
        lastMonth > 12)
        return std::nullopt;
    std::vector<BillingMonth> months;
    // The 13 is 12 for the change of year plus 1 for counting both ends: November to February
    // gives 2 - 11 + 13 = 4. Within one year, a last month before the first gives zero or less, so
    // the loop adds nothing and the list stays empty.
    const int count = lastYear == firstYear ? lastMonth - firstMonth + 1 : lastMonth - firstMonth + 13;
    for (int i = 0; i < count; ++i) {
        const int month = (firstMonth - 1 + i) % 12 + 1;
        // Starting in November, i = 2 makes 13, so that January takes the last year.
        const int year = firstMonth + i > 12 ? lastYear : firstYear;
        const QDate first(year, month, 1);
        months.push_back({first, first.addDays(first.daysInMonth() - 1), monthAbbreviation(month)});
    }
    return months;
}

} // namespace reports
