#pragma once

#include "platform/chart/ChartDefinition.h"

#include <QString>
#include <QVector>

namespace db { class Query; }

namespace chart {

// The rows of a dataset (as filtered, in its order) as chart points: the label field's text and
// the value field's number, an empty value counting as 0. The dataset's current row stays put.
QVector<ChartPoint> pointsFromQuery(db::Query& query, const QString& labelField, const QString& valueField);

} // namespace chart
