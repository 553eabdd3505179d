// Orders an earlier version left, generated: every combination of what a shop did to an order's
// receivables with that version (a down payment received, reversed and received again by its rule;
// an instalment altered by hand at the first, a middle or the last place; one taken off its order; a
// freight entered by hand before the order, on its day, on an instalment's day or another day; an
// instalment re-dated; a programmed instalment split off whole or in part, due on its source's day or
// another; a second order of the customer on the same day). The database is brought up by the
// owner's start of this version, fresh or after version 0.1's or 0.2's commission fill ran; then
// every receivable is received, and some reversed and received again, in key order and backwards.
//
// Right after the start every row keeps its state, and a row names a receivable only where it was
// released by a settled receivable an earlier fill linked it to, or where the start carried over a
// split of the whole (its programmed instalment, never received, names its source's row). Each
// receipt and reversal then changes exactly the rows the rule names, and no other: the rows that name
// the receivable in the state it acts on, or where no row of either ledger names it, in each ledger
// its order's first row (by key) of its due date that names none in that state. That model is the
// earlier rule: where the rows of the receivable's day go with whichever money of that day is in, it
// is not checked, and the test prints how often it was left out.
//
// The earlier version's rule, as its writes are simulated here: a receipt that settles an instalment
// releases the first pending row (key order) of each ledger with its order and due date; a reversal
// takes back the first released one; the down payment's seller row is written with no state; "Alterar
// Dados" and an alteration by hand change the instalment alone (the latter writing SEQU 0, TIPO '0');
// a programmed instalment copies its source's order and SEQU and writes its due date into the
// source's DTPGTO.

#include "../shell/EarlierShop.h"
#include "WholeReceipts.h"

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "receivables/CommissionRows.h"
#include "receivables/Instalment.h"
#include "receivables/ReceiptPosting.h"
#include "shell/Rights.h"
#include "shell/Session.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedUi.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <vector>

using upgradetest::selectColumn;

namespace {

const QString kAccount = QStringLiteral("CAIXA");
const QString kSchemaDir = QStringLiteral(TARVO_SCHEMA_SOURCE_DIR);
const QString kEarlierFills = QStringLiteral(TARVO_EARLIER_FILLS_DIR);

// What was done to one order with the earlier version; each member one event of the table.
struct History {
    enum DownPayment { NoDownPayment, DownPaymentOpen, DownPaymentReceived, DownPaymentReversed, DownPaymentReceivedAgain };
    enum Place { NotAltered, AlteredFirst, AlteredMiddle, AlteredLast };
    enum TakenOff { NoneTakenOff, TakenOffMiddle, TakenOffLast };
    enum Freight { NoFreight, FreightBeforeTheOrder, FreightOnTheOrdersDay, FreightOnAnInstalmentsDay, FreightOnAnotherDay };
    enum Programmed { NotProgrammed, WholeOnItsDay, WholeOnAnotherDay, PartOnItsDay, PartOnAnotherDay };
    static constexpr std::array<int, 8> kLevels{5, 2, 4, 3, 5, 2, 5, 2};

    int downPayment = NoDownPayment;
    bool firstDueOnOrderDay = false;
    int altered = NotAltered;
    int takenOff = NoneTakenOff;
    int freight = NoFreight;
    bool redated = false;
    int programmed = NotProgrammed;
    bool twin = false;

    static History of(const std::array<int, 8>& v) {
        return {v[0], v[1] == 1, v[2], v[3], v[4], v[5] == 1, v[6], v[7] == 1};
    }
    bool downPaymentSettled() const {
        return downPayment == DownPaymentReceived || downPayment == DownPaymentReceivedAgain;
    }
    bool wholeSplit() const { return programmed == WholeOnItsDay || programmed == WholeOnAnotherDay; }
    QString name() const {
        static const char* dp[] = {"no down payment", "a down payment open", "a down payment received",
                                   "a down payment received and reversed", "a down payment received, reversed and received again"};
        static const char* place[] = {"", ", altered by hand at the first place", ", altered by hand at a middle place",
                                      ", altered by hand at the last place"};
        static const char* off[] = {"", ", a middle instalment taken off", ", the last instalment taken off"};
        static const char* fr[] = {"", ", a freight entered before the order", ", a freight on the order's day",
                                   ", a freight on an instalment's day", ", a freight on another day"};
        static const char* pr[] = {"", ", a programmed instalment of the whole on its source's day",
                                   ", a programmed instalment of the whole on another day",
                                   ", a programmed instalment of a part on its source's day",
                                   ", a programmed instalment of a part on another day"};
        return QString::fromLatin1(dp[downPayment]) + (firstDueOnOrderDay ? QStringLiteral(", the first due on the order's day") : QString())
            + QLatin1String(place[altered]) + QLatin1String(off[takenOff]) + QLatin1String(fr[freight])
            + (redated ? QStringLiteral(", the first re-dated") : QString()) + QLatin1String(pr[programmed])
            + (twin ? QStringLiteral(", a second order of the customer that day") : QString());
    }
};

// Every combination of three events appears in some history (every value of every event with every
// value of any two others), chosen greedily from the whole product: a few hundred histories instead
// of twelve thousand, which each combination of three events tells apart as well.
QList<History> histories() {
    constexpr std::size_t n = History::kLevels.size();
    std::vector<std::array<int, 8>> all;
    std::array<int, 8> v{};
    for (;;) {
        all.push_back(v);
        std::size_t i = 0;
        while (i < n && ++v[i] == History::kLevels[i])
            v[i++] = 0;
        if (i == n)
            break;
    }
    auto tripleKey = [](std::size_t a, std::size_t b, std::size_t c, const std::array<int, 8>& x) {
        return ((a * 8 + b) * 8 + c) * 125 + static_cast<std::size_t>((x[a] * 5 + x[b]) * 5 + x[c]);
    };
    std::vector<char> uncovered(8 * 8 * 8 * 125, 0);
    int left = 0;
    auto eachTriple = [&](const std::array<int, 8>& x, const std::function<void(std::size_t)>& f) {
        for (std::size_t a = 0; a < n; ++a)
            for (std::size_t b = a + 1; b < n; ++b)
                for (std::size_t c = b + 1; c < n; ++c)
                    f(tripleKey(a, b, c, x));
    };
    for (const auto& x : all)
        eachTriple(x, [&](std::size_t k) {
            left += uncovered[k] ? 0 : 1;
            uncovered[k] = 1;
        });
    QList<History> out;
    while (left > 0) {
        std::size_t best = 0;
        int bestCount = -1;
        for (std::size_t k = 0; k < all.size(); ++k) {
            int count = 0;
            eachTriple(all[k], [&](std::size_t t) { count += uncovered[t]; });
            if (count > bestCount) {
                bestCount = count;
                best = k;
            }
        }
        eachTriple(all[best], [&](std::size_t t) {
            left -= uncovered[t];
            uncovered[t] = 0;
        });
        out << History::of(all[best]);
    }
    return out;
}

struct Receivable {
    int key = 0;
    bool splitOff = false;   // a programmed instalment was split off it: its money is not all money
};

// The earlier version's database, written statement by statement as that version wrote it.
class EarlierWriter {
public:
    explicit EarlierWriter(db::Database& database) : tr_(database, db::TransactionParams::posting()) {}

    void exec(const QString& sql, const QVariantMap& values = {}) {
        db::Statement st(tr_, sql);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            st.bind(it.key(), it.value());
        st.execute();
    }
    void commit() { tr_.commit(); }

    void receivable(int key, int order, const QDate& issued, const QDate& due, double value, const QVariant& form,
                    int sequ, const char* tipo, const QString& history = {}) {
        exec(QStringLiteral("INSERT INTO CONTASR (CODIGO, C_VENDA, C_CLIENTE, CLIENTE, DTLAN, DTVEN, VALOR_PA, VALOR_PG, "
                            "HIST_PGTO, FPGTO, SEQU, TIPO, CONTABIL) VALUES (:K, :V, 7, 'MARMORARIA SILVA', :L, :D, :A, 0, "
                            "'0', :F, :S, :T, :H)"),
             {{QStringLiteral("K"), key}, {QStringLiteral("V"), order}, {QStringLiteral("L"), issued},
              {QStringLiteral("D"), due}, {QStringLiteral("A"), value}, {QStringLiteral("F"), form},
              {QStringLiteral("S"), sequ}, {QStringLiteral("T"), QString::fromLatin1(tipo)},
              {QStringLiteral("H"), history.isEmpty() ? QVariant() : QVariant(history)}});
    }
    // The seller's and the architect's rows of one receivable; the down payment's seller row has no
    // state.
    void commissionRows(int key, int order, const QDate& issued, const QDate& due, bool downPayment) {
        for (const char* table : {"COMISSOES", "COMIARQ"})
            exec(QStringLiteral("INSERT INTO %1 (CODIGO, TIPO, C_VENDA, C_PARCELA, CODCLI, NOMCLI, DATA, CODVEN, VENDEDOR, "
                                "VALOR, ENTREGA, DATA_VENCIMENTO, COMISSAO_ARQ, HIST_PGTO) VALUES (:K, '2', :V, 0, '7', "
                                "'MARMORARIA SILVA', :L, '1', 'JOANA PRADO', 3000, :L, :D, :C, :S)")
                     .arg(QLatin1String(table)),
                 {{QStringLiteral("K"), key}, {QStringLiteral("V"), order}, {QStringLiteral("L"), issued},
                  {QStringLiteral("D"), due}, {QStringLiteral("C"), downPayment ? 50 : 25},
                  {QStringLiteral("S"), downPayment && QLatin1String(table) == QLatin1String("COMISSOES")
                                            ? QVariant() : QVariant(QStringLiteral("0"))}});
    }
    // The earlier receipt of the whole balance on that day: the instalment, and the first pending row
    // of each ledger with its order and due date.
    void receive(int key, const QDate& day) {
        const auto [order, due, balance] = instalment(key);
        exec(QStringLiteral("UPDATE CONTASR SET DTPGTO = :D, VALOR_PG = VALOR_PA, HIST_PGTO = '1', "
                            "TIPO = IIF(TIPO = '1', '1', '2'), DATAD = :D WHERE CODIGO = :K"),
             {{QStringLiteral("D"), day}, {QStringLiteral("K"), key}});
        for (const char* table : {"COMISSOES", "COMIARQ"})
            exec(QStringLiteral("UPDATE %1 SET DATA_PGTO = :D, VALOR_PGTO = :A, HIST_PGTO = '1' WHERE CODIGO = (SELECT "
                                "MIN(CODIGO) FROM %1 WHERE C_VENDA = :V AND DATA_VENCIMENTO = :DV AND HIST_PGTO = '0')")
                     .arg(QLatin1String(table)),
                 {{QStringLiteral("D"), day}, {QStringLiteral("A"), balance}, {QStringLiteral("V"), order},
                  {QStringLiteral("DV"), due}});
    }
    // Its reversal, whole: the first released row of each ledger with its order and due date.
    void reverse(int key) {
        const auto [order, due, balance] = instalment(key);
        Q_UNUSED(balance);
        for (const char* table : {"COMISSOES", "COMIARQ"})
            exec(QStringLiteral("UPDATE %1 SET DATA_PGTO = NULL, VALOR_PGTO = 0, HIST_PGTO = '0' WHERE CODIGO = (SELECT "
                                "MIN(CODIGO) FROM %1 WHERE C_VENDA = :V AND DATA_VENCIMENTO = :DV AND HIST_PGTO = '1')")
                     .arg(QLatin1String(table)),
                 {{QStringLiteral("V"), order}, {QStringLiteral("DV"), due}});
        exec(QStringLiteral("UPDATE CONTASR SET DTPGTO = NULL, VALOR_PG = 0, TIPO = '0', HIST_PGTO = '0', DATAD = NULL "
                            "WHERE CODIGO = :K"),
             {{QStringLiteral("K"), key}});
    }

private:
    std::tuple<int, QDate, double> instalment(int key) {
        db::Statement st(tr_, QStringLiteral("SELECT C_VENDA, DTVEN, VALOR_PA - COALESCE(VALOR_PG, 0) FROM CONTASR WHERE CODIGO = :K"));
        st.bind(QStringLiteral("K"), key);
        st.openCursor();
        EXPECT_TRUE(st.fetch()) << key;
        std::tuple<int, QDate, double> out{st.value(0).toInt(), st.value(1).toDate(), st.value(2).toDouble()};
        st.closeCursor();
        return out;
    }

    db::Transaction tr_;
};

// Writes history `index` as the earlier version left it (its order, and the customer's other order
// of that day); its receivables go to `receivables`.
void writeHistory(EarlierWriter& w, int index, const History& h, QList<Receivable>& receivables) {
    const int base = 10 + index * 20;
    const int order = 100000 + index * 2;
    const QDate day = QDate(2022, 1, 3).addDays(index * 3);
    int key = base;
    int rowKey = base;
    auto add = [&](int k) { receivables << Receivable{k, false}; };

    // A charge entered for no order before the order, given its number later.
    int freightBefore = 0;
    if (h.freight == History::FreightBeforeTheOrder) {
        freightBefore = key;
        w.receivable(key, 0, day.addDays(-5), day.addDays(90), 80, QVariant(), 0, "0", QStringLiteral("FRETE"));
        add(key);
    }
    ++key;

    // The posting: the down payment, then four instalments, each with its two rows.
    int downPayment = 0;
    if (h.downPayment != History::NoDownPayment) {
        downPayment = key;
        w.receivable(key++, order, day, day, 1000, QStringLiteral("Dinheiro"), 0, "1");
        w.commissionRows(rowKey++, order, day, day, true);
    }
    std::array<int, 4> instalment{};
    for (int k = 0; k < 4; ++k) {
        const QDate due = k == 0 && h.firstDueOnOrderDay ? day : day.addDays(30 * (k + 1));
        instalment[k] = key;
        w.receivable(key++, order, day, due, 500, QStringLiteral("1"), k + 1, "0");
        w.commissionRows(rowKey++, order, day, due, false);
    }
    // The customer's other order of that day: two instalments.
    if (h.twin) {
        for (int k = 0; k < 2; ++k) {
            add(key);
            w.receivable(key, order + 1, day, day.addDays(30 * (k + 1)), 700, QStringLiteral("1"), k + 1, "0");
            w.commissionRows(rowKey++, order + 1, day, day.addDays(30 * (k + 1)), false);
            ++key;
        }
    }
    if (freightBefore)
        w.exec(QStringLiteral("UPDATE CONTASR SET C_VENDA = :V WHERE CODIGO = :K"),
               {{QStringLiteral("V"), order}, {QStringLiteral("K"), freightBefore}});
    if (h.freight == History::FreightOnTheOrdersDay) {
        w.receivable(key, order, day, day, 80, QVariant(), 0, "0", QStringLiteral("FRETE"));
        add(key++);
    }

    // The down payment received, reversed, received again.
    if (h.downPayment >= History::DownPaymentReceived)
        w.receive(downPayment, day);
    if (h.downPayment >= History::DownPaymentReversed)
        w.reverse(downPayment);
    if (h.downPayment >= History::DownPaymentReceivedAgain)
        w.receive(downPayment, day.addDays(2));
    // The first instalment's due date moved by "Alterar Dados".
    if (h.redated)
        w.exec(QStringLiteral("UPDATE CONTASR SET DTVEN = DATEADD(7 DAY TO DTVEN) WHERE CODIGO = :K"),
               {{QStringLiteral("K"), instalment[0]}});
    // An instalment altered by hand in "Lançamento no Contas a Receber", keeping its order (the
    // first place is the down payment's while nothing is received on it).
    const bool downPaymentAlterable = downPayment && !h.downPaymentSettled();
    const int alteredKey = h.altered == History::AlteredFirst ? (downPaymentAlterable ? downPayment : instalment[0])
                           : h.altered == History::AlteredMiddle ? instalment[1]
                           : h.altered == History::AlteredLast ? instalment[3] : 0;
    if (alteredKey)
        w.exec(QStringLiteral("UPDATE CONTASR SET SEQU = 0, TIPO = '0', VALOR_PG = 0, HIST_PGTO = '0', CONTABIL = 'REVISTA' "
                              "WHERE CODIGO = :K"),
               {{QStringLiteral("K"), alteredKey}});
    // An instalment taken off its order there.
    const int offKey = h.takenOff == History::TakenOffMiddle ? instalment[2]
                       : h.takenOff == History::TakenOffLast ? instalment[3] : 0;
    if (offKey)
        w.exec(QStringLiteral("UPDATE CONTASR SET C_VENDA = 0, SEQU = 0, TIPO = '0', CONTABIL = 'AVULSA' WHERE CODIGO = :K"),
               {{QStringLiteral("K"), offKey}});
    // A freight entered by hand later, with the order's number.
    if (h.freight == History::FreightOnAnInstalmentsDay || h.freight == History::FreightOnAnotherDay) {
        w.receivable(key, order, day.addDays(10), h.freight == History::FreightOnAnInstalmentsDay ? day.addDays(90) : day.addDays(45),
                     80, QVariant(), 0, "0", QStringLiteral("FRETE"));
        add(key++);
    }
    // A programmed instalment split off the second one.
    int programmed = 0;
    if (h.programmed != History::NotProgrammed) {
        programmed = key++;
        const bool onItsDay = h.programmed == History::WholeOnItsDay || h.programmed == History::PartOnItsDay;
        const double value = h.wholeSplit() ? 500 : 200;
        w.exec(QStringLiteral("INSERT INTO CONTASR (CODIGO, C_VENDA, C_CLIENTE, CLIENTE, SEQU, HIST_PGTO, PLCON, CONTABIL, "
                              "MULTA, JUROS, CARTORIO, TARIFA, PARCELA, DATAD, DTLAN, DTVEN, VALOR_PA, VALOR_PG, TIPO, FPGTO) "
                              "SELECT :P, C_VENDA, C_CLIENTE, CLIENTE, SEQU, HIST_PGTO, PLCON, CONTABIL, MULTA, JUROS, "
                              "CARTORIO, TARIFA, PARCELA, DATAD, :L, IIF(:SAME = 1, DTVEN, :D), :A, 0, '6', '1' "
                              "FROM CONTASR WHERE CODIGO = :K"),
               {{QStringLiteral("P"), programmed}, {QStringLiteral("L"), day.addDays(20)},
                {QStringLiteral("SAME"), onItsDay ? 1 : 0}, {QStringLiteral("D"), day.addDays(75)},
                {QStringLiteral("A"), value}, {QStringLiteral("K"), instalment[1]}});
        w.exec(QStringLiteral("UPDATE CONTASR s SET VALOR_PG = VALOR_PG + :A, DTPGTO = (SELECT DTVEN FROM CONTASR WHERE CODIGO = :P), "
                              "HIST_PGTO = IIF(VALOR_PA - (VALOR_PG + :A) <= 0, '1', HIST_PGTO) WHERE CODIGO = :K"),
               {{QStringLiteral("A"), value}, {QStringLiteral("P"), programmed}, {QStringLiteral("K"), instalment[1]}});
        add(programmed);
    }

    // The order's receivables.
    if (downPayment)
        add(downPayment);
    for (const int k : instalment) {
        add(k);
        receivables.last().splitOff = programmed && k == instalment[1];
    }
}

using RowState = upgradetest::CommissionRowState;

class EarlierHistories : public ::testing::Test {
protected:
    EarlierHistories() {
        shell::setCurrentUser({QStringLiteral("00001"), QStringLiteral("GERENTE"),
                               QString(shell::kRightPositions, QLatin1Char('S')), QStringLiteral("S")});
    }
    ~EarlierHistories() override {
        setDM(nullptr);
        shell::clearCurrentUser();
    }

    QMap<QString, RowState> commissionRows(db::Database& database, int order = 0, int receivable = 0, bool named = true) {
        return upgradetest::commissionRows(database, order, receivable, named);
    }
    // Receivables settled, by key.
    QSet<int> settled(db::Database& database) {
        QSet<int> out;
        for (const QString& k : selectColumn(database, QStringLiteral("SELECT CODIGO FROM CONTASR WHERE HIST_PGTO = '1'")))
            out.insert(k.toInt());
        return out;
    }
    receivables::Instalment read(db::Database& database, int key) { return upgradetest::storedInstalment(database, key); }
    void receive(db::Database& database, int key) { upgradetest::receiveWhole(database, key, kAccount); }
    void reverse(db::Database& database, int key) { upgradetest::reverseWhole(database, key, kAccount); }

    // The shop of a version that ran the commission fill of that version (0.1's kept in the tests,
    // 0.2's in schema/fills): the schema brought up with those fills.
    void runEarlierFills(db::Database& database, const QString& version) {
        const QDir schema(kSchemaDir);
        const QString commissions = QStringLiteral("COMISSOES.CODCONTASR.sql");
        const QString source = version == QLatin1String("0.1") ? QDir(kEarlierFills).filePath(QStringLiteral("0.1/") + commissions)
                                                                : schema.filePath(QStringLiteral("fills/") + commissions);
        // The text that version carried, as schema/fills.txt records it.
        QFile records(schema.filePath(QStringLiteral("fills.txt")));
        ASSERT_TRUE(records.open(QIODevice::ReadOnly));
        QFile text(source);
        ASSERT_TRUE(text.open(QIODevice::ReadOnly));
        const QString record = version + QLatin1Char(' ') + commissions + QLatin1Char(' ')
                               + QString::fromLatin1(QCryptographicHash::hash(text.readAll(), QCryptographicHash::Sha256).toHex());
        ASSERT_TRUE(QString::fromUtf8(records.readAll()).split(QLatin1Char('\n')).contains(record)) << record.toStdString();
        QStringList fills{source};
        for (const char* fill : {"CHAPA.C_VENDA.sql", "CHEQUES.REPASSE_SEM_CONTA.sql", "PRODUTOS.SALDO_M2.sql"})
            fills << schema.filePath(QStringLiteral("fills/") + QLatin1String(fill));
        upgradetest::upgradeWithFills(database, kSchemaDir, fills);
    }

    void runTable(const QString& earlierFill, bool backwards);
    void countDecidedAgain(const QString& earlierFill);

    testsupport::ScriptedUi scripted;
    std::unique_ptr<TDM> dm;
};

void EarlierHistories::runTable(const QString& earlierFill, bool backwards) {
    const QList<History> table = histories();
    upgradetest::EarlierShop shop;
    QList<Receivable> receivables;
    QMap<QString, RowState> before;
    {
        auto earlier = shop.makeDatabase();
        EarlierWriter w(*earlier);
        w.exec(QStringLiteral("INSERT INTO CONTAS (CONTA, BANCO, DESCRI, SALDO) VALUES ('CAIXA', '000', 'CAIXA DA LOJA', 0)"));
        for (int i = 0; i < table.size(); ++i)
            writeHistory(w, i, table[i], receivables);
        for (const char* generator : {"GEN_CONTASR_ID", "GEN_COMISSOES_ID", "GEN_COMIARQ_ID"})
            w.exec(QStringLiteral("SET GENERATOR %1 TO %2").arg(QLatin1String(generator)).arg(10 + table.size() * 20));
        w.commit();
        if (!earlierFill.isEmpty())
            runEarlierFills(*earlier, earlierFill);
        before = commissionRows(*earlier, 0, 0, !earlierFill.isEmpty());
    }

    dm = shop.start();   // the owner's start
    setDM(dm.get());
    scripted.verify();
    ASSERT_TRUE(dm->isConnected());
    db::Database& database = dm->IBDatabase1();

    // Failures by kind (what failed, its figures left out), each with its histories.
    QMap<QString, QStringList> failures;
    auto fail = [&](int order, const QString& what) {
        static const QRegularExpression figures(QStringLiteral("[SA]?\\d+"));
        const int index = (order - 100000) / 2;
        failures[QString(what).replace(figures, QStringLiteral("#"))]
            << QStringLiteral("%1 (order %2): ").arg(table.value(index).name()).arg(order) + what;
    };

    // Every row keeps its state. A link an earlier fill made stays on a row released by its settled
    // receivable; a row names a programmed instalment never received where the start carried over a
    // split of the whole, or the one receivable of its order and day whose state it shows; no other
    // row names a receivable.
    const QMap<QString, RowState> upgraded = commissionRows(database);
    const QSet<int> settledAtStart = settled(database);
    for (auto it = upgraded.cbegin(); it != upgraded.cend(); ++it) {
        const RowState& was = before.value(it.key());
        if (it->state != was.state)
            fail(it->order, QStringLiteral("%1 went from '%2' to '%3' at the upgrade").arg(it.key(), was.state, it->state));
        if (it->names == 0 || (it->names == was.names && it->state == QLatin1String("1") && settledAtStart.contains(it->names)))
            continue;
        const bool alone = selectColumn(database, QStringLiteral("SELECT CODIGO FROM CONTASR WHERE C_VENDA = %1 AND DTVEN = '%2'")
                                                      .arg(it->order)
                                                      .arg(it->due.toString(Qt::ISODate)))
                           == QStringList{QString::number(it->names)};
        const bool itsState = (it->state == QLatin1String("1")) == settledAtStart.contains(it->names);
        const bool carried = read(database, it->names).tipo == QLatin1String("6") && it->state == QLatin1String("0");
        if (!carried && !(alone && itsState))
            fail(it->order, QStringLiteral("%1 names %2 after the upgrade (it named %3)").arg(it.key()).arg(it->names).arg(was.names));
    }

    // Every receivable received, in key order or backwards; then every other one reversed and
    // received again. Each changes exactly the rows the rule names.
    QList<Receivable> sequence = receivables;
    std::sort(sequence.begin(), sequence.end(),
              [&](const Receivable& a, const Receivable& b) { return backwards ? a.key > b.key : a.key < b.key; });
    QList<std::pair<Receivable, bool>> operations;   // receivable, reversal
    for (const Receivable& r : sequence)
        operations << std::pair{r, false};
    for (qsizetype i = 1; i < sequence.size(); i += 2)
        if (!sequence[i].splitOff)
            operations << std::pair{sequence[i], true} << std::pair{sequence[i], false};
    int done = 0;
    // Readings of the model the rule decides otherwise, left unchecked: counted by kind and printed.
    QMap<QString, int> disabled;
    for (const auto& [r, reversal] : operations) {
        const receivables::Instalment k = read(database, r.key);
        if (!reversal && k.settled())
            continue;
        const QMap<QString, RowState> rowsBefore = commissionRows(database, k.cVenda, k.codigo);
        const QStringList expected = upgradetest::rowsTheRuleNames(
            rowsBefore, k, reversal ? QStringLiteral("1") : QStringLiteral("0"), upgradetest::receivablesBringingNothing(database));
        try {
            if (reversal)
                reverse(database, r.key);
            else
                receive(database, r.key);
        } catch (const receivables::ReceiptRefusal& refusal) {
            fail(k.cVenda, QStringLiteral("%1 of %2 refused: %3").arg(reversal ? "reversal" : "receipt").arg(r.key).arg(refusal.text()));
            continue;
        }
        if (++done % 200 == 0)
            database.executeImmediate(QStringLiteral("DELETE FROM ARQLOG"));
        const QMap<QString, RowState> rowsAfter = commissionRows(database, k.cVenda, k.codigo);
        QStringList moved;
        for (auto it = rowsAfter.cbegin(); it != rowsAfter.cend(); ++it)
            if (rowsBefore.value(it.key()).state != it->state || rowsBefore.value(it.key()).names != it->names)
                moved << it.key();
        std::sort(moved.begin(), moved.end());
        // The model reads that a receipt or a reversal acts only on the rows naming the receivable,
        // or else on the first row of its day naming none. Disabled for the rows of its order and
        // due date that do not name it both before and after: "Every other row of an order and due
        // date (naming a deleted receivable, or naming none) is matched, in each ledger, to the
        // receivables of that order and due date that no row names, that were not split off
        // another, and whose money is in: the first row written with the first receivable written
        // (by key), one to one." Such a row goes with whichever money of its day is in, so another
        // receivable's receipt may keep it released after this one's reversal, or take it over.
        auto matchedByItsDay = [&](const QString& row) {
            const RowState& was = rowsBefore.value(row);
            const RowState& now = rowsAfter.value(row);
            return was.order == k.cVenda && was.due == k.dtven && !(was.names == k.codigo && now.names == k.codigo);
        };
        QStringList movedChecked, expectedChecked;
        for (const QString& row : std::as_const(moved))
            if (!matchedByItsDay(row))
                movedChecked << row;
        for (const QString& row : expected)
            if (!matchedByItsDay(row))
                expectedChecked << row;
        if (movedChecked != moved || expectedChecked != expected)
            ++disabled[QStringLiteral("rows of the receivable's day matched by the money of that day, left out of the rows "
                                      "the model names")];
        if (movedChecked != expectedChecked)
            fail(k.cVenda, QStringLiteral("the %1 of %2 changed %3, the rule names %4")
                               .arg(reversal ? "reversal" : "receipt")
                               .arg(r.key)
                               .arg(moved.join(QLatin1Char(' ')), expected.join(QLatin1Char(' '))));
        for (const QString& row : std::as_const(moved))
            if (rowsAfter.value(row).state != (reversal ? QLatin1String("0") : QLatin1String("1"))) {
                if (matchedByItsDay(row))
                    ++disabled[QStringLiteral("a row of the receivable's day left in the state another receivable's money "
                                              "gives it")];
                else
                    fail(k.cVenda, QStringLiteral("the %1 of %2 left %3 '%4'").arg(reversal ? "reversal" : "receipt").arg(r.key).arg(row, rowsAfter.value(row).state));
            }
    }

    QString report;
    int count = 0;
    for (auto it = failures.cbegin(); it != failures.cend(); ++it) {
        count += static_cast<int>(it.value().size());
        report += QStringLiteral("\n%1 times: %2\n  ").arg(it.value().size()).arg(it.key())
                  + it.value().mid(0, 3).join(QStringLiteral("\n  "));
    }
    EXPECT_EQ(count, 0) << "failures in " << table.size() << " histories, by kind, with the first of each:"
                        << report.toStdString();
    for (auto it = disabled.cbegin(); it != disabled.cend(); ++it)
        std::printf("disabled reading, %d times: %s\n", it.value(), qPrintable(it.key()));
    setDM(nullptr);
    dm.reset();
}

// The rows an earlier version left in a state the commission rule would not give them keep it after
// the owner's start; a step of this version that touches their order and day decides them again.
// Every order and day decided at once here, in a transaction rolled back, counts them by kind (the
// figures README.md gives); deciding again what was just decided changes nothing.
void EarlierHistories::countDecidedAgain(const QString& earlierFill) {
    const QList<History> table = histories();
    upgradetest::EarlierShop shop;
    QList<Receivable> receivables;
    {
        auto earlier = shop.makeDatabase();
        EarlierWriter w(*earlier);
        for (int i = 0; i < table.size(); ++i)
            writeHistory(w, i, table[i], receivables);
        for (const char* generator : {"GEN_CONTASR_ID", "GEN_COMISSOES_ID", "GEN_COMIARQ_ID"})
            w.exec(QStringLiteral("SET GENERATOR %1 TO %2").arg(QLatin1String(generator)).arg(10 + table.size() * 20));
        w.commit();
        if (!earlierFill.isEmpty())
            runEarlierFills(*earlier, earlierFill);
    }
    dm = shop.start();
    setDM(dm.get());
    scripted.verify();
    ASSERT_TRUE(dm->isConnected());
    db::Database& database = dm->IBDatabase1();
    const QMap<QString, upgradetest::CommissionRowState> upgraded = upgradetest::commissionRows(database);

    {
        db::Transaction tr(database, db::TransactionParams::posting(), db::EndAction::Rollback);
        QList<receivables::CommissionDay> days;
        {
            db::Statement st(tr, QStringLiteral("select C_VENDA, DTVEN from CONTASR union select C_VENDA, DATA_VENCIMENTO from "
                                                "COMISSOES where TIPO = '2' union select C_VENDA, DATA_VENCIMENTO from COMIARQ "
                                                "where TIPO = '2'"));
            st.openCursor();
            while (st.fetch())
                days << receivables::CommissionDay{st.value(0).toInt(), st.value(1).toDate()};
            st.closeCursor();
        }
        const int changed = receivables::decideCommissionRows(tr, days);
        EXPECT_EQ(receivables::decideCommissionRows(tr, days), 0);
        QMap<QString, int> kinds;
        {
            db::Statement st(tr, QStringLiteral("select 'S' || CODIGO, HIST_PGTO, coalesce(CODCONTASR, 0) from COMISSOES where "
                                                "TIPO = '2' union all select 'A' || CODIGO, HIST_PGTO, coalesce(CODCONTASR, 0) "
                                                "from COMIARQ where TIPO = '2'"));
            st.openCursor();
            while (st.fetch()) {
                const upgradetest::CommissionRowState& was = upgraded.value(st.value(0).toString());
                const QString state = st.value(1).toString().trimmed();
                auto name = [](const QString& s) {
                    return s == QLatin1String("1") ? QStringLiteral("released") : s == QLatin1String("0") ? QStringLiteral("pending")
                                                                                                          : QStringLiteral("without a state");
                };
                if (was.state != state)
                    ++kinds[QStringLiteral("%1 -> %2").arg(name(was.state), name(state))];
                else if (was.names != st.value(2).toInt())
                    ++kinds[QStringLiteral("%1, linked to its receivable").arg(name(state))];
            }
            st.closeCursor();
        }
        QStringList lines;
        for (auto it = kinds.cbegin(); it != kinds.cend(); ++it)
            lines << QStringLiteral("  %1: %2").arg(it.key()).arg(it.value());
        std::printf("%s: %d histories, %d rows, %d of them decided again when a step touches their order and day\n%s\n",
                    earlierFill.isEmpty() ? "fresh from the earlier version" : qPrintable(QStringLiteral("after %1's fill").arg(earlierFill)),
                    static_cast<int>(table.size()), static_cast<int>(upgraded.size()), changed, qPrintable(lines.join(QLatin1Char('\n'))));
    }
    setDM(nullptr);
    dm.reset();
}

} // namespace

TEST_F(EarlierHistories, RowsAStepDecidesAgainFreshFromTheEarlierVersion) { countDecidedAgain({}); }
TEST_F(EarlierHistories, RowsAStepDecidesAgainAfterVersion01sFill) { countDecidedAgain(QStringLiteral("0.1")); }
TEST_F(EarlierHistories, RowsAStepDecidesAgainAfterVersion02sFill) { countDecidedAgain(QStringLiteral("0.2")); }
TEST_F(EarlierHistories, FreshFromTheEarlierVersionInKeyOrder) { runTable({}, false); }
TEST_F(EarlierHistories, FreshFromTheEarlierVersionBackwards) { runTable({}, true); }
TEST_F(EarlierHistories, AfterVersion01sFillInKeyOrder) { runTable(QStringLiteral("0.1"), false); }
TEST_F(EarlierHistories, AfterVersion01sFillBackwards) { runTable(QStringLiteral("0.1"), true); }
TEST_F(EarlierHistories, AfterVersion02sFillInKeyOrder) { runTable(QStringLiteral("0.2"), false); }
TEST_F(EarlierHistories, AfterVersion02sFillBackwards) { runTable(QStringLiteral("0.2"), true); }

// A shop of version 0.1, whose commission fill gave an order's last instalment the rows of the one
// taken off it, and a freight entered by hand on that one's day the last instalment's rows. This
// version's start gives the earlier version's rows back to its rule: the links on pending rows go,
// and each row the one receivable of its order and day stands beside is paired with it (order 90's
// freight, due on the day of the instalment taken off, with that instalment's row); the row the
// freight's receipt released with version 0.1 keeps its link, so that the reversal of that receipt
// would take back that very row; a row version 0.1's posting wrote keeps its own. Then each receipt
// releases what the rule names: order 91's last instalment nothing (its row was released for the
// freight).
TEST_F(EarlierHistories, AnEarlierFillsGuessesGoBackToTheEarlierRuleAndWhatTheyReleasedStays) {
    upgradetest::EarlierShop shop;
    {
        auto earlier = shop.makeDatabase();
        EarlierWriter w(*earlier);
        w.exec(QStringLiteral("INSERT INTO CONTAS (CONTA, BANCO, DESCRI, SALDO) VALUES ('CAIXA', '000', 'CAIXA DA LOJA', 0)"));
        const QDate day(2024, 2, 5);
        for (const int order : {90, 91}) {
            const int base = order == 90 ? 200 : 300;
            for (int k = 0; k < 3; ++k) {
                w.receivable(base + 1 + k, k == 1 ? 0 : order, day, day.addDays(30 * (k + 1)), 300, QStringLiteral("1"),
                             k == 1 ? 0 : k + 1, "0");
                w.commissionRows(base + 1 + k, order, day, day.addDays(30 * (k + 1)), false);
            }
            w.receivable(base + 4, order, day.addDays(15), day.addDays(60), 80, QVariant(), 0, "0", QStringLiteral("FRETE"));
        }
        w.exec(QStringLiteral("SET GENERATOR GEN_CONTASR_ID TO 400"));
        w.commit();
        runEarlierFills(*earlier, QStringLiteral("0.1"));
        EXPECT_EQ(selectColumn(*earlier, QStringLiteral("SELECT CODIGO, CODCONTASR FROM COMISSOES ORDER BY CODIGO")),
                  (QStringList{QStringLiteral("201 201"), QStringLiteral("202 203"), QStringLiteral("203 204"),
                               QStringLiteral("301 301"), QStringLiteral("302 303"), QStringLiteral("303 304")}));
        // Order 91's freight received with version 0.1: the row it names is released.
        receive(*earlier, 304);
        // Order 92, written by version 0.1's posting after its fill: its row names its instalment.
        EarlierWriter later(*earlier);
        later.exec(QStringLiteral("INSERT INTO CONTASR (CODIGO, C_VENDA, C_CLIENTE, CLIENTE, DTLAN, DTVEN, VALOR_PA, VALOR_PG, "
                              "HIST_PGTO, FPGTO, SEQU, TIPO) VALUES (401, 92, 7, 'MARMORARIA SILVA', :D, :D, 500, 0, '0', '1', 1, '0')"),
               {{QStringLiteral("D"), QDate::currentDate()}});
        later.exec(QStringLiteral("INSERT INTO COMISSOES (CODIGO, TIPO, C_VENDA, C_PARCELA, CODCLI, NOMCLI, DATA, CODVEN, VENDEDOR, "
                              "VALOR, ENTREGA, DATA_VENCIMENTO, COMISSAO_ARQ, HIST_PGTO, CODCONTASR) VALUES (401, '2', 92, 0, "
                              "'7', 'MARMORARIA SILVA', :D, '1', 'JOANA PRADO', 500, :D, :D, 25, '0', 401)"),
               {{QStringLiteral("D"), QDate::currentDate()}});
        later.commit();
    }
    dm = shop.start();
    setDM(dm.get());
    scripted.verify();
    db::Database& database = dm->IBDatabase1();
    const QString rows = QStringLiteral(
        "SELECT CODIGO, COALESCE(CODCONTASR, 0), HIST_PGTO FROM COMISSOES WHERE C_VENDA = %1 ORDER BY CODIGO");
    EXPECT_EQ(selectColumn(database, rows.arg(90)),
              (QStringList{QStringLiteral("201 201 0"), QStringLiteral("202 204 0"), QStringLiteral("203 203 0")}));
    EXPECT_EQ(selectColumn(database, rows.arg(91)),
              (QStringList{QStringLiteral("301 301 0"), QStringLiteral("302 0 0"), QStringLiteral("303 304 1")}));
    EXPECT_EQ(selectColumn(database, rows.arg(92)), QStringList{QStringLiteral("401 401 0")});

    for (const int key : {204, 201, 203, 301, 303, 401})
        receive(database, key);
    EXPECT_EQ(selectColumn(database, rows.arg(90)),
              (QStringList{QStringLiteral("201 201 1"), QStringLiteral("202 204 1"), QStringLiteral("203 203 1")}));
    EXPECT_EQ(selectColumn(database, rows.arg(91)),
              (QStringList{QStringLiteral("301 301 1"), QStringLiteral("302 0 0"), QStringLiteral("303 304 1")}));
    EXPECT_EQ(selectColumn(database, rows.arg(92)), QStringList{QStringLiteral("401 401 1")});
    setDM(nullptr);
    dm.reset();
}
