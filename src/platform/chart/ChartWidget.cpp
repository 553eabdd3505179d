#include "platform/chart/ChartWidget.h"

#include "platform/chart/Chart.h"

namespace chart {

// The chart is handed over at construction: the view owns it, and no default chart is made.
ChartWidget::ChartWidget(QWidget* parent) : QChartView(new Chart, parent), chart_(static_cast<Chart*>(chart())) {
    setRenderHint(QPainter::Antialiasing);
}

ChartWidget::ChartWidget(const ChartDefinition& definition, QWidget* parent) : ChartWidget(parent) {
    setDefinition(definition);
}

void ChartWidget::setDefinition(const ChartDefinition& definition) { chart_->setDefinition(definition); }

} // namespace chart
