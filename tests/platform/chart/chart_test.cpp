/*
 * Builds Chart objects from the sample definitions and from small ones made on the spot, then
 * inspects the Qt Charts objects inside them: series, axes, legend markers and value marks.
 * Nothing is rendered; the checks read properties, so they tell how each kind of series is mapped
 * to Qt's classes. The last test reuses one Chart for several definitions to see that nothing of
 * the former one is left.
 */
#include "ChartSamples.h"

#include "platform/chart/Chart.h"
#include "platform/chart/ChartPalette.h"

#include <QBarSet>
#include <QCategoryAxis>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QScatterSeries>
#include <QStackedBarSeries>

#include <gtest/gtest.h>

using namespace chart;

namespace {

QStringList markTexts(const Chart& c) {
    QStringList out;
    for (const QGraphicsSimpleTextItem* m : c.marks())
        out.append(m->text());
    return out;
}

// Gives null both when the chart has no vertical axis and when the first one is not a
// QCategoryAxis, so callers must check it before use.
QCategoryAxis* valueAxis(const Chart& c) {
    const auto axes = c.axes(Qt::Vertical);
    return axes.isEmpty() ? nullptr : qobject_cast<QCategoryAxis*>(axes.front());
}

} // namespace

TEST(Chart, BarsGetAColourAndALegendEntryEachWithTheirValuesMarked) {
    Chart c(samples::billing());
    EXPECT_EQ(c.title(), QStringLiteral("FATURAMENTO"));
    EXPECT_EQ(c.animationOptions(), QChart::NoAnimation);
    ASSERT_EQ(c.series().size(), 1);
    // One bar set per point, since a QBarSet carries a single colour and a single legend entry.
    // Stacking lets the sets share the category's place: for ABR the values are 0, 0, 0 and for
    // MAI they are 0, 0, 320.
    auto* bars = qobject_cast<QStackedBarSeries*>(c.series().front());
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(bars->count(), 3);
    QSet<QRgb> colours;
    for (int i = 0; i < 3; ++i) {
        QBarSet* set = bars->barSets()[i];
        EXPECT_EQ(set->label(), samples::months()[i].label);
        // Each bar stands on its own category only.
        for (int k = 0; k < 3; ++k)
            EXPECT_DOUBLE_EQ(set->at(k), k == i ? samples::months()[i].value : 0.0);
        colours.insert(set->color().rgb());
    }
    // Three distinct colours in the set mean that no two bars share one.
    EXPECT_EQ(colours.size(), 3);

    EXPECT_TRUE(c.legend()->isVisible());
    EXPECT_EQ(c.legend()->alignment(), Qt::AlignBottom);
    EXPECT_EQ(c.legend()->markers().size(), 3);
    EXPECT_EQ(markTexts(c), (QStringList{QStringLiteral("1.500,25"), QStringLiteral("0"), QStringLiteral("320")}));
}

// The axis top comes from the value scale and the label text from the mask. For 1500.25 the step
// is 500 and the top 2000; for 0.35 the step is 0.1 and the top 0.4. The last mask forces two
// decimals, so 4 reads "4,00", where the first two drop decimals that are not needed.
TEST(Chart, TheValueAxisIsLabelledWithTheNumberMask) {
    const struct {
        const char* mask;
        double highest;
        QStringList labels;
    } cases[] = {
        {"#,##0.##", 1500.25, {"0", "500", "1.000", "1.500", "2.000"}},
        {"#,##0.####", 0.35, {"0", "0,1", "0,2", "0,3", "0,4"}},
        {"##########,0.00", 4, {"0,00", "1,00", "2,00", "3,00", "4,00"}},
    };
    for (const auto& c : cases) {
        ChartDefinition d;
        d.valueFormat = QString::fromUtf8(c.mask);
        Series s;
        s.points = {{QStringLiteral("A"), c.highest}};
        d.series = {s};
        Chart chart(d);
        QCategoryAxis* axis = valueAxis(chart);
        ASSERT_NE(axis, nullptr);
        EXPECT_EQ(axis->categoriesLabels(), c.labels) << c.mask;
        EXPECT_DOUBLE_EQ(axis->min(), 0);
    }
}

TEST(Chart, LinesTakeTheirNamedColoursAndWidthAndTheLegendCanGo) {
    Chart c(samples::receiptsAndPayments());
    EXPECT_FALSE(c.legend()->isVisible());
    ASSERT_EQ(c.series().size(), 2);
    // The sample names its colours "blue" and "red"; they have to arrive as the pure RGB values.
    const QColor expected[] = {QColor(0, 0, 255), QColor(255, 0, 0)};
    for (int i = 0; i < 2; ++i) {
        auto* line = qobject_cast<QLineSeries*>(c.series()[i]);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->pen().width(), 4);
        EXPECT_EQ(line->color(), expected[i]);
        EXPECT_EQ(line->count(), 3);
    }
    EXPECT_TRUE(c.marks().isEmpty());
}

TEST(Chart, PointsAreTrianglesOfTheirSizeEachInItsColour) {
    Chart c(samples::result());
    // The definition holds one series of three points, but a QScatterSeries has one colour and one
    // name, so each point becomes a series of its own. Its x is the index of the point in the
    // definition, which keeps it over its own category.
    ASSERT_EQ(c.series().size(), 3);
    QSet<QRgb> colours;
    for (int i = 0; i < 3; ++i) {
        auto* points = qobject_cast<QScatterSeries*>(c.series()[i]);
        ASSERT_NE(points, nullptr);
        EXPECT_EQ(points->markerShape(), QScatterSeries::MarkerShapeTriangle);
        EXPECT_EQ(points->markerSize(), 10);
        EXPECT_EQ(points->name(), samples::result().series[0].points[i].label);
        EXPECT_EQ(points->at(0), QPointF(i, samples::result().series[0].points[i].value));
        colours.insert(points->color().rgb());
    }
    EXPECT_EQ(colours.size(), 3);
}

// A slice's own label shows the value, formatted as "1.500,25", so the legend marker has to be
// given the category name separately. A pie has no axes.
TEST(Chart, ASlicePerRowWithItsValueShownAndItsLabelInTheLegend) {
    ChartDefinition d;
    Series s;
    s.kind = SeriesKind::Pie;
    s.points = samples::months();
    s.marksVisible = true;
    d.series = {s};
    Chart c(d);
    auto* pie = qobject_cast<QPieSeries*>(c.series().front());
    ASSERT_NE(pie, nullptr);
    ASSERT_EQ(pie->count(), 3);
    EXPECT_EQ(pie->slices()[0]->label(), QStringLiteral("1.500,25"));
    EXPECT_TRUE(pie->slices()[0]->isLabelVisible());
    EXPECT_EQ(c.legend()->markers(pie)[0]->label(), QStringLiteral("MAR"));
    EXPECT_TRUE(c.axes().isEmpty());
}

// Going from bars with marks to lines without them must leave exactly two axes and no marks; a
// default definition then empties the chart altogether.
TEST(Chart, ANewDefinitionReplacesTheOldOne) {
    Chart c(samples::billing());
    c.setDefinition(samples::receiptsAndPayments());
    EXPECT_EQ(c.series().size(), 2);
    EXPECT_EQ(c.axes().size(), 2);
    EXPECT_TRUE(c.marks().isEmpty());
    c.setDefinition(ChartDefinition{});
    EXPECT_TRUE(c.series().isEmpty());
    EXPECT_TRUE(c.axes().isEmpty());
}
