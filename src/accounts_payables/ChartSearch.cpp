/*
 * Closes a chart dataset, gives it new SQL and opens it again, for a typed description or a
 * caller's own selection.
 */
#include "accounts_payables/ChartSearch.h"

#include "platform/db/Query.h"
#include "platform/text/Format.h"

namespace accounts_payables {

void searchChart(db::Query& chart, const QString& table, const QString& descriptionColumn, const QString& typed) {
    chart.close();
    chart.setSql(QStringLiteral("SELECT * FROM %1\nWHERE UPPER(%2) LIKE :N\nOrder By %2").arg(table, descriptionColumn));
    // An empty text becomes %%, which lists every item whose description is not null.
    chart.setParam(QStringLiteral("N"), QStringLiteral("%") + text::upperAsDatabase(typed) + QStringLiteral("%"));
    chart.open();
}

void reopenChart(db::Query& chart, const QString& selection, const QString& order) {
    // The key is read before the close takes the row away; an invalid QVariant means there is no
    // row to return to.
    const QVariant key = chart.isActive() && !chart.isEmpty() ? chart.value(QStringLiteral("CODIGO")) : QVariant();
    chart.close();
    chart.setSql(selection + QLatin1Char('\n') + order);
    chart.open();
    if (key.isValid())
        chart.locate(QStringLiteral("CODIGO"), key);
}

} // namespace accounts_payables
