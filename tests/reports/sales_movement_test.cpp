// The sales movement of a period: one row per day of the orders, the period's total, the line of
// the days and the printed list with its sums, percentages and red lines.

#include "platform/db/Transaction.h"
#include "SalesFixture.h"

#include "platform/chart/ChartWidget.h"
#include "platform/db/Query.h"
#include "platform/report/PageModel.h"
#include "platform/ui/DbGrid.h"
#include "reports/PeriodReport.h"
#include "reports/ReportWindows.h"
#include "reports/U_Relven.h"
#include "shell/WindowRegistry.h"
#include "support/FirstValue.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "support/QStringPrinter.h"

using namespace testsupport;
using reportstest::march;

namespace {

// One row of X_MOVITEMP3 as the tests compare it; day is N_VENDAS, the number the chart's points
// carry, kept apart from the full date because two months can share it.
struct DayRow {
    int day;
    QDate date;
    QString customer;
    double total;
};

// Each test gets its own window, built only after the orders are seeded, so whatever the window
// reads on opening already finds them. The period is typed through run(), and the results are read
// from the window, from its print or from the work table.
class SalesMovement : public reportstest::SalesFixture {
protected:
    void SetUp() override {
        seedSales();
        w = std::make_unique<TF_Relven>();
        activate(w.get());
    }
    // Goes the user's way: both dates typed, then the button. It does not look at the outcome, so
    // a test of a refused period must announce the message before calling it.
    void run(const char* from, const char* to) {
        w->MaskEdit1()->setText(QString::fromLatin1(from));
        w->MaskEdit2()->setText(QString::fromLatin1(to));
        click(w->BitBtn2());
    }
    // The user's work rows as another workstation reads them, in the chart's order.
    std::vector<DayRow> dayRows() {
        // A transaction of its own sees only what the window has committed; work rows left
        // uncommitted by a run would be missing here.
        db::Transaction tr(t.db());
        // USUARIO 1 is the user the window runs as in these tests. Ordering by day number first
        // puts 5 March and 5 April next to each other, the earlier date in front.
        db::Query q(tr, QStringLiteral("SELECT N_VENDAS, DATA, DESCRICAO, TOTAL_VISTA FROM X_MOVITEMP3 "
                                       "WHERE USUARIO = 1 ORDER BY N_VENDAS, DATA"));
        q.open();
        std::vector<DayRow> rows;
        for (; !q.eof(); q.next())
            rows.push_back({static_cast<int>(q.fieldByName(QStringLiteral("N_VENDAS")).asInteger()),
                            q.fieldByName(QStringLiteral("DATA")).asDate(),
                            q.fieldByName(QStringLiteral("DESCRICAO")).asString(),
                            q.fieldByName(QStringLiteral("TOTAL_VISTA")).asFloat()});
        return rows;
    }
    std::unique_ptr<TF_Relven> w;
};

} // namespace

TEST_F(SalesMovement, EachDayAddsUpItsOrdersAndTheLineFollowsTheDays) {
    // Another user's rows and this user's rows of an earlier run.
    insert(QStringLiteral("X_MOVITEMP3"), {{QStringLiteral("COD1"), 900}, {QStringLiteral("USUARIO"), 2}});
    // If the run kept this row, dayRows() would return it first, as day 3 with 77, and the size
    // check below would find four rows instead of three.
    insert(QStringLiteral("X_MOVITEMP3"), {{QStringLiteral("COD1"), 901}, {QStringLiteral("USUARIO"), 1},
                                           {QStringLiteral("N_VENDAS"), 3}, {QStringLiteral("TOTAL_VISTA"), 77.0}});
    run("01/03/2024", "31/03/2024");

    // Day 5 holds two orders, 101 and 102, which become one row of 1500. The three days add up to
    // 1500 + 2000 + 800 = 4300, the total the label shows.
    const DayRow expected[] = {{5, march(5), QStringLiteral("JOSE"), 1500},   // the day's later order names it
                               {12, march(12), QStringLiteral("PEDRO"), 2000},
                               {20, march(20), QStringLiteral("CLIENTE SEM CADASTRO"), 800}};
    const std::vector<DayRow> rows = dayRows();
    // The sizes must agree before the loop, since expected is indexed by the position in rows.
    ASSERT_EQ(rows.size(), std::size(expected));
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].day, expected[i].day) << i;
        EXPECT_EQ(rows[i].date, expected[i].date) << i;
        EXPECT_EQ(rows[i].customer, expected[i].customer) << i;
        EXPECT_DOUBLE_EQ(rows[i].total, expected[i].total) << i;
    }
    // Emptying the work rows is limited to the user's own: the row of user 2 has to survive the
    // run.
    EXPECT_EQ(firstValue(t.db(), QStringLiteral("SELECT COUNT(*) FROM X_MOVITEMP3 WHERE USUARIO = 2")).toInt(), 1);

    // Orders only, of a value above zero, in date order; the quote and order 107 (value 0) are out.
    EXPECT_EQ(w->Label12()->text(), QStringLiteral("4.300,00"));
    // This walks the window's own query, so it checks the order of the rows as well as their
    // codes, and leaves the query at its end.
    QList<int> orders;
    for (w->Qy_Movimento().first(); !w->Qy_Movimento().eof(); w->Qy_Movimento().next())
        orders << w->Qy_Movimento().fieldByName(QStringLiteral("CODIGO")).asInteger();
    EXPECT_EQ(orders, (QList<int>{101, 102, 103, 104}));
    // The grid lists the four orders, not the three day rows behind the chart.
    EXPECT_EQ(w->DBGrid1()->model()->rowCount(), 4);
    EXPECT_EQ(w->ProgressBar1()->value(), w->ProgressBar1()->maximum());

    // An empty list must stop the test here, because the next line reads the first series.
    ASSERT_EQ(w->chartDefinition().series.size(), 1);
    EXPECT_EQ(w->chartDefinition().series[0].kind, chart::SeriesKind::Line);
    EXPECT_EQ(chartPoints(*w), (QStringList{"5=1500", "12=2000", "20=800"}));
}

TEST_F(SalesMovement, DaysOfTwoMonthsStandSideBySideAndASingleDayDrawsNoLine) {
    run("01/03/2024", "30/04/2024");
    // A point is labelled by its day number alone, yet the two fifths stay separate points of 1500
    // and 300 instead of one of 1800. The April order raises the total from 4300 to 4600.
    EXPECT_EQ(chartPoints(*w), (QStringList{"5=1500", "5=300", "12=2000", "20=800"}));
    EXPECT_EQ(w->Label12()->text(), QStringLiteral("4.600,00"));

    // A second run on the same window must replace the first one's results. One day gives a single
    // point, which makes no line, so the definition has no series at all, while the total and the
    // grid are still filled.
    run("12/03/2024", "12/03/2024");
    EXPECT_TRUE(w->chartDefinition().series.isEmpty());
    EXPECT_EQ(w->Label12()->text(), QStringLiteral("2.000,00"));
    EXPECT_EQ(w->DBGrid1()->model()->rowCount(), 1);
}

TEST_F(SalesMovement, ADateThatIsNoDateIsToldAndRunsNothing) {
    // The message has to be expected before the click that raises it, once for each of the two
    // runs.
    scripted.messages().expectMessage(reports::kInvalidPeriod);
    // 31 February fits the mask but is not in the calendar; the second run has a valid start and
    // an end left blank, so both fields are covered.
    run("31/02/2024", "31/03/2024");
    scripted.messages().expectMessage(reports::kInvalidPeriod);
    run("01/03/2024", "  /  /    ");
    // The refusal comes before any work: the query was never opened, and the count, taken over all
    // users, finds no row written.
    EXPECT_FALSE(w->Qy_Movimento().isActive());
    EXPECT_EQ(firstValue(t.db(), QStringLiteral("SELECT COUNT(*) FROM X_MOVITEMP3")).toInt(), 0);
}

TEST_F(SalesMovement, ThePrintHasTheChartInItsTitleAndTheOrdersWithTheirShares) {
    run("01/03/2024", "31/03/2024");
    const report::Document doc = printed(w->BitBtn3());
    ASSERT_EQ(doc.pageCount(), 1);
    const report::Page& page = doc.pages[0];
    EXPECT_TRUE(page.containsText(QStringLiteral("MARMORARIA MODELO")));
    EXPECT_TRUE(page.containsText(QStringLiteral("Movimentação de Vendas:  01/03/2024    Até   31/03/2024")));
    EXPECT_TRUE(page.containsText(QStringLiteral(": 4.300,00")));

    const report::Element* chart = page.find(QStringLiteral("DBChart1"));
    // A missing chart must end the test here, as the checks below read through the pointer.
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->kind, report::ElementKind::Picture);
    EXPECT_EQ(chart->band, QStringLiteral("TitleBand1"));
    EXPECT_FALSE(chart->image.isNull());
    // The line is drawn: not every pixel of the picture is white.
    bool drawn = false;
    // Looks at every third pixel in both directions and stops at the first that is not white,
    // which is enough to tell a drawn chart from an empty picture.
    for (int y = 0; y < chart->image.height() && !drawn; y += 3)
        for (int x = 0; x < chart->image.width() && !drawn; x += 3)
            drawn = chart->image.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_TRUE(drawn);

    EXPECT_EQ(column(doc, "CODIGO"), (QStringList{"101", "102", "103", "104"}));
    // 100,00 is 10 % of order 101's 1000 and 60,00 is 12 % of order 102's 500; together they give
    // the 160,00 of SomaDesconto below.
    EXPECT_EQ(column(doc, "DESCONTO"), (QStringList{"100,00", "60,00", "0,00", "0,00"}));
    EXPECT_EQ(column(doc, "IND_COMARQ"), (QStringList{"5", "0", "5", "5"}));
    // A discount of exactly the limit (10 %) prints black; order 102's 12 % red.
    const auto values = page.findAll(QStringLiteral("VALOR"));
    // The colours are read by position, in the order of the printed codes, so index 1 is order
    // 102.
    ASSERT_EQ(values.size(), 4u);
    EXPECT_EQ(values[0]->color, QColor(Qt::black));
    EXPECT_EQ(values[1]->color, QColor(Qt::red));
    // The red covers the customer's name too, not just the value.
    EXPECT_EQ(page.findAll(QStringLiteral("NOMCLI"))[1]->color, QColor(Qt::red));
    EXPECT_EQ(values[2]->color, QColor(Qt::black));

    // The percentages are the sums over the total sold, not averages of the orders' own rates: 129
    // / 4300 = 3,00 %, 190 / 4300 = 4,42 % and 160 / 4300 = 3,72 %.
    const struct { const char* item; const char* text; } summary[] = {
        {"SomaComissao", "129,00"}, {"SomaDesconto", "160,00"}, {"SomaRT", "190,00"}, {"SomaTotal", "4.300,00"},
        {"NumeroPedidos", "4"}, {"PercComissao", "3,00"}, {"PercRT", "4,42"}, {"PercDesconto", "3,72"},
        {"TotalVendido", "4.300,00"}};
    for (const auto& s : summary)
        EXPECT_EQ(single(doc, s.item), QString::fromLatin1(s.text)) << s.item;

    // The preview runs the report again: the sums start from zero each time.
    const report::Document again = printed(w->BitBtn3());
    // Sums carried over from the first print would show 8.600,00 here.
    EXPECT_EQ(single(again, "SomaTotal"), QStringLiteral("4.300,00"));
}

TEST_F(SalesMovement, ASingleDayPrintsNoChartAndItsOrdersRightBelowTheTotal) {
    run("12/03/2024", "12/03/2024");
    const report::Document doc = printed(w->BitBtn3());
    ASSERT_EQ(doc.pageCount(), 1);
    const report::Page& page = doc.pages[0];
    // The chart must be absent from the page altogether, not present as a blank picture.
    EXPECT_EQ(page.find(QStringLiteral("DBChart1")), nullptr);
    const report::Element* total = page.find(QStringLiteral("QRLabelTotal"));
    const report::Element* order = page.find(QStringLiteral("CODIGO"));
    ASSERT_NE(total, nullptr);
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->text(), QStringLiteral("103"));
    // Measures from the bottom of the total to the top of the first order; a gap of 10 mm or more
    // would mean that the room for the chart was kept although nothing is drawn in it.
    EXPECT_LT(order->rect.top() - total->rect.bottom(), 10.0);   // millimetres
}

TEST_F(SalesMovement, PrintedBeforeAnyRunItListsNothingAndDividesByNothing) {
    // No run has taken place, so the total sold that the percentages divide by is zero, and the
    // print must still come out with 0,00.
    const report::Document doc = printed(w->BitBtn3());
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(column(doc, "CODIGO").isEmpty());
    EXPECT_EQ(single(doc, "NumeroPedidos"), QStringLiteral("0"));
    EXPECT_EQ(single(doc, "PercDesconto"), QStringLiteral("0,00"));
}

TEST_F(SalesMovement, TheMainMenuOpensTheWindowInPlaceOfItsStandIn) {
    // The registration must come before createWindow, which finds the window by its name.
    reports::registerWindows();
    // The window has no parent, so the unique_ptr is what deletes it.
    std::unique_ptr<QDialog> opened(shell::createWindow(QStringLiteral("TF_Relven"), nullptr));
    EXPECT_NE(dynamic_cast<TF_Relven*>(opened.get()), nullptr);
    EXPECT_EQ(opened->objectName(), QStringLiteral("F_Relven"));
}
