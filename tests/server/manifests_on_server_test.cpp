// Delivery manifests of one order prepared at several workstations on the server at once, each with
// the same item marked: the item goes out on one manifest only.

#include "ShopFixture.h"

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
        ASSERT_FALSE(station->awaitLineStartingWith(QStringLiteral("LOADED"), 60000).isNull()) << station->lines().join(QLatin1Char('\n')).toStdString();
    QFile(go).open(QIODevice::WriteOnly);

    int posted = 0, refused = 0;
    for (auto& station : stations) {
        EXPECT_EQ(station->finish(120000), 0) << station->lines().join(QLatin1Char('\n')).toStdString();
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
