// Eight workstations receiving and reversing the instalments of the same orders at once on the
// server: afterwards no instalment holds more than it was paid or more than it owes, each one's
// history replayed in the order the database wrote it gives its stored state and its commission
// rows, and the account's balance is the sum of its cash book.

#include "../receivables/ReceivableOrders.h"
#include "ShopFixture.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "receivables/Instalment.h"
#include "support/QStringPrinter.h"

#include <QMap>

#include <algorithm>

namespace servertest {
namespace {

// Orders of the customer, each of instalments of 500.00 none of them due yet, and the account the
// workstations receive into.
struct ReceivableOrders {
    QString conta = QStringLiteral("CAIXA");
    QList<int> instalments;
};
ReceivableOrders prepareReceivables(db::Database& database, int orders, int instalmentsPerOrder) {
    ReceivableOrders r;
    {
        db::Transaction tr(database);
        db::Statement account(tr, QStringLiteral("insert into CONTAS (CONTA, BANCO, DESCRI) values (:C, '341', 'CAIXA')"));
        account.bind(QStringLiteral("C"), r.conta);
        account.execute();
        tr.commit();
    }
    const receivablestest::OrderParties parties = receivablestest::addOrderParties(database);
    QList<QPair<QDate, double>> dues;
    for (int k = 1; k <= instalmentsPerOrder; ++k)
        dues << qMakePair(QDate::currentDate().addMonths(k), 500.0);
    for (int o = 0; o < orders; ++o)
        r.instalments += receivablestest::postOrderWithInstalments(database, parties, dues, QDate::currentDate()).instalments;
    return r;
}

struct Event {
    int caixa = 0;   // the cash-book key: the order the operations on one instalment took
    bool receipt = true;
    qint64 amount = 0;
    int station = 0;
};

using ReceiptsOnServer = ShopFixture;

TEST_F(ReceiptsOnServer, EightWorkstationsReceivingTheSameOrdersPayNoInstalmentTwiceAndReleaseEachCommissionOnce) {
    constexpr int kStations = 8;
    constexpr int kRounds = 30;
    const ReceivableOrders shop = prepareReceivables(*admin, 2, 4);
    QStringList codes;
    for (int code : shop.instalments)
        codes << QString::number(code);

    std::vector<std::unique_ptr<StationProcess>> stations;
    for (int k = 0; k < kStations; ++k)
        stations.push_back(startWorker(QStringLiteral("instalments"),
                                       {location, QString::number(k), QString::number(kRounds), shop.conta,
                                        codes.join(QLatin1Char(','))}));

    QMap<int, QList<Event>> history;   // by instalment
    QMap<int, int> receiptsOf, reversalsOf;   // by station
    qint64 said = 0;
    int stale = 0, busy = 0;
    for (int k = 0; k < kStations; ++k) {
        ASSERT_EQ(stations[k]->finish(), 0) << k << ": " << stations[k]->lines().join(QLatin1Char('\n')).toStdString();
        for (const char* word : {"RECEIVED", "REVERSED"})
            for (const QString& line : stations[k]->linesStartingWith(QString::fromLatin1(word))) {
                const QStringList f = line.split(QLatin1Char(' '));
                const bool receipt = QLatin1String(word) == QLatin1String("RECEIVED");
                history[f[0].toInt()] << Event{f[2].toInt(), receipt, receivables::inCents(f[1].toDouble()), k};
                said += receipt ? receivables::inCents(f[1].toDouble()) : -receivables::inCents(f[1].toDouble());
                ++(receipt ? receiptsOf : reversalsOf)[k];
            }
        stale += stations[k]->linesStartingWith(QStringLiteral("STALE")).size();
        busy += stations[k]->linesStartingWith(QStringLiteral("BUSY")).size();
    }
    EXPECT_EQ(stale + busy + [&] {
        int n = 0;
        for (const auto& events : history)
            n += events.size();
        return n;
    }(), kStations * kRounds);

    int settled = 0;
    for (int code : shop.instalments) {
        SCOPED_TRACE(code);
        QList<Event> events = history.value(code);
        std::sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.caixa < b.caixa; });
        // The history replayed by the rules of a receipt and of a reversal.
        const QVariantList row = rowsOf(QStringLiteral("select VALOR_PA, VALOR_PG, HIST_PGTO, C_VENDA, DTVEN "
                                                       "from CONTASR where CODIGO = %1").arg(code)).value(0);
        const qint64 owed = receivables::inCents(row[0].toDouble());
        qint64 paid = 0, commission = 0;
        bool open = true;
        for (const Event& e : events) {
            if (e.receipt) {
                ASSERT_TRUE(open) << "a receipt on a settled instalment";
                ASSERT_LE(e.amount, owed - paid) << "more than was owed";
                paid += e.amount;
                if (owed <= paid + 1) {
                    open = false;
                    commission = e.amount;
                }
            } else {
                ASSERT_FALSE(open) << "a reversal through Baixar of an open instalment";
                ASSERT_LE(e.amount, paid);
                paid -= e.amount;
                // Reopened, the rows are pending with nothing paid on them, whatever part was taken back.
                commission = 0;
                open = true;
            }
        }
        EXPECT_EQ(receivables::inCents(row[1].toDouble()), paid);
        EXPECT_LE(paid, owed);
        EXPECT_EQ(row[2].toString(), open ? QStringLiteral("0") : QStringLiteral("1"));
        settled += open ? 0 : 1;
        for (const char* table : {"COMISSOES", "COMIARQ"}) {
            const QList<QVariantList> rows = rowsOf(
                QStringLiteral("select HIST_PGTO, coalesce(VALOR_PGTO, 0) from %1 where C_VENDA = %2 and DATA_VENCIMENTO = '%3'")
                    .arg(QLatin1String(table))
                    .arg(row[3].toInt())
                    .arg(row[4].toDate().toString(QStringLiteral("dd.MM.yyyy"))));
            ASSERT_EQ(rows.size(), 1) << table;
            EXPECT_EQ(rows[0][0].toString(), open ? QStringLiteral("0") : QStringLiteral("1")) << table;
            EXPECT_EQ(receivables::inCents(rows[0][1].toDouble()), commission) << table;
        }
        for (const Event& e : events) {
            const QVariantList cash = rowsOf(QStringLiteral("select coalesce(CREDI, 0), coalesce(DEBIT, 0) from CAIXA "
                                                            "where CODIGO = %1").arg(e.caixa)).value(0);
            ASSERT_EQ(cash.size(), 2) << "cash row " << e.caixa;
            EXPECT_EQ(receivables::inCents(e.receipt ? cash[0].toDouble() : cash[1].toDouble()), e.amount);
        }
    }

    const double saldo = single(QStringLiteral("select SALDO from CONTAS where CONTA = 'CAIXA'")).toDouble();
    const double book = single(QStringLiteral("select sum(coalesce(CREDI, 0)) - sum(coalesce(DEBIT, 0)) from CAIXA")).toDouble();
    const double credits = single(QStringLiteral("select sum(CREDI) from LANCRE")).toDouble();
    const double received = single(QStringLiteral("select sum(VALOR_PG) from CONTASR")).toDouble();
    EXPECT_EQ(receivables::inCents(saldo), receivables::inCents(book));
    EXPECT_EQ(receivables::inCents(saldo), said);
    EXPECT_EQ(receivables::inCents(credits), said);
    EXPECT_EQ(receivables::inCents(received), said);
    EXPECT_EQ(single(QStringLiteral("select count(*) from LANCRE")).toInt(), single(QStringLiteral("select count(*) from CAIXA")).toInt());
    // Each workstation's operations are in its own activity log, every one of them.
    for (int k = 0; k < kStations; ++k) {
        const QString log = single(QStringLiteral("select TEXTO from ARQLOG where CODUSU = %1").arg(k + 1)).toString();
        EXPECT_EQ(log.count(QStringLiteral("RECEBIMENTO DE CONTAS")), receiptsOf.value(k)) << k;
        EXPECT_EQ(log.count(QStringLiteral("ESTORNO DE RECEBIMENTO")), reversalsOf.value(k)) << k;
    }
    int receipts = 0, reversals = 0;
    for (int k = 0; k < kStations; ++k) {
        receipts += receiptsOf.value(k);
        reversals += reversalsOf.value(k);
    }
    reportFigures(QStringLiteral("instalment receipts"),
                  {{QStringLiteral("stations"), kStations}, {QStringLiteral("receipts"), receipts},
                   {QStringLiteral("reversals"), reversals}, {QStringLiteral("stale refused"), stale},
                   {QStringLiteral("busy"), busy}, {QStringLiteral("settled at the end"), settled},
                   {QStringLiteral("instalments"), static_cast<qint64>(shop.instalments.size())}});
}

} // namespace
} // namespace servertest
