/*
 * Checks, against a real Firebird test database, how Query turns row edits into SQL. The usual
 * path is open(), then edit() or append() to start a pending row, then the Field setters, and last
 * post(), which writes the row, or cancel(), which drops it. Most datasets run in the fixture's
 * transaction, and scalar() reads the tables back through that same transaction, so a test can
 * compare what the dataset holds with what the table holds. Where another user matters, a second
 * attachment commits its change before the dataset writes.
 */
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <limits>

using namespace db;

namespace {

// GoogleTest builds a new fixture for each test, so each starts from customers 1 'Ana' and 2
// 'Bia', and a table LIVRE that is empty and has no key.
class Editing : public ::testing::Test {
protected:
    void SetUp() override {
        t.exec(QStringLiteral("CREATE TABLE CLI (CODIGO INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(30) NOT NULL, "
                              "CIDADE VARCHAR(30), SALDO NUMERIC(15,2), FOTO BLOB SUB_TYPE 0)"));
        t.exec(QStringLiteral("CREATE TABLE LIVRE (A INTEGER, B VARCHAR(10))"));
        t.exec(QStringLiteral("CREATE GENERATOR GEN_CLI_ID"));
        t.exec(QStringLiteral("INSERT INTO CLI (CODIGO, NOME, CIDADE) VALUES (1, 'Ana', 'Natal')"));
        t.exec(QStringLiteral("INSERT INTO CLI (CODIGO, NOME, CIDADE) VALUES (2, 'Bia', 'Recife')"));
        // The generator steps by one, so the first key drawn is 11. Tests that check a generated
        // key rely on this number.
        t.exec(QStringLiteral("SET GENERATOR GEN_CLI_ID TO 10"));
    }
    // Reads in the dataset's own transaction, so uncommitted writes count.
    QVariant scalar(const QString& sql) {
        Statement st(tr, sql);
        st.openCursor();
        // Only the first column of the first row is returned. No row gives an invalid QVariant,
        // which toInt() reads as 0 and toString() as empty text.
        return st.fetch() ? st.value(0) : QVariant();
    }
    testsupport::TestDatabase t;
    // Must stay declared after the database: it is built from it, and members are destroyed in
    // reverse order, so the transaction goes first.
    Transaction tr{t.db()};
};

} // namespace

TEST_F(Editing, AppendDrawsTheGeneratorKeyOnPostAndWritesThrough) {
    Query q(tr, QStringLiteral("SELECT * FROM CLI ORDER BY CODIGO"));
    q.setGeneratorField(QStringLiteral("CODIGO"), QStringLiteral("GEN_CLI_ID"));
    q.open();
    int newRecord = 0;
    // The hook fills CIDADE through the dataset it is handed, so the new row must already accept
    // writes when it runs. The counter checked below proves it ran once for the whole append and
    // post.
    q.onNewRecord = [&](Query& d) {
        ++newRecord;
        d.fieldByName(QStringLiteral("CIDADE")).setAsString(QStringLiteral("Mossoró"));
    };
    q.append();
    EXPECT_EQ(q.state(), DatasetState::Insert);
    EXPECT_EQ(q.recNo(), q.recordCount());   // the new row is the last one held
    q.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("Célia"));
    q.post();
    tr.commitRetaining();
    EXPECT_EQ(newRecord, 1);
    // The drawn key has to come back into the held row, not just reach the table, or later edits
    // of this row could not find it.
    EXPECT_EQ(q.fieldByName(QStringLiteral("CODIGO")).asInteger(), 11);
    EXPECT_EQ(scalar(QStringLiteral("SELECT NOME || '/' || CIDADE FROM CLI WHERE CODIGO = 11")).toString(),
              QStringLiteral("Célia/Mossoró"));

    // A key already filled is left alone.
    q.append();
    q.fieldByName(QStringLiteral("CODIGO")).setAsInteger(50);
    q.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("Duda"));
    q.post();
    EXPECT_EQ(scalar(QStringLiteral("SELECT NOME FROM CLI WHERE CODIGO = 50")).toString(), QStringLiteral("Duda"));
}

TEST_F(Editing, AppendFetchesNoMoreRowsYetTheNewRowStillComesAfterEveryRowOfTheStatement) {
    t.exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 3; BEGIN WHILE (I <= 500) DO BEGIN "
                          "INSERT INTO CLI (CODIGO, NOME) VALUES (:I + 100, 'C' || :I); I = I + 1; END END"));
    Query q(tr, QStringLiteral("SELECT * FROM CLI ORDER BY CODIGO"));
    q.setGeneratorField(QStringLiteral("CODIGO"), QStringLiteral("GEN_CLI_ID"));
    q.open();
    const int held = q.recordCount();
    QList<QPair<int, int>> fetched;
    QObject::connect(&q, &Query::rowsFetched, [&](int first, int last) { fetched.append({first, last}); });

    // Cancelled: nothing was fetched and nothing is left.
    q.append();
    EXPECT_EQ(q.recordCount(), held + 1);
    EXPECT_FALSE(q.fetchedAll());
    q.cancel();
    EXPECT_EQ(q.recordCount(), held);

    q.append();
    EXPECT_EQ(q.recordCount(), held + 1);
    q.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("Zé"));
    q.post();
    // Neither append nor the post made the dataset read ahead: the signal has not fired since it
    // was connected.
    EXPECT_TRUE(fetched.isEmpty());

    // Rows fetched later go before the new row, which stays the current one.
    EXPECT_EQ(q.fetchMore(10), 10);
    ASSERT_EQ(fetched.size(), 1);
    // The signal's range is zero-based and inclusive. The new row sat at index held, so ten
    // fetched rows take held to held + 9 and push it to held + 10.
    EXPECT_EQ(fetched[0], qMakePair(held, held + 9));
    EXPECT_EQ(q.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Zé"));
    EXPECT_EQ(q.recNo(), q.recordCount());

    // Moving forward reaches every row of the statement first, then the new one.
    QList<int> codes;
    for (q.first(); !q.eof(); q.next())
        codes << static_cast<int>(q.fieldByName(QStringLiteral("CODIGO")).asInteger());
    // 500 rows of the statement plus the new one. By CODIGO order 11 would come third, but a
    // posted row keeps its place at the end until the dataset is opened again.
    ASSERT_EQ(codes.size(), 501);
    EXPECT_EQ(codes.mid(0, 3), (QList<int>{1, 2, 103}));
    EXPECT_EQ(codes[499], 600);
    // Still 11 although this was the second append: the cancelled one drew no key, because drawing
    // happens at post.
    EXPECT_EQ(codes.last(), 11);
    EXPECT_TRUE(q.locate(QStringLiteral("CODIGO"), 11));
    EXPECT_EQ(q.recNo(), 501);
}

TEST_F(Editing, ModifyWritesOnlyTheChangedColumnsByTheOldKey) {
    Query q(tr, QStringLiteral("SELECT * FROM CLI ORDER BY CODIGO"));
    q.open();
    // Another attachment changes a column this dataset will not touch.
    auto other = t.attachAnother();
    {
        // The commit has to come before the post below, since an open change by another
        // transaction would hold the row.
        Transaction o(*other);
        Statement(o, QStringLiteral("UPDATE CLI SET CIDADE = 'Olinda' WHERE CODIGO = 1")).execute();
        o.commit();
    }
    q.edit();
    q.fieldByName(QStringLiteral("CODIGO")).setAsInteger(100);   // the key itself may change
    q.fieldByName(QStringLiteral("SALDO")).setAsFloat(10.5);
    q.post();
    // 'Olinda' survives only if the UPDATE leaves CIDADE out; the dataset still held 'Natal' and
    // would have put it back. Finding the row under 100 also shows that the WHERE used the old
    // key, 1.
    EXPECT_EQ(scalar(QStringLiteral("SELECT CIDADE FROM CLI WHERE CODIGO = 100")).toString(), QStringLiteral("Olinda"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT SALDO FROM CLI WHERE CODIGO = 100")).toDouble(), 10.5);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CLI WHERE CODIGO = 1")).toInt(), 0);
}

TEST_F(Editing, ExplicitStatementsTakeNewAndOldValues) {
    Query q(tr, QStringLiteral("SELECT CODIGO, NOME AS APELIDO FROM CLI ORDER BY CODIGO"));
    // Parameters are matched to dataset columns by their name in the result, so the alias APELIDO
    // is used, not NOME. The OLD_ prefix takes the value from before the edit. The added '!'
    // proves that this statement ran and not a generated one.
    q.setModifySql(QStringLiteral("UPDATE CLI SET NOME = :APELIDO || '!' WHERE CODIGO = :OLD_CODIGO"));
    q.setDeleteSql(QStringLiteral("DELETE FROM CLI WHERE CODIGO = :OLD_CODIGO"));
    q.setInsertSql(QStringLiteral("INSERT INTO CLI (CODIGO, NOME) VALUES (:CODIGO, :APELIDO)"));
    q.open();
    q.edit();
    q.fieldByName(QStringLiteral("APELIDO")).setAsString(QStringLiteral("Aninha"));
    q.post();
    EXPECT_EQ(scalar(QStringLiteral("SELECT NOME FROM CLI WHERE CODIGO = 1")).toString(), QStringLiteral("Aninha!"));
    q.next();
    q.remove();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CLI")).toInt(), 1);
    // The removed row leaves the held rows as well as the table, so both counts drop from 2 to 1.
    EXPECT_EQ(q.recordCount(), 1);
    q.append();
    q.fieldByName(QStringLiteral("CODIGO")).setAsInteger(7);
    q.fieldByName(QStringLiteral("APELIDO")).setAsString(QStringLiteral("Sete"));
    q.post();
    EXPECT_EQ(scalar(QStringLiteral("SELECT NOME FROM CLI WHERE CODIGO = 7")).toString(), QStringLiteral("Sete"));
}

// With no key, the row is found by comparing the old value of each column. Whichever row sorts
// first, either the update or the delete must match a NULL in B, which a plain = never does.
TEST_F(Editing, ATableWithoutKeyIsWrittenByEveryColumnItHeld) {
    t.exec(QStringLiteral("INSERT INTO LIVRE VALUES (1, 'x')"));
    t.exec(QStringLiteral("INSERT INTO LIVRE VALUES (1, NULL)"));
    Query q(tr, QStringLiteral("SELECT * FROM LIVRE ORDER BY B"));
    q.open();
    q.edit();
    q.fieldByName(QStringLiteral("A")).setAsInteger(2);
    q.post();
    q.next();
    q.remove();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LIVRE")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT A FROM LIVRE")).toInt(), 2);
}

TEST_F(Editing, CancelDropsANewRowAndRestoresAnEditedOne) {
    Query q(tr, QStringLiteral("SELECT * FROM CLI ORDER BY CODIGO"));
    q.open();
    q.append();
    q.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("Zé"));
    q.cancel();
    // Back on the row before the new one: the last row fetched, as append fetches no more.
    EXPECT_EQ(q.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Ana"));
    q.fetchAll();
    // The count is just the two fixture rows, so the cancelled row was dropped and not merely
    // skipped.
    EXPECT_EQ(q.recordCount(), 2);
    q.first();
    q.edit();
    q.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("Outra"));
    EXPECT_TRUE(q.isModified());
    // The old value stays beside the typed one until the edit ends; cancel() below brings it back.
    EXPECT_EQ(q.fieldByName(QStringLiteral("NOME")).oldValue().toString(), QStringLiteral("Ana"));
    q.cancel();
    EXPECT_EQ(q.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Ana"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CLI")).toInt(), 2);
}

TEST_F(Editing, RequiredFieldsAndFailedWritesLeaveTheRowInEdit) {
    Query q(tr, QStringLiteral("SELECT * FROM CLI ORDER BY CODIGO"));
    q.setGeneratorField(QStringLiteral("CODIGO"), QStringLiteral("GEN_CLI_ID"));
    // The label is set before open(), so fields can be reached on a closed dataset. The error
    // message must name the field by this label and not by its column name.
    q.fieldByName(QStringLiteral("NOME")).setDisplayLabel(QStringLiteral("Nome"));
    q.open();
    q.append();
    q.fieldByName(QStringLiteral("NOME")).setAsString(QString());   // empty text is null
    try {
        q.post();
        // FAIL() returns from the test by default and does not throw, so the catch below cannot
        // swallow it.
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("O campo 'Nome' deve ter um valor."));
    }
    EXPECT_EQ(q.state(), DatasetState::Insert);
    q.fieldByName(QStringLiteral("CODIGO")).setAsInteger(1);   // a key that exists
    q.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("Repetida"));
    try {
        q.post();
        FAIL();
    } catch (const Error& e) {
        EXPECT_TRUE(e.isUniqueViolation());
    }
    // A write refused by the server must leave the same state as a missing value found beforehand,
    // so the user can correct the row and post again.
    EXPECT_EQ(q.state(), DatasetState::Insert);
    // Undoes the transaction's work but keeps its context, and the dataset must still be able to
    // fetch both rows afterwards.
    tr.rollbackRetaining();
    q.cancel();
    q.fetchAll();
    EXPECT_EQ(q.recordCount(), 2);
}

TEST_F(Editing, BeforePostCanAbandonThePost) {
    Query q(tr, QStringLiteral("SELECT * FROM CLI"));
    q.open();
    q.beforePost = [](Query& d) {
        if (d.fieldByName(QStringLiteral("NOME")).asString().isEmpty())
            throw Abort();
    };
    q.edit();
    q.fieldByName(QStringLiteral("NOME")).clear();
    // NOME is also a required column, so getting Abort and not the missing-value error shows that
    // the hook runs before that check.
    EXPECT_THROW(q.post(), Abort);
    EXPECT_EQ(q.state(), DatasetState::Edit);
}

TEST_F(Editing, EditingAnEmptyDatasetStartsANewRow) {
    Query q(tr, QStringLiteral("SELECT * FROM CLI WHERE CODIGO < 0"));
    q.open();
    q.edit();
    EXPECT_EQ(q.state(), DatasetState::Insert);
    // CODIGO and NOME are still empty here, so a close that tried to post would throw. Closing
    // drops the pending row instead.
    q.close();
    EXPECT_EQ(q.state(), DatasetState::Inactive);
    EXPECT_THROW(q.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("y")), Error);
}

TEST_F(Editing, MovingToAnotherRowPostsPendingChanges) {
    Query q(tr, QStringLiteral("SELECT * FROM CLI ORDER BY CODIGO"));
    q.open();
    q.edit();
    q.fieldByName(QStringLiteral("CIDADE")).setAsString(QStringLiteral("Caicó"));
    // No post() is called: next() must write the pending row before it moves, and the state
    // returns to Browse.
    q.next();
    EXPECT_EQ(q.state(), DatasetState::Browse);
    EXPECT_EQ(scalar(QStringLiteral("SELECT CIDADE FROM CLI WHERE CODIGO = 1")).toString(), QStringLiteral("Caicó"));
}

TEST_F(Editing, BlobsAreWrittenAndRefreshReadsTheRowAgain) {
    Query q(tr, QStringLiteral("SELECT * FROM CLI ORDER BY CODIGO"));
    q.open();
    q.edit();
    // The length is given because the data holds zero bytes; without it the array would stop at
    // the first one, after 4 bytes instead of 11.
    const QByteArray jpeg("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11);
    q.fieldByName(QStringLiteral("FOTO")).setAsBytes(jpeg);
    q.post();
    // Ends the hold on row 1 so the other attachment can update it, while the dataset stays open
    // on the same row.
    tr.commitRetaining();
    auto other = t.attachAnother();
    {
        Transaction o(*other);
        Statement(o, QStringLiteral("UPDATE CLI SET SALDO = 99.9 WHERE CODIGO = 1")).execute();
        o.commit();
    }
    // The dataset shows its own held copy, so the other user's committed 99.9 stays unseen until
    // refresh() reads the row again.
    EXPECT_TRUE(q.fieldByName(QStringLiteral("SALDO")).isNull());
    q.refresh();
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("SALDO")).asFloat(), 99.9);
    EXPECT_EQ(q.fieldByName(QStringLiteral("FOTO")).asBytes(), jpeg);
}

TEST_F(Editing, AutoCommitTransactionsCommitEveryPost) {
    Transaction autoTr(t.db());
    autoTr.setAutoCommit(true);
    Query q(autoTr, QStringLiteral("SELECT * FROM CLI ORDER BY CODIGO"));
    q.open();
    q.edit();
    q.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("Já gravado"));
    q.post();
    // A separate attachment sees only committed data, so finding the new name proves that post()
    // committed without an explicit call. The dataset must also stay open through that commit.
    auto other = t.attachAnother();
    Transaction o(*other);
    Statement st(o, QStringLiteral("SELECT NOME FROM CLI WHERE CODIGO = 1"));
    st.openCursor();
    ASSERT_TRUE(st.fetch());
    EXPECT_EQ(st.value(0).toString(), QStringLiteral("Já gravado"));
    EXPECT_TRUE(q.isActive());
}

TEST_F(Editing, OpenRunsStatementsThatGiveNoRows) {
    Query q(tr, QStringLiteral("DELETE FROM CLI WHERE CODIGO = :C"));
    q.setParam(QStringLiteral("C"), 2);
    q.open();
    // The DELETE runs inside open(), but with no result set there is nothing to browse, so the
    // dataset stays inactive.
    EXPECT_FALSE(q.isActive());
    q.setSql(QStringLiteral("UPDATE CLI SET CIDADE = 'x'"));
    // The result is the number of rows affected: one, because customer 2 was deleted just above.
    EXPECT_EQ(q.execSql(), 1u);
    tr.commit();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CLI")).toInt(), 1);
}

TEST_F(Editing, WritingWhileBrowsingIsRefused) {
    Query q(tr, QStringLiteral("SELECT * FROM CLI"));
    q.open();
    EXPECT_THROW(q.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("x")), Error);
    Query joined(tr, QStringLiteral("SELECT C.NOME, L.B FROM CLI C, LIVRE L"));
    joined.open();
    // LIVRE is empty, so the join gives no rows and edit() starts a new one. NOME, the only NOT
    // NULL column selected, gets a value, so a missing value is not why post() fails.
    joined.edit();
    joined.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("x"));
    EXPECT_THROW(joined.post(), Error);   // two tables: no statement to write with
}

TEST_F(Editing, ColumnsJoinedFromAnotherTableNeedNoValue) {
    t.exec(QStringLiteral("CREATE TABLE VENDA (CODIGO INTEGER NOT NULL PRIMARY KEY, CODCLI INTEGER)"));
    Query q(tr, QStringLiteral("SELECT V.CODIGO, V.CODCLI, C.NOME FROM VENDA V LEFT JOIN CLI C ON C.CODIGO = V.CODCLI"));
    // Names the one table to write to when the statement joins several. Required checks then cover
    // its columns only; NOME is NOT NULL in CLI but belongs to the join.
    q.setUpdateTable(QStringLiteral("VENDA"));
    q.open();
    q.append();
    q.fieldByName(QStringLiteral("CODIGO")).setAsInteger(1);
    q.fieldByName(QStringLiteral("CODCLI")).setAsInteger(99);   // no such customer: NOME stays empty
    q.post();
    EXPECT_EQ(scalar(QStringLiteral("SELECT CODCLI FROM VENDA WHERE CODIGO = 1")).toInt(), 99);
    q.append();
    EXPECT_THROW(q.post(), Error);   // the table's own key is still required
    q.cancel();
}

TEST_F(Editing, AnUpdateOrDeleteOfARowAnotherWorkstationDeletedIsAConflictAndChangesNothing) {
    Query q(tr, QStringLiteral("SELECT * FROM CLI ORDER BY CODIGO"));
    q.open();
    auto other = t.attachAnother();
    {
        Transaction theirs(*other);
        Statement(theirs, QStringLiteral("DELETE FROM CLI WHERE CODIGO = 1")).execute();
        theirs.commit();
    }
    q.edit();
    q.fieldByName(QStringLiteral("CIDADE")).setAsString(QStringLiteral("Caicó"));
    try {
        q.post();
        FAIL() << "the update of a deleted row was reported as done";
    } catch (const Error& e) {
        // The statement itself succeeds on the server but touches no row, and that has to be
        // reported as a conflict instead of passing silently.
        EXPECT_TRUE(e.isUpdateConflict());
        EXPECT_TRUE(e.message().contains(QStringLiteral("outro usuário"))) << e.message().toStdString();
    }
    EXPECT_EQ(q.state(), DatasetState::Edit);   // the user's typing is still there
    EXPECT_EQ(q.fieldByName(QStringLiteral("CIDADE")).asString(), QStringLiteral("Caicó"));
    q.cancel();
    try {
        q.remove();
        FAIL() << "the delete of a deleted row was reported as done";
    } catch (const Error& e) {
        EXPECT_TRUE(e.isUpdateConflict());
    }
    EXPECT_EQ(q.fieldByName(QStringLiteral("CODIGO")).asInteger(), 1);   // still on the row
    q.last();
    // Row 1 is gone from the table but still held here, so with 'Bia' fetched by last() the count
    // is 2.
    EXPECT_EQ(q.recordCount(), 2);
}

TEST_F(Editing, WithoutAKeyOneOfTwoLikeRowsIsChangedAndDeleted) {
    t.exec(QStringLiteral("INSERT INTO LIVRE VALUES (1, 'x')"));
    t.exec(QStringLiteral("INSERT INTO LIVRE VALUES (1, 'x')"));
    Query q(tr, QStringLiteral("SELECT * FROM LIVRE"));
    q.open();
    q.edit();
    q.fieldByName(QStringLiteral("B")).setAsString(QStringLiteral("y"));
    q.post();
    // Comparing each column matches both identical rows, so a count of 1 shows the update was held
    // to a single row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LIVRE WHERE B = 'y'")).toInt(), 1);
    q.next();
    q.remove();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LIVRE")).toInt(), 1);
}

TEST_F(Editing, TextSetFromCodeIsCutToItsColumnAndNumbersAsTextFollowTheBrazilianRules) {
    Query q(tr, QStringLiteral("SELECT * FROM CLI ORDER BY CODIGO"));
    q.open();
    q.edit();
    // A name longer than its column (VARCHAR(30)) is cut to the column's width in characters.
    q.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("Marmoraria São João do Seridó Ltda."));
    // The kept text is exactly 30 characters, the last being the space before "Ltda.". Its three
    // accented letters take two bytes each in UTF-8, so a cut by bytes would end sooner.
    EXPECT_EQ(q.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Marmoraria São João do Seridó "));
    struct Case {
        const char* text;
        bool accepted;
        double value;
    };
    // A dot only groups thousands and a comma marks decimals: "1.500" is 1500, while "1.5" is
    // refused because three digits must follow a dot. The last three are forms that common number
    // parsers accept.
    for (const Case& c : {Case{"1.234,56", true, 1234.56}, Case{"1.500", true, 1500}, Case{"1,5", true, 1.5},
                          Case{"1.5", false, 0}, Case{"1e5", false, 0}, Case{"nan", false, 0}, Case{"-inf", false, 0}}) {
        Field& saldo = q.fieldByName(QStringLiteral("SALDO"));
        // A known value goes in first, so a refused text can be shown to leave the field as it
        // was.
        saldo.setAsFloat(7);
        if (c.accepted) {
            saldo.setAsString(QString::fromLatin1(c.text));
            EXPECT_DOUBLE_EQ(saldo.asFloat(), c.value) << c.text;
        } else {
            EXPECT_THROW(saldo.setAsString(QString::fromLatin1(c.text)), Error) << c.text;
            EXPECT_DOUBLE_EQ(saldo.asFloat(), 7) << c.text;
        }
    }
    EXPECT_THROW(q.fieldByName(QStringLiteral("SALDO")).setAsFloat(std::numeric_limits<double>::quiet_NaN()), Error);
    EXPECT_THROW(q.fieldByName(QStringLiteral("CODIGO")).setAsFloat(std::numeric_limits<double>::infinity()), Error);
    // The last case was refused, so SALDO is posted as 7, and CODIGO is still 1 because the
    // infinite value never reached it.
    q.post();
    EXPECT_EQ(scalar(QStringLiteral("SELECT NOME FROM CLI WHERE CODIGO = 1")).toString(),
              QStringLiteral("Marmoraria São João do Seridó "));
}
