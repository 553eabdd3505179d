/*
 * Tests the store of prepared statements that a Database keeps for reuse. A statement made in a
 * transaction that called keepStatementsPrepared is taken from the store by its text, or prepared
 * if none is there, and goes back when it is destroyed; a schema change, the capacity or a detach
 * frees what is stored. The first tests follow the store's size step by step. The later ones run
 * lists of steps on two fresh databases, on one of which the store is emptied before each step,
 * and require both to see the same.
 */
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/FbClient.h"
#include "platform/db/PreparedStatements.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "support/FirstValue.h"
#include "support/TestDatabase.h"

#include <firebird/Interface.h>
#include <ibase.h>
#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace db;

namespace {

// Statements are matched by their text, so the tests share this constant to be sure of asking for
// the same one.
const QString kByKey = QStringLiteral("SELECT NOME FROM T WHERE ID = :ID");

// Gives each test a fresh database with two committed rows. kept() is the store of the main
// attachment only; other attachments have their own.
class KeptStatements : public ::testing::Test {
protected:
    void SetUp() override {
        t.exec(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20))"));
        t.exec(QStringLiteral("INSERT INTO T VALUES (1, 'um')"));
        t.exec(QStringLiteral("INSERT INTO T VALUES (2, 'dois')"));
    }
    // The row is read into a value before st is destroyed, so on return the statement is already
    // out of use, and kept if the transaction keeps its statements.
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
        // Two texts are used here, the select and the update. With the statement that reads the
        // schema's stamp this makes the 3 counted after the block.
        Transaction posting(t.db(), TransactionParams::posting());
        posting.keepStatementsPrepared();
        EXPECT_EQ(nameOf(posting, 1), QStringLiteral("um"));
        Statement up(posting, QStringLiteral("UPDATE T SET NOME = :N WHERE ID = :ID"));
        up.bind(QStringLiteral("N"), QStringLiteral("novo"));
        up.bind(QStringLiteral("ID"), 2);
        up.execute();
        // Undoes the new name but not the preparing: the statements outlive the transaction they
        // were made in.
        posting.rollback();
    }
    EXPECT_EQ(kept().size(), 3);   // and the statement that reads the schema's stamp
    Transaction window(t.db());   // read committed, split into a reading and a writing side
    window.keepStatementsPrepared();
    {
        Statement st(window, kByKey);
        EXPECT_EQ(kept().size(), 2);   // taken out while in use
        st.bind(QStringLiteral("ID"), 2);
        EXPECT_EQ(st.firstRow().value(QStringLiteral("NOME")).toString(), QStringLiteral("dois"));   // rolled back
    }
    EXPECT_EQ(kept().size(), 3);
    Statement up(window, QStringLiteral("UPDATE T SET NOME = :N WHERE ID = :ID"));
    up.bind(QStringLiteral("N"), QStringLiteral("outro"));
    up.bind(QStringLiteral("ID"), 1);
    up.execute();
    window.commit();
    Transaction plain(t.db());
    EXPECT_EQ(nameOf(plain, 1), QStringLiteral("outro"));
    EXPECT_EQ(kept().size(), 2);   // a plain transaction's statements are freed
}

// The outer cursor is still open when the same text is asked for again, so the inner loop needs a
// statement of its own; sharing one would lose the outer position. The inner one goes back to the
// store and is taken again on the next round. When the outer one is done its text is already kept,
// so of the two only one remains.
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
    // The one select and the statement that reads the schema's stamp.
    EXPECT_EQ(kept().size(), 2);
}

TEST_F(KeptStatements, ChangingTheSchemaFreesThemAndOneInUseThenIsFreedWhenDone) {
    auto inUse = std::make_unique<Transaction>(t.db(), TransactionParams::posting());
    inUse->keepStatementsPrepared();
    {
        Statement st(*inUse, QStringLiteral("SELECT * FROM T"));
        EXPECT_EQ(st.columns().size(), 2);
    }
    // Taken out of the store and held across the schema change, which cannot free it because it is
    // in use. The 2 left in the store are the SELECT * and the stamp's statement.
    auto held = std::make_unique<Statement>(*inUse, kByKey);
    EXPECT_EQ(kept().size(), 2);
    // Ended before the ALTER, so that no open transaction stands in the way of the change.
    inUse->commit();
    t.exec(QStringLiteral("ALTER TABLE T ADD EMAIL VARCHAR(40)"));
    EXPECT_EQ(kept().size(), 0);
    // Only now is the held statement done with. It was prepared before the change, so it must be
    // freed here and not put back, or a later transaction would get one made for the old columns.
    held.reset();
    EXPECT_EQ(kept().size(), 0);

    Transaction tr(t.db(), TransactionParams::posting());
    tr.keepStatementsPrepared();
    Statement st(tr, QStringLiteral("SELECT * FROM T"));
    EXPECT_EQ(st.columns().size(), 3);   // prepared again: the new column is there
}

// Another program's schema change never passes through this process: the tables' formats tell the
// next keeping transaction of it. Made here on a second attachment straight through the engine.
TEST_F(KeptStatements, AColumnAnotherProgramAddedIsSeenByTheNextKeepingTransaction) {
    // The insert does not name EMAIL, so the engine has to fill it in. A statement prepared before
    // the column existed knows nothing of its default.
    const auto insert = [&](int id) {
        Transaction tr(t.db(), TransactionParams::posting());
        tr.keepStatementsPrepared();
        Statement ins(tr, QStringLiteral("INSERT INTO T (ID, NOME) VALUES (:ID, 'novo')"));
        ins.bind(QStringLiteral("ID"), id);
        ins.execute();
        tr.commit();
    };
    // Leaves the insert in the store, prepared for a table of two columns.
    insert(3);
    auto other = t.attachAnother();
    fb::call([&] {
        fb::Status st;
        Firebird::ITransaction* ddl = other->handle()->startTransaction(&st, 0, nullptr);
        // The length 0 tells the engine that the text ends at its null character; the 1 after the
        // text is the SQL dialect.
        other->handle()->execute(&st, ddl, 0, "ALTER TABLE T ADD EMAIL VARCHAR(40) DEFAULT 'sem'", 1, nullptr, nullptr,
                                 nullptr, nullptr);
        ddl->commit(&st);
    });
    // Same text as before the change: it must be prepared again, or row 4 would be stored without
    // the default 'sem'.
    insert(4);
    Transaction tr(t.db());
    Statement st(tr, QStringLiteral("SELECT EMAIL FROM T WHERE ID = 4"));
    EXPECT_EQ(st.firstRow().value(QStringLiteral("EMAIL")).toString(), QStringLiteral("sem"));
}

// The number in the select list makes 70 different texts, more than the store holds. Besides those
// it holds the stamp's statement, which counts towards the 64.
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
        // Taking the text with 69 out of the store brings the count from 64 to 63. The text with 0
        // was pushed out long before, so preparing it again takes nothing from the store and the
        // count stays at 63.
        Statement newest(tr, QStringLiteral("SELECT 69 FROM T WHERE ID = :ID"));
        Statement oldest(tr, QStringLiteral("SELECT 0 FROM T WHERE ID = :ID"));
        EXPECT_EQ(kept().size(), 63);   // the newest was kept, the oldest was not
    }
    // The transaction has to be over before its attachment is detached.
    tr.commit();
    t.db().detach();
    EXPECT_EQ(kept().size(), 0);
}

namespace {

// A step of a case: runs on the attachment that keeps statements (main) with a second attachment
// beside it, and says what it saw. The same steps run on two fresh databases, on one of which every
// kept statement is freed before each step: a kept statement must never make a step see otherwise.
using Step = std::function<QString(Database& main, Database& other)>;

// Puts the rows into one string so that a step can return them as what it saw.
QString rowsOf(Database& database, const QString& sql) {
    return testsupport::rowsAsText(database, sql).join(QLatin1Char('\n'));
}

// Runs a statement in a keeping transaction of its own, committed; an error comes back as its text.
QString keptRun(Database& database, const QString& sql, const QVariantMap& values,
                TransactionParams params = TransactionParams::posting()) {
    try {
        Transaction tr(database, params);
        tr.keepStatementsPrepared();
        Statement st(tr, sql);
        st.bind(values);
        QString out;
        // The text is tested as well as the columns, because a statement with RETURNING or EXECUTE
        // PROCEDURE has columns too but is executed, not fetched. For two rows with keys 1 and 2 a
        // select gives "ok 1;2;"; only the first column of a select is recorded, but all the
        // returned values of the others.
        if (!st.columns().isEmpty() && sql.startsWith(QStringLiteral("SELECT"), Qt::CaseInsensitive)) {
            st.openCursor();
            while (st.fetch())
                out += st.value(0).toString() + QLatin1Char(';');
        } else {
            st.execute();
            for (int i = 0; i < st.columns().size(); ++i)
                out += st.value(i).toString() + QLatin1Char(';');
        }
        tr.commit();
        return QStringLiteral("ok ") + out;
    } catch (const Error& e) {
        // The code and message become part of what the step saw, so both databases must refuse in
        // the same way too.
        return QStringLiteral("error ") + QString::number(e.sqlCode()) + QLatin1Char(' ') + e.message();
    }
}

const QString kInsert = QStringLiteral("INSERT INTO T (ID, NOME) VALUES (:ID, :N)");
const QString kRename = QStringLiteral("UPDATE T SET NOME = :N WHERE ID = :ID");
const QString kAll = QStringLiteral("SELECT ID FROM T ORDER BY ID");

// The databases start empty, so the first step has to create what the later ones use; steps run in
// order and build on each other.
struct KeptCase {
    const char* name;
    std::vector<Step> steps;
};

// Usual first step: rows 1 and 2, with DOC left null. It returns nothing to compare; what it made
// is seen by the steps after it.
QString table(Database& main, Database&) {
    main.executeImmediate(QStringLiteral(
        "CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20), DOC BLOB SUB_TYPE TEXT)"));
    main.executeImmediate(QStringLiteral("INSERT INTO T (ID, NOME) VALUES (1, 'um')"));
    main.executeImmediate(QStringLiteral("INSERT INTO T (ID, NOME) VALUES (2, 'dois')"));
    return QString();
}

// The text and values are copied into the step, since it runs long after this call has returned,
// and once on each of the two databases.
Step run(const QString& sql, const QVariantMap& values) {
    return [sql, values](Database& main, Database&) { return keptRun(main, sql, values); };
}

// Usual last step: a statement that wrote the wrong thing without reporting an error shows up in
// the rows.
QString contents(Database& main, Database&) {
    return rowsOf(main, QStringLiteral("SELECT * FROM T ORDER BY ID"));
}

// Ways in which a statement can be left behind by its last use: after an error, with its cursor
// open, after a commit that retains the transaction, or with long, short and null values bound one
// after the other. Each list uses a text and then uses it again, so that the second use gets the
// kept statement.
std::vector<KeptCase> keptCases() {
    const QVariantMap three = {{QStringLiteral("ID"), 3}, {QStringLiteral("N"), QStringLiteral("tres")}};
    return {
        {"after a unique key violation",
         {table, run(kInsert, {{QStringLiteral("ID"), 1}, {QStringLiteral("N"), QStringLiteral("de novo")}}),
          run(kInsert, three), contents}},
        {"after a lock conflict",
         {table,
          [](Database& main, Database& other) {
              // Holds row 1 from the other attachment, uncommitted, so the rename on the main one
              // is refused.
              Transaction holder(other, TransactionParams::posting());
              Statement hold(holder, kRename);
              hold.bind({{QStringLiteral("ID"), 1}, {QStringLiteral("N"), QStringLiteral("preso")}});
              hold.execute();
              const QString refused = keptRun(main, kRename, {{QStringLiteral("ID"), 1}, {QStringLiteral("N"), QStringLiteral("x")}});
              // Lets go of row 1, so the next step runs the refused text again and this time must
              // succeed.
              holder.rollback();
              // Only the word "error" is compared: the engine's text for a conflict can name a
              // transaction number, which need not be the same in the two databases.
              return refused.left(5);
          },
          run(kRename, {{QStringLiteral("ID"), 1}, {QStringLiteral("N"), QStringLiteral("solto")}}), contents}},
        {"left with an open cursor when its transaction committed",
         {table,
          [](Database& main, Database&) {
              auto tr = std::make_unique<Transaction>(main, TransactionParams::posting());
              tr->keepStatementsPrepared();
              Statement st(*tr, kAll);
              st.openCursor();
              st.fetch();
              const QString first = st.value(0).toString();
              // Commits with the cursor still open after one of two rows. The statement goes back
              // to the store only at the end of the lambda, and the later steps must be able to
              // open it again from the start.
              tr->commit();
              return first;
          },
          run(kInsert, three), run(kAll, {}), contents}},
        {"left with an open cursor when its transaction rolled back, destroyed after it",
         {table,
          [](Database& main, Database&) {
              auto tr = std::make_unique<Transaction>(main, TransactionParams::posting());
              tr->keepStatementsPrepared();
              auto st = std::make_unique<Statement>(*tr, kAll);
              st->openCursor();
              st->fetch();
              // The transaction goes first and the statement after it, the reverse of the usual
              // order of scopes, so the statement has to clean up without its transaction.
              tr.reset();
              st.reset();
              return QString();
          },
          run(kAll, {})}},
        {"whose transaction was committed retaining with its cursor open",
         {table,
          [](Database& main, Database&) {
              Transaction tr(main, TransactionParams::posting());
              tr.keepStatementsPrepared();
              QString out;
              {
                  // The inner block sends both statements back to the store while the transaction
                  // goes on. The same two texts are then taken again inside that same transaction.
                  // The first fetch gives 1 and the full read after it 1 and 2, so the step
                  // returns "112".
                  Statement up(tr, kRename);
                  up.bind({{QStringLiteral("ID"), 2}, {QStringLiteral("N"), QStringLiteral("retido")}});
                  up.execute();
                  Statement st(tr, kAll);
                  st.openCursor();
                  st.fetch();
                  out = st.value(0).toString();
                  // Commits the rename but keeps the transaction usable, here with the cursor on
                  // the select still open.
                  tr.commitRetaining();
              }
              Statement up(tr, kRename);
              up.bind({{QStringLiteral("ID"), 1}, {QStringLiteral("N"), QStringLiteral("depois")}});
              up.execute();
              Statement st(tr, kAll);
              st.openCursor();
              while (st.fetch())
                  out += st.value(0).toString();
              tr.commit();
              return out;
          },
          run(kAll, {}), contents}},
        {"with a blob column",
         {table,
          run(QStringLiteral("UPDATE T SET DOC = :D WHERE ID = :ID"),
              {{QStringLiteral("ID"), 1}, {QStringLiteral("D"), QString(70000, QLatin1Char('a'))}}),
          run(QStringLiteral("UPDATE T SET DOC = :D WHERE ID = :ID"), {{QStringLiteral("ID"), 2}, {QStringLiteral("D"), QStringLiteral("curto")}}),
          run(QStringLiteral("UPDATE T SET DOC = :D WHERE ID = :ID"), {{QStringLiteral("ID"), 1}, {QStringLiteral("D"), QVariant()}}),
          [](Database& main, Database&) {
              // By now the same update text has been run with 70000 characters for row 1, "curto"
              // for row 2 and null for row 1. Row 2 must have a length of 5, with nothing left
              // over from the longer value bound before it.
              return rowsOf(main, QStringLiteral("SELECT ID, CHAR_LENGTH(DOC), DOC FROM T WHERE ID = 2"));
          },
          run(QStringLiteral("SELECT DOC FROM T WHERE ID = :ID"), {{QStringLiteral("ID"), 2}}),
          run(QStringLiteral("SELECT DOC FROM T WHERE ID = :ID"), {{QStringLiteral("ID"), 1}})}},
        {"with returning",
         {table,
          run(QStringLiteral("UPDATE T SET NOME = NOME || 'x' WHERE ID = :ID RETURNING NOME, ID"), {{QStringLiteral("ID"), 1}}),
          run(QStringLiteral("UPDATE T SET NOME = NOME || 'x' WHERE ID = :ID RETURNING NOME, ID"), {{QStringLiteral("ID"), 2}}),
          run(QStringLiteral("UPDATE T SET NOME = NOME || 'x' WHERE ID = :ID RETURNING NOME, ID"), {{QStringLiteral("ID"), 9}}),
          run(QStringLiteral("INSERT INTO T (ID, NOME) VALUES (:ID, :N) RETURNING ID, NOME"), three),
          run(QStringLiteral("INSERT INTO T (ID, NOME) VALUES (:ID, :N) RETURNING ID, NOME"), three),
          run(QStringLiteral("INSERT INTO T (ID, NOME) VALUES (:ID, :N) RETURNING ID, NOME"),
              {{QStringLiteral("ID"), 4}, {QStringLiteral("N"), QStringLiteral("quatro")}}),
          contents}},
        // Another workstation's upgrade changes a table this attachment has statements kept on.
        {"after another attachment added a column with a default",
         {table, run(kInsert, three),
          [](Database&, Database& other) {
              // Changes the table from the other attachment after the insert was kept on the main
              // one. The same insert text then has to fill EMAIL with its default for row 4, and
              // SELECT * has to return the new column.
              other.executeImmediate(QStringLiteral("ALTER TABLE T ADD EMAIL VARCHAR(40) DEFAULT 'sem'"));
              return QString();
          },
          run(kInsert, {{QStringLiteral("ID"), 4}, {QStringLiteral("N"), QStringLiteral("quatro")}}),
          run(QStringLiteral("SELECT * FROM T WHERE ID = :ID"), {{QStringLiteral("ID"), 4}}), contents}},
        {"after another attachment widened a column",
         {table, run(kRename, {{QStringLiteral("ID"), 1}, {QStringLiteral("N"), QStringLiteral("curto")}}),
          [](Database&, Database& other) {
              // The next rename passes 32 characters, which fit the new 40 but not the 20 the kept
              // statement was prepared for.
              other.executeImmediate(QStringLiteral("ALTER TABLE T ALTER NOME TYPE VARCHAR(40)"));
              return QString();
          },
          run(kRename, {{QStringLiteral("ID"), 1}, {QStringLiteral("N"), QStringLiteral("um nome bem mais longo que vinte")}}),
          contents}},
    };
}

// Same form as the error text of keptRun, so refusals read alike whichever step met them.
QString refusal(const Error& e) {
    return QStringLiteral("error ") + QString::number(e.sqlCode()) + QLatin1Char(' ') + e.message();
}

// What a change is refused with when it met an object or a row another attachment holds.
bool heldElsewhere(const Error& e) {
    return e.hasCode(isc_obj_in_use) || e.hasCode(isc_lock_conflict) || e.hasCode(isc_lock_timeout) ||
           e.hasCode(isc_deadlock);
}

// How long a change waits for another attachment to let go of what it holds. Whatever only its
// cache holds is let go in moments, when the engine asks for it; a statement prepared on it holds
// on until it is freed, which the wait never sees. The limit only tells the two apart: no outcome
// of a case depends on it (a slower letting go makes a kept statement freed early, never a
// different result).
constexpr int kLetGoSeconds = 5;

// A change in a transaction of its own on the attachment, straight through the engine as another
// program does (an administrator's tool, another workstation's upgrade): nothing of it passes
// through this process's data layer. Waiting at most kLetGoSeconds, or as long as it takes.
void engineChange(Database& database, const QString& sql, bool untilDone) {
    // Builds the transaction's parameters by hand, starts it, runs the one statement and commits.
    // An error at any point is thrown on to the caller after what was acquired has been given
    // back.
    fb::call([&] {
        fb::Status st;
        auto* tpb = fb::util()->getXpbBuilder(&st, Firebird::IXpbBuilder::TPB, nullptr, 0);
        Firebird::ITransaction* tr = nullptr;
        try {
            tpb->insertTag(&st, isc_tpb_write);
            // A snapshot transaction that waits for locks. Without the timeout below it waits for
            // as long as the lock is held.
            tpb->insertTag(&st, isc_tpb_concurrency);
            tpb->insertTag(&st, isc_tpb_wait);
            if (!untilDone)
                tpb->insertInt(&st, isc_tpb_lock_timeout, kLetGoSeconds);
            tr = database.handle()->startTransaction(&st, tpb->getBufferLength(&st), tpb->getBuffer(&st));
        } catch (...) {
            // The builder is not freed by itself, so it is disposed of both here and on the normal
            // path.
            tpb->dispose();
            throw;
        }
        tpb->dispose();
        try {
            // Named, so that the bytes live until execute has returned; the length is passed in
            // bytes, not characters.
            const QByteArray text = sql.toUtf8();
            database.handle()->execute(&st, tr, static_cast<unsigned>(text.size()), text.constData(), 1, nullptr,
                                       nullptr, nullptr, nullptr);
            tr->commit(&st);
        } catch (...) {
            // A status of its own, so the rollback does not write over the one that belongs to the
            // error being reported.
            fb::Status rollback;
            try {
                tr->rollback(&rollback);
            } catch (const Firebird::FbException&) {
                // A commit or rollback that succeeds also releases the transaction's interface;
                // after a rollback that failed it has to be released by hand.
                tr->release();
            }
            // Passes on the first error, which is the one that tells the caller whether the change
            // met a lock.
            throw;
        }
    });
}

// Runs on the attachment beside: another workstation's upgrade through the data layer, which frees
// the statements every attachment of the process keeps before it changes the schema. It is tried
// without waiting; met by something held, it is tried again waiting for the engine to let go of
// what no statement holds. One a statement of this attachment still holds would have kept it
// waiting: they are freed so it can go on, and the wait is part of what the step saw.
Step onOther(const QString& sql) {
    return [sql](Database& main, Database& other) {
        try {
            // First try: no waiting, so a change that meets a lock fails at once and goes on to
            // the second try below.
            TransactionParams noWait = TransactionParams::snapshot();
            noWait.wait = false;
            Transaction tr(other, noWait);
            tr.start();
            // A temporary, destroyed at the end of this line and so before the commit.
            Statement(tr, sql).execute();
            tr.commit();
            return QString();
        } catch (const Error& e) {
            if (!heldElsewhere(e))
                return refusal(e);
        }
        try {
            // Second try, waiting up to kLetGoSeconds for locks that the engine can have released
            // on request.
            engineChange(other, sql, false);
            return QString();
        } catch (const Error& e) {
            if (!heldElsewhere(e))
                return refusal(e);
        }
        // Both tries met a lock, so what is kept on the main attachment is freed and the change is
        // made once more.
        main.preparedStatements().clear();
        // Returned as part of the result. On the database whose stores are emptied before each
        // step no kept statement can cause the wait, so if one does on the other database the two
        // results differ and the test fails.
        const QString waited = QStringLiteral("waited for this attachment's statements; ");
        try {
            other.executeImmediate(sql);
            return waited;
        } catch (const Error& e) {
            return waited + refusal(e);
        }
    };
}

// The same straight through the engine: a statement this attachment still keeps holds the change
// until it is freed, which the engine's own wait is left to see. Freed then (as onOther does), the
// change goes on, and the wait is left out of what the step saw.
Step onEngine(const QString& sql) {
    // Differs from onOther in two ways: there is no first try through the data layer, and having
    // had to free the statements is not reported. Here a kept statement may delay the change, but
    // must not alter what later steps see.
    return [sql](Database& main, Database& other) {
        try {
            engineChange(other, sql, false);
            return QString();
        } catch (const Error& e) {
            if (!heldElsewhere(e))
                return refusal(e);
        }
        main.preparedStatements().clear();
        try {
            // With the statements freed, waits without a limit, so the outcome does not depend on
            // how quickly the engine lets go.
            engineChange(other, sql, true);
            return QString();
        } catch (const Error& e) {
            return refusal(e);
        }
    };
}

// Prepares the schema a case needs, before anything that matters is kept. Errors are not caught
// here: a set-up that fails ends the test instead of being compared.
Step onMain(const QString& sql) {
    return [sql](Database& main, Database&) {
        main.executeImmediate(sql);
        return QString();
    };
}

// A select in a keeping transaction of its own, with its columns' names and every cell.
Step look(const QString& sql, const QVariantMap& values = {}) {
    // The first line holds the column names, so a column that was renamed, moved, added or dropped
    // shows even when the cells are equal. For row 1 of the usual table it gives "ID|NOME|DOC" and
    // then "1|um|<null>"; the "<null>" keeps a null apart from an empty text.
    return [sql, values](Database& main, Database&) {
        try {
            Transaction tr(main, TransactionParams::posting());
            tr.keepStatementsPrepared();
            Statement st(tr, sql);
            st.bind(values);
            QStringList names;
            for (const Column& c : st.columns())
                names << c.name;
            QStringList rows{names.join(QLatin1Char('|'))};
            st.openCursor();
            while (st.fetch()) {
                QStringList cells;
                for (int i = 0; i < st.columns().size(); ++i)
                    cells << (st.value(i).isNull() ? QStringLiteral("<null>") : st.value(i).toString());
                rows << cells.join(QLatin1Char('|'));
            }
            tr.commit();
            return rows.join(QLatin1Char('\n'));
        } catch (const Error& e) {
            return QStringLiteral("error ") + QString::number(e.sqlCode()) + QLatin1Char(' ') + e.message();
        }
    };
}

// Each case keeps a statement on this attachment, has the other one change the schema (by the
// step change makes of a statement), then runs the statement again in a later keeping transaction.
std::vector<KeptCase> anotherAttachmentsSchemaChanges(const std::function<Step(const QString&)>& change) {
    // Names only ID, so the other columns are left to defaults and triggers, which are part of
    // what was settled when the statement was prepared. With a default set between two uses, row 3
    // has a null name and row 4 has 'padrao'.
    const QString insertKey = QStringLiteral("INSERT INTO T (ID) VALUES (:ID)");
    // The star is resolved when the statement is prepared, so a stale one would go on giving the
    // old list of columns.
    const QString byKey = QStringLiteral("SELECT * FROM T WHERE ID = :ID");
    const auto id = [](int v) { return QVariantMap{{QStringLiteral("ID"), v}}; };
    const auto row = [](int v, const QVariant& name) {
        return QVariantMap{{QStringLiteral("ID"), v}, {QStringLiteral("N"), name}};
    };
    // Like table, but NOME takes its type from a domain and there is only row 1. A change to the
    // domain reaches T without any statement that names T.
    const auto domainTable = [](Database& main, Database&) {
        main.executeImmediate(QStringLiteral("CREATE DOMAIN D_NOME VARCHAR(20)"));
        main.executeImmediate(QStringLiteral(
            "CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOME D_NOME, DOC BLOB SUB_TYPE TEXT)"));
        main.executeImmediate(QStringLiteral("INSERT INTO T (ID, NOME) VALUES (1, 'um')"));
        return QString();
    };
    // Fills the name only when none was given, so with insertKey it shows whether the trigger took
    // part in the insert.
    const QString fillName = QStringLiteral(
        "CREATE TRIGGER T_NOME FOR T BEFORE INSERT AS BEGIN IF (NEW.NOME IS NULL) THEN NEW.NOME = 'do gatilho'; END");
    const QString view = QStringLiteral("SELECT * FROM V WHERE ID = :ID");
    // Has a SUSPEND, so it can be both selected from and executed; the case does both. For X = 1
    // it gives 2, and 10 once the body has been altered to X * 10.
    const QString procedure = QStringLiteral(
        "CREATE PROCEDURE P (X INTEGER) RETURNS (R INTEGER) AS BEGIN R = X + 1; SUSPEND; END");
    const QString next = QStringLiteral("SELECT NEXT VALUE FOR G FROM RDB$DATABASE");
    // Adding 10 keeps the generated keys clear of rows 1 and 2: the second value of the sequence,
    // 2, is stored as 12.
    const QString insertNext = QStringLiteral("INSERT INTO T (ID, NOME) VALUES (NEXT VALUE FOR G + 10, :N) RETURNING ID");
    // The cases differ in how a stale statement would show: by old columns, by a default or
    // trigger not applied, by a rule not enforced, or by a length no longer right. Refusals count
    // as results too, as when the 15 characters of "comprido demais" meet a check of at most 5.
    return {
        {"a column's default set",
         {table, run(insertKey, id(3)), change(QStringLiteral("ALTER TABLE T ALTER NOME SET DEFAULT 'padrao'")),
          run(insertKey, id(4)), contents}},
        {"a column's default dropped",
         {table, onMain(QStringLiteral("ALTER TABLE T ALTER NOME SET DEFAULT 'padrao'")), run(insertKey, id(3)),
          change(QStringLiteral("ALTER TABLE T ALTER NOME DROP DEFAULT")), run(insertKey, id(4)), contents}},
        {"a column dropped",
         {table, look(byKey, id(1)), run(kRename, row(1, QStringLiteral("x"))),
          change(QStringLiteral("ALTER TABLE T DROP NOME")), look(byKey, id(1)),
          run(kRename, row(1, QStringLiteral("y"))), contents}},
        {"a column renamed",
         {table, look(byKey, id(1)), run(kRename, row(1, QStringLiteral("x"))),
          change(QStringLiteral("ALTER TABLE T ALTER NOME TO APELIDO")), look(byKey, id(1)),
          run(kRename, row(1, QStringLiteral("y"))), contents}},
        {"a column's position changed",
         {table, look(byKey, id(1)), run(QStringLiteral("INSERT INTO T VALUES (:ID, :N, NULL)"), row(3, QStringLiteral("tres"))),
          change(QStringLiteral("ALTER TABLE T ALTER DOC POSITION 2")), look(byKey, id(1)),
          run(QStringLiteral("INSERT INTO T VALUES (:ID, :N, NULL)"), row(4, QStringLiteral("quatro"))), contents}},
        {"a not null added",
         {table, run(kInsert, row(3, QStringLiteral("tres"))),
          change(QStringLiteral("ALTER TABLE T ALTER NOME SET NOT NULL")), run(kInsert, row(4, QVariant())), contents}},
        {"a check constraint added",
         {table, run(kInsert, row(3, QStringLiteral("tres"))),
          change(QStringLiteral("ALTER TABLE T ADD CONSTRAINT T_CURTO CHECK (CHAR_LENGTH(NOME) <= 5)")),
          run(kInsert, row(4, QStringLiteral("comprido demais"))), contents}},
        {"a unique constraint added",
         {table, run(kInsert, row(3, QStringLiteral("tres"))),
          change(QStringLiteral("ALTER TABLE T ADD CONSTRAINT T_NOME_UNICO UNIQUE (NOME)")),
          run(kInsert, row(4, QStringLiteral("um"))), contents}},
        {"a before insert trigger created",
         {table, run(insertKey, id(3)), change(fillName), run(insertKey, id(4)), contents}},
        {"a before insert trigger altered",
         {table, onMain(fillName), run(insertKey, id(3)),
          change(QStringLiteral("ALTER TRIGGER T_NOME AS BEGIN NEW.NOME = 'alterado'; END")), run(insertKey, id(4)),
          contents}},
        {"a domain's default set",
         {domainTable, run(insertKey, id(3)), change(QStringLiteral("ALTER DOMAIN D_NOME SET DEFAULT 'do dominio'")),
          run(insertKey, id(4)), contents}},
        {"a domain's check added",
         {domainTable, run(kInsert, row(3, QStringLiteral("tres"))),
          change(QStringLiteral("ALTER DOMAIN D_NOME ADD CHECK (VALUE <> 'proibido')")),
          run(kInsert, row(4, QStringLiteral("proibido"))), contents}},
        {"a domain widened",
         {domainTable, run(kRename, row(1, QStringLiteral("curto"))),
          change(QStringLiteral("ALTER DOMAIN D_NOME TYPE VARCHAR(40)")),
          run(kRename, row(1, QStringLiteral("um nome bem mais longo que vinte"))), contents}},
        {"a view redefined with the same columns",
         {table, onMain(QStringLiteral("CREATE VIEW V AS SELECT ID, NOME FROM T")), look(view, id(1)),
          change(QStringLiteral("CREATE OR ALTER VIEW V AS SELECT ID, UPPER(NOME) AS NOME FROM T")),
          look(view, id(1))}},
        {"a view redefined with another column",
         {table, onMain(QStringLiteral("CREATE VIEW V AS SELECT ID, NOME FROM T")), look(view, id(1)),
          change(QStringLiteral("ALTER VIEW V (ID, NOME, TAMANHO) AS SELECT ID, NOME, CHAR_LENGTH(NOME) FROM T")),
          look(view, id(1))}},
        {"a stored procedure altered",
         {table, onMain(procedure), look(QStringLiteral("SELECT R FROM P(:X)"), {{QStringLiteral("X"), 1}}),
          run(QStringLiteral("EXECUTE PROCEDURE P(:X)"), {{QStringLiteral("X"), 1}}),
          change(QString(procedure).replace(QStringLiteral("CREATE"), QStringLiteral("ALTER")).replace(
              QStringLiteral("X + 1"), QStringLiteral("X * 10"))),
          look(QStringLiteral("SELECT R FROM P(:X)"), {{QStringLiteral("X"), 1}}),
          run(QStringLiteral("EXECUTE PROCEDURE P(:X)"), {{QStringLiteral("X"), 1}})}},
        {"a table dropped and made again with the same name",
         {table, look(byKey, id(1)), run(kInsert, row(3, QStringLiteral("tres"))), change(QStringLiteral("DROP TABLE T")),
          change(QStringLiteral(
              "CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20), DOC BLOB SUB_TYPE TEXT)")),
          change(QStringLiteral("INSERT INTO T (ID, NOME) VALUES (1, 'outro um')")), look(byKey, id(1)),
          run(kInsert, row(4, QStringLiteral("quatro"))), contents}},
        // The count of tables and the sum of their formats stay as they were: T has one format more,
        // U one fewer.
        {"a column added with a default while another table is dropped and made again with fewer formats",
         {table, onMain(QStringLiteral("CREATE TABLE U (A INTEGER)")), onMain(QStringLiteral("ALTER TABLE U ADD B INTEGER")),
          onMain(QStringLiteral("ALTER TABLE U ADD C INTEGER")), run(insertKey, id(3)),
          change(QStringLiteral("ALTER TABLE T ADD LOJA VARCHAR(10) DEFAULT 'LOJA'")), change(QStringLiteral("DROP TABLE U")),
          change(QStringLiteral("CREATE TABLE U (A INTEGER)")), change(QStringLiteral("ALTER TABLE U ADD B INTEGER")),
          run(insertKey, id(4)), contents}},
        {"a table dropped and made again with its columns in another order",
         {table, look(byKey, id(1)), change(QStringLiteral("DROP TABLE T")),
          change(QStringLiteral(
              "CREATE TABLE T (NOME VARCHAR(20), DOC BLOB SUB_TYPE TEXT, ID INTEGER NOT NULL PRIMARY KEY)")),
          change(QStringLiteral("INSERT INTO T (ID, NOME) VALUES (1, 'outro um')")), look(byKey, id(1))}},
        {"a generator reset",
         {table, onMain(QStringLiteral("CREATE SEQUENCE G")), run(next, {}), run(insertNext, {{QStringLiteral("N"), QStringLiteral("g")}}),
          change(QStringLiteral("ALTER SEQUENCE G RESTART WITH 100")), run(next, {}),
          run(insertNext, {{QStringLiteral("N"), QStringLiteral("h")}}), contents}},
    };
}

// The same steps run on two fresh databases; on one every kept statement is freed before each step.
void expectEveryStepAsIfPreparedAfresh(const std::vector<KeptCase>& cases) {
    for (const KeptCase& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList seen[2];
        // Run 0 leaves the stores alone and run 1 empties them. Each run has its own database, so
        // the second does not find the rows and tables of the first.
        for (int freed = 0; freed < 2; ++freed) {
            testsupport::TestDatabase t;
            auto other = t.attachAnother();
            for (const Step& step : c.steps) {
                if (freed) {
                    // Both attachments are emptied, since a step may use either, and before every
                    // step, so that no statement passes from one step to the next.
                    t.db().preparedStatements().clear();
                    other->preparedStatements().clear();
                }
                seen[freed] << step(t.db(), *other);
            }
        }
        // Run 1 is the reference. Both lists have one entry per step, so the index names the step
        // where the results part, and the later ones are still compared.
        for (int i = 0; i < seen[0].size(); ++i)
            EXPECT_EQ(seen[0][i].toStdString(), seen[1][i].toStdString()) << c.name << ", step " << i << " (kept, freed)";
    }
}

} // namespace

// Covers statements left in an awkward state by their last use, together with two schema changes
// made directly on the other attachment.
TEST(KeptStatementCases, EveryStepSeesWhatItWouldHadItsStatementsBeenPreparedAfresh) {
    expectEveryStepAsIfPreparedAfresh(keptCases());
}

// The change goes through this process's data layer, which can free the kept statements of both
// attachments itself; the change must not have to wait for them.
TEST(KeptStatementCases, AfterAnotherAttachmentChangedTheSchemaAKeptStatementActsAsOnePreparedAfresh) {
    expectEveryStepAsIfPreparedAfresh(anotherAttachmentsSchemaChanges(onOther));
}

// The same cases with nothing telling the data layer about the change: the next keeping
// transaction has to find out from the database itself.
TEST(KeptStatementCases, AfterAnotherProgramChangedTheSchemaAKeptStatementActsAsOnePreparedAfresh) {
    expectEveryStepAsIfPreparedAfresh(anotherAttachmentsSchemaChanges(onEngine));
}

// Two attachments, each from its own thread, run the same texts over and over.
TEST(KeptStatementCases, TwoThreadsOnTwoAttachmentsEachKeepTheirOwn) {
    testsupport::TestDatabase t;
    t.exec(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20), N INTEGER)"));
    // One attachment for each thread. The test's own attachment only creates the table and reads
    // the totals once the threads are done.
    std::vector<std::unique_ptr<Database>> stations;
    stations.push_back(t.attachAnother());
    stations.push_back(t.attachAnother());
    constexpr int kRounds = 200;
    // One slot for each thread, made before the threads start, so neither touches the other's or
    // resizes the vector. The results are checked on the main thread after the joins.
    std::vector<std::string> failures(2);
    std::vector<std::thread> threads;
    for (int k = 0; k < 2; ++k) {
        // k is copied because the loop variable changes while the thread runs; the rest is taken
        // by reference and outlives the joins.
        threads.emplace_back([&, k] {
            try {
                for (int i = 0; i < kRounds; ++i) {
                    // A new transaction on each round, so from the second round on the two
                    // statements can come from the store.
                    Transaction tr(*stations[k], TransactionParams::readCommitted());
                    tr.keepStatementsPrepared();
                    Statement ins(tr, QStringLiteral("INSERT INTO T (ID, NOME, N) VALUES (:ID, :NOME, :N) RETURNING ID"));
                    // The keys run from 0 to 199 for the first thread and from 100000 to 100199
                    // for the second, so the inserts cannot collide.
                    ins.bind({{QStringLiteral("ID"), k * 100000 + i}, {QStringLiteral("NOME"), QStringLiteral("e%1").arg(k)},
                              {QStringLiteral("N"), i}});
                    ins.execute();
                    if (ins.value(0).toInt() != k * 100000 + i)
                        throw Error(QStringLiteral("returned %1").arg(ins.value(0).toInt()));
                    Statement sum(tr, QStringLiteral("SELECT COUNT(*), SUM(N) FROM T WHERE NOME = :NOME"));
                    sum.bind(QStringLiteral("NOME"), QStringLiteral("e%1").arg(k));
                    const QVariantMap row = sum.firstRow();
                    // Counts only the rows with this thread's name, so what the other thread
                    // commits does not matter: on round i there are i + 1, this round's insert
                    // included.
                    if (row.value(QStringLiteral("COUNT")).toInt() != i + 1)
                        throw Error(QStringLiteral("counted %1 at %2").arg(row.value(QStringLiteral("COUNT")).toInt()).arg(i));
                    tr.commit();
                }
            } catch (const std::exception& e) {
                // An exception that left the thread's function would end the whole program, so it
                // is kept as text for the main thread.
                failures[k] = e.what();
            }
        });
    }
    for (std::thread& th : threads)
        th.join();
    EXPECT_EQ(failures[0], "");
    EXPECT_EQ(failures[1], "");
    // The insert, the sum and the stamp's statement: 200 rounds of the same texts leave one of
    // each.
    EXPECT_EQ(stations[0]->preparedStatements().size(), 3);   // with the schema stamp's
    EXPECT_EQ(stations[1]->preparedStatements().size(), 3);
    // Each thread adds 0 + 1 + ... + 199 = 19900, so the table must hold 400 rows with a sum of
    // 39800.
    EXPECT_EQ(rowsOf(t.db(), QStringLiteral("SELECT COUNT(*), SUM(N) FROM T")).toStdString(),
              QStringLiteral("%1|%2").arg(2 * kRounds).arg(kRounds * (kRounds - 1)).toStdString());
}
