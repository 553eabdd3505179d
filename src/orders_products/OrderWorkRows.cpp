/*
 * Reaches the work tables in two ways: datasets opened for editing through one shared helper, and
 * direct SQL for inserts, sums and counts. The direct statements run in the transaction given at
 * construction and bind shell::workrows::owner() as USUARIO. Reloading a stored document reads
 * CONTASR by document number and writes through the same insert that generated instalments use.
 */
#include "orders_products/OrderWorkRows.h"

#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "shell/WorkRows.h"

namespace orders_products {

const QString OrderWorkRows::kItems = QStringLiteral("X_MOVITEMP");
const QString OrderWorkRows::kInstalments = QStringLiteral("X_PARCETEMP");
const QString OrderWorkRows::kRooms = QStringLiteral("X_AMBIENTE");
const QString OrderWorkRows::kItemOrder = QStringLiteral("AMBIENTE, JUNTA, COD1");
const QString OrderWorkRows::kInstalmentOrder = QStringLiteral("PARCELA");

namespace {

// Closes the dataset before changing its update table and key generator, then opens it on the
// rows. The generator name follows the table: X_MOVITEMP draws from GEN_X_MOVITEMP_ID.
void openWritable(db::Query& dataset, const QString& table, const QString& order) {
    dataset.close();
    dataset.setUpdateTable(table, {QStringLiteral("COD1")});
    dataset.setGeneratorField(QStringLiteral("COD1"), QStringLiteral("GEN_%1_ID").arg(table));
    shell::workrows::open(dataset, table, order);
}

} // namespace

void OrderWorkRows::clearItems() { shell::workrows::clear(transaction_, kItems); }
void OrderWorkRows::clearInstalments() { shell::workrows::clear(transaction_, kInstalments); }
void OrderWorkRows::clearRooms() { shell::workrows::clear(transaction_, kRooms); }

void OrderWorkRows::clearDeliveredMarks() {
    db::Statement st(transaction_, QStringLiteral("UPDATE X_MOVITEMP SET TIPO_ITEM = NULL WHERE USUARIO = :USUARIO"));
    st.bind(QStringLiteral("USUARIO"), shell::workrows::owner());
    st.execute();
}

void OrderWorkRows::openItems(db::Query& items) { openWritable(items, kItems, kItemOrder); }
void OrderWorkRows::openInstalments(db::Query& instalments) { openWritable(instalments, kInstalments, kInstalmentOrder); }
void OrderWorkRows::openRooms(db::Query& rooms) { openWritable(rooms, kRooms, QStringLiteral("COD1")); }

void OrderWorkRows::append(db::Query& dataset) { shell::workrows::append(dataset); }

void OrderWorkRows::addInstalment(const QString& parcela, const QDate& vencimento, double valor) {
    // Draws the key from the same generator openInstalments sets on the dataset, so rows added
    // either way do not collide.
    db::Statement st(transaction_, QStringLiteral("INSERT INTO X_PARCETEMP (COD1, PARCELA, VENCIMENTO, VALOR, USUARIO) "
                                                  "VALUES (GEN_ID(GEN_X_PARCETEMP_ID, 1), :PARCELA, :VENCIMENTO, :VALOR, :USUARIO)"));
    st.bind(QStringLiteral("PARCELA"), parcela);
    st.bind(QStringLiteral("VENCIMENTO"), vencimento);
    st.bind(QStringLiteral("VALOR"), valor);
    st.bind(QStringLiteral("USUARIO"), shell::workrows::owner());
    st.execute();
}

OrderWorkRows::ItemSums OrderWorkRows::itemSums() {
    // SUM over no rows is NULL, so COALESCE turns it into 0 for a user without items. Items of 100
    // (EXCLUIR 'X', LINHA '1') and 50 (neither) give totals of 150, 50 kept and 100 for slabs: the
    // slab sum does not leave out excluded items. A NULL in EXCLUIR counts as kept.
    db::Statement st(transaction_, QStringLiteral(
        "SELECT COUNT(*), COALESCE(SUM(TOTAL_VISTA), 0), COALESCE(SUM(ICMS), 0), "
        "COALESCE(SUM(CASE WHEN EXCLUIR = 'X' THEN 0 ELSE TOTAL_VISTA END), 0), "
        "COALESCE(SUM(CASE WHEN LINHA = '1' THEN TOTAL_VISTA ELSE 0 END), 0) FROM X_MOVITEMP WHERE USUARIO = :USUARIO"));
    st.bind(QStringLiteral("USUARIO"), shell::workrows::owner());
    st.openCursor();
    ItemSums sums;
    if (st.fetch()) {
        sums.count = st.value(0).toInt();
        sums.totalVista = st.value(1).toDouble();
        sums.ipi = st.value(2).toDouble();
        sums.keptTotalVista = st.value(3).toDouble();
        sums.slabsTotalVista = st.value(4).toDouble();
    }
    st.closeCursor();
    return sums;
}

int OrderWorkRows::instalmentCount() {
    db::Statement st(transaction_, QStringLiteral("SELECT COUNT(*) FROM X_PARCETEMP WHERE USUARIO = :USUARIO"));
    st.bind(QStringLiteral("USUARIO"), shell::workrows::owner());
    st.openCursor();
    const int n = st.fetch() ? st.value(0).toInt() : 0;
    st.closeCursor();
    return n;
}

double OrderWorkRows::instalmentSum() {
    db::Statement st(transaction_, QStringLiteral("SELECT COALESCE(SUM(VALOR), 0) FROM X_PARCETEMP WHERE USUARIO = :USUARIO"));
    st.bind(QStringLiteral("USUARIO"), shell::workrows::owner());
    st.openCursor();
    const double sum = st.fetch() ? st.value(0).toDouble() : 0;
    st.closeCursor();
    return sum;
}

// Adds to whatever rows the user already has, so clearInstalments must come first when the old
// ones are to go. Sequences 0, 1 and 2 worth 500, 300 and 300 give a down payment of 500 and a
// count of 2.
OrderWorkRows::ReloadedInstalments OrderWorkRows::reloadInstalments(int document) {
    db::Statement st(transaction_, QStringLiteral("SELECT SEQU, DTVEN, VALOR_PA FROM CONTASR "
                                                  "WHERE C_VENDA = :C_VENDA AND SEQU <> 99 ORDER BY SEQU"));
    st.bind(QStringLiteral("C_VENDA"), document);
    st.openCursor();
    ReloadedInstalments out;
    while (st.fetch()) {
        const int sequ = st.value(0).toInt();
        if (sequ == 0) {
            out.downPayment = st.value(2).toDouble();
            continue;
        }
        addInstalment(QString::number(sequ), st.value(1).toDate(), st.value(2).toDouble());
        // The count is still 0 only at the first instalment, so firstDue is the date of the lowest
        // sequence, which relies on the ORDER BY, and not necessarily the earliest date.
        if (out.count++ == 0)
            out.firstDue = st.value(1).toDate();
    }
    st.closeCursor();
    return out;
}

} // namespace orders_products
