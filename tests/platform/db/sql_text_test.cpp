/*
 * Checks how SQL text is read before it reaches the engine: finding named parameters, cutting a
 * script into statements, and telling whether a select locks rows. The tests need no database,
 * because they pass strings in and compare strings, lists and flags. A common rule runs through
 * them: words and signs inside quotes or comments are text, not syntax.
 */
#include "platform/db/NamedParams.h"
#include "platform/db/Script.h"
#include "platform/db/SqlText.h"

#include <gtest/gtest.h>

using namespace db;

TEST(NamedParams, ReplacesNamesOutsideQuotesAndComments) {
    const NamedParams p = NamedParams::parse(QStringLiteral(
        "select * from X where A = :xData and B = ':no' and C = \":nem\" -- :comment\n"
        "and D = :XDATA /* :block */ and E=:Cod_2"));
    // The list of positions keeps one upper-cased entry per marker, repeats included, so a value
    // can be matched to its question mark; names() drops the repeats in order of first use.
    EXPECT_EQ(p.positions, (QStringList{QStringLiteral("XDATA"), QStringLiteral("XDATA"), QStringLiteral("COD_2")}));
    EXPECT_EQ(p.names(), (QStringList{QStringLiteral("XDATA"), QStringLiteral("COD_2")}));
    EXPECT_TRUE(p.sql.contains(QStringLiteral("':no'")));
    EXPECT_TRUE(p.sql.contains(QStringLiteral("A = ?")));
    EXPECT_TRUE(p.sql.contains(QStringLiteral("E=?")));
    EXPECT_EQ(p.sql.count(QLatin1Char('?')), 3);
}

TEST(Script, SplitsOnTheTerminatorAndFollowsSetTerm) {
    const QStringList s = splitScript(QStringLiteral(
        "-- a table\nCREATE TABLE A (X VARCHAR(5) DEFAULT ';');\n"
        "/* comment; */ INSERT INTO A VALUES ('a;b');\n"
        "SET TERM ^ ;\nCREATE TRIGGER T FOR A BEFORE INSERT AS BEGIN NEW.X = 'x'; END^\nSET TERM ; ^\n"
        "COMMIT;"));
    // The two SET TERM lines steer the split and are not returned, so five terminated pieces of
    // work do not appear here, only four statements. The semicolon inside the trigger body stays,
    // as ^ is the terminator there.
    ASSERT_EQ(s.size(), 4);
    EXPECT_EQ(s[0], QStringLiteral("CREATE TABLE A (X VARCHAR(5) DEFAULT ';')"));
    EXPECT_EQ(s[1], QStringLiteral("INSERT INTO A VALUES ('a;b')"));
    EXPECT_TRUE(s[2].startsWith(QStringLiteral("CREATE TRIGGER")));
    EXPECT_TRUE(s[2].endsWith(QStringLiteral("END")));
    EXPECT_EQ(s[3], QStringLiteral("COMMIT"));
}

// Whether a select locks its rows decides the transaction it runs in (a locking one writes).
TEST(SqlText, LocksRowsOnlyWhereTheStatementItselfSaysWithLock) {
    const struct {
        const char* sql;
        bool locks;
    } cases[] = {
        {"select A from X where K = :K with lock", true},
        {"SELECT A FROM X WHERE K = :K WITH LOCK", true},
        {"select A from X for update With\n  Lock", true},
        {"select A from X where B = 'with lock'", false},
        {"select A from X where B = \"WITH LOCK\"", false},
        {"select A from X -- with lock\nwhere K = 1", false},
        {"select A from X /* with lock */", false},
        {"select BLOCK, LOCKED from WITH_LOCKS", false},
        {"select A from X", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sqltext::locksRows(QString::fromUtf8(c.sql)), c.locks) << c.sql;
}
