// The database made from schema/ against the tables, columns, generators and rows listed in
// tests/schema/expected/, read from the engine's catalogue.

#include "Catalogue.h"
#include "ExpectedSchema.h"

#include "platform/db/Database.h"
#include "platform/db/Script.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/WallClock.h"
#include "support/QStringPrinter.h"
#include "support/TestDatabase.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QVariant>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace schematest;

namespace {

const QString kExpectedDir = QStringLiteral(TARVO_SCHEMA_EXPECTED_DIR);

// Catalogue field types.
constexpr int kInteger = 8;

// Each path becomes the parameter of one test in the Files suite below, so a file added to the
// folder gets a test of its own without a change here.
std::vector<std::string> expectedFilePaths() {
    std::vector<std::string> out;
    for (const QString& path : expectedSchemaFiles(kExpectedDir))
        out.push_back(path.toStdString());
    return out;
}

// Gathers every difference into one text, a line each, instead of stopping at the first. It starts
// from the problems the parser met, so an expected file with an unreadable line fails even when
// the rest matches. An empty result means agreement. The check runs one way only: a table or
// column the database has beyond the expected ones is not reported here.
QString problemsOf(const ExpectedSchema& expected, const Catalogue& catalogue, db::Database& database) {
    QStringList problems = expected.problems;
    for (const ExpectedTable& table : expected.tables) {
        if (!catalogue.tables.contains(table.name)) {
            problems << QStringLiteral("missing table ") + table.name;
            // Without this, a missing table would also be reported as lacking each of its columns.
            continue;
        }
        QStringList missing;
        for (const QString& column : table.columns)
            if (!catalogue.hasColumn(table.name, column))
                missing << column;
        // One line per table, however many columns it lacks: with A present and B and C absent,
        // table T gives "T lacks columns: B, C".
        if (!missing.isEmpty())
            problems << QStringLiteral("%1 lacks columns: %2").arg(table.name, missing.join(QStringLiteral(", ")));
    }
    for (const QString& generator : expected.generators)
        if (!catalogue.generators.contains(generator))
            problems << QStringLiteral("missing generator ") + generator;
    for (const QString& table : expected.rowTables) {
        // The catalogue is asked first, so a table that does not exist becomes a line of the
        // report and its rows are never counted.
        if (!catalogue.tables.contains(table))
            problems << QStringLiteral("missing table ") + table + QStringLiteral(", which should hold a row");
        else if (rowCount(database, catalogue, table) == 0)
            problems << table + QStringLiteral(" has no row");
    }
    return problems.join(QLatin1Char('\n'));
}

} // namespace

// Carries no state of its own: it exists because TEST_P needs a fixture class, and it supplies the
// path of one expected file through GetParam().
class ExpectedSchemaFile : public ::testing::TestWithParam<std::string> {};

TEST_P(ExpectedSchemaFile, TablesColumnsGeneratorsAndRowsExist) {
    const ExpectedSchema expected = readExpectedSchema(QString::fromStdString(GetParam()));
    testsupport::TestDatabase t;
    const Catalogue catalogue = readCatalogue(t.db());
    const QString problems = problemsOf(expected, catalogue, t.db());
    EXPECT_TRUE(problems.isEmpty()) << expected.file.toStdString() << ":\n" << problems.toStdString();
}

// Names each test after its file, so a single file can be run or found by name in the results.
// gtest accepts only letters, digits and underscores here and requires the names to be distinct,
// so two files whose names differ only in a replaced character would clash.
INSTANTIATE_TEST_SUITE_P(Files, ExpectedSchemaFile, ::testing::ValuesIn(expectedFilePaths()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             // completeBaseName drops only the last suffix, so a file a.b.txt
                             // gives "a.b", which the loop below turns into "a_b".
                             std::string name = QFileInfo(QString::fromStdString(info.param))
                                                    .completeBaseName().toStdString();
                             // The cast matters: isalnum is undefined for a negative char, which a
                             // byte of a non-ASCII file name can be where char is signed.
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

// Closes the gaps the per-file tests leave: a script without an expected file, a table listed
// twice, and a table of the database that no expected file lists.
TEST(ExpectedSchemaFiles, CoverEverySchemaScriptAndListEachTableOnce) {
    QStringList problems;
    QMap<QString, QString> listedIn;   // table -> expected file
    QStringList expectedBases;
    for (const QString& path : expectedSchemaFiles(kExpectedDir)) {
        const ExpectedSchema e = readExpectedSchema(path);
        expectedBases << e.file;
        for (const ExpectedTable& table : e.tables) {
            // Looked up before the insert, which replaces the earlier entry. A table listed by
            // files a, b and c therefore gives two lines, "a and b" and then "b and c". A table
            // listed twice within one file is caught too, with the same file named twice.
            if (listedIn.contains(table.name))
                problems << QStringLiteral("%1 is listed by %2 and %3").arg(table.name, listedIn[table.name], e.file);
            listedIn.insert(table.name, e.file);
        }
    }
    const QStringList scripts = db::scriptFiles(QStringLiteral(":/schema"));
    // With no scripts the loop below would compare nothing and find no fault.
    ASSERT_FALSE(scripts.isEmpty()) << "no schema scripts among the resources";
    for (const QString& script : scripts) {
        const QString base = QFileInfo(script).completeBaseName();
        // Script and expected file are matched by base name: 90_initial_rows.sql needs an expected
        // file that reads back as 90_initial_rows.
        if (!expectedBases.contains(base))
            problems << QStringLiteral("no expected file for ") + QFileInfo(script).fileName();
    }
    testsupport::TestDatabase t;
    const Catalogue catalogue = readCatalogue(t.db());
    // The reverse of the per-file check: it walks what the engine really holds, so a new table
    // must be entered in an expected file before this passes.
    for (auto it = catalogue.tables.constBegin(); it != catalogue.tables.constEnd(); ++it)
        if (!listedIn.contains(it.key()))
            problems << QStringLiteral("table %1 is in the database but in no expected file").arg(it.key());
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

// Fixes the format of the expected files by example. Each case parses a short text and compares
// the tables, generators and row tables, flattened to strings, and the number of problems.
TEST(ExpectedSchemaParser, ReadsEntriesAndReportsWhatItCannotRead) {
    struct Case {
        const char* text;
        const char* tables;      // "T:A,B;U:C"
        const char* generators;  // "G1,G2"
        const char* rows;
        // Only the count is compared, so the wording of a problem may change without touching
        // these cases.
        int problems;
    };
    // The good cases show that a comment may stand alone or end a line, that an indented line
    // continues the column list of the table above it, and that names come out in upper case ("row
    // t" gives T). The bad ones each give exactly one problem: a misspelt keyword, a missing
    // colon, a continuation with no table before it, an extra word. In the last case only the bad
    // column B-C is dropped, and T keeps A.
    const Case cases[] = {
        {"table CLIENTES: CLI_NUMERO, CLI_NOME\n", "CLIENTES:CLI_NUMERO,CLI_NOME", "", "", 0},
        {"# only a comment\n\ngenerator GEN_X_ID  # why\nrow PARAM\n", "", "GEN_X_ID", "PARAM", 0},
        {"table T: A,\n    B, C\nrow t\n", "T:A,B,C", "", "T", 0},
        {"table Gen_Mixed: a\n", "GEN_MIXED:A", "", "", 0},
        {"tabel T: A\n", "", "", "", 1},
        {"table T A\n", "", "", "", 1},
        {"  A, B\n", "", "", "", 1},
        {"generator G extra\n", "", "", "", 1},
        {"table T: A, B-C\n", "T:A", "", "", 1},
    };
    for (const Case& c : cases) {
        const ExpectedSchema e = parseExpectedSchema(QStringLiteral("case"), QString::fromUtf8(c.text));
        QStringList tables;
        for (const ExpectedTable& table : e.tables)
            tables << table.name + QLatin1Char(':') + table.columns.join(QLatin1Char(','));
        // The flattened form keeps the order of the entries, so tables and columns must come out
        // in the order they were written.
        EXPECT_EQ(tables.join(QLatin1Char(';')).toStdString(), std::string(c.tables)) << c.text;
        EXPECT_EQ(e.generators.join(QLatin1Char(',')).toStdString(), std::string(c.generators)) << c.text;
        EXPECT_EQ(e.rowTables.join(QLatin1Char(',')).toStdString(), std::string(c.rows)) << c.text;
        EXPECT_EQ(e.problems.size(), c.problems) << c.text;
    }
}

TEST(InitialRows, HoldTheValuesTheProgramStartsWith) {
    testsupport::TestDatabase t;
    const Catalogue catalogue = readCatalogue(t.db());
    // Each of these must hold exactly one row, not at least one. The value checks below read only
    // the first row, so a second row would go unseen there. EXPECT lets them run even when a count
    // is wrong.
    for (const char* table : {"PARAM", "EMPRESA", "TEXTOS", "CODIFICADOR", "TAB_FINANCA"})
        EXPECT_EQ(rowCount(t.db(), catalogue, QString::fromLatin1(table)), 1) << table << " is a single row";

    struct Case {
        const char* table;
        const char* column;
        QVariant expected;   // a null QVariant: the column is empty
    };
    // 42 characters: one V followed by 41 F.
    const QString noOptions = QStringLiteral("V") + QString(41, QLatin1Char('F'));
    // The type given to the expected value chooses the comparison made below: QVariant() asks for
    // null, a string is compared as text, and an int or a double is compared as a number. ENTREGA
    // is therefore expected as the text "0", while N_DIAS_LIM is expected as the number 0.
    const Case cases[] = {
        {"PARAM", "CODIGO", 1},
        {"PARAM", "CONTROLE", noOptions},   // as the parameters window saves it with nothing ticked
        {"PARAM", "CONTROLE1", QVariant()},
        {"PARAM", "N_DIAS_LIM", 0},         // no print model chosen
        {"PARAM", "ENTREGA", QStringLiteral("0")},
        {"PARAM", "RT", QStringLiteral("0")},
        {"PARAM", "C_JUROS", QStringLiteral("0")},
        {"PARAM", "PEDIDO", QStringLiteral("0")},
        {"PARAM", "ETIQMOD06", QStringLiteral("F")},
        {"PARAM", "ETIQMOD08", QStringLiteral("F")},
        {"PARAM", "JUROS", 0.0},
        {"PARAM", "LIMITE_C5", 0.0},
        {"PARAM", "CFGVERSAOCONTASPAGAR", 0},
        {"PARAM", "SENHAMASTER", QVariant()},
        {"PARAM", "TEXTO_SQL", QVariant()},
        {"EMPRESA", "CODIGO", 1},
        {"EMPRESA", "NOME", QVariant()},
        {"EMPRESA", "LOGO", QVariant()},
        {"TEXTOS", "CODIGO", 1},
        {"TEXTOS", "COND_PGTO", QVariant()},
        {"CODIFICADOR", "CODIGO", 1},
        {"CODIFICADOR", "VENDAS", 0},
        {"CODIFICADOR", "FUNCIONARIOS", 0},
        {"CODIFICADOR", "PEDREIRO", 0},
        {"TAB_FINANCA", "I1", 0.0},
        {"TAB_FINANCA", "TAC", 0.0},
    };
    // One snapshot serves all the cases, so they all read the same state of the database.
    db::Transaction tr(t.db(), db::TransactionParams::snapshot());
    for (const Case& c : cases) {
        const QString what = QStringLiteral("%1.%2").arg(QLatin1String(c.table), QLatin1String(c.column));
        // Names of columns and tables cannot be bound as parameters, so they are put into the
        // text; they come from the array above only. The ORDER BY means every table named there
        // must have a CODIGO column, even where no case checks it.
        db::Statement st(tr, QStringLiteral("SELECT FIRST 1 %1 FROM %2 ORDER BY CODIGO")
                                 .arg(QLatin1String(c.column), QLatin1String(c.table)));
        st.openCursor();
        // Ends the test when the table is empty, since there would be no row to take a value from.
        ASSERT_TRUE(st.fetch()) << what.toStdString();
        const QVariant actual = st.value(0);
        if (c.expected.isNull())
            EXPECT_TRUE(actual.isNull()) << what.toStdString() << " holds " << actual.toString().toStdString();
        else if (c.expected.typeId() == QMetaType::QString)
            EXPECT_EQ(actual.toString().toStdString(), c.expected.toString().toStdString()) << what.toStdString();
        else
            EXPECT_EQ(actual.toDouble(), c.expected.toDouble()) << what.toStdString();
    }
}

// A database made from the scripts alone, as isql-fb makes it from them in the README's server block,
// records every once-only fill of schema/fills/ as done, and no other name: its rows need none, and
// the owner's start would otherwise run them all on the rows its workstations wrote.
TEST(InitialRows, RecordEveryFillTheVersionCarriesAsDone) {
    const QString path = testsupport::scratchDatabasePath();
    QStringList recorded;
    {
        // The block closes the statement, the transaction and the database, in that order, before
        // the file is removed below.
        auto database = db::Database::create(path, testsupport::testConnectOptions());
        for (const QString& script : db::scriptFiles(QStringLiteral(":/schema"))) {
            QFile f(script);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << script.toStdString();
            db::runScript(*database, QString::fromUtf8(f.readAll()));
        }
        db::Transaction tr(*database, db::TransactionParams::snapshot());
        // TRIM takes off any blanks around the name, so that it can equal a file name exactly.
        // Names starting with 'tarvo-dep ' do not stand for fills and are left out of the
        // comparison.
        db::Statement st(tr, QStringLiteral("SELECT TRIM(NOME) FROM ATUALIZACOES WHERE NOME NOT STARTING WITH 'tarvo-dep '"));
        st.openCursor();
        while (st.fetch())
            recorded << st.value(0).toString();
    }
    QFile::remove(path);
    QStringList carried = QDir(QStringLiteral(":/schema/fills")).entryList({QStringLiteral("*.sql")}, QDir::Files);
    // Two empty lists would be equal, so a resource folder that went missing must fail here.
    ASSERT_FALSE(carried.isEmpty());
    // The query has no ORDER BY and entryList sorts by rules of its own, so both lists are put
    // into the same order. Comparing lists rather than sets also shows a fill recorded twice.
    std::sort(recorded.begin(), recorded.end());
    std::sort(carried.begin(), carried.end());
    EXPECT_EQ(recorded, carried) << "schema/90_initial_rows.sql records the fills of schema/fills/ as done: one "
                                    "INSERT INTO ATUALIZACOES per file, named as the file";
}

TEST(Schema, PasswordColumnsHoldASaltedHash) {
    testsupport::TestDatabase t;
    const Catalogue catalogue = readCatalogue(t.db());
    for (const auto& [table, column] : {std::pair{"USUARIOS", "SENHA"}, std::pair{"PARAM", "SENHAMASTER"}}) {
        // The column comes back as a pointer, null when the catalogue lacks it, so the assertion
        // below must come before its length is read.
        const Catalogue::Column* c = catalogue.column(QString::fromLatin1(table), QString::fromLatin1(column));
        ASSERT_NE(c, nullptr) << table << "." << column;
        // A lower bound: a wider column passes, a narrower one fails.
        EXPECT_GE(c->characterLength, 128) << table << "." << column;
    }
}

// Finds the tables by rule, not from a list: any table whose name starts with X_ and which has a
// USUARIO column is checked, so a new work table is covered as soon as it exists.
TEST(Schema, WorkTablesAreOwnedByAnIndexedIntegerUser) {
    testsupport::TestDatabase t;
    const Catalogue catalogue = readCatalogue(t.db());
    QStringList problems;
    int owned = 0;
    for (auto it = catalogue.tables.constBegin(); it != catalogue.tables.constEnd(); ++it) {
        const Catalogue::Column* owner = catalogue.column(it.key(), QStringLiteral("USUARIO"));
        // An X_ table without USUARIO is passed over, not reported.
        if (!it.key().startsWith(QLatin1String("X_")) || !owner)
            continue;
        // Counted so that the bound after the loop can fail if the rule stops matching tables; a
        // loop that matched none would otherwise report no problem.
        ++owned;
        // Only the engine's INTEGER passes; SMALLINT and BIGINT have other type codes and would be
        // reported.
        if (owner->fieldType != kInteger)
            problems << it.key() + QStringLiteral(".USUARIO is not an integer");
        // USUARIO must be the first column of the index. An index that holds it in second place
        // does not narrow a search by user alone.
        if (!catalogue.hasIndexLedBy(it.key(), QStringLiteral("USUARIO")))
            problems << it.key() + QStringLiteral(" has no index on USUARIO");
    }
    EXPECT_GE(owned, 20);   // the start-up clean-up alone empties 24 work tables
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

TEST(Schema, SearchesOfLargeTablesAndLinksOfThePrintoutsHaveIndexes) {
    testsupport::TestDatabase t;
    const Catalogue catalogue = readCatalogue(t.db());
    struct Case { const char* table; const char* leadingColumn; };
    // Pairs of a table and the column that must come first in one of its indexes. The index may
    // have further columns and its name is not checked here.
    const Case cases[] = {
        {"MOVIMENTO", "CODCLI"}, {"MOVIMENTO", "DATA"}, {"MOVIMENTO", "TIPO"},
        {"MOVIMENTO1", "N_VENDAS"},
        {"CONTASR", "C_VENDA"}, {"CONTASR", "C_CLIENTE"}, {"CONTASR", "DTVEN"},
        {"CHAPA", "NUMERO"}, {"CHAPA", "STATUS"}, {"CHAPA", "NLOTE"},
        {"CAIXA", "CONTA"}, {"CAIXA", "DTLAN"},
        {"EMPRESA", "CODIGO"},
        {"X_MOVITEMP", "AMBIENTE"}, {"X_MOVITEMP2", "AMBIENTE"}, {"X_MOVITEMP3", "N_VENDAS"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(catalogue.hasIndexLedBy(QString::fromLatin1(c.table), QString::fromLatin1(c.leadingColumn)))
            << c.table << " (" << c.leadingColumn << ")";
    // The payables report selects these two by name.
    for (const char* index : {"X_CARTA_IDX1", "X_CARTA_IDX3"})
        EXPECT_EQ(catalogue.indexTable.value(QString::fromLatin1(index)).toStdString(), "X_CARTA") << index;
}

// The order search's items of a document and the slab stock's slabs of a product are read
// straight from an index that holds both the filter and the order, not by walking every row's key.
TEST(Schema, ItemsOfADocumentAndSlabsOfAProductComeInOrderFromOneIndex) {
    // Reads the plan the engine chooses for each query instead of timing it, so no rows are
    // needed: the statements are neither bound nor executed.
    testsupport::TestDatabase t;
    db::Transaction tr(t.db());
    struct Case { const char* sql; const char* index; };
    // Each ORDER BY starts with the column the WHERE fixes to one value. That does not change the
    // order of the rows, but it makes the ordering match the index from its first column on. The
    // two slab queries differ only in the test on STATUS, and neither form may lose the index.
    const Case cases[] = {
        {"SELECT I_VENDAS, DESCRICAO FROM MOVIMENTO1 WHERE N_VENDAS = :CODIGO ORDER BY N_VENDAS, I_VENDAS",
         "MOVIMENTO1_N_VENDAS_I_VENDAS"},
        {"SELECT * FROM CHAPA WHERE CODPRO = :CODPRO AND STATUS = '0' ORDER BY CODPRO, NUMERO", "CHAPA_CODPRO_NUMERO"},
        {"SELECT * FROM CHAPA WHERE CODPRO = :CODPRO AND STATUS < '3' ORDER BY CODPRO, NUMERO", "CHAPA_CODPRO_NUMERO"},
    };
    for (const Case& c : cases) {
        db::Statement st(tr, QString::fromLatin1(c.sql));
        const QString plan = st.plan();
        // In the engine's plans ORDER followed by an index name means the rows are read in that
        // index's order, while SORT means they are collected and sorted afterwards. Both are
        // checked, since a plan could name the index and still sort.
        EXPECT_TRUE(plan.contains(QStringLiteral("ORDER %1").arg(QString::fromLatin1(c.index)))) << c.sql << "\n" << plan.toStdString();
        EXPECT_FALSE(plan.contains(QLatin1String("SORT"))) << c.sql << "\n" << plan.toStdString();
    }
}

TEST(Schema, TheFreeSlabListTakesEverySlabColumnAsItIs) {
    // The slab order window fills its list with "INSERT INTO X_CHAPA SELECT * FROM CHAPA ...", which
    // pairs the columns by position, so both tables must have the same columns in the same order.
    testsupport::TestDatabase t;
    // No two columns hold the same value, so if two columns of one type changed places, both would
    // show a mismatch. A column added to CHAPA should be added here too, or its copy goes
    // unchecked.
    const QList<QPair<QString, QVariant>> slab = {
        {"CODIGO", 7}, {"NUMERO", "000000007"}, {"DESCRICAO", QStringLiteral("Granito São Gabriel")},
        {"COMP", 3.1}, {"ALTURA", 1.9}, {"QTDE_M2", 5.89}, {"VL_CUSTO", 120.5}, {"VL_IMPOSTOS", 12.25},
        {"VL_VENDA", 300.0}, {"CODPRO", 11}, {"CODFOR", 5}, {"NLOTE", 42}, {"ENTRADA", 3},
        {"DATA", QDateTime(QDate(2024, 5, 17), QTime(0, 0))}, {"MOEDA", "Dolar"}, {"STATUS", "0"},
        {"SEQU", "3/12"}, {"CAVALETE", "R-07"}, {"CONT", 2}, {"LARGURA", 0.02}, {"CODEMP", 1},
        {"RETALHO", "S"}, {"CONSIGNACAO", "N"}, {"CODGRU", 9}, {"C_VENDA", 12},
    };
    // Filled in the same pass, so the column and the parameter at each position belong together:
    // CODIGO with :CODIGO, NUMERO with :NUMERO.
    QStringList names, params;
    for (const auto& [name, value] : slab) {
        names << name;
        params << QLatin1Char(':') + name;
    }
    db::Transaction tr(t.db());
    db::Statement insert(tr, QStringLiteral("INSERT INTO CHAPA (%1) VALUES (%2)")
                                 .arg(names.join(QLatin1Char(',')), params.join(QLatin1Char(','))));
    for (const auto& [name, value] : slab)
        insert.bind(name, value);
    insert.execute();
    // A second slab with status '2', which the copy below must leave behind.
    db::Statement sold(tr, QStringLiteral("INSERT INTO CHAPA (CODIGO, NUMERO, STATUS) VALUES (8, '000000008', '2')"));
    sold.execute();

    // Neither table's columns are named. A different number of columns makes the engine refuse the
    // statement, but two columns of compatible types in another order copy without an error. That
    // is why each value is read back below.
    db::Statement copy(tr, QStringLiteral("INSERT INTO X_CHAPA SELECT * FROM CHAPA where status = '0'"));
    copy.execute();

    db::Statement read(tr, QStringLiteral("SELECT * FROM X_CHAPA"));
    read.openCursor();
    ASSERT_TRUE(read.fetch());
    for (const auto& [name, value] : slab) {
        // Read by name, so a value that landed in the wrong column of X_CHAPA is seen under that
        // column's name.
        const QVariant got = read.value(name);
        // The date is compared with what text::wallClock makes of its day and time, doubles with
        // gtest's small tolerance for rounding, and the rest, whole numbers included, as text: 7
        // must read back as "7".
        if (value.typeId() == QMetaType::QDateTime)
            EXPECT_EQ(got.toDateTime(), text::wallClock(value.toDateTime().date(), value.toDateTime().time()))
                << name.toStdString();
        else if (value.typeId() == QMetaType::Double)
            EXPECT_DOUBLE_EQ(got.toDouble(), value.toDouble()) << name.toStdString();
        else
            EXPECT_EQ(got.toString().toStdString(), value.toString().toStdString()) << name.toStdString();
    }
    // The first fetch took slab 7, so a further row could only be one the filter on status should
    // have kept out.
    EXPECT_FALSE(read.fetch()) << "a sold slab entered the free list";
}

TEST(Schema, OrderDocumentColumnsHoldWhatThePostingWrites) {
    // A text longer than its column makes the whole posting fail, so the widths the order posting
    // writes are those of the document's layout; the keys and links between the tables are integers.
    testsupport::TestDatabase t;
    const Catalogue catalogue = readCatalogue(t.db());
    struct Case { const char* table; const char* column; int length; };   // 0: an integer
    // Columns of the same name can differ between tables, so each is listed with its own: CODCLI
    // has 7 characters in MOVIMENTO and 10 in MOVIMENTO1, and USUARIO is a text of 30 in MOVIMENTO
    // but an integer in the X_ tables.
    const Case cases[] = {
        {"MOVIMENTO", "CODIGO", 0}, {"MOVIMENTO", "CODCLI", 7}, {"MOVIMENTO", "NOMCLI", 60},
        {"MOVIMENTO", "VENDEDOR", 30}, {"MOVIMENTO", "REP_COM", 40}, {"MOVIMENTO", "ARQUITETO", 40},
        {"MOVIMENTO", "COLOCADOR", 50}, {"MOVIMENTO", "TIPO_PGTO", 2}, {"MOVIMENTO", "SITUACAO", 25},
        {"MOVIMENTO", "OBS", 250}, {"MOVIMENTO", "PRENTREGA", 30}, {"MOVIMENTO", "OBRA", 50},
        {"MOVIMENTO", "ENDERECO", 60}, {"MOVIMENTO", "COMPLEMENTO", 40}, {"MOVIMENTO", "BAIRRO", 30},
        {"MOVIMENTO", "CIDADE", 30}, {"MOVIMENTO", "UF", 2}, {"MOVIMENTO", "CEP", 10},
        {"MOVIMENTO", "CONTATO", 40}, {"MOVIMENTO", "ENGENHEIRO", 40}, {"MOVIMENTO", "USUARIO", 30},
        {"MOVIMENTO", "N_ORIGEM", 0}, {"MOVIMENTO", "S_ORIGEM", 0}, {"MOVIMENTO", "ORC_ORIGEM", 10},
        {"MOVIMENTO", "CONTRATO", 0},
        {"MOVIMENTO1", "I_VENDAS", 0}, {"MOVIMENTO1", "N_VENDAS", 0}, {"MOVIMENTO1", "CODCLI", 10},
        {"MOVIMENTO1", "N_FABRICANTE", 15}, {"MOVIMENTO1", "COD_PRODUTO", 10}, {"MOVIMENTO1", "DESCRICAO", 60},
        {"MOVIMENTO1", "DESCRICAO1", 60}, {"MOVIMENTO1", "MARCA", 30}, {"MOVIMENTO1", "UM", 5},
        {"MOVIMENTO1", "UN", 5}, {"MOVIMENTO1", "AMBIENTE", 50}, {"MOVIMENTO1", "GRUPO", 40},
        {"MOVIMENTO1", "JUNTA", 2}, {"MOVIMENTO1", "ITEM_SERV", 0},
        {"CONTASR", "C_VENDA", 0}, {"CONTASR", "C_CLIENTE", 0}, {"CONTASR", "CLIENTE", 60},
        {"CONTASR", "FPGTO", 10}, {"CONTASR", "SEQU", 0},
        {"COMISSOES", "C_VENDA", 0}, {"COMISSOES", "C_PARCELA", 0}, {"COMISSOES", "CODCLI", 7},
        {"COMISSOES", "NOMCLI", 60}, {"COMISSOES", "CODVEN", 7}, {"COMISSOES", "VENDEDOR", 30},
        {"COMISSOES", "REP_COM", 40}, {"COMISSOES", "ARQUITETO", 40}, {"COMISSOES", "OBS", 250},
        {"COMIARQ", "C_VENDA", 0}, {"COMIARQ", "C_PARCELA", 0}, {"COMIARQ", "CODCLI", 7},
        {"COMIARQ", "NOMCLI", 60}, {"COMIARQ", "CODVEN", 7}, {"COMIARQ", "VENDEDOR", 30},
        {"COMIARQ", "REP_COM", 40}, {"COMIARQ", "ARQUITETO", 40},
        {"CHEQUES", "CLIENTE", 0}, {"CHEQUES", "PEDIDO", 0}, {"CHEQUES", "EMITENTE", 40},
        {"CHEQUES", "BANCO", 5}, {"CHEQUES", "N_BANCO", 30}, {"CHEQUES", "AGENCIA", 5},
        {"CHEQUES", "CONTA", 10}, {"CHEQUES", "DOCUMENTO", 10},
        {"CODIFICADOR", "VENDAS", 0},
        {"X_PARCETEMP", "PARCELA", 2}, {"X_PARCETEMP", "USUARIO", 0}, {"X_MOVITEMP", "USUARIO", 0},
    };
    QStringList problems;
    for (const Case& c : cases) {
        const Catalogue::Column* column = catalogue.column(QString::fromLatin1(c.table), QString::fromLatin1(c.column));
        const QString name = QStringLiteral("%1.%2").arg(QLatin1String(c.table), QLatin1String(c.column));
        // The missing column is handled first, because the other branches read through the
        // pointer. Widths must match exactly, so a wider column is reported as well: a NOMCLI of
        // 50 gives "MOVIMENTO.NOMCLI holds 50 characters, not 60".
        if (!column)
            problems << name + QStringLiteral(" is missing");
        else if (c.length == 0 && column->fieldType != kInteger)
            problems << name + QStringLiteral(" is not an integer");
        else if (c.length > 0 && column->characterLength != c.length)
            problems << QStringLiteral("%1 holds %2 characters, not %3").arg(name).arg(column->characterLength).arg(c.length);
    }
    // The posting rewrites an order's receivables and commissions and an altered quote's items by
    // the document's number.
    for (const auto& [table, column] : {std::pair{"MOVIMENTO1", "N_VENDAS"}, std::pair{"CONTASR", "C_VENDA"},
                                        std::pair{"COMISSOES", "C_VENDA"}, std::pair{"COMIARQ", "C_VENDA"},
                                        std::pair{"CHEQUES", "PEDIDO"}})
        if (!catalogue.hasIndexLedBy(QString::fromLatin1(table), QString::fromLatin1(column)))
            problems << QStringLiteral("%1 has no index on %2").arg(QLatin1String(table), QLatin1String(column));
    // Types, widths and indexes share one list, so a single run shows everything that has to be
    // put right.
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}
