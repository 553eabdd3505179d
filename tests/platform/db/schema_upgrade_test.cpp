// The schema upgrade on small scripts: what an earlier script's database becomes under a later
// one, and what it refuses.

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/SchemaFills.h"
#include "platform/db/SchemaUpgrade.h"
#include "platform/db/Script.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "support/QStringPrinter.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

class ScriptPair {
public:
    // A database made by `earlier`, with `rows` written, to be upgraded by `later`.
    ScriptPair(const char* earlier, const char* rows, const char* later) {
        write(QStringLiteral("earlier.sql"), earlier);
        write(QStringLiteral("later.sql"), later);
        const QString path = dir_.filePath(QStringLiteral("t.fdb"));
        db::createDatabaseFromScripts(path, {dir_.filePath(QStringLiteral("earlier.sql"))}, testsupport::testConnectOptions());
        database_ = db::Database::attach(path, testsupport::testConnectOptions());
        if (*rows)
            db::runScript(*database_, QString::fromUtf8(rows));
    }
    db::Database& db() { return *database_; }
    QString path() const { return dir_.filePath(QStringLiteral("t.fdb")); }
    // A once-only fill beside the later script.
    void addFill(const QString& name, const char* text) {
        QDir(dir_.path()).mkpath(QStringLiteral("fills"));
        write(QStringLiteral("fills/") + name, text);
    }
    // A database made by the later script itself, as a new database of this version is.
    QString laterScript() const { return dir_.filePath(QStringLiteral("later.sql")); }
    std::unique_ptr<db::Database> makeLaterDatabase() {
        const QString path = dir_.filePath(QStringLiteral("later.fdb"));
        db::createDatabaseFromScripts(path, {dir_.filePath(QStringLiteral("later.sql"))}, testsupport::testConnectOptions());
        return db::Database::attach(path, testsupport::testConnectOptions());
    }
    bool upgrade() { return db::upgradeSchema(*database_, {dir_.filePath(QStringLiteral("later.sql"))}); }

    QStringList rows(const QString& sql) { return rowsOf(*database_, sql); }
    static QStringList rowsOf(db::Database& database, const QString& sql) {
        db::Transaction tr(database, db::TransactionParams::snapshot());
        db::Statement st(tr, sql);
        st.openCursor();
        QStringList out;
        while (st.fetch()) {
            QStringList row;
            for (int i = 0; i < st.columns().size(); ++i)
                row << (st.value(i).isNull() ? QStringLiteral("-") : st.value(i).toString());
            out << row.join(QLatin1Char(' '));
        }
        return out;
    }
    // A table's columns with their kept type: name, field type, character length, scale.
    QStringList columnsOf(const QString& table) {
        return rows(QStringLiteral(
            "SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, COALESCE(F.RDB$CHARACTER_LENGTH, 0), F.RDB$FIELD_SCALE "
            "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
            "WHERE RF.RDB$RELATION_NAME = '%1' ORDER BY RF.RDB$FIELD_POSITION").arg(table));
    }

private:
    void write(const QString& name, const char* text) {
        QFile f(dir_.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QTemporaryDir dir_;
    std::unique_ptr<db::Database> database_;
};

const char* kEarlier = R"(
CREATE TABLE PECA (
  CODIGO  INTEGER NOT NULL,
  NOME    VARCHAR(5),
  TIPO    CHAR(1),
  PRECO   NUMERIC(9,2),
  CONSTRAINT PK_PECA PRIMARY KEY (CODIGO)
);
CREATE GENERATOR GEN_PECA;
)";

} // namespace

TEST(SchemaUpgrade, AddsTablesColumnsWherePlacedWidensColumnsAndMakesIndexesGeneratorsAndFirstRows) {
    ScriptPair pair(kEarlier, "", R"(
CREATE TABLE PECA (
  CODIGO  INTEGER NOT NULL,
  GRUPO   INTEGER NOT NULL,   -- the table is empty: nothing to fill
  NOME    VARCHAR(40),
  TIPO    VARCHAR(3),
  PRECO   NUMERIC(15,2),
  NOTA    VARCHAR(10) DEFAULT 'N',
  CONSTRAINT PK_PECA PRIMARY KEY (CODIGO)
);
CREATE GENERATOR GEN_PECA;
CREATE TABLE GRUPO (CODIGO INTEGER NOT NULL, NOME VARCHAR(20), CONSTRAINT PK_GRUPO PRIMARY KEY (CODIGO));
CREATE GENERATOR GEN_GRUPO;
CREATE INDEX PECA_NOME ON PECA (NOME);
CREATE DESCENDING INDEX GRUPO_NOME_DESC ON GRUPO (NOME);
INSERT INTO GRUPO (CODIGO, NOME) VALUES (1, 'GERAL');
)");
    ASSERT_TRUE(pair.upgrade());

    EXPECT_EQ(pair.columnsOf(QStringLiteral("PECA")),
              (QStringList{QStringLiteral("CODIGO 8 0 0"), QStringLiteral("GRUPO 8 0 0"), QStringLiteral("NOME 37 40 0"),
                           QStringLiteral("TIPO 37 3 0"), QStringLiteral("PRECO 27 0 -2"), QStringLiteral("NOTA 37 10 0")}));
    EXPECT_EQ(pair.rows(QStringLiteral("SELECT CODIGO, NOME FROM GRUPO")), QStringList{QStringLiteral("1 GERAL")});
    EXPECT_EQ(pair.rows(QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE RDB$INDEX_NAME IN "
                                       "('PECA_NOME', 'GRUPO_NOME_DESC') ORDER BY 1")),
              (QStringList{QStringLiteral("GRUPO_NOME_DESC"), QStringLiteral("PECA_NOME")}));
    EXPECT_EQ(pair.db().genId(QStringLiteral("GEN_GRUPO")), 1);
    EXPECT_FALSE(pair.upgrade());   // nothing left to do
}

TEST(SchemaUpgrade, WidenedColumnsKeepTheirValues) {
    ScriptPair pair(kEarlier, "INSERT INTO PECA VALUES (1, 'PIA', 'A', 1234567.89);", R"(
CREATE TABLE PECA (
  CODIGO  INTEGER NOT NULL,
  NOME    VARCHAR(40),
  TIPO    VARCHAR(3),
  PRECO   NUMERIC(15,2),
  ORIGEM  VARCHAR(10),
  CONSTRAINT PK_PECA PRIMARY KEY (CODIGO)
);
)");
    ASSERT_TRUE(pair.upgrade());
    EXPECT_EQ(pair.rows(QStringLiteral("SELECT CODIGO, NOME, TIPO, PRECO, ORIGEM FROM PECA")),
              QStringList{QStringLiteral("1 PIA A 1234567.89 -")});
    pair.db().executeImmediate(QStringLiteral("UPDATE PECA SET NOME = 'BANCADA DE GRANITO PRETO', PRECO = 98765432.1"));
    EXPECT_EQ(pair.rows(QStringLiteral("SELECT NOME, PRECO FROM PECA")),
              QStringList{QStringLiteral("BANCADA DE GRANITO PRETO 98765432.1")});
}

TEST(SchemaUpgrade, WhatWouldLoseDataIsRefusedWithItsReasonAndNothingChanges) {
    struct Case {
        const char* later;
        const char* reason;
    };
    const Case cases[] = {
        {"CREATE TABLE PECA (CODIGO INTEGER NOT NULL, NOME VARCHAR(3), TIPO CHAR(1), PRECO NUMERIC(9,2));",
         "a coluna NOME da tabela PECA é texto de 5 caracteres no banco e texto de 3 caracteres nesta versão, o que perderia dados"},
        {"CREATE TABLE PECA (CODIGO INTEGER NOT NULL, NOME VARCHAR(5), TIPO CHAR(1), PRECO INTEGER);",
         "a coluna PRECO da tabela PECA é número com 2 decimais no banco e número nesta versão, o que perderia dados"},
        {"CREATE TABLE PECA (CODIGO INTEGER NOT NULL, NOME DATE, TIPO CHAR(1), PRECO NUMERIC(9,2));",
         "a coluna NOME da tabela PECA é texto de 5 caracteres no banco e data nesta versão, o que perderia dados"},
        {"CREATE TABLE PECA (CODIGO INTEGER NOT NULL, NOME VARCHAR(5), TIPO CHAR(1), PRECO NUMERIC(9,2), "
         "GRUPO INTEGER NOT NULL);",
         "a coluna nova GRUPO da tabela PECA não aceita ficar vazia e a tabela já tem linhas"},
    };
    for (const Case& c : cases) {
        const std::string later = std::string(c.later) + "\nCREATE TABLE NOVA (X INTEGER);\n";
        ScriptPair pair(kEarlier, "INSERT INTO PECA VALUES (1, 'PIA', 'A', 10.5);", later.c_str());
        const QStringList before = pair.columnsOf(QStringLiteral("PECA"));
        try {
            pair.upgrade();
            ADD_FAILURE() << c.later;
        } catch (const db::Error& e) {
            EXPECT_EQ(e.message(), QStringLiteral("O banco de dados não pôde ser atualizado para esta versão do programa "
                                                  "e ficou como estava:\n- ") + QString::fromUtf8(c.reason) + QLatin1Char('.'));
        }
        EXPECT_EQ(pair.columnsOf(QStringLiteral("PECA")), before) << c.later;
        EXPECT_TRUE(pair.columnsOf(QStringLiteral("NOVA")).isEmpty()) << c.later;
    }
}

TEST(SchemaUpgrade, AFailureOfTheEngineRollsEveryChangeBackAndSaysItInTheUsersWords) {
    // The new primary key meets two rows of one key: the engine refuses it at commit.
    ScriptPair pair("CREATE TABLE PECA (CODIGO INTEGER NOT NULL, NOME VARCHAR(5));",
                    "INSERT INTO PECA VALUES (1, 'A'); INSERT INTO PECA VALUES (1, 'B');", R"(
CREATE TABLE PECA (CODIGO INTEGER NOT NULL, NOME VARCHAR(20), CONSTRAINT PK_PECA PRIMARY KEY (CODIGO));
CREATE TABLE NOVA (X INTEGER);
)");
    try {
        pair.upgrade();
        ADD_FAILURE() << "upgraded";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("O banco de dados não pôde ser atualizado para esta versão do programa e ficou "
                                              "como estava:\n- uma chave nova encontrou valores repetidos nas linhas que o "
                                              "banco já tem."));
    }
    EXPECT_EQ(pair.columnsOf(QStringLiteral("PECA")), (QStringList{QStringLiteral("CODIGO 8 0 0"), QStringLiteral("NOME 37 5 0")}));
    EXPECT_TRUE(pair.columnsOf(QStringLiteral("NOVA")).isEmpty());
}

namespace {

const char* kLaterWithFills = R"(
CREATE TABLE ATUALIZACOES (NOME VARCHAR(80) NOT NULL, DATA DATE, CONSTRAINT PK_ATUALIZACOES PRIMARY KEY (NOME));
CREATE TABLE PECA (CODIGO INTEGER NOT NULL, NOME VARCHAR(5), DOBRO INTEGER, CONSTRAINT PK_PECA PRIMARY KEY (CODIGO));
)";

// A fill that sets `assignment` on PECA's rows one by one, in key order, naming each in the context
// variable LINHA before it changes it.
std::string rowByRowFill(const std::string& assignment) {
    return R"(
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE K INTEGER;
BEGIN
  FOR SELECT CODIGO FROM PECA ORDER BY CODIGO INTO :K DO BEGIN
    RDB$SET_CONTEXT('USER_TRANSACTION', 'LINHA', 'código ' || K || ' da tabela PECA');
    UPDATE PECA SET )" + assignment + R"( WHERE CODIGO = :K;
  END
END^
SET TERM ; ^
)";
}

} // namespace

TEST(SchemaUpgrade, AFillRunsOnceOnTheRowsAnEarlierVersionWroteAfterItsColumnIsMade) {
    ScriptPair pair("CREATE TABLE PECA (CODIGO INTEGER NOT NULL, NOME VARCHAR(5), CONSTRAINT PK_PECA PRIMARY KEY (CODIGO));",
                    "INSERT INTO PECA VALUES (1, 'A'); INSERT INTO PECA VALUES (2, 'B');", kLaterWithFills);
    pair.addFill(QStringLiteral("PECA.DOBRO.sql"), "UPDATE PECA SET DOBRO = CODIGO * 2 WHERE DOBRO IS NULL;");
    ASSERT_TRUE(pair.upgrade());
    EXPECT_EQ(pair.rows(QStringLiteral("SELECT CODIGO, DOBRO FROM PECA ORDER BY 1")),
              (QStringList{QStringLiteral("1 2"), QStringLiteral("2 4")}));
    EXPECT_EQ(pair.rows(QStringLiteral("SELECT TRIM(NOME) FROM ATUALIZACOES")), QStringList{QStringLiteral("PECA.DOBRO.sql")});

    // Rows this version writes are never filled again: the next start finds nothing to do.
    pair.db().executeImmediate(QStringLiteral("INSERT INTO PECA (CODIGO, NOME) VALUES (3, 'C')"));
    EXPECT_FALSE(pair.upgrade());
    EXPECT_EQ(pair.rows(QStringLiteral("SELECT CODIGO, DOBRO FROM PECA WHERE CODIGO = 3")), QStringList{QStringLiteral("3 -")});
}

TEST(SchemaUpgrade, ADatabaseMadeByThisVersionRecordsItsFillsWithoutRunningThem) {
    ScriptPair pair("CREATE TABLE PECA (CODIGO INTEGER NOT NULL);", "", kLaterWithFills);
    pair.addFill(QStringLiteral("PECA.DOBRO.sql"), "UPDATE PECA SET DOBRO = -1;");
    auto made = pair.makeLaterDatabase();
    made->executeImmediate(QStringLiteral("INSERT INTO PECA (CODIGO, NOME) VALUES (1, 'A')"));
    EXPECT_FALSE(db::upgradeSchema(*made, {pair.laterScript()}));
    EXPECT_EQ(ScriptPair::rowsOf(*made, QStringLiteral("SELECT CODIGO, DOBRO FROM PECA")), QStringList{QStringLiteral("1 -")});
    EXPECT_EQ(ScriptPair::rowsOf(*made, QStringLiteral("SELECT TRIM(NOME) FROM ATUALIZACOES")),
              QStringList{QStringLiteral("PECA.DOBRO.sql")});
}

// The fills of a run land together or not at all, in name order. One the engine refuses is named,
// with the row it was working on (as it named it in the context variable LINHA), and the fills
// after it are named as waiting for it; neither they nor the fills before it land. The new column
// stays (its definition was committed). The next run runs them all.
TEST(SchemaUpgrade, AFillThatFailsIsNamedWithItsRowAndNoFillOfTheRunLandsUntilTheNextStart) {
    ScriptPair pair("CREATE TABLE PECA (CODIGO INTEGER NOT NULL, NOME VARCHAR(5), CONSTRAINT PK_PECA PRIMARY KEY (CODIGO));",
                    "INSERT INTO PECA VALUES (1, 'A'); INSERT INTO PECA VALUES (2, 'B');", kLaterWithFills);
    pair.addFill(QStringLiteral("1_PECA.DOBRO.sql"), "UPDATE PECA SET DOBRO = CODIGO * 2;");
    // Longer than the column on the second row: the engine refuses it, after the first row took its name.
    pair.addFill(QStringLiteral("2_PECA.NOME.sql"), rowByRowFill("NOME = IIF(:K = 1, 'UM', 'NOME LONGO')").c_str());
    pair.addFill(QStringLiteral("3_PECA.DOBRO.sql"), "UPDATE PECA SET DOBRO = -DOBRO;");
    try {
        pair.upgrade();
        ADD_FAILURE() << "upgraded";
    } catch (const db::FillFailed& e) {
        EXPECT_EQ(e.fill(), QStringLiteral("2_PECA.NOME.sql"));
        EXPECT_EQ(e.row(), QStringLiteral("código 2 da tabela PECA"));
        EXPECT_EQ(e.waiting(), QStringList{QStringLiteral("3_PECA.DOBRO.sql")});
        EXPECT_EQ(e.message(), QStringLiteral(
            "A atualização 2_PECA.NOME.sql, que completa as linhas gravadas por versões anteriores do programa, parou "
            "na linha de código 2 da tabela PECA (o banco recusou a alteração), e nenhuma das atualizações das linhas "
            "foi gravada. A atualização seguinte espera por ela: 3_PECA.DOBRO.sql."));
        EXPECT_TRUE(e.engineText().contains(QStringLiteral("string right truncation"))) << e.engineText().toStdString();
    }
    EXPECT_EQ(pair.rows(QStringLiteral("SELECT CODIGO, TRIM(NOME), COALESCE(DOBRO, 0) FROM PECA ORDER BY 1")),
              (QStringList{QStringLiteral("1 A 0"), QStringLiteral("2 B 0")}));
    EXPECT_TRUE(pair.rows(QStringLiteral("SELECT TRIM(NOME) FROM ATUALIZACOES")).isEmpty());

    pair.addFill(QStringLiteral("2_PECA.NOME.sql"), "UPDATE PECA SET NOME = 'CURTO';");
    EXPECT_TRUE(pair.upgrade());
    EXPECT_EQ(pair.rows(QStringLiteral("SELECT CODIGO, TRIM(NOME), DOBRO FROM PECA ORDER BY 1")),
              (QStringList{QStringLiteral("1 CURTO -2"), QStringLiteral("2 CURTO -4")}));
    EXPECT_EQ(pair.rows(QStringLiteral("SELECT TRIM(NOME) FROM ATUALIZACOES ORDER BY 1")).size(), 3);
}

// A fill that meets a row another transaction holds fails at once (it waits for nobody) and names who
// holds it, as the monitoring tables tell while the holder still runs: its user (an embedded
// attachment has no computer, program or process; tests/server shows those of a remote one). A
// statement that names no row of its own is told without one, even after a fill of the same run
// (whose row the context variable would still hold) named one.
TEST(SchemaUpgrade, AFillMeetingARowAnotherTransactionHoldsNamesTheHolderAndTheRowOnlyWhereItNamedOne) {
    struct Case {
        const char* what;
        std::string fill;
        const char* row;
        const char* message;
    };
    const Case cases[] = {
        {"a row it named", rowByRowFill("DOBRO = CODIGO * 2"), "código 2 da tabela PECA",
         "A atualização PECA.DOBRO.sql, que completa as linhas gravadas por versões anteriores do programa, parou na "
         "linha de código 2 da tabela PECA (outra conexão alterou essa linha e ainda não terminou: usuário OUTRO), e "
         "nenhuma das atualizações das linhas foi gravada."},
        {"a statement that names none", "UPDATE PECA SET NOME = 'Y' WHERE CODIGO = 2; UPDATE PECA SET DOBRO = CODIGO * 2;", "",
         "A atualização PECA.DOBRO.sql, que completa as linhas gravadas por versões anteriores do programa, parou (outra "
         "conexão alterou linhas que esta alteração precisa e ainda não terminou: usuário OUTRO), e nenhuma das "
         "atualizações das linhas foi gravada."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptPair pair("CREATE TABLE PECA (CODIGO INTEGER NOT NULL, NOME VARCHAR(5), CONSTRAINT PK_PECA PRIMARY KEY (CODIGO));"
                        "GRANT SELECT, UPDATE ON PECA TO OUTRO;",
                        "INSERT INTO PECA VALUES (1, 'A'); INSERT INTO PECA VALUES (2, 'B'); INSERT INTO PECA VALUES (3, 'C');",
                        kLaterWithFills);
        // (the earlier fill names the third row last, and leaves it named)
        pair.addFill(QStringLiteral("A_PECA.NOME.sql"),
                     "SET TERM ^ ;\nEXECUTE BLOCK AS BEGIN\n"
                     "  RDB$SET_CONTEXT('USER_TRANSACTION', 'LINHA', 'código 3 da tabela PECA');\n"
                     "  UPDATE PECA SET NOME = 'C3' WHERE CODIGO = 3;\nEND^\nSET TERM ; ^\n");
        pair.addFill(QStringLiteral("PECA.DOBRO.sql"), c.fill.c_str());
        db::ConnectOptions other = testsupport::testConnectOptions();
        other.user = QStringLiteral("OUTRO");
        auto holder = db::Database::attach(pair.path(), other);
        db::Transaction holding(*holder);
        db::Statement(holding, QStringLiteral("UPDATE PECA SET NOME = 'Z' WHERE CODIGO = 2")).execute();
        try {
            pair.upgrade();
            ADD_FAILURE() << "upgraded";
        } catch (const db::FillFailed& e) {
            EXPECT_EQ(e.row(), QString::fromUtf8(c.row));
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
        EXPECT_TRUE(pair.rows(QStringLiteral("SELECT TRIM(NOME) FROM ATUALIZACOES")).isEmpty());
        holding.rollback();
        EXPECT_TRUE(pair.upgrade());
        EXPECT_EQ(pair.rows(QStringLiteral("SELECT CODIGO, DOBRO FROM PECA ORDER BY 1")),
                  (QStringList{QStringLiteral("1 2"), QStringLiteral("2 4"), QStringLiteral("3 6")}));
    }
}

// A fill a version ran is never changed: a new rule is a new fill, which runs after the earlier one
// where that ran, and in its place where it did not ("-- Replaces NAME.sql"): the earlier one is
// recorded with it, unrun, so that what it would write does not land first.
TEST(SchemaUpgrade, AFillThatReplacesAnotherRunsInItsPlaceWhereItDidNotRunAndAfterItWhereItDid) {
    const char* earlier = "CREATE TABLE PECA (CODIGO INTEGER NOT NULL, NOME VARCHAR(5), CONSTRAINT PK_PECA PRIMARY KEY (CODIGO));";
    const char* rows = "INSERT INTO PECA VALUES (1, 'A'); INSERT INTO PECA VALUES (2, 'B');";
    const char* replacing = "-- Replaces PECA.DOBRO.sql where it did not run.\n"
                            "UPDATE PECA SET DOBRO = COALESCE(DOBRO, 0) + CODIGO * 10;";
    EXPECT_EQ(db::replacedFills(QString::fromUtf8(replacing)), QStringList{QStringLiteral("PECA.DOBRO.sql")});

    // Never run: the new fill alone.
    ScriptPair fresh(earlier, rows, kLaterWithFills);
    fresh.addFill(QStringLiteral("PECA.DOBRO.sql"), "UPDATE PECA SET DOBRO = CODIGO * 2;");
    fresh.addFill(QStringLiteral("PECA.DOBRO_2.sql"), replacing);
    ASSERT_TRUE(fresh.upgrade());
    EXPECT_EQ(fresh.rows(QStringLiteral("SELECT CODIGO, DOBRO FROM PECA ORDER BY 1")),
              (QStringList{QStringLiteral("1 10"), QStringLiteral("2 20")}));
    EXPECT_EQ(fresh.rows(QStringLiteral("SELECT TRIM(NOME) FROM ATUALIZACOES ORDER BY 1")),
              (QStringList{QStringLiteral("PECA.DOBRO.sql"), QStringLiteral("PECA.DOBRO_2.sql")}));
    EXPECT_FALSE(fresh.upgrade());

    // The earlier one ran with its version: the new one runs after it.
    ScriptPair ran(earlier, rows, kLaterWithFills);
    ran.addFill(QStringLiteral("PECA.DOBRO.sql"), "UPDATE PECA SET DOBRO = CODIGO * 2;");
    ASSERT_TRUE(ran.upgrade());
    ran.addFill(QStringLiteral("PECA.DOBRO_2.sql"), replacing);
    ASSERT_TRUE(ran.upgrade());
    EXPECT_EQ(ran.rows(QStringLiteral("SELECT CODIGO, DOBRO FROM PECA ORDER BY 1")),
              (QStringList{QStringLiteral("1 12"), QStringLiteral("2 24")}));
}
