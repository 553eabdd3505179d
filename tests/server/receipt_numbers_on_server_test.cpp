// Numbered receipts saved through "Emissão de Recibos" at several workstations at once on the
// server: the numbers run from 1 to the count of receipts saved, none twice and none skipped.

#include "ShopFixture.h"
#include "WhileHeld.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include "support/QStringPrinter.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

namespace {

class ReceiptNumbersOnServer : public servertest::ShopFixture {};

} // namespace

TEST_F(ReceiptNumbersOnServer, WorkstationsSavingReceiptsAtOnceNumberThemOneToNWithoutDuplicateOrGap) {
    constexpr int kStations = 6;
    constexpr int kRounds = 15;
    QTemporaryDir marks;
    const QString go = marks.filePath(QStringLiteral("go"));

    // Every workstation has its window open before any of them saves.
    std::vector<std::unique_ptr<servertest::StationProcess>> stations;
    for (int k = 0; k < kStations; ++k) {
        stations.push_back(startWorker(QStringLiteral("recibos"), {location, QString::number(k), QString::number(kRounds), go}));
        ASSERT_TRUE(stations.back()->started()) << k;
    }
    QList<qint64> saving;
    for (auto& station : stations) {
        ASSERT_FALSE(station->awaitLineStartingWith(QStringLiteral("OPEN")).isNull())
            << station->lines().join(QLatin1Char('\n')).toStdString();
        saving << station->pid();
    }
    // They save at once whatever the machine's load: the rows a new number is drawn under (the
    // highest receipt, the counter row while there is none) are held until every workstation is
    // drawing one, then let go.
    db::Transaction hold(*admin, db::TransactionParams::posting());
    for (const char* sql : {"update CODIFICADOR set CODIGO = CODIGO",
                            "update RECIBO set NUMERO = NUMERO where NUMERO = (select max(NUMERO) from RECIBO)"})
        db::Statement(hold, QString::fromLatin1(sql)).execute();
    QFile(go).open(QIODevice::WriteOnly);
    EXPECT_TRUE(servertest::waitUntilEachMeets(*admin, saving));
    hold.commit();

    QList<int> said;
    int refused = 0;
    for (int k = 0; k < kStations; ++k) {
        auto& station = *stations[k];
        ASSERT_EQ(station.finish(), 0) << station.lines().join(QLatin1Char('\n')).toStdString();
        QList<int> own;
        for (const QString& line : station.linesStartingWith(QStringLiteral("RECEIPT")))
            own << line.toInt();
        EXPECT_TRUE(std::is_sorted(own.begin(), own.end())) << k;
        said += own;
        refused += station.linesStartingWith(QStringLiteral("REFUSED")).size();
    }
    EXPECT_EQ(said.size() + refused, kStations * kRounds);

    QList<int> stored;
    int switches = 0, previous = 0;   // neighbouring numbers saved at different workstations
    for (const QVariantList& row : rowsOf(QStringLiteral("select NUMERO, CODCLI from RECIBO order by NUMERO"))) {
        switches += !stored.isEmpty() && row.value(1).toInt() != previous ? 1 : 0;
        previous = row.value(1).toInt();
        stored << row.value(0).toInt();
    }
    std::sort(said.begin(), said.end());
    EXPECT_EQ(stored, said);
    const int duplicates = repeats(said);
    int gaps = 0;
    for (int k = 0; k < stored.size(); ++k)
        gaps += stored[k] == k + 1 ? 0 : 1;
    EXPECT_EQ(duplicates, 0);
    EXPECT_EQ(gaps, 0);
    EXPECT_EQ(stored.size(), said.size());
    // Each receipt is the one its workstation typed.
    EXPECT_EQ(single(QStringLiteral("select count(*) from RECIBO where CLIENTE <> 'CLIENTE ' || (CODCLI)")).toInt(), 0);
    servertest::reportFigures(QStringLiteral("receipt numbers"), {{QStringLiteral("workstations"), kStations},
                                                                  {QStringLiteral("saved"), said.size()},
                                                                  {QStringLiteral("refused"), refused},
                                                                  {QStringLiteral("duplicates"), duplicates},
                                                                  {QStringLiteral("gaps"), gaps},
                                                                  {QStringLiteral("switches between workstations"), switches}});
}
