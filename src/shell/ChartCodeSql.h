#pragma once

#include <QString>

// Chart-of-accounts codes (PLCON) in SQL. The charts number their items 1010, 1020… and 5010,
// 5020… and go on past 9990 to 10000, so a code is compared and ordered by the number it is:
// as text "10000" would sort below "5000" and an expense would read as revenue. The column is
// text and may hold what is no number (an empty text, a code typed by hand elsewhere): such a
// code is never cast, and keeps comparing as text, where it always stood.
namespace shell {

// The whole number a text column holds, null when it holds none; never fails on other text.
QString wholeNumberSql(const QString& column);

// The code is above `code` (chartCodeAbove) or below it (chartCodeBelow).
QString chartCodeAbove(const QString& column, int code);
QString chartCodeBelow(const QString& column, int code);

// An ORDER BY list putting the codes in their numeric order, the codes that are no number after
// them in text order.
QString chartCodeOrder(const QString& column);

} // namespace shell
