#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "support/TestDatabase.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace db;

namespace {

class Navigation : public ::testing::Test {
protected:
    void SetUp() override {
        t.exec(QStringLiteral("CREATE TABLE CLI (CODIGO INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(30), "
                              "USUARIO INTEGER, LINHA CHAR(1))"));
        t.exec(QStringLiteral("CREATE TABLE ITEM (N_VENDAS INTEGER, ITEM INTEGER, DESCRICAO VARCHAR(20))"));
        t.exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 300) DO BEGIN "
                              "INSERT INTO CLI VALUES (:I, 'Cliente ' || :I, MOD(:I, 7), MOD(:I, 4)); "
                              "INSERT INTO ITEM VALUES (:I, 1, 'a'); INSERT INTO ITEM VALUES (:I, 2, 'b'); "
                              "I = I + 1; END END"));
        t.exec(QStringLiteral("UPDATE CLI SET NOME = 'João da Silva' WHERE CODIGO = 150"));
    }
    testsupport::TestDatabase t;
    Transaction tr{t.db()};
};

} // namespace

TEST_F(Navigation, RowsAreFetchedAsTheyAreReached) {
    Query q(tr, QStringLiteral("SELECT * FROM CLI ORDER BY CODIGO"));
    q.open();
    EXPECT_TRUE(q.bof());
    EXPECT_FALSE(q.eof());
    EXPECT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.recNo(), 1);
    q.next();
    q.next();
    EXPECT_EQ(q.recordCount(), 3);
    EXPECT_EQ(q.fieldByName(QStringLiteral("CODIGO")).asInteger(), 3);
    q.last();
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(q.recordCount(), 300);
    EXPECT_EQ(q.recNo(), 300);
    q.next();   // past the end: stays on the last row
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(q.fieldByName(QStringLiteral("CODIGO")).asInteger(), 300);
    q.first();
    EXPECT_TRUE(q.bof());
    q.prior();
    EXPECT_TRUE(q.bof());
    EXPECT_EQ(q.fieldByName(QStringLiteral("CODIGO")).asInteger(), 1);

    int walked = 0;
    for (q.first(); !q.eof(); q.next())
        ++walked;
    EXPECT_EQ(walked, 300);
}

TEST_F(Navigation, AnEmptyResultIsAtBothEnds) {
    Query q(tr, QStringLiteral("SELECT * FROM CLI WHERE CODIGO < 0"));
    q.open();
    EXPECT_TRUE(q.isEmpty());
    EXPECT_TRUE(q.eof());
    EXPECT_TRUE(q.bof());
    EXPECT_EQ(q.recNo(), 0);
    EXPECT_TRUE(q.fieldByName(QStringLiteral("NOME")).isNull());
}

TEST_F(Navigation, LinesOfTextAndParametersCanBeReplacedBetweenOpens) {
    Query q(tr);
    q.sql() << QStringLiteral("SELECT CODIGO FROM CLI") << QStringLiteral("WHERE USUARIO = :U") << QStringLiteral("ORDER BY CODIGO");
    q.setParam(QStringLiteral("u"), 3);
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("CODIGO")).asInteger(), 3);
    q.close();
    q.sql()[1] = QStringLiteral("WHERE CODIGO > :U");
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("CODIGO")).asInteger(), 4);
    EXPECT_THROW(q.fieldByName(QStringLiteral("NOME")), Error);
}

TEST_F(Navigation, LocateFindsByOneOrMoreFieldsAndStaysPutWhenNothingMatches) {
    Query q(tr, QStringLiteral("SELECT * FROM CLI ORDER BY CODIGO"));
    q.open();
    q.moveTo(9);
    EXPECT_TRUE(q.locate(QStringLiteral("CODIGO"), QStringLiteral("150")));   // text for a number
    EXPECT_EQ(q.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("João da Silva"));
    EXPECT_TRUE(q.locate(QStringLiteral("USUARIO;LINHA"), {3, QStringLiteral("2")}));
    EXPECT_EQ(q.fieldByName(QStringLiteral("CODIGO")).asInteger(), 10);
    EXPECT_FALSE(q.locate(QStringLiteral("NOME"), QStringLiteral("joão da silva")));
    EXPECT_EQ(q.fieldByName(QStringLiteral("CODIGO")).asInteger(), 10);   // unmoved
    EXPECT_TRUE(q.locate(QStringLiteral("NOME"), QStringLiteral("JOÃO DA SILVA"), {true, false}));
    EXPECT_TRUE(q.locate(QStringLiteral("NOME"), QStringLiteral("João"), {false, true}));
    EXPECT_EQ(q.fieldByName(QStringLiteral("CODIGO")).asInteger(), 150);
}

TEST_F(Navigation, FilterExpressionsHideRowsUntilSwitchedOff) {
    Query q(tr, QStringLiteral("SELECT * FROM CLI ORDER BY CODIGO"));
    q.open();
    q.setFilter(QStringLiteral("USUARIO = '5'and LINHA < '3'"));   // as the windows write it
    q.setFiltered(true);
    int rows = 0;
    for (q.first(); !q.eof(); q.next()) {
        EXPECT_EQ(q.fieldByName(QStringLiteral("USUARIO")).asInteger(), 5);
        EXPECT_LT(q.fieldByName(QStringLiteral("LINHA")).asInteger(), 3);
        ++rows;
    }
    EXPECT_EQ(rows, q.recordCount());
    EXPECT_GT(rows, 20);
    EXPECT_LT(rows, 43);
    q.setFilter(QStringLiteral("(CODIGO <= 2 or CODIGO = 300) and not NOME IS NULL"));
    EXPECT_EQ(q.recordCount(), 3);
    q.setFilterFunction([](const Query& row) {
        return const_cast<Query&>(row).fieldByName(QStringLiteral("CODIGO")).asInteger() != 2;
    });
    EXPECT_EQ(q.recordCount(), 2);
    q.setFiltered(false);
    q.last();
    EXPECT_EQ(q.recordCount(), 300);
    q.setFiltered(true);
    EXPECT_THROW(q.setFilter(QStringLiteral("NADA = 1")), Error);
}

TEST_F(Navigation, DeeplyNestedOrEndlessFiltersAreRefusedWithAClearError) {
    Query q(tr, QStringLiteral("SELECT * FROM CLI ORDER BY CODIGO"));
    q.open();
    struct Case {
        const char* name;
        QString filter;
        bool accepted;
        const char* says;   // what the refusal talks about
    };
    const Case cases[] = {
        {"nesting within the limit", QString(64, u'(') + QStringLiteral("CODIGO = 1") + QString(64, u')'), true, ""},
        {"parentheses past it", QString(100000, u'(') + QStringLiteral("CODIGO = 1") + QString(100000, u')'), false, "aninhados"},
        {"not past it", QStringLiteral("not ").repeated(100000) + QStringLiteral("CODIGO = 1"), false, "aninhados"},
        {"endless chain", QStringLiteral("CODIGO = 1 or ").repeated(100000) + QStringLiteral("CODIGO = 2"), false, "condições"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.accepted) {
            q.setFilter(c.filter);
            q.setFiltered(true);
            EXPECT_EQ(q.recordCount(), 1);
            q.setFiltered(false);
            continue;
        }
        try {
            q.setFiltered(true);
            q.setFilter(c.filter);
            q.recordCount();
            ADD_FAILURE() << "accepted";
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.says))) << e.message().toStdString();
        }
    }
}

TEST_F(Navigation, DetailFollowsTheMastersCurrentRow) {
    Query master(tr, QStringLiteral("SELECT CODIGO FROM CLI WHERE CODIGO <= 3 ORDER BY CODIGO"));
    Query detail(tr, QStringLiteral("SELECT * FROM ITEM WHERE N_VENDAS = :CODIGO ORDER BY ITEM"));
    detail.setMasterSource(&master);
    master.open();
    detail.open();
    detail.last();
    EXPECT_EQ(detail.recordCount(), 2);
    EXPECT_EQ(detail.fieldByName(QStringLiteral("N_VENDAS")).asInteger(), 1);
    master.next();
    EXPECT_EQ(detail.fieldByName(QStringLiteral("N_VENDAS")).asInteger(), 2);
    master.close();
    EXPECT_FALSE(detail.isActive());
    master.open();
    EXPECT_TRUE(detail.isActive());
    EXPECT_EQ(detail.fieldByName(QStringLiteral("N_VENDAS")).asInteger(), 1);

    Query renamed(tr, QStringLiteral("SELECT * FROM ITEM WHERE N_VENDAS = :X"));
    renamed.setMasterSource(&master, QStringLiteral("CODIGO=X"));
    renamed.open();
    master.last();
    EXPECT_EQ(renamed.fieldByName(QStringLiteral("N_VENDAS")).asInteger(), 3);
}

// A detail reads its rows again only when the master's linked values change, or when the master
// itself is read again (its rows, and so the details, may have changed meanwhile).
TEST_F(Navigation, DetailReadsItsRowsOncePerMasterValue) {
    // Each document twice in a row: its two items listed by document.
    Query master(tr, QStringLiteral("SELECT N_VENDAS AS CODIGO, ITEM FROM ITEM WHERE N_VENDAS <= 3 ORDER BY N_VENDAS, ITEM"));
    Query detail(tr, QStringLiteral("SELECT * FROM ITEM WHERE N_VENDAS = :CODIGO ORDER BY ITEM"));
    detail.setMasterSource(&master);
    int reads = 0;
    detail.afterOpen = [&](Query&) { ++reads; };
    master.open();
    detail.open();
    reads = 0;
    struct Step { const char* what; std::function<void()> move; int reads; int document; };
    const Step steps[] = {
        {"the master read again", [&] { master.close(); master.open(); }, 1, 1},
        {"the second row of the same document", [&] { master.next(); }, 0, 1},
        {"the next document", [&] { master.next(); }, 1, 2},
        {"back to the first document", [&] { master.first(); }, 1, 1},
        {"the master reopened in place", [&] { master.reopen(); }, 1, 1},
    };
    for (const Step& step : steps) {
        reads = 0;
        step.move();
        EXPECT_EQ(reads, step.reads) << step.what;
        EXPECT_EQ(detail.fieldByName(QStringLiteral("N_VENDAS")).asInteger(), step.document) << step.what;
    }
    // Rows written meanwhile show when the master is read again, although its values are the same.
    t.exec(QStringLiteral("INSERT INTO ITEM VALUES (1, 3, 'c')"));
    master.close();
    master.open();
    detail.fetchAll();
    EXPECT_EQ(detail.recordCount(), 3);
}

TEST_F(Navigation, ObserversHearOpeningFetchingAndScrolling) {
    Query q(tr, QStringLiteral("SELECT CODIGO FROM CLI ORDER BY CODIGO"));
    QSignalSpy reset(&q, &Query::reset);
    QSignalSpy fetched(&q, &Query::rowsFetched);
    QSignalSpy scrolled(&q, &Query::scrolled);
    int afterScroll = 0;
    q.afterScroll = [&](Query&) { ++afterScroll; };
    q.open();
    q.fetchMore(50);
    q.next();
    EXPECT_EQ(reset.count(), 1);
    // Opening announces its first row through reset() alone; later fetches are announced as such.
    ASSERT_EQ(fetched.count(), 1);
    EXPECT_EQ(fetched.at(0).at(0).toInt(), 1);
    EXPECT_EQ(fetched.at(0).at(1).toInt(), 50);
    EXPECT_EQ(scrolled.count(), 2);
    EXPECT_EQ(afterScroll, 2);
    EXPECT_EQ(q.valueAt(40, 0).toInt(), 41);
    EXPECT_EQ(q.fieldByName(QStringLiteral("CODIGO")).asInteger(), 2);
}

// A window's dataset members often go before the rest of the window: a dataset that closed itself
// aloud on its way out would run the window's slots on members already destroyed.
TEST_F(Navigation, ADatasetGoingAwayTellsItsObserversOnlyThatItIsGone) {
    auto q = std::make_unique<Query>(tr, QStringLiteral("SELECT CODIGO FROM CLI ORDER BY CODIGO"));
    q->open();
    int heard = 0, gone = 0;
    QObject::connect(q.get(), &Query::reset, [&] { ++heard; });
    QObject::connect(q.get(), &Query::stateChanged, [&] { ++heard; });
    QObject::connect(q.get(), &QObject::destroyed, [&] { ++gone; });
    q.reset();
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(gone, 1);
}

// A list that opens on its last row reads its statement backwards: it stands on the last row
// having read only that one, holds the rows in the ascending order, and reads the rows before as
// they are reached.
TEST_F(Navigation, ReadBackwardsTheDatasetOpensOnTheLastRowAndReadsTheRowsBeforeAsTheyAreReached) {
    Query q(tr, QStringLiteral("SELECT * FROM CLI ORDER BY CODIGO DESC"));
    q.setReadBackwards(true);
    EXPECT_TRUE(q.isReadOnly());
    q.setReadOnly(false);
    EXPECT_TRUE(q.isReadOnly());
    QSignalSpy older(&q, &Query::olderRowsFetched);
    auto code = [&] { return q.fieldByName(QStringLiteral("CODIGO")).asInteger(); };
    q.open();
    EXPECT_EQ(q.recordCount(), 1);
    EXPECT_EQ(code(), 300);
    EXPECT_FALSE(q.bof());   // rows before it are still to be read
    q.last();
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(q.recordCount(), 1);
    q.next();
    EXPECT_EQ(code(), 300);

    q.prior();   // the row before the first one held is read
    EXPECT_EQ(code(), 299);
    EXPECT_EQ(q.currentRow(), 0);
    EXPECT_FALSE(q.bof());
    ASSERT_EQ(older.count(), 1);
    EXPECT_EQ(older.takeFirst().at(0).toInt(), 1);

    EXPECT_EQ(q.fetchMore(50), 50);   // they come before the rows held; the dataset stays on its row
    EXPECT_EQ(older.takeFirst().at(0).toInt(), 50);
    EXPECT_EQ(q.currentRow(), 50);
    EXPECT_EQ(code(), 299);
    EXPECT_EQ(q.valueAt(0, q.fieldByName(QStringLiteral("CODIGO")).index()).toInt(), 249);
    EXPECT_EQ(q.moveBy(-3), -3);
    EXPECT_EQ(code(), 296);
    q.moveTo(0);
    EXPECT_FALSE(q.bof());

    q.first();   // the first row of all
    EXPECT_TRUE(q.bof());
    EXPECT_TRUE(q.fetchedAll());
    EXPECT_EQ(q.recordCount(), 300);
    EXPECT_EQ(code(), 1);
    q.prior();
    EXPECT_TRUE(q.bof());
    EXPECT_EQ(code(), 1);
    int expected = 1;
    for (q.first(); !q.eof(); q.next())
        EXPECT_EQ(code(), expected++);
    EXPECT_EQ(expected, 301);

    EXPECT_THROW(q.edit(), Error);
    EXPECT_THROW(q.append(), Error);
}

TEST_F(Navigation, ReadBackwardsLocateReopenAndFiltersKeepTheirMeaning) {
    Query q(tr, QStringLiteral("SELECT * FROM CLI ORDER BY CODIGO DESC"));
    q.setReadBackwards(true);
    auto code = [&] { return q.fieldByName(QStringLiteral("CODIGO")).asInteger(); };
    q.open();
    // The first row that matches, in the dataset's order.
    EXPECT_TRUE(q.locate(QStringLiteral("USUARIO"), 3));
    EXPECT_EQ(code(), 3);
    EXPECT_EQ(q.currentRow(), 2);

    // Opened again, the dataset stands on the row as far from the last one.
    q.close();
    q.open();
    q.prior();
    q.prior();
    EXPECT_EQ(code(), 298);
    q.reopen();
    EXPECT_EQ(code(), 298);
    q.next();
    EXPECT_EQ(code(), 299);

    // Filtered, it stands on the last row the filter shows, read as far as it.
    q.close();
    q.open();
    q.setFilter(QStringLiteral("USUARIO = '1'"));
    q.setFiltered(true);
    EXPECT_EQ(code(), 295);   // 295 = 42 x 7 + 1
    EXPECT_EQ(q.recordCount(), 1);
    q.prior();
    EXPECT_EQ(code(), 288);
    int rows = 0;
    for (q.first(); !q.eof(); q.next())
        ++rows;
    EXPECT_EQ(rows, 43);   // 1, 8, ..., 295

    // Read forwards again, it is the dataset it was.
    q.close();
    q.setFiltered(false);
    q.setReadBackwards(false);
    q.setSql(QStringLiteral("SELECT * FROM CLI ORDER BY CODIGO"));
    q.open();
    EXPECT_EQ(code(), 1);
    EXPECT_TRUE(q.bof());
}
