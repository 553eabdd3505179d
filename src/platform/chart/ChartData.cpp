/*
 * Reads two fields of an open dataset into chart points, one per row and in row order.
 */
#include "platform/chart/ChartData.h"

#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace chart {

QVector<ChartPoint> pointsFromQuery(db::Query& query, const QString& labelField, const QString& valueField) {
    QVector<ChartPoint> points;
    if (!query.isActive())
        return points;   // a chart over a closed dataset is empty
    const int label = query.fieldByName(labelField).index();
    const int value = query.fieldByName(valueField).index();
    // All rows must be fetched before rowCount is used, or the loop could stop early. Reading by
    // row index leaves the dataset's cursor alone.
    query.fetchAll();
    points.reserve(query.rowCount());
    for (int row = 0; row < query.rowCount(); ++row) {
        const QVariant v = query.valueAt(row, value);
        points.append({db::variantToFieldText(query.valueAt(row, label)), db::isNullValue(v) ? 0.0 : v.toDouble()});
    }
    return points;
}

} // namespace chart
