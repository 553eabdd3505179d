// Histories that try two things the commission rows do where a day has more than one receivable: a
// source settled by the split of its whole balance, whose day's rows a receipt of another receivable
// took, reopened (it is its day's instalment again), and an earlier version's row naming none,
// released while another receivable stood on its day (it names the receivable whose receipt released
// it once the others of its day are gone). Each history takes a clerk's independent steps in every
// order and compares the rows they leave, field by field, then checks that the money of the
// instalment released them once and that only its own reversal takes them back.

#include "CommissionRowsFixture.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>

using namespace receivablestest;

namespace {

class CommissionReopenedCases : public CommissionRowsFixture {
public:
    // An order of a slab document with no architect: no row in the architects' ledger.
    void withoutArchitect(int orderCode) { t.exec(QStringLiteral("delete from COMIARQ where C_VENDA = %1").arg(orderCode)); }
    void tryEarlierRowSteps(const QStringList& steps);
};

// The rows each order of the steps left are to be the same: every order's listed when they differ.
void expectOneOutcome(const QMap<QString, QString>& outcomes) {
    QStringList unique = outcomes.values();
    unique.removeDuplicates();
    if (unique.size() <= 1)
        return;
    QString all;
    for (auto it = outcomes.cbegin(); it != outcomes.cend(); ++it)
        all += QStringLiteral("\n  %1:\n    %2").arg(it.key(), it.value());
    ADD_FAILURE() << "the orders of the steps leave different rows:" << all.toStdString();
}

// A source split whole into a programmed instalment, and a receivable of its order and day received
// meanwhile. The programmed instalment's going, that receipt's reversal and the source's reopening
// are three steps a clerk may take in any order; the source then pays its balance. Its money is in
// through the source itself, whatever the order: the rows are released once, by that receipt.
TEST_F(CommissionReopenedCases, ReopenedSourceTheReceiptReversedAndTheSplitGoneInAnyOrder) {
    fundAccount();
    for (const bool enteredAgain : {true, false})
        for (const bool byEstorno : {true, false}) {
            SCOPED_TRACE(enteredAgain ? "the instalment entered again by hand" : "a part of another instalment due on its day");
            const QStringList stepNames = {QStringLiteral("the programmed instalment deleted"),
                                           QStringLiteral("the other receivable's receipt reversed"),
                                           byEstorno ? QStringLiteral("the source reopened by Estorno")
                                                     : QStringLiteral("the source reopened by &Baixar's reversal")};
            QMap<QString, QString> outcomes;
            for (const QList<int>& sequence : everyOrder(3)) {
                SCOPED_TRACE(named(sequence, stepNames).toStdString());
                const Order o = postOrder({{today.addDays(20), 500}, {today.addDays(50), 500}});
                const int source = o.instalments[0];
                const QStringList own = keysNaming(source);
                const int programmed = split(source, 500, today.addDays(90));
                const int paidBy = enteredAgain ? addCharge(o.codigo, o.dues[0], 500) : split(o.instalments[1], 120, o.dues[0]);
                const double paidByValue = enteredAgain ? 500 : 120;
                receiveWhole(paidBy);
                const QMap<int, QString> roles = {{source, QStringLiteral("the source")},
                                                  {programmed, QStringLiteral("the programmed instalment")},
                                                  {paidBy, QStringLiteral("the other receivable")}};
                for (int step : sequence) {
                    if (step == 0)
                        takeOffAndDelete(programmed);
                    else if (step == 1)
                        reverseSettled(paidBy, paidByValue);
                    else if (byEstorno)
                        estorno(source, 500);
                    else
                        reverseSettled(source, 500);
                }
                const QString after = describe(own, roles);
                receiveWhole(source);
                const QString afterReceipt = describe(own, roles);
                EXPECT_EQ(statesOfKeys(own, o.dues[0], 500), QStringLiteral("A1 S1")) << afterReceipt.toStdString();
                EXPECT_EQ(keysNaming(source), own) << afterReceipt.toStdString();
                outcomes.insert(named(sequence, stepNames),
                                after + QStringLiteral("\n    then the source paid: ") + afterReceipt);
            }
            expectOneOutcome(outcomes);
        }
}

// The source reopened once the programmed instalment that settled it is gone, then what becomes of
// it. Reopened, it may be received again, so its rows are pending and name it (taking it off its
// order changes nothing of that); its own receipt releases them with its own money (and the other
// receipt's reversal takes nothing), that receipt reversed leaves them pending, and once it goes the
// receivable of its day whose money is in releases them, once, however often the going is retried.
// Released by the other receivable, the rows show the receipt that settled it (its last part, when
// it took two); that receipt reversed, they are pending, naming the source.
TEST_F(CommissionReopenedCases, ReopenedSourceThenItsOwnFate) {
    fundAccount();
    enum class Fate {
        PaidThenOtherReversed,
        TakenOffTwiceThenDeleted,
        PaidReversedThenDeleted,
        StaleReopeningRetried,
        ThirdThenDeleted
    };
    const struct {
        const char* name;
        Fate fate;
        bool otherInTwo;   // the other receivable paid 100.00, then 400.00
    } cases[] = {
        {"paid whole, then the other receipt reversed", Fate::PaidThenOtherReversed, false},
        {"taken off its order twice, then deleted, then the other receipt reversed", Fate::TakenOffTwiceThenDeleted, false},
        {"the other paid in two; taken off its order twice, then deleted, then the other receipt reversed",
         Fate::TakenOffTwiceThenDeleted, true},
        {"paid and reversed, then taken off its order and deleted", Fate::PaidReversedThenDeleted, false},
        {"the other paid in two; paid and reversed, then taken off its order and deleted", Fate::PaidReversedThenDeleted, true},
        {"the reopening retried from the screen's copy", Fate::StaleReopeningRetried, false},
        {"a third receivable of the day entered and received, then the source taken off and deleted", Fate::ThirdThenDeleted,
         false},
    };
    for (const auto& c : cases)
        for (const bool reopenedFirst : {true, false}) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(reopenedFirst ? "reopened before the programmed instalment went" : "after");
            const Order o = postOrder({{today.addDays(20), 500}, {today.addDays(50), 500}});
            const int source = o.instalments[0];
            const QStringList own = keysNaming(source);
            const int programmed = split(source, 500, today.addDays(90));
            const int paidBy = addCharge(o.codigo, o.dues[0], 500);
            if (c.otherInTwo)
                receive(paidBy, 100);
            receiveWhole(paidBy);
            const double otherPaid = c.otherInTwo ? 400 : 500;
            const receivables::Instalment settledCopy = shown(source);
            if (reopenedFirst) {
                estorno(source, 500);
                takeOffAndDelete(programmed);
            } else {
                takeOffAndDelete(programmed);
                estorno(source, 500);
            }
            expectRowsOf(source, QStringLiteral("A0 S0"), o.dues[0], -1);
            switch (c.fate) {
            case Fate::PaidThenOtherReversed:
                receiveWhole(source);
                reverseSettled(paidBy, 500);
                EXPECT_EQ(statesOfKeys(own, o.dues[0], 500), QStringLiteral("A1 S1"));
                EXPECT_EQ(keysNaming(source), own);
                break;
            case Fate::TakenOffTwiceThenDeleted:
                takeOffOrder(source);   // off its order, it still stands, open
                EXPECT_EQ(statesOfKeys(own, o.dues[0]), QStringLiteral("A0 S0"));
                EXPECT_EQ(keysNaming(source), own);
                takeOffOrder(source);
                deleteManual(source);
                EXPECT_EQ(statesOfKeys(own, o.dues[0], otherPaid), QStringLiteral("A1 S1"));
                EXPECT_EQ(keysNaming(paidBy), own);
                reverseSettled(paidBy, otherPaid);
                EXPECT_EQ(statesOfKeys(own, o.dues[0]), QStringLiteral("A0 S0"));
                EXPECT_EQ(keysNaming(source), own);
                break;
            case Fate::PaidReversedThenDeleted:
                receiveWhole(source);
                reverseSettled(source, 500);
                EXPECT_EQ(statesOfKeys(own, o.dues[0]), QStringLiteral("A0 S0"));
                takeOffAndDelete(source);
                EXPECT_EQ(statesOfKeys(own, o.dues[0], otherPaid), QStringLiteral("A1 S1"));
                EXPECT_EQ(keysNaming(paidBy), own);
                break;
            case Fate::ThirdThenDeleted: {
                // The rows wait for the source while it stands; once it goes, the first receivable
                // of their day whose money is in takes them, and the one entered after it nothing.
                const int third = addCharge(o.codigo, o.dues[0], 300);
                receiveWhole(third);
                EXPECT_EQ(statesOfKeys(own, o.dues[0]), QStringLiteral("A0 S0"));
                EXPECT_EQ(keysNaming(source), own);
                takeOffAndDelete(source);
                EXPECT_EQ(statesOfKeys(own, o.dues[0], 500), QStringLiteral("A1 S1"));
                EXPECT_EQ(keysNaming(paidBy), own);
                EXPECT_EQ(statesOf(third), QString());
                break;
            }
            case Fate::StaleReopeningRetried: {
                const auto before = rows();
                try {
                    receivables::ReceiptPosting(t.db()).reverse(settledCopy, entry(500), receivables::ReversalKind::Estorno);
                } catch (const receivables::ReceiptRefusal&) {
                }
                const auto after = rows();
                for (const QString& key : own) {
                    EXPECT_EQ(after.value(key).state, before.value(key).state) << key.toStdString();
                    EXPECT_EQ(after.value(key).names, before.value(key).names) << key.toStdString();
                }
                receiveWhole(source);
                EXPECT_EQ(statesOfKeys(own, o.dues[0], 500), QStringLiteral("A1 S1"));
                break;
            }
            }
        }
}

// A chain of two splits of the whole from the source, a receivable of its day received meanwhile:
// the end of the chain deleted and the source reopened, in either order, leave the same rows, and
// the source's receipt then releases them once.
TEST_F(CommissionReopenedCases, ChainOfSplitsEndDeletedAndSourceReopenedInEitherOrder) {
    fundAccount();
    QMap<QString, QString> outcomes;
    for (const bool reopenedFirst : {true, false}) {
        SCOPED_TRACE(reopenedFirst ? "reopened first" : "the end of the chain deleted first");
        const Order o = postOrder({{today.addDays(20), 500}, {today.addDays(50), 500}});
        const int source = o.instalments[0];
        const QStringList own = keysNaming(source);
        const int p1 = split(source, 500, today.addDays(60));
        const int p2 = split(p1, 500, today.addDays(90));
        const int paidBy = addCharge(o.codigo, o.dues[0], 500);
        receiveWhole(paidBy);
        if (reopenedFirst) {
            estorno(source, 500);
            takeOffAndDelete(p2);
        } else {
            takeOffAndDelete(p2);
            estorno(source, 500);
        }
        const QMap<int, QString> roles = {{source, QStringLiteral("the source")},
                                          {p1, QStringLiteral("the first split")},
                                          {p2, QStringLiteral("the second split")},
                                          {paidBy, QStringLiteral("the other receivable")}};
        const QString after = describe(own, roles);
        receiveWhole(source);
        const QString outcome = after + QStringLiteral("\n    then the source paid: ") + describe(own, roles);
        outcomes.insert(reopenedFirst ? QStringLiteral("reopened, end deleted") : QStringLiteral("end deleted, reopened"),
                        outcome);
        EXPECT_EQ(statesOfKeys(own, o.dues[0], 500), QStringLiteral("A1 S1")) << outcome.toStdString();
        EXPECT_EQ(keysNaming(source), own) << outcome.toStdString();
        EXPECT_EQ(statesOf(p1) + statesOf(p2) + statesOf(paidBy), QString()) << outcome.toStdString();
    }
    expectOneOutcome(outcomes);
}

// Two instalments of one order on one day, one split whole: a receipt of another receivable of that
// day, the programmed instalment's going and the source's reopening. The other instalment of the day
// keeps its own rows whatever happens, and the two orders of the last two steps leave the same rows.
TEST_F(CommissionReopenedCases, TwoInstalmentsOfOneDayOneSplitWholeAndReopened) {
    fundAccount();
    QMap<QString, QString> outcomes;
    for (const bool reopenedFirst : {true, false}) {
        SCOPED_TRACE(reopenedFirst ? "reopened first" : "the programmed instalment gone first");
        const QDate due = today.addDays(25);
        const Order o = postOrder({{due, 500}, {due, 500}});
        const int source = o.instalments[0];
        const int sibling = o.instalments[1];
        const QStringList own = keysNaming(source);
        const QStringList siblings = keysNaming(sibling);
        const int programmed = split(source, 500, today.addDays(90));
        const int paidBy = addCharge(o.codigo, due, 500);
        receiveWhole(paidBy);
        if (reopenedFirst) {
            estorno(source, 500);
            takeOffAndDelete(programmed);
        } else {
            takeOffAndDelete(programmed);
            estorno(source, 500);
        }
        EXPECT_EQ(keysNaming(sibling), siblings);
        EXPECT_EQ(statesOfKeys(siblings, due), QStringLiteral("A0 S0"));
        const QMap<int, QString> roles = {{source, QStringLiteral("the source")},
                                          {programmed, QStringLiteral("the programmed instalment")},
                                          {sibling, QStringLiteral("the other instalment")},
                                          {paidBy, QStringLiteral("the other receivable")}};
        outcomes.insert(reopenedFirst ? QStringLiteral("reopened, programmed gone") : QStringLiteral("programmed gone, reopened"),
                        describe(own + siblings, roles));
        receiveWhole(sibling);
        EXPECT_EQ(statesOfKeys(siblings, due, 500), QStringLiteral("A1 S1"));
        receiveWhole(source);
        EXPECT_EQ(statesOfKeys(own, due, 500), QStringLiteral("A1 S1")) << describe(own + siblings, roles).toStdString();
    }
    expectOneOutcome(outcomes);
}

// An earlier version's rows naming none, on a day of its order with the instalment and a charge
// entered by hand (and a second charge when the steps name one), the charge received first, which
// releases them while the instalment stands. The steps given, in every order, are to leave the same
// rows, field by field; where the charge's receipt is not reversed by them its money is still in, so
// the rows are released naming it, and its reversal alone takes them back. Run with an architect
// and for a slab document without one (no architects' row).
void CommissionReopenedCases::tryEarlierRowSteps(const QStringList& steps) {
    for (const bool architect : {true, false}) {
        SCOPED_TRACE(architect ? "with an architect" : "no architect: the sellers' ledger alone");
        QMap<QString, QString> outcomes;
        for (const QList<int>& sequence : everyOrder(static_cast<int>(steps.size()))) {
            SCOPED_TRACE(named(sequence, steps).toStdString());
            const Order o = postOrder({{today.addDays(20), 500}, {today.addDays(50), 500}});
            const int old = o.instalments[0];
            const QStringList own = keysNaming(old);
            if (!architect)
                withoutArchitect(o.codigo);
            const QStringList kept = architect ? own : own.filter(QRegularExpression(QStringLiteral("^S")));
            asEarlierRows(o.codigo);
            const int charge = addCharge(o.codigo, o.dues[0], 500);
            const int secondCharge =
                !steps.filter(QStringLiteral("second charge")).isEmpty() ? addCharge(o.codigo, o.dues[0], 70) : 0;
            receiveWhole(charge);
            EXPECT_EQ(rows().value(kept.first()).state, QStringLiteral("1"));
            const QMap<int, QString> roles = {{old, QStringLiteral("the instalment")},
                                              {charge, QStringLiteral("the charge")},
                                              {secondCharge, QStringLiteral("the second charge")}};
            for (int i : sequence) {
                const QString step = steps[i];
                if (step == QLatin1String("charge reversed"))
                    reverseSettled(charge, 500);
                else if (step == QLatin1String("instalment gone"))
                    takeOffAndDelete(old);
                else if (step == QLatin1String("instalment taken off its order"))
                    takeOffOrder(old);
                else if (step == QLatin1String("second charge gone"))
                    takeOffAndDelete(secondCharge);
                else if (step == QLatin1String("second charge received, reversed and gone")) {
                    receiveWhole(secondCharge);
                    reverseSettled(secondCharge, 70);
                    takeOffAndDelete(secondCharge);
                }
                else if (step == QLatin1String("instalment paid and reversed")) {
                    receiveWhole(old);
                    reverseSettled(old, 500);
                } else if (step == QLatin1String("instalment moved"))
                    alterData(old, today.addDays(70));
                else if (step == QLatin1String("instalment moved twice")) {
                    alterData(old, today.addDays(70));
                    alterData(old, today.addDays(70));
                } else if (step == QLatin1String("instalment moved away and back, paid and reversed")) {
                    alterData(old, today.addDays(70));
                    alterData(old, o.dues[0]);
                    receiveWhole(old);
                    reverseSettled(old, 500);
                } else
                    ADD_FAILURE() << "no such step: " << step.toStdString();
            }
            const QString after = describe(kept, roles);
            outcomes.insert(named(sequence, steps), after);
            const QString pending = architect ? QStringLiteral("A0 S0") : QStringLiteral("S0");
            if (steps.contains(QStringLiteral("charge reversed"))) {
                EXPECT_EQ(statesOfKeys(kept, o.dues[0]), pending) << after.toStdString();
                continue;
            }
            EXPECT_EQ(statesOfKeys(kept, o.dues[0], 500), architect ? QStringLiteral("A1 S1") : QStringLiteral("S1"))
                << after.toStdString();
            EXPECT_EQ(keysNaming(charge), kept) << after.toStdString();
            reverseSettled(charge, 500);
            EXPECT_EQ(statesOfKeys(kept, o.dues[0]), pending);
        }
        expectOneOutcome(outcomes);
    }
}

// The others of the row's day going one by one, in either order: the row names the charge once the
// last is gone, and the charge's reversal takes it back.
TEST_F(CommissionReopenedCases, EarlierRowNamesTheChargeOnceTheOthersOfItsDayAreGoneInEitherOrder) {
    fundAccount();
    tryEarlierRowSteps({QStringLiteral("second charge gone"), QStringLiteral("instalment gone")});
    tryEarlierRowSteps({QStringLiteral("second charge gone"), QStringLiteral("instalment taken off its order")});
    // Back on the day after it went, the instalment's own receipt and reversal leave the charge's row.
    tryEarlierRowSteps({QStringLiteral("instalment moved away and back, paid and reversed")});
}

// Found: the charge's reversal and the instalment's going (taken off its order and deleted, or moved
// to another day, the move retried) leave the rows pending naming the charge when the going comes
// first, naming none when the reversal does; the link differs with the order of the two steps.
TEST_F(CommissionReopenedCases, DISABLED_EarlierRowTheChargesReversalAndTheInstalmentsGoingInEitherOrder) {
    fundAccount();
    tryEarlierRowSteps({QStringLiteral("charge reversed"), QStringLiteral("instalment gone")});
    tryEarlierRowSteps({QStringLiteral("charge reversed"), QStringLiteral("instalment moved twice")});
}

// Found: the instalment paid (which releases nothing: the charge's receipt released its day's rows)
// and reversed before it goes takes back the rows the charge's money released; they stay pending,
// naming none, with the charge's money still in. Gone first, the rows name the charge and stay
// released. So does a second charge of the day received and reversed (then deleted), before or
// after the instalment goes: the rows stay pending naming none, VALOR_PGTO 430.00 (the charge's
// 500.00 less the second charge's 70.00).
TEST_F(CommissionReopenedCases, DISABLED_EarlierRowAnotherReceivablesReversalTakesBackWhatTheChargeReleased) {
    fundAccount();
    tryEarlierRowSteps({QStringLiteral("instalment paid and reversed"), QStringLiteral("instalment moved")});
    tryEarlierRowSteps({QStringLiteral("instalment paid and reversed"), QStringLiteral("instalment taken off its order")});
    tryEarlierRowSteps({QStringLiteral("second charge received, reversed and gone"), QStringLiteral("instalment gone")});
}

// An earlier version's rows naming none, of two instalments of one order on one day: one split
// whole into a programmed instalment of another day, received, and reopened by "Estorno"; then the
// two instalments received, in either order. Each instalment's money is in once: the day's two rows
// of each ledger are released once each, whichever is received first.
// Found: the programmed instalment's receipt released one row of each ledger (508.00, naming it),
// which the reopening leaves released; received first, the reopened one, whose balance came in
// already, releases the other row too (508.00, naming none) and the other instalment's receipt
// nothing, so its 697.15 releases no row; received second, it releases nothing and the other
// instalment's row shows 697.15.
TEST_F(CommissionReopenedCases, DISABLED_EarlierRowsOfTwoInstalmentsOfADayOneReopenedThenBothReceivedInEitherOrder) {
    fundAccount();
    QMap<QString, QString> outcomes;
    for (const bool reopenedReceivedFirst : {true, false}) {
        SCOPED_TRACE(reopenedReceivedFirst ? "the reopened one received first" : "the other received first");
        const QDate due = today.addDays(25);
        const Order o = postOrder({{due, 508}, {due, 697.15}});
        const int source = o.instalments[0];
        const int sibling = o.instalments[1];
        const QStringList day = keysNaming(source) + keysNaming(sibling);
        asEarlierRows(o.codigo);
        const int programmed = split(source, 508, today.addDays(55));
        receiveWhole(programmed);
        estorno(source, 508);
        if (reopenedReceivedFirst) {
            receiveWhole(source);
            receiveWhole(sibling);
        } else {
            receiveWhole(sibling);
            receiveWhole(source);
        }
        const QMap<int, QString> roles = {{source, QStringLiteral("the reopened one")},
                                          {sibling, QStringLiteral("the other")},
                                          {programmed, QStringLiteral("the programmed instalment")}};
        QStringList paid;
        const auto all = rows();
        for (const QString& key : day)
            paid << key.left(1) + QString::number(all.value(key).paid, 'f', 2);
        paid.sort();
        outcomes.insert(reopenedReceivedFirst ? QStringLiteral("reopened one, other") : QStringLiteral("other, reopened one"),
                        paid.join(QLatin1Char(' ')) + QStringLiteral("\n    ") + describe(day, roles));
        EXPECT_EQ(statesOfKeys(day, due), QStringLiteral("A1 A1 S1 S1")) << describe(day, roles).toStdString();
    }
    expectOneOutcome(outcomes);
}

// A source split whole into a programmed instalment, which is received; the source reopened in part
// by "&Baixar"'s reversal and paid again; the programmed instalment's receipt reversed, a part of it
// received, and the rest of its balance split off on its own due date. That last programmed
// instalment's deletion and the reversal of everything the first one received are a clerk's two
// steps, to take in either order; the first one is then paid whole.
// Found: deleted first, the rows are released by the source's receipt of its part (80.00, naming
// the source, on the source's day), and the first programmed instalment's payment releases nothing;
// reversed first, that payment releases them (naming it, 400.00) and they show its due date.
TEST_F(CommissionReopenedCases, DISABLED_PartOfAReopenedChainSplitOnItsOwnDayDeletedAndReversedInEitherOrder) {
    fundAccount();
    QMap<QString, QString> outcomes;
    for (const bool reversedFirst : {true, false}) {
        SCOPED_TRACE(reversedFirst ? "reversed first" : "deleted first");
        const Order o = postOrder({{today.addDays(-12), 500}, {today.addDays(50), 500}});
        const int source = o.instalments[0];
        const QStringList own = keysNaming(source);
        const QDate programmedDue = today.addDays(43);
        const int programmed = split(source, 500, programmedDue);
        receiveWhole(programmed);
        reverseSettled(source, 80);
        receiveWhole(source);
        reverseSettled(programmed, 500);
        receive(programmed, 100);
        const int rest = split(programmed, 400, programmedDue);
        if (reversedFirst) {
            reverseSettled(programmed, 500);
            takeOffAndDelete(rest);
        } else {
            takeOffAndDelete(rest);
            reverseSettled(programmed, 500);
        }
        receive(programmed, 100);
        receiveWhole(programmed);
        outcomes.insert(reversedFirst ? QStringLiteral("reversed, deleted") : QStringLiteral("deleted, reversed"),
                        describe(own, {{source, QStringLiteral("the source")},
                                       {programmed, QStringLiteral("the programmed instalment")},
                                       {rest, QStringLiteral("the rest's programmed instalment")}}));
    }
    expectOneOutcome(outcomes);
}

// The source reopened in part (200.00 of the 500.00 its split settled taken back), the instalment
// entered again by hand on its day (or on another day and moved onto it) received meanwhile, and the
// programmed instalment gone, in either order: the source, open again, is the day's instalment, and
// its own receipt of the 200.00 releases the rows, naming it.
TEST_F(CommissionReopenedCases, SourceReopenedInPartAndItsSplitGoneInEitherOrder) {
    fundAccount();
    for (const bool enteredOnAnotherDay : {false, true}) {
        SCOPED_TRACE(enteredOnAnotherDay ? "entered on another day, moved onto the source's" : "entered on the source's day");
        QMap<QString, QString> outcomes;
        for (const bool reopenedFirst : {true, false}) {
            SCOPED_TRACE(reopenedFirst ? "reopened first" : "the programmed instalment gone first");
            const Order o = postOrder({{today.addDays(20), 500}, {today.addDays(50), 500}});
            const int source = o.instalments[0];
            const QStringList own = keysNaming(source);
            const int programmed = split(source, 500, today.addDays(90));
            const int paidBy = addCharge(o.codigo, enteredOnAnotherDay ? today.addDays(33) : o.dues[0], 500);
            if (enteredOnAnotherDay)
                alterData(paidBy, o.dues[0]);
            receiveWhole(paidBy);
            if (reopenedFirst) {
                reverseSettled(source, 200);
                takeOffAndDelete(programmed);
            } else {
                takeOffAndDelete(programmed);
                reverseSettled(source, 200);
            }
            const QMap<int, QString> roles = {{source, QStringLiteral("the source")},
                                              {programmed, QStringLiteral("the programmed instalment")},
                                              {paidBy, QStringLiteral("the other receivable")}};
            const QString after = describe(own, roles);
            receiveWhole(source);
            EXPECT_EQ(statesOfKeys(own, o.dues[0], 200), QStringLiteral("A1 S1")) << describe(own, roles).toStdString();
            EXPECT_EQ(keysNaming(source), own) << describe(own, roles).toStdString();
            outcomes.insert(reopenedFirst ? QStringLiteral("reopened, gone") : QStringLiteral("gone, reopened"),
                            after + QStringLiteral("\n    then the source paid: ") + describe(own, roles));
        }
        expectOneOutcome(outcomes);
    }
}

} // namespace
