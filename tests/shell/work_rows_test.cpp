// Per-user work rows: each user deletes, fills and reads only rows carrying the user's code.

#include "DataModuleFixture.h"

#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "shell/WorkRows.h"

#include "support/QStringPrinter.h"

using testsupport::DataModuleTest;

// Seeds X_CARTA with three rows, owned by user 12, by user 3 and by nobody, and runs the work-row
// calls against them. One test clears, refills and rereads the table as user 12, the other with no
// current user. The checks compare what the query returns with what is committed, so a row lost or
// gained by the wrong owner shows in the counts.
class WorkRows : public DataModuleTest {
protected:
    void SetUp() override {
        DataModuleTest::SetUp();
        t.exec(QStringLiteral("INSERT INTO X_CARTA (COD, USUARIO, NOME) VALUES (1, 12, 'minha antiga')"));
        t.exec(QStringLiteral("INSERT INTO X_CARTA (COD, USUARIO, NOME) VALUES (2, 3, 'de outro usuário')"));
        t.exec(QStringLiteral("INSERT INTO X_CARTA (COD, USUARIO, NOME) VALUES (3, NULL, 'sem dono')"));
    }
    QStringList names(db::Query& q) {
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << q.fieldByName(QStringLiteral("NOME")).asString();
        return out;
    }
};

TEST_F(WorkRows, AUserReplacesAndReadsOnlyHisOwnRows) {
    db::Transaction tr(dm->IBDatabase1());
    db::Query q(tr);
    q.setGeneratorField(QStringLiteral("COD"), QStringLiteral("GEN_X_CARTA_ID"));
    // Puts the generator past the seeded codes 1 to 3, so the codes given to the appended rows do
    // not collide with them.
    t.exec(QStringLiteral("SET GENERATOR GEN_X_CARTA_ID TO 10"));

    shell::workrows::clear(tr, QStringLiteral("X_CARTA"));
    shell::workrows::open(q, QStringLiteral("X_CARTA"), QStringLiteral("NOME"));
    EXPECT_TRUE(q.isEmpty());
    // Appended out of alphabetical order, so the later reading shows that the rows come sorted by
    // NOME.
    for (const QString& name : {QStringLiteral("Beatriz"), QStringLiteral("Abel")}) {
        shell::workrows::append(q);
        q.fieldByName(QStringLiteral("NOME")).setValue(name);
        q.post();
    }
    tr.commit();

    db::Query again(tr);
    shell::workrows::open(again, QStringLiteral("X_CARTA"), QStringLiteral("NOME"));
    EXPECT_EQ(names(again), (QStringList{QStringLiteral("Abel"), QStringLiteral("Beatriz")}));
    EXPECT_EQ(again.fieldByName(QStringLiteral("USUARIO")).asInteger(), 12);
    // The other user's rows and the rows without an owner were left alone.
    EXPECT_EQ(committed(QStringLiteral("SELECT COUNT(*) FROM X_CARTA WHERE USUARIO = 3 OR USUARIO IS NULL")).toInt(), 2);
    // Three seeded rows, less the one of user 12, plus the two appended: 3 - 1 + 2 = 4.
    EXPECT_EQ(committed(QStringLiteral("SELECT COUNT(*) FROM X_CARTA")).toInt(), 4);
}

TEST_F(WorkRows, NobodyLoggedInWritesNoRow) {
    shell::clearCurrentUser();
    db::Transaction tr(dm->IBDatabase1());
    db::Query q(tr);
    EXPECT_THROW(shell::workrows::clear(tr, QStringLiteral("X_CARTA")), db::Error);
    EXPECT_THROW(shell::workrows::open(q, QStringLiteral("X_CARTA")), db::Error);
    EXPECT_THROW(shell::workrows::clear(tr, QStringLiteral("X_CARTA WHERE 1=1 --")), db::Error);
    // The three seeded rows are still there: the refused calls deleted nothing.
    EXPECT_EQ(committed(QStringLiteral("SELECT COUNT(*) FROM X_CARTA")).toInt(), 3);
}
