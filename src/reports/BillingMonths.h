#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace reports {

// The months the billing chart offers, by name, and their abbreviations in the work rows.
const QStringList& billingMonthNames();
QString monthAbbreviation(int month);

// One month of the billing chart: its first and last day and its abbreviation.
struct BillingMonth {
    QDate first, last;
    QString abbreviation;
};

// The months from the first month of its year to the last month of its year: within one year the
// months between them (none when the last comes before the first), over two years those of the
// first year from its month and those of the second up to its month. Nothing when the years run
// backwards or span more than two years.
std::optional<std::vector<BillingMonth>> billingMonths(int firstMonth, int firstYear, int lastMonth, int lastYear);

} // namespace reports
