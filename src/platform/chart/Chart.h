#pragma once

#include "platform/chart/ChartDefinition.h"

#include <QChart>
#include <QList>

class QAbstractSeries;
class QGraphicsSimpleTextItem;

namespace chart {

// A chart drawn from a definition: categories along the bottom, values up the side with the
// definition's number mask, value marks kept beside their bars and points as the plot area
// moves. Animations are off, so what is drawn is final at once.
class Chart : public QChart {
    Q_OBJECT
public:
    explicit Chart(QGraphicsItem* parent = nullptr);
    explicit Chart(const ChartDefinition& definition, QGraphicsItem* parent = nullptr);

    void setDefinition(const ChartDefinition& definition);
    const ChartDefinition& definition() const { return definition_; }

    // The value marks, in the order of the series and their points.
    const QList<QGraphicsSimpleTextItem*>& marks() const { return marks_; }

private:
    struct Mark {
        QGraphicsSimpleTextItem* item;
        QAbstractSeries* series;
        QPointF point;
        double clearance;   // room the point's own drawing takes
    };

    void clearAll();
    void addXySeries(const Series& s, int seriesIndex);
    void addBarSeries(const Series& s, int seriesIndex);
    void addPieSeries(const Series& s);
    void addMark(QAbstractSeries* series, const QPointF& point, double value, double clearance);
    void attachAxes();
    void placeMarks();
    QString formatValue(double value) const;

    ChartDefinition definition_;
    QStringList categories_;
    double lowest_ = 0;
    double highest_ = 0;
    QList<QAbstractSeries*> axisSeries_;
    QList<Mark> markPlaces_;
    QList<QGraphicsSimpleTextItem*> marks_;
};

// Category labels as the axis needs them: equal labels are told apart invisibly, so two rows of
// the same day stay two categories.
QStringList distinctCategories(const QStringList& labels);

} // namespace chart
