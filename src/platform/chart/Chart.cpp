/*
 * Turns a chart definition into Qt Charts series, axes and value labels. Setting a definition
 * clears the previous drawing, collects the labels and value range, adds the series, and only then
 * attaches the axes, which need both the range and the list of series. Points sit at x = their
 * index, which ties them to the bottom categories. Value labels are plain graphics items outside
 * the series, so their places are worked out again whenever the plot area changes.
 */
#include "platform/chart/Chart.h"

#include "platform/chart/ChartPalette.h"
#include "platform/chart/ValueScale.h"
#include "platform/text/Format.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QPieSeries>
#include <QPieSlice>
#include <QScatterSeries>
#include <QStackedBarSeries>

#include <algorithm>
#include <limits>

namespace chart {

namespace {

constexpr QChar kInvisible(0x200B);   // zero-width space
constexpr int kMarkGap = 3;           // pixels between a bar or point and its mark

QColor seriesColor(const Series& s, int seriesIndex) {
    return s.color.isValid() ? s.color : paletteColor(seriesIndex);
}

} // namespace

// Keeps each label's position and makes repeats unique by appending zero-width spaces: three
// labels "A" become "A", "A" plus one space and "A" plus two. QBarCategoryAxis ignores a category
// it already has, so without this later points would slip out of line with their labels.
QStringList distinctCategories(const QStringList& labels) {
    QStringList out;
    out.reserve(labels.size());
    for (const QString& label : labels) {
        QString unique = label;
        while (out.contains(unique))
            unique += kInvisible;
        out.append(unique);
    }
    return out;
}

Chart::Chart(QGraphicsItem* parent) : QChart(parent) {
    setAnimationOptions(QChart::NoAnimation);
    connect(this, &QChart::plotAreaChanged, this, [this] { placeMarks(); });
}

Chart::Chart(const ChartDefinition& definition, QGraphicsItem* parent) : Chart(parent) {
    setDefinition(definition);
}

QString Chart::formatValue(double value) const {
    return text::formatFloat(definition_.valueFormat.isEmpty() ? QStringLiteral("#,##0.##") : definition_.valueFormat,
                             value);
}

// Removes what the last definition drew. The marks' places hold raw series pointers, so they are
// emptied before removeAllSeries deletes the series. removeAxis hands the axis back to the caller,
// hence the explicit delete.
void Chart::clearAll() {
    for (QGraphicsSimpleTextItem* item : marks_)
        delete item;
    marks_.clear();
    markPlaces_.clear();
    removeAllSeries();
    for (QAbstractAxis* axis : axes()) {
        removeAxis(axis);
        delete axis;
    }
    categories_.clear();
    axisSeries_.clear();
    // Starting both bounds at 0 keeps zero inside the value range: values 3 and 7 give 0 to 7,
    // while -2 and 7 give -2 to 7.
    lowest_ = 0;
    highest_ = 0;
}

void Chart::setDefinition(const ChartDefinition& definition) {
    clearAll();
    definition_ = definition;
    setTitle(definition.title);

    QStringList labels;
    for (const Series& s : definition.series) {
        // The longest series that is not a pie names the categories; on equal length the first one
        // wins. Labels of the other series are not compared with it, as points are matched by
        // index alone.
        if (s.kind != SeriesKind::Pie && s.points.size() > labels.size()) {
            labels.clear();
            for (const ChartPoint& p : s.points)
                labels.append(p.label);
        }
        for (const ChartPoint& p : s.points) {
            lowest_ = std::min(lowest_, p.value);
            highest_ = std::max(highest_, p.value);
        }
    }
    categories_ = distinctCategories(labels);

    for (int i = 0; i < definition.series.size(); ++i) {
        const Series& s = definition.series[i];
        switch (s.kind) {
        case SeriesKind::Bar:
            addBarSeries(s, i);
            break;
        case SeriesKind::Line:
        case SeriesKind::Point:
            addXySeries(s, i);
            break;
        case SeriesKind::Pie:
            addPieSeries(s);
            break;
        }
    }
    attachAxes();

    legend()->setAlignment(Qt::AlignBottom);
    legend()->setVisible(definition.legend != LegendPosition::None);
    // A series without a name would otherwise leave a colour box with no text in the legend.
    for (QLegendMarker* marker : legend()->markers())
        if (marker->label().isEmpty())
            marker->setVisible(false);
    // Needed even though plotAreaChanged also places the marks: a new definition may leave the
    // plot area the same size, and then no signal comes.
    placeMarks();
}

void Chart::addBarSeries(const Series& s, int seriesIndex) {
    QAbstractBarSeries* series = nullptr;
    // Values 5 and 8 become the sets {5, 0} and {0, 8}. Stacking lets the zeros take no room, so
    // each bar keeps the full width and centre of its category; a plain QBarSeries would divide
    // the category between the sets.
    if (s.colorEachPoint) {
        // One set per bar, each with its value at its own category only: a colour and a legend
        // entry per bar.
        auto* stacked = new QStackedBarSeries;
        for (int i = 0; i < s.points.size(); ++i) {
            auto* set = new QBarSet(s.points[i].label);
            for (int k = 0; k < s.points.size(); ++k)
                *set << (k == i ? s.points[i].value : 0.0);
            set->setColor(paletteColor(i));
            set->setBorderColor(paletteColor(i).darker(150));
            stacked->append(set);
        }
        series = stacked;
    } else {
        auto* bars = new QBarSeries;
        auto* set = new QBarSet(s.name);
        for (const ChartPoint& p : s.points)
            *set << p.value;
        set->setColor(seriesColor(s, seriesIndex));
        bars->append(set);
        series = bars;
    }
    series->setBarWidth(0.7);
    addSeries(series);
    axisSeries_.append(series);
    if (s.marksVisible)
        for (int i = 0; i < s.points.size(); ++i)
            addMark(series, QPointF(i, s.points[i].value), s.points[i].value, 0);
}

// Draws a line or triangles. Each series made here is also entered in axisSeries_, since
// attachAxes connects just the series listed there.
void Chart::addXySeries(const Series& s, int seriesIndex) {
    auto makeSeries = [&](const QString& name, const QColor& color) -> QXYSeries* {
        QXYSeries* series = nullptr;
        if (s.kind == SeriesKind::Line) {
            auto* line = new QLineSeries;
            QPen pen(color);
            pen.setWidth(s.lineWidth);
            line->setPen(pen);
            series = line;
        } else {
            auto* scatter = new QScatterSeries;
            scatter->setMarkerShape(QScatterSeries::MarkerShapeTriangle);
            scatter->setMarkerSize(s.pointSize);
            scatter->setBorderColor(color.darker(150));
            series = scatter;
        }
        series->setName(name);
        series->setColor(color);
        addSeries(series);
        axisSeries_.append(series);
        return series;
    };

    // A mark stands clear of the triangle drawn round its point.
    const double pointClearance = s.kind == SeriesKind::Point ? s.pointSize / 2.0 : 0.0;

    if (s.kind == SeriesKind::Point && s.colorEachPoint) {
        // One series per point: a colour and a legend entry per point.
        for (int i = 0; i < s.points.size(); ++i) {
            QXYSeries* series = makeSeries(s.points[i].label, paletteColor(i));
            series->append(i, s.points[i].value);
            if (s.marksVisible)
                addMark(series, QPointF(i, s.points[i].value), s.points[i].value, pointClearance);
        }
        return;
    }

    QXYSeries* series = makeSeries(s.name, seriesColor(s, seriesIndex));
    for (int i = 0; i < s.points.size(); ++i) {
        series->append(i, s.points[i].value);
        // Only lines get here with colorEachPoint, as points have returned above. The series stays
        // whole, so the legend keeps one entry for it.
        if (s.colorEachPoint)
            series->setPointConfiguration(i, QXYSeries::PointConfiguration::Color, paletteColor(i));
        if (s.marksVisible)
            addMark(series, QPointF(i, s.points[i].value), s.points[i].value, pointClearance);
    }
}

// Pies stay out of axisSeries_, so a chart made only of them gets no axes. A negative value is
// drawn as an empty slice, though its label, when shown, still gives the real number.
void Chart::addPieSeries(const Series& s) {
    auto* pie = new QPieSeries;
    for (int i = 0; i < s.points.size(); ++i) {
        QPieSlice* slice = pie->append(s.points[i].label, std::max(0.0, s.points[i].value));
        slice->setColor(paletteColor(i));
        if (s.marksVisible) {
            slice->setLabel(formatValue(s.points[i].value));
            slice->setLabelVisible(true);
        }
    }
    addSeries(pie);
    // Legend entries take their text from the slice labels, which now hold values, so the names
    // are put back. The markers exist only once the series has been added.
    if (s.marksVisible) {
        // The legend keeps naming the slices; the slices show their values.
        const QList<QLegendMarker*> markers = legend()->markers(pie);
        for (int i = 0; i < markers.size() && i < s.points.size(); ++i)
            markers[i]->setLabel(s.points[i].label);
    }
}

void Chart::attachAxes() {
    if (axisSeries_.isEmpty())
        return;
    auto* categoryAxis = new QBarCategoryAxis;
    categoryAxis->append(categories_);
    addAxis(categoryAxis, Qt::AlignBottom);

    // The value axis is a category axis with a label at each tick, so the labels follow the
    // number mask (decimal comma, thousands dots) rather than a printf format.
    const ValueScale scale = valueScale(lowest_, highest_);
    auto* valueAxis = new QCategoryAxis;
    valueAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // Each category of this axis ends at its tick. Starting one step lower gives the lowest tick a
    // category of its own to end; setRange then keeps that extra step out of view.
    valueAxis->setStartValue(scale.minimum - scale.step);
    QStringList used;
    for (double tick : scale.ticks()) {
        QString label = formatValue(tick);
        // QCategoryAxis needs unique labels. With a mask without decimals, ticks such as 0 and 0.2
        // may both read "0", and the second would be lost.
        while (used.contains(label))   // a coarse mask can give two ticks the same text
            label += kInvisible;
        used.append(label);
        valueAxis->append(label, tick);
    }
    valueAxis->setRange(scale.minimum, scale.maximum);
    addAxis(valueAxis, Qt::AlignLeft);

    for (QAbstractSeries* series : axisSeries_) {
        series->attachAxis(categoryAxis);
        series->attachAxis(valueAxis);
    }
}

// Creates the label as a child of the chart, above the series, and records where it belongs;
// placeMarks positions it later, once the axes exist. The font never goes below 6 points, which
// also covers a font sized in pixels, whose point size is -1.
void Chart::addMark(QAbstractSeries* series, const QPointF& point, double value, double clearance) {
    auto* item = new QGraphicsSimpleTextItem(formatValue(value), this);
    QFont font = item->font();
    font.setPointSizeF(std::max(6.0, font.pointSizeF() * 0.85));
    item->setFont(font);
    item->setZValue(100);
    marks_.append(item);
    markPlaces_.append({item, series, point, clearance});
}

// Centres each mark on its point, above it for zero or more and below it for negatives. Screen y
// grows downwards: with clearance 5 the gap is 8, so a point at y 100 with a mark 12 high puts the
// mark's top at 80, or at 108 if negative.
void Chart::placeMarks() {
    for (const Mark& mark : markPlaces_) {
        const QPointF at = mapToPosition(mark.point, mark.series);
        const QRectF box = mark.item->boundingRect();
        const double gap = kMarkGap + mark.clearance;
        const double y = mark.point.y() < 0 ? at.y() + gap : at.y() - gap - box.height();
        mark.item->setPos(at.x() - box.width() / 2, y);
        // The plot area is widened by about the mark's own size, so a point right on its edge
        // keeps its mark while one far outside loses it.
        mark.item->setVisible(plotArea().adjusted(-box.width(), -box.height() - kMarkGap, box.width(), box.height())
                                  .contains(at));
    }
}

} // namespace chart
