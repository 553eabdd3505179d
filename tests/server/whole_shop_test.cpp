// The whole shop on the server: eight workstations, each a process of its own, run a seeded mix of
// the shop's work for a bounded time (orders and slab orders sold, instalments received and
// reversed, bills entered and paid with received cheques, received cheques transferred into an
// account, cash credits, debits and transfers, commissions and installers paid, numbered receipts
// saved); one is killed midway and started again. Afterwards the books must add up in SQL, the
// database must pass the engine's full validation, and its backup must restore to the same sums.
//
// TARVO_WHOLE_SHOP_SECONDS (20 when unset) and TARVO_WHOLE_SHOP_SEED set the run; a longer one:
//   TARVO_WHOLE_SHOP_SECONDS=600 build/tests/server/server_test --gtest_filter='WholeShop.*'

#include "../receivables/ReceivableOrders.h"
#include "PrivateServer.h"
#include "ShopFixture.h"
#include "SlabSales.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "support/QStringPrinter.h"

#include <QDir>
#include <QMap>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <cmath>

namespace servertest {
namespace {

constexpr int kStations = 8;
const QString kAccounts = QStringLiteral("CAIXA,BANCO,POUPANCA");

int environmentNumber(const char* name, int otherwise) {
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok && v > 0 ? v : otherwise;
}

qint64 cents(const QVariant& v) { return std::llround(v.toDouble() * 100); }

class WholeShop : public ShopFixture {
protected:
    // Accounts, bills for each station's settlements (a cent of each paid before the run, so that
    // the newer model's payment, which takes only bills of which nothing is paid, leaves them to the
    // settlements), received cheques to pay them with, cost centres for the newer bills, and orders
    // whose instalments the stations receive. A longer run gets more bills and cheques, so that the
    // settlements and the cheque transfers go on meeting to its end.
    QStringList prepareMoney(int seconds) {
        const int billsEach = std::max(60, seconds / 2);
        const int cheques = std::max(800, 8 * seconds);
        {
            db::Transaction tr(*admin);
            for (const QString& conta : kAccounts.split(QLatin1Char(',')))
                db::Statement(tr, QStringLiteral("insert into CONTAS (CONTA, BANCO, DESCRI, SALDO) values ('%1', '341', '%1', 0)")
                                      .arg(conta)).execute();
            db::Statement(tr, QStringLiteral("insert into CENTROCUSTO (CCUCODIGO, CCUDESCRICAO, CCUNIVEL) values (1, 'OBRA NORTE', 1)")).execute();
            db::Statement(tr, QStringLiteral("insert into CENTROCUSTO (CCUCODIGO, CCUDESCRICAO, CCUNIVEL) values (2, 'GRANITO', 2)")).execute();
            db::Statement bill(tr, QStringLiteral(
                "insert into CONTASP (CODIGO, CONTA, CODFOR, NOMFOR, TITUL, DEBIT, CREDI, PRED, PC, PARC) "
                "values (gen_id(GEN_CONTASP_ID, 1), ' ', :F, :N, :N, 100000, 0.01, :DIA, '0', '1/1')"));
            for (int k = 0; k < kStations; ++k)
                for (int r = 0; r < billsEach; ++r) {
                    bill.bind(QStringLiteral("F"), QString::number(k + 1));
                    bill.bind(QStringLiteral("N"), QStringLiteral("FORNECEDOR %1").arg(k + 1));
                    bill.bind(QStringLiteral("DIA"), QDate::currentDate());
                    bill.execute();
                }
            db::Statement cheque(tr, QStringLiteral(
                "insert into CHEQUES (CODIGO, CLIENTE, EMITENTE, DTVEN, VALOR, DOCUMENTO) "
                "values (gen_id(GEN_CHEQUES_ID, 1), 7, 'CONSTRUTORA ALFA', :DIA, :V, :D)"));
            for (int c = 0; c < cheques; ++c) {
                cheque.bind(QStringLiteral("V"), 100.0 + c % 150 + 0.25);
                cheque.bind(QStringLiteral("D"), QStringLiteral("CH%1").arg(c));
                cheque.bind(QStringLiteral("DIA"), QDate::currentDate());
                cheque.execute();
            }
            tr.commit();
        }
        const receivablestest::OrderParties parties = receivablestest::addOrderParties(*admin);
        QList<QPair<QDate, double>> dues;
        for (int k = 1; k <= 4; ++k)
            dues << qMakePair(QDate::currentDate().addMonths(k), 500.0);
        QStringList codes;
        for (int o = 0; o < 4; ++o)
            for (int code : receivablestest::postOrderWithInstalments(*admin, parties, dues, QDate::currentDate()).instalments)
                codes << QString::number(code);
        return codes;
    }

    // Free slabs of the shop's first product: a few every workstation tries to sell, and a block of
    // its own for each run of a workstation. A longer run gets more of both (two shared slabs more
    // for every second beyond the first 20), so that slab orders still sell to its end.
    void prepareSlabs(const ShopRows& rows, int seconds) {
        const int shared = 24 + 2 * std::max(0, seconds - 20);
        const int each = std::max(80, seconds / 4);
        const int first = 100 * (1 + shared / 100);
        const int stride = 100 * (1 + each / 100);
        sharedSlabs = addFreeSlabs(*admin, rows.products.value(0), 1, shared);
        for (int block = 0; block <= kStations; ++block)
            ownSlabs << addFreeSlabs(*admin, rows.products.value(0), first + stride * block, each);
        // They came in one batch, as every slab of the stock does.
        db::Transaction tr(*admin);
        db::Statement(tr, QStringLiteral("insert into CONCHAPA (CODIGO, CODPRO, DATA) values (900000, %1, current_timestamp)")
                              .arg(rows.products.value(0))).execute();
        db::Statement(tr, QStringLiteral("update CHAPA set ENTRADA = 900000 where NUMERO starting with 'SL'")).execute();
        tr.commit();
    }

    std::unique_ptr<StationProcess> startShop(const ShopRows& rows, int station, int seconds, unsigned seed,
                                              const QStringList& instalments, int slabBlock) {
        QStringList arguments{location, QString::number(station), QString::number(101 + station), QString::number(seconds),
                              QString::number(seed), kAccounts, instalments.join(QLatin1Char(',')),
                              sharedSlabs.join(QLatin1Char(',')), ownSlabs.value(slabBlock).join(QLatin1Char(','))};
        arguments += stationArguments(rows, station);
        return startWorker(QStringLiteral("shop"), arguments);
    }

    QStringList sharedSlabs;
    QList<QStringList> ownSlabs;

    // The sums a backup must give back.
    QList<qint64> sums(db::Database& database) {
        db::Transaction tr(database, db::TransactionParams::snapshot());
        QList<qint64> out;
        for (const char* sql : {"select count(*) from CAIXA", "select sum(coalesce(CREDI, 0)) from CAIXA",
                                "select sum(coalesce(DEBIT, 0)) from CAIXA", "select sum(SALDO) from CONTAS",
                                "select sum(coalesce(VALOR_PG, 0)) from CONTASR", "select sum(coalesce(CREDI, 0)) from CONTASP",
                                "select count(*) from MOVIMENTO", "select count(*) from MOVIMENTO1",
                                "select count(*) from CHEQUES where BX = '1'", "select sum(COMISSAO_ARQ) from COMISSOES",
                                "select count(*) from RECIBO"}) {
            db::Statement st(tr, QString::fromLatin1(sql));
            st.openCursor();
            st.fetch();
            out << cents(st.value(0));   // counts too, times 100
        }
        return out;
    }
};

} // namespace

TEST_F(WholeShop, EightWorkstationsForABoundedTimeOneKilledMidwayKeepTheBooks) {
    const int seconds = environmentNumber("TARVO_WHOLE_SHOP_SECONDS", 20);
    const unsigned seed = static_cast<unsigned>(environmentNumber("TARVO_WHOLE_SHOP_SEED", 20261214));
    const ShopRows rows = prepareShop(*admin, kStations, 1000000);
    const QStringList instalments = prepareMoney(seconds);
    prepareSlabs(rows, seconds);

    std::vector<std::unique_ptr<StationProcess>> stations;
    for (int k = 0; k < kStations; ++k)
        stations.push_back(startShop(rows, k, seconds, seed + static_cast<unsigned>(k), instalments, k));
    for (auto& s : stations)
        ASSERT_TRUE(s->started());
    QThread::msleep(static_cast<unsigned long>(seconds) * 500);
    // The first workstation dies midway, whatever it was doing, and is started again.
    std::unique_ptr<StationProcess> killed = std::move(stations[0]);
    ASSERT_EQ(::kill(static_cast<pid_t>(killed->pid()), SIGKILL), 0);
    EXPECT_EQ(killed->finish(10000), -1);
    stations[0] = startShop(rows, 0, (seconds + 1) / 2, seed + 1000, instalments, kStations);
    ASSERT_TRUE(stations[0]->started());

    QMap<QString, qint64> operations;
    QMap<int, int> chequeUses;    // cheque -> how many settlements and transfers said they took it
    QSet<int> settledCheques, transferredCheques;
    QList<int> receiptsSaid;      // the numbers of the receipts the workstations said they saved
    QMap<int, qint64> saidPaid;   // bill -> what the payments said of it add up to
    QSet<int> entered;            // the newer bills the workstations said they entered
    QList<StationProcess*> all{killed.get()};
    for (auto& s : stations) {
        EXPECT_EQ(s->finish(300000 + seconds * 1000), 0) << s->lines().join(QLatin1Char('\n')).toStdString();
        all << s.get();
    }
    for (StationProcess* s : all) {
        for (const QString& line : s->lines()) {
            const QStringList f = line.split(QLatin1Char(' '));
            const QString word = f.value(0);
            if (word == QLatin1String("OPERATION") || word == QLatin1String("ROUNDS"))
                continue;
            ++operations[word];
            if (word == QLatin1String("PAID") && f.size() == 5) {   // a settlement: bill, two cheques, amount
                saidPaid[f[1].toInt()] += cents(f[4]);
                for (int k : {2, 3}) {
                    ++chequeUses[f[k].toInt()];
                    settledCheques << f[k].toInt();
                }
            } else if (word == QLatin1String("TRANSFERRED")) {   // total, three cheques
                for (int k = 2; k < f.size(); ++k) {
                    ++chequeUses[f[k].toInt()];
                    transferredCheques << f[k].toInt();
                }
            } else if (word == QLatin1String("RECEIPT")) {
                receiptsSaid << f.value(1).toInt();
            } else if (word == QLatin1String("PAID") && f.size() == 3) {   // a newer bill: bill, amount
                saidPaid[f[1].toInt()] += cents(f[2]);
            } else if (word == QLatin1String("ENTERED")) {
                entered << f.value(1).toInt() << f.value(2).toInt();
            }
        }
    }
    ASSERT_FALSE(operations.contains(QStringLiteral("ERROR")));

    auto moreThanOnce = [](const QMap<int, int>& uses) {
        return static_cast<qint64>(std::count_if(uses.begin(), uses.end(), [](int n) { return n > 1; }));
    };
    const qint64 unbalanced = single(QStringLiteral(
        "select count(*) from CONTAS C where abs(coalesce(C.SALDO, 0) - (select coalesce(sum(coalesce(CREDI, 0) - "
        "coalesce(DEBIT, 0)), 0) from CAIXA X where X.CONTA = C.CONTA)) >= 0.005")).toLongLong();
    const qint64 overpaidInstalments = single(QStringLiteral(
        "select count(*) from CONTASR where coalesce(VALOR_PG, 0) + coalesce(CARTORIO, 0) > VALOR_PA + 0.005 "
        "or coalesce(VALOR_PG, 0) < -0.005")).toLongLong();
    const qint64 overpaidBills = single(QStringLiteral(
        "select count(*) from CONTASP where coalesce(CREDI, 0) > coalesce(DEBIT, 0) + 0.005")).toLongLong();
    // Each bill holds what its payments said, no more: a payment taken twice would show here. The
    // killed workstation may have committed one payment it had no time to tell.
    // (A cash debit is recorded as a bill already paid too: those are left out.)
    qint64 billsNotAsPaid = 0;
    for (const QVariantList& bill : rowsOf(QStringLiteral(
             "select CODIGO, coalesce(CREDI, 0) - case when DEBIT = 100000 then 0.01 else 0 end, DEBIT from CONTASP"))) {
        const int code = bill[0].toInt();
        if ((bill[2].toDouble() == 100000 || entered.contains(code)) && cents(bill[1]) != saidPaid.value(code))
            ++billsNotAsPaid;
    }
    // Every slab is sold at most once, and every slab an order sold is marked sold.
    const qint64 slabsSoldTwice = single(QStringLiteral(
        "select count(*) from (select i.N_FABRICANTE from MOVIMENTO1 i join MOVIMENTO m on m.CODIGO = i.N_VENDAS "
        "where m.TIPO = '2' and i.N_FABRICANTE starting with 'SL' group by i.N_FABRICANTE having count(*) > 1)")).toLongLong();
    const qint64 slabsSoldUnmarked = single(QStringLiteral(
        "select count(*) from MOVIMENTO1 i join MOVIMENTO m on m.CODIGO = i.N_VENDAS join CHAPA c on c.NUMERO = i.N_FABRICANTE "
        "where m.TIPO = '2' and i.N_FABRICANTE starting with 'SL' and c.STATUS is distinct from '2'")).toLongLong();
    const QList<QVariantList> contracts = rowsOf(QStringLiteral(
        "select count(*), count(distinct CONTRATO), min(CONTRATO), max(CONTRATO) from MOVIMENTO where CONTRATO is not null"));
    const qint64 contractCount = contracts[0][0].toLongLong();
    const bool contractsDistinctAndWhole =
        contractCount == contracts[0][1].toLongLong() &&
        (contractCount == 0 || (contracts[0][2].toLongLong() == 1 && contracts[0][3].toLongLong() == contractCount));
    // The receipt numbers run from 1 to the count of receipts, none twice; every receipt a workstation
    // said it saved is there, and at most one more (the killed workstation's, untold).
    QList<int> receiptNumbers;
    for (const QVariantList& row : rowsOf(QStringLiteral("select NUMERO from RECIBO order by NUMERO")))
        receiptNumbers << row[0].toInt();
    const QSet<int> storedReceipts(receiptNumbers.begin(), receiptNumbers.end());
    qint64 receiptGaps = 0;
    for (int k = 0; k < receiptNumbers.size(); ++k)
        receiptGaps += receiptNumbers[k] == k + 1 ? 0 : 1;
    const qint64 receiptsTwice = repeats(receiptsSaid) + repeats(receiptNumbers);
    const qint64 receiptsMissing = std::count_if(receiptsSaid.begin(), receiptsSaid.end(),
                                                 [&](int n) { return !storedReceipts.contains(n); });
    const qint64 receiptsUntold = receiptNumbers.size() - (receiptsSaid.size() - receiptsMissing);
    const qint64 receiptsOfOthers = single(QStringLiteral(
        "select count(*) from RECIBO where CLIENTE is distinct from 'CLIENTE ' || CODCLI")).toLongLong();
    // A cheque handed on has one destination: a transferred one ("Transferencia para conta ...",
    // compensated) has its two cash rows of the transfer, one a supplier took has none; a cheque
    // in hand has no destination. Each cheque is where the workstation that took it said.
    const QString transferred = QStringLiteral("c.DESTINO starting with 'Transferencia para conta'");
    const QString depositRows = QStringLiteral("from CAIXA x where x.HIST = 'DEPOSITO' and trim(x.NUMD) = c.DOCUMENTO");
    const qint64 chequesNotOneDestination = single(QStringLiteral(
        "select count(*) from CHEQUES c where (c.BX is null and (c.DESTINO is not null or c.PRED is not null)) "
        "or (c.BX = '1' and (coalesce(trim(c.DESTINO), '') = '' or (%1 and c.PRED is distinct from '1') "
        "or (select count(*) %2) <> case when %1 then 2 else 0 end))").arg(transferred, depositRows)).toLongLong();
    qint64 chequesNotWhereSaid = 0;
    qint64 chequesUntold = 0;   // handed on with nobody saying so: the killed workstation's last, at most
    for (const QVariantList& c : rowsOf(QStringLiteral(
             "select c.CODIGO, case when c.BX = '1' then 1 else 0 end, case when %1 then 1 else 0 end from CHEQUES c")
                                            .arg(transferred))) {
        const int code = c[0].toInt();
        const bool handedOn = c[1].toInt() == 1;
        const bool isTransferred = c[2].toInt() == 1;
        if (settledCheques.contains(code) && (!handedOn || isTransferred))
            ++chequesNotWhereSaid;
        if (transferredCheques.contains(code) && (!handedOn || !isTransferred))
            ++chequesNotWhereSaid;
        if (handedOn && !chequeUses.contains(code))
            ++chequesUntold;
    }
    // The transfers' cash rows are the transferred cheques' values, cheque by cheque and in all.
    const qint64 transferRowsOff = single(QStringLiteral(
        "select count(*) from CHEQUES c where %1 and ((select coalesce(sum(x.CREDI), 0) %2) <> c.VALOR "
        "or (select coalesce(sum(x.DEBIT), 0) %2) <> c.VALOR)").arg(transferred, depositRows)).toLongLong();
    const qint64 transferredValue = cents(single(QStringLiteral(
        "select coalesce(sum(c.VALOR), 0) from CHEQUES c where %1").arg(transferred)));
    const QList<QVariantList> depositCash = rowsOf(QStringLiteral(
        "select coalesce(sum(CREDI), 0), coalesce(sum(DEBIT), 0) from CAIXA where HIST = 'DEPOSITO'"));
    const qint64 transferCredits = cents(depositCash[0][0]);
    const qint64 transferDebits = cents(depositCash[0][1]);
    const qint64 ledgers = cents(single(QStringLiteral(
        "select (select coalesce(sum(COMISSAO_ARQ), 0) from COMISSOES where TIPO = '0') + "
        "(select coalesce(sum(COMISSAO_ARQ), 0) from COMIARQ where TIPO = '0') from RDB$DATABASE")));
    const qint64 commissionCash = cents(single(QStringLiteral(
        "select coalesce(sum(coalesce(DEBIT, 0) - coalesce(CREDI, 0)), 0) from CAIXA where PLCON = '3050'")));

    EXPECT_EQ(unbalanced, 0) << "accounts whose balance is not their cash book";
    EXPECT_EQ(overpaidInstalments, 0);
    EXPECT_EQ(overpaidBills, 0) << [&] {
        // Which bills, and what the workstations said of them.
        QString out;
        for (const QVariantList& bill : rowsOf(QStringLiteral(
                 "select CODIGO, CODFOR, NUMD, PARC, DEBIT, CREDI, PC, CONTA from CONTASP "
                 "where coalesce(CREDI, 0) > coalesce(DEBIT, 0) + 0.005"))) {
            QStringList fields;
            for (const QVariant& v : bill)
                fields << v.toString();
            out += QStringLiteral("\nbill ") + fields.join(QLatin1Char(' '));
            for (StationProcess* s : all)
                for (const QString& line : s->lines())
                    if ((line.startsWith(QLatin1String("PAID ")) || line.startsWith(QLatin1String("CHANGED ")))
                        && line.split(QLatin1Char(' ')).value(1) == bill[0].toString())
                        out += QStringLiteral("\n  said: ") + line;
        }
        return out.toStdString();
    }();
    EXPECT_LE(billsNotAsPaid, 1) << "bills holding other than their payments";
    EXPECT_EQ(slabsSoldTwice, 0);
    EXPECT_EQ(slabsSoldUnmarked, 0);
    EXPECT_EQ(moreThanOnce(chequeUses), 0) << "cheques handed on twice";
    EXPECT_EQ(chequesNotOneDestination, 0) << "cheques handed on without exactly one destination";
    EXPECT_EQ(chequesNotWhereSaid, 0) << "cheques not where their workstation said";
    EXPECT_LE(chequesUntold, 3) << "cheques handed on that no workstation said it took";
    EXPECT_EQ(transferRowsOff, 0) << "transferred cheques whose cash rows are not their value";
    EXPECT_EQ(transferCredits, transferredValue) << "the transfers' credits against the transferred cheques";
    EXPECT_EQ(transferDebits, transferredValue) << "the transfers' debits against the transferred cheques";
    EXPECT_EQ(receiptGaps, 0) << "receipt numbers out of 1.." << receiptNumbers.size();
    EXPECT_EQ(receiptsTwice, 0) << "receipt numbers twice";
    EXPECT_EQ(receiptsMissing, 0) << "receipts said saved and not there";
    EXPECT_LE(receiptsUntold, 1) << "receipts nobody said they saved";
    EXPECT_EQ(receiptsOfOthers, 0) << "receipts holding another workstation's customer";
    EXPECT_TRUE(contractsDistinctAndWhole) << contractCount << " contracts, " << contracts[0][1].toLongLong()
                                           << " distinct, up to " << contracts[0][3].toLongLong();
    EXPECT_EQ(ledgers, commissionCash) << "the commission ledgers against their cash rows";
    expectWholeDocuments();

    // The engine's full validation finds nothing, and the backup restores to the same sums.
    admin.reset();   // the engine validates a database nobody else is attached to
    const QString validation = server().runTool(QStringLiteral("gfix"), {QStringLiteral("-v"), QStringLiteral("-full"), location});
    EXPECT_TRUE(validation.trimmed().isEmpty()) << validation.toStdString();
    admin = db::Database::attach(location, server().administrator());
    const QString backup = QDir(server().dataFolder()).filePath(QStringLiteral("whole-shop.fbk"));
    const QString restoredFile = QStringLiteral("whole-shop-restored.fdb");
    const QString restored = server().location(restoredFile);
    server().runTool(QStringLiteral("gbak"), {QStringLiteral("-b"), location, backup});
    server().runTool(QStringLiteral("gbak"), {QStringLiteral("-c"), backup, restored});
    QFile::remove(backup);
    auto copy = db::Database::attach(restored, server().administrator());
    const QList<qint64> before = sums(*admin);
    const bool restoredEqual = sums(*copy) == before;
    EXPECT_TRUE(restoredEqual);
    copy.reset();
    QFile::remove(QDir(server().dataFolder()).filePath(restoredFile));   // the next run restores again

    qint64 total = 0;
    QList<QPair<QString, qint64>> figures{{QStringLiteral("seconds"), seconds}, {QStringLiteral("seed"), seed}};
    for (auto i = operations.begin(); i != operations.end(); ++i) {
        figures << qMakePair(i.key().toLower(), i.value());
        total += i.value();
    }
    figures << qMakePair(QStringLiteral("operations"), total) << qMakePair(QStringLiteral("cash rows"), before[0] / 100)
            << qMakePair(QStringLiteral("contracts"), contractCount)
            << qMakePair(QStringLiteral("accounts unbalanced"), unbalanced)
            << qMakePair(QStringLiteral("instalments overpaid"), overpaidInstalments)
            << qMakePair(QStringLiteral("bills overpaid"), overpaidBills)
            << qMakePair(QStringLiteral("bills paid"), static_cast<qint64>(saidPaid.size()))
            << qMakePair(QStringLiteral("bills not as paid"), billsNotAsPaid)
            << qMakePair(QStringLiteral("cheques handed on twice"), moreThanOnce(chequeUses))
            << qMakePair(QStringLiteral("cheques settled"), static_cast<qint64>(settledCheques.size()))
            << qMakePair(QStringLiteral("cheques transferred"), static_cast<qint64>(transferredCheques.size()))
            << qMakePair(QStringLiteral("cheques without one destination"), chequesNotOneDestination)
            << qMakePair(QStringLiteral("cheques not where said"), chequesNotWhereSaid)
            << qMakePair(QStringLiteral("cheques untold"), chequesUntold)
            << qMakePair(QStringLiteral("transfer cash rows off"), transferRowsOff)
            << qMakePair(QStringLiteral("transfer cash equals cheques"),
                         transferCredits == transferredValue && transferDebits == transferredValue ? 1 : 0)
            << qMakePair(QStringLiteral("receipts"), static_cast<qint64>(receiptNumbers.size()))
            << qMakePair(QStringLiteral("receipt numbers whole"), receiptGaps == 0 && receiptsTwice == 0 ? 1 : 0)
            << qMakePair(QStringLiteral("receipts missing"), receiptsMissing)
            << qMakePair(QStringLiteral("receipts untold"), receiptsUntold)
            << qMakePair(QStringLiteral("slabs sold twice"), slabsSoldTwice)
            << qMakePair(QStringLiteral("contract numbers whole"), contractsDistinctAndWhole ? 1 : 0)
            << qMakePair(QStringLiteral("validation clean"), validation.trimmed().isEmpty() ? 1 : 0)
            << qMakePair(QStringLiteral("restored sums equal"), restoredEqual ? 1 : 0);
    reportFigures(QStringLiteral("whole shop"), figures);
}

} // namespace servertest
