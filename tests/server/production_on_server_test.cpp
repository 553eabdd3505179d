// Several workstations releasing, generating and removing production at once on one sale order
// of the server: no quantity is released, generated or given back twice, and the production
// orders of the order keep their numbers 1, 2, 3 … without a repeat.

#include "PrivateServer.h"
#include "WhileHeld.h"

#include "operations/OperationRefusal.h"
#include "operations/ProductionOrders.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "support/FirstValue.h"
#include "support/QStringPrinter.h"

#include <QDate>

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>
#include <vector>

namespace {

constexpr int kLines = 6;
constexpr int kStations = 4;
constexpr int kRounds = 60;

using testsupport::rowsOf;

struct Tally {
    std::atomic<int> released{0}, generated{0}, removed{0}, refused{0}, conflicts{0};
};

// One workstation: a release of one unit of a line drawn at random, a generation now and then, and
// now and then the removal of an item of the order.
void station(const QString& location, const db::ConnectOptions& login, int order, const QList<int>& lines, int seed,
             Tally& tally) {
    auto database = db::Database::attach(location, login);
    operations::ProductionOrders rules(*database);
    std::mt19937 random(static_cast<unsigned>(seed));
    for (int round = 0; round < kRounds; ++round) {
        const int pick = static_cast<int>(random() % 10);
        try {
            if (pick < 6) {
                rules.release(order, lines[static_cast<int>(random() % lines.size())], 1, 0, 0);
                ++tally.released;
            } else if (pick < 9) {
                rules.generate(order, QDate(2024, 6, 1));
                ++tally.generated;
            } else {
                const auto items = rowsOf(*database, QStringLiteral(
                    "select i.CODIGO from MOVIPRO1 i join MOVIPRO p on p.CODIGO = i.N_VENDA where p.N_VENDA = %1")
                                                         .arg(order));
                if (items.isEmpty())
                    continue;
                rules.removeItem(items[static_cast<int>(random() % items.size())].value(0).toInt());
                ++tally.removed;
            }
        } catch (const operations::OperationRefusal&) {
            ++tally.refused;
        } catch (const db::Error&) {
            // Another workstation holds the row: nothing of this step was kept.
            ++tally.conflicts;
        }
    }
}

TEST(ProductionOnServer, WorkstationsReleasingGeneratingAndRemovingAtOnceKeepEveryLineWhole) {
    servertest::PrivateServer& s = servertest::server();
    const QString location = s.freshDatabase();
    auto administrator = db::Database::attach(location, s.administrator());
    const int order = 700;
    administrator->executeImmediate(QStringLiteral(
        "insert into MOVIMENTO (CODIGO, TIPO, NOMCLI, CODCLI, VALOR, DESCONTO) values (%1, '2', 'OBRA GRANDE', '1', 0, 0)")
                                        .arg(order));
    QList<int> lines;
    for (int i = 1; i <= kLines; ++i) {
        administrator->executeImmediate(QStringLiteral(
            "insert into MOVIMENTO1 (I_VENDAS, N_VENDAS, TIPO_ITEM, DESCRICAO, QTDE, QTDE_M2, TOTAL_VISTA) "
            "values (%1, %2, '2', 'PECA %1', 1000, 0, %3)").arg(i).arg(order).arg(i * 10));
        lines << i;
    }

    Tally tally;
    std::vector<std::thread> stations;
    for (int n = 0; n < kStations; ++n)
        stations.emplace_back(station, location, s.workstationUser(), order, lines, 17 + n, std::ref(tally));
    for (std::thread& t : stations)
        t.join();
    std::printf("FIGURES production: released %d, generated %d, removed %d, refused %d, held elsewhere %d\n",
                tally.released.load(), tally.generated.load(), tally.removed.load(), tally.refused.load(),
                tally.conflicts.load());
    EXPECT_GT(tally.released.load(), 0);
    EXPECT_GT(tally.generated.load(), 0);

    // Every line: what it shows released is what its production items hold, plus a release
    // waiting for generation; and its balance is what was not released.
    for (const QVariantList& row : rowsOf(*administrator, QStringLiteral(
             "select l.I_VENDAS, coalesce(l.QTDE_E, 0), coalesce(l.M2_SALDO, 0), l.OS, coalesce(l.QTDE_LAN, 0), "
             "(select coalesce(sum(i.QTDE), 0) from MOVIPRO1 i where i.N_ITEM = l.I_VENDAS) "
             "from MOVIMENTO1 l where l.N_VENDAS = 700"))) {
        SCOPED_TRACE(row.value(0).toInt());
        const double released = row.value(1).toDouble();
        const double pending = row.value(3).toString() == QLatin1String("X") ? row.value(4).toDouble() : 0;
        EXPECT_DOUBLE_EQ(released, row.value(5).toDouble() + pending);
        if (released > 0 || row.value(2).toDouble() != 0) {
            EXPECT_DOUBLE_EQ(row.value(2).toDouble(), 1000 - released);
        }
    }
    // Numbers within the order never repeat, and each production order's value is its items': each
    // item the share of its line's value that its quantity is.
    const auto numbers = rowsOf(*administrator, QStringLiteral(
        "select SEQUENCIA, count(*) from MOVIPRO where N_VENDA = 700 group by SEQUENCIA having count(*) > 1"));
    EXPECT_TRUE(numbers.isEmpty());
    for (const QVariantList& row : rowsOf(*administrator, QStringLiteral(
             "select p.CODIGO, coalesce(p.VALOR, 0), (select coalesce(sum(l.TOTAL_VISTA * i.QTDE / l.QTDE), 0) "
             "from MOVIPRO1 i join MOVIMENTO1 l on l.I_VENDAS = i.N_ITEM where i.N_VENDA = p.CODIGO) "
             "from MOVIPRO p where p.N_VENDA = 700"))) {
        SCOPED_TRACE(row.value(0).toInt());
        EXPECT_NEAR(row.value(1).toDouble(), row.value(2).toDouble(), 0.005);
    }
}

} // namespace

namespace {

// The production order's number is the sale order's highest plus one, read where the production
// order is written: a production order of the sale order that another workstation is changing at
// that moment (its forecast typed, say) is waited for, never read as it stood before the change (a
// read that passes over a row being changed can miss it while that change commits, and the number
// would be given twice).
TEST(ProductionOnServer, TheNumberIsReadOnceAProductionOrderBeingChangedElsewhereIsCommitted) {
    servertest::PrivateServer& s = servertest::server();
    const QString location = s.freshDatabase();
    auto administrator = db::Database::attach(location, s.administrator());
    administrator->executeImmediate(QStringLiteral(
        "insert into MOVIMENTO (CODIGO, TIPO, NOMCLI, CODCLI, VALOR, DESCONTO) values (800, '2', 'OBRA', '1', 0, 0)"));
    for (int i = 1; i <= 2; ++i)
        administrator->executeImmediate(QStringLiteral(
            "insert into MOVIMENTO1 (I_VENDAS, N_VENDAS, TIPO_ITEM, DESCRICAO, QTDE, QTDE_M2, TOTAL_VISTA) "
            "values (%1, 800, '2', 'PECA %1', 10, 0, 100)").arg(i));
    auto station = db::Database::attach(location, s.workstationUser());
    auto other = db::Database::attach(location, s.workstationUser());
    operations::ProductionOrders here(*station);
    here.release(800, 1, 1, 0, 0);
    const int first = here.generate(800, QDate(2024, 6, 1)).codigo;
    here.release(800, 2, 1, 0, 0);

    // The other workstation is typing the first production order's forecast and has not committed.
    db::Transaction typing(*other);
    db::Statement(typing, QStringLiteral("update MOVIPRO set DATA_PREVISAO = '2024-06-20' where CODIGO = %1").arg(first))
        .execute();
    operations::GeneratedOrder second;
    const servertest::HeldOutcome outcome =
        servertest::runWhileHeld(typing, *station, *administrator, [&] { second = here.generate(800, QDate(2024, 6, 2)); });
    ASSERT_TRUE(outcome.failure.isEmpty()) << outcome.failure.toStdString();
    EXPECT_FALSE(outcome.endedBeforeTheCommit);
    EXPECT_EQ(second.sequencia, 2);
}

} // namespace
