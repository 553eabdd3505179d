// The four ways a new row gets its key, and that two workstations drawing at the same moment
// never get the same one.

#include "shell/KeyCounters.h"
#include "shell/U_DM.h"

#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/ScriptedModal.h"
#include "support/TestDatabase.h"

#include <QDeadlineTimer>
#include <QSet>
#include <QStringList>
#include <QThread>

#include <gtest/gtest.h>

#include <future>
#include <set>
#include <thread>

#include "support/QStringPrinter.h"

namespace {

// Reads in a transaction of its own, so it sees committed rows and not the pending writes of a
// transaction the test still holds open. No row gives -1, which no count or key here can equal.
qint64 scalar(db::Database& database, const QString& sql) {
    db::Transaction tr(database);
    db::Statement st(tr, sql);
    st.openCursor();
    return st.fetch() ? st.value(0).toLongLong() : -1;
}

// Writes in the caller's transaction and leaves the commit to it, because the tests decide when
// the other attachment may see the row.
void insertCostCentre(db::Transaction& tr, qint64 key) {
    db::Statement st(tr, QStringLiteral("INSERT INTO CENTROCUSTO (CCUCODIGO, CCUDESCRICAO, CCUNIVEL) VALUES (:K, 'C', 1)"));
    st.bind(QStringLiteral("K"), key);
    st.execute();
}

// 200 tries 20 ms apart make 4000 ms, ample for the other side to commit.
const shell::LockRetry patient{200, 20};   // up to four seconds

// RDB$DATABASE has exactly one row, so this yields one value. It must run on the attachment being
// asked about, and the tests call it before handing that attachment to another thread.
qint64 attachmentId(db::Database& database) { return scalar(database, QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")); }

// Whether the attachment has a statement of its own prepared: the draw there has begun, and it
// cannot end while the row it needs is held.
bool drawing(db::Database& watcher, qint64 attachment) {
    // A new transaction for each look: Firebird keeps the monitoring tables as a snapshot for the
    // whole transaction, so a reused one would repeat its first answer.
    db::Transaction tr(watcher);
    db::Statement st(tr, QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID = :A"));
    st.bind(QStringLiteral("A"), attachment);
    st.openCursor();
    return st.fetch() && st.value(0).toLongLong() > 0;
}

// Until the draw on the other attachment has begun, or has ended. What it waits for is what the
// engine shows, not a while: the limit stops a hang only ("no test times a wait in a way a clock's
// speed decides").
template <class Draw>
void untilDrawing(db::Database& watcher, qint64 attachment, std::future<Draw>& draw) {
    for (QDeadlineTimer hang(ui::ScriptedModal::kHangMs); !hang.hasExpired();) {
        // The finished draw is tested as well, because one that ended early, by a key or an
        // exception, may never be caught with a statement prepared. The function returns nothing
        // on either outcome or at the limit; the caller's own check on the future decides.
        if (draw.wait_for(std::chrono::seconds(0)) == std::future_status::ready || drawing(watcher, attachment))
            return;
        QThread::msleep(2);
    }
}

// Reckoned like patient, 3 times 10 ms: about 30 ms, so a test that expects the conflict gets it
// quickly.
const shell::LockRetry impatient{3, 10};

} // namespace

TEST(HighestPlusOne, StartsAtOneAndFollowsTheHighestKey) {
    testsupport::TestDatabase t;
    db::Transaction tr(t.db());
    EXPECT_EQ(shell::highestPlusOne(tr, QStringLiteral("CENTROCUSTO"), QStringLiteral("CCUCODIGO")), 1);
    insertCostCentre(tr, 7);
    insertCostCentre(tr, 3);
    // The smaller key goes in last, so 8 can come only from the highest key: the last row would
    // give 4 and the row count 3. The rows are not committed, so the draw also has to see its own
    // transaction's writes.
    EXPECT_EQ(shell::highestPlusOne(tr, QStringLiteral("CENTROCUSTO"), QStringLiteral("CCUCODIGO")), 8);
}

TEST(HighestPlusOne, ASecondWorkstationWaitsForTheFirstRowAndTakesTheNextKey) {
    // An empty table has no row to wait on, yet the second draw must wait there too.
    for (const bool emptyTable : {true, false}) {
        testsupport::TestDatabase t;
        if (!emptyTable)
            t.exec(QStringLiteral("INSERT INTO CENTROCUSTO (CCUCODIGO, CCUDESCRICAO, CCUNIVEL) VALUES (41, 'A', 1)"));
        auto other = t.attachAnother();
        const qint64 otherId = attachmentId(*other);

        db::Transaction first(t.db());
        const qint64 firstKey = shell::highestPlusOne(first, QStringLiteral("CENTROCUSTO"), QStringLiteral("CCUCODIGO"));
        // The insert stays uncommitted, so the second draw must neither repeat this key nor run
        // past it.
        insertCostCentre(first, firstKey);

        // The other workstation draws while the first row is not committed yet.
        auto second = std::async(std::launch::async, [&] {
            db::Transaction tr(*other);
            const qint64 key = shell::highestPlusOne(tr, QStringLiteral("CENTROCUSTO"), QStringLiteral("CCUCODIGO"), patient);
            insertCostCentre(tr, key);
            tr.commit();
            return key;
        });
        untilDrawing(t.db(), otherId, second);
        // A wait of zero only asks for the state: timeout means the draw is still blocked.
        EXPECT_EQ(second.wait_for(std::chrono::seconds(0)), std::future_status::timeout) << "drew past the held row";
        // Must come before second.get(): otherwise this thread would wait for a draw that is
        // itself waiting for this commit, until its retries ran out.
        first.commit();
        const qint64 secondKey = second.get();
        // From 41 the two keys are 42 and 43; from the empty table, 1 and 2.
        EXPECT_EQ(firstKey, emptyTable ? 1 : 42);
        EXPECT_EQ(secondKey, firstKey + 1);
    }
}

TEST(HighestPlusOne, GivesUpWithTheLockConflictWhenTheOtherNeverCommits) {
    testsupport::TestDatabase t;
    auto other = t.attachAnother();
    db::Transaction first(t.db());
    insertCostCentre(first, shell::highestPlusOne(first, QStringLiteral("CENTROCUSTO"), QStringLiteral("CCUCODIGO")));
    db::Transaction second(*other);
    try {
        shell::highestPlusOne(second, QStringLiteral("CENTROCUSTO"), QStringLiteral("CCUCODIGO"), impatient);
        FAIL() << "handed out a key";
    } catch (const db::Error& e) {
        // The error keeps its lock-conflict kind although its text is replaced, so callers can
        // still tell it from other failures.
        EXPECT_TRUE(e.isLockConflict()) << e.message().toStdString();
        // The user reads what happened and what to do, not the engine's text.
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Não foi possível obter um novo código para CENTROCUSTO")))
            << e.message().toStdString();
        EXPECT_FALSE(e.message().contains(QStringLiteral("lock"), Qt::CaseInsensitive));
    }
    first.rollback();
    // The first key was never written: the second draw may take it now.
    EXPECT_EQ(shell::highestPlusOne(second, QStringLiteral("CENTROCUSTO"), QStringLiteral("CCUCODIGO")), 1);
}

TEST(HighestPlusOne, TwoWorkstationsInsertingTogetherNeverCollide) {
    testsupport::TestDatabase t;
    // Each run has its own attachment, as a workstation would, and commits after every row, so the
    // lock is let go between rows and the two runs can interleave.
    auto run = [&](int rows) {
        auto database = t.attachAnother();
        std::vector<qint64> keys;
        for (int i = 0; i < rows; ++i) {
            db::Transaction tr(*database);
            const qint64 key = shell::highestPlusOne(tr, QStringLiteral("CENTROCUSTO"), QStringLiteral("CCUCODIGO"), patient);
            insertCostCentre(tr, key);
            tr.commit();
            keys.push_back(key);
        }
        return keys;
    };
    auto a = std::async(std::launch::async, run, 15);
    auto b = std::async(std::launch::async, run, 15);
    // A repeated key would collapse in the set. Thirty distinct keys starting from 1 with 30 as
    // the highest also means no number was skipped.
    std::set<qint64> all;
    for (qint64 k : a.get())
        all.insert(k);
    for (qint64 k : b.get())
        all.insert(k);
    EXPECT_EQ(all.size(), 30u);
    EXPECT_EQ(*all.rbegin(), 30);
    EXPECT_EQ(scalar(t.db(), QStringLiteral("SELECT COUNT(*) FROM CENTROCUSTO")), 30);
}

TEST(HighestTextKey, TwoWorkstationsNumberingUsersTogetherNeverTakeTheSameCode) {
    testsupport::TestDatabase t;
    auto run = [&](int rows, const QString& prefix) {
        auto database = t.attachAnother();
        QStringList codes;
        for (int i = 0; i < rows; ++i) {
            db::Transaction tr(*database);
            // This returns the highest code, not the next one, so the caller does the adding. The
            // lock has to last until the commit, or the other run could read the same highest code
            // before this row is in.
            const QString highest =
                shell::lockedHighestTextKey(tr, QStringLiteral("USUARIOS"), QStringLiteral("CODIGO"), patient);
            // An empty table gives text that converts to 0, so the first code is 00001; 00011
            // leads to 00012. The zeros matter because codes compare as text: without them "9"
            // would rank above "10".
            const QString code = QStringLiteral("%1").arg(highest.toInt() + 1, 5, 10, QLatin1Char('0'));
            db::Statement st(tr, QStringLiteral("INSERT INTO USUARIOS (CODIGO, NOME, SENHA, LIBERA) VALUES (:C, :N, 'X', 'N')"));
            st.bind(QStringLiteral("C"), code);
            // The prefix keeps the names of the two runs apart.
            st.bind(QStringLiteral("N"), prefix + QString::number(i));
            st.execute();
            tr.commit();
            codes << code;
        }
        return codes;
    };
    auto a = std::async(std::launch::async, run, 12, QStringLiteral("A"));
    auto b = std::async(std::launch::async, run, 12, QStringLiteral("B"));
    const QStringList all = a.get() + b.get();
    EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), 24);
    EXPECT_EQ(scalar(t.db(), QStringLiteral("SELECT COUNT(*) FROM USUARIOS")), 24);
    EXPECT_EQ(scalar(t.db(), QStringLiteral("SELECT MAX(CODIGO) FROM USUARIOS")), 24);
}

TEST(Counter, AdvancesByOneInTheCallersTransaction) {
    testsupport::TestDatabase t;
    // One counter starts with a number and the other with none, to cover both.
    t.exec(QStringLiteral("UPDATE CODIFICADOR SET VENDAS = 41, PEDREIRO = NULL"));
    {
        db::Transaction tr(t.db());
        EXPECT_EQ(shell::advanceCounter(tr, QStringLiteral("VENDAS")), 42);
        // The name's case does not matter: this continues the same counter from 42.
        EXPECT_EQ(shell::advanceCounter(tr, QStringLiteral("vendas")), 43);
        EXPECT_EQ(shell::advanceCounter(tr, QStringLiteral("PEDREIRO")), 1);   // empty counts as 0
        tr.rollback();
    }
    EXPECT_EQ(scalar(t.db(), QStringLiteral("SELECT VENDAS FROM CODIFICADOR")), 41);   // undone with the caller

    db::Transaction tr(t.db());
    // Put into an UPDATE as it stands, the second name would set VENDAS to 0 on the way to
    // FUNCIONARIOS. Each of the three must raise db::Error.
    for (const QString& bad : {QStringLiteral("CODIGO"), QStringLiteral("VENDAS = 0, FUNCIONARIOS"), QStringLiteral("NADA")})
        EXPECT_THROW(shell::advanceCounter(tr, bad), db::Error) << bad.toStdString();
}

TEST(Counter, ASecondWorkstationGetsTheNextNumberOnceTheFirstCommits) {
    testsupport::TestDatabase t;
    auto other = t.attachAnother();
    const qint64 otherId = attachmentId(*other);
    db::Transaction first(t.db());
    // The counter's row stays held by this transaction until its commit, which is what the second
    // draw waits for.
    const qint64 firstNumber = shell::advanceCounter(first, QStringLiteral("FUNCIONARIOS"));
    auto second = std::async(std::launch::async, [&] {
        db::Transaction tr(*other);
        const qint64 n = shell::advanceCounter(tr, QStringLiteral("FUNCIONARIOS"), patient);
        tr.commit();
        return n;
    });
    untilDrawing(t.db(), otherId, second);
    EXPECT_EQ(second.wait_for(std::chrono::seconds(0)), std::future_status::timeout) << "counted past the held row";
    first.commit();
    EXPECT_EQ(firstNumber, 1);
    EXPECT_EQ(second.get(), 2);
    EXPECT_EQ(scalar(t.db(), QStringLiteral("SELECT FUNCIONARIOS FROM CODIFICADOR")), 2);
}

TEST(Generator, DrawsAreUniqueAcrossAttachmentsAndNeverGivenBack) {
    testsupport::TestDatabase t;
    auto other = t.attachAnother();
    db::Transaction a(t.db());
    db::Transaction b(*other);
    // The two spellings differ in case but reach the same generator, as the consecutive numbers
    // show.
    const qint64 first = shell::drawGenerator(a, QStringLiteral("GEN_ContasP_ID"));
    const qint64 second = shell::drawGenerator(b, QStringLiteral("GEN_CONTASP_ID"));
    // Generators stand outside transactions: if first is 1, the rollback does not free it, and the
    // later draws give 3 and 4.
    a.rollback();
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(shell::drawGenerator(b, QStringLiteral("GEN_CONTASP_ID")), first + 2);
    EXPECT_EQ(TDM::AutoIncremento(*other, QStringLiteral("GEN_ContasP_ID")), first + 3);   // the order windows' draw
    EXPECT_THROW(shell::drawGenerator(b, QStringLiteral("GEN_CONTASP_ID, 0) FROM RDB$DATABASE --")), db::Error);
}

TEST(Generator, ALaggingGeneratorIsMovedPastTheHighestKeyFirst) {
    testsupport::TestDatabase t;
    t.exec(QStringLiteral("INSERT INTO TABDES (CODIGO, DESCRI) VALUES (57, 'numerada à mão')"));
    db::Transaction tr(t.db());
    EXPECT_EQ(shell::drawGeneratorAbove(tr, QStringLiteral("GEN_TABDES_ID"), QStringLiteral("TABDES"), QStringLiteral("CODIGO")), 58);
    // No row is inserted between the draws, so the table's highest key is still 57 and 59 comes
    // from the generator.
    EXPECT_EQ(shell::drawGeneratorAbove(tr, QStringLiteral("GEN_TABDES_ID"), QStringLiteral("TABDES"), QStringLiteral("CODIGO")), 59);
    // Takes effect at once for the open transaction. A generator already ahead of the table is not
    // pulled back: the next draw is 201, not 58.
    t.exec(QStringLiteral("SET GENERATOR GEN_TABDES_ID TO 200"));
    EXPECT_EQ(shell::drawGeneratorAbove(tr, QStringLiteral("GEN_TABDES_ID"), QStringLiteral("TABDES"), QStringLiteral("CODIGO")), 201);
}

TEST(KeyRule, AFailedInsertInsideAnOpenWriteGivesBackItsKeyLockAndKeepsTheEarlierWrites) {
    testsupport::TestDatabase t;
    t.exec(QStringLiteral("CREATE TABLE NOTAS (N INTEGER)"));
    // Makes the engine itself refuse the insert, after the key rule has drawn a key.
    t.exec(QStringLiteral("ALTER TABLE CENTROCUSTO ADD CONSTRAINT CK_NIVEL CHECK (CCUNIVEL < 100)"));
    t.exec(QStringLiteral("INSERT INTO CENTROCUSTO (CCUCODIGO, CCUDESCRICAO, CCUNIVEL) VALUES (5, 'Loja', 1)"));
    auto other = t.attachAnother();

    db::Transaction tr(t.db());
    db::Query q(tr, QStringLiteral("SELECT * FROM CENTROCUSTO"));
    // Set before the append, so that posting the new row draws its key.
    shell::useHighestPlusOneKey(q, QStringLiteral("CENTROCUSTO"), QStringLiteral("CCUCODIGO"));
    q.open();
    db::Statement(tr, QStringLiteral("INSERT INTO NOTAS VALUES (1)")).execute();   // the unit's earlier write
    q.append();
    q.fieldByName(QStringLiteral("CCUDESCRICAO")).setAsString(QStringLiteral("Fábrica"));
    q.fieldByName(QStringLiteral("CCUNIVEL")).setAsInteger(500);   // refused by the table's check
    EXPECT_THROW(q.post(), db::Error);
    EXPECT_TRUE(q.fieldByName(QStringLiteral("CCUCODIGO")).isNull());   // the drawn key went back too

    db::Transaction theirs(*other);
    // With about 30 ms of patience this draw would fail if the refused post still held the key
    // lock. It gets 6, one past the committed 5.
    EXPECT_EQ(shell::highestPlusOne(theirs, QStringLiteral("CENTROCUSTO"), QStringLiteral("CCUCODIGO"), impatient), 6);
    // Gives 6 back, so the second post below can draw it.
    theirs.rollback();

    // The row is still being inserted with its description in place, so correcting the one refused
    // value is enough to post again.
    q.fieldByName(QStringLiteral("CCUNIVEL")).setAsInteger(2);
    q.post();
    tr.commit();
    // Read through the other attachment: the earlier note and the corrected row were committed
    // together, and the refused post undid only itself.
    EXPECT_EQ(scalar(*other, QStringLiteral("SELECT COUNT(*) FROM NOTAS")), 1);
    EXPECT_EQ(scalar(*other, QStringLiteral("SELECT CCUNIVEL FROM CENTROCUSTO WHERE CCUCODIGO = 6")), 2);
}
