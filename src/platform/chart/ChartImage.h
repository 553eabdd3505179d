#pragma once

#include "platform/chart/ChartDefinition.h"

#include <QImage>
#include <QSize>
#include <QString>

namespace chart {

// The chart drawn into a picture of that size (in pixels), on white, for report bands and files.
QImage renderChart(const ChartDefinition& definition, const QSize& size);

// The same picture saved as PNG; false when the file could not be written.
bool saveChartPng(const ChartDefinition& definition, const QSize& size, const QString& path);

} // namespace chart
