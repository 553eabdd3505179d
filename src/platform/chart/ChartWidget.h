#pragma once

#include "platform/chart/ChartDefinition.h"

#include <QChartView>

namespace chart {

class Chart;

// The chart control of a window; setDefinition redraws it (after a run, for instance).
class ChartWidget : public QChartView {
    Q_OBJECT
public:
    explicit ChartWidget(QWidget* parent = nullptr);
    explicit ChartWidget(const ChartDefinition& definition, QWidget* parent = nullptr);

    void setDefinition(const ChartDefinition& definition);
    Chart* chartObject() const { return chart_; }

private:
    Chart* chart_;
};

} // namespace chart
