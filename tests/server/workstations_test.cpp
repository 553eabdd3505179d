// Eight workstations, each a process of its own on the server, drawing keys, receiving slabs and
// selling at once; and one killed in the middle of an order while the others go on.

#include "PrivateServer.h"
#include "StationProcess.h"
#include "StationWork.h"

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "support/QStringPrinter.h"

#include <QFile>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <memory>
#include <vector>

using servertest::StationProcess;

namespace {

constexpr double kStartStock = 100;

class Workstations : public ::testing::Test {
protected:
    Workstations() : location(servertest::server().freshDatabase()) {
        admin = db::Database::attach(location, servertest::server().administrator());
    }

    std::unique_ptr<StationProcess> startStation(const servertest::ShopRows& rows, int station, int owner, int rounds,
                                                 const QString& holdFile = {}) {
        QStringList arguments{location, QString::number(owner), QString::number(rounds)};
        arguments += servertest::stationArguments(rows, station);
        if (!holdFile.isEmpty())
            arguments << QStringLiteral("hold") << holdFile;
        const db::ConnectOptions user = servertest::server().workstationUser();
        return std::unique_ptr<StationProcess>(StationProcess::postings(arguments, user.user, user.password));
    }

    QList<QVariantList> rowsOf(const QString& sql) {
        db::Transaction tr(*admin);
        db::Statement st(tr, sql);
        st.openCursor();
        QList<QVariantList> out;
        while (st.fetch()) {
            QVariantList row;
            for (int i = 0; i < st.columns().size(); ++i)
                row << st.value(i);
            out << row;
        }
        return out;
    }
    QVariant single(const QString& sql) { return rowsOf(sql).value(0).value(0); }

    // What the stations said they did, added up.
    struct Ledger {
        QList<qint64> keys;
        QList<int> documents, contracts;
        QStringList slabNumbers;
        QMap<int, double> received, sold;
        void read(StationProcess& station) {
            for (const QString& line : station.linesStartingWith(QStringLiteral("KEY")))
                keys << line.toLongLong();
            for (const QString& line : station.linesStartingWith(QStringLiteral("RECEIVED"))) {
                const QStringList f = line.split(QLatin1Char(' '));
                received[f[0].toInt()] += f[1].toDouble();
                slabNumbers += f.value(2).split(QLatin1Char(','), Qt::SkipEmptyParts);
            }
            for (const QString& line : station.linesStartingWith(QStringLiteral("SOLD"))) {
                const QStringList f = line.split(QLatin1Char(' '));
                sold[f[0].toInt()] += f[1].toDouble();
                documents << f[2].toInt();
                contracts << f[3].toInt();
            }
        }
    };

    // Every product's stock is its start plus what was received less what was sold.
    void expectStockBalances(const servertest::ShopRows& rows, const Ledger& ledger) {
        for (int product : rows.products)
            EXPECT_DOUBLE_EQ(single(QStringLiteral("select SALDO_M2 from PRODUTOS where CODIGO = %1").arg(product)).toDouble(),
                             kStartStock + ledger.received.value(product) - ledger.sold.value(product))
                << "product " << product;
    }
    // No document is half there: every header has its items and every item its header; every
    // order has its receivable.
    void expectWholeDocuments() {
        EXPECT_EQ(single(QStringLiteral("select count(*) from MOVIMENTO m where not exists "
                                        "(select 1 from MOVIMENTO1 i where i.N_VENDAS = m.CODIGO)")).toInt(), 0);
        EXPECT_EQ(single(QStringLiteral("select count(*) from MOVIMENTO1 i where not exists "
                                        "(select 1 from MOVIMENTO m where m.CODIGO = i.N_VENDAS)")).toInt(), 0);
        EXPECT_EQ(single(QStringLiteral("select count(*) from MOVIMENTO m where m.CONTRATO is not null and not exists "
                                        "(select 1 from CONTASR r where r.C_VENDA = m.CODIGO)")).toInt(), 0);
        EXPECT_EQ(single(QStringLiteral("select count(*) from CHAPA c where not exists "
                                        "(select 1 from CONCHAPA b where b.CODIGO = c.ENTRADA)")).toInt(), 0);
    }

    static std::vector<int> sorted(const QList<int>& values) {
        std::vector<int> out(values.begin(), values.end());
        std::sort(out.begin(), out.end());
        return out;
    }
    static std::vector<int> oneTo(int n) {
        std::vector<int> out;
        for (int i = 1; i <= n; ++i)
            out.push_back(i);
        return out;
    }

    QString location;
    std::unique_ptr<db::Database> admin;
};

} // namespace

TEST_F(Workstations, EightAtOnceDrawDistinctKeysAndNumbersAndKeepEveryStockBalance) {
    constexpr int kStations = 8;
    constexpr int kRounds = 3;
    const servertest::ShopRows rows = servertest::prepareShop(*admin, kStations, kStartStock);
    std::vector<std::unique_ptr<StationProcess>> stations;
    for (int k = 0; k < kStations; ++k)
        stations.push_back(startStation(rows, k, 101 + k, kRounds));

    Ledger ledger;
    for (int k = 0; k < kStations; ++k) {
        ASSERT_TRUE(stations[k]->started()) << k;
        EXPECT_EQ(stations[k]->finish(300000), 0) << k << ": " << stations[k]->lines().join(QLatin1Char('\n')).toStdString();
        ledger.read(*stations[k]);
    }
    constexpr int kSales = kStations * kRounds;
    ASSERT_EQ(ledger.documents.size(), kSales);
    EXPECT_EQ(QSet<qint64>(ledger.keys.begin(), ledger.keys.end()).size(), kSales);
    EXPECT_EQ(QSet<int>(ledger.documents.begin(), ledger.documents.end()).size(), kSales);
    // Contract numbers run from 1 with neither a gap nor a repeat.
    EXPECT_EQ(sorted(ledger.contracts), oneTo(kSales));
    EXPECT_EQ(single(QStringLiteral("select VENDAS from CODIFICADOR")).toInt(), kSales);
    const QSet<QString> numbers(ledger.slabNumbers.begin(), ledger.slabNumbers.end());
    EXPECT_EQ(numbers.size(), ledger.slabNumbers.size());
    EXPECT_EQ(single(QStringLiteral("select count(distinct NUMERO) from CHAPA")).toInt(), ledger.slabNumbers.size());
    EXPECT_EQ(single(QStringLiteral("select count(*) from MOVIMENTO where CONTRATO is not null")).toInt(), kSales);
    expectStockBalances(rows, ledger);
    expectWholeDocuments();
}

TEST_F(Workstations, OneKilledInsideAnOrderLeavesNoHalfOfItAndTheOthersGoOn) {
    constexpr int kOthers = 3;
    constexpr int kRounds = 2;
    const servertest::ShopRows rows = servertest::prepareShop(*admin, kOthers + 1, kStartStock);
    QTemporaryDir marks;
    const QString inside = marks.filePath(QStringLiteral("inside"));
    // The victim posts its quote, then stops inside the order's transaction: header rewritten,
    // stock taken, contract number drawn, receivable written, nothing committed.
    auto victim = startStation(rows, 0, 900, 0, inside);
    ASSERT_TRUE(victim->started());
    const QStringList held = victim->awaitLineStartingWith(QStringLiteral("HELD"), 120000).split(QLatin1Char(' '));
    for (int waited = 0; !QFile::exists(inside) && waited < 10000; waited += 50)
        QThread::msleep(50);
    ASSERT_TRUE(QFile::exists(inside)) << victim->lines().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(held.size(), 3);
    const int victimDocument = held[2].toInt();

    // The others start while the victim holds the product's row and the contract counter.
    std::vector<std::unique_ptr<StationProcess>> others;
    for (int k = 1; k <= kOthers; ++k)
        others.push_back(startStation(rows, k, 100 + k, kRounds));
    QThread::msleep(500);
    const qint64 victimPid = victim->pid();
    ASSERT_EQ(::kill(static_cast<pid_t>(victimPid), SIGKILL), 0);
    EXPECT_EQ(victim->finish(10000), -1);   // killed, not ended

    Ledger ledger;
    for (auto& station : others) {
        EXPECT_EQ(station->finish(300000), 0) << station->lines().join(QLatin1Char('\n')).toStdString();
        ledger.read(*station);
    }
    constexpr int kSales = kOthers * kRounds;
    ASSERT_EQ(ledger.documents.size(), kSales);
    // The victim's order is gone whole: its quote stands as it was committed, its contract number
    // was never taken (the others' run from 1 without a gap), its stock never left.
    const QList<QVariantList> quote = rowsOf(QStringLiteral("select TIPO, CONTRATO from MOVIMENTO where CODIGO = %1").arg(victimDocument));
    ASSERT_EQ(quote.size(), 1);
    EXPECT_EQ(quote[0][0].toString(), QStringLiteral("1"));
    EXPECT_TRUE(quote[0][1].isNull());
    EXPECT_EQ(single(QStringLiteral("select count(*) from CONTASR where C_VENDA = %1").arg(victimDocument)).toInt(), 0);
    EXPECT_EQ(sorted(ledger.contracts), oneTo(kSales));
    expectStockBalances(rows, ledger);
    expectWholeDocuments();
    // The server let the dead workstation's attachment go.
    EXPECT_EQ(single(QStringLiteral("select count(*) from MON$ATTACHMENTS where MON$REMOTE_PID = %1").arg(victimPid)).toInt(), 0);
}
