#pragma once

#include <QColor>
#include <QString>
#include <QVector>

namespace chart {

enum class SeriesKind { Bar, Line, Point, Pie };
enum class LegendPosition { Bottom, None };

// One bar, point or slice: its label on the category axis (or in the legend) and its value.
struct ChartPoint {
    QString label;
    double value = 0;
};

struct Series {
    SeriesKind kind = SeriesKind::Bar;
    QString name;                  // the legend's entry for the series
    QVector<ChartPoint> points;
    QColor color;                  // invalid: a colour of the palette
    bool colorEachPoint = false;   // bars and points: a colour and a legend entry per point
    bool marksVisible = false;     // the value written at each bar, point or slice
    int lineWidth = 2;             // lines
    int pointSize = 10;            // points, drawn as triangles
};

// What a chart shows; the same definition draws the window's chart and the printed one.
struct ChartDefinition {
    QString title;
    QVector<Series> series;
    LegendPosition legend = LegendPosition::Bottom;
    QString valueFormat = QStringLiteral("#,##0.##");   // number mask of the value axis and the marks

    // No series has a point: the chart would be an empty panel.
    bool isEmpty() const {
        for (const Series& s : series)
            if (!s.points.isEmpty())
                return false;
        return true;
    }
};

} // namespace chart
