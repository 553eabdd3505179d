// Slab orders posted at once by several workstations, each a process of its own on the server: the
// same slabs sold once, the losing postings refused whole with the slab named, the contract numbers
// distinct and without a gap; a workstation killed inside its posting leaves nothing of the order;
// a quote saved again from an older copy is refused, leaving no slab reserved by no document.

#include "PrivateServer.h"
#include "ShopFixture.h"
#include "SlabSales.h"

#include "orders_products/OrderPosting.h"
#include "orders_products/OrderRefusal.h"
#include "platform/db/Database.h"
#include "shell/ConnectionConfig.h"
#include "support/QStringPrinter.h"

#include <QFile>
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

class SlabSales : public servertest::ShopFixture {
protected:
    SlabSales() : rows(servertest::prepareShop(*admin, 1, kStartStock)) {}

    std::unique_ptr<StationProcess> startSeller(int owner, const QStringList& shared, const QStringList& own,
                                                const QString& holdFile = {}) {
        QStringList arguments{location, QString::number(owner), QString::number(rows.customer), QString::number(rows.cashForm),
                              QString::number(rows.products.value(0)), shared.join(QLatin1Char(',')), own.join(QLatin1Char(','))};
        if (!holdFile.isEmpty())
            arguments << QStringLiteral("hold") << holdFile;
        return startWorker(QStringLiteral("slabs"), arguments);
    }

    // How many slabs are sold by more than one order, and how many by none of the orders.
    struct SlabCount {
        int soldTwice = 0;
        int notSold = 0;
    };
    SlabCount countSales(const QStringList& slabs) {
        SlabCount out;
        for (const QString& n : slabs) {
            const int orders = single(QStringLiteral("select count(*) from MOVIMENTO1 i join MOVIMENTO m on m.CODIGO = i.N_VENDAS "
                                                     "where m.TIPO = '2' and i.N_FABRICANTE = '%1'").arg(n)).toInt();
            const QString status = single(QStringLiteral("select STATUS from CHAPA where NUMERO = '%1'").arg(n)).toString();
            out.soldTwice += orders > 1 ? 1 : 0;
            out.notSold += orders == 0 || status != QLatin1String("2") ? 1 : 0;
        }
        return out;
    }

    static std::vector<int> oneTo(int n) {
        std::vector<int> out;
        for (int i = 1; i <= n; ++i)
            out.push_back(i);
        return out;
    }

    servertest::ShopRows rows;
};

} // namespace

TEST_F(SlabSales, EightWorkstationsSellingTheSameFiveSlabsSellEachSlabOnce) {
    constexpr int kStations = 8;
    constexpr int kOwn = 3;
    const int product = rows.products.value(0);
    const QStringList shared = servertest::addFreeSlabs(*admin, product, 1, 5);
    std::vector<QStringList> own;
    QStringList every = shared;
    for (int k = 0; k < kStations; ++k) {
        own.push_back(servertest::addFreeSlabs(*admin, product, 100 + k * 10, kOwn));
        every += own.back();
    }
    std::vector<std::unique_ptr<StationProcess>> stations;
    for (int k = 0; k < kStations; ++k)
        stations.push_back(startSeller(301 + k, shared, own[k]));

    QList<int> contracts;
    int refusals = 0;
    int namingTheSlab = 0;
    int soldTheShared = 0;
    for (int k = 0; k < kStations; ++k) {
        ASSERT_TRUE(stations[k]->started()) << k;
        EXPECT_EQ(stations[k]->finish(), 0) << k << ": " << stations[k]->lines().join(QLatin1Char('\n')).toStdString();
        const QStringList sold = stations[k]->linesStartingWith(QStringLiteral("SOLD"));
        ASSERT_EQ(sold.size(), 1) << stations[k]->lines().join(QLatin1Char('\n')).toStdString();
        const QStringList f = sold[0].split(QLatin1Char(' '));
        contracts << f.value(1).toInt();
        const QStringList slabs = f.value(2).split(QLatin1Char(','));
        soldTheShared += slabs.contains(shared[0]) ? 1 : 0;
        for (const QString& refused : stations[k]->linesStartingWith(QStringLiteral("REFUSED"))) {
            ++refusals;
            namingTheSlab += std::any_of(shared.begin(), shared.end(), [&](const QString& n) { return refused.contains(n); }) ? 1 : 0;
        }
    }
    const SlabCount count = countSales(every);
    std::vector<int> sortedContracts(contracts.begin(), contracts.end());
    std::sort(sortedContracts.begin(), sortedContracts.end());
    servertest::reportFigures(QStringLiteral("slab sales"),
                              {{QStringLiteral("workstations"), kStations},
                               {QStringLiteral("slabs"), every.size()},
                               {QStringLiteral("orders"), contracts.size()},
                               {QStringLiteral("postings refused"), refusals},
                               {QStringLiteral("refusals naming a shared slab"), namingTheSlab},
                               {QStringLiteral("slabs sold twice"), count.soldTwice},
                               {QStringLiteral("slabs not sold"), count.notSold}});
    EXPECT_EQ(soldTheShared, 1);
    EXPECT_EQ(refusals, kStations - 1);
    EXPECT_EQ(namingTheSlab, refusals);
    EXPECT_EQ(count.soldTwice, 0);
    EXPECT_EQ(count.notSold, 0);
    EXPECT_EQ(sortedContracts, oneTo(kStations));
    EXPECT_EQ(single(QStringLiteral("select VENDAS from CODIFICADOR")).toInt(), kStations);
    // Each order whole: one cash receivable, its items, its header an order with a contract.
    EXPECT_EQ(single(QStringLiteral("select count(*) from MOVIMENTO where TIPO = '2' and CONTRATO is not null and ID = '1'")).toInt(), kStations);
    EXPECT_EQ(single(QStringLiteral("select count(*) from CONTASR where SEQU = 99")).toInt(), kStations);
    EXPECT_EQ(single(QStringLiteral("select count(*) from MOVIMENTO1")).toInt(), every.size());
}

TEST_F(SlabSales, AWorkstationKilledInsideItsPostingLeavesNothingOfItsOrder) {
    constexpr int kOthers = 3;
    const int product = rows.products.value(0);
    const QStringList shared = servertest::addFreeSlabs(*admin, product, 1, 5);
    const QStringList victimOwn = servertest::addFreeSlabs(*admin, product, 50, 2);
    QTemporaryDir marks;
    const QString inside = marks.filePath(QStringLiteral("inside"));
    // The victim saves its quote, then stops inside the order's posting: contract drawn, header,
    // items and every slab's status written, the receivable too, nothing committed.
    auto victim = startSeller(900, shared, victimOwn, inside);
    ASSERT_TRUE(victim->started());
    const QString held = victim->awaitLineStartingWith(QStringLiteral("HELD"));
    for (int waited = 0; !QFile::exists(inside) && waited < ui::ScriptedModal::kHangMs; waited += 50)
        QThread::msleep(50);
    ASSERT_TRUE(QFile::exists(inside)) << victim->lines().join(QLatin1Char('\n')).toStdString();
    const int victimDocument = held.toInt();
    ASSERT_GT(victimDocument, 0);

    // The others start while the victim holds the shared slabs and the contract counter.
    std::vector<std::unique_ptr<StationProcess>> others;
    QStringList every = shared;
    for (int k = 0; k < kOthers; ++k) {
        const QStringList own = servertest::addFreeSlabs(*admin, product, 100 + k * 10, 2);
        every += own;
        others.push_back(startSeller(401 + k, shared, own));
    }
    QThread::msleep(500);
    ASSERT_EQ(::kill(static_cast<pid_t>(victim->pid()), SIGKILL), 0);
    EXPECT_EQ(victim->finish(10000), -1);

    QList<int> contracts;
    for (auto& station : others) {
        EXPECT_EQ(station->finish(), 0) << station->lines().join(QLatin1Char('\n')).toStdString();
        for (const QString& sold : station->linesStartingWith(QStringLiteral("SOLD")))
            contracts << sold.split(QLatin1Char(' ')).value(1).toInt();
    }
    // The victim's document is the quote it committed: no contract, no receivable, its own slabs
    // reserved by the quote and not sold, its items the quote's.
    const QList<QVariantList> quote = rowsOf(QStringLiteral("select TIPO, CONTRATO from MOVIMENTO where CODIGO = %1").arg(victimDocument));
    ASSERT_EQ(quote.size(), 1);
    EXPECT_EQ(quote[0][0].toString(), QStringLiteral("1"));
    EXPECT_TRUE(quote[0][1].isNull());
    EXPECT_EQ(single(QStringLiteral("select count(*) from CONTASR where C_VENDA = %1").arg(victimDocument)).toInt(), 0);
    EXPECT_EQ(single(QStringLiteral("select count(*) from COMISSOES where C_VENDA = %1").arg(victimDocument)).toInt(), 0);
    EXPECT_EQ(single(QStringLiteral("select count(*) from MOVIMENTO1 where N_VENDAS = %1").arg(victimDocument)).toInt(), victimOwn.size());
    for (const QString& n : victimOwn)
        EXPECT_EQ(single(QStringLiteral("select STATUS from CHAPA where NUMERO = '%1'").arg(n)).toString(), QStringLiteral("1")) << n.toStdString();
    // The others sold every slab once, the shared ones included, numbered from 1 without a gap.
    const SlabCount count = countSales(every);
    EXPECT_EQ(count.soldTwice, 0);
    EXPECT_EQ(count.notSold, 0);
    std::vector<int> sortedContracts(contracts.begin(), contracts.end());
    std::sort(sortedContracts.begin(), sortedContracts.end());
    EXPECT_EQ(sortedContracts, oneTo(kOthers));
    servertest::reportFigures(QStringLiteral("slab sale killed"),
                              {{QStringLiteral("orders"), contracts.size()},
                               {QStringLiteral("slabs sold twice"), count.soldTwice},
                               {QStringLiteral("slabs not sold"), count.notSold}});
}

TEST_F(SlabSales, AQuoteSavedFromAnOlderCopyIsRefusedAndLeavesNoSlabReservedByNoDocument) {
    const int product = rows.products.value(0);
    const QStringList slabs = servertest::addFreeSlabs(*admin, product, 700, 3);
    const db::ConnectOptions user = servertest::server().workstationUser();
    auto first = db::Database::attach(location, shell::workstationLogin(user.user, user.password));
    auto second = db::Database::attach(location, shell::workstationLogin(user.user, user.password));
    orders_products::PostingDocument d = servertest::newSlabQuote(rows.customer, QString::number(rows.cashForm));
    auto save = [&](db::Database& station, int owner, const QStringList& typed) {
        servertest::typeSlabs(station, owner, product, typed);
        return orders_products::OrderPosting(station, owner).post(d);
    };

    // The first workstation saves the quote with two slabs; both workstations then have it
    // loaded. The second adds a third slab and saves; the first tries to save its older copy again.
    const orders_products::PostingResult quote = save(*first, 1, slabs.mid(0, 2));
    d.codigo = quote.codigo;
    d.loaded = quote.stored;
    d.mode = QStringLiteral("2");
    save(*second, 2, slabs);
    EXPECT_EQ(single(QStringLiteral("select STATUS from CHAPA where NUMERO = '%1'").arg(slabs[2])).toString(), QStringLiteral("1"));
    try {
        save(*first, 1, slabs.mid(0, 2));
        ADD_FAILURE() << "the older copy was saved over the newer quote";
    } catch (const orders_products::OrderRefusal& refusal) {
        EXPECT_TRUE(refusal.text().contains(QStringLiteral("Consulte novamente"))) << refusal.text().toStdString();
    }

    // The quote stays as the second workstation saved it, holding its three slabs.
    QStringList held;
    for (const QVariantList& r : rowsOf(QStringLiteral("select N_FABRICANTE from MOVIMENTO1 where N_VENDAS = %1 order by N_FABRICANTE")
                                            .arg(d.codigo)))
        held << r.value(0).toString();
    EXPECT_EQ(held, slabs);
    EXPECT_EQ(single(QStringLiteral("select STATUS from CHAPA where NUMERO = '%1'").arg(slabs[2])).toString(), QStringLiteral("1"));
    EXPECT_EQ(single(QStringLiteral("select count(*) from CHAPA c where c.STATUS in ('1', '2') and not exists "
                                    "(select 1 from MOVIMENTO1 i where i.N_FABRICANTE = c.NUMERO)")).toInt(), 0);
}
