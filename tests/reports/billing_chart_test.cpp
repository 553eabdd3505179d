// The billing chart: the months of a span of up to two years, each month's billing, receipts and
// payments as the user's rows and as the five charts, the span checked before anything is touched.

#include "ShopYearFixture.h"

#include "platform/chart/ChartDefinition.h"
#include "platform/report/PageModel.h"
#include "reports/BillingMonths.h"
#include "reports/U_Fatura.h"
#include "support/FirstValue.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "support/QStringPrinter.h"

using namespace testsupport;

// The first test checks the expansion of a month span into months directly, with no window. The
// others open the billing window on a seeded year: span() puts the start and end into its four
// boxes, BitBtn1 runs the calculation, series() reads the points of a chart back as text, and
// BitBtn2 prints what the window holds. A run has to come before the print for the totals to be
// other than zero.
TEST(BillingMonths, SpansOfOneAndTwoYears) {
    // The count takes in both end months: March to December 2023 is 10, January and February 2024
    // add 2, which makes 12. January 2023 to March 2024 is 12 + 3 = 15.
    const struct { int m1, y1, m2, y2; int count; const char* first; const char* last; QDate lastDay; } cases[] = {
        {3, 2023, 2, 2024, 12, "MAR", "FEV", QDate(2024, 2, 29)},   // wraps into the second year
        {1, 2023, 3, 2024, 15, "JAN", "MAR", QDate(2024, 3, 31)},
        {2, 2023, 2, 2023, 1, "FEV", "FEV", QDate(2023, 2, 28)},
        {5, 2024, 3, 2024, 0, "", "", QDate()},                     // backwards within a year: none
        {12, 2023, 1, 2024, 2, "DEZ", "JAN", QDate(2024, 1, 31)}};
    for (const auto& c : cases) {
        const auto months = reports::billingMonths(c.m1, c.y1, c.m2, c.y2);
        ASSERT_TRUE(months.has_value());
        ASSERT_EQ(int(months->size()), c.count) << c.m1 << '/' << c.y1;
        // An empty list has no front() or back() to read, so the backwards case ends here.
        if (c.count == 0)
            continue;
        EXPECT_EQ(months->front().abbreviation, QLatin1String(c.first));
        EXPECT_EQ(months->back().abbreviation, QLatin1String(c.last));
        EXPECT_EQ(months->back().last, c.lastDay);
        EXPECT_EQ(months->front().first.day(), 1);
    }
    // No value at all is a different answer from the empty list above: the years themselves are
    // refused, while months backwards within one year give a valid span of nothing.
    EXPECT_FALSE(reports::billingMonths(1, 2024, 1, 2023).has_value());   // years backwards
    EXPECT_FALSE(reports::billingMonths(1, 2022, 1, 2024).has_value());   // three years
}

namespace {

class BillingChart : public reportstest::ShopYearFixture {
protected:
    // The year is seeded before the window exists, so whatever the window reads while opening
    // already finds the rows.
    void SetUp() override {
        seedYear();
        w = std::make_unique<TF_Fatura>();
        activate(w.get());
    }
    // The texts go through UTF-8 because of the cedilla in MARÇO; read as Latin-1 the month would
    // not match.
    void span(const char* m1, const char* y1, const char* m2, const char* y2) {
        w->ComboBox1()->setCurrentText(QString::fromUtf8(m1));
        w->ComboBox2()->setCurrentText(QString::fromUtf8(y1));
        w->ComboBox3()->setCurrentText(QString::fromUtf8(m2));
        w->ComboBox4()->setCurrentText(QString::fromUtf8(y2));
    }
    // Gives each point as label=value, so a whole chart compares as one list and a failure shows
    // every month.
    QStringList series(int chart, int index = 0) const {
        QStringList out;
        for (const chart::ChartPoint& p : w->chartDefinition(chart).series.value(index).points)
            out << p.label + QLatin1Char('=') + QString::number(p.value);
        return out;
    }
    std::unique_ptr<TF_Fatura> w;
};

} // namespace

TEST_F(BillingChart, EachMonthOfTheSpanAndTheTotals) {
    EXPECT_EQ(w->ComboBox2()->count(), 4);   // the years of the parameters, 2022 to 2025
    insert(QStringLiteral("X_MESFAT"), {{QStringLiteral("CODIGO"), 9000}, {QStringLiteral("USUARIO"), 2}});
    span("FEVEREIRO", "2024", "ABRIL", "2024");
    click(w->BitBtn1());
    EXPECT_EQ(series(0), (QStringList{"FEV=0", "MAR=4300", "ABR=300"}));
    EXPECT_EQ(series(1), (QStringList{"FEV=77", "MAR=1200", "ABR=250"}));   // 29 February counted
    EXPECT_EQ(series(2), (QStringList{"FEV=33", "MAR=400", "ABR=200"}));
    EXPECT_EQ(series(3, 0), series(1));
    EXPECT_EQ(series(3, 1), series(2));
    // The totals are the sums of the three charts above: 0 + 4300 + 300 = 4600, 77 + 1200 + 250 =
    // 1527 and 33 + 400 + 200 = 633.
    EXPECT_EQ(series(4), (QStringList{"Fatura=4600", "Rcto=1527", "Pgto=633"}));
    EXPECT_EQ(w->chartDefinition(0).series[0].kind, chart::SeriesKind::Bar);
    EXPECT_TRUE(w->chartDefinition(0).series[0].marksVisible);
    EXPECT_EQ(w->chartDefinition(1).series[0].lineWidth, 4);
    EXPECT_EQ(w->chartDefinition(4).series[0].kind, chart::SeriesKind::Point);
    EXPECT_EQ(w->Edit1()->text(), QStringLiteral("4.600,00"));
    EXPECT_EQ(w->Edit2()->text(), QStringLiteral("1.527,00"));
    EXPECT_EQ(w->Edit3()->text(), QStringLiteral("633,00"));
    // Another user's rows stay; one span per opening of the window.
    EXPECT_EQ(firstValue(t.db(), QStringLiteral("SELECT COUNT(*) FROM X_MESFAT WHERE USUARIO = 2")).toInt(), 1);
    EXPECT_EQ(firstValue(t.db(), QStringLiteral("SELECT COUNT(*) FROM X_MESRES WHERE USUARIO = 1")).toInt(), 3);
    EXPECT_FALSE(w->BitBtn1()->isEnabled());

    const report::Document doc = printed(w->BitBtn2());
    ASSERT_EQ(doc.pageCount(), 1);
    const report::Page& page = doc.pages[0];
    EXPECT_TRUE(page.containsText(QStringLiteral("GRÁFICO REFERENTE AO PERÍODO DE: FEVEREIRO/2024   ATÉ   ABRIL/2024")));
    EXPECT_TRUE(page.containsText(QStringLiteral("Total de Recebimentos no Período:  1.527,00")));
    for (int i = 1; i <= 5; ++i)
        EXPECT_NE(page.find(QStringLiteral("DBChart%1").arg(i)), nullptr) << i;
}

TEST_F(BillingChart, ASpanThatIsNoneIsToldBeforeAnythingIsEmptied) {
    // This row belongs to user 1, whose rows a run replaces, so it survives only if the check
    // comes first.
    insert(QStringLiteral("X_MESFAT"), {{QStringLiteral("CODIGO"), 9000}, {QStringLiteral("USUARIO"), 1}});
    // In order: years backwards, a span touching three years, a month without its cedilla, and a
    // year that is no number.
    const struct { const char *m1, *y1, *m2, *y2; } spans[] = {
        {"MARÇO", "2024", "MARÇO", "2023"}, {"MARÇO", "2022", "MARÇO", "2024"}, {"MARCO", "2024", "ABRIL", "2024"},
        {"MARÇO", "dois mil", "ABRIL", "2024"}};
    for (const auto& s : spans) {
        span(s.m1, s.y1, s.m2, s.y2);
        scripted.messages().expectMessage(kInvalidSpan);
        click(w->BitBtn1());
    }
    EXPECT_EQ(firstValue(t.db(), QStringLiteral("SELECT COUNT(*) FROM X_MESFAT")).toInt(), 1);
    // The button stays on after a refusal, unlike after a good run; the loop relies on this to
    // click it four times.
    EXPECT_TRUE(w->BitBtn1()->isEnabled());
}

TEST_F(BillingChart, LeavingTheFirstYearCopiesTheStartIntoTheEndAndPrintingFirstShowsNothing) {
    w->ComboBox1()->setCurrentText(QStringLiteral("JUNHO"));
    w->ComboBox2()->setFocus();
    w->ComboBox2()->setCurrentText(QStringLiteral("2023"));
    // Moving the focus is what makes ComboBox2 lose it and triggers the copy; setting the text
    // alone would not test that.
    w->ComboBox3()->setFocus();
    EXPECT_EQ(w->ComboBox3()->currentText(), QStringLiteral("JUNHO"));
    EXPECT_EQ(w->ComboBox4()->currentText(), QStringLiteral("2023"));

    const report::Document doc = printed(w->BitBtn2());
    EXPECT_TRUE(doc.pages[0].containsText(QStringLiteral("Total do Faturamento no Período:  0,00")));
}
