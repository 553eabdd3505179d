/*
 * Checks how the rows of a query become chart points. The fixture fills a small table in a
 * database of its own and keeps a transaction on it; the tests read that table through a db::Query
 * and pass it to pointsFromQuery with the names of the label and value columns. One test reads an
 * open, filtered query, the other one that was never opened.
 */
#include "platform/chart/ChartData.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace chart;

namespace {

class ChartData : public ::testing::Test {
protected:
    void SetUp() override {
        t.exec(QStringLiteral("CREATE TABLE GRAFICO_TESTE (CODIGO INTEGER NOT NULL PRIMARY KEY, MES VARCHAR(10), "
                              "VALOR DOUBLE PRECISION, USUARIO INTEGER)"));
        t.exec(QStringLiteral("INSERT INTO GRAFICO_TESTE VALUES (1, 'MAR', 1500.25, 7)"));
        t.exec(QStringLiteral("INSERT INTO GRAFICO_TESTE VALUES (2, 'ABR', NULL, 7)"));
        t.exec(QStringLiteral("INSERT INTO GRAFICO_TESTE VALUES (3, 'MAI', 320, 8)"));
        t.exec(QStringLiteral("INSERT INTO GRAFICO_TESTE VALUES (4, 'JUN', -12.5, 7)"));
    }
    testsupport::TestDatabase t;
    // Declared after t, so it is built on a live database and destroyed before it.
    db::Transaction tr{t.db()};
};

} // namespace

TEST_F(ChartData, RowsBecomePointsInTheDatasetsOrderAsFiltered) {
    db::Query q(tr, QStringLiteral("SELECT * FROM GRAFICO_TESTE ORDER BY CODIGO"));
    q.open();
    q.setFilter(QStringLiteral("USUARIO = '7'"));
    q.setFiltered(true);
    // Zero-based: the second row the filter lets through, ABR. The scroll counter is set only
    // after this move, so it counts what the reading itself causes.
    q.moveTo(1);
    int scrolls = 0;
    q.afterScroll = [&](db::Query&) { ++scrolls; };

    const QVector<ChartPoint> points = pointsFromQuery(q, QStringLiteral("MES"), QStringLiteral("VALOR"));
    ASSERT_EQ(points.size(), 3);
    const QStringList labels{points[0].label, points[1].label, points[2].label};
    EXPECT_EQ(labels, (QStringList{QStringLiteral("MAR"), QStringLiteral("ABR"), QStringLiteral("JUN")}));
    EXPECT_DOUBLE_EQ(points[0].value, 1500.25);
    EXPECT_DOUBLE_EQ(points[1].value, 0);   // empty value
    EXPECT_DOUBLE_EQ(points[2].value, -12.5);
    // recNo counts from 1, so 2 is still ABR: reading the points must leave the caller's position
    // alone and fire no scroll event.
    EXPECT_EQ(q.recNo(), 2);
    EXPECT_EQ(scrolls, 0);
}

TEST_F(ChartData, AClosedDatasetGivesAnEmptyChart) {
    db::Query q(tr, QStringLiteral("SELECT * FROM GRAFICO_TESTE"));
    EXPECT_TRUE(pointsFromQuery(q, QStringLiteral("MES"), QStringLiteral("VALOR")).isEmpty());
}
