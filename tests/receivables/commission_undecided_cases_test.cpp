// The answers docs/commissions.md gives to the cases the rule of order and due date leaves open,
// one row of the table each, so that a change of any of them is seen and decided on its own. Each
// history runs on this version's orders; what it checks is the answer as the page words it. Where
// the answer is for a shop of an earlier version, the history leaves its rows and receivables as
// that version left them, emptying what it did not write: the link of rows no fill could pair
// (CODCONTASR), the source of a split 0.5's fill carried over (ORIGEM), the amount of a receipt
// made before 0.7 (VALOR_BAIXA), and the state of a down payment's seller row. The answers that
// need an earlier version's database and the owner's start (its fills) are rows of
// tests/month/earlier_commission_cases_test.cpp.

#include "CommissionRowsFixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace receivablestest;

namespace {

// The histories are free functions in a table and get this class by reference, so what they call
// has to be public; that is why postCashSale is brought out here. The as... helpers rewrite rows
// by plain SQL once the services have written them. Each goes after the order, split or receipt it
// is to age, and before the step whose answer the history checks.
class CommissionUndecidedCases : public CommissionRowsFixture {
public:
    using CommissionRowsFixture::postCashSale;

    // Taken off its order by hand and deleted, as a master removes an instalment.
    void takeOffAndDelete(int key) {
        // Two separate steps, and some histories take only one of them, to show which one frees
        // the rows: after the taking off the rows still name the instalment and stay pending, and
        // the deletion is what lets a receipt of their day have them.
        takeOffOrder(key);
        deleteManual(key);
    }

    // The seller's row of the receivable as an earlier version wrote a down payment's or a cash
    // sale's: naming none, with no state.
    void asEarlierSellerRowWithoutState(int receivable) {
        // The row is found by the very link this statement empties, so it has to run before
        // asEarlierRows clears the links of the day, and a second call for the same receivable
        // finds nothing. The other table's row is left alone, which is why the history then reads
        // "A0 S": a state on the first row, none on the second.
        t.exec(QStringLiteral("update COMISSOES set HIST_PGTO = null, CODCONTASR = null where TIPO = '2' and CODCONTASR = %1")
                   .arg(receivable));
    }
    // The receivable as a receipt before version 0.7 left it: no amount of the receipt that settled
    // it, and paid on the day given (when it was paid at all).
    void asPaidBefore07(int key, const QDate& paidOn) {
        // The iif keeps an empty payment day empty. A receivable that was received and then
        // reversed must not come out of here looking paid, or the last row of the table would test
        // a settled receivable instead of a reversed one.
        t.exec(QStringLiteral("update CONTASR set VALOR_BAIXA = null, DTPGTO = iif(DTPGTO is null, null, '%1') where CODIGO = %2")
                   .arg(paidOn.toString(Qt::ISODate))
                   .arg(key));
    }
    // The programmed instalment as 0.5's fill carried over an earlier version's split of the
    // whole: its rows taken over, its source not recorded.
    void asSplitCarriedOverBy05(int programmed) {
        // The rows still name the source, and the source is known only through ORIGEM, so both
        // tables must be done before ORIGEM is emptied below. With instalment k split whole into
        // p, the rows of TIPO '2' naming k name p afterwards. The programmed key stands twice in
        // the text, and one arg fills both places.
        for (const char* table : {"COMISSOES", "COMIARQ"})
            t.exec(QStringLiteral("update %1 set CODCONTASR = %2 where TIPO = '2' and CODCONTASR = (select ORIGEM from "
                                  "CONTASR where CODIGO = %2)")
                       .arg(QLatin1String(table))
                       .arg(programmed));
        // From here on nothing in CONTASR leads from the programmed instalment back to its source,
        // which is what the history needs: the source reopened must find no rows to take back.
        t.exec(QStringLiteral("update CONTASR set ORIGEM = null where CODIGO = %1").arg(programmed));
    }
    // The day each of the rows was released on, joined ("2024-04-03 2024-04-03").
    QString paidOnOf(const QStringList& keys) {
        // The table is read once and the days come out in the order of the keys given. A key that
        // is not there, or a row without a day of payment, adds an empty piece, so the comparison
        // fails with the text shown instead of stopping the run.
        QStringList out;
        const auto all = rows();
        for (const QString& key : keys)
            out << all.value(key).paidOn.toString(Qt::ISODate);
        return out.join(QLatin1Char(' '));
    }
    // An instalment's commission is two rows, the A and the S of the states, so one receipt has to
    // leave the same day on both. This is the text paidOnOf gives for such a pair.
    static QString twice(const QDate& day) { return day.toString(Qt::ISODate) + QLatin1Char(' ') + day.toString(Qt::ISODate); }
};

// The history takes the plain fixture class and not the parameterised one, so the table can stand
// before that class is declared. It reports through EXPECT and returns nothing, so a history goes
// on after a failed check and shows each of the later ones too.
struct UndecidedCase {
    const char* answer;   // the page's answer
    std::function<void(CommissionUndecidedCases&)> history;
};

// The place in this table is the test's parameter and so the number in its name: a row put in the
// middle renumbers those after it. Rows share nothing, since each runs as a test of its own with
// its own fixture object. Where two receivables could release the same rows, the amounts mostly
// differ (490 against 500, say), so that the amount on the rows tells whose money it was.
const UndecidedCase kCases[] = {
    {"the same balance brought twice: the first receipt that finds the rows releases them, the second nothing",
     [](CommissionUndecidedCases& f) {
         const int k = f.order.instalments[1];
         // The keys are noted before any receipt. The link in the rows can move to another
         // receivable later, so the keys are the one steady way to ask after the same two rows at
         // the end.
         const QStringList own = f.keysNaming(k);
         f.receiveWhole(k);
         // Same order, same day and same 500 as the instalment already received. Its receipt finds
         // the rows released and naming the instalment, so the link stays where it was and the
         // count stays at two, one pair and not two.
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
         // The charge is 400, the amount of the second instalment, and still the rows of the
         // first, the 600 one, are released. The choice goes by the order of writing and not by
         // matching amounts; the second pair waits for another receipt of the day.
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
         // Received in the opposite order to the one they were entered in. The deletion of the
         // first instalment then gives its rows the 610 of h1, entered first though received last,
         // and the second deletion gives the other rows the 390 that is left.
         f.receiveWhole(h2);
         f.receiveWhole(h1);
         // Both instalments still stand, so money received on their day by other receivables
         // releases nothing yet. The deletions below do it, with no further receipt.
         EXPECT_EQ(f.released().size(), 0);
         f.takeOffAndDelete(o.instalments[0]);
         EXPECT_EQ(f.statesOfKeys(first, due, 610), QStringLiteral("A1 S1"));
         f.takeOffAndDelete(o.instalments[1]);
         EXPECT_EQ(f.statesOfKeys(second, due, 390), QStringLiteral("A1 S1"));
     }},
    {"a receipt that took the rows as a receivable of their order and day, reversed: the rows are pending, naming their "
     "own instalment, and go with the next receivable of that day whose money is in",
     [](CommissionUndecidedCases& f) {
         f.fundAccount();
         const int k = f.order.instalments[1];
         const QStringList own = f.keysNaming(k);
         f.takeOffAndDelete(k);
         const int h = f.addCharge(f.order.codigo, f.order.dues[1], 500);
         f.receiveWhole(h);
         EXPECT_EQ(f.statesOfKeys(own, f.order.dues[1], 500), QStringLiteral("A1 S1"));
         // The rows go back to naming the instalment k, which no longer exists. A link to a
         // deleted receivable is therefore a state the rows may rest in: it marks them as waiting
         // for a receivable of their order and day.
         f.reverseSettled(h, 500);
         EXPECT_EQ(f.statesOfKeys(own), QStringLiteral("A0 S0"));
         EXPECT_EQ(f.keysNaming(k), own);
         const int other = f.addCharge(f.order.codigo, f.order.dues[1], 500);
         f.receiveWhole(other);
         EXPECT_EQ(f.statesOfKeys(own, f.order.dues[1], 500), QStringLiteral("A1 S1"));
         EXPECT_EQ(f.keysNaming(other), own);
         // Both charges now have their money in, and the rows move from the later one to h, which
         // was entered first. The two amounts are the same 500, so only the link checked below
         // tells the two apart.
         f.receiveWhole(h);
         EXPECT_EQ(f.statesOfKeys(own, f.order.dues[1], 500), QStringLiteral("A1 S1"));
         EXPECT_EQ(f.keysNaming(h), own);
     }},
    {"a receivable of the day paid and reversed before the deletion takes nothing: the rows wait, naming the deleted one",
     [](CommissionUndecidedCases& f) {
         f.fundAccount();
         const int k = f.order.instalments[1];
         const QStringList own = f.keysNaming(k);
         const int h = f.addCharge(f.order.codigo, f.order.dues[1], 500);
         f.receiveWhole(h);
         // The reversal comes before the deletion, so at the moment the rows are freed no
         // receivable of the day has money in. That h was once paid counts for nothing.
         f.reverseSettled(h, 500);
         f.takeOffAndDelete(k);
         EXPECT_EQ(f.statesOfKeys(own), QStringLiteral("A0 S0"));
         EXPECT_EQ(f.keysNaming(h), QStringList());
     }},
    {"a charge by hand on the day of an open instalment's rows releases nothing of them, the instalment taken off its order too",
     [](CommissionUndecidedCases& f) {
         const int k = f.order.instalments[2];
         const QStringList own = f.keysNaming(k);
         const int h = f.addCharge(f.order.codigo, f.order.dues[2], 500);
         f.receiveWhole(h);
         EXPECT_EQ(f.statesOfKeys(own), QStringLiteral("A0 S0"));
         // The charge has been received and the instalment is off its order, yet it still exists,
         // so its rows stay with it. Compare the next history, where the deletion is what changes
         // the answer.
         f.takeOffOrder(k);
         EXPECT_EQ(f.statesOfKeys(own), QStringLiteral("A0 S0"));
         EXPECT_EQ(f.keysNaming(k), own);
     }},
    {"a charge by hand on the day of an open instalment's rows releases nothing of them until that instalment is deleted",
     [](CommissionUndecidedCases& f) {
         const int k = f.order.instalments[2];
         const QStringList own = f.keysNaming(k);
         const int h = f.addCharge(f.order.codigo, f.order.dues[2], 500);
         f.receiveWhole(h);
         EXPECT_EQ(f.statesOfKeys(own), QStringLiteral("A0 S0"));
         // Deleted without being taken off first. The charge was received earlier and nothing is
         // received after this line, so the deletion itself has to look for money of that order
         // and day, and finds the 500.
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
    {"a receivable taken off its order: its own receipt releases them though one of that order and day was received first",
     [](CommissionUndecidedCases& f) {
         const int k = f.order.instalments[1];
         const QStringList own = f.keysNaming(k);
         f.takeOffOrder(k);
         // 450 against the instalment's 500: had this receipt taken the rows, the amount on them
         // would show it. They must come out with 500, and the count of two released rows proves
         // that the charge released none besides.
         const int h = f.addCharge(f.order.codigo, f.order.dues[1], 450);
         f.receiveWhole(h);
         EXPECT_EQ(f.statesOfKeys(own), QStringLiteral("A0 S0"));
         f.receiveWhole(k);
         EXPECT_EQ(f.statesOfKeys(own, f.order.dues[1], 500), QStringLiteral("A1 S1"));
         EXPECT_EQ(f.keysNaming(k), own);
         EXPECT_EQ(f.released().size(), 2);
     }},
    {"a receivable taken off its order, moved to another day: the rows go with it",
     [](CommissionUndecidedCases& f) {
         const int k = f.order.instalments[1];
         const QStringList own = f.keysNaming(k);
         // Here the instalment is the rows' own, so a change of its due day must carry them along,
         // still pending; its receipt then releases them on the moved day. For a programmed
         // instalment, in the next history, the day stays that of the source.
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
         // The instalment goes from 30 to 45 days ahead, and neither day may reach the rows: they
         // keep the due day of the source they were written for, before the receipt and after it,
         // while the amount released is the 500 the programmed instalment brings.
         f.alterData(p, f.today.addDays(45));
         EXPECT_EQ(f.statesOfKeys(own, f.order.dues[1]), QStringLiteral("A0 S0"));
         f.receiveWhole(p);
         EXPECT_EQ(f.statesOfKeys(own, f.order.dues[1], 500), QStringLiteral("A1 S1"));
     }},
    {"a source whose programmed instalment was deleted: a receipt of its day releases its rows until it is reopened, and "
     "its own receipt releases them with its own money",
     [](CommissionUndecidedCases& f) {
         f.fundAccount();
         const int k = f.order.instalments[1];
         const QStringList own = f.keysNaming(k);
         const int p = f.split(k, 500, f.today.addDays(30));
         // Ten less than the source's 500, so each step can be told by the amount. The rows go
         // from pending to 490 naming h, back to pending naming k at the estorno, and end at 500
         // naming k. They are the same two rows all the way.
         const int h = f.addCharge(f.order.codigo, f.order.dues[1], 490);
         f.takeOffAndDelete(p);
         f.receiveWhole(h);
         EXPECT_EQ(f.keysNaming(h), own);
         EXPECT_EQ(f.statesOfKeys(own, f.order.dues[1], 490), QStringLiteral("A1 S1"));
         f.estorno(k, 500);
         EXPECT_EQ(f.keysNaming(k), own);
         EXPECT_EQ(f.statesOfKeys(own, f.order.dues[1]), QStringLiteral("A0 S0"));
         f.receiveWhole(k);
         EXPECT_EQ(f.keysNaming(k), own);
         EXPECT_EQ(f.statesOfKeys(own, f.order.dues[1], 500), QStringLiteral("A1 S1"));
         // fundAccount's own receipt releases a pair too, so a history that begins with it counts
         // four where the others count two.
         EXPECT_EQ(f.released().size(), 4);   // these and the funding instalment's
     }},
    {"a source reopened after its programmed instalment was deleted and a receipt of its day came: its rows wait for it "
     "while it stands, off its order too, and that receipt takes them, with its day and amount, once it is deleted",
     [](CommissionUndecidedCases& f) {
         f.fundAccount();
         const int k = f.order.instalments[1];
         const QStringList own = f.keysNaming(k);
         const int p = f.split(k, 500, f.today.addDays(30));
         const int h = f.addCharge(f.order.codigo, f.order.dues[1], 490);
         f.takeOffAndDelete(p);
         f.receiveWhole(h);
         // The 490 of h is still in, but the reopened source has the better claim to its rows, so
         // they come back to it pending. It keeps them while it exists, on its order or off it;
         // the deletion further down hands them to h again without a new receipt.
         f.estorno(k, 500);
         EXPECT_EQ(f.statesOfKeys(own, f.order.dues[1]), QStringLiteral("A0 S0"));
         f.takeOffOrder(k);
         EXPECT_EQ(f.keysNaming(k), own);
         EXPECT_EQ(f.statesOfKeys(own, f.order.dues[1]), QStringLiteral("A0 S0"));
         f.deleteManual(k);
         EXPECT_EQ(f.paidOnOf(own), f.twice(f.today));
         EXPECT_EQ(f.keysNaming(h), own);
         EXPECT_EQ(f.statesOfKeys(own, f.order.dues[1], 490), QStringLiteral("A1 S1"));
         EXPECT_EQ(f.released().size(), 4);   // these and the funding instalment's
     }},
    {"a source whose programmed instalment was deleted, another instalment of its day split whole: a receipt of that day "
     "releases the source's rows and none of the other's until the source is reopened; its receipt then releases them",
     [](CommissionUndecidedCases& f) {
         f.fundAccount();
         const QDate due = f.today.addDays(15);
         const auto o = f.postOrder({{due, 600}, {due, 400}});
         const int k = o.instalments[0];
         const QStringList own = f.keysNaming(k), other = f.keysNaming(o.instalments[1]);
         // The other instalment of the day is split as well and its programmed instalment is left
         // standing, so its rows are spoken for though their source is settled. Only the pair
         // whose programmed instalment is deleted below may go with the charge of 590.
         f.split(o.instalments[1], 400, f.today.addDays(40));
         const int p = f.split(k, 600, f.today.addDays(30));
         const int h = f.addCharge(o.codigo, due, 590);
         f.takeOffAndDelete(p);
         f.receiveWhole(h);
         EXPECT_EQ(f.keysNaming(h), own);
         EXPECT_EQ(f.statesOfKeys(own, due, 590), QStringLiteral("A1 S1"));
         f.estorno(k, 600);
         EXPECT_EQ(f.statesOfKeys(own, due), QStringLiteral("A0 S0"));
         f.receiveWhole(k);
         EXPECT_EQ(f.keysNaming(k), own);
         EXPECT_EQ(f.statesOfKeys(own, due, 600), QStringLiteral("A1 S1"));
         EXPECT_EQ(f.statesOfKeys(other, due), QStringLiteral("A0 S0"));
         // Once the source has its rows back, the charge's money is free again, and still it does
         // not pass to the other instalment's rows of the same day: the charge ends up named by
         // none.
         EXPECT_EQ(f.keysNaming(h), QStringList());
     }},
    {"the same balance brought twice: a programmed instalment received after its source was reopened and paid releases nothing",
     [](CommissionUndecidedCases& f) {
         f.fundAccount();
         const int k = f.order.instalments[1];
         const QStringList own = f.keysNaming(k);
         const int p = f.split(k, 500, f.today.addDays(30));
         // The source is reopened while its programmed instalment still stands, so the same 500
         // can come in twice. The source is received first and has the rows; the receipt of p must
         // neither release them again nor change the link.
         f.estorno(k, 500);
         f.receiveWhole(k);
         EXPECT_EQ(f.statesOfKeys(own, f.order.dues[1], 500), QStringLiteral("A1 S1"));
         f.receiveWhole(p);
         EXPECT_EQ(f.statesOfKeys(own, f.order.dues[1], 500), QStringLiteral("A1 S1"));
         EXPECT_EQ(f.keysNaming(k), own);
         EXPECT_EQ(f.released().size(), 4);   // these and the funding instalment's
     }},
    {"a freight releases none of an order of this version: the rows wait for their instalment's own receipt",
     [](CommissionUndecidedCases& f) {
         const int k = f.order.instalments[2];
         const QStringList own = f.keysNaming(k);
         const int freight = f.addCharge(f.order.codigo, f.order.dues[2], 50);
         // The rows of this version name their instalment, which still stands, so a receipt of the
         // same day by another receivable does not reach them. Without that link a freight can
         // release them for a time, as a later row of the table shows.
         f.receiveWhole(freight);
         EXPECT_EQ(f.statesOfKeys(own), QStringLiteral("A0 S0"));
         f.receiveWhole(k);
         EXPECT_EQ(f.statesOfKeys(own, f.order.dues[2], 500), QStringLiteral("A1 S1"));
         EXPECT_EQ(f.released().size(), 2);
     }},
    {"an earlier version's rows naming none of a day with several receivables: the first received releases the day's "
     "first rows; once both are received, the first rows go with the first receivable written",
     [](CommissionUndecidedCases& f) {
         const QDate due = f.today.addDays(15);
         const auto o = f.postOrder({{due, 600}, {due, 400}});
         const QStringList first = f.keysNaming(o.instalments[0]), second = f.keysNaming(o.instalments[1]);
         // The keys of both pairs are taken above, while the rows still name their instalments;
         // after this call the names are gone and keysNaming could not find them.
         f.asEarlierRows(o.codigo);
         f.receiveWhole(o.instalments[1]);
         EXPECT_EQ(f.statesOfKeys(first, due, 400), QStringLiteral("A1 S1"));   // the day's first rows, by key
         EXPECT_EQ(f.statesOfKeys(second, due), QStringLiteral("A0 S0"));
         // The second receipt settles the pairing anew and does not simply fill the pair still
         // open. The first rows, released with 400, change to the 600 of the first receivable
         // written, and the 400 moves to the second rows.
         f.receiveWhole(o.instalments[0]);
         EXPECT_EQ(f.statesOfKeys(first, due, 600), QStringLiteral("A1 S1"));
         EXPECT_EQ(f.statesOfKeys(second, due, 400), QStringLiteral("A1 S1"));
     }},
    {"an earlier version's split carried over by 0.5's fill records no source, and its source reopened takes nothing back",
     [](CommissionUndecidedCases& f) {
         f.fundAccount();
         const int k = f.order.instalments[1];
         const QStringList own = f.keysNaming(k);
         const int p = f.split(k, 500, f.today.addDays(30));
         f.asSplitCarriedOverBy05(p);
         f.estorno(k, 500);
         EXPECT_EQ(f.keysNaming(p), own);
         EXPECT_EQ(f.statesOfKeys(own, f.order.dues[1]), QStringLiteral("A0 S0"));
         // With no source recorded, the estorno has left the rows with the programmed instalment,
         // so the 500 received on the source finds none that are its own. They wait for the
         // receipt of p.
         f.receiveWhole(k);
         EXPECT_EQ(f.statesOfKeys(own), QStringLiteral("A0 S0"));
         f.receiveWhole(p);
         EXPECT_EQ(f.statesOfKeys(own, f.order.dues[1], 500), QStringLiteral("A1 S1"));
         EXPECT_EQ(f.keysNaming(p), own);
     }},
    {"an earlier version's down payments' and cash sales' seller rows without a state are released by their receipt",
     [](CommissionUndecidedCases& f) {
         const auto withDown = f.postOrder({{f.today.addDays(15), 400}}, 300);
         const auto cash = f.postCashSale(700);
         // One body for both kinds of sale: in each the first receivable is the one paid at the
         // sale, the down payment of 300 or the cash sale of 700.
         for (const auto& o : {withDown, cash}) {
             const int k = o.instalments[0];
             const QStringList own = f.keysNaming(k);
             // A freight of the same day, so that no fill paired the day's rows.
             const int freight = f.addCharge(o.codigo, o.dues[0], 50);
             // This must come before asEarlierRows, since it finds the row by its link. The keys
             // were read before both calls for the same reason.
             f.asEarlierSellerRowWithoutState(k);
             f.asEarlierRows(o.codigo, o.dues[0]);
             EXPECT_EQ(f.statesOfKeys(own), QStringLiteral("A0 S"));
             f.receiveWhole(k);
             EXPECT_EQ(f.statesOfKeys(own, o.dues[0], k == withDown.instalments[0] ? 300 : -1), QStringLiteral("A1 S1"));
             // The freight of the same day is received last and finds both rows already released:
             // it must not put them back to pending.
             f.receiveWhole(freight);
             EXPECT_EQ(f.statesOfKeys(own), QStringLiteral("A1 S1"));
         }
     }},
    {"a freight of an earlier version's order may release a row until the instalment of its day is received, which then "
     "releases it",
     [](CommissionUndecidedCases& f) {
         const QDate due = f.today.addDays(15);
         const auto o = f.postOrder({{due, 400}});
         const QStringList own = f.keysNaming(o.instalments[0]);
         const int freight = f.addCharge(o.codigo, due, 50);
         f.asEarlierRows(o.codigo);
         // Nothing in the rows says whose they are, so the freight's 50 releases them for now. The
         // instalment's receipt takes over the same two rows with its 400 and its name, and the
         // count of two shows that they were not released twice.
         f.receiveWhole(freight);
         EXPECT_EQ(f.statesOfKeys(own, due, 50), QStringLiteral("A1 S1"));
         f.receiveWhole(o.instalments[0]);
         EXPECT_EQ(f.statesOfKeys(own, due, 400), QStringLiteral("A1 S1"));
         EXPECT_EQ(f.keysNaming(o.instalments[0]), own);
         EXPECT_EQ(f.released().size(), 2);
     }},
    {"a receivable settled by money before 0.7 releases at the deletion of its day's instalment, on its day of payment, "
     "with the money it received",
     [](CommissionUndecidedCases& f) {
         const auto o = f.postOrder({{f.today.addDays(15), 450}, {f.today.addDays(45), 450}});
         const int old = o.instalments[0];
         const QStringList own = f.keysNaming(old), others = f.keysNaming(o.instalments[1]);
         const int again = f.addCharge(o.codigo, o.dues[0], 450);
         f.receiveWhole(again);
         // A day well before today, so the check can tell the day the money came in from the day
         // of the deletion that releases the rows.
         const QDate paidOn = f.today.addDays(-20);
         f.asPaidBefore07(again, paidOn);
         EXPECT_EQ(f.statesOfKeys(own, o.dues[0]), QStringLiteral("A0 S0"));
         f.deleteManual(old);
         EXPECT_EQ(f.statesOfKeys(own, o.dues[0], 450), QStringLiteral("A1 S1"));
         EXPECT_EQ(f.paidOnOf(own), f.twice(paidOn));
         EXPECT_EQ(f.keysNaming(again), own);
         EXPECT_EQ(f.statesOfKeys(others, o.dues[1]), QStringLiteral("A0 S0"));
     }},
    {"a receivable settled by money before 0.7 releases at the deletion of its day's instalment, not at its taking off, with "
     "every receipt added up",
     [](CommissionUndecidedCases& f) {
         const auto o = f.postOrder({{f.today.addDays(15), 450}, {f.today.addDays(45), 450}});
         const int old = o.instalments[0];
         const QStringList own = f.keysNaming(old);
         const int again = f.addCharge(o.codigo, o.dues[0], 450);
         // Two receipts, 100 and 350, so that the last one alone would give the wrong amount. With
         // VALOR_BAIXA emptied afterwards, the 450 expected on the rows can only be the sum of
         // both.
         f.receive(again, 100);
         f.receive(again, 350);
         const QDate paidOn = f.today.addDays(-20);
         f.asPaidBefore07(again, paidOn);
         f.takeOffOrder(old);
         EXPECT_EQ(f.statesOfKeys(own, o.dues[0]), QStringLiteral("A0 S0"));
         EXPECT_EQ(f.keysNaming(old), own);
         f.deleteManual(old);
         EXPECT_EQ(f.statesOfKeys(own, o.dues[0], 450), QStringLiteral("A1 S1"));
         EXPECT_EQ(f.paidOnOf(own), f.twice(paidOn));
         EXPECT_EQ(f.keysNaming(again), own);
         EXPECT_EQ(f.released().size(), 2);
     }},
    {"an earlier version's rows of a day: the one a receipt released names it; the other waits for a receivable of its day "
     "whose money is in, which neither a split nor its programmed instalment's deletion brings",
     [](CommissionUndecidedCases& f) {
         const QDate due = f.today.addDays(15);
         const auto o = f.postOrder({{due, 450}, {due, 450}});
         const QStringList first = f.keysNaming(o.instalments[0]), second = f.keysNaming(o.instalments[1]);
         f.asEarlierRows(o.codigo);
         // The rows name none, so this receipt of the second instalment releases the pair written
         // for the first and puts its own key on it. From here the keys in "first" name the second
         // instalment, and "second" is the pair that still waits.
         f.receiveWhole(o.instalments[1]);   // the earlier version's receipt: the day's first rows
         f.asPaidBefore07(o.instalments[1], f.today.addDays(-20));
         EXPECT_EQ(f.statesOfKeys(first, due, 450), QStringLiteral("A1 S1"));
         EXPECT_EQ(f.keysNaming(o.instalments[1]), first);
         // The other instalment split whole, and its programmed instalment deleted: neither brings
         // the money of the rows that name none.
         const int p = f.split(o.instalments[0], 450, f.today.addDays(60));
         EXPECT_EQ(f.keysNaming(p), QStringList());
         EXPECT_EQ(f.statesOfKeys(second, due), QStringLiteral("A0 S0"));
         f.takeOffAndDelete(p);
         EXPECT_EQ(f.keysNaming(o.instalments[0]), QStringList());
         EXPECT_EQ(f.statesOfKeys(second, due), QStringLiteral("A0 S0"));
         EXPECT_EQ(f.statesOfKeys(first, due, 450), QStringLiteral("A1 S1"));
         EXPECT_EQ(f.released().size(), 2);
     }},
    {"a receivable received and reversed before 0.7 tells nothing of it, and takes nothing at the deletion of its day's "
     "instalment",
     [](CommissionUndecidedCases& f) {
         f.fundAccount();
         const auto o = f.postOrder({{f.today.addDays(15), 450}, {f.today.addDays(45), 450}});
         const int old = o.instalments[0];
         const QStringList own = f.keysNaming(old);
         const int again = f.addCharge(o.codigo, o.dues[0], 450);
         f.receiveWhole(again);
         f.reverseSettled(again, 450);
         // The payment day is given but must not stick: the helper writes it only where there
         // already is one. The deletion after it then meets a receivable that has neither an
         // amount nor a day to offer.
         f.asPaidBefore07(again, f.today.addDays(-20));
         f.deleteManual(old);
         EXPECT_EQ(f.statesOfKeys(own, o.dues[0]), QStringLiteral("A0 S0"));
         EXPECT_EQ(f.keysNaming(again), QStringList());
     }},
};

// Adds only the row number to the fixture. The histories see the object as the base class, so none
// of them can depend on which row it is run as.
class UndecidedCaseRow : public CommissionUndecidedCases, public ::testing::WithParamInterface<int> {};

// The answer is put in the trace before the history runs, so each failed check inside it is
// printed with the sentence of the page it contradicts, and not just with a row number.
TEST_P(UndecidedCaseRow, GivesThePagesAnswer) {
    const UndecidedCase& c = kCases[GetParam()];
    SCOPED_TRACE(c.answer);
    c.history(*this);
}

// The end of the range is left out, so the numbers run from 0 to the last row, and taking the size
// from the table means a new row is run without a change here.
INSTANTIATE_TEST_SUITE_P(Answers, UndecidedCaseRow, ::testing::Range(0, int(std::size(kCases))));

} // namespace
