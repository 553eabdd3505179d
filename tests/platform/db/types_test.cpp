/*
 * Checks that values survive the trip between the program and the database: text, dates, numbers,
 * blobs and nulls, bound to a Statement or set on the fields of a Query. Some tests read from the
 * engine in a new transaction, while others read a posted row straight back from the dataset that
 * holds it. The rest cover conversion between types, the refusal of characters and numbers that a
 * column cannot hold, and rows wider than 64 KiB.
 */
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/WallClock.h"
#include "support/TestDatabase.h"

#include <QDateTime>
#include <cmath>
#include <limits>
#include <gtest/gtest.h>

using namespace db;

namespace {

// The table has a column for each kind of value under test and starts empty, so the tests insert
// their own rows and may reuse the same IDs.
class Types : public ::testing::Test {
protected:
    void SetUp() override {
        t.exec(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40), SIGLA CHAR(3), "
                              "DATA DATE, VALOR NUMERIC(15,2), PRECO NUMERIC(5,2), TAXA DOUBLE PRECISION, "
                              "QTDE SMALLINT, GRANDE NUMERIC(18,0), TEXTO BLOB SUB_TYPE TEXT, IMAGEM BLOB SUB_TYPE 0)"));
    }
    testsupport::TestDatabase t;
};

} // namespace

TEST_F(Types, EveryKindOfValueComesBackAsWritten) {
    const QString text = QStringLiteral("São João, açúcar, ação, pé, Ç, € – “aspas”");
    const QDateTime when(QDate(2026, 12, 13), QTime(14, 30, 15, 250));
    QByteArray picture;
    // Goes through all 256 byte values, zero included, so a blob treated as text or cut at a zero
    // byte would show. At 200,000 bytes it also needs more than one segment.
    for (int i = 0; i < 200000; ++i)
        picture.append(static_cast<char>(i % 256));
    const QString memo = QString(70000, QChar(0x00E7));   // a text longer than one blob segment

    Transaction tr(t.db());
    Statement ins(tr, QStringLiteral("INSERT INTO T (ID, NOME, SIGLA, DATA, VALOR, PRECO, TAXA, QTDE, GRANDE, TEXTO, IMAGEM) "
                                     "VALUES (:ID, :NOME, :SIGLA, :DATA, :VALOR, :PRECO, :TAXA, :QTDE, :GRANDE, :TEXTO, :IMAGEM)"));
    ins.bind(QStringLiteral("ID"), 1);
    // The text has 42 characters and the column holds 40, so the last two are cut off before
    // binding.
    ins.bind(QStringLiteral("NOME"), text.left(40));
    ins.bind(QStringLiteral("SIGLA"), QStringLiteral("Ãb"));
    ins.bind(QStringLiteral("DATA"), when);
    ins.bind(QStringLiteral("VALOR"), 1234567.89);
    ins.bind(QStringLiteral("PRECO"), 12.35);
    // The sum is not exactly 0.3, which makes it a probe for digits lost on the way.
    ins.bind(QStringLiteral("TAXA"), 0.1 + 0.2);
    ins.bind(QStringLiteral("QTDE"), 7);
    // Wrapped as a 64-bit integer, since the value is far beyond the range of 32 bits.
    ins.bind(QStringLiteral("GRANDE"), QVariant::fromValue<qint64>(900000000000000000LL));
    ins.bind(QStringLiteral("TEXTO"), memo + text);
    ins.bind(QStringLiteral("IMAGEM"), picture);
    ins.execute();
    Statement nulls(tr, QStringLiteral("INSERT INTO T (ID, NOME, DATA, VALOR, TEXTO, IMAGEM) VALUES (2, :N, :D, :V, :T, :I)"));
    // An empty QVariant binds as null. The columns missing from the insert are null as well.
    for (const char* p : {"N", "D", "V", "T", "I"})
        nulls.bind(QString::fromLatin1(p), QVariant());
    nulls.execute();
    tr.commit();

    // Reading in a new transaction after the commit means the values come from the database, not
    // from anything the insert left behind.
    Transaction rd(t.db());
    Query q(rd, QStringLiteral("SELECT * FROM T ORDER BY ID"));
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("NOME")).asString(), text.left(40));
    EXPECT_EQ(q.fieldByName(QStringLiteral("SIGLA")).asString(), QStringLiteral("Ãb"));   // fixed width, blanks dropped
    // The DATE column keeps the time too, down to the 250 milliseconds, so the whole moment is
    // compared.
    EXPECT_EQ(q.fieldByName(QStringLiteral("DATA")).asDateTime(), text::wallClock(when.date(), when.time()));
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("VALOR")).asFloat(), 1234567.89);
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("PRECO")).asFloat(), 12.35);
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("TAXA")).asFloat(), 0.1 + 0.2);
    EXPECT_EQ(q.fieldByName(QStringLiteral("QTDE")).asInteger(), 7);
    EXPECT_EQ(q.fieldByName(QStringLiteral("GRANDE")).asInteger(), 900000000000000000LL);
    EXPECT_EQ(q.fieldByName(QStringLiteral("TEXTO")).asString(), memo + text);
    EXPECT_EQ(q.fieldByName(QStringLiteral("IMAGEM")).asBytes(), picture);
    EXPECT_EQ(q.fieldByName(QStringLiteral("NOME")).size(), 40);
    // NUMERIC columns are presented as Float whatever their scale; only the blob's subtype
    // separates Memo from Blob.
    EXPECT_EQ(q.fieldByName(QStringLiteral("VALOR")).dataType(), DataType::Float);
    EXPECT_EQ(q.fieldByName(QStringLiteral("DATA")).dataType(), DataType::DateTime);
    EXPECT_EQ(q.fieldByName(QStringLiteral("TEXTO")).dataType(), DataType::Memo);
    EXPECT_EQ(q.fieldByName(QStringLiteral("IMAGEM")).dataType(), DataType::Blob);
    EXPECT_TRUE(q.fieldByName(QStringLiteral("ID")).isRequired());
    EXPECT_FALSE(q.fieldByName(QStringLiteral("NOME")).isRequired());

    q.next();
    for (const char* f : {"NOME", "DATA", "VALOR", "TEXTO", "IMAGEM"})
        EXPECT_TRUE(q.fieldByName(QString::fromLatin1(f)).isNull()) << f;
    // A null reads as zero or as an empty text through the typed getters, so only isNull() tells
    // it from a real zero.
    EXPECT_EQ(q.fieldByName(QStringLiteral("VALOR")).asFloat(), 0.0);
    EXPECT_EQ(q.fieldByName(QStringLiteral("NOME")).asString(), QString());
}

TEST_F(Types, TextIsStoredInTheDatabaseCharacterSet) {
    t.exec(QStringLiteral("INSERT INTO T (ID, NOME) VALUES (1, 'x')"));
    Transaction tr(t.db());
    Statement up(tr, QStringLiteral("UPDATE T SET NOME = :N WHERE ID = 1"));
    up.bind(QStringLiteral("N"), QStringLiteral("Ação €"));
    up.execute();
    // The text has 6 characters but would take 10 bytes in UTF-8: two each for ç and ã, three for
    // the euro sign. Equal byte and character lengths therefore prove the conversion.
    Statement len(tr, QStringLiteral("SELECT OCTET_LENGTH(NOME), CHAR_LENGTH(NOME) FROM T"));
    len.openCursor();
    ASSERT_TRUE(len.fetch());
    EXPECT_EQ(len.value(0).toInt(), 6);   // one byte per character: WIN1252 on disk
    EXPECT_EQ(len.value(1).toInt(), 6);
}

TEST_F(Types, CharactersOutsideTheCharacterSetAreRefused) {
    Transaction tr(t.db());
    Statement ins(tr, QStringLiteral("INSERT INTO T (ID, NOME) VALUES (1, :N)"));
    ins.bind(QStringLiteral("N"), QStringLiteral("Łódź 東京"));
    try {
        // The refusal comes when the statement runs, not when the value is bound, and the text is
        // not stored with substitutes for the missing characters.
        ins.execute();
        FAIL() << "stored a text the database cannot hold";
    } catch (const Error& e) {
        EXPECT_EQ(e.sqlCode(), -802);
    }
}

TEST_F(Types, ParametersConvertToTheColumnTypeAsTheEngineDoes) {
    Transaction tr(t.db());
    Statement ins(tr, QStringLiteral("INSERT INTO T (ID, NOME, VALOR, DATA) VALUES (:ID, :NOME, :VALOR, :DATA)"));
    ins.bind(QStringLiteral("ID"), QStringLiteral("12"));      // text into an integer
    ins.bind(QStringLiteral("NOME"), 345);                      // integer into a text
    ins.bind(QStringLiteral("VALOR"), QStringLiteral("10.5"));
    ins.bind(QStringLiteral("DATA"), QDate(2027, 2, 28));
    ins.execute();
    // A text column compared with an integer parameter, as the windows do in dialect 1.
    Statement sel(tr, QStringLiteral("SELECT ID, NOME, VALOR, DATA FROM T WHERE NOME = :N AND ID = :I"));
    sel.bind(QStringLiteral("N"), 345);
    sel.bind(QStringLiteral("I"), QStringLiteral("12"));
    sel.openCursor();
    ASSERT_TRUE(sel.fetch());
    EXPECT_EQ(sel.value(0).toInt(), 12);
    EXPECT_EQ(sel.value(1).toString(), QStringLiteral("345"));
    EXPECT_DOUBLE_EQ(sel.value(2).toDouble(), 10.5);
    EXPECT_EQ(sel.value(3).toDateTime(), text::wallClock(QDate(2027, 2, 28)));
    // The same statement run again with values of other shapes.
    sel.bind(QStringLiteral("N"), QStringLiteral("345"));
    sel.bind(QStringLiteral("I"), 12.0);
    // Opened again while the first cursor has been read by just one row and not closed. The
    // parameters also change type, from integer to text and from text to double, and must still
    // find the same row.
    sel.openCursor();
    EXPECT_TRUE(sel.fetch());
}

// Rows are appended and read back through the same open dataset, with no second query in between,
// so this tests the form in which the dataset keeps a posted row.
TEST_F(Types, APostedRowReadsBackWhatWasWritten) {
    Transaction tr(t.db());
    Query q(tr, QStringLiteral("SELECT * FROM T"));
    q.open();
    const QDateTime when(QDate(2027, 2, 28), QTime(23, 59, 58, 120));
    struct Row { int id; QString nome; double preco; double valor; QVariant data; };
    // ID 4 stands before 3 on purpose of order: the reading loop expects the rows as appended, not
    // sorted by key. The last date is day zero of Firebird's calendar, which must not be mistaken
    // for a null.
    const Row rows[] = {
        {1, QStringLiteral("Mármore Carrara — €"), 12.35, 1234567.89, when},
        {2, QStringLiteral("São João"), 0.1, -0.5, QVariant()},
        {4, QString(), 5.5, 0.0, when},
        {3, QStringLiteral("x"), 12.345, 1e12, QDate(1858, 11, 17)},   // 12.345 does not fit NUMERIC(5,2) exactly
    };
    for (const Row& r : rows) {
        q.append();
        q.fieldByName(QStringLiteral("ID")).setAsInteger(r.id);
        q.fieldByName(QStringLiteral("NOME")).setAsString(r.nome);
        q.fieldByName(QStringLiteral("PRECO")).setAsFloat(r.preco);
        q.fieldByName(QStringLiteral("VALOR")).setAsFloat(r.valor);
        q.fieldByName(QStringLiteral("QTDE")).setAsInteger(-r.id);
        q.fieldByName(QStringLiteral("DATA")).setValue(r.data);
        // Row 2 leaves TEXTO unset, so rows with and without a blob are both covered.
        if (r.id != 2)   // a row without a blob is kept in the compact form
            q.fieldByName(QStringLiteral("TEXTO")).setAsString(QStringLiteral("memo %1").arg(r.id));
        q.post();
    }
    q.first();
    for (const Row& r : rows) {
        EXPECT_EQ(q.fieldByName(QStringLiteral("ID")).asInteger(), r.id);
        EXPECT_EQ(q.fieldByName(QStringLiteral("NOME")).asString(), r.nome);
        // The null QString of row 4 comes back as a null field.
        EXPECT_EQ(q.fieldByName(QStringLiteral("NOME")).isNull(), r.nome.isEmpty());
        // The posted row keeps the 12.345 it was given, not a value rounded to the column's two
        // decimals.
        EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("PRECO")).asFloat(), r.preco);
        EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("VALOR")).asFloat(), r.valor);
        EXPECT_EQ(q.fieldByName(QStringLiteral("QTDE")).asInteger(), -r.id);
        EXPECT_EQ(q.fieldByName(QStringLiteral("DATA")).isNull(), !r.data.isValid());
        if (r.data.isValid()) {
            // A value given as a plain day is compared with the wall clock of that day alone, the
            // others with their full time.
            EXPECT_EQ(q.fieldByName(QStringLiteral("DATA")).asDateTime(),
                      r.data.typeId() == QMetaType::QDate ? text::wallClock(r.data.toDate())
                                                          : text::wallClock(when.date(), when.time()));
        }
        EXPECT_EQ(q.fieldByName(QStringLiteral("TEXTO")).asString(),
                  r.id == 2 ? QString() : QStringLiteral("memo %1").arg(r.id));
        q.next();
    }
}

// A field's day and nullness are read from the stored row without its whole value; they must stay
// what the value says in every state of the row.
TEST_F(Types, TheDayAndNullnessOfAFieldAreTheValuesInEveryStateOfTheRow) {
    // A tenth of a second before midnight at the end of a month: rounding the time up would turn
    // the day into 1 April.
    const QDateTime late(QDate(2026, 3, 31), QTime(23, 59, 59, 900));
    Transaction tr(t.db());
    Statement ins(tr, QStringLiteral("INSERT INTO T (ID, NOME, DATA) VALUES (1, '15/08/2025', :D)"));
    ins.bind(QStringLiteral("D"), late);
    ins.execute();
    Statement(tr, QStringLiteral("INSERT INTO T (ID, NOME, DATA, TEXTO) VALUES (2, '', NULL, 'memo')")).execute();
    Query q(tr, QStringLiteral("SELECT ID, NOME, DATA, CAST(DATA AS DATE) AS DIA, TEXTO FROM T ORDER BY ID"));
    q.open();
    // These references are kept through the edit, the cancel and the move to the next row; a field
    // always shows the row the dataset is on.
    Field& data = q.fieldByName(QStringLiteral("DATA"));
    Field& nome = q.fieldByName(QStringLiteral("NOME"));
    // Compares the short ways, isNull() and asDate(), with the answers worked out from the full
    // value. TEXTO takes part only in the check for null. For a null date both sides are invalid
    // dates, which compare equal.
    auto agree = [&](const char* state) {
        for (Field* f : {&data, &nome, &q.fieldByName(QStringLiteral("DIA")), &q.fieldByName(QStringLiteral("TEXTO"))}) {
            EXPECT_EQ(f->isNull(), isNullValue(f->value())) << state << " " << f->name().toStdString();
            if (f != &q.fieldByName(QStringLiteral("TEXTO"))) {
                EXPECT_EQ(f->asDate(), f->asDateTime().date()) << state << " " << f->name().toStdString();
            }
        }
    };
    agree("fetched");
    EXPECT_EQ(data.asDate(), QDate(2026, 3, 31));
    EXPECT_EQ(nome.asDate(), QDate(2025, 8, 15));   // a date written as text
    q.edit();
    data.setValue(QDate(2027, 1, 2));
    agree("edited");
    EXPECT_EQ(data.asDate(), QDate(2027, 1, 2));
    // Drops the edit, so the move to row 2 starts from an unchanged row 1.
    q.cancel();
    q.next();
    EXPECT_FALSE(q.fieldByName(QStringLiteral("TEXTO")).asString().isEmpty());   // the row is kept decoded from here
    agree("null date, blob read");
    EXPECT_TRUE(data.isNull());
    EXPECT_FALSE(data.asDate().isValid());
    EXPECT_FALSE(nome.isNull());   // an empty text is a value
}

TEST_F(Types, ANumberItsColumnCannotHoldIsRefusedWithTheFieldNamed) {
    Transaction tr(t.db());
    Query q(tr, QStringLiteral("SELECT * FROM T"));
    q.open();
    // TAXA gets a label of its own and the other fields do not, so the expected messages show that
    // the label is used when set and the column name otherwise.
    q.fieldByName(QStringLiteral("TAXA")).setDisplayLabel(QStringLiteral("Taxa"));
    q.append();
    q.fieldByName(QStringLiteral("ID")).setAsInteger(1);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* field;
        QVariant value;
        QString refusal;   // empty: taken
    };
    // The number of digits is the count that fits whatever the digits are. PRECO stops at
    // 21474836.47, so some amounts of eight digits fit but not all, and the message says 7;
    // likewise QTDE takes 32767 but promises only 4.
    const QString tooLarge = QStringLiteral("O valor de %1 é grande demais para o campo (até %2 algarismos antes da vírgula).");
    const Case cases[] = {
        // NUMERIC(5,2) is kept in an integer of hundredths: 21474836.47 at most.
        {"PRECO", 21474836.47, {}},
        {"PRECO", 21474836.48, tooLarge.arg(QStringLiteral("PRECO")).arg(7)},
        {"PRECO", 1e300, tooLarge.arg(QStringLiteral("PRECO")).arg(7)},
        {"PRECO", QStringLiteral("1") + QString(300, u'0'), tooLarge.arg(QStringLiteral("PRECO")).arg(7)},
        // A double precision column keeps an amount's cents exactly up to 13 digits.
        {"TAXA", 9999999999999.99, {}},
        {"TAXA", -1e13, tooLarge.arg(QStringLiteral("Taxa")).arg(13)},
        {"TAXA", nan, QStringLiteral("O valor de Taxa não é um número válido.")},
        {"TAXA", std::numeric_limits<double>::infinity(), QStringLiteral("O valor de Taxa não é um número válido.")},
        {"QTDE", 32767, {}},
        {"QTDE", 40000, tooLarge.arg(QStringLiteral("QTDE")).arg(4)},
    };
    for (const Case& c : cases) {
        Field& f = q.fieldByName(QString::fromLatin1(c.field));
        // Starting from null makes the check after a refusal meaningful: a value that slipped in
        // would leave the field not null.
        f.clear();
        try {
            f.setValue(c.value);
            EXPECT_TRUE(c.refusal.isEmpty()) << c.field << " took " << c.value.toString().left(20).toStdString();
        } catch (const Error& e) {
            EXPECT_EQ(e.message(), c.refusal) << c.field;
            EXPECT_TRUE(f.isNull()) << c.field;   // a refused value leaves the field as it was
        }
    }
    // The appended row was never posted and is discarded here.
    q.cancel();

    // The statement layer takes no NaN or infinity in a bound double, whatever the column.
    Statement up(tr, QStringLiteral("UPDATE T SET TAXA = :TAXA WHERE ID = 1"));
    // The refusal comes from bind() itself, as the statement is never executed.
    for (const double bad : {nan, std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()})
        EXPECT_THROW(up.bind(QStringLiteral("TAXA"), bad), Error);
    // EXPECT_THROW does not hand over the exception, so the bind is repeated to see that the
    // message names the parameter.
    try {
        up.bind(QStringLiteral("TAXA"), nan);
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("TAXA"))) << e.message().toStdString();
    }
}

TEST(WideRows, RowsWiderThan64KiBAreKeptWhole) {
    // Uses a database of its own, as the wide table has nothing in common with the fixture's.
    testsupport::TestDatabase t;
    // Three texts of 8,000 characters: 96,000 bytes in a UTF8 message.
    t.exec(QStringLiteral("CREATE TABLE W (ID INTEGER, A VARCHAR(8000), BIG VARCHAR(8000), C VARCHAR(8000), X INTEGER)"));
    const QString big = QString(7000, QChar(0x00E9));
    Transaction tr(t.db());
    // A and C are left null, but still take their full width in the row. X lies behind all three
    // texts, past 64 KiB, so an offset kept in 16 bits would read it from the wrong place.
    Statement ins(tr, QStringLiteral("INSERT INTO W (ID, BIG, X) VALUES (:I, :B, :X)"));
    for (int i = 1; i <= 3; ++i) {
        ins.bind(QStringLiteral("I"), i);
        ins.bind(QStringLiteral("B"), i == 2 ? QVariant() : QVariant(big));
        ins.bind(QStringLiteral("X"), i * 10);
        ins.execute();
    }
    Query q(tr, QStringLiteral("SELECT * FROM W ORDER BY ID"));
    q.open();
    // The fourth row is posted through the dataset, so the loop below checks fetched and appended
    // wide rows alike.
    q.append();
    q.fieldByName(QStringLiteral("ID")).setAsInteger(4);
    q.fieldByName(QStringLiteral("BIG")).setAsString(big);
    q.fieldByName(QStringLiteral("X")).setAsInteger(40);
    q.post();
    q.first();
    for (int i = 1; i <= 4; ++i, q.next()) {
        // Row 2 was bound as null and reads as an empty text, while its X must still be 20.
        EXPECT_EQ(q.fieldByName(QStringLiteral("BIG")).asString(), i == 2 ? QString() : big) << i;
        EXPECT_EQ(q.fieldByName(QStringLiteral("X")).asInteger(), i * 10);
    }
}
