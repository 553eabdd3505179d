// Four workstations clearing and reversing the clearing of the same own post-dated cheques at
// once: every cheque the bank paid is debited once, one given back has its debit returned, and
// the account's balance stays its cash book.

#include "PrivateServer.h"

#include "accounts_payables/CashPosting.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "receivables/OwnCheques.h"
#include "support/FirstValue.h"
#include "support/QStringPrinter.h"

#include <QDate>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <random>
#include <thread>
#include <vector>

namespace {

constexpr int kCheques = 12;
constexpr int kStations = 4;
constexpr int kRounds = 50;

using testsupport::rowsOf;

struct Tally {
    std::atomic<int> cleared{0}, reversed{0}, stale{0}, busy{0}, refused{0};
};

// One workstation: "Baixar" on a cheque drawn at random, as the window does it on what its list
// showed: a clearing when the list showed it open, else the reversal.
void station(const QString& location, const db::ConnectOptions& login, int seed, Tally& tally) {
    auto database = db::Database::attach(location, login);
    std::mt19937 random(static_cast<unsigned>(seed));
    for (int round = 0; round < kRounds; ++round) {
        const int cheque = 1 + static_cast<int>(random() % kCheques);
        const bool shownOpen = random() % 2 == 0;
        try {
            receivables::OwnChequeChange outcome{};
            accounts_payables::postInOwnTransaction(*database, [&](db::Transaction& tr) {
                outcome = shownOpen ? receivables::clearOwnCheque(tr, cheque, QDate::currentDate())
                                    : receivables::reverseOwnChequeClearing(tr, cheque, QDate::currentDate());
            });
            if (outcome != receivables::OwnChequeChange::Done)
                ++tally.stale;
            else if (shownOpen)
                ++tally.cleared;
            else
                ++tally.reversed;
        } catch (const db::Error&) {
            ++tally.busy;   // held elsewhere through every try: nothing of it was kept
        } catch (const accounts_payables::CashPostingRefusal& refusal) {
            // None is expected (the account and the cheques exist); one fails the test, saying what
            // it was, instead of ending the whole test program from a thread.
            std::printf("REFUSED cheque %d: %s\n", cheque, qPrintable(refusal.text()));
            ++tally.refused;
        }
    }
}

TEST(OwnChequesOnServer, WorkstationsClearingAndReversingAtOnceDebitEachPaidChequeOnce) {
    servertest::PrivateServer& s = servertest::server();
    const QString location = s.freshDatabase();
    auto administrator = db::Database::attach(location, s.administrator());
    administrator->executeImmediate(
        QStringLiteral("insert into CONTAS (CONTA, BANCO, DESCRI, SALDO) values ('101', '341', 'BANCO', 0)"));
    for (int c = 1; c <= kCheques; ++c)
        administrator->executeImmediate(
            QStringLiteral("insert into PRED (CODIGO, CONTA, BANCO, DOCUMENTO, VALOR, DTVEN, BAIXA, EMITENTE) "
                           "values (%1, '101', '341', 'CH%1', %2, 'TODAY', '0', 'PEDREIRA SUL')")
                .arg(c)
                .arg(100 + c));

    Tally tally;
    std::vector<std::thread> stations;
    for (int n = 0; n < kStations; ++n)
        stations.emplace_back(station, location, s.workstationUser(), 31 + n, std::ref(tally));
    for (std::thread& t : stations)
        t.join();
    std::printf("FIGURES own cheques: cleared %d, reversed %d, stale refused %d, busy %d\n", tally.cleared.load(),
                tally.reversed.load(), tally.stale.load(), tally.busy.load());
    EXPECT_GT(tally.cleared.load(), 0);
    EXPECT_GT(tally.reversed.load(), 0);
    EXPECT_EQ(tally.refused.load(), 0);

    // Per cheque: cleared ones have exactly one debit standing (debits less credits given back),
    // named on the cheque; the others have none.
    double paidOut = 0;
    for (const QVariantList& row : rowsOf(*administrator, QStringLiteral(
             "select p.CODIGO, p.BAIXA, p.CODCAIXA_BAIXA, p.VALOR, "
             "(select count(*) from CAIXA c where c.NUMD = p.DOCUMENTO and c.DEBIT > 0), "
             "(select count(*) from CAIXA c where c.NUMD = p.DOCUMENTO and c.CREDI > 0), "
             "(select c.DEBIT from CAIXA c where c.CODIGO = p.CODCAIXA_BAIXA) from PRED p"))) {
        SCOPED_TRACE(row.value(0).toInt());
        const bool cleared = row.value(1).toString() == QLatin1String("1");
        EXPECT_EQ(row.value(4).toInt() - row.value(5).toInt(), cleared ? 1 : 0);
        EXPECT_EQ(!row.value(2).isNull(), cleared);
        if (cleared) {
            EXPECT_DOUBLE_EQ(row.value(6).toDouble(), row.value(3).toDouble());
            paidOut += row.value(3).toDouble();
        }
    }
    const QList<QVariantList> account = rowsOf(*administrator, QStringLiteral(
        "select SALDO, (select coalesce(sum(CREDI), 0) - coalesce(sum(DEBIT), 0) from CAIXA where CONTA = '101') "
        "from CONTAS where CONTA = '101'"));
    ASSERT_EQ(account.size(), 1);
    EXPECT_EQ(std::llround(account[0].value(0).toDouble() * 100), std::llround(account[0].value(1).toDouble() * 100));
    EXPECT_EQ(std::llround(account[0].value(0).toDouble() * 100), std::llround(-paidOut * 100));
}

} // namespace
