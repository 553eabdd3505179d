// Generated histories of orders and their receivables, worked through this version's classes on a
// real database, and earlier versions' shops brought up to date at a random point of theirs: after
// every step, every commission row of the history's orders is what the rule as the shop is told it
// makes it, as the seller's statement shows it:
//
//   a commission row is released once when the money of its instalment is in, through whichever
//   receivable that money comes (the instalment itself, one entered again by hand on its order and
//   due date, a programmed instalment that took its whole balance, or the source itself once a
//   split's settlement of it was reversed), and taken back when that money is reversed.
//
// Released: HIST_PGTO '1', VALOR_PGTO the amount and DATA_PGTO the day of the receipt that settled
// the receivable the money came through. Pending: HIST_PGTO '0' and no DATA_PGTO (a reversal leaves
// VALOR_PGTO lowered by what it took back, which the statement does not show). A row names
// (CODCONTASR) the receivable whose money releases it, the one whose receipt released it once
// released; while no receivable is there to bring its money it names no open receivable of its
// order. It shows (DATA_VENCIMENTO) the due date of its instalment, where the receiving window lists
// it: the day its order wrote, or the day the receivable that brings its money was moved to since by
// this version ("Alterar Dados", or by hand: a new due date, not one kept); a split moves no row, so
// the rows of an instalment whose money a programmed instalment brings stay on their source's day,
// and a source reopened by a reversal brings them on its own due date. An earlier version's row
// the data tells may name none: the receipt finds it by its order and day. Every receivable of the
// customer stays as the steps left it: its order, due date, value, what was received on it and
// whether it is settled.
//
// The test follows each instalment's money in its own terms:
// - One receivable at a time brings the money of an instalment: the receivable the order wrote for
//   it, whatever order number or due date "Alterar Dados" or the manual receivables' window give it
//   later (taken off its order, or given another order, it still brings it); a programmed
//   instalment split off it for its whole remaining balance (and so on along a chain). A programmed
//   instalment of a part is a new amount owed: it brings nothing (no receivable split off another
//   brings a deleted instalment's money, whatever its day), and the source settled by a later receipt
//   brings the money with that receipt.
// - The money is in when that receivable is settled by a receipt; the rows then show that receipt.
//   A receipt that settles nothing releases nothing; a reversal of part or all of what was received
//   on a settled receivable reopens it and takes the rows back; a reversal on a receivable that was
//   not settled changes no row.
// - A receivable deleted (nothing received on it: the windows refuse the rest) brings nothing: the
//   money of its instalment then comes through the first receivable of the instalment's order and
//   of the day its rows show (the deleted one's due date; for a programmed instalment, its source's,
//   where the split left them) that brings no other instalment's money and is settled by a receipt
//   after the deletion (one entered again by hand, a freight the data cannot tell from it, one moved
//   there by "Alterar Dados" or by hand), or split into programmed instalments whose money is all in
//   (then with the receipt that completed it); never one split off another. A receivable of that order and day settled by money before the
//   deletion that brings no other instalment's money brings it then: the deletion releases the rows
//   with its receipt (amount, day, link), as if the deletion had come first; of several, the first
//   written. One paid and reversed before the deletion brings nothing then: it brings the money, as
//   any of that order and day does, once its money is in. The receivable that brings the money so is
//   the instalment entered again from then on, as the order's own receivable is: its reversal takes
//   the rows back, and they wait for its money again. Two instalments of one order and day freed so:
//   the first written takes the first such receipt.
// - A source reopened by a reversal ("Estorno" or "&Baixar", of the split's whole value or of part
//   of it) brings again the money its own split moved, taking it from the programmed instalment of
//   its whole balance and from those split off that one in turn, or from nothing when that
//   programmed instalment was deleted. Money a programmed instalment took as a receivable of another
//   instalment's order and day (that one deleted) stays there: no reopened source takes it, and a
//   reversal takes back only the rows its own receipt released. Money its split moved that a receipt
//   of another receivable took while the split settled it (the programmed instalment deleted) stays
//   with that receipt: the money came in through that receivable. When the money already came in
//   through the programmed instalment, the rows stay as its receipt released them: reopening the
//   source reverses no money; that receipt's reversal takes them back, and the source's own receipts
//   until then bring nothing. Once that money is out again, a reversal that reopens the source (the
//   split's settlement, or a receipt of its own that settled it since) takes the money back to it:
//   its own receipts bring the balance again.
// - An order deleted takes its rows with it; a payment redone replaces its rows with pending rows
//   of its new instalments.
// - Where the rule leaves open which receivable brings an instalment's money from then on, a row
//   that differs is noted, not failed, while it is as one reading has it (on its day or on that of
//   the receivable the other reading gives it to; pending; or released by the receipt that settled
//   the receivable it names, that one or one of its order on those days): a programmed instalment of
//   a whole balance moved to another day (do the rows the split left on their day follow it?).
// - Earlier shops: an earlier version's rows of one order and due date are alike in everything the
//   statement shows, so they are compared together, whatever row each instalment got. Where they
//   were as the rule has them before an upgrade (an earlier version's fill, or the owner's first
//   start of this version), the upgrade leaves them so. From the owner's start on they follow the
//   rule wherever the data tells whose they are, as the receipt finds rows by their order and due
//   date: the instalment alone on its day, one row in each ledger, its receivable the one
//   receivable of that order and day (or, deleted, no receivable of that order and day left).
//   Elsewhere (two instalments of one day, a receivable moved or split whole before the upgrade, a
//   programmed instalment on the day from a chain the earlier version began, whose source it never
//   recorded, a charge of the day left where its instalment was deleted) a difference is noted, not
//   failed. Rows
//   the earlier version left otherwise than the rule has them (released by a freight or by another
//   instalment of their day, a down payment's seller row written with no state) cannot be told and
//   are not looked at. This version's orders in that database follow the rule wholly.
//
// Besides the steps drawn at random, the histories go through scenarios (CommissionHistories.h): an
// instalment entered again by hand and paid before the old one is taken off its order and deleted;
// a programmed instalment of a part (or of a charge's whole) due on another instalment's day, that
// instalment deleted, receipts and reversals along the chain; an instalment split whole, its
// programmed instalment deleted and the instalment entered again on its own day. Each test ends
// with its figures: histories run, failed and noted, by whose orders, by how the rows differed
// (pending though the money is in, released without money, released by another receipt, naming
// another receivable, showing another due date, a receivable that differs), by scenario, and each
// kind of difference with the first history that showed it.
//
// A table of fixed cases besides (EnteredAgainAndPaidWhicheverComesFirst): an instalment entered
// again by hand and paid, the old receivable going before, between or after, each receivable of an
// order in turn; the same rows whichever came first. And two stories of programmed instalments
// (ProgrammedInstalmentsMoveNoRowOfAnotherDay), their rows looked at after every step: a programmed
// instalment of a part due on another instalment's day, that one deleted, receipts and reversals of
// both; an instalment split whole (once or twice), the programmed instalment deleted, the
// instalment entered again on its own day and paid.
//
// TARVO_COMMISSION_MONEY_SEEDS and TARVO_COMMISSION_MONEY_FIRST_SEED choose the seeds (3 from 1 by
// default), TARVO_COMMISSION_MONEY_HISTORIES the histories of each seed in each test (100). A
// history that differs prints its steps and what differed after the last one, to be replayed by
// hand; TARVO_COMMISSION_MONEY_VERBOSE=1 prints every one that differed or was noted, =2 every one.

#include "CommissionHistories.h"

#include "shell/Rights.h"
#include "shell/Session.h"
#include "shell/U_DM.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFileInfo>

#include <cstring>

#include <gtest/gtest.h>

namespace {

using namespace commissiontest;

// ------------------------------------------------------------------------------------------------
// The test

class CommissionMoney : public ::testing::Test {
protected:
    CommissionMoney() {
        shell::setCurrentUser({QStringLiteral("00001"), QStringLiteral("OPERADOR"),
                               QString(shell::kRightPositions, QLatin1Char('S')), QStringLiteral("S")});
    }
    ~CommissionMoney() override {
        setDM(nullptr);
        shell::clearCurrentUser();
    }

    static QList<unsigned> seeds() {
        QList<unsigned> out;
        const int first = envNumber("TARVO_COMMISSION_MONEY_FIRST_SEED", 1);
        const int count = envNumber("TARVO_COMMISSION_MONEY_SEEDS", 3);
        for (int n = 0; n < count; ++n)
            out << static_cast<unsigned>(first + n);
        return out;
    }
    static int historiesPerSeed() { return envNumber("TARVO_COMMISSION_MONEY_HISTORIES", 100); }

    // What the histories of one test came to, over its seeds: by whose orders they are ([0] this
    // version's, [1] an earlier version's), how their rows differed, and the scenarios they went through.
    struct Figures {
        std::array<int, 2> run{}, failed{}, noted{};
        QMap<QString, std::array<int, 2>> failedHow, notedHow;
        QMap<QString, std::array<int, 6>> scenarios;   // run, failed, noted: of this version's orders, then earlier
        QMap<QString, QPair<int, QString>> kinds, noteKinds;   // how many, the first (seed and history)
    };
    // How the rows differed, the part of a difference's kind before its cause.
    static QString how(const QString& kind) { return kind.section(QLatin1Char(':'), 0, 0); }

    // Every history that differed fails the test: the first few with all their steps (every one
    // with TARVO_COMMISSION_MONEY_VERBOSE=1), the others by their first line. The seed's line says
    // how many ran, differed and were noted; the figures add up for the summary.
    void tell(const char* test, unsigned seed, const Histories& histories, Figures& figures) {
        const int verbose = envNumber("TARVO_COMMISSION_MONEY_VERBOSE", 0);
        int failed = 0, noted = 0;
        for (const auto& h : histories.histories()) {
            const int whose = h->earlier ? 1 : 0;
            const QString where = QStringLiteral("seed %1 history %2").arg(seed).arg(h->number);
            ++figures.run[whose];
            const bool fails = !h->failure.isEmpty();
            const bool notes = !fails && !h->note.isEmpty();
            for (const QString& s : h->scenarios) {
                auto& f = figures.scenarios[s];
                ++f[3 * whose];
                f[3 * whose + 1] += fails;
                f[3 * whose + 2] += notes;
            }
            if (fails) {
                if (failed++ < 3 || verbose)
                    ADD_FAILURE() << test << ", seed " << seed << ", " << histories.report(*h).toStdString();
                else
                    ADD_FAILURE() << test << ", seed " << seed << ", history " << h->number << ": "
                                  << h->failure.section(QLatin1Char('\n'), 0, 0).toStdString();
                ++figures.failed[whose];
                ++figures.failedHow[how(h->kind)][whose];
                auto& k = figures.kinds[h->kind];
                k = {k.first + 1, k.first ? k.second : where};
            } else if (verbose > 1) {
                std::printf("%s, seed %u, %s\n", test, seed, qPrintable(histories.report(*h)));
            }
            if (notes) {
                ++noted;
                if (verbose)
                    std::printf("noted: %s, seed %u, %s\n", test, seed, qPrintable(histories.report(*h)));
                ++figures.noted[whose];
                ++figures.notedHow[how(h->noteKind)][whose];
                auto& k = figures.noteKinds[h->noteKind];
                k = {k.first + 1, k.first ? k.second : where};
            }
        }
        std::printf("%s, seed %u: %d histories run, %d failed, %d noted without failing\n", test, seed,
                    static_cast<int>(histories.histories().size()), failed, noted);
        // Differences a disabled reading left out (CommissionHistories.h, disabledReading).
        QMap<QString, int> disabled;
        for (const auto& h : histories.histories())
            for (const QString& why : h->disabled)
                ++disabled[why];
        for (auto it = disabled.cbegin(); it != disabled.cend(); ++it)
            std::printf("  disabled reading \"%s\": %d rows\n", qPrintable(it.key()), it.value());
        std::fflush(stdout);
    }

    // Every figure of the test, once its seeds ran.
    static void summary(const char* test, const Figures& f) {
        const QList<unsigned> s = seeds();
        std::printf("\n==== %s: seeds %u-%u, %d histories a seed\n", test, s.value(0), s.value(s.size() - 1),
                    historiesPerSeed());
        auto line = [](const char* what, const std::array<int, 2>& n) {
            std::printf("  %-66s %6d   (this version's orders %d, an earlier version's %d)\n", what, n[0] + n[1], n[0], n[1]);
        };
        line("histories run", f.run);
        line("failed", f.failed);
        line("noted without failing (data that cannot tell, a case left open)", f.noted);
        // The ways rows differ the rule decides, always listed; any other way after them.
        const QStringList fixed{QStringLiteral("pending though the money is in"), QStringLiteral("released without money"),
                                QStringLiteral("released by another receipt")};
        auto table = [&](const char* title, const QMap<QString, std::array<int, 2>>& byHow) {
            std::printf("  %s%*s this version's  earlier\n", title, static_cast<int>(65 - std::strlen(title)), "");
            QStringList rows = fixed;
            for (auto it = byHow.cbegin(); it != byHow.cend(); ++it)
                if (!rows.contains(it.key()))
                    rows << it.key();
            for (const QString& r : rows) {
                const std::array<int, 2> n = byHow.value(r);
                std::printf("    %-64s %14d %8d\n", qPrintable(r), n[0], n[1]);
            }
        };
        table("failed, by how the rows differed:", f.failedHow);
        table("noted, by how the rows differed:", f.notedHow);
        if (!f.scenarios.isEmpty()) {
            std::printf("  histories of each scenario, run/failed/noted:                   this version's orders    earlier orders\n");
            for (auto it = f.scenarios.cbegin(); it != f.scenarios.cend(); ++it)
                std::printf("    %s\n    %64s %6d/%d/%d %17d/%d/%d\n", qPrintable(it.key()), "", it->at(0), it->at(1), it->at(2),
                            it->at(3), it->at(4), it->at(5));
        }
        auto kinds = [](const char* title, const QMap<QString, QPair<int, QString>>& k) {
            if (k.isEmpty())
                return;
            std::printf("  %s\n", title);
            for (auto it = k.cbegin(); it != k.cend(); ++it)
                std::printf("    %d x %s (the first: %s)\n", it->first, qPrintable(it.key()), qPrintable(it->second));
        };
        kinds("each kind of failure, with what moved the money:", f.kinds);
        kinds("each kind of note:", f.noteKinds);
        std::fflush(stdout);
    }
    const QDate today = QDate::currentDate();
};

// This version's orders on this version's database.
TEST_F(CommissionMoney, ThisVersionsOrders) {
    Figures figures;
    for (const unsigned seed : seeds()) {
        testsupport::TestDatabase t;
        auto dm = std::make_unique<TDM>(t.path(), testsupport::testConnectOptions());
        setDM(dm.get());
        db::Database& database = dm->IBDatabase1();
        database.executeImmediate(
            QStringLiteral("INSERT INTO CONTAS (CONTA, BANCO, DESCRI, SALDO) VALUES ('CAIXA', '000', 'CAIXA DA LOJA', 0)"));
        const receivablestest::OrderParties parties = receivablestest::addOrderParties(database);
        ThisVersion shop(database, parties);
        Histories histories(seed, today);
        histories.beginShop();
        histories.useShop(&shop, &database, true, parties);
        std::mt19937 lengths(seed);
        for (int n = 0; n < historiesPerSeed(); ++n) {
            History& h = histories.newHistory(false);
            h.stepsLeft = std::uniform_int_distribution<int>(8, 24)(lengths);
            histories.postOrders(h, today.addDays(-60), today);
            histories.run(h, h.stepsLeft, true);
        }
        tell("this version's orders", seed, histories, figures);
        setDM(nullptr);
    }
    summary("this version's orders", figures);
}

// An instalment's receivable entered again by hand with its order's number and value (on its due
// date, or on another day and moved onto it by "Alterar Dados" or by hand) and paid, whole or
// 100,00 then the rest, while a master takes the old one off its order and deletes it: before the
// new one is entered, off before the receipt and deleted after it, or both after it. Whichever
// came first, the instalment's rows in both ledgers are released once by the receipt that settled
// the one entered again (its amount, its day, and naming it), on the instalment's due date; the
// order's other rows stay pending on theirs, naming their own receivables.
TEST_F(CommissionMoney, EnteredAgainAndPaidWhicheverComesFirst) {
    enum class Old { GoesFirst, OffBeforeTheReceiptDeletedAfter, GoesAfter };
    enum class Entered { OnItsDay, MovedByAlterarDados, MovedByHand };
    static const char* const oldText[] = {"the old one taken off and deleted first", "the old one taken off before the receipt, deleted after",
                                          "the old one taken off and deleted after the receipt"};
    static const char* const enteredText[] = {"entered on its due date", "entered on another day, moved by \"Alterar Dados\"",
                                              "entered on another day, moved by hand"};
    struct Position {
        const char* what;
        bool cash;
        int index;   // among the order's receivables, in key order
    };
    static const Position positions[] = {{"the down payment", false, 0}, {"the first instalment, overdue", false, 1},
                                         {"a middle instalment", false, 2}, {"the last instalment", false, 3},
                                         {"the cash sale", true, 0}};

    testsupport::TestDatabase t;
    auto dm = std::make_unique<TDM>(t.path(), testsupport::testConnectOptions());
    setDM(dm.get());
    db::Database& database = dm->IBDatabase1();
    database.executeImmediate(
        QStringLiteral("INSERT INTO CONTAS (CONTA, BANCO, DESCRI, SALDO) VALUES ('CAIXA', '000', 'CAIXA DA LOJA', 0)"));
    const receivablestest::OrderParties parties = receivablestest::addOrderParties(database);
    ThisVersion shop(database, parties);

    int run = 0, failed = 0;
    std::array<int, 3> failedByOld{};
    for (const Position& position : positions)
        for (const Old old : {Old::GoesFirst, Old::OffBeforeTheReceiptDeletedAfter, Old::GoesAfter})
            for (const Entered entered : {Entered::OnItsDay, Entered::MovedByAlterarDados, Entered::MovedByHand})
                for (const bool inTwo : {false, true}) {
                    const QDate day = QDate::currentDate();
                    const QString name = QStringLiteral("%1, %2, paid %3, %4")
                                             .arg(QLatin1String(position.what), QLatin1String(enteredText[static_cast<int>(entered)]),
                                                  inTwo ? QStringLiteral("100,00 then the rest") : QStringLiteral("whole"),
                                                  QLatin1String(oldText[static_cast<int>(old)]));
                    SCOPED_TRACE(name.toStdString());
                    OrderPlan plan;
                    plan.day = day.addDays(-60);
                    if (position.cash) {
                        plan.cash = 80000;
                    } else {
                        plan.downPayment = 15000;
                        plan.instalments = {{day.addDays(-30), 30000}, {day.addDays(30), 42000}, {day.addDays(60), 51000}};
                    }
                    QList<PostedReceivable> written;
                    std::array<QList<int>, kLedgers> rows;
                    const int order = shop.post(parties.customer, plan, written, rows);
                    ASSERT_GT(written.size(), position.index);
                    const PostedReceivable was = written[position.index];
                    auto takeOff = [&] { shop.alterByHand(was.key, parties.customer, 0, was.entered, was.due, was.value); };

                    if (old == Old::GoesFirst) {
                        takeOff();
                        shop.remove(was.key);
                    }
                    int again = 0;
                    if (entered == Entered::OnItsDay) {
                        again = shop.addCharge(parties.customer, order, day, was.due, was.value);
                    } else {
                        again = shop.addCharge(parties.customer, order, day, was.due.addDays(7), was.value);
                        if (entered == Entered::MovedByAlterarDados)
                            shop.alterData(again, was.due, was.value, QString::number(parties.boleto));
                        else
                            shop.alterByHand(again, parties.customer, order, day, was.due, was.value);
                    }
                    if (old == Old::OffBeforeTheReceiptDeletedAfter)
                        takeOff();
                    Cents last = was.value;
                    if (inTwo) {
                        shop.receive(again, 10000);
                        last = was.value - 10000;
                    }
                    shop.receive(again, last);
                    if (old == Old::GoesAfter)
                        takeOff();
                    if (old != Old::GoesFirst)
                        shop.remove(was.key);

                    ++run;
                    QStringList differs;
                    const StoredRows stored = readRows(database, {order}, {});
                    for (int ledger = 0; ledger < kLedgers; ++ledger)
                        for (int n = 0; n < written.size(); ++n) {
                            const int key = rows[ledger].value(n);
                            if (!stored[ledger].contains(key)) {
                                differs << QStringLiteral("row %1 of %2 gone").arg(key).arg(QLatin1String(kLedgerTables[ledger]));
                                continue;
                            }
                            const StoredRow& r = stored[ledger].value(key);
                            const bool ours = n == position.index;
                            const QString want = ours ? QStringLiteral("released %1 on %2, names R%3, due %4")
                                                            .arg(amountText(last), dayText(day))
                                                            .arg(again)
                                                            .arg(dayText(was.due))
                                                      : QStringLiteral("pending, names R%1, due %2").arg(written[n].key).arg(dayText(written[n].due));
                            const QString have = QStringLiteral("%1, names R%2, due %3").arg(shown(r)).arg(r.names).arg(dayText(r.due));
                            if (want != have)
                                differs << QStringLiteral("row %1 of %2 (%3): expected %4, found %5")
                                               .arg(key)
                                               .arg(QLatin1String(kLedgerTables[ledger]),
                                                    ours ? QStringLiteral("the instalment entered again") : QStringLiteral("another instalment"), want,
                                                    have);
                        }
                    const QMap<int, StoredReceivable> receivables = readReceivables(database, parties.customer);
                    if (receivables.contains(was.key))
                        differs << QStringLiteral("the old receivable R%1 is still there").arg(was.key);
                    const QString againWant =
                        receivableText(StoredReceivable{order, was.due, was.value, was.value, true});
                    const QString againHave =
                        receivables.contains(again) ? receivableText(receivables.value(again)) : QStringLiteral("none");
                    if (againWant != againHave)
                        differs << QStringLiteral("R%1 entered again: expected %2, found %3").arg(again).arg(againWant, againHave);
                    for (int n = 0; n < written.size(); ++n) {
                        const PostedReceivable& w = written[n];
                        if (n == position.index)
                            continue;
                        const QString want = receivableText(StoredReceivable{order, w.due, w.value, 0, false});
                        const QString have = receivables.contains(w.key) ? receivableText(receivables.value(w.key)) : QStringLiteral("none");
                        if (want != have)
                            differs << QStringLiteral("R%1: expected %2, found %3").arg(w.key).arg(want, have);
                    }
                    if (!differs.isEmpty()) {
                        ++failed;
                        ++failedByOld[static_cast<int>(old)];
                        ADD_FAILURE() << "order " << order << ": " << differs.join(QStringLiteral("\n  ")).toStdString();
                    }
                }
    std::printf("\n==== an instalment entered again by hand and paid: %d cases run, %d failed "
                "(%s: %d; %s: %d; %s: %d)\n",
                run, failed, oldText[0], failedByOld[0], oldText[1], failedByOld[1], oldText[2], failedByOld[2]);
    std::fflush(stdout);
    setDM(nullptr);
}

// Two stories of programmed instalments on this version's orders, the rows looked at after every
// step. A programmed instalment P of a part of S, due on D's day, D taken off its order and deleted:
// P's receipt and its reversal leave D's rows waiting (P is part of S's balance); S's receipts and
// reversal move S's rows alone, never D's (which stay on D's day naming no receivable of S's), and
// D entered again on its day and received releases them. An instalment
// split whole: its rows stay on its day; the programmed instalment taken off its order and deleted,
// the instalment entered again on its own day and paid releases them.
TEST_F(CommissionMoney, ProgrammedInstalmentsMoveNoRowOfAnotherDay) {
    testsupport::TestDatabase t;
    auto dm = std::make_unique<TDM>(t.path(), testsupport::testConnectOptions());
    setDM(dm.get());
    db::Database& database = dm->IBDatabase1();
    database.executeImmediate(
        QStringLiteral("INSERT INTO CONTAS (CONTA, BANCO, DESCRI, SALDO) VALUES ('CAIXA', '000', 'CAIXA DA LOJA', 0)"));
    const receivablestest::OrderParties parties = receivablestest::addOrderParties(database);
    ThisVersion shop(database, parties);
    const QDate day = QDate::currentDate();
    int failed = 0, looked = 0;

    // The rows of one receivable the order wrote, in both ledgers, as "released 200.00 on <day>,
    // names R7, due <day>" or "pending, names R7, due <day>".
    auto rowsOf = [&](int order, const std::array<QList<int>, kLedgers>& rows, int n) {
        const StoredRows stored = readRows(database, {order}, {});
        QStringList out;
        for (int ledger = 0; ledger < kLedgers; ++ledger) {
            const StoredRow r = stored[ledger].value(rows[ledger].value(n));
            out << QStringLiteral("%1, names R%2, due %3").arg(shown(r)).arg(r.names).arg(dayText(r.due));
        }
        out.removeDuplicates();
        return out;
    };
    auto expect = [&](const char* after, const QString& which, const QStringList& have, const QStringList& allowed) {
        ++looked;
        if (have.size() == 1 && allowed.contains(have.first()))
            return;
        ++failed;
        ADD_FAILURE() << "after " << after << ", the rows of " << which.toStdString() << ": expected "
                      << allowed.join(QStringLiteral(" or ")).toStdString() << ", found "
                      << have.join(QStringLiteral(" / ")).toStdString();
    };
    // Disabled until the next change of the rule decides it: "A split moves no commission row." and
    // "A row naming a receivable that still exists ... is released exactly while that receivable's
    // money is in": the rows of an instalment split whole keep naming it. Shown, not failed.
    auto disabledExpect = [&](const char* after, const QString& which, const QStringList& have, const QStringList& allowed) {
        if (have.size() == 1 && allowed.contains(have.first()))
            return;
        std::printf("disabled reading \"a split moves no commission row\": after %s, the rows of %s: expected %s, found %s\n", after,
                    qPrintable(which), qPrintable(allowed.join(QStringLiteral(" or "))), qPrintable(have.join(QStringLiteral(" / "))));
    };
    auto released = [&](Cents amount, int names, const QDate& due) {
        return QStringLiteral("released %1 on %2, names R%3, due %4").arg(amountText(amount), dayText(day)).arg(names).arg(dayText(due));
    };

    {
        OrderPlan plan;
        plan.day = day.addDays(-5);
        plan.instalments = {{day.addDays(20), 50000}, {day.addDays(50), 50000}};
        QList<PostedReceivable> w;
        std::array<QList<int>, kLedgers> rows;
        const int order = shop.post(parties.customer, plan, w, rows);
        const PostedReceivable S = w[0], D = w[1];
        const QString sRows = QStringLiteral("S (R%1)").arg(S.key), dRows = QStringLiteral("D (R%1)").arg(D.key);
        const QString sPending = QStringLiteral("pending, names R%1, due %2").arg(S.key).arg(dayText(S.due));
        // D's rows wait on D's day; which receivable of D's order and day they name while they wait
        // is no one's to see but the receipt's: any, as long as it is not S.
        auto dWaits = [&] {
            QStringList out;
            for (const int k : {0, D.key})
                out << QStringLiteral("pending, names R%1, due %2").arg(k).arg(dayText(D.due));
            return out;
        };
        const int P = shop.split(S.key, 20000, D.due);
        expect("P split off S", sRows, rowsOf(order, rows, 0), {sPending});
        shop.alterByHand(D.key, parties.customer, 0, D.entered, D.due, D.value);
        shop.remove(D.key);
        QStringList dWaiting = dWaits();
        dWaiting << QStringLiteral("pending, names R%1, due %2").arg(P).arg(dayText(D.due));
        expect("D taken off its order and deleted", dRows, rowsOf(order, rows, 1), dWaiting);
        shop.receive(P, 20000);
        expect("P received", dRows, rowsOf(order, rows, 1), dWaiting);
        expect("P received", sRows, rowsOf(order, rows, 0), {sPending});
        shop.reverse(P, 20000, false);
        expect("P's receipt reversed", dRows, rowsOf(order, rows, 1), dWaiting);
        shop.receive(S.key, 30000);
        expect("S received", sRows, rowsOf(order, rows, 0), {released(30000, S.key, S.due)});
        expect("S received", dRows, rowsOf(order, rows, 1), dWaiting);
        shop.reverse(S.key, 30000, false);
        expect("S's receipt reversed by \"&Baixar\"", sRows, rowsOf(order, rows, 0), {sPending});
        expect("S's receipt reversed by \"&Baixar\"", dRows, rowsOf(order, rows, 1), dWaiting);
        shop.receive(S.key, 30000);
        expect("S received again", sRows, rowsOf(order, rows, 0), {released(30000, S.key, S.due)});
        expect("S received again", dRows, rowsOf(order, rows, 1), dWaiting);
        const int again = shop.addCharge(parties.customer, order, day, D.due, D.value);
        shop.receive(again, D.value);
        expect("D entered again by hand on its day and received", sRows, rowsOf(order, rows, 0), {released(30000, S.key, S.due)});
        expect("D entered again by hand on its day and received", dRows, rowsOf(order, rows, 1), {released(D.value, again, D.due)});
    }
    for (const bool twice : {false, true})
        for (const bool inTwo : {false, true}) {
            OrderPlan plan;
            plan.day = day.addDays(-5);
            plan.instalments = {{day.addDays(10), 40000}, {day.addDays(40), 60000}};
            QList<PostedReceivable> w;
            std::array<QList<int>, kLedgers> rows;
            const int order = shop.post(parties.customer, plan, w, rows);
            const PostedReceivable S = w[0];
            const QString sRows = QStringLiteral("the instalment split whole (R%1)%2").arg(S.key).arg(twice ? QStringLiteral(", twice") : QString());
            int P = shop.split(S.key, S.value, day.addDays(25));
            disabledExpect("the split of its whole balance", sRows, rowsOf(order, rows, 0),
                   {QStringLiteral("pending, names R%1, due %2").arg(P).arg(dayText(S.due))});
            // The one the deleted programmed instalment was split off: its reversal would reopen it.
            const int splitOff = twice ? P : S.key;
            if (twice) {
                P = shop.split(P, S.value, day.addDays(33));
                disabledExpect("the programmed instalment split whole again", sRows, rowsOf(order, rows, 0),
                       {QStringLiteral("pending, names R%1, due %2").arg(P).arg(dayText(S.due))});
            }
            shop.alterByHand(P, parties.customer, 0, day, twice ? day.addDays(33) : day.addDays(25), S.value);
            shop.remove(P);
            expect("the programmed instalment taken off its order and deleted", sRows, rowsOf(order, rows, 0),
                   {QStringLiteral("pending, names R0, due %1").arg(dayText(S.due)),
                    QStringLiteral("pending, names R%1, due %2").arg(S.key).arg(dayText(S.due)),
                    QStringLiteral("pending, names R%1, due %2").arg(splitOff).arg(dayText(S.due)),
                    QStringLiteral("pending, names R%1, due %2").arg(P).arg(dayText(S.due))});
            const int again = shop.addCharge(parties.customer, order, day, S.due, S.value);
            Cents last = S.value;
            if (inTwo) {
                shop.receive(again, 10000);
                last -= 10000;
            }
            shop.receive(again, last);
            expect("the instalment entered again on its day and paid", sRows, rowsOf(order, rows, 0), {released(last, again, S.due)});
            expect("the instalment entered again on its day and paid", QStringLiteral("the other instalment"), rowsOf(order, rows, 1),
                   {QStringLiteral("pending, names R%1, due %2").arg(w[1].key).arg(dayText(w[1].due))});
        }
    std::printf("\n==== programmed instalments: %d looks at the rows after a step, %d differed\n", looked, failed);
    std::fflush(stdout);
    setDM(nullptr);
}

// An earlier version's shop: its histories begun by the earlier version, which may have run
// earlier fills and gone on writing after each (orders after that fill's day among them), then the
// owner's start of this version, which goes on with them and with orders of its own.
class EarlierShops : public CommissionMoney {
protected:
    void runShops(const char* testName, const QList<UpgradePath>& paths) {
        Figures figures;
        for (const unsigned seed : seeds()) {
            Histories histories(seed, today);
            std::mt19937 rng(seed * 7919u);
            int made = 0;
            while (made < historiesPerSeed()) {
                const UpgradePath& path = paths[std::uniform_int_distribution<int>(0, paths.size() - 1)(rng)];
                made += EarlierShopRun(histories, today).run(path, rng, std::min(40, historiesPerSeed() - made));
            }
            tell(testName, seed, histories, figures);
        }
        summary(testName, figures);
    }
};

TEST_F(EarlierShops, UpgradedWithNoEarlierFill) {
    runShops("an earlier shop with no earlier fill", {{"no earlier fill", {}}});
}

TEST_F(EarlierShops, UpgradedAfterEarlierFills) {
    const QString of01 = earlierFill("0.1", "COMISSOES.CODCONTASR.sql");
    const QString of02 = schemaFill("COMISSOES.CODCONTASR.sql");
    const QString of03 = schemaFill("COMISSOES.CODCONTASR_2.sql");
    runShops("an earlier shop after earlier fills",
             {{"version 0.1", {{of01}}},
              {"version 0.2", {{of02}}},
              {"version 0.3", {{of02, of03}}},
              {"versions 0.1 and 0.3", {{of01}, {of03}}},
              {"versions 0.2 and 0.3", {{of02}, {of03}}}});
}

} // namespace
