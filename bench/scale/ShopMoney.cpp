/*
 * Fills the money side of a generated shop database and then measures whether its books agree. The
 * fill adds accounts, cost centres and cheques by direct inserts, then walks day by day up to
 * today, sending reversals, ledger payments and everyday postings through the cash services so
 * that balances move as the rows are written. Bills, instalments and the first four accounts must
 * already be stored, since cheques, links and reversals are derived from them. One random
 * generator runs through the whole fill, so the order of the draws is part of the result. The
 * check reads committed data, records each measurement as a figure and adds a sentence to the
 * broken list for each rule that fails.
 */
#include "scale/ShopMoney.h"

#include "accounts_payables/CashPosting.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "scale/ShopData.h"
#include "scale/ShopWork.h"

#include <QDate>
#include <QVariant>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <tuple>
#include <vector>

namespace scale {

namespace ap = accounts_payables;

namespace {

// Postings per transaction: the service works on the caller's transaction.
constexpr int kPostingsPerTransaction = 5000;

// The accounts beyond the four of the cash book: more banks, the branches' cash registers,
// savings and card receivables, thirty-two in all.
QStringList addAccounts(db::Database& database) {
    // The four existing accounts stay at positions 0 to 3, because receipts and ledger payments
    // pick from those positions; everyday postings pick from the whole list.
    QStringList out{QStringLiteral("1001"), QStringLiteral("2001"), QStringLiteral("3001"), QStringLiteral("4001")};
    const char* const banks[] = {"001", "104", "237", "341", "033", "756", "748"};
    db::Transaction tr(database);
    // SALDO starts at 0 because these accounts have no cash rows yet, and the check compares each
    // balance with the sum of the account's rows.
    db::Statement st(tr, QStringLiteral("INSERT INTO CONTAS (CONTA, BANCO, DESCRI, AGENCIA, TITUL, RECUR, SALDO) "
                                        "VALUES (:CONTA, :BANCO, :DESCRI, '0001', 'MARMORARIA', 'PROPRIO', 0)"));
    for (int n = 0; n < 28; ++n) {
        const QString conta = QStringLiteral("%1").arg(5001 + n);
        // The 28 new accounts split by position into 4 branch registers, 16 current accounts, 4
        // savings and 4 card accounts, with codes 5001 to 5028. Only the registers take the bank
        // code 000; the others cycle through the seven banks.
        const QString kind = n < 4 ? QStringLiteral("CAIXA FILIAL") : n < 20 ? QStringLiteral("BANCO C/C")
                           : n < 24 ? QStringLiteral("POUPANCA") : QStringLiteral("CARTOES");
        st.bind({{QStringLiteral("CONTA"), conta},
                 {QStringLiteral("BANCO"), QString::fromLatin1(n < 4 ? "000" : banks[n % 7])},
                 {QStringLiteral("DESCRI"), QStringLiteral("%1 %2").arg(kind).arg(n + 1)}});
        st.execute();
        out << conta;
    }
    tr.commit();
    return out;
}

// Cost centres in two levels and the newer model's bills (every third one) linked to one or two.
void addCostCentres(db::Database& database, std::mt19937& random) {
    db::Transaction tr(database);
    db::Statement centre(tr, QStringLiteral("INSERT INTO CENTROCUSTO (CCUCODIGO, CCUDESCRICAO, CCUNIVEL) VALUES (:K, :D, :N)"));
    const char* const groups[] = {"PRODUCAO", "OBRAS", "ADMINISTRACAO"};
    int key = 0;
    // Keys run on through both levels: each group takes one key and its four children the next
    // four, so the groups get 1, 6 and 11 and the last key is 15.
    for (const char* g : groups) {
        centre.bind({{QStringLiteral("K"), ++key}, {QStringLiteral("D"), QString::fromLatin1(g)}, {QStringLiteral("N"), 1}});
        centre.execute();
        for (int s = 1; s <= 4; ++s) {
            centre.bind({{QStringLiteral("K"), ++key},
                         {QStringLiteral("D"), QStringLiteral("%1 %2").arg(QString::fromLatin1(g)).arg(s)},
                         {QStringLiteral("N"), 2}});
            centre.execute();
        }
    }
    tr.commit();
    const int centres = key;
    db::Transaction w(database);
    // Ordered by key so that each bill meets the same random draw when the fill is repeated with
    // the same seed and data.
    db::Statement bills(w, QStringLiteral("SELECT CODIGO FROM CONTASP WHERE MOD(CODIGO, 3) = 0 ORDER BY CODIGO"));
    db::Statement link(w, QStringLiteral("INSERT INTO PAGARCENTROCUSTO (PCCCODIGO, PAGCODIGO, CCUCODIGO) VALUES (:K, :B, :C)"));
    // The codes are read in full and the cursor closed before the first link is inserted, so
    // reading and writing do not interleave on the one transaction.
    std::vector<int> codes;
    bills.openCursor();
    while (bills.fetch())
        codes.push_back(bills.value(0).toInt());
    bills.closeCursor();
    int links = 0;
    for (const int bill : codes) {
        // One draw decides both the centre and the number of links: an even value gives two links,
        // an odd value one.
        const int first = std::uniform_int_distribution<int>(2, centres)(random);
        const int count = first % 2 == 0 ? 2 : 1;
        for (int c = 0; c < count; ++c) {
            // The remainder keeps the key between 1 and the number of centres, and the step of 5
            // keeps a bill's two centres apart. With 15 centres and a draw of 14, the links go to
            // (14 - 2) % 15 + 1 = 13 and (19 - 2) % 15 + 1 = 3.
            link.bind({{QStringLiteral("K"), ++links}, {QStringLiteral("B"), bill},
                       {QStringLiteral("C"), (first + c * 5 - 2) % centres + 1}});
            link.execute();
        }
    }
    w.commit();
}

// Received cheques over the ten years: the older ones handed on to suppliers with the payment of a
// bill on or after their due day (the cheque keeps the supplier's name and the day, as the
// settlement hands it on), or returned unpaid; the ones not yet due still held.
void addCheques(db::Database& database, std::mt19937& random, const QDate& first, const QDate& today, int count) {
    // Payment day and supplier name of each paid bill, in day order; the binary search below
    // depends on that order.
    std::vector<std::pair<QDate, QString>> paidBills;
    {
        db::Transaction tr(database, db::TransactionParams::snapshot());
        db::Statement st(tr, QStringLiteral("SELECT DTPAG, NOMFOR FROM CONTASP WHERE PC = '1' ORDER BY DTPAG, CODIGO"));
        st.openCursor();
        while (st.fetch())
            paidBills.emplace_back(st.value(0).toDate(), st.value(1).toString());
    }
    db::Transaction tr(database);
    // The key is drawn from the table's own counter, which keeps the counter level with the stored
    // keys as the counter check demands.
    db::Statement st(tr, QStringLiteral(
        "INSERT INTO CHEQUES (CODIGO, CLIENTE, BANCO, N_BANCO, AGENCIA, CONTA, EMITENTE, DATA, DTVEN, VALOR, DOCUMENTO, "
        "PEDIDO, BX, DTBX, DESTINO, DEVOLUCAO, MOTIVO, ALINEA) VALUES (GEN_ID(GEN_CHEQUES_ID, 1), :CLI, '341', 'ITAU', "
        "'0001', :CONTA, :EMITENTE, :DATA, :DTVEN, :VALOR, :DOC, NULL, :BX, :DTBX, :DESTINO, :DEVOLUCAO, :MOTIVO, :ALINEA)"));
    const long long span = first.daysTo(today);
    for (int n = 0; n < count; ++n) {
        // Spreads the cheques evenly over the period in order of n: with 3652 days and 20000
        // cheques, number 10000 is received on day 1826. The product is taken in long long so that
        // large counts do not overflow.
        const QDate received = first.addDays(static_cast<long long>(n) * span / std::max(1, count));
        const QDate due = received.addDays(std::uniform_int_distribution<int>(0, 120)(random));
        // Drawn for every cheque, even one not yet due, so the number of values asked of the
        // generator does not depend on what becomes of the cheque.
        const int fate = std::uniform_int_distribution<int>(0, 99)(random);
        // A cheque counts as settled only when it fell due more than 30 days ago. Of those, fates
        // 0 to 5, about six in a hundred, are returned.
        const bool settled = due < today.addDays(-30);
        const bool returned = settled && fate < 6;
        // Finds the earliest bill paid on or after the due day. For a cheque due on the 10th with
        // bills paid on the 8th, 12th and 15th, it is the one paid on the 12th.
        const auto bill = std::lower_bound(paidBills.begin(), paidBills.end(), due,
                                           [](const std::pair<QDate, QString>& b, const QDate& d) { return b.first < d; });
        // Excludes returned cheques, so the two outcomes never meet on one row. When no bill was
        // paid late enough the cheque simply stays held. This flag also guards the reads of bill
        // below, which may be the end of the list.
        const bool handedOn = settled && !returned && bill != paidBills.end();
        // An empty QVariant leaves the column null, and the check tells held cheques by BX and
        // DEVOLUCAO both being null. The supplier's name and payment day come from the same bill,
        // which lets the check find that bill again.
        st.bind({{QStringLiteral("CLI"), 1 + n % 1000},
                 {QStringLiteral("CONTA"), QStringLiteral("%1").arg(10000 + n % 5000)},
                 {QStringLiteral("EMITENTE"), QStringLiteral("EMITENTE %1").arg(1 + n % 1000)},
                 {QStringLiteral("DATA"), received},
                 {QStringLiteral("DTVEN"), due},
                 {QStringLiteral("VALOR"), text::roundMoney(std::uniform_real_distribution<double>(80, 6000)(random))},
                 {QStringLiteral("DOC"), QStringLiteral("%1").arg(n + 1, 6, 10, QLatin1Char('0'))},
                 {QStringLiteral("BX"), handedOn ? QVariant(QStringLiteral("1")) : QVariant()},
                 {QStringLiteral("DTBX"), handedOn ? QVariant(bill->first) : QVariant()},
                 {QStringLiteral("DESTINO"), handedOn ? QVariant(bill->second.left(50)) : QVariant()},
                 {QStringLiteral("DEVOLUCAO"), returned ? QVariant(due.addDays(3)) : QVariant()},
                 {QStringLiteral("MOTIVO"), returned ? QVariant(QStringLiteral("SEM FUNDOS")) : QVariant()},
                 {QStringLiteral("ALINEA"), returned ? QVariant(QStringLiteral("11")) : QVariant()}});
        st.execute();
    }
    tr.commit();
}

// A paid instalment whose receipt is reversed and received again a few days later.
struct Received {
    // Holds the sale number (C_VENDA), not the key of the instalment, so several entries may carry
    // the same order.
    int order = 0;
    int customer = 0;
    QString customerName;
    double amount = 0;
    QDate date;
};

// Takes the paid instalments whose key is a multiple of every, so 50 gives roughly one in fifty.
// The result is sorted by payment day because the daily loop consumes it from the front; every
// must not be zero.
std::vector<Received> paidInstalments(db::Database& database, int every) {
    std::vector<Received> out;
    db::Transaction tr(database, db::TransactionParams::snapshot());
    db::Statement st(tr, QStringLiteral("SELECT C_VENDA, C_CLIENTE, CLIENTE, VALOR_PG, DTPGTO FROM CONTASR "
                                        "WHERE HIST_PGTO = '1' AND MOD(CODIGO, %1) = 0 ORDER BY DTPGTO").arg(every));
    st.openCursor();
    while (st.fetch())
        out.push_back({st.value(0).toInt(), st.value(1).toInt(), st.value(2).toString(), st.value(3).toDouble(),
                       st.value(4).toDate()});
    return out;
}

// The day-to-day postings through the service, in transactions of many postings each.
class Poster {
public:
    explicit Poster(db::Database& database) : database_(database) {}
    ~Poster() { close(); }
    // Returns the service for one posting, opening or renewing the transaction first. The
    // reference holds only until the next post or close, so callers ask again for each posting.
    ap::CashPosting& post() {
        // The call that opens a transaction is not counted, as the test stops at the missing
        // transaction. From a fresh start, call 1 opens, calls 2 to 5000 bring the count to 4999,
        // and call 5001 reaches 5000 and renews, so a transaction holds at most 5000 postings. The
        // count runs on across close, which can make later batches shorter.
        if (!tr_ || ++count_ % kPostingsPerTransaction == 0)
            renew();
        return *posting_;
    }
    // Commits what was posted, so that an operation in a transaction of its own may move the same
    // balances; the next posting starts a new transaction, which sees that operation's work.
    void close() {
        if (!tr_)
            return;
        // The service was built on this transaction, so it is dropped before the transaction goes
        // away.
        posting_.reset();
        tr_->commit();
        tr_.reset();
    }

private:
    void renew() {
        if (tr_)
            tr_->commit();
        tr_ = std::make_unique<db::Transaction>(database_, db::TransactionParams::posting());
        posting_ = std::make_unique<ap::CashPosting>(*tr_);
    }
    db::Database& database_;
    std::unique_ptr<db::Transaction> tr_;
    std::unique_ptr<ap::CashPosting> posting_;
    long long count_ = 0;
};

// Every table keyed by a number drawn from its counter (GEN_<table>_ID) has its counter at or beyond
// its largest key: a counter left behind makes the first row a workstation adds collide with a
// stored one.
void checkCounters(db::Database& database, ShopCheck& out) {
    std::vector<std::tuple<QString, QString, QString>> keyed;   // counter, table, key
    {
        db::Transaction tr(database, db::TransactionParams::snapshot());
        // Pairs a counter with a table purely by name, then keeps tables whose primary key is a
        // single column of a listed numeric type. A composite key has no one largest value to
        // compare. System names are trimmed because they come padded with blanks, which would
        // spoil the comparison.
        db::Statement st(tr, QStringLiteral(
            "SELECT TRIM(G.RDB$GENERATOR_NAME), TRIM(C.RDB$RELATION_NAME), TRIM(S.RDB$FIELD_NAME) "
            "FROM RDB$GENERATORS G JOIN RDB$RELATION_CONSTRAINTS C "
            "ON 'GEN_' || TRIM(C.RDB$RELATION_NAME) || '_ID' = TRIM(G.RDB$GENERATOR_NAME) "
            "AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
            "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
            "JOIN RDB$RELATION_FIELDS RF ON RF.RDB$RELATION_NAME = C.RDB$RELATION_NAME AND RF.RDB$FIELD_NAME = S.RDB$FIELD_NAME "
            "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
            "WHERE F.RDB$FIELD_TYPE IN (7, 8, 16, 27) "
            "AND (SELECT COUNT(*) FROM RDB$INDEX_SEGMENTS X WHERE X.RDB$INDEX_NAME = C.RDB$INDEX_NAME) = 1 "
            "ORDER BY 1"));
        st.openCursor();
        while (st.fetch())
            keyed.emplace_back(st.value(0).toString(), st.value(1).toString(), st.value(2).toString());
    }
    int behind = 0;
    for (const auto& [counter, table, key] : keyed) {
        db::Transaction tr(database, db::TransactionParams::snapshot());
        // A step of 0 reads the counter without moving it. Names cannot be bound as parameters, so
        // they are put into the text, and RDB$DATABASE has exactly one row, so one fetch is
        // enough.
        db::Statement st(tr, QStringLiteral("SELECT GEN_ID(%1, 0), (SELECT MAX(%3) FROM %2) FROM RDB$DATABASE")
                                 .arg(counter, table, key));
        st.openCursor();
        st.fetch();
        const qint64 at = st.value(0).toLongLong();
        // An empty table has a null maximum and cannot be behind. Equality passes: a counter at
        // 500 with largest key 500 hands out 501 next. The key is read as a double because some
        // key columns are not integers.
        if (!st.value(1).isNull() && st.value(1).toDouble() > static_cast<double>(at)) {
            ++behind;
            out.broken << QStringLiteral("counter %1 stands at %2, behind the largest key of %3, %4")
                              .arg(counter).arg(at).arg(table).arg(st.value(1).toDouble(), 0, 'f', 0);
        }
    }
    out.figures.append({QStringLiteral("counters of numbered tables"), static_cast<double>(keyed.size())});
    out.figures.append({QStringLiteral("counters behind their table's keys"), static_cast<double>(behind)});
}

} // namespace

// Gives the first column of the first row, or an empty QVariant when there is no row, which
// callers' number conversions turn into 0. It reads in a snapshot of its own, so work still open
// in another transaction is not seen.
QVariant singleValue(db::Database& database, const QString& sql) {
    db::Transaction tr(database, db::TransactionParams::snapshot());
    db::Statement st(tr, sql);
    st.openCursor();
    return st.fetch() ? st.value(0) : QVariant();
}

// Order matters here: accounts come first because the postings need them, and the existing cash
// rows are counted before any posting, so that the everyday postings make up just the difference
// to the requested size.
void fillShopMoney(db::Database& database, const ShopSizes& sizes) {
    std::mt19937 random(sizes.seed + 11);
    auto uniform = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
    auto amount = [&](double from, double to) {
        return text::roundMoney(std::uniform_real_distribution<double>(from, to)(random));
    };
    const QDate today = QDate::currentDate();
    const QDate first = today.addYears(-10);
    const QStringList accounts = addAccounts(database);
    addCostCentres(database, random);
    addCheques(database, random, first, today, std::max(1, sizes.bills / 3));

    // Chosen before the loop starts, so receipts posted during the fill cannot alter the
    // selection.
    const std::vector<Received> reversed = paidInstalments(database, 50);
    const std::vector<LedgerPayment> payments = ledgerPayments(database);
    const long long have = singleValue(database, QStringLiteral("SELECT COUNT(*) FROM CAIXA")).toLongLong();
    // Each day's operations write about 1.2 cash rows each (a transfer writes two).
    const long long days = std::max<long long>(1, first.daysTo(today));
    // Sets aside two rows for each reversal, one out and one back in, and one for each ledger
    // payment. When the rows already there or set aside exceed the requested size, the result is 0
    // and no everyday postings are made.
    const long long wanted = std::max<long long>(0, sizes.cashRows - have - 2 * static_cast<long long>(reversed.size()) -
                                                        static_cast<long long>(payments.size()));
    // Of a hundred operations 80 write one row and 20 are transfers writing two, hence 120 rows
    // per hundred. For example, 438240 wanted rows over 3652 days give 365200 operations, or 100 a
    // day.
    const double perDay = static_cast<double>(wanted) / 1.2 / static_cast<double>(days);
    const char* const expenses[] = {"5010", "5020", "5030", "5040", "5050", "5060"};
    // Declared after the data it posts from; leaving the function destroys it, which commits the
    // last, partly filled batch.
    Poster poster(database);
    double carried = 0;
    size_t nextReversal = 0;
    size_t nextPayment = 0;
    int number = 0;
    for (QDate day = first; day < today; day = day.addDays(1)) {
        // Both dated lists are merged into the calendar by a position that only moves forward, so
        // they must be sorted by day: a later entry at the front would hold back those behind it.
        // Entries dated before the first day are taken on the first day.
        while (nextReversal < reversed.size() && reversed[nextReversal].date <= day) {
            const Received& r = reversed[nextReversal++];
            ap::InstalmentReceipt receipt{accounts[uniform(0, 3)], r.date, r.amount, r.order,
                                          {r.customer, r.customerName, r.order, std::nullopt, {}}, {}};
            poster.post().receiptReversal(receipt);
            // The second receipt repeats the account, order and amount and changes only the day,
            // so the pair leaves the order's net receipts as they were. The cap keeps a recent one
            // from landing in the future.
            receipt.date = std::min(today, r.date.addDays(uniform(1, 10)));
            poster.post().instalmentReceipt(receipt);
        }
        // The ledgers' payments of the day, from the banks or the cash register.
        while (nextPayment < payments.size() && payments[nextPayment].date <= day) {
            // The payment is given the database, not the open transaction. Without this commit,
            // balances moved by pending postings would still be held when it tries to move them.
            poster.close();
            payLedger(database, payments[nextPayment++], accounts[uniform(0, 3)], QStringLiteral("P%1").arg(++number));
        }
        // Carries the fraction of an operation over to the next day. At 2.4 a day the first three
        // days make 2, 2 and 3 operations and leave 0.2, so the total stays on target without
        // rounding each day.
        carried += perDay;
        for (; carried >= 1; carried -= 1) {
            const QString conta = accounts[uniform(0, static_cast<int>(accounts.size()) - 1)];
            // Payments and everyday postings share one number sequence, so the numeric part is
            // never repeated between P and D documents.
            const QString document = QStringLiteral("D%1").arg(++number);
            const int kind = uniform(0, 99);
            if (kind < 55) {
                poster.post().manualDebit({conta, day, amount(5, 900), QString::fromLatin1(expenses[kind % 6]),
                                           QStringLiteral("DESPESA"), QStringLiteral("DESPESA DO DIA"), document, {}});
            } else if (kind < 80) {
                // Booked under 1020, apart from 1010, because the check takes the 1010 rows as
                // instalment receipts and compares their sum with the instalments.
                poster.post().manualCredit({conta, day, amount(20, 2500), QStringLiteral("1020"),
                                            QStringLiteral("RECEITA DO DIA"), document, {}});
            } else {
                QString to = accounts[uniform(0, static_cast<int>(accounts.size()) - 1)];
                // A transfer needs two different accounts; on a clash it takes the next in the
                // list, and the remainder wraps the last one round to the first.
                if (to == conta)
                    to = accounts[(accounts.indexOf(conta) + 1) % accounts.size()];
                poster.post().transfer({conta, to, day, amount(50, 3000), QStringLiteral("TRANSFERENCIA"), document, {}});
            }
        }
    }
}

// Reports instead of stopping: every figure is recorded whether or not its rule holds, and broken
// stays empty when the rules hold. The figures come from separate snapshots, so nothing should be
// writing to the database meanwhile.
ShopCheck checkShopData(db::Database& database) {
    ShopCheck out;
    auto figure = [&](const char* name, const QString& sql) {
        const double v = singleValue(database, sql).toDouble();
        out.figures.append({QString::fromLatin1(name), v});
        return v;
    };
    figure("accounts", QStringLiteral("SELECT COUNT(*) FROM CONTAS"));
    figure("cash rows", QStringLiteral("SELECT COUNT(*) FROM CAIXA"));
    // A null balance and an account without cash rows both count as 0. The margin of half a cent
    // absorbs rounding in the sums while still catching a difference of one cent.
    const double unbalanced = figure("accounts whose balance is not their cash book", QStringLiteral(
        "SELECT COUNT(*) FROM CONTAS C WHERE ABS(COALESCE(C.SALDO, 0) - (SELECT COALESCE(SUM(COALESCE(CREDI, 0) - "
        "COALESCE(DEBIT, 0)), 0) FROM CAIXA X WHERE X.CONTA = C.CONTA)) >= 0.005"));
    if (unbalanced > 0)
        out.broken << QStringLiteral("%1 accounts' balances differ from their cash book").arg(unbalanced);
    const double paid = figure("received on instalments", QStringLiteral(
        "SELECT COALESCE(SUM(VALOR_PG), 0) FROM CONTASR WHERE HIST_PGTO = '1'"));
    // Credits less debits, so a receipt of 100 that was reversed and received again counts as 100
    // - 100 + 100 = 100, matching the one paid instalment.
    const double cash = figure("receipts in the cash book, less reversals", QStringLiteral(
        "SELECT COALESCE(SUM(COALESCE(CREDI, 0) - COALESCE(DEBIT, 0)), 0) FROM CAIXA WHERE PLCON = '1010'"));
    const double journal = figure("receipts in the credit journal", QStringLiteral(
        "SELECT COALESCE(SUM(CREDI), 0) FROM LANCRE WHERE PLCON = '1010'"));
    if (std::abs(paid - cash) >= 0.01 || std::abs(paid - journal) >= 0.01)
        out.broken << QStringLiteral("received instalments %1, their cash rows %2, their journal rows %3")
                          .arg(paid, 0, 'f', 2).arg(cash, 0, 'f', 2).arg(journal, 0, 'f', 2);
    // Compares order by order, because errors can cancel in the totals above: 50 too much on one
    // order and 50 too little on another leave the sums equal. The left join keeps orders with no
    // receipt at all, which count as differing.
    const double unreceived = figure("orders whose paid instalments differ from their receipts", QStringLiteral(
        "SELECT COUNT(*) FROM (SELECT C_VENDA, SUM(VALOR_PG) PAGO FROM CONTASR WHERE HIST_PGTO = '1' GROUP BY C_VENDA) R "
        "LEFT JOIN (SELECT PEDIDO, SUM(CREDI) RECEBIDO FROM LANCRE WHERE PLCON = '1010' GROUP BY PEDIDO) L "
        "ON L.PEDIDO = R.C_VENDA WHERE L.PEDIDO IS NULL OR ABS(R.PAGO - L.RECEBIDO) >= 0.01"));
    if (unreceived > 0)
        out.broken << QStringLiteral("%1 orders' paid instalments differ from their receipts").arg(unreceived);
    const double dangling = figure("cost-centre links without their bill or centre", QStringLiteral(
        "SELECT COUNT(*) FROM PAGARCENTROCUSTO P WHERE NOT EXISTS (SELECT 1 FROM CONTASP B WHERE B.CODIGO = P.PAGCODIGO) "
        "OR NOT EXISTS (SELECT 1 FROM CENTROCUSTO C WHERE C.CCUCODIGO = P.CCUCODIGO)"));
    if (dangling > 0)
        out.broken << QStringLiteral("%1 cost-centre links name no bill or no centre").arg(dangling);
    figure("cheques held", QStringLiteral("SELECT COUNT(*) FROM CHEQUES WHERE BX IS NULL AND DEVOLUCAO IS NULL"));
    figure("cheques handed on", QStringLiteral("SELECT COUNT(*) FROM CHEQUES WHERE BX = '1'"));
    figure("cheques returned", QStringLiteral("SELECT COUNT(*) FROM CHEQUES WHERE DEVOLUCAO IS NOT NULL"));
    const double twice = figure("cheques both handed on and returned", QStringLiteral(
        "SELECT COUNT(*) FROM CHEQUES WHERE BX = '1' AND DEVOLUCAO IS NOT NULL"));
    if (twice > 0)
        out.broken << QStringLiteral("%1 cheques are both handed on and returned").arg(twice);
    // The cheques are written without a bill's key, so the bill is looked for by supplier name and
    // payment day, the two values copied when the cheque was handed on.
    const double unpaid = figure("cheques handed on with no bill of their supplier paid that day", QStringLiteral(
        "SELECT COUNT(*) FROM CHEQUES C WHERE C.BX = '1' AND NOT EXISTS (SELECT 1 FROM CONTASP B WHERE B.PC = '1' "
        "AND B.DTPAG = C.DTBX AND B.NOMFOR = C.DESTINO)"));
    if (unpaid > 0)
        out.broken << QStringLiteral("%1 cheques handed on pay no bill of their supplier").arg(unpaid);
    // These last two checks add their figures and broken rules to the same result.
    checkShopWork(database, out);
    checkCounters(database, out);
    return out;
}

} // namespace scale
