// An earlier version's orders brought up to date by the owner's start, then worked on: the rows the
// earlier version wrote keep what it left (no link, no state changed) until a step of this version
// reaches their order and day; then the rows naming none go with the receivables of that day whose
// money is in, the first row with the first receivable written. A split of the whole the earlier
// version made is carried over where the data tells it exactly, and a shop that ran an earlier link
// fill gets its still-pending rows back to naming none.

#include "../shell/EarlierShop.h"
#include "WholeReceipts.h"

#include "platform/db/Database.h"
#include "platform/db/SchemaUpgrade.h"
#include "platform/db/Script.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "receivables/InstalmentChanges.h"
#include "receivables/ReceiptPosting.h"

#include <QDir>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

using namespace upgradetest;

namespace {

const QString kAccount = QStringLiteral("CAIXA");

struct Earlier {
    QString state;   // as stored, trimmed: '0', '1' or empty
    QVariant names;  // CODCONTASR, null for none
    QDate due;
    double paid = 0;
};

// Public, so that a table of histories can drive it.
class EarlierCommissionRows : public ::testing::Test {
public:
    EarlierCommissionRows() : database(shop.makeDatabase()) {
        exec(QStringLiteral("INSERT INTO CONTAS (CONTA, BANCO, DESCRI, SALDO) VALUES ('CAIXA', '1', 'CAIXA', 10000)"));
        exec(QStringLiteral("INSERT INTO CAIXA (CODIGO, CONTA, BANCO, DTLAN, CREDI, HIST) "
                            "VALUES (900, 'CAIXA', '1', '2020-01-01', 10000, 'ABERTURA')"));
        exec(QStringLiteral("INSERT INTO TABDESH (CODIGO, DESCRI) VALUES (1, 'Boleto')"));
        for (const char* gen : {"GEN_CONTASR_ID", "GEN_COMISSOES_ID", "GEN_COMIARQ_ID", "GEN_CAIXA_ID", "GEN_LANCRE_ID"})
            exec(QStringLiteral("SET GENERATOR %1 TO 5000").arg(QLatin1String(gen)));
    }

    void exec(const QString& sql) { database->executeImmediate(sql); }

    void insert(const QString& table, const QVariantMap& row) {
        db::Transaction tr(*database);
        QStringList names, params;
        for (auto it = row.cbegin(); it != row.cend(); ++it) {
            names << it.key();
            params << QLatin1Char(':') + it.key();
        }
        db::Statement st(tr, QStringLiteral("insert into %1 (%2) values (%3)")
                                 .arg(table, names.join(QLatin1Char(',')), params.join(QLatin1Char(','))));
        for (auto it = row.cbegin(); it != row.cend(); ++it)
            st.bind(it.key(), it.value());
        st.execute();
        tr.commit();
    }

    void order(int code, const QDate& date) {
        insert(QStringLiteral("MOVIMENTO"), {{QStringLiteral("CODIGO"), code}, {QStringLiteral("TIPO"), QStringLiteral("2")},
                                             {QStringLiteral("CODCLI"), QStringLiteral("7")},
                                             {QStringLiteral("NOMCLI"), QStringLiteral("MARMORARIA SILVA")},
                                             {QStringLiteral("DATA"), date}, {QStringLiteral("VENDEDOR"), QStringLiteral("JOSE")}});
    }

    // A receivable as the earlier version left it.
    struct Receivable {
        int key = 0;
        int order = 0;
        QDate dtlan;
        QDate dtven;
        double value = 0;
        int sequ = 1;
        QString tipo = QStringLiteral("0");
        QString fpgto = QStringLiteral("1");
        QString hist = QStringLiteral("0");
        double received = 0;
        QDate dtpgto = {};
        QDate datad = {};
    };
    void receivable(const Receivable& r) {
        insert(QStringLiteral("CONTASR"),
               {{QStringLiteral("CODIGO"), r.key}, {QStringLiteral("C_VENDA"), r.order}, {QStringLiteral("C_CLIENTE"), 7},
                {QStringLiteral("CLIENTE"), QStringLiteral("MARMORARIA SILVA")}, {QStringLiteral("DTLAN"), r.dtlan},
                {QStringLiteral("DTVEN"), r.dtven}, {QStringLiteral("VALOR_PA"), r.value}, {QStringLiteral("VALOR_PG"), r.received},
                {QStringLiteral("HIST_PGTO"), r.hist}, {QStringLiteral("FPGTO"), r.fpgto}, {QStringLiteral("SEQU"), r.sequ},
                {QStringLiteral("TIPO"), r.tipo}, {QStringLiteral("DTPGTO"), r.dtpgto.isValid() ? QVariant(r.dtpgto) : QVariant()},
                {QStringLiteral("DATAD"), r.datad.isValid() ? QVariant(r.datad) : QVariant()},
                {QStringLiteral("CARTORIO"), 0.0}});
    }
    // A seller's ("S") or architect's ("A") row of kind '2', written on `written`.
    void row(const QString& ledger, int key, int orderCode, const QDate& due, const QVariant& state, const QDate& written,
             double paid = 0, const QDate& paidOn = {}) {
        insert(ledger == QLatin1String("S") ? QStringLiteral("COMISSOES") : QStringLiteral("COMIARQ"),
               {{QStringLiteral("CODIGO"), key}, {QStringLiteral("TIPO"), QStringLiteral("2")}, {QStringLiteral("C_VENDA"), orderCode},
                {QStringLiteral("C_PARCELA"), 0}, {QStringLiteral("CODCLI"), QStringLiteral("7")},
                {QStringLiteral("NOMCLI"), QStringLiteral("MARMORARIA SILVA")}, {QStringLiteral("DATA"), written},
                {QStringLiteral("CODVEN"), QStringLiteral("3")}, {QStringLiteral("VENDEDOR"), QStringLiteral("JOSE")},
                {QStringLiteral("VALOR"), 1000.0}, {QStringLiteral("ENTREGA"), written}, {QStringLiteral("COMISSAO_ARQ"), 20.0},
                {QStringLiteral("DATA_VENCIMENTO"), due}, {QStringLiteral("HIST_PGTO"), state},
                {QStringLiteral("VALOR_PGTO"), paid}, {QStringLiteral("DATA_PGTO"), paidOn.isValid() ? QVariant(paidOn) : QVariant()}});
    }
    void rows(int key, int orderCode, const QDate& due, const QVariant& state, const QDate& written, double paid = 0,
              const QDate& paidOn = {}) {
        row(QStringLiteral("S"), key, orderCode, due, state, written, paid, paidOn);
        row(QStringLiteral("A"), key, orderCode, due, state, written, paid, paidOn);
    }

    // The owner's start of this version: its schema and every fill it carries not yet run.
    void ownersStart() { db::upgradeSchema(*database, db::scriptFiles(QStringLiteral(":/schema"))); }
    // A shop of version 0.5: its schema, with the fills up to 0.5's commission fill run.
    void version05() {
        upgradeWithFills(*database, QStringLiteral(TARVO_SCHEMA_SOURCE_DIR),
                         {QDir(QStringLiteral(TARVO_SCHEMA_SOURCE_DIR)).filePath(QStringLiteral("fills/COMISSOES.CODCONTASR_3.sql"))});
    }
    // A shop that ran an earlier version's link fill (0.3's) before this version.
    void earlierFillRan() {
        upgradeWithFills(*database, QStringLiteral(TARVO_SCHEMA_SOURCE_DIR),
                         {QDir(QStringLiteral(TARVO_SCHEMA_SOURCE_DIR)).filePath(QStringLiteral("fills/COMISSOES.CODCONTASR_2.sql"))});
    }

    // Every row of kind '2', "S101" the seller's row 101, "A101" the architect's.
    // Before the owner's start the tables have no CODCONTASR (`upgraded` false).
    QMap<QString, Earlier> stored(bool upgraded = true) {
        QMap<QString, Earlier> out;
        db::Transaction tr(*database, db::TransactionParams::snapshot());
        const QString names = upgraded ? QStringLiteral("CODCONTASR") : QStringLiteral("cast(null as integer)");
        db::Statement st(tr, QStringLiteral(
            "select 'S' || CODIGO, HIST_PGTO, %1, DATA_VENCIMENTO, VALOR_PGTO from COMISSOES where TIPO = '2' "
            "union all select 'A' || CODIGO, HIST_PGTO, %1, DATA_VENCIMENTO, VALOR_PGTO from COMIARQ where TIPO = '2'")
                                 .arg(names));
        st.openCursor();
        while (st.fetch())
            out.insert(st.value(0).toString(), {st.value(1).toString().trimmed(), st.value(2), st.value(3).toDate(),
                                                st.value(4).toDouble()});
        return out;
    }
    QStringList releasedRows() {
        QStringList out;
        const auto all = stored();
        for (auto it = all.cbegin(); it != all.cend(); ++it)
            if (it->state == QLatin1String("1"))
                out << it.key();
        out.sort();
        return out;
    }
    QStringList linkedRows() {
        QStringList out;
        const auto all = stored();
        for (auto it = all.cbegin(); it != all.cend(); ++it)
            if (!it->names.isNull())
                out << it.key() + QLatin1Char('>') + it->names.toString();
        out.sort();
        return out;
    }

    void receive(int key) { receiveWhole(*database, key, kAccount); }
    void reverse(int key) { reverseWhole(*database, key, kAccount); }
    int splitWhole(int key, const QDate& due) {
        const receivables::Instalment i = storedInstalment(*database, key);
        return receivables::InstalmentChanges(*database).program(i, i.valorPa - i.valorPg, due, QStringLiteral("1"));
    }
    void moveDue(int key, const QDate& due) {
        const receivables::Instalment i = storedInstalment(*database, key);
        receivables::InstalmentChanges(*database).alterData(i, due, i.valorPa, QStringLiteral("1"));
    }

    EarlierShop shop;
    std::unique_ptr<db::Database> database;
    const QDate today = QDate::currentDate();
    const QDate longAgo = today.addDays(-90);
};

// A fresh earlier shop: the owner's start changes no row's state, and pairs a row with its receivable
// where that is the one receivable of the row's order and day and gives the row its state (the
// second instalment's rows, the down payment's architect row); the down payment's seller row,
// written without a state, stays so until a receipt reaches its day. Where two receivables stand on
// one day (the first instalment and a freight entered on its day) nothing tells which is the
// instalment: the day's rows go with the receivables of the day whose money is in, the first row with
// the first receivable written, so the freight's receipt releases them until the instalment's money
// is in, which then keeps them whatever becomes of the freight's.
TEST_F(EarlierCommissionRows, OwnersStartPairsTheRowsTheDataTellsAndTheEarlierRuleServesTheRest) {
    const QDate d1 = today.addDays(-30), d2 = today.addDays(30);
    order(41, longAgo);
    receivable({.key = 100, .order = 41, .dtlan = longAgo, .dtven = longAgo, .value = 200, .sequ = 0,
                .tipo = QStringLiteral("1"), .fpgto = QStringLiteral("Dinheiro")});
    receivable({.key = 101, .order = 41, .dtlan = longAgo, .dtven = d1, .value = 400, .sequ = 1});
    receivable({.key = 102, .order = 41, .dtlan = longAgo, .dtven = d2, .value = 400, .sequ = 2});
    receivable({.key = 110, .order = 41, .dtlan = today.addDays(-20), .dtven = d1, .value = 50, .sequ = 0});   // freight
    row(QStringLiteral("S"), 200, 41, longAgo, QVariant(), longAgo);
    row(QStringLiteral("A"), 200, 41, longAgo, QStringLiteral("0"), longAgo);
    rows(201, 41, d1, QStringLiteral("0"), longAgo);
    rows(202, 41, d2, QStringLiteral("0"), longAgo);
    const auto before = stored(false);
    ownersStart();
    const auto after = stored();
    EXPECT_EQ(linkedRows(), (QStringList{QStringLiteral("A200>100"), QStringLiteral("A202>102"), QStringLiteral("S202>102")}));
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        EXPECT_EQ(after.value(it.key()).state, it->state) << it.key().toStdString();

    receive(110);
    EXPECT_EQ(releasedRows(), (QStringList{QStringLiteral("A201"), QStringLiteral("S201")}));
    receive(101);
    EXPECT_EQ(releasedRows(), (QStringList{QStringLiteral("A201"), QStringLiteral("S201")}));
    EXPECT_TRUE(linkedRows().contains(QStringLiteral("S201>101")));   // the first receivable written
    reverse(110);
    EXPECT_EQ(releasedRows(), (QStringList{QStringLiteral("A201"), QStringLiteral("S201")}));
    // A freight of the second instalment's day releases nothing of it.
    receivable({.key = 111, .order = 41, .dtlan = today, .dtven = d2, .value = 30, .sequ = 0});
    receive(111);
    EXPECT_EQ(releasedRows(), (QStringList{QStringLiteral("A201"), QStringLiteral("S201")}));
    receive(100);
    EXPECT_EQ(releasedRows(),
              (QStringList{QStringLiteral("A200"), QStringLiteral("A201"), QStringLiteral("S200"), QStringLiteral("S201")}));
    EXPECT_EQ(stored().value(QStringLiteral("S200")).state, QStringLiteral("1"));
}

// An earlier split of the whole (the source settled with nothing received, its value due in one
// programmed instalment) carried over; another instalment due on the programmed instalment's day
// keeps its own row by the earlier rule.
TEST_F(EarlierCommissionRows, EarlierSplitOfTheWholeIsCarriedOver) {
    const QDate d1 = today.addDays(-30), y = today.addDays(10);
    order(42, longAgo);
    receivable({.key = 101, .order = 42, .dtlan = longAgo, .dtven = d1, .value = 400, .sequ = 1, .hist = QStringLiteral("1"),
                .received = 400, .dtpgto = y});
    receivable({.key = 102, .order = 42, .dtlan = longAgo, .dtven = y, .value = 400, .sequ = 2});
    receivable({.key = 103, .order = 42, .dtlan = today.addDays(-35), .dtven = y, .value = 400, .sequ = 1,
                .tipo = QStringLiteral("6")});
    rows(201, 42, d1, QStringLiteral("0"), longAgo);
    rows(202, 42, y, QStringLiteral("0"), longAgo);
    ownersStart();
    EXPECT_EQ(linkedRows(), (QStringList{QStringLiteral("A201>103"), QStringLiteral("S201>103")}));
    receive(102);
    EXPECT_EQ(releasedRows(), (QStringList{QStringLiteral("A202"), QStringLiteral("S202")}));
    receive(103);
    EXPECT_EQ(releasedRows(), (QStringList{QStringLiteral("A201"), QStringLiteral("A202"), QStringLiteral("S201"),
                                           QStringLiteral("S202")}));
    reverse(103);
    EXPECT_EQ(releasedRows(), (QStringList{QStringLiteral("A202"), QStringLiteral("S202")}));
}

// A chain of two earlier splits of the whole: the rows reach its end.
TEST_F(EarlierCommissionRows, EarlierChainOfSplitsCarriesTheRowsToItsEnd) {
    const QDate d1 = today.addDays(-30), y1 = today.addDays(-10), y2 = today.addDays(20);
    order(43, longAgo);
    receivable({.key = 101, .order = 43, .dtlan = longAgo, .dtven = d1, .value = 400, .sequ = 1, .hist = QStringLiteral("1"),
                .received = 400, .dtpgto = y1});
    receivable({.key = 102, .order = 43, .dtlan = today.addDays(-35), .dtven = y1, .value = 400, .sequ = 1,
                .tipo = QStringLiteral("6"), .hist = QStringLiteral("1"), .received = 400, .dtpgto = y2});
    receivable({.key = 103, .order = 43, .dtlan = today.addDays(-15), .dtven = y2, .value = 400, .sequ = 1,
                .tipo = QStringLiteral("6")});
    rows(201, 43, d1, QStringLiteral("0"), longAgo);
    ownersStart();
    EXPECT_EQ(linkedRows(), (QStringList{QStringLiteral("A201>103"), QStringLiteral("S201>103")}));
    receive(103);
    EXPECT_EQ(releasedRows(), (QStringList{QStringLiteral("A201"), QStringLiteral("S201")}));
}

// A part split of an earlier shop: 100,00 of 400,00 split off, due that day, the remainder received the same
// day (its rows released by the earlier rule); upgraded fresh or after an earlier fill; the
// programmed instalment received and its receipt reversed: the source's released rows stay.
class PartSplitOfAnEarlierShop : public EarlierCommissionRows, public ::testing::WithParamInterface<bool> {};

TEST_P(PartSplitOfAnEarlierShop, ReceivedAndReversedTakesNothingOfItsSource) {
    const QDate d1 = today.addDays(-20), x = today.addDays(-3);
    order(44, longAgo);
    receivable({.key = 101, .order = 44, .dtlan = longAgo, .dtven = d1, .value = 400, .sequ = 1,
                .tipo = QStringLiteral("2"), .hist = QStringLiteral("1"), .received = 400, .dtpgto = x, .datad = x});
    receivable({.key = 102, .order = 44, .dtlan = x, .dtven = x, .value = 100, .sequ = 1, .tipo = QStringLiteral("6")});
    rows(201, 44, d1, QStringLiteral("1"), longAgo, 300, x);
    if (GetParam())
        earlierFillRan();
    ownersStart();
    receive(102);
    reverse(102);
    const auto after = stored();
    for (const QString& k : {QStringLiteral("S201"), QStringLiteral("A201")}) {
        EXPECT_EQ(after.value(k).state, QStringLiteral("1")) << k.toStdString();
        EXPECT_NEAR(after.value(k).paid, 300, 0.005) << k.toStdString();
    }
}
INSTANTIATE_TEST_SUITE_P(FreshOrAfterAnEarlierFill, PartSplitOfAnEarlierShop, ::testing::Bool());

// An earlier instalment split whole on this version: the split moves no row, and the day's rows,
// naming none, go with the receivables of the day whose money is in, the first row with the first
// receivable written; the source's money is its programmed instalment's. Reversals leave each row
// with the money still in.
TEST_F(EarlierCommissionRows, EarlierSourceSplitOnThisVersionTakesItsFirstRow) {
    const QDate d = today.addDays(15);
    order(45, longAgo);
    receivable({.key = 101, .order = 45, .dtlan = longAgo, .dtven = d, .value = 400, .sequ = 1});
    receivable({.key = 102, .order = 45, .dtlan = longAgo, .dtven = d, .value = 400, .sequ = 2});
    rows(201, 45, d, QStringLiteral("0"), longAgo);
    rows(202, 45, d, QStringLiteral("0"), longAgo);
    ownersStart();
    const int p = splitWhole(101, today.addDays(25));
    EXPECT_EQ(linkedRows(), QStringList());
    moveDue(p, today.addDays(26));
    receive(102);
    EXPECT_EQ(releasedRows(), (QStringList{QStringLiteral("A201"), QStringLiteral("S201")}));
    receive(p);
    EXPECT_EQ(releasedRows().size(), 4);
    reverse(102);
    EXPECT_EQ(releasedRows(), (QStringList{QStringLiteral("A201"), QStringLiteral("S201")}));
    reverse(p);
    EXPECT_EQ(releasedRows(), QStringList());
    EXPECT_EQ(linkedRows(), QStringList());
}

// An earlier instalment alone on its day, its due date moved onto another instalment's day: the
// owner's start paired each with its rows, which follow it, so each receipt releases its own.
TEST_F(EarlierCommissionRows, EarlierDueDateMovedMovesItsRows) {
    const QDate d2 = today.addDays(20), d3 = today.addDays(50);
    order(46, longAgo);
    receivable({.key = 102, .order = 46, .dtlan = longAgo, .dtven = d2, .value = 400, .sequ = 2});
    receivable({.key = 103, .order = 46, .dtlan = longAgo, .dtven = d3, .value = 400, .sequ = 3});
    rows(202, 46, d2, QStringLiteral("0"), longAgo);
    rows(203, 46, d3, QStringLiteral("0"), longAgo);
    ownersStart();
    moveDue(102, d3);
    EXPECT_EQ(stored().value(QStringLiteral("S202")).due, d3);
    receive(102);
    EXPECT_EQ(releasedRows(), (QStringList{QStringLiteral("A202"), QStringLiteral("S202")}));
    receive(103);
    EXPECT_EQ(releasedRows().size(), 4);
}

// A shop that ran 0.3's link fill: the pending rows it linked by its signals go back to the
// earlier rule, and then to their receivable where it is the one of their order and day; the rows
// released by their settled instalment keep the link, and that receipt's reversal takes them back.
// A freight of the second instalment's day releases none of its rows.
TEST_F(EarlierCommissionRows, ShopThatRanAnEarlierFillGetsItsPendingRowsBack) {
    const QDate d1 = today.addDays(-30), d2 = today.addDays(30);
    order(47, longAgo);
    receivable({.key = 101, .order = 47, .dtlan = longAgo, .dtven = d1, .value = 400, .sequ = 1, .tipo = QStringLiteral("2"),
                .hist = QStringLiteral("1"), .received = 400, .dtpgto = today.addDays(-30), .datad = today.addDays(-30)});
    receivable({.key = 102, .order = 47, .dtlan = longAgo, .dtven = d2, .value = 400, .sequ = 2});
    rows(201, 47, d1, QStringLiteral("1"), longAgo, 400, today.addDays(-30));
    rows(202, 47, d2, QStringLiteral("0"), longAgo);
    earlierFillRan();
    ASSERT_EQ(linkedRows(), (QStringList{QStringLiteral("A201>101"), QStringLiteral("A202>102"), QStringLiteral("S201>101"),
                                         QStringLiteral("S202>102")}));
    ownersStart();
    EXPECT_EQ(linkedRows(), (QStringList{QStringLiteral("A201>101"), QStringLiteral("A202>102"), QStringLiteral("S201>101"),
                                         QStringLiteral("S202>102")}));
    const int freight = 110;
    receivable({.key = freight, .order = 47, .dtlan = today, .dtven = d2, .value = 50, .sequ = 0});
    receive(freight);
    EXPECT_EQ(releasedRows(), (QStringList{QStringLiteral("A201"), QStringLiteral("S201")}));
    reverse(101);
    EXPECT_EQ(releasedRows(), QStringList());
    receive(102);
    EXPECT_EQ(releasedRows(), (QStringList{QStringLiteral("A202"), QStringLiteral("S202")}));
}

// A shop of 0.5, which kept the pending rows of a receivable it deleted naming it: the owner's start
// changes nothing, and the instalment entered again by hand on their order and day releases them,
// taking them as its own; a released row and a row naming a receivable that is there keep theirs.
TEST_F(EarlierCommissionRows, PendingRowsOfA05DeletedReceivableWaitForItToBeEnteredAgain) {
    const QDate d1 = today.addDays(-30), d2 = today.addDays(30);
    version05();
    order(48, longAgo);
    receivable({.key = 101, .order = 48, .dtlan = longAgo, .dtven = d1, .value = 400, .sequ = 1, .tipo = QStringLiteral("2"),
                .hist = QStringLiteral("1"), .received = 400, .dtpgto = today.addDays(-30), .datad = today.addDays(-30)});
    receivable({.key = 103, .order = 48, .dtlan = longAgo, .dtven = d2, .value = 400, .sequ = 3});
    // 102 (due d2) was deleted unreceived; 104 (due d1) released its rows, then went.
    rows(201, 48, d1, QStringLiteral("1"), longAgo, 400, today.addDays(-30));
    rows(202, 48, d2, QStringLiteral("0"), longAgo);
    rows(203, 48, d2, QStringLiteral("0"), longAgo);
    rows(204, 48, d1, QStringLiteral("1"), longAgo, 400, today.addDays(-30));
    for (const char* table : {"COMISSOES", "COMIARQ"}) {
        exec(QStringLiteral("UPDATE %1 SET CODCONTASR = 101 WHERE CODIGO = 201").arg(QLatin1String(table)));
        exec(QStringLiteral("UPDATE %1 SET CODCONTASR = 102 WHERE CODIGO = 202").arg(QLatin1String(table)));
        exec(QStringLiteral("UPDATE %1 SET CODCONTASR = 103 WHERE CODIGO = 203").arg(QLatin1String(table)));
        exec(QStringLiteral("UPDATE %1 SET CODCONTASR = 104 WHERE CODIGO = 204").arg(QLatin1String(table)));
    }
    const QStringList linked = linkedRows();
    const auto before = stored();
    ownersStart();
    EXPECT_EQ(linkedRows(), linked);
    const auto after = stored();
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        EXPECT_EQ(after.value(it.key()).state, it->state) << it.key().toStdString();
        EXPECT_EQ(after.value(it.key()).due, it->due) << it.key().toStdString();
    }

    // A charge of another day releases nothing; the deleted instalment entered again by hand, on its
    // order and day, releases its rows, and its reversal takes them back.
    receivable({.key = 109, .order = 48, .dtlan = today, .dtven = d2.addDays(1), .value = 400, .sequ = 0});
    receive(109);
    EXPECT_EQ(releasedRows(), (QStringList{QStringLiteral("A201"), QStringLiteral("A204"), QStringLiteral("S201"),
                                           QStringLiteral("S204")}));
    receivable({.key = 110, .order = 48, .dtlan = today, .dtven = d2, .value = 400, .sequ = 0});
    receive(110);
    EXPECT_EQ(releasedRows(), (QStringList{QStringLiteral("A201"), QStringLiteral("A202"), QStringLiteral("A204"),
                                           QStringLiteral("S201"), QStringLiteral("S202"), QStringLiteral("S204")}));
    EXPECT_TRUE(linkedRows().contains(QStringLiteral("S202>110")));
    receive(103);
    EXPECT_EQ(releasedRows().size(), 8);
    reverse(110);
    EXPECT_EQ(releasedRows(), (QStringList{QStringLiteral("A201"), QStringLiteral("A203"), QStringLiteral("A204"),
                                           QStringLiteral("S201"), QStringLiteral("S203"), QStringLiteral("S204")}));
}

// The answers docs/commissions.md gives for an earlier version's shops where the data cannot tell,
// one row each, on a database the earlier schema made and the owner's start brought up to date, so
// that a change of any of them is seen and decided on its own. (This version's orders, and earlier
// rows simulated on them, are rows of tests/receivables/commission_undecided_cases_test.cpp.)
struct EarlierShopCase {
    const char* answer;   // the page's answer
    std::function<void(EarlierCommissionRows&)> history;
};

const EarlierShopCase kEarlierShopCases[] = {
    {"an earlier version's rows naming none of a day with several receivables: the first received releases one, as the earlier "
     "version did",
     [](EarlierCommissionRows& f) {
         const QDate d = f.today.addDays(20);
         f.order(51, f.longAgo);
         f.receivable({.key = 101, .order = 51, .dtlan = f.longAgo, .dtven = d, .value = 600, .sequ = 1});
         f.receivable({.key = 102, .order = 51, .dtlan = f.longAgo, .dtven = d, .value = 400, .sequ = 2});
         f.rows(201, 51, d, QStringLiteral("0"), f.longAgo);
         f.rows(202, 51, d, QStringLiteral("0"), f.longAgo);
         f.ownersStart();
         EXPECT_EQ(f.linkedRows(), QStringList());
         f.receive(102);
         EXPECT_EQ(f.releasedRows(), (QStringList{QStringLiteral("A201"), QStringLiteral("S201")}));
         EXPECT_NEAR(f.stored().value(QStringLiteral("S201")).paid, 400, 0.005);
         f.receive(101);
         EXPECT_EQ(f.releasedRows().size(), 4);
     }},
    {"an earlier version's split carried over by 0.5's fill records no source, and its source reopened takes nothing back",
     [](EarlierCommissionRows& f) {
         const QDate d1 = f.today.addDays(-30), y = f.today.addDays(10);
         f.order(52, f.longAgo);
         f.receivable({.key = 101, .order = 52, .dtlan = f.longAgo, .dtven = d1, .value = 400, .sequ = 1,
                        .hist = QStringLiteral("1"), .received = 400, .dtpgto = y});
         f.receivable({.key = 103, .order = 52, .dtlan = f.today.addDays(-35), .dtven = y, .value = 400, .sequ = 1,
                        .tipo = QStringLiteral("6")});
         f.rows(201, 52, d1, QStringLiteral("0"), f.longAgo);
         f.ownersStart();
         const QStringList carried{QStringLiteral("A201>103"), QStringLiteral("S201>103")};
         EXPECT_EQ(f.linkedRows(), carried);
         EXPECT_EQ(upgradetest::selectColumn(*f.database,
                                             QStringLiteral("select coalesce(ORIGEM, 0) from CONTASR where CODIGO = 103")),
                   QStringList{QStringLiteral("0")});
         f.reverse(101);
         EXPECT_EQ(f.linkedRows(), carried);
         EXPECT_EQ(f.stored().value(QStringLiteral("S201")).due, d1);
         f.receive(101);
         EXPECT_EQ(f.releasedRows(), QStringList());
         f.receive(103);
         EXPECT_EQ(f.releasedRows(), (QStringList{QStringLiteral("A201"), QStringLiteral("S201")}));
     }},
    {"a shop that ran an earlier link fill: a row written on the day the first fill ran, or later, keeps its link",
     [](EarlierCommissionRows& f) {
         const QDate d = f.today.addDays(20), d2 = f.today.addDays(40);
         f.order(53, f.longAgo);
         f.receivable({.key = 101, .order = 53, .dtlan = f.longAgo, .dtven = d, .value = 400, .sequ = 1});
         f.receivable({.key = 102, .order = 53, .dtlan = f.longAgo, .dtven = d, .value = 400, .sequ = 2});
         f.rows(201, 53, d, QStringLiteral("0"), f.longAgo);
         f.rows(202, 53, d, QStringLiteral("0"), f.longAgo);
         f.earlierFillRan();
         f.order(54, f.today);
         f.receivable({.key = 111, .order = 54, .dtlan = f.today, .dtven = d2, .value = 400, .sequ = 1});
         f.receivable({.key = 112, .order = 54, .dtlan = f.today, .dtven = d2, .value = 400, .sequ = 2});
         f.rows(211, 54, d2, QStringLiteral("0"), f.today);
         f.rows(212, 54, d2, QStringLiteral("0"), f.today);
         // The links that version's fill or its running program gave, each row to its instalment.
         for (const char* table : {"COMISSOES", "COMIARQ"})
             for (const auto& [row, receivable] : {std::pair{201, 101}, {202, 102}, {211, 111}, {212, 112}})
                 f.exec(QStringLiteral("update %1 set CODCONTASR = %2 where CODIGO = %3")
                            .arg(QLatin1String(table))
                            .arg(receivable)
                            .arg(row));
         f.ownersStart();
         EXPECT_EQ(f.linkedRows(), (QStringList{QStringLiteral("A211>111"), QStringLiteral("A212>112"),
                                                QStringLiteral("S211>111"), QStringLiteral("S212>112")}));
         f.receive(112);
         EXPECT_EQ(f.releasedRows(), (QStringList{QStringLiteral("A212"), QStringLiteral("S212")}));
         f.receive(102);   // a row written before that day: the earlier rule, the day's first row
         EXPECT_EQ(f.releasedRows(), (QStringList{QStringLiteral("A201"), QStringLiteral("A212"), QStringLiteral("S201"),
                                                  QStringLiteral("S212")}));
     }},
    {"a shop that ran an earlier link fill: a state an earlier fill gave the down payment's seller row stays",
     [](EarlierCommissionRows& f) {
         const QDate d1 = f.today.addDays(20);
         f.order(55, f.longAgo);
         f.receivable({.key = 100, .order = 55, .dtlan = f.longAgo, .dtven = f.longAgo, .value = 200, .sequ = 0,
                        .tipo = QStringLiteral("1"), .fpgto = QStringLiteral("Dinheiro")});
         f.receivable({.key = 101, .order = 55, .dtlan = f.longAgo, .dtven = d1, .value = 400, .sequ = 1});
         f.row(QStringLiteral("S"), 200, 55, f.longAgo, QVariant(), f.longAgo);
         f.row(QStringLiteral("A"), 200, 55, f.longAgo, QStringLiteral("0"), f.longAgo);
         f.rows(201, 55, d1, QStringLiteral("0"), f.longAgo);
         f.earlierFillRan();
         ASSERT_EQ(f.stored().value(QStringLiteral("S200")).state, QStringLiteral("0"));
         f.ownersStart();
         EXPECT_EQ(f.stored().value(QStringLiteral("S200")).state, QStringLiteral("0"));
         f.receive(100);
         EXPECT_EQ(f.releasedRows(), (QStringList{QStringLiteral("A200"), QStringLiteral("S200")}));
     }},
    {"a shop that ran an earlier link fill: an instalment taken off its order on 0.3 or 0.4 left its rows naming none; they stay "
     "so, and wait for a receivable of their order and due date",
     [](EarlierCommissionRows& f) {
         const QDate d1 = f.today.addDays(20), d2 = f.today.addDays(50);
         f.order(56, f.longAgo);
         f.receivable({.key = 101, .order = 56, .dtlan = f.longAgo, .dtven = d1, .value = 400, .sequ = 1});
         f.receivable({.key = 102, .order = 56, .dtlan = f.longAgo, .dtven = d2, .value = 400, .sequ = 2});
         f.rows(201, 56, d1, QStringLiteral("0"), f.longAgo);
         f.rows(202, 56, d2, QStringLiteral("0"), f.longAgo);
         f.earlierFillRan();
         f.exec(QStringLiteral("update CONTASR set C_VENDA = null, SEQU = 0 where CODIGO = 101"));   // taken off its order
         for (const char* table : {"COMISSOES", "COMIARQ"})
             f.exec(QStringLiteral("update %1 set CODCONTASR = null where CODIGO = 201").arg(QLatin1String(table)));
         f.ownersStart();
         EXPECT_EQ(f.linkedRows(), (QStringList{QStringLiteral("A202>102"), QStringLiteral("S202>102")}));
         f.receive(101);
         EXPECT_EQ(f.releasedRows(), QStringList());
         f.receivable({.key = 110, .order = 56, .dtlan = f.today, .dtven = d1, .value = 400, .sequ = 0});
         f.receive(110);
         EXPECT_EQ(f.releasedRows(), (QStringList{QStringLiteral("A201"), QStringLiteral("S201")}));
     }},
    {"a split of the whole the data does not tell exactly, or whose programmed instalment was received before this version, "
     "keeps what it released",
     [](EarlierCommissionRows& f) {
         const QDate d1 = f.today.addDays(-30), x = f.today.addDays(-20), y = f.today.addDays(-10);
         // Its programmed instalment received before: that receipt released the first pending row of
         // its own day, the other instalment's.
         f.order(57, f.longAgo);
         f.receivable({.key = 101, .order = 57, .dtlan = f.longAgo, .dtven = d1, .value = 400, .sequ = 1,
                        .hist = QStringLiteral("1"), .received = 400, .dtpgto = y});
         f.receivable({.key = 102, .order = 57, .dtlan = f.longAgo, .dtven = y, .value = 400, .sequ = 2});
         f.receivable({.key = 103, .order = 57, .dtlan = f.today.addDays(-35), .dtven = y, .value = 400, .sequ = 1,
                        .tipo = QStringLiteral("2"), .hist = QStringLiteral("1"), .received = 400, .dtpgto = y, .datad = y});
         f.rows(201, 57, d1, QStringLiteral("0"), f.longAgo);
         f.rows(202, 57, y, QStringLiteral("1"), f.longAgo, 400, y);
         // Money received on the source before the split of the rest.
         f.order(58, f.longAgo);
         f.receivable({.key = 111, .order = 58, .dtlan = f.longAgo, .dtven = d1, .value = 400, .sequ = 1,
                        .hist = QStringLiteral("1"), .received = 400, .dtpgto = y, .datad = x});
         f.receivable({.key = 113, .order = 58, .dtlan = x, .dtven = y, .value = 300, .sequ = 1, .tipo = QStringLiteral("6")});
         f.rows(211, 58, d1, QStringLiteral("0"), f.longAgo);
         // Two programmed instalments of the whole value, both due on the day the split wrote.
         f.order(59, f.longAgo);
         f.receivable({.key = 121, .order = 59, .dtlan = f.longAgo, .dtven = d1, .value = 400, .sequ = 1,
                        .hist = QStringLiteral("1"), .received = 400, .dtpgto = y});
         f.receivable({.key = 123, .order = 59, .dtlan = x, .dtven = y, .value = 400, .sequ = 1, .tipo = QStringLiteral("6")});
         f.receivable({.key = 124, .order = 59, .dtlan = x, .dtven = y, .value = 400, .sequ = 1, .tipo = QStringLiteral("6")});
         f.rows(221, 59, d1, QStringLiteral("0"), f.longAgo);
         // A part split off before, then the rest.
         f.order(60, f.longAgo);
         f.receivable({.key = 131, .order = 60, .dtlan = f.longAgo, .dtven = d1, .value = 400, .sequ = 1,
                        .hist = QStringLiteral("1"), .received = 400, .dtpgto = y});
         f.receivable({.key = 132, .order = 60, .dtlan = x, .dtven = x, .value = 100, .sequ = 1, .tipo = QStringLiteral("6")});
         f.receivable({.key = 133, .order = 60, .dtlan = x, .dtven = y, .value = 300, .sequ = 1, .tipo = QStringLiteral("6")});
         f.rows(231, 60, d1, QStringLiteral("0"), f.longAgo);
         const auto before = f.stored(false);
         f.ownersStart();
         EXPECT_EQ(f.linkedRows(), QStringList());
         const auto after = f.stored();
         for (auto it = before.cbegin(); it != before.cend(); ++it)
             EXPECT_EQ(after.value(it.key()).state, it->state) << it.key().toStdString();
         for (int k : {102, 113, 123, 132, 133})
             f.receive(k);
         EXPECT_EQ(f.releasedRows(), (QStringList{QStringLiteral("A202"), QStringLiteral("S202")}));
     }},
};

class EarlierShopCaseRow : public EarlierCommissionRows, public ::testing::WithParamInterface<int> {};

TEST_P(EarlierShopCaseRow, GivesThePagesAnswer) {
    const EarlierShopCase& c = kEarlierShopCases[GetParam()];
    SCOPED_TRACE(c.answer);
    c.history(*this);
}

INSTANTIATE_TEST_SUITE_P(EarlierShopAnswers, EarlierShopCaseRow, ::testing::Range(0, int(std::size(kEarlierShopCases))));

} // namespace
