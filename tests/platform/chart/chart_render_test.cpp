/*
 * Draws the sample charts into real images and judges them by counting pixels of exact colours and
 * by comparing positions. The ChartImage tests go through saveChartPng and renderChart; the
 * ChartWidget test shows a widget, reads the geometry of its marks and grabs its picture before
 * and after a second definition. The counts are compared with wide margins, so small differences
 * in drawing do not matter.
 */
#include "ChartSamples.h"

#include "platform/chart/Chart.h"
#include "platform/chart/ChartImage.h"
#include "platform/chart/ChartPalette.h"
#include "platform/chart/ChartWidget.h"

#include <QApplication>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace chart;

namespace {

// Counts exact matches only, so blended edge pixels are left out. Converting to RGB32 gives one
// 32-bit value per pixel; the alpha byte is forced to full because that format does not define it,
// while QColor::rgb() always sets it.
int pixelsOf(const QImage& image, const QColor& color) {
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    const QRgb want = color.rgb();
    int n = 0;
    for (int y = 0; y < img.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            n += (line[x] | 0xff000000) == want;
    }
    return n;
}

} // namespace

TEST(ChartImage, ABarChartSavedAsPngShowsEachBarInItsColourAndHeight) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("faturamento.png"));
    ASSERT_TRUE(saveChartPng(samples::billing(), QSize(640, 400), path));

    QImage png(path);
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(png.size(), QSize(640, 400));
    // MAR (1.500,25) is drawn far taller than MAI (320), both in their own colours; ABR (0) is
    // only its legend's square.
    const int mar = pixelsOf(png, paletteColor(0));
    const int abr = pixelsOf(png, paletteColor(1));
    const int mai = pixelsOf(png, paletteColor(2));
    // 1500.25 / 320 is about 4.7, so a factor of 3 leaves room for the legend squares, which are
    // counted with the bars.
    EXPECT_GT(mar, 3 * mai);
    EXPECT_GT(mai, 2 * abr);
    EXPECT_GT(abr, 0);
    EXPECT_GT(pixelsOf(png, Qt::white), 640 * 400 / 3);
}

TEST(ChartImage, LineWidthShowsInThePicture) {
    const QImage thin = renderChart(samples::receiptsAndPayments(1), QSize(600, 360));
    const QImage thick = renderChart(samples::receiptsAndPayments(4), QSize(600, 360));
    const int thinBlue = pixelsOf(thin, QColor(0, 0, 255));
    EXPECT_GT(thinBlue, 0);
    // Width 4 against width 1 should give well over twice the pure blue pixels, even with the
    // blended edges not counted.
    EXPECT_GT(pixelsOf(thick, QColor(0, 0, 255)), 2 * thinBlue);
    EXPECT_GT(pixelsOf(thick, QColor(255, 0, 0)), 0);
}

TEST(ChartImage, AnEmptyChartStillDraws) {
    ChartDefinition d = samples::billing();
    // The series stays but has no points, so neither a bar nor a legend square may show the first
    // palette colour.
    d.series[0].points.clear();
    const QImage image = renderChart(d, QSize(300, 200));
    EXPECT_EQ(image.size(), QSize(300, 200));
    EXPECT_EQ(pixelsOf(image, paletteColor(0)), 0);
    EXPECT_TRUE(renderChart(d, QSize()).isNull() || renderChart(d, QSize()).size().isEmpty());
}

TEST(ChartWidget, MarksSitAboveTheirBarsAndANewRunRedraws) {
    ChartWidget w;
    w.resize(640, 400);
    w.show();
    w.setDefinition(samples::billing());
    // Lets the pending layout and paint events run, so the positions read below are those on
    // screen.
    QApplication::processEvents();

    Chart* c = w.chartObject();
    ASSERT_EQ(c->marks().size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QGraphicsSimpleTextItem* mark = c->marks()[i];
        const QPointF top = c->mapToPosition(QPointF(i, samples::months()[i].value), c->series().front());
        // The mark's box is taken into the chart's coordinates, the same ones mapToPosition
        // answers in. There y grows downwards, so a bottom at or above the bar's top has the
        // smaller y, and at most 20 pixels may lie between them.
        const QRectF box = mark->mapRectToItem(c, mark->boundingRect());
        EXPECT_TRUE(mark->isVisible()) << i;
        EXPECT_LE(box.bottom(), top.y()) << i;
        EXPECT_GT(box.bottom(), top.y() - 20) << i;
        EXPECT_NEAR(box.center().x(), top.x(), 1.0) << i;
    }
    EXPECT_GT(pixelsOf(w.grab().toImage(), paletteColor(0)), 1000);

    w.setDefinition(samples::receiptsAndPayments());
    QApplication::processEvents();
    const QImage after = w.grab().toImage();
    // The bars of the first definition must be gone, not merely drawn over by the lines.
    EXPECT_EQ(pixelsOf(after, paletteColor(0)), 0);
    EXPECT_GT(pixelsOf(after, QColor(0, 0, 255)), 0);
}
