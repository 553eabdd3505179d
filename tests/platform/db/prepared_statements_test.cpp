#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/PreparedStatements.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace db;

namespace {

const QString kByKey = QStringLiteral("SELECT NOME FROM T WHERE ID = :ID");

class KeptStatements : public ::testing::Test {
protected:
    void SetUp() override {
        t.exec(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20))"));
        t.exec(QStringLiteral("INSERT INTO T VALUES (1, 'um')"));
        t.exec(QStringLiteral("INSERT INTO T VALUES (2, 'dois')"));
    }
    QString nameOf(Transaction& tr, int id) {
        Statement st(tr, kByKey);
        st.bind(QStringLiteral("ID"), id);
        return st.firstRow().value(QStringLiteral("NOME")).toString();
    }
    PreparedStatements& kept() { return t.db().preparedStatements(); }
    testsupport::TestDatabase t;
};

} // namespace

TEST_F(KeptStatements, AStatementOfAKeepingTransactionServesTheNextOneOfTheSameTextInAnyTransaction) {
    {
        Transaction posting(t.db(), TransactionParams::posting());
        posting.keepStatementsPrepared();
        EXPECT_EQ(nameOf(posting, 1), QStringLiteral("um"));
        Statement up(posting, QStringLiteral("UPDATE T SET NOME = :N WHERE ID = :ID"));
        up.bind(QStringLiteral("N"), QStringLiteral("novo"));
        up.bind(QStringLiteral("ID"), 2);
        up.execute();
        posting.rollback();
    }
    EXPECT_EQ(kept().size(), 2);
    Transaction window(t.db());   // read committed, split into a reading and a writing side
    window.keepStatementsPrepared();
    {
        Statement st(window, kByKey);
        EXPECT_EQ(kept().size(), 1);   // taken out while in use
        st.bind(QStringLiteral("ID"), 2);
        EXPECT_EQ(st.firstRow().value(QStringLiteral("NOME")).toString(), QStringLiteral("dois"));   // rolled back
    }
    EXPECT_EQ(kept().size(), 2);
    Statement up(window, QStringLiteral("UPDATE T SET NOME = :N WHERE ID = :ID"));
    up.bind(QStringLiteral("N"), QStringLiteral("outro"));
    up.bind(QStringLiteral("ID"), 1);
    up.execute();
    window.commit();
    Transaction plain(t.db());
    EXPECT_EQ(nameOf(plain, 1), QStringLiteral("outro"));
    EXPECT_EQ(kept().size(), 1);   // a plain transaction's statements are freed
}

TEST_F(KeptStatements, TwoInUseAtOnceEachRunTheirOwnCursorAndOneIsKept) {
    Transaction tr(t.db(), TransactionParams::posting());
    tr.keepStatementsPrepared();
    const QString all = QStringLiteral("SELECT ID FROM T WHERE ID >= :FROM ORDER BY ID");
    {
        Statement outer(tr, all);
        outer.bind(QStringLiteral("FROM"), 1);
        outer.openCursor();
        int rows = 0;
        while (outer.fetch()) {
            Statement inner(tr, all);
            inner.bind(QStringLiteral("FROM"), outer.value(0).toInt());
            inner.openCursor();
            while (inner.fetch())
                ++rows;
        }
        EXPECT_EQ(rows, 3);   // 1: 1 and 2; 2: 2
    }
    EXPECT_EQ(kept().size(), 1);
}

TEST_F(KeptStatements, ChangingTheSchemaFreesThemAndOneInUseThenIsFreedWhenDone) {
    auto inUse = std::make_unique<Transaction>(t.db(), TransactionParams::posting());
    inUse->keepStatementsPrepared();
    {
        Statement st(*inUse, QStringLiteral("SELECT * FROM T"));
        EXPECT_EQ(st.columns().size(), 2);
    }
    auto held = std::make_unique<Statement>(*inUse, kByKey);
    EXPECT_EQ(kept().size(), 1);
    inUse->commit();
    t.exec(QStringLiteral("ALTER TABLE T ADD EMAIL VARCHAR(40)"));
    EXPECT_EQ(kept().size(), 0);
    held.reset();
    EXPECT_EQ(kept().size(), 0);

    Transaction tr(t.db(), TransactionParams::posting());
    tr.keepStatementsPrepared();
    Statement st(tr, QStringLiteral("SELECT * FROM T"));
    EXPECT_EQ(st.columns().size(), 3);   // prepared again: the new column is there
}

TEST_F(KeptStatements, TheLeastRecentlyUsedGoBeyondTheCapacityAndDetachingFreesTheRest) {
    Transaction tr(t.db(), TransactionParams::posting());
    tr.keepStatementsPrepared();
    for (int i = 0; i < 70; ++i) {
        Statement st(tr, QStringLiteral("SELECT %1 FROM T WHERE ID = :ID").arg(i));
        st.bind(QStringLiteral("ID"), 1);
        EXPECT_EQ(st.firstRow().size(), 1);
    }
    EXPECT_EQ(kept().size(), 64);
    {
        Statement newest(tr, QStringLiteral("SELECT 69 FROM T WHERE ID = :ID"));
        Statement oldest(tr, QStringLiteral("SELECT 0 FROM T WHERE ID = :ID"));
        EXPECT_EQ(kept().size(), 63);   // the newest was kept, the oldest was not
    }
    tr.commit();
    t.db().detach();
    EXPECT_EQ(kept().size(), 0);
}
