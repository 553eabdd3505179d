// Instalments of an order: amounts with interest, due dates, the accepted counts and the check a
// hand edit must pass.

#include "orders_products/InstalmentPlan.h"

#include <gtest/gtest.h>

using namespace orders_products;

namespace {

// Checks the instalment rules by calling them directly on plain values, with no window or
// database. Generation, due dates and hand edits run through case tables, and today is an argument
// fixed by one constant, so results don't depend on the day of the run. The same financed amount
// links generation to hand edits: generated rows must sum to it, and edited rows are refused when
// they don't.
const QDate kToday(2025, 1, 10);

// With par1 and par2 left at 0 no interest arises, so financed is just total less entrada.
InstalmentTerms terms(double total, double entrada, int count, QDate first, double par1 = 0, double par2 = 0) {
    return InstalmentTerms{total, entrada, count, first, kToday, par1, par2};
}

} // namespace

TEST(InstalmentAmounts, WholeAmountsWithTheRestOnTheFirstRow) {
    struct Case {
        const char* what;
        InstalmentTerms t;
        double financed;
        std::vector<double> values;
    };
    const QDate inAMonth = kToday.addDays(30);
    // Later rows get the even share rounded to whole units and the first row takes the rest: 1000
    // in three gives 333, 333 and 1000 - 666 = 334. Interest is par1 percent per day beyond par2,
    // with each further instalment adding a flat 30 days, not calendar months: two rows give 60 -
    // 30 = 30 days, so 3 %. Starting five days ago gives -5 + 30 = 25 days, so 1025. At 13 rows
    // the term is 0, yet par2 of -10 still yields 10 days: 1010, less 12 times 78, leaves 74.
    const Case cases[] = {
        {"1000 in three", terms(1000, 0, 3, inAMonth), 1000, {334, 333, 333}},
        {"1000.50 in two: cents on the first", terms(1000.50, 0, 2, inAMonth), 1000.50, {500.50, 500}},
        {"down payment left out", terms(1250, 250, 4, inAMonth), 1000, {250, 250, 250, 250}},
        {"a tie rounds to even, down", terms(5, 0, 2, inAMonth), 5, {3, 2}},
        {"a tie rounds to even, up", terms(7, 0, 2, inAMonth), 7, {3, 4}},
        {"3 % over the 30 free days", terms(1000, 0, 2, inAMonth, 0.1, 30), 1030, {515, 515}},
        {"inside the free days: no interest", terms(1000, 0, 1, inAMonth, 0.1, 30), 1000, {1000}},
        {"13 instalments count no term", terms(1300, 0, 13, inAMonth, 0.1, 0),
         1300, {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100}},
        {"no term but negative free days", terms(1000, 0, 13, inAMonth, 0.1, -10),
         1010, {74, 78, 78, 78, 78, 78, 78, 78, 78, 78, 78, 78, 78}},
        {"first due date before today still generates", terms(1000, 0, 2, kToday.addDays(-5), 0.1, 0),
         1025, {513, 512}},
        {"none", terms(1000, 0, 0, inAMonth), 0, {}},
        {"too many", terms(1000, 0, 25, inAMonth), 0, {}},
    };
    for (const Case& c : cases) {
        const InstalmentPlan plan = generateInstalments(c.t);
        EXPECT_DOUBLE_EQ(plan.financed, c.financed) << c.what;
        // Must be fatal, since the last loop indexes plan.rows by the size of the expected values.
        ASSERT_EQ(plan.rows.size(), c.values.size()) << c.what;
        double sum = 0;
        for (std::size_t k = 0; k < plan.rows.size(); ++k) {
            sum += plan.rows[k].valor;
            EXPECT_EQ(plan.rows[k].parcela, static_cast<int>(k) + 1) << c.what;
        }
        if (!plan.rows.empty()) {
            EXPECT_NEAR(sum, c.financed, 1e-9) << c.what;
        }
        for (std::size_t k = 0; k < c.values.size(); ++k)
            EXPECT_DOUBLE_EQ(plan.rows[k].valor, c.values[k]) << c.what << " #" << k;
        EXPECT_DOUBLE_EQ(instalmentTotal(plan.rows), plan.rows.empty() ? 0 : c.financed) << c.what;
    }
}

TEST(InstalmentDueDates, MonthEndsClampedAndYearsWrapped) {
    struct Case {
        QDate first;
        int k;
        QDate due;
    };
    // k counts from 1, so k - 1 months are added to the first date, never to the previous due
    // date: from 31 January the third falls on 31 March, although the second was clamped to 28
    // February. February ends at 28 even in 2024, so 29 January also gives the 28th.
    const Case cases[] = {
        {QDate(2025, 1, 31), 1, QDate(2025, 1, 31)},  {QDate(2025, 1, 31), 2, QDate(2025, 2, 28)},
        {QDate(2025, 1, 31), 3, QDate(2025, 3, 31)},  {QDate(2025, 1, 31), 4, QDate(2025, 4, 30)},
        {QDate(2025, 1, 30), 2, QDate(2025, 2, 28)},  {QDate(2024, 1, 31), 2, QDate(2024, 2, 28)},   // leap year too
        {QDate(2024, 1, 29), 2, QDate(2024, 2, 28)},  {QDate(2025, 11, 15), 2, QDate(2025, 12, 15)},
        {QDate(2025, 11, 15), 3, QDate(2026, 1, 15)}, {QDate(2025, 12, 31), 13, QDate(2026, 12, 31)},
        {QDate(2025, 8, 31), 2, QDate(2025, 9, 30)},  {QDate(2025, 5, 31), 2, QDate(2025, 6, 30)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(instalmentDueDate(c.first, c.k), c.due) << c.first.toString(Qt::ISODate).toStdString() << " #" << c.k;
}

TEST(InstalmentCounts, OneToTwentyFour) {
    for (const auto& [count, accepted] : {std::pair{0, false}, {1, true}, {24, true}, {25, false}, {-1, false}})
        EXPECT_EQ(instalmentCountAccepted(count), accepted) << count;
    // The comparison is strict: a first instalment due today doesn't count as before today.
    EXPECT_TRUE(firstDueDateBeforeToday(kToday.addDays(-1), kToday));
    EXPECT_FALSE(firstDueDateBeforeToday(kToday, kToday));
}

TEST(InstalmentHandEdit, RowsMustAddUpToTheFinancedAmount) {
    const QDate d(2025, 2, 10);
    struct Case {
        const char* what;
        std::vector<Instalment> rows;
        bool refused;
    };
    // The sum must tolerate binary residue (333.99 + 333.01 + 333) yet catch one missing cent
    // (999.99). A zero amount or null date is refused even where the rows add up to 1000.
    const Case cases[] = {
        {"as generated", {{1, d, 334}, {2, d.addMonths(1), 333}, {3, d.addMonths(2), 333}}, false},
        {"moved between rows", {{1, d, 300}, {2, d.addMonths(1), 350}, {3, d.addMonths(2), 350}}, false},
        {"cents moved", {{1, d, 333.99}, {2, d.addMonths(1), 333.01}, {3, d.addMonths(2), 333}}, false},
        {"a cent short", {{1, d, 333.99}, {2, d.addMonths(1), 333}, {3, d.addMonths(2), 333}}, true},
        {"one row more", {{1, d, 334}, {2, d, 333}, {3, d, 333}, {4, d, 10}}, true},
        {"a row without an amount", {{1, d, 1000}, {2, d, 0}}, true},
        {"a row without a date", {{1, QDate(), 500}, {2, d, 500}}, true},
        {"no rows", {}, true},
    };
    for (const Case& c : cases) {
        const auto refusal = instalmentEditRefusal(c.rows, 1000);
        EXPECT_EQ(refusal.has_value(), c.refused) << c.what;
    }
    // Pins the whole text, including the dot for thousands and comma for decimals; value() throws,
    // failing the test, if nothing was refused.
    EXPECT_EQ(instalmentEditRefusal({{1, d, 999}}, 1000).value().toStdString(),
              "A soma das parcelas (999,00) não confere com o valor financiado (1.000,00). Corrija os valores das "
              "parcelas ou gere-as de novo.");
}
