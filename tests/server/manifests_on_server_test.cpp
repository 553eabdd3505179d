// Delivery manifests of one order prepared at several workstations on the server at once, each with
// the same item marked: the item goes out on one manifest only.

#include "ShopFixture.h"

#include "PrivateServer.h"
#include "WhileHeld.h"

#include "orders_products/DeliveryManifest.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "support/QStringPrinter.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

class ManifestsOnServer : public servertest::ShopFixture {};

} // namespace

TEST_F(ManifestsOnServer, TheSameItemMarkedAtSeveralWorkstationsGoesOnOneManifestOnly) {
    constexpr int kStations = 3;
    const servertest::ShopRows rows = servertest::prepareShop(*admin, 1, kStartStock);
    const servertest::StoredOrder order = servertest::prepareStoredOrder(*admin, rows);
    const int item = order.items.value(0);
    QTemporaryDir marks;
    const QString go = marks.filePath(QStringLiteral("go"));

    // Every workstation consults the order and marks the item before any of them posts.
    std::vector<std::unique_ptr<servertest::StationProcess>> stations;
    for (int k = 0; k < kStations; ++k) {
        stations.push_back(startWorker(QStringLiteral("manifest"), {location, QString::number(301 + k), QString::number(order.document),
                                                                    QString::number(item), go}));
        ASSERT_TRUE(stations.back()->started()) << k;
    }
    for (auto& station : stations)
        ASSERT_FALSE(station->awaitLineStartingWith(QStringLiteral("LOADED")).isNull()) << station->lines().join(QLatin1Char('\n')).toStdString();
    QFile(go).open(QIODevice::WriteOnly);

    int posted = 0, refused = 0;
    for (auto& station : stations) {
        EXPECT_EQ(station->finish(), 0) << station->lines().join(QLatin1Char('\n')).toStdString();
        posted += station->linesStartingWith(QStringLiteral("MANIFEST")).size();
        refused += station->linesStartingWith(QStringLiteral("REFUSED")).size();
    }
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(refused, kStations - 1);
    EXPECT_EQ(single(QStringLiteral("select count(*) from MOVENTREGA1 where COD_ITEM = %1").arg(item)).toInt(), 1);
    EXPECT_EQ(single(QStringLiteral("select count(*) from MOVENTREGA where N_VENDA = %1").arg(order.document)).toInt(), 1);
    EXPECT_EQ(single(QStringLiteral("select OS from MOVIMENTO1 where I_VENDAS = %1").arg(item)).toString(), QStringLiteral("G"));
    servertest::reportFigures(QStringLiteral("manifests of one order"), {{QStringLiteral("workstations"), kStations},
                                                                         {QStringLiteral("posted"), posted},
                                                                         {QStringLiteral("refused"), refused}});
}

// The manifest's number is the order's highest plus one, read where the manifest is written: a
// delivery order of the order that another workstation is confirming at that moment is waited for,
// never read as it stood before the change (a read that passes over a row being changed can miss
// it while that change commits, and the number would be given twice).
TEST_F(ManifestsOnServer, TheNumberIsReadOnceADeliveryOrderBeingConfirmedElsewhereIsCommitted) {
    const servertest::ShopRows rows = servertest::prepareShop(*admin, 1, kStartStock);
    const servertest::StoredOrder order = servertest::prepareStoredOrder(*admin, rows);
    admin->executeImmediate(QStringLiteral("insert into MOVENTREGA (CODIGO, TIPO, N_VENDA, SEQUENCIA, ORC_ORIGEM) "
                                           "values (gen_id(GEN_MOVENTREGA_ID, 1), '1', %1, 1, '%1/1')")
                                .arg(order.document));
    auto station = db::Database::attach(location, servertest::server().workstationUser());
    auto other = db::Database::attach(location, servertest::server().workstationUser());
    servertest::consultForManifest(*station, 301, order.document, order.items.value(0));
    orders_products::ManifestDocument document;
    document.order = order.document;
    document.entrega = QStringLiteral("0");
    document.lineType = QStringLiteral("1");
    document.paymentCode = QStringLiteral("1");
    document.userName = QStringLiteral("ESTACAO 301");

    // The other workstation has confirmed the first delivery order and not committed yet.
    db::Transaction confirming(*other);
    db::Statement(confirming, QStringLiteral("update MOVENTREGA set TIPO = '2', DT_ENTREGA = '2024-06-25' where N_VENDA = %1")
                                  .arg(order.document))
        .execute();
    orders_products::ManifestResult result;
    const servertest::HeldOutcome outcome = servertest::runWhileHeld(confirming, *station, *admin, [&] {
        orders_products::DeliveryManifest manifest(*station, 301);
        manifest.setLockRetry({400, 5});
        result = manifest.post(document);
    });
    ASSERT_TRUE(outcome.failure.isEmpty()) << outcome.failure.toStdString();
    EXPECT_FALSE(outcome.endedBeforeTheCommit);
    EXPECT_EQ(result.sequencia, 2);
    EXPECT_EQ(single(QStringLiteral("select count(*) from MOVENTREGA where N_VENDA = %1").arg(order.document)).toInt(), 2);
}
