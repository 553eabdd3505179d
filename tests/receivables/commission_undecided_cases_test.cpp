// The answers docs/commissions.md gives to the cases the rule of order and due date leaves open,
// one row of the table each, so that a change of any of them is seen and decided on its own. Each
// history runs on this version's orders; what it checks is the answer as the page words it.

#include "CommissionRowsFixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace receivablestest;

namespace {

class CommissionUndecidedCases : public CommissionRowsFixture {
public:
    // Taken off its order by hand and deleted, as a master removes an instalment.
    void takeOffAndDelete(int key) {
        takeOffOrder(key);
        deleteManual(key);
    }
};

struct UndecidedCase {
    const char* answer;   // the page's answer
    std::function<void(CommissionUndecidedCases&)> history;
};

const UndecidedCase kCases[] = {
    {"the same balance brought twice: the first receipt that finds the rows releases them, the second nothing",
     [](CommissionUndecidedCases& f) {
         const int k = f.order.instalments[1];
         const QStringList own = f.keysNaming(k);
         f.receiveWhole(k);
         const int again = f.addCharge(f.order.codigo, f.order.dues[1], 500);
         f.receiveWhole(again);
         EXPECT_EQ(f.statesOfKeys(own, f.order.dues[1], 500), QStringLiteral("A1 S1"));
         EXPECT_EQ(f.keysNaming(k), own);
         EXPECT_EQ(f.released().size(), 2);
     }},
    {"several instalments waiting on one order and day: the first receipt of that day releases the first written's rows",
     [](CommissionUndecidedCases& f) {
         const QDate due = f.today.addDays(15);
         const auto o = f.postOrder({{due, 600}, {due, 400}});
         const QStringList first = f.keysNaming(o.instalments[0]), second = f.keysNaming(o.instalments[1]);
         f.takeOffAndDelete(o.instalments[0]);
         f.takeOffAndDelete(o.instalments[1]);
         const int h = f.addCharge(o.codigo, due, 400);
         f.receiveWhole(h);
         EXPECT_EQ(f.statesOfKeys(first, due, 400), QStringLiteral("A1 S1"));
         EXPECT_EQ(f.statesOfKeys(second), QStringLiteral("A0 S0"));
     }},
    {"several instalments waiting on one order and day: of receipts made before the deletion, the one entered first",
     [](CommissionUndecidedCases& f) {
         const QDate due = f.today.addDays(15);
         const auto o = f.postOrder({{due, 600}, {due, 400}});
         const QStringList first = f.keysNaming(o.instalments[0]), second = f.keysNaming(o.instalments[1]);
         const int h1 = f.addCharge(o.codigo, due, 610);
         const int h2 = f.addCharge(o.codigo, due, 390);
         f.receiveWhole(h2);
         f.receiveWhole(h1);
         EXPECT_EQ(f.released().size(), 0);
         f.takeOffAndDelete(o.instalments[0]);
         EXPECT_EQ(f.statesOfKeys(first, due, 610), QStringLiteral("A1 S1"));
         f.takeOffAndDelete(o.instalments[1]);
         EXPECT_EQ(f.statesOfKeys(second, due, 390), QStringLiteral("A1 S1"));
     }},
    {"a receipt that took the rows as a receivable of their order and day, reversed: the rows stay with it, pending",
     [](CommissionUndecidedCases& f) {
         f.fundAccount();
         const int k = f.order.instalments[1];
         const QStringList own = f.keysNaming(k);
         f.takeOffAndDelete(k);
         const int h = f.addCharge(f.order.codigo, f.order.dues[1], 500);
         f.receiveWhole(h);
         EXPECT_EQ(f.statesOfKeys(own, f.order.dues[1], 500), QStringLiteral("A1 S1"));
         f.reverseSettled(h, 500);
         EXPECT_EQ(f.statesOfKeys(own), QStringLiteral("A0 S0"));
         EXPECT_EQ(f.keysNaming(h), own);
         const int other = f.addCharge(f.order.codigo, f.order.dues[1], 500);
         f.receiveWhole(other);
         EXPECT_EQ(f.statesOfKeys(own), QStringLiteral("A0 S0"));
         f.receiveWhole(h);
         EXPECT_EQ(f.statesOfKeys(own, f.order.dues[1], 500), QStringLiteral("A1 S1"));
     }},
    {"a receivable of the day paid and reversed before the deletion takes the rows so too",
     [](CommissionUndecidedCases& f) {
         f.fundAccount();
         const int k = f.order.instalments[1];
         const QStringList own = f.keysNaming(k);
         const int h = f.addCharge(f.order.codigo, f.order.dues[1], 500);
         f.receiveWhole(h);
         f.reverseSettled(h, 500);
         f.takeOffAndDelete(k);
         EXPECT_EQ(f.statesOfKeys(own), QStringLiteral("A0 S0"));
         EXPECT_EQ(f.keysNaming(h), own);
     }},
    {"a charge by hand on the day of an open instalment's rows releases nothing of them until that instalment is taken off its order",
     [](CommissionUndecidedCases& f) {
         const int k = f.order.instalments[2];
         const QStringList own = f.keysNaming(k);
         const int h = f.addCharge(f.order.codigo, f.order.dues[2], 500);
         f.receiveWhole(h);
         EXPECT_EQ(f.statesOfKeys(own), QStringLiteral("A0 S0"));
         f.takeOffOrder(k);
         EXPECT_EQ(f.statesOfKeys(own, f.order.dues[2], 500), QStringLiteral("A1 S1"));
     }},
    {"a charge by hand on the day of an open instalment's rows releases nothing of them until that instalment is deleted",
     [](CommissionUndecidedCases& f) {
         const int k = f.order.instalments[2];
         const QStringList own = f.keysNaming(k);
         const int h = f.addCharge(f.order.codigo, f.order.dues[2], 500);
         f.receiveWhole(h);
         EXPECT_EQ(f.statesOfKeys(own), QStringLiteral("A0 S0"));
         f.deleteManual(k);
         EXPECT_EQ(f.statesOfKeys(own, f.order.dues[2], 500), QStringLiteral("A1 S1"));
     }},
    {"a receivable taken off its order: its own receipt still releases the rows that name it",
     [](CommissionUndecidedCases& f) {
         const int k = f.order.instalments[1];
         const QStringList own = f.keysNaming(k);
         f.takeOffOrder(k);
         f.receiveWhole(k);
         EXPECT_EQ(f.statesOfKeys(own, f.order.dues[1], 500), QStringLiteral("A1 S1"));
     }},
    {"a receivable taken off its order: unless one of that order and day brought the money first",
     [](CommissionUndecidedCases& f) {
         const int k = f.order.instalments[1];
         const QStringList own = f.keysNaming(k);
         f.takeOffOrder(k);
         const int h = f.addCharge(f.order.codigo, f.order.dues[1], 450);
         f.receiveWhole(h);
         EXPECT_EQ(f.statesOfKeys(own, f.order.dues[1], 450), QStringLiteral("A1 S1"));
         f.receiveWhole(k);
         EXPECT_EQ(f.statesOfKeys(own, f.order.dues[1], 450), QStringLiteral("A1 S1"));
         EXPECT_EQ(f.released().size(), 2);
     }},
    {"a receivable taken off its order, moved to another day: the rows go with it",
     [](CommissionUndecidedCases& f) {
         const int k = f.order.instalments[1];
         const QStringList own = f.keysNaming(k);
         const QDate moved = f.order.dues[1].addDays(7);
         f.takeOffOrder(k);
         f.alterManual(k, QString(), moved);
         EXPECT_EQ(f.keysNaming(k), own);
         EXPECT_EQ(f.statesOfKeys(own, moved), QStringLiteral("A0 S0"));
         f.receiveWhole(k);
         EXPECT_EQ(f.statesOfKeys(own, moved, 500), QStringLiteral("A1 S1"));
     }},
    {"a programmed instalment of a whole balance moved to another day: the rows stay on the source's day",
     [](CommissionUndecidedCases& f) {
         const int k = f.order.instalments[1];
         const QStringList own = f.keysNaming(k);
         const int p = f.split(k, 500, f.today.addDays(30));
         f.alterData(p, f.today.addDays(45));
         EXPECT_EQ(f.statesOfKeys(own, f.order.dues[1]), QStringLiteral("A0 S0"));
         f.receiveWhole(p);
         EXPECT_EQ(f.statesOfKeys(own, f.order.dues[1], 500), QStringLiteral("A1 S1"));
     }},
    {"a source reopened after a receipt of its day took the rows its split moved: they stay with that receipt",
     [](CommissionUndecidedCases& f) {
         f.fundAccount();
         const int k = f.order.instalments[1];
         const QStringList own = f.keysNaming(k);
         const int p = f.split(k, 500, f.today.addDays(30));
         const int h = f.addCharge(f.order.codigo, f.order.dues[1], 500);
         f.takeOffAndDelete(p);
         f.receiveWhole(h);
         EXPECT_EQ(f.keysNaming(h), own);
         EXPECT_EQ(f.statesOfKeys(own, f.order.dues[1], 500), QStringLiteral("A1 S1"));
         f.estorno(k, 500);
         f.receiveWhole(k);
         EXPECT_EQ(f.keysNaming(h), own);
         EXPECT_EQ(f.statesOfKeys(own, f.order.dues[1], 500), QStringLiteral("A1 S1"));
         EXPECT_EQ(f.released().size(), 4);   // these and the funding instalment's
     }},
};

class UndecidedCaseRow : public CommissionUndecidedCases, public ::testing::WithParamInterface<int> {};

TEST_P(UndecidedCaseRow, GivesThePagesAnswer) {
    const UndecidedCase& c = kCases[GetParam()];
    SCOPED_TRACE(c.answer);
    c.history(*this);
}

INSTANTIATE_TEST_SUITE_P(Answers, UndecidedCaseRow, ::testing::Range(0, int(std::size(kCases))));

} // namespace
