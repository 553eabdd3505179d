// Eight workstations, each a process of its own on the server, drawing keys, receiving slabs and
// selling at once; one killed in the middle of an order while the others go on; and the counters
// resynchronised while others draw numbers from them.

#include "PrivateServer.h"
#include "ShopFixture.h"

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

class Workstations : public servertest::ShopFixture {
protected:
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
        EXPECT_EQ(stations[k]->finish(), 0) << k << ": " << stations[k]->lines().join(QLatin1Char('\n')).toStdString();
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
    const QStringList held = victim->awaitLineStartingWith(QStringLiteral("HELD")).split(QLatin1Char(' '));
    for (int waited = 0; !QFile::exists(inside) && waited < ui::ScriptedModal::kHangMs; waited += 50)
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
        EXPECT_EQ(station->finish(), 0) << station->lines().join(QLatin1Char('\n')).toStdString();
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

TEST_F(Workstations, CountersResynchronisedMeanwhileHandOutNoNumberTwice) {
    // Four workstations include employees (their codes from the employee counter) and sell orders
    // (their contract numbers from the orders counter) while a fifth presses "Executar" in the
    // counters window over and over.
    constexpr int kStations = 4;
    constexpr int kRounds = 8;
    const servertest::ShopRows rows = servertest::prepareShop(*admin, kStations, kStartStock);
    QTemporaryDir marks;
    const QString stop = marks.filePath(QStringLiteral("stop"));
    auto resync = startWorker(QStringLiteral("resync"), {location, stop});
    ASSERT_TRUE(resync->started());
    // It presses from before the workstations start until after they end.
    ASSERT_FALSE(resync->awaitLineStartingWith(QStringLiteral("OPEN")).isNull())
        << resync->lines().join(QLatin1Char('\n')).toStdString();
    std::vector<std::unique_ptr<StationProcess>> stations;
    for (int k = 0; k < kStations; ++k) {
        QStringList arguments{location, QString::number(201 + k), QString::number(kRounds)};
        stations.push_back(startWorker(QStringLiteral("counters"), arguments + servertest::stationArguments(rows, k)));
    }

    Ledger ledger;
    QList<int> employees;
    int refused = 0;
    QStringList messages;
    for (auto& station : stations) {
        ASSERT_TRUE(station->started());
        EXPECT_EQ(station->finish(), 0) << station->lines().join(QLatin1Char('\n')).toStdString();
        ledger.read(*station);
        for (const QString& code : station->linesStartingWith(QStringLiteral("EMPLOYEE")))
            code.toInt() > 0 ? void(employees << code.toInt()) : void(++refused);
        messages += station->linesStartingWith(QStringLiteral("MESSAGE"));
    }
    QFile(stop).open(QIODevice::WriteOnly);
    EXPECT_EQ(resync->finish(), 0);
    const int presses = resync->linesStartingWith(QStringLiteral("RESYNCS")).value(0).toInt();
    const int busy = static_cast<int>(resync->linesStartingWith(QStringLiteral("MESSAGE")).size());

    constexpr int kEach = kStations * kRounds;
    const int duplicateContracts = repeats(ledger.contracts);
    const int duplicateEmployees = repeats(employees);
    servertest::reportFigures(QStringLiteral("counters resynchronisation"),
                              {{QStringLiteral("orders"), ledger.contracts.size()},
                               {QStringLiteral("employees"), employees.size() + refused},
                               {QStringLiteral("resynchronisations"), presses},
                               {QStringLiteral("resynchronisations refused as busy"), busy},
                               {QStringLiteral("duplicate contracts"), duplicateContracts},
                               {QStringLiteral("duplicate employee codes"), duplicateEmployees},
                               {QStringLiteral("refused employees"), refused}});
    EXPECT_GT(presses, 0);
    EXPECT_EQ(ledger.contracts.size(), kEach);
    EXPECT_EQ(duplicateContracts, 0);
    EXPECT_EQ(refused, 0) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(employees.size(), kEach);
    EXPECT_EQ(duplicateEmployees, 0);
    EXPECT_EQ(single(QStringLiteral("select count(distinct CONTRATO) from MOVIMENTO where CONTRATO is not null")).toInt(), kEach);
    // The counters stand at or above every number handed out.
    EXPECT_GE(single(QStringLiteral("select VENDAS from CODIFICADOR")).toInt(), *std::max_element(ledger.contracts.begin(), ledger.contracts.end()));
    EXPECT_GE(single(QStringLiteral("select FUNCIONARIOS from CODIFICADOR")).toInt(),
              single(QStringLiteral("select max(CODIGO) from FUNCIONARIOS")).toInt());
}
