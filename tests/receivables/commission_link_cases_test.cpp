// Histories of this version's orders that try the commission rows' link to their receivable: chains
// of programmed instalments undone one by one, a source's receipt reversed after its split, an
// order number emptied and typed back, due dates moved onto another instalment's day, charges
// entered by hand with an order's number, two orders of one customer on one day, and the same
// action twice from a stale copy. Each expectation is the rule as the shop is told it: a row naming a
// receivable that still stands is released exactly while that receivable's money is in (a split
// moves no row: its money comes through the programmed instalments), and any other row of an order
// and day goes to a receivable of that order and day no row names, split off none, whose money is in.

#include "CommissionRowsFixture.h"

#include <gtest/gtest.h>

using namespace receivablestest;

namespace {

class CommissionLinkCases : public CommissionRowsFixture {};

// A split of a split, then both undone from the end. A split moves no commission row: the rows name
// the first instalment throughout, on its order and due date, and wait for its money, which no
// programmed instalment deleted brings; the first instalment's receipt, its split taken back,
// releases them at last.
TEST_F(CommissionLinkCases, ChainOfSplitsUndoneFromItsEndGivesTheRowsBackStepByStep) {
    fundAccount();
    const int first = order.instalments[1];
    const QDate firstDue = order.dues[1];
    const QStringList own = keysNaming(first);
    const int p1 = split(first, 500, today.addDays(30));
    const int p2 = split(p1, 500, today.addDays(40));
    expectRowsOf(first, QStringLiteral("A0 S0"), firstDue, -1);
    EXPECT_EQ(statesOf(p2), QString());

    takeOffOrder(p2);
    deleteManual(p2);
    expectRowsOf(first, QStringLiteral("A0 S0"), firstDue, -1);

    estorno(p1, 500);   // the split's value taken back: p1 owes again, and brings the money
    expectRowsOf(first, QStringLiteral("A0 S0"), firstDue, -1);
    takeOffOrder(p1);
    deleteManual(p1);
    expectRowsOf(first, QStringLiteral("A0 S0"), firstDue, -1);

    estorno(first, 500);
    expectRowsOf(first, QStringLiteral("A0 S0"), firstDue, -1);
    receiveWhole(first);
    EXPECT_EQ(statesOfKeys(own, firstDue, 500), QStringLiteral("A1 S1"));
    // Nothing of the other instalments moved.
    for (int k : {order.instalments[0], order.instalments[2]})
        EXPECT_EQ(statesOf(k), QStringLiteral("A0 S0")) << k;
}

// The middle of a chain reopened by the reversal of its split: the first instalment's money comes
// through it again, and the rows, which name the first instalment (a split moves none), are released
// once by its receipt.
TEST_F(CommissionLinkCases, MiddleOfAChainReopenedReleasesItsRowsOnItsOwnReceipt) {
    fundAccount();
    const int first = order.instalments[1];
    const QStringList own = keysNaming(first);
    const int p1 = split(first, 500, today.addDays(30));
    const int p2 = split(p1, 500, today.addDays(40));
    reverseSettled(p1, 500);
    EXPECT_EQ(statesOfKeys(own), QStringLiteral("A0 S0"));
    EXPECT_EQ(keysNaming(first), own);
    receive(p1, 200);   // a part: nothing
    EXPECT_EQ(statesOfKeys(own), QStringLiteral("A0 S0"));
    receive(p1, 300);
    EXPECT_EQ(statesOfKeys(own, {}, 300), QStringLiteral("A1 S1"));
    receiveWhole(p2);   // the leftover instalment brings the money a second time: nothing more
    EXPECT_EQ(released().size(), 4);   // p1's and the funding instalment's
}

// The middle of a chain reopened and then deleted: the rows it took back go on to the first
// instalment, which its own reversal and receipt release; the end of the chain releases nothing.
TEST_F(CommissionLinkCases, MiddleOfAChainReopenedAndDeletedLeavesTheRowsToTheFirst) {
    fundAccount();
    const int first = order.instalments[1];
    const QStringList own = keysNaming(first);
    const int p1 = split(first, 500, today.addDays(30));
    const int p2 = split(p1, 500, today.addDays(40));
    estorno(p1, 500);
    takeOffOrder(p1);
    deleteManual(p1);
    receiveWhole(p2);
    EXPECT_EQ(statesOfKeys(own), QStringLiteral("A0 S0"));
    estorno(first, 500);
    receiveWhole(first);
    EXPECT_EQ(statesOfKeys(own, order.dues[1], 500), QStringLiteral("A1 S1"));
}

// A split of the whole reversed on its source, which the customer then pays: the source's receipt
// releases the rows, whole or in two parts, and the leftover programmed instalment, deleted before
// or after, takes nothing away.
TEST_F(CommissionLinkCases, SplitUndoneThenItsSourcePaidReleasesOnceWhicheverComesFirst) {
    fundAccount();
    const struct {
        const char* name;
        int instalment;
        bool estorno;       // the split's value taken back by "Estorno", or by "&Baixar"
        bool deleteFirst;   // the leftover programmed instalment deleted before the payment
        bool twoParts;
    } cases[] = {{"Estorno, paid whole, deleted after", 0, true, false, false},
                 {"&Baixar's reversal, paid in two parts, deleted after", 1, false, false, true},
                 {"Estorno, deleted before, paid in two parts", 2, true, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int source = order.instalments[c.instalment];
        const QStringList own = keysNaming(source);
        const int p = split(source, 500, today.addDays(20 + c.instalment));
        if (c.estorno)
            estorno(source, 500);
        else
            reverseSettled(source, 500);
        auto leftoverDeleted = [&] {
            takeOffOrder(p);
            deleteManual(p);
        };
        if (c.deleteFirst)
            leftoverDeleted();
        if (c.twoParts) {
            receive(source, 200);
            EXPECT_EQ(statesOfKeys(own), QStringLiteral("A0 S0"));
            receive(source, 300);
        } else {
            receive(source, 500);
        }
        EXPECT_EQ(statesOfKeys(own, order.dues[c.instalment], c.twoParts ? 300 : 500), QStringLiteral("A1 S1"));
        if (!c.deleteFirst)
            leftoverDeleted();
        EXPECT_EQ(statesOfKeys(own), QStringLiteral("A1 S1"));
    }
}

// A split of the whole leaves the rows naming the source, on its order and day, whatever day the
// programmed instalment is moved to; deleted while the source is settled by it, the source's money
// never comes: the instalment entered again by hand on its own due date releases them, paid before
// or after the deletion, its reversal leaves them pending naming the source again, and a receivable
// of the programmed instalment's day releases nothing.
TEST_F(CommissionLinkCases, SplitWholeDeletedLeavesTheRowsOnTheSourcesDay) {
    fundAccount();
    for (const bool paidFirst : {false, true}) {
        SCOPED_TRACE(paidFirst ? "entered again and paid before the deletion" : "entered again after the deletion");
        const int n = paidFirst ? 2 : 1;
        const int source = order.instalments[n];
        const QStringList own = keysNaming(source);
        const int p = split(source, 500, today.addDays(25 + n));
        expectRowsOf(source, QStringLiteral("A0 S0"), order.dues[n], -1);
        alterData(p, today.addDays(60 + n));
        expectRowsOf(source, QStringLiteral("A0 S0"), order.dues[n], -1);
        const int onItsDay = addCharge(order.codigo, today.addDays(60 + n), 500);
        receiveWhole(onItsDay);
        int again = 0;
        if (paidFirst) {
            again = addCharge(order.codigo, order.dues[n], 500);
            receive(again, 100);
            receive(again, 400);
            EXPECT_EQ(statesOfKeys(own), QStringLiteral("A0 S0"));   // p is there, open
        }
        takeOffOrder(p);
        deleteManual(p);
        if (!paidFirst) {
            expectRowsOf(source, QStringLiteral("A0 S0"), order.dues[n], -1);
            again = addCharge(order.codigo, order.dues[n], 500);
            receive(again, 100);
            receive(again, 400);
        }
        expectRowsOf(again, QStringLiteral("A1 S1"), order.dues[n], 400);
        EXPECT_EQ(keysNaming(again), own);
        EXPECT_EQ(statesOf(onItsDay), QString());
        reverseSettled(again, 400);
        expectRowsOf(source, QStringLiteral("A0 S0"), order.dues[n], -1);
    }
}

// A programmed instalment of the whole deleted while its source stays settled by it, the instalment
// entered again by hand on its order and day: that receivable's receipt releases the rows, its
// reversal takes them back, and the source's reversal afterwards finds none to take (they are the
// new one's); a receivable of the programmed instalment's day releases nothing.
TEST_F(CommissionLinkCases, SplitDeletedAndEnteredAgainByHandReleasesTheRows) {
    fundAccount();
    const int source = order.instalments[1];
    const QStringList own = keysNaming(source);
    const int p = split(source, 500, today.addDays(25));
    takeOffOrder(p);
    deleteManual(p);
    const int onItsDay = addCharge(order.codigo, today.addDays(25), 500);
    receiveWhole(onItsDay);
    EXPECT_EQ(statesOfKeys(own), QStringLiteral("A0 S0"));
    const int again = addCharge(order.codigo, order.dues[1], 500);
    receiveWhole(again);
    EXPECT_EQ(statesOfKeys(own, order.dues[1], 500), QStringLiteral("A1 S1"));
    reverseSettled(again, 500);
    EXPECT_EQ(statesOfKeys(own), QStringLiteral("A0 S0"));
    // Open again, the source is its day's instalment: its own receipt releases them, the charge's
    // next one nothing.
    estorno(source, 500);
    receiveWhole(source);
    EXPECT_EQ(statesOfKeys(own, {}, 500), QStringLiteral("A1 S1"));
    EXPECT_EQ(keysNaming(source), own);
    receiveWhole(again);
    EXPECT_EQ(keysNaming(source), own);
}

// A split taken back to its order: the programmed instalment taken off its order and typed back, then received:
// the rows of the instalment it came from are released in both ledgers. Also received while off the order.
TEST_F(CommissionLinkCases, SplitTakenOffItsOrderAndTypedBackReleasesItsRows) {
    const int p = split(order.instalments[1], 500, today);
    takeOffOrder(p);
    alterManual(p, QString::number(order.codigo), today);
    receiveWhole(p);
    expectRowsOf(order.instalments[1], QStringLiteral("A1 S1"), {}, 500);

    const int q = split(order.instalments[2], 500, today.addDays(3));
    takeOffOrder(q);
    receiveWhole(q);
    expectRowsOf(order.instalments[2], QStringLiteral("A1 S1"), {}, 500);
    reverseSettled(q, 500);
    expectRowsOf(order.instalments[2], QStringLiteral("A0 S0"), {}, 0);
}

// A second receipt after a reversal: each receipt that settles releases with its own amount; a
// reversal of part reopens and takes back what was released (nothing stays paid on the rows); a
// stale second reversal writes nothing.
TEST_F(CommissionLinkCases, SecondReceiptAfterAPartialReversalReleasesAgainAndAStaleReversalWritesNothing) {
    const int k = order.instalments[1];
    receive(k, 500);
    expectRowsOf(k, QStringLiteral("A1 S1"), {}, 500);
    reverseSettled(k, 200);
    expectRowsOf(k, QStringLiteral("A0 S0"), {}, 0);
    receive(k, 100);   // partial: nothing
    expectRowsOf(k, QStringLiteral("A0 S0"), {}, 0);
    receive(k, 100);
    expectRowsOf(k, QStringLiteral("A1 S1"), {}, 100);

    const receivables::Instalment stale = shown(k);
    reverseSettled(k, 500);
    expectRowsOf(k, QStringLiteral("A0 S0"), {}, -1);
    EXPECT_THROW(receivables::ReceiptPosting(t.db()).reverse(stale, entry(500), receivables::ReversalKind::Settled),
                 receivables::ReceiptRefusal);
    expectRowsOf(k, QStringLiteral("A0 S0"), {}, -1);
    EXPECT_EQ(released(), QStringList());
}

// The same split twice from one copy of the screen: the second finds nothing to split.
TEST_F(CommissionLinkCases, StaleSecondSplitOfTheWholeWritesNothing) {
    const int k = order.instalments[1];
    const receivables::Instalment stale = shown(k);
    const int p = split(k, 500, today.addDays(5));
    EXPECT_ANY_THROW(receivables::InstalmentChanges(t.db()).program(stale, 500, today.addDays(6), QString::number(boleto)));
    expectRowsOf(k, QStringLiteral("A0 S0"), {}, -1);
    EXPECT_EQ(statesOf(p), QString());
}

// A due date moved onto another instalment's day: each instalment still releases and takes back
// its own rows only.
TEST_F(CommissionLinkCases, DueDateMovedOntoAnotherInstalmentsDayKeepsEachOnesRows) {
    const int moved = order.instalments[1];
    const int other = order.instalments[2];
    alterData(moved, order.dues[2]);
    expectRowsOf(moved, QStringLiteral("A0 S0"), order.dues[2], -1);
    receiveWhole(other);
    expectRowsOf(other, QStringLiteral("A1 S1"), {}, 500);
    expectRowsOf(moved, QStringLiteral("A0 S0"), {}, -1);
    receiveWhole(moved);
    expectRowsOf(moved, QStringLiteral("A1 S1"), {}, 500);
    reverseSettled(other, 500);
    expectRowsOf(other, QStringLiteral("A0 S0"), {}, 0);
    expectRowsOf(moved, QStringLiteral("A1 S1"), {}, 500);
}

// A charge entered by hand with the order's number on an instalment's day (and on the order's day,
// given a payment form) releases nothing; the instalments release their own afterwards.
TEST_F(CommissionLinkCases, HandChargesWithTheOrdersNumberReleaseNothingOfThisVersionsOrder) {
    const Order withDown = postOrder({{today.addDays(15), 400}, {today.addDays(45), 400}}, 300);
    const int freight = addCharge(withDown.codigo, today.addDays(-40), 80);   // the order's day
    alterData(freight, today.addDays(-40));                                 // given a payment form
    const int charge = addCharge(withDown.codigo, today.addDays(15), 50);     // the first instalment's day
    receiveWhole(freight);
    receiveWhole(charge);
    EXPECT_EQ(released(), QStringList());
    reverseSettled(charge, 50);
    receiveWhole(charge);
    EXPECT_EQ(released(), QStringList());

    receiveWhole(withDown.instalments[0]);   // the down payment
    expectRowsOf(withDown.instalments[0], QStringLiteral("A1 S1"), {}, 300);
    receiveWhole(withDown.instalments[1]);
    expectRowsOf(withDown.instalments[1], QStringLiteral("A1 S1"), {}, 400);
    reverseSettled(freight, 80);
    expectRowsOf(withDown.instalments[0], QStringLiteral("A1 S1"), {}, 300);
}

// Two orders of one customer on one day, due on the same days: an instalment given the other
// order's number still releases its own rows, none of the other order's.
TEST_F(CommissionLinkCases, TwoOrdersOfOneDayAndAnOrderNumberChangedToTheOther) {
    const Order a = postOrder({{today.addDays(12), 300}, {today.addDays(42), 300}});
    const Order b = postOrder({{today.addDays(12), 300}, {today.addDays(42), 300}});
    alterManual(a.instalments[0], QString::number(b.codigo), a.dues[0]);
    receiveWhole(a.instalments[0]);
    expectRowsOf(a.instalments[0], QStringLiteral("A1 S1"), {}, 300);
    expectRowsOf(b.instalments[0], QStringLiteral("A0 S0"), {}, -1);
    receiveWhole(b.instalments[0]);
    expectRowsOf(b.instalments[0], QStringLiteral("A1 S1"), {}, 300);
    // Emptied and typed back to its own order: the reversal still takes back its own.
    reverseSettled(a.instalments[0], 300);
    expectRowsOf(a.instalments[0], QStringLiteral("A0 S0"), {}, 0);
    alterManual(a.instalments[0], QString(), a.dues[0]);
    alterManual(a.instalments[0], QString::number(a.codigo), a.dues[0]);
    receiveWhole(a.instalments[0]);
    expectRowsOf(a.instalments[0], QStringLiteral("A1 S1"), {}, 300);
    expectRowsOf(b.instalments[0], QStringLiteral("A1 S1"), {}, 300);
    EXPECT_EQ(released().size(), 4);
}

// A part split off, then the rest of the balance split off after a partial receipt: the rows still
// name the instalment, pending while a split's money is out. The partial receipt taken back reopens
// the instalment, whose money comes through it again: its own receipt releases them, the rest's
// nothing.
TEST_F(CommissionLinkCases, PartSplitThenPartialReceiptThenWholeRemainderSplit) {
    fundAccount();
    const int k = order.instalments[1];
    const QStringList own = keysNaming(k);
    const int part = split(k, 100, today.addDays(7));
    EXPECT_EQ(statesOf(k), QStringLiteral("A0 S0"));
    receive(k, 150);
    const int rest = split(k, 250, today.addDays(9));
    expectRowsOf(k, QStringLiteral("A0 S0"), {}, -1);
    EXPECT_EQ(statesOf(rest), QString());
    receiveWhole(part);
    EXPECT_EQ(released().size(), 2);   // the funding instalment's
    estorno(k, 150);   // the partial receipt taken back: k owes 150 again
    EXPECT_EQ(statesOfKeys(own, order.dues[1]), QStringLiteral("A0 S0"));
    receiveWhole(rest);
    EXPECT_EQ(statesOfKeys(own), QStringLiteral("A0 S0"));
    receiveWhole(k);   // its 150 again
    EXPECT_EQ(statesOfKeys(own, {}, 150), QStringLiteral("A1 S1"));
    // Deleting the part (off its order, its receipt taken back) moves nothing.
    reverseSettled(part, 100);
    takeOffOrder(part);
    deleteManual(part);
    EXPECT_EQ(statesOfKeys(own, {}, 150), QStringLiteral("A1 S1"));
}

// An instalment taken off its order and deleted: its rows wait for the instalment entered again by
// hand on its order and due date (or on another day, then moved onto it), whose receipt releases
// them, in two receipts too, and whose reversal takes them back; a charge of another day releases
// nothing.
TEST_F(CommissionLinkCases, DeletedInstalmentEnteredAgainByHandReleasesItsRows) {
    fundAccount();
    for (const bool moved : {false, true}) {
        SCOPED_TRACE(moved ? "entered on another day, then moved onto its due date" : "entered on its due date");
        const int n = moved ? 2 : 1;
        const int k = order.instalments[n];
        const QStringList own = keysNaming(k);
        takeOffOrder(k);
        deleteManual(k);
        EXPECT_EQ(statesOfKeys(own, order.dues[n]), QStringLiteral("A0 S0"));
        const int other = addCharge(order.codigo, order.dues[n].addDays(1), 500);
        receiveWhole(other);
        EXPECT_EQ(statesOfKeys(own), QStringLiteral("A0 S0"));
        const int again = addCharge(order.codigo, moved ? order.dues[n].addDays(3) : order.dues[n], 500);
        if (moved)
            alterData(again, order.dues[n]);
        receive(again, 200);
        EXPECT_EQ(statesOfKeys(own), QStringLiteral("A0 S0"));
        receive(again, 300);
        EXPECT_EQ(statesOfKeys(own, order.dues[n], 300), QStringLiteral("A1 S1"));
        reverseSettled(again, 300);
        EXPECT_EQ(statesOfKeys(own, {}, 0), QStringLiteral("A0 S0"));
    }
}

// An instalment entered again by hand with its order's number and value (on its due date, or moved
// onto it by "Alterar Dados" or by hand) and paid while the old one is still there releases nothing
// then: the day's rows are the old one's, open, and stay so while it is only taken off its order.
// When a master deletes it, that receipt releases them with its amount and date, and they name the
// new one, as when the deletion comes first, or the old one is taken off before the receipt and
// deleted after; the new one's reversal leaves them pending, naming the old one again.
TEST_F(CommissionLinkCases, InstalmentEnteredAgainReleasesItsRowsInWhicheverOrderTheOldOneGoes) {
    enum class Moved { No, ByAlterarDados, ByHand };
    enum class Deleted { First, Last, OffBeforeTheReceipt };
    const struct {
        const char* name;
        int kind;   // 0 first (overdue), 1 a middle one, 2 the last, 3 the down payment, 4 the cash sale
        Moved moved;
        bool twoReceipts;   // 100,00, then the rest
        Deleted deleted;
    } cases[] = {
        {"the first, overdue, on its day, paid whole, deleted last", 0, Moved::No, false, Deleted::Last},
        {"a middle one, on its day, 100 then the rest, deleted last", 1, Moved::No, true, Deleted::Last},
        {"the last, moved by Alterar Dados, paid whole, deleted last", 2, Moved::ByAlterarDados, false, Deleted::Last},
        {"the down payment, moved by hand, 100 then the rest, deleted last", 3, Moved::ByHand, true, Deleted::Last},
        {"the cash sale, on its day, paid whole, deleted last", 4, Moved::No, false, Deleted::Last},
        {"a middle one, taken off before the receipt, deleted after", 1, Moved::No, true, Deleted::OffBeforeTheReceipt},
        {"the cash sale, moved by Alterar Dados, taken off before the receipt", 4, Moved::ByAlterarDados, false,
         Deleted::OffBeforeTheReceipt},
        {"the first, moved by hand, deleted first", 0, Moved::ByHand, true, Deleted::First},
        {"the down payment, on its day, deleted first", 3, Moved::No, false, Deleted::First},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Order o = c.kind == 4 ? postCashSale(600)
                                    : postOrder({{today.addDays(-5), 600}, {today.addDays(25), 600}, {today.addDays(55), 600}},
                                                c.kind == 3 ? 300 : 0);
        const int n = c.kind == 4 ? 0 : c.kind == 3 ? 0 : c.kind + (o.instalments.size() > 3 ? 1 : 0);
        const int old = o.instalments[n];
        const QDate due = o.dues[n];
        const double value = shown(old).valorPa;
        const QStringList own = keysNaming(old);
        ASSERT_EQ(own.size(), 2);
        auto takeOff = [&] { takeOffOrder(old); };
        auto remove = [&] { deleteManual(old); };
        if (c.deleted == Deleted::First) {
            takeOff();
            remove();
        } else if (c.deleted == Deleted::OffBeforeTheReceipt) {
            takeOff();
        }
        const int again = addCharge(o.codigo, c.moved == Moved::No ? due : due.addDays(3), value);
        if (c.moved == Moved::ByAlterarDados)
            alterData(again, due);
        else if (c.moved == Moved::ByHand)
            alterManual(again, QString::number(o.codigo), due);
        if (c.twoReceipts) {
            receive(again, 100);
            EXPECT_EQ(statesOfKeys(own), QStringLiteral("A0 S0"));
        }
        receive(again, c.twoReceipts ? value - 100 : value);
        const double paid = c.twoReceipts ? value - 100 : value;
        if (c.deleted == Deleted::Last) {
            EXPECT_EQ(statesOfKeys(own, due), QStringLiteral("A0 S0"));   // the old one is there, open
            takeOff();
        }
        if (c.deleted != Deleted::First) {
            EXPECT_EQ(statesOfKeys(own, due), QStringLiteral("A0 S0"));   // off its order, it is there, open
            remove();
        }
        EXPECT_EQ(statesOfKeys(own, due, paid), QStringLiteral("A1 S1"));
        EXPECT_EQ(keysNaming(again), own);
        for (const QString& key : own)
            EXPECT_EQ(rows().value(key).state, QStringLiteral("1")) << key.toStdString();
        // Its reversal takes them back, and only them: pending, they name the old one again.
        reverseSettled(again, paid);
        EXPECT_EQ(statesOfKeys(own, due), QStringLiteral("A0 S0"));
        EXPECT_EQ(keysNaming(old), own);
    }
}

// A programmed instalment of a part, due on another instalment's day, is split off its source: it
// takes none of that instalment's rows when it is deleted, received or reversed. The instalment it
// was split off, received, reversed and received again, takes back and releases its own rows only;
// the deleted one entered again on its day is paid its rows by its own receipt, and the programmed
// instalment's going changes nothing.
TEST_F(CommissionLinkCases, AReversalTakesBackOnlyTheRowsItsOwnSplitMoved) {
    fundAccount();
    for (const bool estornoFirst : {false, true}) {
        SCOPED_TRACE(estornoFirst ? "the programmed instalment's receipt taken back by Estorno" : "by &Baixar");
        const Order o = postOrder({{today.addDays(20), 500}, {today.addDays(50), 500}});
        const int s = o.instalments[0];
        const int d = o.instalments[1];
        const QStringList ofS = keysNaming(s);
        const QStringList ofD = keysNaming(d);
        const int p = split(s, 200, o.dues[1]);
        takeOffOrder(d);
        deleteManual(d);
        receiveWhole(p);
        EXPECT_EQ(statesOfKeys(ofD, o.dues[1]), QStringLiteral("A0 S0"));
        if (estornoFirst)
            estorno(p, 200);
        else
            reverseSettled(p, 200);
        EXPECT_EQ(statesOfKeys(ofD, o.dues[1]), QStringLiteral("A0 S0"));
        receiveWhole(s);   // its 300
        EXPECT_EQ(statesOfKeys(ofS, o.dues[0], 300), QStringLiteral("A1 S1"));
        reverseSettled(s, 300);
        EXPECT_EQ(statesOfKeys(ofS, o.dues[0]), QStringLiteral("A0 S0"));
        EXPECT_EQ(statesOfKeys(ofD, o.dues[1]), QStringLiteral("A0 S0"));
        EXPECT_EQ(keysNaming(d), ofD);
        receiveWhole(s);
        EXPECT_EQ(statesOfKeys(ofS, o.dues[0], 300), QStringLiteral("A1 S1"));
        EXPECT_EQ(statesOfKeys(ofD, o.dues[1]), QStringLiteral("A0 S0"));

        const int again = addCharge(o.codigo, o.dues[1], 500);
        receiveWhole(again);
        EXPECT_EQ(statesOfKeys(ofD, o.dues[1], 500), QStringLiteral("A1 S1"));
        EXPECT_EQ(keysNaming(again), ofD);
        takeOffOrder(p);
        deleteManual(p);
        EXPECT_EQ(statesOfKeys(ofD, o.dues[1], 500), QStringLiteral("A1 S1"));
        EXPECT_EQ(keysNaming(again), ofD);
    }
}

// A charge of the instalment's order and day paid while the instalment is there, then reversed: the
// instalment deleted before or after the reversal leaves its rows pending in both orders, naming
// the instalment (no receivable's money matches them), as its receipt and its reversal leave them
// when the deletion comes first; the charge's next receipt releases them.
TEST_F(CommissionLinkCases, AReceiptReversedBeforeOrAfterTheDeletionLeavesTheSameRows) {
    fundAccount();
    for (const bool deletedFirst : {true, false}) {
        SCOPED_TRACE(deletedFirst ? "deleted before the reversal" : "deleted after the reversal");
        const Order o = postOrder({{today.addDays(30), 400}});
        const int old = o.instalments[0];
        const QStringList own = keysNaming(old);
        const int charge = addCharge(o.codigo, o.dues[0], 400);
        receiveWhole(charge);
        EXPECT_EQ(statesOfKeys(own), QStringLiteral("A0 S0"));
        auto remove = [&] {
            takeOffOrder(old);
            deleteManual(old);
        };
        if (deletedFirst) {
            remove();
            EXPECT_EQ(statesOfKeys(own, o.dues[0], 400), QStringLiteral("A1 S1"));
            reverseSettled(charge, 400);
        } else {
            reverseSettled(charge, 400);
            remove();
        }
        EXPECT_EQ(statesOfKeys(own, o.dues[0]), QStringLiteral("A0 S0"));
        EXPECT_EQ(keysNaming(old), own);
        receive(charge, 150);
        receive(charge, 250);
        EXPECT_EQ(statesOfKeys(own, o.dues[0], 250), QStringLiteral("A1 S1"));
    }
}

// A programmed instalment of a part due on its source's own day is part of that balance: it is
// matched to none of its source's rows; once the split of the rest, which settled the source, is
// deleted, the source's money never comes while it stays settled so, and the source reopened
// waits for its own receipt whether it is reopened before or after the rest's split is deleted.
TEST_F(CommissionLinkCases, APartDueOnItsSourcesDayTakesNoneOfItsSourcesRows) {
    fundAccount();
    for (const bool deletedFirst : {true, false}) {
        SCOPED_TRACE(deletedFirst ? "the split of the rest deleted before the source is reopened" : "after");
        const Order o = postOrder({{today.addDays(30), 500}});
        const int source = o.instalments[0];
        const QStringList own = keysNaming(source);
        const int part = split(source, 200, o.dues[0]);
        receiveWhole(part);
        const int rest = split(source, 300, today.addDays(45));
        auto removeRest = [&] {
            takeOffOrder(rest);
            deleteManual(rest);
        };
        // The rest's split deleted first, the source stays settled by its splits, and the money of
        // the rest never comes: "A split deleted means that money never comes."
        if (deletedFirst) {
            removeRest();
            EXPECT_EQ(statesOfKeys(own, o.dues[0]), QStringLiteral("A0 S0"));
        } else {
            EXPECT_EQ(statesOfKeys(own, o.dues[0]), QStringLiteral("A0 S0"));
        }
        estorno(source, 300);
        if (!deletedFirst)
            removeRest();
        EXPECT_EQ(statesOfKeys(own, o.dues[0]), QStringLiteral("A0 S0"));
        EXPECT_EQ(keysNaming(source), own);
        receiveWhole(source);
        EXPECT_EQ(statesOfKeys(own, o.dues[0], 300), QStringLiteral("A1 S1"));
    }
}

// A split of the whole from a source that was taken off its order and given a new due date: the
// rows stay naming the source, on its current due date, before and after the split is deleted.
TEST_F(CommissionLinkCases, SplitOfASourceOffItsOrderThenDeletedGivesBackToTheSource) {
    const int k = order.instalments[2];
    takeOffOrder(k);
    alterManual(k, QString(), today.addDays(33));
    const int p = split(k, 500, today.addDays(34));
    expectRowsOf(k, QStringLiteral("A0 S0"), today.addDays(33), -1);
    EXPECT_EQ(statesOf(p), QString());
    deleteManual(p);
    expectRowsOf(k, QStringLiteral("A0 S0"), today.addDays(33), -1);
}

// A down payment and a cash sale of this version: pending rows in both ledgers, released by their
// receipt and taken back by its reversal.
TEST_F(CommissionLinkCases, DownPaymentAndCashSaleRowsFollowTheirReceipts) {
    const Order withDown = postOrder({{today.addDays(15), 400}}, 300);
    const Order cash = postCashSale(700);
    expectRowsOf(withDown.instalments[0], QStringLiteral("A0 S0"), {}, -1);
    expectRowsOf(cash.instalments[0], QStringLiteral("A0 S0"), {}, -1);
    const double cashTotal = shown(cash.instalments[0]).valorPa;
    receiveWhole(cash.instalments[0]);
    expectRowsOf(cash.instalments[0], QStringLiteral("A1 S1"), {}, cashTotal);
    const double down = shown(withDown.instalments[0]).valorPa;
    const int p = split(withDown.instalments[0], down, today.addDays(2));
    expectRowsOf(withDown.instalments[0], QStringLiteral("A0 S0"), {}, -1);
    receiveWhole(p);
    expectRowsOf(withDown.instalments[0], QStringLiteral("A1 S1"), {}, down);
    reverseSettled(cash.instalments[0], cashTotal);
    expectRowsOf(cash.instalments[0], QStringLiteral("A0 S0"), {}, 0);
}

// An instalment entered again by hand with its order's number and paid while the old one is open:
// the old one deleted alone (not taken off its order first) releases the rows that receipt found
// none of, with its amount and date, naming the one entered again; taken off its order alone (not
// deleted), it still stands, open, and its rows stay pending, naming it. The order's other rows stay
// as they were.
TEST_F(CommissionLinkCases, ReceiptThenTheOldOneDeletedOrTakenOffAloneReleasesItsRows) {
    for (const bool deleted : {true, false}) {
        SCOPED_TRACE(deleted ? "the old one deleted alone" : "the old one taken off its order alone");
        const Order o = postOrder({{today.addDays(10), 450}, {today.addDays(40), 450}});
        const int old = o.instalments[0];
        const QStringList own = keysNaming(old);
        const QStringList others = keysNaming(o.instalments[1]);
        const int again = addCharge(o.codigo, o.dues[0], 450);
        receiveWhole(again);
        EXPECT_EQ(statesOfKeys(own, o.dues[0]), QStringLiteral("A0 S0"));
        if (deleted)
            deleteManual(old);
        else
            takeOffOrder(old);
        if (deleted) {
            EXPECT_EQ(statesOfKeys(own, o.dues[0], 450), QStringLiteral("A1 S1"));
            for (const QString& key : own)
                EXPECT_EQ(rows().value(key).paidOn.toString(Qt::ISODate), today.toString(Qt::ISODate)) << key.toStdString();
            EXPECT_EQ(keysNaming(again), own);
        } else {
            EXPECT_EQ(statesOfKeys(own, o.dues[0]), QStringLiteral("A0 S0"));
            EXPECT_EQ(keysNaming(old), own);
        }
        EXPECT_EQ(keysNaming(o.instalments[1]), others);
        EXPECT_EQ(statesOfKeys(others, o.dues[1]), QStringLiteral("A0 S0"));
    }
}

// A receivable settled before version 0.7, which kept no amount of the receipt that settles one
// (CONTASR.VALOR_BAIXA, emptied here as that version left it): an instalment entered again by hand
// and received, twenty days ago, while the old one was open, which released nothing. The old one deleted (taken off
// its order first or not) releases its rows once with what the data tells of that money: the day
// it was paid (DTPGTO) and what it received (VALOR_PG, both receipts when it took two). Only taken off its order, the old one still
// stands, open: the rows stay pending. One settled by the split of its whole balance, or received
// and reversed, brought no money the data tells of: the rows stay pending.
TEST_F(CommissionLinkCases, ReceiptOfAnEarlierVersionReleasesTheRowsWhenTheOldOneGoes) {
    fundAccount();
    enum class Paid { Whole, InTwo, SplitWhole, ReceivedAndReversed };
    enum class Old { Deleted, TakenOff, TakenOffThenDeleted };
    const struct {
        const char* name;
        Paid paid;
        Old old;
        bool released;
    } cases[] = {
        {"received whole, the old one deleted", Paid::Whole, Old::Deleted, true},
        {"received in two, the old one taken off its order", Paid::InTwo, Old::TakenOff, false},
        {"received in two, the old one deleted", Paid::InTwo, Old::Deleted, true},
        {"received whole, the old one taken off its order, then deleted", Paid::Whole, Old::TakenOffThenDeleted, true},
        {"split whole, the old one deleted", Paid::SplitWhole, Old::Deleted, false},
        {"received and reversed, the old one taken off its order", Paid::ReceivedAndReversed, Old::TakenOff, false},
    };
    const QDate paidOn = today.addDays(-20);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Order o = postOrder({{today.addDays(15), 450}, {today.addDays(45), 450}});
        const int old = o.instalments[0];
        const QStringList own = keysNaming(old);
        const int again = addCharge(o.codigo, o.dues[0], 450);
        switch (c.paid) {
        case Paid::Whole: receiveWhole(again); break;
        case Paid::InTwo:
            receive(again, 100);
            receive(again, 350);
            break;
        case Paid::SplitWhole: split(again, 450, today.addDays(70)); break;
        case Paid::ReceivedAndReversed:
            receiveWhole(again);
            reverseSettled(again, 450);
            break;
        }
        t.exec(QStringLiteral("update CONTASR set VALOR_BAIXA = null, DTPGTO = iif(DTPGTO is null, null, '%1') where CODIGO = %2")
                   .arg(paidOn.toString(Qt::ISODate))
                   .arg(again));
        EXPECT_EQ(statesOfKeys(own, o.dues[0]), QStringLiteral("A0 S0"));
        if (c.old == Old::Deleted)
            deleteManual(old);
        else
            takeOffOrder(old);
        if (c.old == Old::TakenOffThenDeleted)
            deleteManual(old);
        if (c.released) {
            EXPECT_EQ(statesOfKeys(own, o.dues[0], 450), QStringLiteral("A1 S1"));
            for (const QString& key : own)
                EXPECT_EQ(rows().value(key).paidOn.toString(Qt::ISODate), paidOn.toString(Qt::ISODate)) << key.toStdString();
            EXPECT_EQ(keysNaming(again), own);
        } else {
            EXPECT_EQ(statesOfKeys(own, o.dues[0]), QStringLiteral("A0 S0"));
            EXPECT_EQ(keysNaming(again), QStringList());
        }
        EXPECT_EQ(statesOf(o.instalments[1]), QStringLiteral("A0 S0"));
    }
}

// A source settled by the split of its whole balance, whose programmed instalment holds its rows,
// and a receivable of the rows' order and day received meanwhile, which released nothing then. The
// source reopened and the programmed instalment taken off its order (or deleted) are a clerk's two
// steps, to take in either order, and are to leave the same rows: the source, open again, is its
// day's instalment, whether that receipt took its rows when the programmed instalment went or not.
// It compares the two orders: which receivable the rows name (by its part in the history), their
// state and the amount they were released for.
TEST_F(CommissionLinkCases, SourceReopenedAndItsProgrammedInstalmentGoneLeaveTheSameRowsInEitherOrder) {
    fundAccount();
    enum class Earlier { EnteredAgain, PartOfAnotherOnItsDay };
    const struct {
        const char* name;
        Earlier earlier;
    } kinds[] = {
        {"the instalment entered again by hand and received", Earlier::EnteredAgain},
        {"a programmed instalment of another instalment, due on its day, received", Earlier::PartOfAnotherOnItsDay},
    };
    for (const auto& k : kinds)
        for (const bool estornoReversal : {true, false})
            for (const bool deleted : {true, false}) {
                SCOPED_TRACE(k.name);
                SCOPED_TRACE(estornoReversal ? "by Estorno" : "by &Baixar");
                SCOPED_TRACE(deleted ? "taken off its order and deleted" : "taken off its order");
                QStringList outcome;
                for (const bool reopenedFirst : {true, false}) {
                    const Order o = postOrder({{today.addDays(20), 500}, {today.addDays(50), 500}});
                    const int source = o.instalments[0];
                    const QStringList own = keysNaming(source);
                    const int programmed = split(source, 500, today.addDays(90));
                    int paidBy = 0;
                    if (k.earlier == Earlier::EnteredAgain) {
                        paidBy = addCharge(o.codigo, o.dues[0], 500);
                    } else {
                        paidBy = split(o.instalments[1], 120, o.dues[0]);
                    }
                    receiveWhole(paidBy);
                    EXPECT_EQ(statesOfKeys(own, o.dues[0]), QStringLiteral("A0 S0"));
                    auto reopen = [&] {
                        if (estornoReversal)
                            estorno(source, 500);
                        else
                            reverseSettled(source, 500);
                    };
                    auto gone = [&] {
                        takeOffOrder(programmed);
                        if (deleted)
                            deleteManual(programmed);
                    };
                    if (reopenedFirst) {
                        reopen();
                        gone();
                    } else {
                        gone();
                        reopen();
                    }
                    const auto all = rows();
                    QStringList described;
                    for (const QString& key : own) {
                        const Row r = all.value(key);
                        const QString whose = r.names == source       ? QStringLiteral("the source")
                                              : r.names == programmed ? QStringLiteral("the programmed instalment")
                                              : r.names == paidBy     ? QStringLiteral("the earlier receipt")
                                                                      : QString::number(r.names);
                        described << QStringLiteral("%1%2 naming %3, %4")
                                         .arg(key.left(1), r.state, whose,
                                              r.state == QLatin1String("1") ? QString::number(r.paid, 'f', 2) : QStringLiteral("-"));
                    }
                    outcome << described.join(QStringLiteral("; "));
                }
                EXPECT_EQ(outcome[0], outcome[1]) << "the source reopened first, then the programmed instalment gone; "
                                                     "the other way round";
            }
}

// An instalment whose rows name no receivable, as an earlier version left them where its order had
// two receivables of that day, and a charge entered by hand on its order and day. The charge's
// receipt and the instalment's going (taken off its order and deleted, or moved to another day) are
// a clerk's two steps, to take in either order, and are to leave the same rows: received while the
// instalment is there, the charge releases the rows naming none (another receivable of their day),
// and they name it once the instalment is gone; received after, it is the one receivable of the day
// and they name it at once. Which receivable a released row names decides whose reversal takes it
// back. It compares the two orders.
TEST_F(CommissionLinkCases, ChargeReceivedAndTheInstalmentGoneLeaveTheSameLinkInEitherOrder) {
    fundAccount();
    for (const bool moved : {false, true})
        for (const bool reversedAfter : {false, true}) {
            SCOPED_TRACE(moved ? "the instalment moved to another day" : "the instalment taken off its order and deleted");
            SCOPED_TRACE(reversedAfter ? "the charge's receipt reversed after both" : "nothing after");
            QStringList outcome;
            for (const bool receivedFirst : {true, false}) {
                const Order o = postOrder({{today.addDays(20), 500}, {today.addDays(50), 500}});
                const int old = o.instalments[0];
                const QStringList own = keysNaming(old);
                t.exec(QStringLiteral("update COMISSOES set CODCONTASR = null where CODCONTASR = %1").arg(old));
                t.exec(QStringLiteral("update COMIARQ set CODCONTASR = null where CODCONTASR = %1").arg(old));
                const int charge = addCharge(o.codigo, o.dues[0], 500);
                auto gone = [&] {
                    if (moved) {
                        alterData(old, today.addDays(70));
                        return;
                    }
                    takeOffOrder(old);
                    deleteManual(old);
                };
                if (receivedFirst) {
                    receiveWhole(charge);
                    gone();
                } else {
                    gone();
                    receiveWhole(charge);
                }
                if (reversedAfter)
                    reverseSettled(charge, 500);
                const auto all = rows();
                QStringList described;
                for (const QString& key : own) {
                    const Row r = all.value(key);
                    described << QStringLiteral("%1%2 naming %3")
                                     .arg(key.left(1), r.state,
                                          r.names == charge ? QStringLiteral("the charge")
                                          : r.names == 0    ? QStringLiteral("none")
                                                            : QString::number(r.names));
                }
                outcome << described.join(QStringLiteral("; "));
            }
            EXPECT_EQ(outcome[0], outcome[1]) << "the charge received first, then the instalment gone; the other way round";
        }
}

} // namespace
