// Eight workstations posting credits, debits and transfers into the same three accounts at once:
// afterwards every balance is the sum of its cash book, to the cent, and nothing a workstation
// said it posted is missing.

#include "PrivateServer.h"
#include "StationProcess.h"

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "support/QStringPrinter.h"

#include <QMap>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using servertest::StationProcess;

// Rounds to the nearest cent, since a double seldom holds a decimal amount exactly: 0.29 * 100
// comes out just under 29 and a plain cast would give 28. Sums kept in whole cents compare
// exactly.
qint64 cents(double amount) { return std::llround(amount * 100); }

// Every process is started before the first is waited for, so their postings overlap. What they
// print is then tallied and set against the tables, which are read once all have ended.
TEST(CashPostings, EightWorkstationsKeepEveryBalanceTheSumOfItsCashBook) {
    constexpr int kStations = 8;
    constexpr int kRounds = 16;
    const QString location = servertest::server().freshDatabase();
    auto admin = db::Database::attach(location, servertest::server().administrator());
    const QStringList accounts{QStringLiteral("CAIXA"), QStringLiteral("BANCO 1"), QStringLiteral("BANCO 2")};
    {
        db::Transaction tr(*admin);
        // The name :C stands twice in the statement and is bound once per account, so the
        // description repeats the account's name.
        db::Statement st(tr, QStringLiteral("insert into CONTAS (CONTA, BANCO, DESCRI) values (:C, '001', :C)"));
        for (const QString& conta : accounts) {
            st.bind(QStringLiteral("C"), conta);
            st.execute();
        }
        // The workstations connect on their own and see only committed rows, so the accounts must
        // be committed before any of them starts.
        tr.commit();
    }

    const db::ConnectOptions user = servertest::server().workstationUser();
    std::vector<std::unique_ptr<StationProcess>> stations;
    for (int k = 0; k < kStations; ++k)
        stations.emplace_back(StationProcess::working(
            QStringLiteral("cash"), QStringList{location, QString::number(k), QString::number(kRounds)} + accounts,
            user.user, user.password));

    // What the workstations said they posted, per account, in cents.
    QMap<QString, qint64> said;
    int credits = 0, debits = 0, transfers = 0;
    for (int k = 0; k < kStations; ++k) {
        ASSERT_TRUE(stations[k]->started()) << k;
        EXPECT_EQ(stations[k]->finish(), 0) << k << ": " << stations[k]->lines().join(QLatin1Char('\n')).toStdString();
        for (const QString& line : stations[k]->linesStartingWith(QStringLiteral("CREDIT"))) {
            // Everything before the last blank is the account and the rest is the amount, so
            // "BANCO 1 12.50" adds 1250 to "BANCO 1". An account not met before starts at zero.
            said[line.section(QLatin1Char(' '), 0, -2)] += cents(line.section(QLatin1Char(' '), -1).toDouble());
            ++credits;
        }
        for (const QString& line : stations[k]->linesStartingWith(QStringLiteral("DEBIT"))) {
            said[line.section(QLatin1Char(' '), 0, -2)] -= cents(line.section(QLatin1Char(' '), -1).toDouble());
            ++debits;
        }
        for (const QString& line : stations[k]->linesStartingWith(QStringLiteral("TRANSFER"))) {
            // Account names hold a blank: the line is "<from> <to> <amount>" with names from the list.
            const double amount = line.section(QLatin1Char(' '), -1).toDouble();
            const QString pair = line.section(QLatin1Char(' '), 0, -2);
            // Tries each account as the first name. For "BANCO 1 CAIXA", "BANCO 1" and a blank
            // match, and what follows from position 8, "CAIXA", is in the list too. No name here
            // begins another, so a line matches once at most; one that matches none is not counted
            // and fails the check on transfers.
            for (const QString& from : accounts)
                if (pair.startsWith(from + QLatin1Char(' ')) && accounts.contains(pair.mid(from.size() + 1))) {
                    said[from] -= cents(amount);
                    said[pair.mid(from.size() + 1)] += cents(amount);
                    ++transfers;
                }
        }
    }
    constexpr int kEach = kStations * kRounds;
    ASSERT_EQ(credits, kEach);
    ASSERT_EQ(debits, kEach);
    ASSERT_EQ(transfers, kEach);

    // Opened only after the processes have ended, so its reads cover all they committed.
    db::Transaction tr(*admin);
    auto single = [&](const QString& sql, const QString& conta = {}) {
        db::Statement st(tr, sql);
        // A null name marks a query without :C, such as the counts below, where there is nothing
        // to bind.
        if (!conta.isNull())
            st.bind(QStringLiteral("C"), conta);
        st.openCursor();
        st.fetch();
        return st.value(0);
    };
    for (const QString& conta : accounts) {
        const double saldo = single(QStringLiteral("select SALDO from CONTAS where CONTA = :C"), conta).toDouble();
        // With coalesce a row that fills only one of the two columns counts as zero in the other,
        // so neither sum turns null and takes the difference with it.
        const double book = single(QStringLiteral("select sum(coalesce(CREDI, 0)) - sum(coalesce(DEBIT, 0)) from CAIXA "
                                                  "where CONTA = :C"),
                                   conta)
                                .toDouble();
        EXPECT_EQ(cents(saldo), cents(book)) << conta.toStdString() << ": SALDO " << saldo << ", cash book " << book;
        // A posting lost whole, balance and cash row together, would still pass the check above;
        // only the workstations' own word shows it.
        EXPECT_EQ(cents(saldo), said.value(conta)) << conta.toStdString();
        std::printf("[ figures  ] %s: SALDO %.2f, cash book %.2f\n", qPrintable(conta), saldo, book);
    }
    // Each round leaves one row for the credit, one for the debit and two for the transfer: 4 *
    // 128 = 512.
    EXPECT_EQ(single(QStringLiteral("select count(*) from CAIXA")).toInt(), 4 * kEach);
    EXPECT_EQ(single(QStringLiteral("select count(*) from LANCRE")).toInt(), kEach);
    EXPECT_EQ(single(QStringLiteral("select count(*) from LANDEB")).toInt(), kEach);
    EXPECT_EQ(single(QStringLiteral("select count(*) from CONTASP")).toInt(), kEach);
    // Each workstation's credits are in its activity log, every one of them.
    EXPECT_EQ(single(QStringLiteral("select count(*) from ARQLOG")).toInt(), kStations);
    // There is one row per workstation, not per posting, so the credits are counted as occurrences
    // inside each text, 16 in each.
    db::Statement logs(tr, QStringLiteral("select TEXTO from ARQLOG"));
    logs.openCursor();
    while (logs.fetch())
        EXPECT_EQ(logs.value(0).toString().count(QStringLiteral("FINANCEIRO - CREDITO")), kRounds);
}

} // namespace
