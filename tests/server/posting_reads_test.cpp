// A posting reads the row that decides its write (the account, the instalment, the bill) while
// other workstations update that row and commit, over and over: through the posting's own path
// (postInOwnTransaction) the read never comes back empty for a row that exists. On the read-only
// read-committed side it did, about once in 30,000 reads.
//
// TARVO_POSTING_READS (6,000 when unset) sets how many reads the posting workstations make in all;
// a longer run: TARVO_POSTING_READS=300000 build/tests/server/server_test --gtest_filter='PostingReads.*'

#include "PrivateServer.h"

#include "accounts_payables/CashPosting.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

constexpr int kUpdaters = 3;
constexpr int kPostingStations = 3;

struct ReadTally {
    std::atomic<int> reads{0}, missed{0}, commits{0};
    std::atomic<bool> readersDone{false};
};

// A workstation moving the account's balance and committing, as fast as it can.
void committingUpdates(const QString& location, const db::ConnectOptions& login, ReadTally& tally) {
    auto database = db::Database::attach(location, login);
    while (!tally.readersDone) {
        try {
            db::Transaction tr(*database);
            db::Statement(tr, QStringLiteral("update CONTAS set SALDO = coalesce(SALDO, 0) + 1 where CONTA = '101'"))
                .execute();
            tr.commit();
            ++tally.commits;
        } catch (const db::Error&) {
            // Held by another workstation: the next round tries again.
        }
    }
}

// A workstation reading the account by its number as a posting does before it writes: each read
// one operation of its own, run again while the row is being changed elsewhere.
void postingReads(const QString& location, const db::ConnectOptions& login, int reads, ReadTally& tally) {
    auto database = db::Database::attach(location, login);
    // The reads start once the row is being updated and committed, and the updates go on until
    // every read is made: whatever the machine's load, they all meet the updates.
    while (tally.commits.load() == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    for (int n = 0; n < reads; ++n) {
        bool found = false;
        accounts_payables::postInOwnTransaction(*database, [&](db::Transaction& tr) {
            db::Statement st(tr, QStringLiteral("select CONTA from CONTAS where CONTA = '101'"));
            st.openCursor();
            found = st.fetch();
            st.closeCursor();
        }, shell::LockRetry{10000, 1});
        ++tally.reads;
        if (!found)
            ++tally.missed;
    }
}

TEST(PostingReads, ARowUpdatedAndCommittedByOthersIsNeverMissed) {
    const int reads = qEnvironmentVariableIsSet("TARVO_POSTING_READS") ? qEnvironmentVariableIntValue("TARVO_POSTING_READS")
                                                                        : 6000;
    servertest::PrivateServer& s = servertest::server();
    const QString location = s.freshDatabase();
    auto administrator = db::Database::attach(location, s.administrator());
    administrator->executeImmediate(
        QStringLiteral("insert into CONTAS (CONTA, BANCO, DESCRI, SALDO) values ('101', '341', 'BANCO', 0)"));

    ReadTally tally;
    std::vector<std::thread> updaters;
    for (int n = 0; n < kUpdaters; ++n)
        updaters.emplace_back(committingUpdates, location, s.workstationUser(), std::ref(tally));
    std::vector<std::thread> stations;
    for (int n = 0; n < kPostingStations; ++n)
        stations.emplace_back(postingReads, location, s.workstationUser(), reads / kPostingStations, std::ref(tally));
    for (std::thread& t : stations)
        t.join();
    tally.readersDone = true;
    for (std::thread& t : updaters)
        t.join();

    std::printf("FIGURES posting reads: %d reads, %d missed; %d commits by the updating workstations\n",
                tally.reads.load(), tally.missed.load(), tally.commits.load());
    EXPECT_EQ(tally.missed.load(), 0);
    EXPECT_EQ(tally.reads.load(), reads / kPostingStations * kPostingStations);
    EXPECT_GT(tally.commits.load(), 0);
}

} // namespace
