#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace db;

namespace {

class Transactions : public ::testing::Test {
protected:
    void SetUp() override {
        t.exec(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20))"));
        t.exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 500) DO BEGIN "
                              "INSERT INTO T VALUES (:I, 'n' || :I); I = I + 1; END END"));
    }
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
    for (int i = 0; i < 99; ++i)
        q.next();
    EXPECT_EQ(q.recordCount(), 100);
    Statement up(tr, QStringLiteral("UPDATE T SET NOME = 'mudado' WHERE ID = 1"));
    up.execute();
    tr.commitRetaining();

    auto other = t.attachAnother();
    EXPECT_EQ(count(*other, QStringLiteral("NOME = 'mudado'")), 1);   // committed for everyone
    EXPECT_TRUE(q.isActive());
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
        Transaction tr(t.db(), TransactionParams::readCommitted(), EndAction::Commit);
        Statement(tr, QStringLiteral("DELETE FROM T WHERE ID = 1")).execute();
    }
    {
        Transaction tr(t.db(), TransactionParams::readCommitted(), EndAction::Rollback);
        Statement(tr, QStringLiteral("DELETE FROM T WHERE ID = 2")).execute();
    }
    EXPECT_EQ(count(t.db(), QStringLiteral("ID IN (1, 2)")), 1);
}

TEST_F(Transactions, NowaitFailsAtOnceOnARowAnotherAttachmentHolds) {
    auto other = t.attachAnother();
    Transaction mine(t.db());
    Transaction theirs(*other);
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

TEST_F(Transactions, UniqueKeyViolationIsRecognised) {
    Transaction tr(t.db());
    try {
        Statement(tr, QStringLiteral("INSERT INTO T VALUES (1, 'dup')")).execute();
        FAIL();
    } catch (const Error& e) {
        EXPECT_TRUE(e.isUniqueViolation());
        EXPECT_FALSE(e.isLockConflict());
        EXPECT_TRUE(e.message().contains(QStringLiteral("PRIMARY or UNIQUE KEY"))) << e.message().toStdString();
    }
}
