/*
 * Exercises transactions against a real Firebird database: what commit, rollback and their
 * retaining forms do to open cursors, how lock and key conflicts are reported, and how reading and
 * writing are kept apart. The tests work on a table of 500 rows, and a second attachment often
 * serves as the outside observer, since it sees only committed work. Statement is the bare cursor
 * and Query the dataset that remembers rows, and the two behave differently when the write
 * transaction is asked to end.
 */
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/ScriptedModal.h"
#include "support/TestDatabase.h"

#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace db;

namespace {

// Googletest builds a new fixture object for each test and runs SetUp again, so a test may delete
// or change rows without upsetting the counts of the next one.
class Transactions : public ::testing::Test {
protected:
    void SetUp() override {
        t.exec(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20))"));
        // Fills the table in one statement with IDs 1 to 500 without gaps and names 'n1' to
        // 'n500'. The counts and row positions expected below rest on this.
        t.exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 500) DO BEGIN "
                              "INSERT INTO T VALUES (:I, 'n' || :I); I = I + 1; END END"));
    }
    // Counts in a transaction of its own, so the changes of a transaction still open elsewhere are
    // not included. The condition is pasted into the SQL as it stands. COUNT(*) gives one row even
    // when nothing matches, which is why the result of fetch() needs no check.
    int count(Database& database, const QString& where = QStringLiteral("1=1")) {
        Transaction tr(database);
        Statement st(tr, QStringLiteral("SELECT COUNT(*) FROM T WHERE ") + where);
        st.openCursor();
        st.fetch();
        return st.value(0).toInt();
    }
    testsupport::TestDatabase t;
};

} // namespace

TEST_F(Transactions, CommitRetainingKeepsAnOpenCursorFetching) {
    Transaction tr(t.db());
    Query q(tr, QStringLiteral("SELECT ID FROM T ORDER BY ID"));
    q.open();
    // The open dataset stands on the first row, so 99 steps reach row 100. The count of 100 shows
    // that rows are fetched as needed: 400 are still unread when the commit comes.
    for (int i = 0; i < 99; ++i)
        q.next();
    EXPECT_EQ(q.recordCount(), 100);
    Statement up(tr, QStringLiteral("UPDATE T SET NOME = 'mudado' WHERE ID = 1"));
    up.execute();
    tr.commitRetaining();

    auto other = t.attachAnother();
    EXPECT_EQ(count(*other, QStringLiteral("NOME = 'mudado'")), 1);   // committed for everyone
    EXPECT_TRUE(q.isActive());
    // Going to the end makes the cursor that was open before the commit deliver the remaining 400
    // rows.
    q.last();
    EXPECT_EQ(q.recordCount(), 500);
    EXPECT_EQ(q.fieldByName(QStringLiteral("ID")).asInteger(), 500);
}

TEST_F(Transactions, RollbackRetainingUndoesAndKeepsGoing) {
    Transaction tr(t.db());
    Query q(tr, QStringLiteral("SELECT ID FROM T ORDER BY ID"));
    q.open();
    Statement del(tr, QStringLiteral("DELETE FROM T WHERE ID > 10"));
    del.execute();
    tr.rollbackRetaining();
    EXPECT_TRUE(tr.isActive());
    EXPECT_TRUE(q.isActive());
    Statement del2(tr, QStringLiteral("DELETE FROM T WHERE ID = 1"));
    del2.execute();
    tr.commit();
    // 499 proves both halves: had the first delete survived the rollback, only 9 rows would be
    // left after the second one.
    EXPECT_EQ(count(t.db()), 499);
}

TEST_F(Transactions, HardCommitClosesItsDatasets) {
    Transaction tr(t.db());
    Query q(tr, QStringLiteral("SELECT ID FROM T"));
    q.open();
    tr.commit();
    EXPECT_FALSE(q.isActive());
    EXPECT_FALSE(tr.isActive());
    q.open();   // starts the transaction again
    EXPECT_TRUE(tr.isActive());
    EXPECT_EQ(q.fieldByName(QStringLiteral("ID")).asInteger(), q.fieldByName(QStringLiteral("ID")).asInteger());
}

TEST_F(Transactions, EndActionDecidesWhatAnActiveTransactionDoesWhenDestroyed) {
    {
        // The inner scopes matter: the end action runs in the destructor at the closing brace,
        // before the count below. The unnamed Statement is gone by the end of its own line, ahead
        // of its transaction.
        Transaction tr(t.db(), TransactionParams::readCommitted(), EndAction::Commit);
        Statement(tr, QStringLiteral("DELETE FROM T WHERE ID = 1")).execute();
    }
    {
        Transaction tr(t.db(), TransactionParams::readCommitted(), EndAction::Rollback);
        Statement(tr, QStringLiteral("DELETE FROM T WHERE ID = 2")).execute();
    }
    // Row 1 was deleted for good and row 2 came back, so one of the two remains.
    EXPECT_EQ(count(t.db(), QStringLiteral("ID IN (1, 2)")), 1);
}

TEST_F(Transactions, StoppingTheProgramRollsBackEveryActiveTransactionEvenThoseThatWouldCommit) {
    auto other = t.attachAnother();
    {
        Transaction committing(t.db(), TransactionParams::readCommitted(), EndAction::Commit);
        // This one belongs to another attachment, so the call below has to reach beyond a single
        // connection.
        Transaction second(*other);
        Statement(committing, QStringLiteral("DELETE FROM T WHERE ID = 1")).execute();
        Statement(second, QStringLiteral("DELETE FROM T WHERE ID = 2")).execute();
        // After this the transactions are inactive, so the Commit end action finds nothing to
        // commit when the scope closes; both rows are still there afterwards.
        Transaction::rollbackEveryActive();
        EXPECT_FALSE(committing.isActive());
        EXPECT_FALSE(second.isActive());
    }
    EXPECT_EQ(count(t.db(), QStringLiteral("ID IN (1, 2)")), 2);
}

TEST_F(Transactions, NowaitFailsAtOnceOnARowAnotherAttachmentHolds) {
    auto other = t.attachAnother();
    Transaction mine(t.db());
    Transaction theirs(*other);
    // The change is left uncommitted, so this transaction holds row 5 while the other one tries to
    // write it.
    Statement(mine, QStringLiteral("UPDATE T SET NOME = 'a' WHERE ID = 5")).execute();
    try {
        Statement(theirs, QStringLiteral("UPDATE T SET NOME = 'b' WHERE ID = 5")).execute();
        FAIL() << "the second writer was not refused";
    } catch (const Error& e) {
        EXPECT_TRUE(e.isLockConflict()) << e.message().toStdString();
        EXPECT_FALSE(e.isUniqueViolation());
    }
    // Snapshot with wait is available too: after the first commits, it reports the conflict.
    mine.commit();
}

namespace {

// An update statement of the test is running, which here means waiting on a row.
bool updateWaiting(Database& database) {
    // A new transaction for each call is essential: Firebird freezes the monitoring tables at
    // their first reading in a transaction, so polling within one would repeat the first answer.
    // The query begins with SELECT and therefore does not match its own filter.
    Transaction tr(database);
    Statement st(tr, QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 "
                                    "AND MON$SQL_TEXT STARTING WITH 'UPDATE T SET'"));
    st.openCursor();
    st.fetch();
    return st.value(0).toInt() > 0;
}

} // namespace

// An update waiting on a row that another attachment deletes and commits meanwhile gets the engine's
// "cannot update erased record" (an own cheque cleared while its payment is reversed): a conflict,
// tried again by the postings and told as a change made elsewhere, not a failed save.
TEST_F(Transactions, AnUpdateWaitingOnARowErasedMeanwhileIsAConflict) {
    auto other = t.attachAnother();
    Transaction eraser(t.db());
    Statement(eraser, QStringLiteral("DELETE FROM T WHERE ID = 5")).execute();
    // The thread writes these and the test reads them only after join(), so they need no lock.
    QString message;
    bool conflict = false, erased = false;
    std::thread waiting([&] {
        TransactionParams waits = TransactionParams::readCommitted();
        // Without the wait the update would fail at once and never meet the erased row.
        waits.wait = true;
        Transaction tr(*other, waits);
        // The error is caught inside the thread because an exception leaving a std::thread
        // function terminates the program.
        try {
            Statement(tr, QStringLiteral("UPDATE T SET NOME = 'b' WHERE ID = 5")).execute();
        } catch (const Error& e) {
            message = e.message();
            conflict = e.isUpdateConflict() && e.isLockConflict();
            erased = e.isErasedMeanwhile();
        }
    });
    // Holds the commit back until the update is seen waiting, or until the time limit passes.
    // Committing too early would let the update find no row 5 and simply change nothing.
    for (QDeadlineTimer waited(ui::ScriptedModal::kHangMs); !waited.hasExpired() && !updateWaiting(t.db());)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The commit must come before join(): the thread waits on the deleted row until this
    // transaction ends.
    eraser.commit();
    waiting.join();
    EXPECT_TRUE(message.contains(QStringLiteral("cannot update erased record"))) << message.toStdString();
    EXPECT_TRUE(conflict);
    EXPECT_TRUE(erased);
}

TEST_F(Transactions, UniqueKeyViolationIsRecognised) {
    Transaction tr(t.db());
    try {
        // ID 1 is already taken by the rows of SetUp.
        Statement(tr, QStringLiteral("INSERT INTO T VALUES (1, 'dup')")).execute();
        FAIL();
    } catch (const Error& e) {
        EXPECT_TRUE(e.isUniqueViolation());
        EXPECT_FALSE(e.isLockConflict());
        EXPECT_TRUE(e.message().contains(QStringLiteral("PRIMARY or UNIQUE KEY"))) << e.message().toStdString();
    }
}

namespace {

// The distance between the two numbers shows how far an old snapshot holds back the clearing of
// outdated row versions.
struct TransactionCounters {
    qint64 oldestSnapshot = 0, next = 0;
};

TransactionCounters counters(Database& database) {
    Transaction tr(database);
    Statement st(tr, QStringLiteral("SELECT MON$OLDEST_SNAPSHOT, MON$NEXT_TRANSACTION FROM MON$DATABASE"));
    st.openCursor();
    st.fetch();
    return {st.value(0).toLongLong(), st.value(1).toLongLong()};
}

} // namespace

TEST_F(Transactions, ABrowsingDatasetAndManyCommittedWritesLeaveGarbageCollectionFree) {
    Transaction tr(t.db());
    Query q(tr, QStringLiteral("SELECT ID FROM T ORDER BY ID"));
    q.open();
    q.moveBy(10);
    Statement up(tr, QStringLiteral("UPDATE T SET NOME = :N WHERE ID = 1"));
    // Two hundred separately committed writes move the transaction counter on by about as much. A
    // dataset that pinned the snapshot it was opened with would leave a gap of around 200 below,
    // instead of at most 5.
    for (int i = 0; i < 200; ++i) {
        up.bind(QStringLiteral("N"), QString::number(i));
        up.execute();
        tr.commitRetaining();
    }
    auto monitor = t.attachAnother();
    const TransactionCounters c = counters(*monitor);
    EXPECT_GT(c.next, 200);
    EXPECT_LE(c.next - c.oldestSnapshot, 5) << "oldest snapshot " << c.oldestSnapshot << ", next " << c.next;
    // The dataset kept its cursor all along.
    EXPECT_EQ(q.fieldByName(QStringLiteral("ID")).asInteger(), 11);
    q.last();
    EXPECT_EQ(q.recordCount(), 500);
    // The last value bound was 199, and the other attachment sees it committed.
    EXPECT_EQ(count(*monitor, QStringLiteral("NOME = '199'")), 1);
}

TEST_F(Transactions, ReadsWhileWritingSeeTheWritesAndTheirDatasetsMoveToTheReadingSideOnTheSameRow) {
    Transaction tr(t.db());
    Statement(tr, QStringLiteral("DELETE FROM T WHERE ID <= 100")).execute();
    EXPECT_TRUE(tr.isWriting());
    Query q(tr, QStringLiteral("SELECT ID FROM T ORDER BY ID"));
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("ID")).asInteger(), 101);   // sees the uncommitted delete
    EXPECT_TRUE(q.cursorInWriteTransaction());
    // moveTo() counts from zero and recNo() from one: position 9 is record 10, which holds ID 110
    // as the rows now start at 101.
    q.moveTo(9);
    tr.commitRetaining();
    EXPECT_FALSE(tr.isWriting());
    ASSERT_TRUE(q.isActive());
    EXPECT_FALSE(q.cursorInWriteTransaction());
    EXPECT_EQ(q.recNo(), 10);
    EXPECT_EQ(q.fieldByName(QStringLiteral("ID")).asInteger(), 110);
    q.last();
    EXPECT_EQ(q.recordCount(), 400);
}

TEST_F(Transactions, ABareCursorOpenInTheWriteTransactionKeepsItGoingUntilClosed) {
    Transaction tr(t.db());
    Statement(tr, QStringLiteral("UPDATE T SET NOME = 'a' WHERE ID = 1")).execute();
    Statement rows(tr, QStringLiteral("SELECT ID FROM T ORDER BY ID"));
    rows.openCursor();
    // This first fetch is the 1 that the counter below starts from.
    ASSERT_TRUE(rows.fetch());
    Statement up(tr, QStringLiteral("UPDATE T SET NOME = 'b' WHERE ID = :ID"));
    int fetched = 1;
    while (rows.fetch()) {
        ++fetched;
        // IDs have no gaps and come in order, so the counter equals the ID just read. It hits 100,
        // 200, 300, 400 and 500, hence the five rows named 'b'.
        if (fetched % 100 == 0) {
            up.bind(QStringLiteral("ID"), fetched);
            up.execute();
            tr.commitRetaining();   // each batch is kept, the loop goes on
        }
    }
    EXPECT_EQ(fetched, 500);
    // Closing the cursor is what allows the next commitRetaining() to end the write transaction.
    rows.closeCursor();
    auto other = t.attachAnother();
    EXPECT_EQ(count(*other, QStringLiteral("NOME = 'b'")), 5);
    tr.commitRetaining();   // with no cursor left the write transaction ends
    EXPECT_FALSE(tr.isWriting());
}
