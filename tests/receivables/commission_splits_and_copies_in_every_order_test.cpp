// Histories a shop meets with splits, reversals and receivables entered again, each taken in every
// order of its independent steps, whose commission rows are worked out by hand from the receivables
// each history leaves: a row is released once, when the money of its instalment is in, through
// whichever receivable that money comes, and taken back when that money is reversed.

#include "CommissionRowsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace receivablestest;

namespace splitsandcopies {

class CommissionSplitsAndCopies : public CommissionRowsFixture {
public:
    // The history once for each order of its n steps, each told apart by the steps' names.
    void inEveryOrder(const QStringList& names, int n, const std::function<void(const QList<int>&)>& history) {
        for (const QList<int>& sequence : everyOrder(n)) {
            SCOPED_TRACE(named(sequence, names).toStdString());
            history(sequence);
        }
    }
    // The rows as a clerk compares them; a row not released that still shows an amount or a day of
    // payment says so, for a pending row shows none.
    std::string got(const QStringList& keys, const QMap<int, QString>& roles) {
        QString out = describe(keys, roles);
        const auto all = rows();
        for (const QString& key : keys) {
            const Row r = all.value(key);
            if (r.state != QLatin1String("1") && (r.paid != 0 || r.paidOn.isValid()))
                out += QStringLiteral(" (%1 pending shows %2 on %3)").arg(key).arg(r.paid, 0, 'f', 2).arg(r.paidOn.toString(Qt::ISODate));
        }
        return out.toStdString();
    }
    // The released rows of one order, both ledgers.
    int releasedOf(int orderCode) {
        int n = 0;
        const auto all = rows();
        for (const Row& r : all)
            n += r.order == orderCode && r.state == QLatin1String("1") ? 1 : 0;
        return n;
    }
    // The keys of rows of the instalments, by ledger, each ledger's in the order written.
    QList<QStringList> byLedger(const QStringList& keys) {
        QStringList sellers, architects;
        for (const QString& key : keys)
            (key.startsWith(QLatin1Char('S')) ? sellers : architects) << key;
        const auto byNumber = [](const QString& a, const QString& b) { return a.mid(1).toInt() < b.mid(1).toInt(); };
        std::sort(sellers.begin(), sellers.end(), byNumber);
        std::sort(architects.begin(), architects.end(), byNumber);
        return {sellers, architects};
    }
    // How many programmed instalments stand split off the receivable.
    int splitsOf(int key) {
        auto other = t.attachAnother();
        db::Transaction tr(*other);
        db::Statement st(tr, QStringLiteral("select count(*) from CONTASR where ORIGEM = :K"));
        st.bind(QStringLiteral("K"), key);
        st.openCursor();
        return st.fetch() ? st.value(0).toInt() : -1;
    }
    // A receipt typed with an earlier day.
    void receiveOn(int key, double amount, const QDate& day) {
        receivables::ReceiptEntry e = entry(amount);
        e.date = day;
        e.dateText = text::dateToStr(day);
        receivables::ReceiptPosting(t.db()).receive(shown(key), e);
    }
    void runAll(const QList<int>& sequence, const QList<std::function<void()>>& steps) {
        for (int step : sequence)
            steps[step]();
    }
};

// An instalment split twice, a part and then the rest (the rest's split settles it); one of the
// programmed instalments deleted, the other received whole, in either order. With the part's gone,
// every programmed instalment that still stands is in: the rows are released by the rest's receipt.
// With the rest's gone, the money that was to complete the instalment never comes, whatever the
// part brings: the rows stay pending.
TEST_F(CommissionSplitsAndCopies, PartThenRestSplitOneDeletedTheOtherReceivedInEitherOrder) {
    fundAccount();
    for (const bool partDeleted : {true, false}) {
        const QStringList names = {partDeleted ? QStringLiteral("the part's split deleted") : QStringLiteral("the rest's split deleted"),
                                   partDeleted ? QStringLiteral("the rest's split received") : QStringLiteral("the part's split received")};
        inEveryOrder(names, 2, [&](const QList<int>& sequence) {
            const Order o = postOrder({{today.addDays(20), 500}, {today.addDays(50), 500}});
            const int i1 = o.instalments[0];
            const QStringList own = keysNaming(i1);
            const int part = split(i1, 200, today.addDays(70));
            const int rest = split(i1, 300, today.addDays(90));
            const QMap<int, QString> roles = {{i1, QStringLiteral("I1")}, {part, QStringLiteral("P1")}, {rest, QStringLiteral("P2")}};
            const int gone = partDeleted ? part : rest, paid = partDeleted ? rest : part;
            runAll(sequence, {[&] { takeOffAndDelete(gone); }, [&] { receiveWhole(paid); }});
            EXPECT_EQ(got(own, roles), expectedRows(own, QStringLiteral("I1"), o.dues[0], partDeleted ? 300 : -1));
            EXPECT_EQ(statesOf(paid), QString());
        });
    }
}

// A source split whole, the programmed instalment deleted, the instalment entered again by hand and
// received. The source is gone for its rows while it stays settled so, and the copy's money releases
// them. Reopened by a reversal, the source may be received again: its rows wait for it, whatever the
// order of the three steps, and its own receipt releases them with its own money.
TEST_F(CommissionSplitsAndCopies, SourceReopenedAfterItsSplitWasDeletedBesideACopyInEveryOrder) {
    fundAccount();
    const QStringList names = {QStringLiteral("the programmed instalment deleted"), QStringLiteral("the copy received whole"),
                               QStringLiteral("the source reopened by Estorno")};
    for (const bool reopened : {false, true})
        for (const QList<int>& sequence : everyOrder(reopened ? 3 : 2)) {
            SCOPED_TRACE(named(sequence, names).toStdString());
            const Order o = postOrder({{today.addDays(20), 500}, {today.addDays(50), 500}});
            const int i1 = o.instalments[0];
            const QStringList own = keysNaming(i1);
            const int programmed = split(i1, 500, today.addDays(90));
            const int copy = addCharge(o.codigo, o.dues[0], 500);
            const QMap<int, QString> roles = {{i1, QStringLiteral("I1")}, {programmed, QStringLiteral("P")}, {copy, QStringLiteral("H")}};
            runAll(sequence, {[&] { takeOffAndDelete(programmed); }, [&] { receiveWhole(copy); }, [&] { estorno(i1, 500); }});
            if (!reopened) {
                EXPECT_EQ(got(own, roles), expectedRows(own, QStringLiteral("H"), o.dues[0], 500));
                continue;
            }
            EXPECT_EQ(got(own, roles), expectedRows(own, QStringLiteral("I1"), o.dues[0], -1));
            receive(i1, 150);
            receive(i1, 350);
            EXPECT_EQ(got(own, roles), expectedRows(own, QStringLiteral("I1"), o.dues[0], 350));
        }
}

// The instalment entered again by hand while it still stands, and both received, in either order:
// the customer paid twice, the rows are released once, by the instalment's own receipt (they name a
// receivable that exists). The instalment's receipt reversed, they are pending again although the
// copy's money is in; its next receipt releases them.
TEST_F(CommissionSplitsAndCopies, InstalmentAndItsCopyBothReceivedReleaseOnce) {
    fundAccount();
    const QStringList names = {QStringLiteral("the copy received"), QStringLiteral("the instalment received")};
    inEveryOrder(names, 2, [&](const QList<int>& sequence) {
        const Order o = postOrder({{today.addDays(20), 300}, {today.addDays(50), 500}});
        const int i2 = o.instalments[1];
        const QStringList own = keysNaming(i2);
        const int copy = addCharge(o.codigo, o.dues[1], 500);
        const QMap<int, QString> roles = {{i2, QStringLiteral("I2")}, {copy, QStringLiteral("H")}};
        runAll(sequence, {[&] { receive(copy, 500); }, [&] { receive(i2, 500); }});
        EXPECT_EQ(got(own, roles), expectedRows(own, QStringLiteral("I2"), o.dues[1], 500));
        EXPECT_EQ(statesOf(copy), QString());
        reverseSettled(i2, 500);
        EXPECT_EQ(got(own, roles), expectedRows(own, QStringLiteral("I2"), o.dues[1], -1));
        receive(i2, 100);
        receive(i2, 400);
        EXPECT_EQ(got(own, roles), expectedRows(own, QStringLiteral("I2"), o.dues[1], 400));
        EXPECT_EQ(releasedOf(o.codigo), 2);
    });
}

// Two instalments of one day; the second split whole and its programmed instalment moved onto that
// same day, then received; the first received, or deleted, before, between or after. The second's
// rows are released by the programmed instalment's money on their own day. The first's follow its
// own money; deleted, they find no receivable of their day to go to: the programmed instalment was
// split off another, so it pays none of them.
TEST_F(CommissionSplitsAndCopies, TwoOfOneDayOneSplitWholeAndTheSplitMovedOntoTheirDay) {
    fundAccount();
    for (const bool firstDeleted : {false, true}) {
        const QStringList names = {QStringLiteral("the split moved onto the day"), QStringLiteral("the split received"),
                                   firstDeleted ? QStringLiteral("the first deleted") : QStringLiteral("the first received")};
        for (const QList<int>& sequence : everyOrder(3)) {
            if (sequence.indexOf(0) > sequence.indexOf(1))
                continue;   // received, it moves no more
            SCOPED_TRACE(named(sequence, names).toStdString());
            const QDate day = today.addDays(30);
            const Order o = postOrder({{day, 500}, {day, 700}, {today.addDays(60), 300}});
            int first = o.instalments[0], second = o.instalments[1];
            if (shown(first).valorPa > shown(second).valorPa)
                std::swap(first, second);
            const QStringList ofFirst = keysNaming(first), ofSecond = keysNaming(second);
            const int programmed = split(second, 700, today.addDays(90));
            const QMap<int, QString> roles = {{first, QStringLiteral("the first")},
                                              {second, QStringLiteral("the second")},
                                              {programmed, QStringLiteral("P")}};
            runAll(sequence, {[&] { alterData(programmed, day); }, [&] { receiveWhole(programmed); },
                              [&] { firstDeleted ? takeOffAndDelete(first) : receiveWhole(first); }});
            EXPECT_EQ(got(ofSecond, roles), expectedRows(ofSecond, QStringLiteral("the second"), day, 700));
            EXPECT_EQ(got(ofFirst, roles), expectedRows(ofFirst, QStringLiteral("the first"), day, firstDeleted ? -1 : 500));
            EXPECT_EQ(statesOf(programmed), QString());
        }
    }
}

// A programmed instalment that took its source's whole balance, received in two parts (releasing the
// source's rows with the part that completed it), then reversed, by "Estorno" of the last part or by
// the reversal of the settled receipt, and received again: pending between, released again by the
// receipt that completes it, once.
TEST_F(CommissionSplitsAndCopies, ProgrammedInstalmentReversedAfterItsSourcesRowsWereReleased) {
    fundAccount();
    for (const bool byEstorno : {true, false}) {
        SCOPED_TRACE(byEstorno ? "by Estorno" : "by the settled receipt's reversal");
        const Order o = postOrder({{today.addDays(20), 500}, {today.addDays(50), 500}});
        const int i1 = o.instalments[0];
        const QStringList own = keysNaming(i1);
        const int programmed = split(i1, 500, today.addDays(90));
        const QMap<int, QString> roles = {{i1, QStringLiteral("I1")}, {programmed, QStringLiteral("P")}};
        receive(programmed, 200);
        EXPECT_EQ(got(own, roles), expectedRows(own, QStringLiteral("I1"), o.dues[0], -1));
        receive(programmed, 300);
        EXPECT_EQ(got(own, roles), expectedRows(own, QStringLiteral("I1"), o.dues[0], 300));
        if (byEstorno)
            estorno(programmed, 300);
        else
            reverseSettled(programmed, 300);
        EXPECT_EQ(got(own, roles), expectedRows(own, QStringLiteral("I1"), o.dues[0], -1));
        receiveWhole(programmed);
        EXPECT_EQ(got(own, roles), expectedRows(own, QStringLiteral("I1"), o.dues[0], 300));
        EXPECT_EQ(releasedOf(o.codigo), 2);
    }
}

// A chain of two splits of the whole (the instalment into P1, P1 into P2); P2 received and the middle
// one's split taken back by "Estorno", in either order: the middle is open again, so the instalment's
// money is not in. P1's own receipt then completes it: released with that receipt, once.
TEST_F(CommissionSplitsAndCopies, ChainOfTwoSplitsTheMiddleReversedInEitherOrder) {
    fundAccount();
    const QStringList names = {QStringLiteral("P2 received whole"), QStringLiteral("P1's split taken back by Estorno")};
    inEveryOrder(names, 2, [&](const QList<int>& sequence) {
        const Order o = postOrder({{today.addDays(20), 500}, {today.addDays(50), 500}});
        const int i1 = o.instalments[0];
        const QStringList own = keysNaming(i1);
        const int p1 = split(i1, 500, today.addDays(60));
        const int p2 = split(p1, 500, today.addDays(90));
        const QMap<int, QString> roles = {{i1, QStringLiteral("I1")}, {p1, QStringLiteral("P1")}, {p2, QStringLiteral("P2")}};
        runAll(sequence, {[&] { receiveWhole(p2); }, [&] { estorno(p1, 500); }});
        EXPECT_EQ(got(own, roles), expectedRows(own, QStringLiteral("I1"), o.dues[0], -1));
        receive(p1, 120);
        receive(p1, 380);
        EXPECT_EQ(got(own, roles), expectedRows(own, QStringLiteral("I1"), o.dues[0], 380));
        EXPECT_EQ(releasedOf(o.codigo), 2);
    });
}

// The down payment (posted open, due on the order's day) split, whole or in part, and the programmed
// instalment and the down payment's rest received in either order. Split whole, the rows are
// released by the programmed instalment's money; split in part, the down payment stays open and its
// rows wait for the receipt that settles it, which releases them with its own amount.
TEST_F(CommissionSplitsAndCopies, DownPaymentSplitWholeOrInPart) {
    fundAccount();
    for (const bool whole : {true, false}) {
        const QStringList names = {QStringLiteral("the programmed instalment received"), QStringLiteral("the down payment's rest received")};
        for (const QList<int>& sequence : everyOrder(whole ? 1 : 2)) {
            SCOPED_TRACE(((whole ? QStringLiteral("split whole: ") : QStringLiteral("split in part: ")) + named(sequence, names)).toStdString());
            const Order o = postOrder({{today.addDays(20), 300}, {today.addDays(50), 500}}, 100);
            const int down = o.instalments[0];
            const QStringList own = keysNaming(down);
            ASSERT_EQ(own.size(), 2);
            const int programmed = split(down, whole ? 100 : 40, today.addDays(10));
            const QMap<int, QString> roles = {{down, QStringLiteral("the down payment")}, {programmed, QStringLiteral("P")}};
            EXPECT_EQ(got(own, roles), expectedRows(own, QStringLiteral("the down payment"), o.dues[0], -1));
            runAll(sequence, {[&] { receiveWhole(programmed); }, [&] { receiveWhole(down); }});
            EXPECT_EQ(got(own, roles), expectedRows(own, QStringLiteral("the down payment"), o.dues[0], whole ? 100 : 60));
            EXPECT_EQ(statesOf(programmed), QString());
            EXPECT_EQ(releasedOf(o.codigo), 2);
        }
    }
}

// A down payment's rows as an earlier version left them, with no state: a step on another day of the
// order leaves them so; the down payment split whole is a step on its own receivable, so they are
// decided again (pending while the programmed instalment is open, released by its money).
TEST_F(CommissionSplitsAndCopies, EarlierDownPaymentRowsWithoutStateKeptUntilTheirOwnReceivableMoves) {
    fundAccount();
    const Order o = postOrder({{today.addDays(20), 300}, {today.addDays(50), 500}}, 100);
    const int down = o.instalments[0];
    const QStringList own = keysNaming(down);
    for (const char* table : {"COMISSOES", "COMIARQ"})
        t.exec(QStringLiteral("update %1 set HIST_PGTO = null where TIPO = '2' and CODCONTASR = %2").arg(QLatin1String(table)).arg(down));
    receiveWhole(o.instalments[1]);
    EXPECT_EQ(statesOfKeys(own), QStringLiteral("A S"));
    const int programmed = split(down, 100, today.addDays(10));
    EXPECT_EQ(statesOfKeys(own), QStringLiteral("A0 S0"));
    receiveWhole(programmed);
    const QMap<int, QString> roles = {{down, QStringLiteral("the down payment")}, {programmed, QStringLiteral("P")}};
    EXPECT_EQ(got(own, roles), expectedRows(own, QStringLiteral("the down payment"), o.dues[0], 100));
}

// An instalment deleted and entered again twice (H1, then H2), the first paid in two parts, the
// second whole, in every order with the deletion. Once the instalment is gone, its rows go to the
// first receivable written whose money is in: H2 while H1 is not in, H1 once it is, with the part
// that completed it.
TEST_F(CommissionSplitsAndCopies, DeletedAndEnteredAgainTwiceBothReceivedInEveryOrder) {
    fundAccount();
    const QStringList names = {QStringLiteral("I2 taken off and deleted"), QStringLiteral("H1 received in two parts"),
                               QStringLiteral("H2 received whole")};
    inEveryOrder(names, 3, [&](const QList<int>& sequence) {
        const Order o = postOrder({{today.addDays(20), 300}, {today.addDays(50), 500}});
        const int i2 = o.instalments[1];
        const QDate day = o.dues[1];
        const QStringList own = keysNaming(i2);
        const int h1 = addCharge(o.codigo, day, 500), h2 = addCharge(o.codigo, day, 500);
        const QMap<int, QString> roles = {{i2, QStringLiteral("I2")}, {h1, QStringLiteral("H1")}, {h2, QStringLiteral("H2")}};
        QList<std::function<void()>> steps = {[&] { takeOffAndDelete(i2); },
                                              [&] {
                                                  receive(h1, 100);
                                                  receive(h1, 400);
                                              },
                                              [&] { receiveWhole(h2); }};
        runAll(sequence, steps);
        EXPECT_EQ(got(own, roles), expectedRows(own, QStringLiteral("H1"), day, 400));
        reverseSettled(h1, 400);
        EXPECT_EQ(got(own, roles), expectedRows(own, QStringLiteral("H2"), day, 500));
        EXPECT_EQ(releasedOf(o.codigo), 2);
    });
}

// An instalment deleted and entered again, the copy split whole and its programmed instalment
// received, in every order with the deletion: the copy was split off nothing and its money is in
// through its split, so it pays the deleted instalment's rows with the programmed instalment's
// receipt. The programmed instalment itself pays nothing (it was split off another).
TEST_F(CommissionSplitsAndCopies, CopySplitWholeAndItsSplitReceivedPaysTheDeletedInstalment) {
    fundAccount();
    const QStringList names = {QStringLiteral("I2 taken off and deleted"), QStringLiteral("H split whole and P received")};
    inEveryOrder(names, 2, [&](const QList<int>& sequence) {
        const Order o = postOrder({{today.addDays(20), 300}, {today.addDays(50), 500}});
        const int i2 = o.instalments[1];
        const QDate day = o.dues[1];
        const QStringList own = keysNaming(i2);
        const int h = addCharge(o.codigo, day, 500);
        int programmed = 0;
        runAll(sequence, {[&] { takeOffAndDelete(i2); },
                          [&] {
                              programmed = split(h, 500, day);
                              receive(programmed, 200);
                              receive(programmed, 300);
                          }});
        const QMap<int, QString> roles = {{i2, QStringLiteral("I2")}, {h, QStringLiteral("H")}, {programmed, QStringLiteral("P")}};
        EXPECT_EQ(got(own, roles), expectedRows(own, QStringLiteral("H"), day, 300));
        EXPECT_EQ(statesOf(programmed), QString());
        reverseSettled(programmed, 300);
        EXPECT_EQ(got(own, roles), expectedRows(own, QStringLiteral("I2"), day, -1));
    });
}

// An instalment deleted; a freight entered on its day before the copy of the instalment, both
// received in either order. Rule 3 takes "the first receivable written" of the day whose money is
// in, and the freight is one: it pays the deleted instalment's rows with its 80.00 once it is in,
// though the instalment's 500.00 came through the copy. "A commission row is released once, when the
// money of its instalment is in, through whichever receivable that money comes" would name the copy;
// the rule's "the first row written with the first receivable written (by key)" names the freight,
// and docs/commissions.md keeps it ("only a row of the day that names a deleted receivable, or none
// ..., can be released by its money"). Kept with the rule's answer.
TEST_F(CommissionSplitsAndCopies, FreightWrittenBeforeTheCopyOfADeletedInstalment) {
    fundAccount();
    const QStringList names = {QStringLiteral("the freight received"), QStringLiteral("the copy received")};
    inEveryOrder(names, 2, [&](const QList<int>& sequence) {
        const Order o = postOrder({{today.addDays(20), 300}, {today.addDays(50), 500}});
        const int i2 = o.instalments[1];
        const QDate day = o.dues[1];
        const QStringList own = keysNaming(i2);
        takeOffAndDelete(i2);
        const int freight = addCharge(o.codigo, day, 80), copy = addCharge(o.codigo, day, 500);
        const QMap<int, QString> roles = {{i2, QStringLiteral("I2")}, {freight, QStringLiteral("the freight")}, {copy, QStringLiteral("H")}};
        receiveWhole(sequence[0] == 0 ? freight : copy);
        EXPECT_EQ(got(own, roles), sequence[0] == 0 ? expectedRows(own, QStringLiteral("the freight"), day, 80)
                                                    : expectedRows(own, QStringLiteral("H"), day, 500));
        receiveWhole(sequence[0] == 0 ? copy : freight);
        EXPECT_EQ(got(own, roles), expectedRows(own, QStringLiteral("the freight"), day, 80));
        reverseSettled(freight, 80);
        EXPECT_EQ(got(own, roles), expectedRows(own, QStringLiteral("H"), day, 500));
    });
}

// An instalment deleted; another of its order moved onto its day and received; a copy entered on a
// wrong day, moved onto it by hand and received. The moved instalment keeps its own rows (rule 2)
// and pays nothing of the deleted one's; the copy, once on the day and received, pays them.
TEST_F(CommissionSplitsAndCopies, AnotherMovedOntoADeletedInstalmentsDayPaysNothingOfItsRows) {
    fundAccount();
    const QStringList names = {QStringLiteral("I2 taken off and deleted"), QStringLiteral("I3 moved onto I2's day and received"),
                               QStringLiteral("the copy moved onto I2's day by hand and received")};
    inEveryOrder(names, 3, [&](const QList<int>& sequence) {
        const Order o = postOrder({{today.addDays(20), 300}, {today.addDays(50), 500}, {today.addDays(80), 700}});
        const int i2 = o.instalments[1], i3 = o.instalments[2];
        const QDate day = o.dues[1];
        const QStringList ofI2 = keysNaming(i2), ofI3 = keysNaming(i3);
        const int copy = addCharge(o.codigo, today.addDays(51), 500);
        const QMap<int, QString> roles = {{i2, QStringLiteral("I2")}, {i3, QStringLiteral("I3")}, {copy, QStringLiteral("H")}};
        bool copyIn = false, deleted = false;
        runAll(sequence, {[&] {
                              takeOffAndDelete(i2);
                              deleted = true;
                          },
                          [&] {
                              alterData(i3, day);
                              receiveWhole(i3);
                              EXPECT_EQ(got(ofI2, roles), copyIn && deleted ? expectedRows(ofI2, QStringLiteral("H"), day, 500)
                                                                             : expectedRows(ofI2, QStringLiteral("I2"), day, -1));
                          },
                          [&] {
                              alterManual(copy, QString::number(o.codigo), day);
                              receiveWhole(copy);
                              copyIn = true;
                          }});
        EXPECT_EQ(got(ofI3, roles), expectedRows(ofI3, QStringLiteral("I3"), day, 700));
        EXPECT_EQ(got(ofI2, roles), expectedRows(ofI2, QStringLiteral("H"), day, 500));
    });
}

// The whole split into P1, and P1 split again in part into P2: P2 received and P1's rest received,
// in either order. P1 is settled by its own receipt, so its money is in whatever P2 brought; the
// instalment, settled by P1 alone, is released with P1's receipt.
TEST_F(CommissionSplitsAndCopies, ChainWhoseMiddleIsSplitInPartAndBothReceivedInEitherOrder) {
    fundAccount();
    const QStringList names = {QStringLiteral("P2 received"), QStringLiteral("P1's rest received")};
    inEveryOrder(names, 2, [&](const QList<int>& sequence) {
        const Order o = postOrder({{today.addDays(20), 500}, {today.addDays(50), 500}});
        const int i1 = o.instalments[0];
        const QStringList own = keysNaming(i1);
        const int p1 = split(i1, 500, today.addDays(60));
        const int p2 = split(p1, 200, today.addDays(90));
        const QMap<int, QString> roles = {{i1, QStringLiteral("I1")}, {p1, QStringLiteral("P1")}, {p2, QStringLiteral("P2")}};
        runAll(sequence, {[&] { receiveWhole(p2); }, [&] { receiveWhole(p1); }});
        EXPECT_EQ(got(own, roles), expectedRows(own, QStringLiteral("I1"), o.dues[0], 300));
        EXPECT_EQ(releasedOf(o.codigo), 2);
    });
}

// The whole split into P, P received, and part of the source's split value taken back by "Estorno"
// (the source open again for that part), in either order: the source is open, so its rows wait; its
// own receipt of that part settles it by money and releases them with that receipt.
TEST_F(CommissionSplitsAndCopies, SourceReopenedInPartBesideItsReceivedSplitInEitherOrder) {
    fundAccount();
    const QStringList names = {QStringLiteral("P received"), QStringLiteral("200.00 of the source's split value taken back")};
    inEveryOrder(names, 2, [&](const QList<int>& sequence) {
        const Order o = postOrder({{today.addDays(20), 500}, {today.addDays(50), 500}});
        const int i1 = o.instalments[0];
        const QStringList own = keysNaming(i1);
        const int programmed = split(i1, 500, today.addDays(60));
        const QMap<int, QString> roles = {{i1, QStringLiteral("I1")}, {programmed, QStringLiteral("P")}};
        runAll(sequence, {[&] { receiveWhole(programmed); }, [&] { estorno(i1, 200); }});
        EXPECT_EQ(got(own, roles), expectedRows(own, QStringLiteral("I1"), o.dues[0], -1));
        receiveWhole(i1);
        EXPECT_EQ(got(own, roles), expectedRows(own, QStringLiteral("I1"), o.dues[0], 200));
    });
}

// An earlier shop's rows naming none; the instalment split whole and its programmed instalment
// received. The instalment, split off nothing and no row naming it, has its money in through the
// split: it pays its day's rows, with the programmed instalment's receipt. That receipt reversed,
// nothing of the day is in and the rows are pending, naming none again.
TEST_F(CommissionSplitsAndCopies, EarlierRowsOfAnInstalmentSplitWholeAndReceived) {
    fundAccount();
    const Order o = postOrder({{today.addDays(20), 500}, {today.addDays(50), 500}});
    const int i1 = o.instalments[0];
    const QStringList own = keysNaming(i1);
    asEarlierRows(o.codigo);
    const int programmed = split(i1, 500, today.addDays(60));
    const QMap<int, QString> roles = {{i1, QStringLiteral("I1")}, {programmed, QStringLiteral("P")}};
    EXPECT_EQ(got(own, roles), expectedRows(own, QStringLiteral("none"), o.dues[0], -1));
    receive(programmed, 150);
    receive(programmed, 350);
    EXPECT_EQ(got(own, roles), expectedRows(own, QStringLiteral("I1"), o.dues[0], 350));
    reverseSettled(programmed, 350);
    EXPECT_EQ(got(own, roles), expectedRows(own, QStringLiteral("none"), o.dues[0], -1));
}

// An earlier shop's rows naming none, two instalments of one day (500.00 written first, 700.00), the
// second split whole: its programmed instalment and the first received in either order. While one
// is in, it pays the first row of each ledger; both in, the first row goes with the first written
// (500.00), the second with the second (700.00, through its split), whatever the order.
TEST_F(CommissionSplitsAndCopies, EarlierRowsOfTwoOfOneDayOneSplitWholeReceivedInEitherOrder) {
    fundAccount();
    const QStringList names = {QStringLiteral("the first received"), QStringLiteral("the second's split received")};
    inEveryOrder(names, 2, [&](const QList<int>& sequence) {
        const QDate day = today.addDays(30);
        const Order o = postOrder({{day, 500}, {day, 700}});
        int first = o.instalments[0], second = o.instalments[1];
        if (first > second)
            std::swap(first, second);
        const QList<QStringList> ledgers = byLedger(keysNaming(first) + keysNaming(second));
        ASSERT_EQ(shown(first).valorPa, 500);
        asEarlierRows(o.codigo);
        const int programmed = split(second, 700, today.addDays(60));
        const QMap<int, QString> roles = {{first, QStringLiteral("the first")}, {second, QStringLiteral("the second")},
                                          {programmed, QStringLiteral("P")}};
        runAll(sequence, {[&] { receiveWhole(first); }, [&] { receiveWhole(programmed); }});
        for (const QStringList& ledger : ledgers) {
            ASSERT_EQ(ledger.size(), 2);
            EXPECT_EQ(got({ledger[0]}, roles), expectedRows({ledger[0]}, QStringLiteral("the first"), day, 500));
            EXPECT_EQ(got({ledger[1]}, roles), expectedRows({ledger[1]}, QStringLiteral("the second"), day, 700));
        }
    });
}

// A copy of an instalment entered and received while the instalment stands; the instalment split
// whole and its programmed instalment received, in either order: the rows name the instalment and
// are released by the split's money. The split's receipt reversed, they wait for it (it may still
// bring the money), not for the copy; the programmed instalment deleted, the instalment's money can
// no longer come and the copy's money, in, pays them.
TEST_F(CommissionSplitsAndCopies, CopyReceivedBesideASplitInstalmentWhoseSplitIsReversedThenDeleted) {
    fundAccount();
    const QStringList names = {QStringLiteral("the copy received"), QStringLiteral("I2 split whole and P received")};
    inEveryOrder(names, 2, [&](const QList<int>& sequence) {
        const Order o = postOrder({{today.addDays(20), 300}, {today.addDays(50), 500}});
        const int i2 = o.instalments[1];
        const QDate day = o.dues[1];
        const QStringList own = keysNaming(i2);
        const int copy = addCharge(o.codigo, day, 500);
        int programmed = 0;
        runAll(sequence, {[&] { receive(copy, 500); },
                          [&] {
                              programmed = split(i2, 500, today.addDays(70));
                              receiveWhole(programmed);
                          }});
        const QMap<int, QString> roles = {{i2, QStringLiteral("I2")}, {copy, QStringLiteral("H")}, {programmed, QStringLiteral("P")}};
        EXPECT_EQ(got(own, roles), expectedRows(own, QStringLiteral("I2"), day, 500));
        reverseSettled(programmed, 500);
        EXPECT_EQ(got(own, roles), expectedRows(own, QStringLiteral("I2"), day, -1));
        takeOffAndDelete(programmed);
        EXPECT_EQ(got(own, roles), expectedRows(own, QStringLiteral("H"), day, 500));
    });
}

// Two instalments of one day both deleted and one copy entered and received, in every order: the
// copy pays the first row written of each ledger (the first instalment's), the other stays pending
// naming its own instalment.
TEST_F(CommissionSplitsAndCopies, TwoOfOneDayBothDeletedAndOneCopyReceivedInEveryOrder) {
    fundAccount();
    const QStringList names = {QStringLiteral("the first deleted"), QStringLiteral("the second deleted"),
                               QStringLiteral("the copy received")};
    inEveryOrder(names, 3, [&](const QList<int>& sequence) {
        const QDate day = today.addDays(30);
        const Order o = postOrder({{day, 500}, {day, 700}, {today.addDays(60), 300}});
        int first = o.instalments[0], second = o.instalments[1];
        if (first > second)
            std::swap(first, second);
        const QStringList ofFirst = keysNaming(first), ofSecond = keysNaming(second);
        const int copy = addCharge(o.codigo, day, 600);
        const QMap<int, QString> roles = {{first, QStringLiteral("the first")}, {second, QStringLiteral("the second")},
                                          {copy, QStringLiteral("H")}};
        runAll(sequence, {[&] { takeOffAndDelete(first); }, [&] { takeOffAndDelete(second); }, [&] { receiveWhole(copy); }});
        EXPECT_EQ(got(ofFirst, roles), expectedRows(ofFirst, QStringLiteral("H"), day, 600));
        EXPECT_EQ(got(ofSecond, roles), expectedRows(ofSecond, QStringLiteral("the second"), day, -1));
    });
}

// An instalment given another order's number (the other order's rows on that day as an earlier
// version wrote them, naming none) and each order's instalment of that day received, in either
// order. The rows naming the instalment follow its money whatever order it shows; the other order's
// rows name no receivable, and the moved instalment is named by rows, so only the other order's own
// instalment pays them.
TEST_F(CommissionSplitsAndCopies, InstalmentGivenAnotherOrdersNumberPaysOnlyItsOwnRows) {
    fundAccount();
    const QStringList names = {QStringLiteral("the moved instalment received"), QStringLiteral("the other order's instalment received")};
    inEveryOrder(names, 2, [&](const QList<int>& sequence) {
        const QDate day = today.addDays(30);
        const Order o = postOrder({{today.addDays(20), 300}, {day, 500}});
        const Order other = postOrder({{day, 400}, {today.addDays(60), 400}});
        const int i2 = o.instalments[1], theirs = other.instalments[0];
        const QStringList ofI2 = keysNaming(i2), ofTheirs = keysNaming(theirs);
        asEarlierRows(other.codigo);
        alterManual(i2, QString::number(other.codigo), day);
        const QMap<int, QString> roles = {{i2, QStringLiteral("I2")}, {theirs, QStringLiteral("theirs")}};
        bool theirsIn = false;
        runAll(sequence, {[&] {
                              receiveWhole(i2);
                              EXPECT_EQ(got(ofTheirs, roles), theirsIn ? expectedRows(ofTheirs, QStringLiteral("theirs"), day, 400)
                                                                       : expectedRows(ofTheirs, QStringLiteral("none"), day, -1));
                          },
                          [&] {
                              receiveWhole(theirs);
                              theirsIn = true;
                          }});
        EXPECT_EQ(got(ofI2, roles), expectedRows(ofI2, QStringLiteral("I2"), day, 500));
        EXPECT_EQ(got(ofTheirs, roles), expectedRows(ofTheirs, QStringLiteral("theirs"), day, 400));
    });
}

// The split of the whole posted twice from one stale copy of the instalment (a double click, a
// second workstation): the second is refused or splits nothing more, so one programmed instalment
// stands and its receipt releases the rows once.
TEST_F(CommissionSplitsAndCopies, SplitRetriedFromAStaleCopySplitsOnce) {
    fundAccount();
    const Order o = postOrder({{today.addDays(20), 500}, {today.addDays(50), 500}});
    const int i1 = o.instalments[0];
    const QStringList own = keysNaming(i1);
    const receivables::Instalment stale = shown(i1);
    const int programmed = receivables::InstalmentChanges(t.db()).program(stale, 500, today.addDays(60), QString::number(boleto));
    try {
        receivables::InstalmentChanges(t.db()).program(stale, 500, today.addDays(60), QString::number(boleto));
    } catch (const std::exception&) {
        // refused: the copy no longer shows the instalment as stored
    }
    EXPECT_EQ(splitsOf(i1), 1);
    receiveWhole(programmed);
    EXPECT_EQ(got(own, {{i1, QStringLiteral("I1")}}), expectedRows(own, QStringLiteral("I1"), o.dues[0], 500));
    EXPECT_EQ(releasedOf(o.codigo), 2);
}

// An instalment split in two (a part, then the rest), each programmed instalment received whole on
// its own earlier day, posted in either order. The instalment's money is in through both; its date
// and amount are those of the one that came in last by day, not of the one posted last.
TEST_F(CommissionSplitsAndCopies, TwoSplitsReceivedOnEarlierDaysInEitherOrderOfPosting) {
    fundAccount();
    freeDates();
    const QDate yesterday = today.addDays(-1), threeDaysAgo = today.addDays(-3);
    const QStringList names = {QStringLiteral("the part's split received yesterday"),
                               QStringLiteral("the rest's split received three days ago")};
    inEveryOrder(names, 2, [&](const QList<int>& sequence) {
        const Order o = postOrder({{today.addDays(20), 500}, {today.addDays(50), 500}});
        const int i1 = o.instalments[0];
        const QStringList own = keysNaming(i1);
        const int part = split(i1, 200, today.addDays(70));
        const int rest = split(i1, 300, today.addDays(90));
        runAll(sequence, {[&] { receiveOn(part, 200, yesterday); }, [&] { receiveOn(rest, 300, threeDaysAgo); }});
        const auto all = rows();
        for (const QString& key : own) {
            SCOPED_TRACE(key.toStdString());
            EXPECT_EQ(all.value(key).state, QStringLiteral("1"));
            EXPECT_EQ(all.value(key).paidOn, yesterday);
            EXPECT_NEAR(all.value(key).paid, 200, 0.005);
            EXPECT_EQ(all.value(key).names, i1);
        }
    });
}

// The same two splits both received today, posted in either order: the same receivables stand, so
// the rows are the same; on one day the money of the programmed instalment written later (the
// rest's, 300.00) is the instalment's.
TEST_F(CommissionSplitsAndCopies, TwoSplitsReceivedOnOneDayInEitherOrderGiveTheSameRows) {
    fundAccount();
    const QStringList names = {QStringLiteral("the part's split received"), QStringLiteral("the rest's split received")};
    inEveryOrder(names, 2, [&](const QList<int>& sequence) {
        const Order o = postOrder({{today.addDays(20), 500}, {today.addDays(50), 500}});
        const int i1 = o.instalments[0];
        const QStringList own = keysNaming(i1);
        const int part = split(i1, 200, today.addDays(70));
        const int rest = split(i1, 300, today.addDays(90));
        runAll(sequence, {[&] { receiveWhole(part); }, [&] { receiveWhole(rest); }});
        EXPECT_EQ(got(own, {{i1, QStringLiteral("I1")}}), expectedRows(own, QStringLiteral("I1"), o.dues[0], 300));
    });
}

// An instalment moved to a new day by "Alterar Dados", then deleted; a copy entered on its old day
// and one on its new day, both received, in every order with the deletion. The rows showed the new
// day once it was moved, so only the copy of the new day pays them; the old day's copy, the first
// written, pays nothing.
TEST_F(CommissionSplitsAndCopies, MovedThenDeletedInstalmentIsPaidByACopyOfItsNewDay) {
    fundAccount();
    const QStringList names = {QStringLiteral("I2 taken off and deleted"), QStringLiteral("the old day's copy received"),
                               QStringLiteral("the new day's copy received")};
    inEveryOrder(names, 3, [&](const QList<int>& sequence) {
        const Order o = postOrder({{today.addDays(20), 300}, {today.addDays(50), 500}});
        const int i2 = o.instalments[1];
        const QDate oldDay = o.dues[1], newDay = today.addDays(65);
        const QStringList own = keysNaming(i2);
        alterData(i2, newDay);
        const int oldCopy = addCharge(o.codigo, oldDay, 500), newCopy = addCharge(o.codigo, newDay, 450);
        const QMap<int, QString> roles = {{i2, QStringLiteral("I2")}, {oldCopy, QStringLiteral("the old day's copy")},
                                          {newCopy, QStringLiteral("the new day's copy")}};
        runAll(sequence, {[&] { takeOffAndDelete(i2); }, [&] { receiveWhole(oldCopy); }, [&] { receiveWhole(newCopy); }});
        EXPECT_EQ(got(own, roles), expectedRows(own, QStringLiteral("the new day's copy"), newDay, 450));
        EXPECT_EQ(releasedOf(o.codigo), 2);
    });
}

// An earlier shop's rows naming none, released by the earlier rule with money that was never the
// instalment's (40.00 of a freight since removed): they keep that state through a step on another
// day of the order; a step on their own receivable's day decides them again: pending while the
// instalment is open, released by the receipt that settles it.
TEST_F(CommissionSplitsAndCopies, EarlierReleasedRowKeptUntilAStepOnItsDay) {
    fundAccount();
    const Order o = postOrder({{today.addDays(20), 300}, {today.addDays(50), 500}});
    const int i1 = o.instalments[0], i2 = o.instalments[1];
    const QStringList own = keysNaming(i2);
    asEarlierRows(o.codigo);
    for (const char* table : {"COMISSOES", "COMIARQ"})
        t.exec(QStringLiteral("update %1 set HIST_PGTO = '1', VALOR_PGTO = 40, DATA_PGTO = '%2' where TIPO = '2' and C_VENDA = %3 "
                              "and DATA_VENCIMENTO = '%4'")
                   .arg(QLatin1String(table), today.addDays(-30).toString(Qt::ISODate))
                   .arg(o.codigo)
                   .arg(o.dues[1].toString(Qt::ISODate)));
    const QMap<int, QString> roles = {{i1, QStringLiteral("I1")}, {i2, QStringLiteral("I2")}};
    const std::string before = got(own, roles);
    ASSERT_EQ(statesOfKeys(own, o.dues[1], 40), QStringLiteral("A1 S1"));
    receiveWhole(i1);
    EXPECT_EQ(got(own, roles), before);
    receive(i2, 200);
    EXPECT_EQ(got(own, roles), expectedRows(own, QStringLiteral("none"), o.dues[1], -1));
    receive(i2, 300);
    EXPECT_EQ(got(own, roles), expectedRows(own, QStringLiteral("I2"), o.dues[1], 300));
}

// The same, the copy written before the freight: whichever is received first pays the rows while
// alone; both in, the copy (written first) pays them, whatever the order of the receipts.
TEST_F(CommissionSplitsAndCopies, CopyWrittenBeforeAFreightOfADeletedInstalment) {
    fundAccount();
    const QStringList names = {QStringLiteral("the freight received"), QStringLiteral("the copy received")};
    inEveryOrder(names, 2, [&](const QList<int>& sequence) {
        const Order o = postOrder({{today.addDays(20), 300}, {today.addDays(50), 500}});
        const int i2 = o.instalments[1];
        const QDate day = o.dues[1];
        const QStringList own = keysNaming(i2);
        takeOffAndDelete(i2);
        const int copy = addCharge(o.codigo, day, 500), freight = addCharge(o.codigo, day, 80);
        const QMap<int, QString> roles = {{i2, QStringLiteral("I2")}, {freight, QStringLiteral("the freight")}, {copy, QStringLiteral("H")}};
        runAll(sequence, {[&] { receiveWhole(freight); }, [&] { receiveWhole(copy); }});
        EXPECT_EQ(got(own, roles), expectedRows(own, QStringLiteral("H"), day, 500));
    });
}

// A copy of a deleted instalment split in part (200.00 programmed), its rest and the programmed
// instalment received in either order: the copy is settled by its own receipt of the rest, so that
// receipt pays the rows, whatever the programmed instalment does.
TEST_F(CommissionSplitsAndCopies, CopySplitInPartPaysWithTheReceiptThatSettlesIt) {
    fundAccount();
    const QStringList names = {QStringLiteral("the copy's rest received"), QStringLiteral("the programmed part received")};
    inEveryOrder(names, 2, [&](const QList<int>& sequence) {
        const Order o = postOrder({{today.addDays(20), 300}, {today.addDays(50), 500}});
        const int i2 = o.instalments[1];
        const QDate day = o.dues[1];
        const QStringList own = keysNaming(i2);
        takeOffAndDelete(i2);
        const int copy = addCharge(o.codigo, day, 500);
        const int part = split(copy, 200, today.addDays(70));
        const QMap<int, QString> roles = {{i2, QStringLiteral("I2")}, {copy, QStringLiteral("H")}, {part, QStringLiteral("P")}};
        runAll(sequence, {[&] { receiveWhole(copy); }, [&] { receiveWhole(part); }});
        EXPECT_EQ(got(own, roles), expectedRows(own, QStringLiteral("H"), day, 300));
        EXPECT_EQ(statesOf(part), QString());
    });
}

} // namespace splitsandcopies
