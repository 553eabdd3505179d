#include "shell/ChartCodeSql.h"

namespace shell {

namespace {

// The code as the charts write it (four digits at least), for the text comparison of a code that
// is no number.
QString asText(int code) { return QStringLiteral("'%1'").arg(code, 4, 10, QLatin1Char('0')); }

} // namespace

QString wholeNumberSql(const QString& column) {
    return QStringLiteral("CAST(CASE WHEN TRIM(%1) SIMILAR TO '[0-9]{1,9}' THEN TRIM(%1) END AS INTEGER)").arg(column);
}

QString chartCodeAbove(const QString& column, int code) {
    return QStringLiteral("COALESCE(%1 > %2, %3 > %4)").arg(wholeNumberSql(column)).arg(code).arg(column, asText(code));
}

QString chartCodeBelow(const QString& column, int code) {
    return QStringLiteral("COALESCE(%1 < %2, %3 < %4)").arg(wholeNumberSql(column)).arg(code).arg(column, asText(code));
}

QString chartCodeOrder(const QString& column) {
    return QStringLiteral("%1 NULLS LAST, %2").arg(wholeNumberSql(column), column);
}

} // namespace shell
