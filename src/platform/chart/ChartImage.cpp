/*
 * Paints a chart without any window by placing it in a temporary scene and rendering that onto an
 * image; the PNG writer saves the same image.
 */
#include "platform/chart/ChartImage.h"

#include "platform/chart/Chart.h"

#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QPainter>

namespace chart {

QImage renderChart(const ChartDefinition& definition, const QSize& size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    // An empty size makes a null QImage, which cannot be painted on; saving it fails, so
    // saveChartPng returns false.
    if (size.isEmpty())
        return image;

    QGraphicsScene scene;
    auto* chart = new Chart(definition);
    scene.addItem(chart);   // the scene owns the chart
    chart->setBackgroundRoundness(0);
    chart->setDropShadowEnabled(false);
    chart->setGeometry(QRectF(QPointF(0, 0), QSizeF(size)));
    // Lay the chart out now: without a view nothing else would before painting.
    if (chart->layout())
        chart->layout()->activate();
    // Scene and target rectangles are equal, so one scene unit is one pixel and nothing is scaled.
    scene.setSceneRect(QRectF(QPointF(0, 0), QSizeF(size)));

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    scene.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)), scene.sceneRect());
    return image;
}

bool saveChartPng(const ChartDefinition& definition, const QSize& size, const QString& path) {
    return renderChart(definition, size).save(path, "PNG");
}

} // namespace chart
