// A database made by an earlier schema of the program, opened by this version: brought to the
// current tables, columns and indexes at start with its rows kept, or refused as it was.

#include "EarlierShop.h"

#include "platform/db/Database.h"
#include "platform/db/SchemaUpgrade.h"
#include "platform/db/Script.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "shell/U_Abertura.h"
#include "shell/U_DM.h"
#include "support/MainWindowEnds.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"


#include <gtest/gtest.h>

namespace {

using upgradetest::selectColumn;

// Every user table's columns in their order, with the type the engine keeps.
QStringList columnsOf(db::Database& database) {
    return selectColumn(database, QStringLiteral(
        "SELECT RF.RDB$RELATION_NAME, RF.RDB$FIELD_NAME, F.RDB$FIELD_TYPE, COALESCE(F.RDB$FIELD_SUB_TYPE, 0), "
        "COALESCE(F.RDB$CHARACTER_LENGTH, 0), COALESCE(F.RDB$FIELD_SCALE, 0), COALESCE(RF.RDB$NULL_FLAG, 0) "
        "FROM RDB$RELATION_FIELDS RF JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
        "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 ORDER BY RF.RDB$RELATION_NAME, RF.RDB$FIELD_POSITION"));
}

QStringList namesOf(db::Database& database, const QString& catalogueTable, const QString& nameColumn) {
    return selectColumn(database, QStringLiteral("SELECT %1 FROM %2 WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1")
                                      .arg(nameColumn, catalogueTable));
}

class UpgradeAtStart : public ::testing::Test {
protected:
    std::unique_ptr<db::Database> makeEarlierDatabase() { return shop.makeDatabase(); }
    std::unique_ptr<TDM> start() { return shop.start(); }

    testsupport::ScriptedUi scripted;
    upgradetest::EarlierShop shop;
    const QString databasePath = shop.databasePath();
};

} // namespace

TEST_F(UpgradeAtStart, AnEarlierDatabaseTakesTheCurrentTablesColumnsAndIndexesAndKeepsItsRows) {
    {
        auto earlier = makeEarlierDatabase();
        ASSERT_FALSE(db::planSchemaUpgrade(*earlier, db::SchemaScripts::read(db::scriptFiles(QStringLiteral(":/schema"))))
                         .statements.isEmpty())
            << "the earlier schema should lack something of the current one";
    }
    testsupport::TestDatabase fresh;
    {
        const auto dm = start();   // no message expected
        scripted.verify();
        ASSERT_TRUE(dm->isConnected());
        db::Database& upgraded = dm->IBDatabase1();

        EXPECT_EQ(columnsOf(upgraded), columnsOf(fresh.db()));
        EXPECT_EQ(namesOf(upgraded, QStringLiteral("RDB$GENERATORS"), QStringLiteral("RDB$GENERATOR_NAME")),
                  namesOf(fresh.db(), QStringLiteral("RDB$GENERATORS"), QStringLiteral("RDB$GENERATOR_NAME")));
        // Every current index is there; the ones the current schema replaced stay beside them.
        const QStringList indexes = namesOf(upgraded, QStringLiteral("RDB$INDICES"), QStringLiteral("RDB$INDEX_NAME"));
        for (const QString& index : namesOf(fresh.db(), QStringLiteral("RDB$INDICES"), QStringLiteral("RDB$INDEX_NAME")))
            EXPECT_TRUE(indexes.contains(index)) << index.toStdString();

        EXPECT_EQ(selectColumn(upgraded, QStringLiteral("SELECT CLI_NUMERO, CLI_NOME FROM CLIENTES")),
                  QStringList{QStringLiteral("7 MARMORARIA SILVA")});
        EXPECT_EQ(selectColumn(upgraded, QStringLiteral(
                      "SELECT N_VENDAS, DESCRICAO, QTDE, COALESCE(ACRES_SOMADO, 'vazio') FROM MOVIMENTO1")),
                  QStringList{QStringLiteral("41 PIA GRANITO 2 vazio")});
        EXPECT_EQ(selectColumn(upgraded, QStringLiteral(
                      "SELECT CODIGO, VALOR, DOCUMENTO, COALESCE(CODCONTASP, -1) FROM PRED")),
                  QStringList{QStringLiteral("3 1250.5 000123 -1")});
        // The new table takes rows, and the new columns values.
        upgraded.executeImmediate(QStringLiteral("INSERT INTO X_FLUXOCAIXA (COD1, USUARIO) VALUES (1, 2)"));
        upgraded.executeImmediate(QStringLiteral("UPDATE PRED SET CODCONTASP = 9 WHERE CODIGO = 3"));
    }
    // The next start finds nothing to do.
    auto again = db::Database::attach(databasePath, testsupport::testConnectOptions());
    EXPECT_TRUE(db::planSchemaUpgrade(*again, db::SchemaScripts::read(db::scriptFiles(QStringLiteral(":/schema")))).isEmpty());
    EXPECT_FALSE(db::upgradeSchema(*again, db::scriptFiles(QStringLiteral(":/schema"))));
}

// The slabs an earlier version reserved and sold name, once the start has added the column, the
// slab document holding them: the one quote or order that lists it in its status. One that two
// documents list names none: the earlier version let either sell or free it, and which holds it
// cannot be told from the rows (the later item may be the earlier quote saved again).
TEST_F(UpgradeAtStart, SlabsReservedOrSoldBeforeNameTheDocumentThatHoldsThem) {
    {
        auto earlier = makeEarlierDatabase();
        for (const char* sql : {
                 // Quote 50 listed slab 1 first; freed at the stock, quote 51 reserved it since
                 // (or quote 50 was saved again after 51: the rows are the same).
                 // Order 52 sold slab 2. Quote 53 lists slab 3, freed since; product quote 54 lists
                 // a number no slab document holds; slab 5 is reserved by a document long deleted.
                 "INSERT INTO MOVIMENTO (CODIGO, TIPO, ID) VALUES (50, '1', '1')",
                 "INSERT INTO MOVIMENTO (CODIGO, TIPO, ID) VALUES (51, '1', '1')",
                 "INSERT INTO MOVIMENTO (CODIGO, TIPO, ID) VALUES (52, '2', '1')",
                 "INSERT INTO MOVIMENTO (CODIGO, TIPO, ID) VALUES (53, '1', '1')",
                 "INSERT INTO MOVIMENTO (CODIGO, TIPO) VALUES (54, '1')",
                 "INSERT INTO MOVIMENTO1 (I_VENDAS, N_VENDAS, N_FABRICANTE) VALUES (100, 50, '000000001')",
                 "INSERT INTO MOVIMENTO1 (I_VENDAS, N_VENDAS, N_FABRICANTE) VALUES (101, 51, '000000001')",
                 "INSERT INTO MOVIMENTO1 (I_VENDAS, N_VENDAS, N_FABRICANTE) VALUES (102, 52, '000000002')",
                 "INSERT INTO MOVIMENTO1 (I_VENDAS, N_VENDAS, N_FABRICANTE) VALUES (103, 53, '000000003')",
                 "INSERT INTO MOVIMENTO1 (I_VENDAS, N_VENDAS, N_FABRICANTE) VALUES (104, 54, '000000004')",
                 "INSERT INTO CHAPA (CODIGO, NUMERO, STATUS) VALUES (1, '000000001', '1')",
                 "INSERT INTO CHAPA (CODIGO, NUMERO, STATUS) VALUES (2, '000000002', '2')",
                 "INSERT INTO CHAPA (CODIGO, NUMERO, STATUS) VALUES (3, '000000003', '0')",
                 "INSERT INTO CHAPA (CODIGO, NUMERO, STATUS) VALUES (4, '000000004', '1')",
                 "INSERT INTO CHAPA (CODIGO, NUMERO, STATUS) VALUES (5, '000000005', '1')",
             })
            earlier->executeImmediate(QString::fromLatin1(sql));
    }
    const QStringList held{QStringLiteral("000000001 -"), QStringLiteral("000000002 52"), QStringLiteral("000000003 -"),
                           QStringLiteral("000000004 -"), QStringLiteral("000000005 -")};
    {
        const auto dm = start();
        scripted.verify();
        ASSERT_TRUE(dm->isConnected());
        EXPECT_EQ(selectColumn(dm->IBDatabase1(), QStringLiteral(
                      "SELECT NUMERO, COALESCE(CAST(C_VENDA AS VARCHAR(10)), '-') FROM CHAPA ORDER BY NUMERO")),
                  held);
        // What this version writes afterwards is its own: a later start fills nothing again.
        dm->IBDatabase1().executeImmediate(QStringLiteral("UPDATE CHAPA SET STATUS = '1' WHERE NUMERO = '000000003'"));
    }
    const auto again = start();
    EXPECT_EQ(selectColumn(again->IBDatabase1(), QStringLiteral(
                  "SELECT NUMERO, COALESCE(CAST(C_VENDA AS VARCHAR(10)), '-') FROM CHAPA ORDER BY NUMERO")),
              held);
}

// Received cheques an earlier version handed to suppliers kept no bill. Brought up to date, each finds
// the one bill that matches it (the supplier it went to, with or without the older window's "Pgto de
// ", that much paid, paid no earlier than the cheque came in); where none or several match, or a
// payment of that supplier was reversed since the cheque came in (its own bill may be the one now
// unpaid), the cheque is marked so that the reversal of its write-off asks. Cheques in hand, or
// written off to no supplier, are left as they were.
TEST_F(UpgradeAtStart, ChequesAnEarlierVersionHandedToSuppliersFindTheirBillOrAreMarked) {
    {
        auto earlier = makeEarlierDatabase();
        const struct { int codigo; const char* nomfor; double debit, credi; const char* dtpag; } bills[] = {
            {10, "PEDREIRA SUL", 300, 300, "2024-01-15"},
            {11, "AREIAS BRANCAS LTDA", 120, 120, "2024-02-03"},
            {12, "MARMORES SUL", 50, 50, "2024-03-01"},
            {13, "MARMORES SUL", 50, 50, "2024-03-02"},
            {14, "PEDREIRA SUL", 999, 0, nullptr},
            {15, "GRANITOS NORTE", 300, 300, "2024-04-25"},   // paid in cash
            {16, "GRANITOS NORTE", 300, 0, nullptr},          // paid with cheque 9, that payment reversed
        };
        for (const auto& b : bills)
            earlier->executeImmediate(QStringLiteral("INSERT INTO CONTASP (CODIGO, NOMFOR, DEBIT, CREDI, DTPAG, PC) "
                                                     "VALUES (%1, '%2', %3, %4, %5, '%6')")
                                          .arg(b.codigo)
                                          .arg(QString::fromLatin1(b.nomfor))
                                          .arg(b.debit)
                                          .arg(b.credi)
                                          .arg(b.dtpag ? QStringLiteral("'%1'").arg(QString::fromLatin1(b.dtpag))
                                                       : QStringLiteral("NULL"))
                                          .arg(b.credi > 0 ? 1 : 0));
        const struct { int codigo; const char* bx; const char* destino; double valor; const char* data; } cheques[] = {
            {1, "1", "PEDREIRA SUL", 300, "2024-01-10"},                  // bill 10
            {2, "1", "Pgto de AREIAS BRANCAS LTDA", 120, "2024-02-01"},   // bill 11, by the older window
            {3, "1", "PEDREIRA SUL", 999, "2024-01-10"},                  // bill 14 is not paid
            {4, "1", "MARMORES SUL", 50, "2024-02-20"},                   // two bills match: which one?
            {5, "1", "MARMORES SUL", 50, "2024-02-21"},
            {6, "1", "DEPOSITADO NO BANCO", 70, "2024-01-10"},            // no supplier
            {7, nullptr, "PEDREIRA SUL", 300, "2024-01-10"},              // in hand
            {8, "1", "PEDREIRA SUL", 300, "2024-02-01"},                  // came in after bill 10 was paid
            {9, "1", "GRANITOS NORTE", 300, "2024-04-10"},                // its payment reversed: bill 15 is not its
        };
        for (const auto& c : cheques)
            earlier->executeImmediate(QStringLiteral("INSERT INTO CHEQUES (CODIGO, BX, DESTINO, VALOR, DATA, DOCUMENTO) "
                                                     "VALUES (%1, %2, '%3', %4, '%5', '00000%1')")
                                          .arg(c.codigo)
                                          .arg(c.bx ? QStringLiteral("'%1'").arg(QString::fromLatin1(c.bx)) : QStringLiteral("NULL"))
                                          .arg(QString::fromLatin1(c.destino))
                                          .arg(c.valor)
                                          .arg(QString::fromLatin1(c.data)));
        // The reversal of bill 16's payment, as the payables wrote it: a negative debit of the supplier.
        earlier->executeImmediate(QStringLiteral("INSERT INTO LANDEB (CODIGO, CONTA, DEBIT, DTLAN, HIST, NOMFOR) "
                                                 "VALUES (1, 'CAIXA', -300, '2024-04-20', 'ESTORNO DE LANÇAMENTO', "
                                                 "'GRANITOS NORTE')"));
    }
    const auto dm = start();
    scripted.verify();
    ASSERT_TRUE(dm->isConnected());
    EXPECT_EQ(selectColumn(dm->IBDatabase1(), QStringLiteral("SELECT CODIGO, COALESCE(CODCONTASP, 0), "
                                                             "COALESCE(REPASSE_SEM_CONTA, '-') FROM CHEQUES ORDER BY CODIGO")),
              (QStringList{QStringLiteral("1 10 -"), QStringLiteral("2 11 -"), QStringLiteral("3 0 S"), QStringLiteral("4 0 S"),
                           QStringLiteral("5 0 S"), QStringLiteral("6 0 -"), QStringLiteral("7 0 -"), QStringLiteral("8 0 S"),
                           QStringLiteral("9 0 S")}));
}

// The commission rows an earlier version wrote name no instalment, and the seller's rows of a down
// payment and of a cash sale carry no state. The start that adds the column keeps their state (the
// upgrade does not decide what was paid), and links a row only where the data tells exactly which
// instalment it is: a split of the whole (its source settled with nothing received and no discount,
// its whole value in one programmed instalment due on the source's DTPGTO and never received), whose
// programmed instalment names the row its source's receipt would have released (not one whose source
// had money received before the split); and the one receivable of an order and day, where the ledger
// holds one row of that day in the state the receivable gives it (the architect's rows of order 50's
// down payment and of order 60's cash sale; not the seller's, which carry no state, nor the days of
// two receivables).
TEST_F(UpgradeAtStart, EarlierCommissionRowsKeepWhatTheEarlierVersionLeftButWhatTheDataTellsExactly) {
    {
        auto earlier = makeEarlierDatabase();
        const char* receivables =
            "INSERT INTO CONTASR (CODIGO, C_VENDA, SEQU, TIPO, DTVEN, VALOR_PA, VALOR_PG, HIST_PGTO, DTPGTO, DATAD) VALUES ";
        const char* sellers =
            "INSERT INTO COMISSOES (CODIGO, TIPO, C_VENDA, DATA_VENCIMENTO, COMISSAO_ARQ, HIST_PGTO, DATA_PGTO, VALOR_PGTO) VALUES ";
        const char* architects =
            "INSERT INTO COMIARQ (CODIGO, TIPO, C_VENDA, DATA_VENCIMENTO, COMISSAO_ARQ, HIST_PGTO, DATA_PGTO, VALOR_PGTO) VALUES ";
        const QStringList rows{
            // Order 50: a charge entered by hand on its first instalment's day (key 100), the down
            // payment received in full, the first instalment open, the second settled by two
            // receipts, and a programmed instalment split off on the second one's day.
            QString::fromLatin1(receivables) + "(100, 50, 0, '0', '2024-04-01', 120, 0, '0', NULL, NULL)",
            QString::fromLatin1(receivables) + "(101, 50, 0, '1', '2024-03-01', 1000, 1000, '1', '2024-03-01', '2024-03-01')",
            QString::fromLatin1(receivables) + "(102, 50, 1, '0', '2024-04-01', 500, 0, '0', NULL, NULL)",
            QString::fromLatin1(receivables) + "(103, 50, 2, '2', '2024-05-01', 500, 500, '1', '2024-05-03', '2024-05-03')",
            QString::fromLatin1(receivables) + "(104, 50, 2, '6', '2024-05-01', 100, 0, '0', NULL, NULL)",
            // Order 60 sold for cash, not yet received; order 70 has no receivable left on its day.
            QString::fromLatin1(receivables) + "(105, 60, 99, '3', '2024-06-01', 800, 0, '0', NULL, NULL)",
            // Order 80: its instalment split off whole on 20/07, due 20/08, not received yet. Order 81:
            // 100,00 received on its instalment, the 300,00 left split off.
            QString::fromLatin1(receivables) + "(110, 80, 1, '0', '2024-08-01', 400, 400, '1', '2024-08-20', NULL)",
            QString::fromLatin1(receivables) + "(111, 80, 1, '6', '2024-08-20', 400, 0, '0', NULL, NULL)",
            QString::fromLatin1(receivables) + "(112, 81, 1, '2', '2024-08-01', 400, 400, '1', '2024-08-20', '2024-07-01')",
            QString::fromLatin1(receivables) + "(113, 81, 1, '6', '2024-08-20', 300, 0, '0', NULL, '2024-07-01')",
            QString::fromLatin1(sellers) + "(11, '2', 50, '2024-03-01', 23.75, NULL, NULL, NULL)",
            QString::fromLatin1(sellers) + "(12, '2', 50, '2024-04-01', 11.88, '0', NULL, NULL)",
            QString::fromLatin1(sellers) + "(13, '2', 50, '2024-05-01', 11.87, '1', '2024-05-03', 200)",
            QString::fromLatin1(sellers) + "(14, '0', NULL, NULL, 50, NULL, '2024-05-10', 50)",
            QString::fromLatin1(sellers) + "(15, '2', 60, '2024-06-01', 40, NULL, NULL, NULL)",
            QString::fromLatin1(sellers) + "(16, '2', 70, '2024-07-01', 10, NULL, NULL, NULL)",
            QString::fromLatin1(sellers) + "(17, '2', 80, '2024-08-01', 20, '0', NULL, NULL)",
            QString::fromLatin1(sellers) + "(18, '2', 81, '2024-08-01', 20, '0', NULL, NULL)",
            QString::fromLatin1(architects) + "(21, '2', 50, '2024-03-01', 50, '1', '2024-03-01', 1000)",
            QString::fromLatin1(architects) + "(22, '2', 50, '2024-04-01', 25, '0', NULL, NULL)",
            QString::fromLatin1(architects) + "(23, '2', 50, '2024-05-01', 25, '1', '2024-05-03', 200)",
            QString::fromLatin1(architects) + "(25, '2', 60, '2024-06-01', 0, '0', NULL, NULL)",
            QString::fromLatin1(architects) + "(27, '2', 80, '2024-08-01', 10, '0', NULL, NULL)",
            QString::fromLatin1(architects) + "(28, '2', 81, '2024-08-01', 10, '0', NULL, NULL)",
        };
        for (const QString& sql : rows)
            earlier->executeImmediate(sql);
    }
    const auto dm = start();
    scripted.verify();
    ASSERT_TRUE(dm->isConnected());
    const QString columns = QStringLiteral(
        "CODIGO, COALESCE(CODCONTASR, -1), COALESCE(HIST_PGTO, '-'), "
        "COALESCE(CAST(DATA_PGTO AS VARCHAR(30)), '-'), COALESCE(VALOR_PGTO, -1)");
    EXPECT_EQ(selectColumn(dm->IBDatabase1(), QStringLiteral("SELECT %1 FROM COMISSOES ORDER BY CODIGO").arg(columns)),
              (QStringList{QStringLiteral("11 -1 - - -1"),                  // no state, as it was
                           QStringLiteral("12 -1 0 - -1"),
                           QStringLiteral("13 -1 1 03-MAY-2024 200"),
                           QStringLiteral("14 -1 - 10-MAY-2024 50"),        // a payment
                           QStringLiteral("15 -1 - - -1"),
                           QStringLiteral("16 -1 - - -1"),
                           QStringLiteral("17 111 0 - -1"),                 // carried over
                           QStringLiteral("18 -1 0 - -1")}));
    EXPECT_EQ(selectColumn(dm->IBDatabase1(), QStringLiteral("SELECT %1 FROM COMIARQ ORDER BY CODIGO").arg(columns)),
              (QStringList{QStringLiteral("21 101 1 01-MAR-2024 1000"),   // its receivable alone on its day
                           QStringLiteral("22 -1 0 - -1"),
                           QStringLiteral("23 -1 1 03-MAY-2024 200"),
                           QStringLiteral("25 105 0 - -1"),
                           QStringLiteral("27 111 0 - -1"),
                           QStringLiteral("28 -1 0 - -1")}));
}

TEST_F(UpgradeAtStart, ADatabaseThatCannotBeBroughtToThisVersionIsRefusedWithItsReasonAndLeftAsItWas) {
    QStringList before;
    {
        // Someone widened the customer's name beyond this version's and stored a long one.
        auto earlier = makeEarlierDatabase();
        earlier->executeImmediate(QStringLiteral("ALTER TABLE CLIENTES ALTER COLUMN CLI_NOME TYPE VARCHAR(100)"));
        earlier = db::Database::attach(databasePath, testsupport::testConnectOptions());   // the new width
        earlier->executeImmediate(QStringLiteral("UPDATE CLIENTES SET CLI_NOME = CLI_NOME || ' E FILHOS MARMORES "
                                                 "GRANITOS E PEDRAS DECORATIVAS LTDA'"));
        before = columnsOf(*earlier);
    }
    // (the program's own reason: the engine refused nothing, and has no words to add)
    scripted.messages().expectError(QStringLiteral(
        "O banco de dados %1 não pôde ser atualizado para esta versão do programa e ficou como estava:\n"
        "- a coluna CLI_NOME da tabela CLIENTES é texto de 100 caracteres no banco e texto de 60 caracteres "
        "nesta versão, o que perderia dados.").arg(databasePath));
    {
        const auto dm = start();
        scripted.verify();
        EXPECT_FALSE(dm->isConnected());
        // The program ends on that one message.
        EXPECT_EQ(testsupport::mainWindowClosings(*dm), 1);
    }
    auto database = db::Database::attach(databasePath, testsupport::testConnectOptions());
    EXPECT_EQ(columnsOf(*database), before);   // not even the columns that could have been added
}
