// Goods receipt on the server with several workstations at once: confirmations and postings of a
// product order meeting on its items, and slabs received on a slab order while the order, and one
// of its slabs, are deleted at another workstation.

#include "PrivateServer.h"
#include "ShopFixture.h"

#include "platform/db/Error.h"
#include "platform/db/Transaction.h"
#include "purchasing_stock/ProductReceipt.h"
#include "purchasing_stock/PurchaseDocument.h"
#include "purchasing_stock/SlabStock.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedUi.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numeric>
#include <vector>

using servertest::StationProcess;

namespace {

class PurchasesOnServer : public servertest::ShopFixture {
protected:
    double stock(int product) {
        return single(QStringLiteral("select SALDO_M2 from PRODUTOS where CODIGO = %1").arg(product)).toDouble();
    }
};

} // namespace

TEST_F(PurchasesOnServer, ConfirmationsDuringPostingsAllReachTheStock) {
    // Three workstations confirm one unit at a time on the three items of a product order while
    // two others press "Lançar as Entradas" over and over.
    constexpr int kConfirmers = 3;
    constexpr int kRounds = 100;
    const servertest::ShopRows rows = servertest::prepareShop(*admin, 0, kStartStock);
    const servertest::ProductOrder order = servertest::prepareProductOrder(*admin, rows);
    QTemporaryDir marks;
    const QString stop = marks.filePath(QStringLiteral("stop"));
    std::vector<std::unique_ptr<StationProcess>> posters, confirmers;
    // The posters are pressing before the confirmations start, and go on until they end.
    for (int k = 0; k < 2; ++k) {
        posters.push_back(startWorker(QStringLiteral("stockpost"), {location, QString::number(order.document), stop}));
        ASSERT_TRUE(posters.back()->started());
        ASSERT_FALSE(posters.back()->awaitLineStartingWith(QStringLiteral("POSTED")).isNull())
            << posters.back()->lines().join(QLatin1Char('\n')).toStdString();
    }
    for (int k = 0; k < kConfirmers; ++k)
        confirmers.push_back(startWorker(QStringLiteral("confirm"), {location, QString::number(order.document),
                                                                     QString::number(order.items[k]), QString::number(kRounds)}));
    QList<int> confirmed;
    for (auto& station : confirmers) {
        ASSERT_TRUE(station->started());
        EXPECT_EQ(station->finish(), 0);
        confirmed << static_cast<int>(station->linesStartingWith(QStringLiteral("CONFIRMED")).size());
        EXPECT_TRUE(station->linesStartingWith(QStringLiteral("REFUSED")).isEmpty())
            << station->lines().join(QLatin1Char('\n')).toStdString();
    }
    QFile(stop).open(QIODevice::WriteOnly);
    int postings = 0;
    for (auto& station : posters) {
        EXPECT_EQ(station->finish(), 0) << station->lines().join(QLatin1Char('\n')).toStdString();
        postings += static_cast<int>(station->linesStartingWith(QStringLiteral("POSTED")).size());
    }
    // What is still waiting goes in with a last posting.
    purchasing_stock::productreceipt::post(*admin, order.document, QStringLiteral("NF-7"), QDate(2024, 6, 20));

    int lost = 0;
    for (int k = 0; k < kConfirmers; ++k) {
        const double moved = stock(rows.products[k]) - kStartStock;
        lost += confirmed[k] - static_cast<int>(moved);
        EXPECT_DOUBLE_EQ(moved, confirmed[k]) << "item " << order.items[k];
    }
    servertest::reportFigures(QStringLiteral("product receipt"),
                              {{QStringLiteral("confirmations"), std::accumulate(confirmed.begin(), confirmed.end(), 0)},
                               {QStringLiteral("postings"), postings},
                               {QStringLiteral("units lost"), lost}});
    EXPECT_EQ(std::accumulate(confirmed.begin(), confirmed.end(), 0), kConfirmers * kRounds);
    EXPECT_GT(postings, 0);
    EXPECT_EQ(single(QStringLiteral("select count(*) from ENTRADA1 where ENTRADA = 'X'")).toInt(), 0);
    EXPECT_DOUBLE_EQ(single(QStringLiteral("select sum(QTDE_ENTRADA) from ENTRADA1")).toDouble(), kConfirmers * kRounds);
}

TEST_F(PurchasesOnServer, SlabsReceivedWhileTheOrderIsDeletedLeaveNoBatchBehindAndTheStockTrue) {
    // Four workstations receive batches on the four items of a slab order; meanwhile a fifth
    // deletes one received slab in the slab stock window and then the whole order. The deletion
    // comes while they receive, whatever the machine's load: each workstation stops halfway, the
    // deletion takes the order and holds it uncommitted, the workstations go on and meet it, and
    // only then does it commit, so that each of them finds the order gone.
    constexpr int kStations = 4;
    constexpr int kRounds = 60;
    testsupport::ScriptedUi scripted;
    const servertest::ShopRows rows = servertest::prepareShop(*admin, kStations, kStartStock);
    QTemporaryDir marks;
    const QString go = marks.filePath(QStringLiteral("go"));
    std::vector<std::unique_ptr<StationProcess>> stations;
    for (int k = 0; k < kStations; ++k)
        stations.push_back(startWorker(QStringLiteral("receive"),
                                       QStringList{location, QString::number(kRounds)} + servertest::stationArguments(rows, k) +
                                           QStringList{QStringLiteral("pause"), QString::number(kRounds / 2), go}));
    for (auto& station : stations) {
        ASSERT_TRUE(station->started());
        ASSERT_FALSE(station->awaitLineStartingWith(QStringLiteral("PAUSED")).isNull())
            << station->lines().join(QLatin1Char('\n')).toStdString();
    }

    auto workstation = db::Database::attach(location, servertest::server().workstationUser());
    const int slab = single(QStringLiteral("select min(CODIGO) from CHAPA")).toInt();
    EXPECT_TRUE(purchasing_stock::deleteSlab(*workstation, slab));
    db::Transaction deletion(*workstation);
    purchasing_stock::deleteDocument(deletion, purchasing_stock::PurchaseKind::Slab, rows.slabOrder);
    QFile(go).open(QIODevice::WriteOnly);
    for (auto& station : stations)
        EXPECT_FALSE(station->awaitLineStartingWith(QStringLiteral("BUSY")).isNull())
            << station->lines().join(QLatin1Char('\n')).toStdString();
    deletion.commit();
    scripted.verify();

    int received = 0;
    int refused = 0;
    for (auto& station : stations) {
        EXPECT_EQ(station->finish(), 0) << station->lines().join(QLatin1Char('\n')).toStdString();
        received += static_cast<int>(station->linesStartingWith(QStringLiteral("RECEIVED")).size());
        refused += static_cast<int>(station->linesStartingWith(QStringLiteral("REFUSED")).size());
    }
    const int lostBatches = single(QStringLiteral("select count(*) from CONCHAPA b where not exists "
                                                  "(select 1 from ENTRADA e where e.CODIGO = b.ENTRADA)")).toInt();
    const int lostSlabs = single(QStringLiteral("select count(*) from CHAPA c where not exists "
                                                "(select 1 from CONCHAPA b where b.CODIGO = c.ENTRADA)")).toInt();
    double stockOff = 0;
    for (int product : rows.products) {
        // Every slab left in stock was received and is counted once; deleted ones are gone from both.
        const double kept = single(QStringLiteral("select coalesce(sum(QTDE_M2), 0) from CHAPA where CODPRO = %1").arg(product)).toDouble();
        stockOff += std::abs(stock(product) - (kStartStock + kept));
        EXPECT_DOUBLE_EQ(stock(product), kStartStock + kept) << "product " << product;
    }
    servertest::reportFigures(QStringLiteral("slab receipt and deletion"),
                              {{QStringLiteral("batches received"), received},
                               {QStringLiteral("receipts refused"), refused},
                               {QStringLiteral("batches without a document"), lostBatches},
                               {QStringLiteral("slabs without a batch"), lostSlabs},
                               {QStringLiteral("square metres of stock off"), qRound64(stockOff)}});
    EXPECT_EQ(received + refused, kStations * kRounds);
    EXPECT_GE(refused, kStations);   // each met the deletion and found the order gone
    EXPECT_EQ(lostBatches, 0);
    EXPECT_EQ(lostSlabs, 0);
    EXPECT_EQ(single(QStringLiteral("select count(*) from ENTRADA1 i where not exists "
                                    "(select 1 from ENTRADA e where e.CODIGO = i.N_ENTRADA)")).toInt(), 0);
    EXPECT_EQ(single(QStringLiteral("select count(*) from ENTRADA where CODIGO = %1").arg(rows.slabOrder)).toInt(), 0);
}
