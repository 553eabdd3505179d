/*
 * Builds the tables that report tests read. Each create method makes its table and then fills it
 * with one EXECUTE BLOCK, so the rows are produced inside the database in a single statement. Call
 * a create method once per test and before opening a query on its table, since CREATE TABLE fails
 * when the table exists.
 */
#include "ReportTables.h"

namespace reporttest {

// The rows hold the cases that grouping and totals need: Ana has orders in both groups, group B
// spans three customers, and order 4 has no items. The items add up to 30.30, 5.00 and 100.30 for
// orders 1 to 3; 0.10 and 0.20 have no exact binary form, so sums in floating point can drift.
void ReportTables::createOrders() {
    t.exec(QStringLiteral("CREATE TABLE R_PEDIDO (CODIGO INTEGER NOT NULL PRIMARY KEY, CLIENTE VARCHAR(30), "
                          "GRUPO VARCHAR(10), OBS VARCHAR(200))"));
    t.exec(QStringLiteral("CREATE TABLE R_ITEM (CODIGO INTEGER NOT NULL PRIMARY KEY, N_PEDIDO INTEGER, "
                          "DESCRICAO VARCHAR(40), VALOR NUMERIC(15,2), FOTO BLOB SUB_TYPE 0)"));
    t.exec(QStringLiteral("EXECUTE BLOCK AS BEGIN "
                          "INSERT INTO R_PEDIDO VALUES (1, 'Ana', 'A', NULL); "
                          "INSERT INTO R_PEDIDO VALUES (2, 'Ana', 'B', 'entregar pela manhã'); "
                          "INSERT INTO R_PEDIDO VALUES (3, 'Bruno', 'B', NULL); "
                          "INSERT INTO R_PEDIDO VALUES (4, 'Carla', 'B', NULL); "
                          "INSERT INTO R_ITEM VALUES (1, 1, 'Item 1a', 10.10, NULL); "
                          "INSERT INTO R_ITEM VALUES (2, 1, 'Item 1b', 20.20, NULL); "
                          "INSERT INTO R_ITEM VALUES (3, 2, 'Item 2a', 5.00, NULL); "
                          "INSERT INTO R_ITEM VALUES (4, 3, 'Item 3a', 100.00, NULL); "
                          "INSERT INTO R_ITEM VALUES (5, 3, 'Item 3b', 0.10, NULL); "
                          "INSERT INTO R_ITEM VALUES (6, 3, 'Item 3c', 0.20, NULL); "
                          "END"));
}

// Names are padded to two digits, so up to 99 they sort like the codes; street and city are not
// padded. A count of 0 leaves the table empty.
void ReportTables::createAddressees(int count) {
    t.exec(QStringLiteral("CREATE TABLE R_ETIQUETA (CODIGO INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(60), "
                          "ENDER VARCHAR(80), CIDADE VARCHAR(40))"));
    t.exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                          "INSERT INTO R_ETIQUETA VALUES (:I, 'Nome ' || LPAD(:I, 2, '0'), "
                          "'Rua ' || :I, 'Cidade ' || :I); I = I + 1; END END")
               .arg(count));
}

void ReportTables::createNumbers(int count) {
    t.exec(QStringLiteral("CREATE TABLE R_NUMERO (N INTEGER NOT NULL PRIMARY KEY)"));
    t.exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                          "INSERT INTO R_NUMERO VALUES (:I); I = I + 1; END END")
               .arg(count));
}

// Returned unopened and owned by the caller, reading through the fixture's transaction.
std::unique_ptr<db::Query> ReportTables::query(const QString& sql) {
    auto q = std::make_unique<db::Query>(tr, sql);
    return q;
}

} // namespace reporttest
