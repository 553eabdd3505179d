#include "ShopFixture.h"

#include "PrivateServer.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "support/FirstValue.h"

#include <cstdio>

namespace servertest {

ShopFixture::ShopFixture() : location(server().freshDatabase()) {
    admin = db::Database::attach(location, server().administrator());
}

std::unique_ptr<StationProcess> ShopFixture::startWorker(const QString& mode, const QStringList& arguments) {
    const db::ConnectOptions user = server().workstationUser();
    return std::unique_ptr<StationProcess>(StationProcess::working(mode, arguments, user.user, user.password));
}

std::unique_ptr<StationProcess> ShopFixture::startStation(const ShopRows& rows, int station, int owner, int rounds,
                                                          const QString& holdFile) {
    QStringList arguments{location, QString::number(owner), QString::number(rounds)};
    arguments += stationArguments(rows, station);
    if (!holdFile.isEmpty())
        arguments << QStringLiteral("hold") << holdFile;
    return startWorker(QStringLiteral("post"), arguments);
}

QList<QVariantList> ShopFixture::rowsOf(const QString& sql) { return testsupport::rowsOf(*admin, sql); }

void ShopFixture::Ledger::read(StationProcess& station) {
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

void ShopFixture::expectStockBalances(const ShopRows& rows, const Ledger& ledger) {
    for (int product : rows.products) {
        const double balance = single(QStringLiteral("select SALDO_M2 from PRODUTOS where CODIGO = %1").arg(product)).toDouble();
        // What the database's own documents say moved: the batches received and the orders' items.
        const double batches = single(QStringLiteral("select coalesce(sum(TOTAL_M2), 0) from CONCHAPA where CODPRO = %1")
                                          .arg(product)).toDouble();
        const double ordered = single(QStringLiteral("select coalesce(sum(i.QTDE), 0) from MOVIMENTO1 i join MOVIMENTO m "
                                                     "on m.CODIGO = i.N_VENDAS where m.TIPO = '2' and i.COD_PRODUTO = '%1'")
                                          .arg(product)).toDouble();
        const auto figures = [&] {
            return QStringLiteral("product %1: balance %2; the stations said received %3, sold %4; the documents hold "
                                  "received %5, sold %6").arg(product).arg(balance).arg(ledger.received.value(product))
                .arg(ledger.sold.value(product)).arg(batches).arg(ordered).toStdString();
        };
        // The balance is its start plus what was received less what was sold...
        EXPECT_DOUBLE_EQ(balance, kStartStock + ledger.received.value(product) - ledger.sold.value(product)) << figures();
        // ... and its documents agree, with the balance and with the stations.
        EXPECT_DOUBLE_EQ(balance, kStartStock + batches - ordered) << figures();
        EXPECT_DOUBLE_EQ(batches, ledger.received.value(product)) << figures();
        EXPECT_DOUBLE_EQ(ordered, ledger.sold.value(product)) << figures();
    }
}

void ShopFixture::expectWholeDocuments() {
    EXPECT_EQ(single(QStringLiteral("select count(*) from MOVIMENTO m where not exists "
                                    "(select 1 from MOVIMENTO1 i where i.N_VENDAS = m.CODIGO)")).toInt(), 0);
    EXPECT_EQ(single(QStringLiteral("select count(*) from MOVIMENTO1 i where not exists "
                                    "(select 1 from MOVIMENTO m where m.CODIGO = i.N_VENDAS)")).toInt(), 0);
    EXPECT_EQ(single(QStringLiteral("select count(*) from MOVIMENTO m where m.CONTRATO is not null and not exists "
                                    "(select 1 from CONTASR r where r.C_VENDA = m.CODIGO)")).toInt(), 0);
    EXPECT_EQ(single(QStringLiteral("select count(*) from CHAPA c where not exists "
                                    "(select 1 from CONCHAPA b where b.CODIGO = c.ENTRADA)")).toInt(), 0);
}

void reportFigures(const QString& what, const QList<QPair<QString, qint64>>& figures) {
    QStringList parts;
    for (const auto& [name, value] : figures)
        parts << QStringLiteral("%1 %2").arg(name).arg(value);
    std::printf("FIGURES %s: %s\n", qPrintable(what), qPrintable(parts.join(QStringLiteral(", "))));
    std::fflush(stdout);
}

} // namespace servertest
