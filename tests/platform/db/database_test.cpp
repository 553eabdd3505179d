/*
 * Covers what the data layer does at the level of a whole database: reading a location string,
 * creating a file, attaching to one that is not there, and two attachments working on the same
 * data. The tests that touch the engine use either a temporary directory or a TestDatabase, so
 * they leave nothing behind for one another. Data passes between attachments only through a
 * commit, while generators advance outside transactions.
 */
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "support/TestDatabase.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace db;

TEST(Location, ReadsThePlainPathAndTheServerForms) {
    struct Case { const char* text; const char* host; const char* port; const char* path; };
    const Case cases[] = {
        {"/var/lib/tarvo/TARVO.FDB", "", "", "/var/lib/tarvo/TARVO.FDB"},
        {"C:\\Tarvo\\TARVO.FDB", "", "", "C:\\Tarvo\\TARVO.FDB"},
        {"servidor:/dados/TARVO.FDB", "servidor", "", "/dados/TARVO.FDB"},
        {"192.168.0.1/3051:C:\\dados\\TARVO.FDB", "192.168.0.1", "3051", "C:\\dados\\TARVO.FDB"},
        {"  localhost:/x.fdb  ", "localhost", "", "/x.fdb"},
    };
    for (const Case& c : cases) {
        const Location loc = Location::parse(QString::fromUtf8(c.text));
        EXPECT_EQ(loc.host, QString::fromUtf8(c.host)) << c.text;
        EXPECT_EQ(loc.port, QString::fromUtf8(c.port)) << c.text;
        EXPECT_EQ(loc.path, QString::fromUtf8(c.path)) << c.text;
    }
    // Parsing and writing back must give the same text when host, port and path are all present.
    EXPECT_EQ(Location::parse(QStringLiteral("h/3051:/a.fdb")).connectionString(), QStringLiteral("h/3051:/a.fdb"));
}

TEST(Database, NewDatabasesAreDialectOneWithWin1252) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("new.fdb"));
    auto database = Database::create(path, testsupport::testConnectOptions());
    database->executeImmediate(QStringLiteral("CREATE TABLE T (NOME VARCHAR(10))"));

    Transaction tr(*database);
    // The division tells how the engine really treats the statement: dialect 3 would give the
    // integer 0 for 1/3.
    Statement st(tr, QStringLiteral("SELECT MON$SQL_DIALECT, (SELECT RDB$CHARACTER_SET_NAME FROM RDB$DATABASE), "
                                    "1/3 FROM MON$DATABASE"));
    st.openCursor();
    ASSERT_TRUE(st.fetch());
    EXPECT_EQ(st.value(0).toInt(), 1);
    EXPECT_EQ(st.value(1).toString().trimmed(), QStringLiteral("WIN1252"));
    EXPECT_NEAR(st.value(2).toDouble(), 1.0 / 3.0, 1e-12);   // dialect 1 divides as floating point
}

TEST(Database, AMissingFileIsReportedAndNotCreated) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing.fdb"));
    EXPECT_FALSE(Database::exists(path));
    try {
        Database::attach(path);
        FAIL() << "attached to a missing file";
    } catch (const Error& e) {
        EXPECT_FALSE(e.message().isEmpty());
    }
    // Looked up again after the failed attach, since a refusal that left an empty file behind
    // would make the next attempt look like a damaged database.
    EXPECT_FALSE(QFile::exists(path));
}

TEST(Database, SeveralAttachmentsShareOneDatabase) {
    testsupport::TestDatabase t;
    t.exec(QStringLiteral("CREATE TABLE T (ID INTEGER)"));
    auto other = t.attachAnother();
    {
        Transaction tr(t.db());
        Statement ins(tr, QStringLiteral("INSERT INTO T VALUES (:ID)"));
        ins.bind(QStringLiteral("ID"), 7);
        ins.execute();
        // The other attachment sees the row only once it is committed; its transaction is opened
        // after this.
        tr.commit();
    }
    Transaction tr2(*other);
    Statement sel(tr2, QStringLiteral("SELECT ID FROM T"));
    sel.openCursor();
    ASSERT_TRUE(sel.fetch());
    EXPECT_EQ(sel.value(0).toInt(), 7);
}

// One counter serves both attachments, so the calls give 1, 2, 3 in the order they are made, with
// no commit between them. A name that is not a plain identifier is refused with an Error.
TEST(Database, GeneratorsAdvanceAcrossAttachments) {
    testsupport::TestDatabase t;
    t.exec(QStringLiteral("CREATE GENERATOR GEN_T_ID"));
    auto other = t.attachAnother();
    const auto a = t.db().genId(QStringLiteral("GEN_T_ID"));
    const auto b = other->genId(QStringLiteral("GEN_T_ID"));
    const auto c = t.db().genId(QStringLiteral("GEN_T_ID"));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 3);
    EXPECT_THROW(t.db().genId(QStringLiteral("GEN_T_ID; DROP TABLE X")), Error);
}
