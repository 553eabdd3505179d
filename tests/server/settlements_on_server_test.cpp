// Two workstations settling bills at once with the received cheques of the same customer, each
// taking the first cheques its list shows: no cheque is handed on twice, none is lost, and the
// account's balance is the sum of its cash book. Two workstations shown the same open amount of a
// bill pay it once. Two workstations entering bills of the newer model with their cost centres and
// paying the oldest unpaid bill at once: every entry gets its links under keys of its own, and no
// bill is paid twice.

#include "PrivateServer.h"
#include "StationProcess.h"

#include "accounts_payables/BillSettlement.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "support/FirstValue.h"
#include "support/QStringPrinter.h"

#include <QMap>
#include <QSet>

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

namespace {

using servertest::StationProcess;

// Money is compared in whole cents, so equality checks do not trip over binary fractions: 0.29 *
// 100 comes out just below 29, and llround makes it 29 where a plain cast would give 28.
qint64 inCents(double amount) { return std::llround(amount * 100); }

// The administrator's connection seeds the tables, the stations work as separate processes and
// report on their output lines, and the same connection then compares those reports with the rows
// left in the database.
TEST(SettlementsOnServer, TwoWorkstationsHandingOnTheSameCustomersChequesNeverGiveOneTwice) {
    constexpr int kStations = 2;
    constexpr int kRounds = 8;
    // Each PAID line names two cheques, so 2 stations * 8 rounds * 2 = 32 cheques are exactly what
    // the expected 16 payments use up. The stations therefore compete down to the last cheque.
    constexpr int kCheques = kStations * kRounds * 2;
    const QString location = servertest::server().freshDatabase();
    auto admin = db::Database::attach(location, servertest::server().administrator());
    {
        db::Transaction tr(*admin);
        db::Statement(tr, QStringLiteral("insert into CONTAS (CONTA, BANCO, DESCRI, SALDO) values ('101', '341', "
                                         "'BANCO', 0)"))
            .execute();
        db::Statement bill(tr, QStringLiteral(
            "insert into CONTASP (CODIGO, CONTA, CODFOR, NOMFOR, TITUL, DEBIT, CREDI, PRED, PC, PARC) "
            "values (gen_id(GEN_CONTASP_ID, 1), ' ', :F, :N, :N, 1000, 0, :DIA, '0', '1/1')"));
        // Each station index gets 10 bills under its own supplier, two more than its rounds. The
        // contention is thus over the cheques and the account, not over a shortage of bills.
        for (int k = 0; k < kStations; ++k)
            for (int r = 0; r < kRounds + 2; ++r) {
                bill.bind(QStringLiteral("F"), QString::number(k + 1));
                // The name must match the one built from k + 1 when the PAID lines are read,
                // because DESTINO of a handed-on cheque is compared with it.
                bill.bind(QStringLiteral("N"), QStringLiteral("FORNECEDOR %1").arg(k + 1));
                bill.bind(QStringLiteral("DIA"), QDate::currentDate());
                bill.execute();
            }
        db::Statement cheque(tr, QStringLiteral(
            "insert into CHEQUES (CODIGO, CLIENTE, EMITENTE, DTVEN, VALOR, DOCUMENTO) "
            "values (gen_id(GEN_CHEQUES_ID, 1), 7, 'CONSTRUTORA ALFA', :DIA, :V, :D)"));
        for (int c = 0; c < kCheques; ++c) {
            // Values run from 100.25 to 131.25, a different one for each cheque. The quarter is
            // exact in binary, and two cheques together reach at most 261.50, well under the 1000
            // of a bill.
            cheque.bind(QStringLiteral("V"), 100.0 + c + 0.25);
            cheque.bind(QStringLiteral("D"), QStringLiteral("CH%1").arg(c));
            cheque.bind(QStringLiteral("DIA"), QDate::currentDate());
            cheque.execute();
        }
        // The seed has to be committed before the stations start, since their own connections
        // cannot see uncommitted rows.
        tr.commit();
    }

    const db::ConnectOptions user = servertest::server().workstationUser();
    std::vector<std::unique_ptr<StationProcess>> stations;
    // All stations are launched in this loop before finish() is called on the first one. Starting
    // and finishing them one at a time would remove the overlap the test depends on.
    for (int k = 0; k < kStations; ++k)
        stations.emplace_back(StationProcess::working(
            QStringLiteral("settle"),
            QStringList{location, QString::number(k), QString::number(kRounds), QStringLiteral("101")}, user.user,
            user.password));

    QMap<int, QString> handedBy;   // cheque -> the supplier whose bill it paid
    int payments = 0, taken = 0, twice = 0;
    qint64 paidCents = 0;
    for (int k = 0; k < kStations; ++k) {
        // ASSERT leaves the test at once, since a station that never started has no output worth
        // reading. The checks after it are EXPECTs, so one wrong figure does not hide the others.
        ASSERT_TRUE(stations[k]->started()) << k;
        EXPECT_EQ(stations[k]->finish(), 0) << k << ": " << stations[k]->lines().join(QLatin1Char('\n')).toStdString();
        for (const QString& line : stations[k]->linesStartingWith(QStringLiteral("PAID"))) {
            const QStringList f = line.split(QLatin1Char(' '));   // <bill> <cheque> <cheque> <amount>
            // value() yields an empty string for a missing field, which toInt() turns into 0. A
            // truncated line therefore shows up as cheque 0 and disturbs the counts below instead
            // of crashing the test.
            for (int c : {f.value(1).toInt(), f.value(2).toInt()}) {
                // This has to be asked before the insert, because QMap::insert replaces an
                // existing entry silently. A cheque reported by both stations leaves one entry in
                // the map and adds one to twice.
                if (handedBy.contains(c))
                    ++twice;
                handedBy.insert(c, QStringLiteral("FORNECEDOR %1").arg(k + 1));
            }
            paidCents += inCents(f.value(3).toDouble());
            ++payments;
        }
        // Choices lost to the other station are only printed, not checked, as their number depends
        // on timing.
        taken += stations[k]->linesStartingWith(QStringLiteral("TAKEN")).size();
    }
    EXPECT_EQ(twice, 0);
    EXPECT_EQ(payments, kStations * kRounds);

    // Opened only after both stations have ended, so it reads the state they finally committed.
    db::Transaction tr(*admin);
    db::Statement cheques(tr, QStringLiteral("select CODIGO, BX, DESTINO from CHEQUES"));
    cheques.openCursor();
    int handedOn = 0, available = 0, lost = 0;
    while (cheques.fetch()) {
        const int code = cheques.value(0).toInt();
        // BX is expected to be either '1' or null. A cheque with any other value enters neither
        // count, and the sum against kCheques then fails.
        if (cheques.value(1).toString() == QLatin1String("1")) {
            ++handedOn;
            // Handed on exactly by the payment that says so, to that payment's supplier.
            EXPECT_EQ(cheques.value(2).toString(), handedBy.value(code)) << code;
        } else if (cheques.value(1).isNull()) {
            ++available;
            if (handedBy.contains(code))
                ++lost;   // a payment said it handed it on, yet it is still available
        }
    }
    // The comparison inside the loop looks from the cheque to the payment. This one also catches a
    // cheque marked as handed on that no payment reported, even if its DESTINO is empty.
    EXPECT_EQ(handedOn, handedBy.size());
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(handedOn + available, kCheques);

    // Returns the first column of the first row. The queries passed to it are aggregates or select
    // one account, so one row is all they need to give.
    auto single = [&](const QString& sql) {
        db::Statement st(tr, sql);
        st.openCursor();
        st.fetch();
        return st.value(0);
    };
    const double saldo = single(QStringLiteral("select SALDO from CONTAS where CONTA = '101'")).toDouble();
    const double book = single(QStringLiteral("select sum(coalesce(CREDI, 0)) - sum(coalesce(DEBIT, 0)) from CAIXA "
                                              "where CONTA = '101'"))
                            .toDouble();
    EXPECT_EQ(inCents(saldo), inCents(book));
    // The account was seeded with 0 and the stations only pay out, so its balance must be the
    // negative of the total they reported.
    EXPECT_EQ(inCents(saldo), -paidCents);
    // One cash book row and one LANDEB row per payment: a posting written only in part, or written
    // twice, would upset one of these counts.
    EXPECT_EQ(single(QStringLiteral("select count(*) from CAIXA")).toInt(), payments);
    EXPECT_EQ(single(QStringLiteral("select count(*) from LANDEB")).toInt(), payments);
    std::printf("FIGURES settlements: %d payments, %d cheques handed on, %d choices taken by the other workstation, "
                "%d handed twice, %d lost; SALDO %.2f, cash book %.2f\n",
                payments, handedOn, taken, twice, lost, saldo, book);
}

// Two workstations shown the same bill, 60.00 open of its 100.00, both pay 40.00 of it at the same
// moment, round after round: one payment lands, the other (which would pay 20.00 too many) is
// refused as changed elsewhere with nothing written, and no bill is paid beyond its value.
TEST(SettlementsOnServer, TwoWorkstationsPayingTheSameOpenAmountPayItOnce) {
    constexpr int kRounds = 60;
    servertest::PrivateServer& s = servertest::server();
    const QString location = s.freshDatabase();
    auto admin = db::Database::attach(location, s.administrator());
    admin->executeImmediate(
        QStringLiteral("insert into CONTAS (CONTA, BANCO, DESCRI, SALDO) values ('101', '341', 'BANCO', 0)"));
    // Bills get the codes 1 to 60 directly from n instead of from the generator, so the round
    // number in the station loop doubles as the bill's key.
    admin->executeImmediate(QStringLiteral(
        "execute block as declare n integer = 1; begin while (n <= %1) do begin "
        "insert into CONTASP (CODIGO, CONTA, CODFOR, NOMFOR, DEBIT, CREDI, PRED, PC, PARC) "
        "values (:n, '101', '7', 'PEDREIRA SUL', 100, 40, 'TODAY', '0', '1/1'); n = n + 1; end end")
                                .arg(kRounds));
    const accounts_payables::SettlementStyle style{accounts_payables::PaymentHistory::SupplierWithBillNote, true, {}, false};
    // Both threads add to these counters, hence the atomics. Every attempt ends in exactly one of
    // the three, so they sum to 120 for 60 rounds.
    std::atomic<int> paid{0}, refused{0}, other{0};
    std::barrier meet(2);
    // Runs once in each thread. Each run attaches its own connection, so the two compete in the
    // database as separate workstations would.
    auto station = [&] {
        auto database = db::Database::attach(location, s.workstationUser());
        for (int bill = 1; bill <= kRounds; ++bill) {
            // The barrier is reused each round and needs both threads. A path that left the loop
            // early would keep the other thread waiting here for good, which is why failures are
            // counted and the loop goes on.
            meet.arrive_and_wait();   // both shown the bill as it stands: 100.00, 40.00 paid, 60.00 open
            try {
                accounts_payables::postInOwnTransaction(*database, [&](db::Transaction& tr) {
                    // The figures are fixed as shown on screen and not read again. Once the winner
                    // has raised CREDI from 40 to 80, the other station's 40 no longer matches the
                    // bill.
                    accounts_payables::payBill(tr, {bill, 100, 40, QStringLiteral("101"), QDate::currentDate(), 40}, style);
                }, shell::LockRetry{400, 5});
                // Counted only after postInOwnTransaction has returned. Inside the lambda, an
                // attempt that was run again or failed later would be counted as paid.
                ++paid;
            } catch (const accounts_payables::CashPostingRefusal& r) {
                // The full text, including the bill number, is compared, so a refusal for another
                // reason lands in other and fails the test.
                if (r.text() == accounts_payables::settlement::billChanged.arg(bill))
                    ++refused;
                else
                    ++other;
            } catch (const db::Error&) {
                ++other;
            }
        }
    };
    std::thread first(station), second(station);
    // Both joins must come before the counters and tables are read, and before the locals the
    // lambda captured by reference go out of scope.
    first.join();
    second.join();
    // RDB$DATABASE holds a single row, so the four subselects come back as one row, indexed 0 to 3
    // in the order written.
    const QList<QVariantList> figures = testsupport::rowsOf(*admin, QStringLiteral(
        "select (select count(*) from CONTASP where CREDI > DEBIT), (select count(*) from CONTASP where CREDI = DEBIT), "
        "(select count(*) from CAIXA), (select SALDO from CONTAS where CONTA = '101') from RDB$DATABASE"));
    std::printf("FIGURES same bill: %d rounds, %d paid, %d refused as changed elsewhere, %d other failures, "
                "%d bills overpaid\n",
                kRounds, paid.load(), refused.load(), other.load(), figures[0][0].toInt());
    EXPECT_EQ(paid.load(), kRounds);
    EXPECT_EQ(refused.load(), kRounds);
    EXPECT_EQ(other.load(), 0);
    EXPECT_EQ(figures[0][0].toInt(), 0);    // overpaid
    EXPECT_EQ(figures[0][1].toInt(), 0);    // 80.00 paid of each, still open
    EXPECT_EQ(figures[0][2].toInt(), kRounds);
    // 60 payments of 40.00 take 2400.00 out of an account that began at 0, so -240000 cents are
    // expected.
    EXPECT_EQ(inCents(figures[0][3].toDouble()), -inCents(40.0 * kRounds));
}

// No bills are seeded here, only the account and two cost centres, so the counts of bills and
// links at the end can be derived from the ENTERED lines alone.
TEST(NewerPayablesOnServer, TwoWorkstationsEnteringAndPayingBillsAtOnceKeepLinksAndPaymentsApart) {
    constexpr int kStations = 2;
    constexpr int kRounds = 8;
    const QString location = servertest::server().freshDatabase();
    auto admin = db::Database::attach(location, servertest::server().administrator());
    {
        db::Transaction tr(*admin);
        db::Statement(tr, QStringLiteral("insert into CONTAS (CONTA, BANCO, DESCRI, SALDO) values ('101', '341', "
                                         "'BANCO', 0)"))
            .execute();
        db::Statement(tr, QStringLiteral("insert into CENTROCUSTO (CCUCODIGO, CCUDESCRICAO, CCUNIVEL) values "
                                         "(1, 'OBRA NORTE', 1)"))
            .execute();
        db::Statement(tr, QStringLiteral("insert into CENTROCUSTO (CCUCODIGO, CCUDESCRICAO, CCUNIVEL) values "
                                         "(2, 'GRANITO', 2)"))
            .execute();
        tr.commit();
    }

    const db::ConnectOptions user = servertest::server().workstationUser();
    std::vector<std::unique_ptr<StationProcess>> stations;
    for (int k = 0; k < kStations; ++k)
        stations.emplace_back(StationProcess::working(
            QStringLiteral("newer"), QStringList{location, QString::number(k), QString::number(kRounds), QStringLiteral("101")},
            user.user, user.password));

    int entered = 0, changed = 0, twice = 0;
    QMap<int, qint64> paidCents;   // bill -> what the payment that says so paid
    for (int k = 0; k < kStations; ++k) {
        ASSERT_TRUE(stations[k]->started()) << k;
        EXPECT_EQ(stations[k]->finish(), 0) << k << ": " << stations[k]->lines().join(QLatin1Char('\n')).toStdString();
        entered += stations[k]->linesStartingWith(QStringLiteral("ENTERED")).size();
        changed += stations[k]->linesStartingWith(QStringLiteral("CHANGED")).size();
        for (const QString& line : stations[k]->linesStartingWith(QStringLiteral("PAID"))) {
            const QStringList f = line.split(QLatin1Char(' '));   // <bill> <amount>
            // A second payment of the same bill replaces the first in the map, so size() counts
            // distinct bills. The cash book count further down would then exceed it as well.
            if (paidCents.contains(f.value(0).toInt()))
                ++twice;
            paidCents.insert(f.value(0).toInt(), inCents(f.value(1).toDouble()));
        }
    }
    EXPECT_EQ(entered, kStations * kRounds);
    EXPECT_EQ(twice, 0);

    db::Transaction tr(*admin);
    auto single = [&](const QString& sql) {
        db::Statement st(tr, sql);
        st.openCursor();
        st.fetch();
        return st.value(0);
    };
    // Every instalment has its own link to each of the two cost centres.
    EXPECT_EQ(single(QStringLiteral("select count(*) from CONTASP")).toInt(), 2 * entered);
    // Each entry makes two instalments and each instalment two links: 16 entries give 32 bills and
    // 64 links.
    EXPECT_EQ(single(QStringLiteral("select count(*) from PAGARCENTROCUSTO")).toInt(), 4 * entered);
    // The total alone could hide an uneven spread, such as one bill with three links and another
    // with one. Counting distinct centres per bill also exposes a link repeated for the same
    // centre.
    EXPECT_EQ(single(QStringLiteral("select count(*) from CONTASP b where (select count(distinct l.CCUCODIGO) "
                                    "from PAGARCENTROCUSTO l where l.PAGCODIGO = b.CODIGO) <> 2"))
                  .toInt(),
              0);
    // A bill holds exactly what the one payment that paid it says.
    db::Statement bills(tr, QStringLiteral("select CODIGO, coalesce(CREDI, 0) from CONTASP"));
    bills.openCursor();
    int paidBills = 0;
    qint64 total = 0;
    while (bills.fetch()) {
        const int code = bills.value(0).toInt();
        const qint64 credi = inCents(bills.value(1).toDouble());
        // The default of 0 covers bills without a PAID line, so money credited to a bill that no
        // station reported fails here too.
        EXPECT_EQ(credi, paidCents.value(code, 0)) << code;
        paidBills += credi > 0 ? 1 : 0;
        total += credi;
    }
    bills.closeCursor();
    // The loop visits only bills present in the table. This count also catches a PAID line that
    // names a bill which does not exist there.
    EXPECT_EQ(paidBills, paidCents.size());
    const double saldo = single(QStringLiteral("select SALDO from CONTAS where CONTA = '101'")).toDouble();
    const double book = single(QStringLiteral("select sum(coalesce(CREDI, 0)) - sum(coalesce(DEBIT, 0)) from CAIXA "
                                              "where CONTA = '101'"))
                            .toDouble();
    EXPECT_EQ(inCents(saldo), inCents(book));
    // Ties the account to the bills themselves: what they were credited in total must equal what
    // left the account, which started at 0.
    EXPECT_EQ(inCents(saldo), -total);
    EXPECT_EQ(single(QStringLiteral("select count(*) from CAIXA")).toInt(), paidCents.size());
    std::printf("FIGURES newer payables: %d bills entered, %d payments, %d refused as paid elsewhere, %d paid twice; "
                "SALDO %.2f, cash book %.2f\n",
                entered, int(paidCents.size()), changed, twice, saldo, book);
}

} // namespace
