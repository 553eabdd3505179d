// Six workstations paying sellers' and architects' commissions out of the same account at once:
// afterwards the account's balance is the sum of its cash book, every payment a workstation said
// it made has its cash row, its debit and its ledger row, and the ledgers add up to what was paid.

#include "PrivateServer.h"
#include "StationProcess.h"

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using servertest::StationProcess;

// Each amount is rounded on its own before it is added: 1.15 * 100 falls just short of 115 as a
// double, and cutting it off would lose a cent per payment.
qint64 paidCents(double amount) { return std::llround(amount * 100); }

// All six processes are started before any is waited for, and all draw on the one account, so they
// compete for the same balance. Their printed payments are then compared with the account, the
// cash book and both ledgers.
TEST(CommissionPayments, SixWorkstationsPayingFromOneAccountKeepItsBalanceAndTheLedgers) {
    constexpr int kStations = 6;
    constexpr int kRounds = 10;
    const QString location = servertest::server().freshDatabase();
    auto admin = db::Database::attach(location, servertest::server().administrator());
    {
        db::Transaction tr(*admin);
        db::Statement st(tr, QStringLiteral("insert into CONTAS (CONTA, BANCO, DESCRI) values ('CAIXA', '001', 'CAIXA')"));
        st.execute();
        // Committed first, because the workstations' own connections cannot see the account before
        // that.
        tr.commit();
    }
    const db::ConnectOptions user = servertest::server().workstationUser();
    std::vector<std::unique_ptr<StationProcess>> stations;
    for (int k = 0; k < kStations; ++k)
        stations.emplace_back(StationProcess::working(
            QStringLiteral("commissions"),
            QStringList{location, QString::number(k), QString::number(kRounds), QStringLiteral("CAIXA")}, user.user,
            user.password));

    // Kept apart because each kind of payment is checked against its own ledger, COMISSOES for
    // sellers and COMIARQ for architects.
    qint64 sellers = 0, architects = 0;
    int payments = 0;
    for (int k = 0; k < kStations; ++k) {
        ASSERT_TRUE(stations[k]->started()) << k;
        EXPECT_EQ(stations[k]->finish(), 0) << k << ": " << stations[k]->lines().join(QLatin1Char('\n')).toStdString();
        for (const QString& line : stations[k]->linesStartingWith(QStringLiteral("SELLER"))) {
            // Only the last field is read, so blanks in what comes before the amount do no harm.
            sellers += paidCents(line.section(QLatin1Char(' '), -1).toDouble());
            ++payments;
        }
        for (const QString& line : stations[k]->linesStartingWith(QStringLiteral("ARCHITECT"))) {
            architects += paidCents(line.section(QLatin1Char(' '), -1).toDouble());
            ++payments;
        }
    }
    // One seller and one architect per round: 2 * 6 * 10 = 120. The test stops here on a mismatch,
    // as the row counts below are measured against this number.
    ASSERT_EQ(payments, 2 * kStations * kRounds);

    db::Transaction tr(*admin);
    auto single = [&](const QString& sql) {
        db::Statement st(tr, sql);
        st.openCursor();
        st.fetch();
        return st.value(0);
    };
    const double saldo = single(QStringLiteral("select SALDO from CONTAS where CONTA = 'CAIXA'")).toDouble();
    // CAIXA is here the cash book's table, not the account. No account is named because every
    // payment comes out of the same one.
    const double book = single(QStringLiteral("select sum(coalesce(CREDI, 0)) - sum(coalesce(DEBIT, 0)) from CAIXA")).toDouble();
    EXPECT_EQ(paidCents(saldo), paidCents(book));
    // Money only leaves the account, so the balance is what was paid with its sign turned. This
    // finds a payment missing from both balance and cash book, which the line above would let
    // through.
    EXPECT_EQ(paidCents(saldo), -(sellers + architects));
    EXPECT_EQ(single(QStringLiteral("select count(*) from CAIXA")).toInt(), payments);
    EXPECT_EQ(single(QStringLiteral("select count(*) from LANDEB")).toInt(), payments);
    EXPECT_EQ(paidCents(single(QStringLiteral("select sum(COMISSAO_ARQ) from COMISSOES where TIPO = '0'")).toDouble()), sellers);
    EXPECT_EQ(paidCents(single(QStringLiteral("select sum(COMISSAO_ARQ) from COMIARQ where TIPO = '0'")).toDouble()), architects);
    // Counts rows of every TIPO, while the sums above take only '0', so a stray row of another
    // kind in either ledger fails here.
    EXPECT_EQ(single(QStringLiteral("select count(*) from COMISSOES")).toInt() +
                  single(QStringLiteral("select count(*) from COMIARQ")).toInt(),
              payments);
    std::printf("[ figures  ] CAIXA: SALDO %.2f, cash book %.2f, %d payments\n", saldo, book, payments);
}

} // namespace
