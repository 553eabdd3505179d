#include "receivables/CommissionRows.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "receivables/Instalment.h"

#include <QHash>
#include <QStringList>
#include <QVariantMap>

#include <algorithm>
#include <cmath>
#include <optional>

namespace receivables {

namespace {

constexpr const char* kLedgers[] = {"COMISSOES", "COMIARQ"};

qint64 cents(double amount) { return std::llround(amount * 100); }

// The money that completed a receivable: the day and amount its rows are released with.
struct Money {
    QDate date;
    double amount = 0;
};

struct Receivable {
    int key = 0;
    int order = 0;
    QDate day;
    bool splitOff = false;  // ORIGEM: part of another instalment's balance
    bool settled = false;
    QVariant baixa;         // VALOR_BAIXA: the amount of the receipt of this version that settled it
    double received = 0;    // VALOR_PG
    QDate paidOn;           // DTPGTO
    QString kind;           // TIPO
    QDate postedOn;         // DATAD: the day a receipt was written
    bool named[2] = {false, false};
    QList<int> splits;      // the receivables split off it that still stand
    bool bySplit = false;   // BAIXA_PROGRAMADA, VALOR_BAIXA empty: settled last by a split of its own
    bool settlingSplitGone = false;   // PROGRAMADA names the split that settled it, which is deleted
};

using Receivables = QHash<int, Receivable>;

// Rule 1. Settled by splits, the last of its splits' money to come completes it (the latest day,
// the later key on one day). Settled before VALOR_BAIXA was kept, with no split standing, only a
// receipt's data tells money: something received (a down payment keeps its kind), the day it was
// written (DATAD), and a day of payment not after it; a split wrote its programmed instalment's due
// date and no day of writing, and a split deleted means that money never comes: the one that
// settled it, whatever its other splits bring (an earlier split's money a reversal took back, or a
// part of its balance), or the last one standing.
std::optional<Money> moneyIn(const Receivables& all, int key) {
    const Receivable& r = all[key];
    if (!r.settled)
        return std::nullopt;
    if (!r.baixa.isNull())
        return Money{r.paidOn, r.baixa.toDouble()};
    if (r.bySplit && r.settlingSplitGone)
        return std::nullopt;
    if (r.splits.isEmpty()) {
        if (r.bySplit)
            return std::nullopt;
        const bool receipt = (r.kind == kind::received || r.kind == kind::downPayment) && r.postedOn.isValid() &&
                             r.paidOn.isValid() && r.paidOn <= r.postedOn;
        return receipt ? std::optional<Money>(Money{r.paidOn, r.received}) : std::nullopt;
    }
    std::optional<Money> last;
    for (const int split : r.splits) {
        const std::optional<Money> m = moneyIn(all, split);
        if (!m)
            return std::nullopt;
        if (!last || m->date >= last->date)
            last = m;
    }
    return last;
}

// No money in and none that may come through it while it stays settled: by no receipt and by no
// split still standing that may bring it. Its rows wait for nothing of its own, so they go with the
// others of their order and day. Reopened, it may be received again: its rows wait for it.
bool moneyNeverComes(const Receivables& all, int key) {
    const Receivable& r = all[key];
    if (moneyIn(all, key))
        return false;
    if (r.settled && r.bySplit && r.settlingSplitGone)
        return true;
    if (r.splits.isEmpty())
        return r.settled;
    return r.settled && std::any_of(r.splits.cbegin(), r.splits.cend(), [&](int split) { return moneyNeverComes(all, split); });
}

// A list of bound names (":N0, :N1, ...") for the keys, led by 0 (no key) so that it is never empty.
// The names come in fours, eights, sixteens and so on, the ones past the keys bound to 0: the text
// of a statement then varies only with the size of its bucket, so a posting that keeps its
// statements prepared finds it kept instead of preparing one more text for every count of keys.
QString boundKeys(QList<int> keys, QVariantMap& values) {
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    qsizetype names = 4;
    while (names < keys.size())
        names *= 2;
    if (names > 1024)   // the engine takes no more than 1,500 values in a list: as many names as keys
        names = keys.size();
    QStringList list{QStringLiteral("0")};
    for (qsizetype n = 0; n < names; ++n) {
        list << QStringLiteral(":N%1").arg(n);
        values.insert(QStringLiteral("N%1").arg(n), n < keys.size() ? keys[n] : 0);
    }
    return list.join(QStringLiteral(", "));
}

void bindAll(db::Statement& st, const QVariantMap& values) {
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        st.bind(it.key(), it.value());
}

// The keys of a statement's first column (its values bound).
QList<int> keysOf(db::Transaction& tr, const QString& sql, const QVariantMap& values) {
    db::Statement st(tr, sql);
    bindAll(st, values);
    st.openCursor();
    QList<int> keys;
    while (st.fetch())
        keys << st.value(0).toInt();
    st.closeCursor();
    return keys;
}

// Whether a row of the ledger names the receivable T.CODIGO as its own instalment.
QString namingOwn(const char* ledger) {
    // Two lookups, each by its own index: one condition joined by "or" would read the whole ledger.
    // "+ 0" keeps the engine from also reading the index of CODCONTASR_PROPRIO for its empty
    // values, which are nearly every row of the ledger.
    return QStringLiteral("coalesce((select first 1 1 from %1 n where n.CODCONTASR = T.CODIGO and (n.CODCONTASR_PROPRIO + 0) "
                          "is null), (select first 1 1 from %1 n where n.CODCONTASR_PROPRIO = T.CODIGO))")
        .arg(QLatin1String(ledger));
}

// The receivables of the order and day, those the keys name, and every receivable split off them,
// in turn, with whether a row of each ledger names it. Each read by its key or an index.
Receivables readReceivables(db::Transaction& tr, const CommissionDay& d, const QList<int>& named) {
    QVariantMap values{{QStringLiteral("V"), d.order}, {QStringLiteral("DV"), d.day}};
    const QString columns =
        QStringLiteral("CODIGO, ORIGEM, C_VENDA, DTVEN, HIST_PGTO, VALOR_BAIXA, VALOR_PG, DTPGTO, TIPO, DATAD, BAIXA_PROGRAMADA, "
                       "PROGRAMADA");
    db::Statement st(tr, QStringLiteral(
        "with recursive T as (select %1 from CONTASR where C_VENDA = :V and DTVEN = :DV union all select %1 from CONTASR "
        "where CODIGO in (%2) union all "
        "select c.CODIGO, c.ORIGEM, c.C_VENDA, c.DTVEN, c.HIST_PGTO, c.VALOR_BAIXA, c.VALOR_PG, c.DTPGTO, c.TIPO, c.DATAD, c.BAIXA_PROGRAMADA, "
        "c.PROGRAMADA from CONTASR c join T on c.ORIGEM = T.CODIGO) select distinct %1, "
        "%3, %4, (select first 1 1 from CONTASR p where p.CODIGO = T.PROGRAMADA) from T")
                             .arg(columns, boundKeys(named, values), namingOwn(kLedgers[0]), namingOwn(kLedgers[1])));
    bindAll(st, values);
    st.openCursor();
    Receivables all;
    QList<QPair<int, int>> splits;
    while (st.fetch()) {
        Receivable r;
        r.key = st.value(0).toInt();
        r.splitOff = !st.value(1).isNull();
        r.order = st.value(2).toInt();
        r.day = st.value(3).toDate();
        r.settled = st.value(4).toString().trimmed() == kSettled;
        r.baixa = st.value(5);
        r.received = st.value(6).toDouble();
        r.paidOn = st.value(7).toDate();
        r.kind = st.value(8).toString().trimmed();
        r.postedOn = st.value(9).toDate();
        r.bySplit = r.baixa.isNull() && st.value(10).toString() == QLatin1String("S");
        r.named[0] = !st.value(12).isNull();
        r.named[1] = !st.value(13).isNull();
        // A source settled by 0.10 names no split: nothing tells whether the one that settled it stands.
        r.settlingSplitGone = !st.value(11).isNull() && st.value(14).isNull();
        if (r.splitOff)
            splits << QPair<int, int>{st.value(1).toInt(), r.key};
        all.insert(r.key, r);
    }
    st.closeCursor();
    for (const auto& [source, split] : std::as_const(splits))
        if (all.contains(source))
            all[source].splits << split;
    return all;
}

struct Row {
    int key = 0;
    QVariant link;   // CODCONTASR
    QVariant own;    // CODCONTASR_PROPRIO: set (0 for none) while the link is a receivable of its day
    QString state;   // HIST_PGTO
    QDate paidOn;    // DATA_PGTO
    QVariant amount; // VALOR_PGTO
};

// The rows of kind '2' of the order and day in each ledger, by key.
QList<Row> readRows(db::Transaction& tr, const CommissionDay& d, QList<Row> (&rows)[2]) {
    QStringList parts;
    for (int ledger = 0; ledger < 2; ++ledger)
        parts << QStringLiteral("select %1, CODIGO, CODCONTASR, HIST_PGTO, DATA_PGTO, VALOR_PGTO, CODCONTASR_PROPRIO from %2 where C_VENDA = :V "
                                "and DATA_VENCIMENTO = :DV and TIPO = '2'")
                     .arg(ledger)
                     .arg(QLatin1String(kLedgers[ledger]));
    db::Statement st(tr, parts.join(QStringLiteral(" union all ")) + QStringLiteral(" order by 2"));
    st.bind(QStringLiteral("V"), d.order);
    st.bind(QStringLiteral("DV"), d.day);
    st.openCursor();
    QList<Row> all;
    while (st.fetch()) {
        const Row row{st.value(1).toInt(), st.value(2), st.value(6), st.value(3).toString().trimmed(), st.value(4).toDate(),
                      st.value(5)};
        rows[st.value(0).toInt()] << row;
        all << row;
    }
    st.closeCursor();
    return all;
}

std::optional<int> keyIn(const QVariant& value) { return value.isNull() ? std::nullopt : std::optional<int>(value.toInt()); }

// The row's own instalment: the one it was written for, or the one it was carried to.
std::optional<int> ownOf(const Row& row) {
    if (row.own.isNull())
        return keyIn(row.link);
    return row.own.toInt() == 0 ? std::nullopt : std::optional<int>(row.own.toInt());
}

// What a row names: its own instalment, or (matched) a receivable of its day with its own kept apart.
struct Link {
    std::optional<int> names;
    std::optional<int> own;   // set only while the row names a receivable of its day
};

QVariant valueOf(const std::optional<int>& key) { return key ? QVariant(*key) : QVariant(); }

// Writes the row where its state, date of payment, amount or link differ from what it is given:
// released with the money, or pending (where it was released, nothing paid on it any more).
int give(db::Transaction& tr, const char* table, const Row& row, const std::optional<Money>& money, const Link& link) {
    const bool sameState = money ? row.state == kSettled && row.paidOn == money->date && !row.amount.isNull() &&
                                       cents(row.amount.toDouble()) == cents(money->amount)
                                 : row.state == kOpen && row.paidOn.isNull();
    if (sameState && keyIn(row.link) == link.names && keyIn(row.own) == link.own)
        return 0;
    db::Statement st(tr, QStringLiteral("update %1 set HIST_PGTO = :H, DATA_PGTO = :D, VALOR_PGTO = %2, CODCONTASR = :L, "
                                        "CODCONTASR_PROPRIO = :P where CODIGO = :K")
                             .arg(QLatin1String(table),
                                  money ? QStringLiteral(":A") : QStringLiteral("iif(HIST_PGTO = '1', 0, VALOR_PGTO)")));
    st.bind(QStringLiteral("H"), money ? kSettled : kOpen);
    st.bind(QStringLiteral("D"), money ? QVariant(money->date) : QVariant());
    if (money)
        st.bind(QStringLiteral("A"), money->amount);
    st.bind(QStringLiteral("L"), valueOf(link.names));
    st.bind(QStringLiteral("P"), valueOf(link.own));
    st.bind(QStringLiteral("K"), row.key);
    st.execute();
    return 1;
}

int decideDay(db::Transaction& tr, const CommissionDay& d) {
    QList<Row> rows[2];
    QList<int> named;
    for (const Row& row : readRows(tr, d, rows))
        if (const std::optional<int> own = ownOf(row))
            named << *own;
    const Receivables all = readReceivables(tr, d, named);
    // Rule 3's receivables: of the order and day, split off none, money in; by key.
    QList<int> free;
    for (const Receivable& r : all)
        if (r.order == d.order && r.day == d.day && !r.splitOff && moneyIn(all, r.key))
            free << r.key;
    std::sort(free.begin(), free.end());
    int changed = 0;
    for (int ledger = 0; ledger < 2; ++ledger) {
        QList<int> unnamed;
        for (const int key : std::as_const(free))
            if (!all[key].named[ledger])
                unnamed << key;
        auto next = unnamed.cbegin();
        for (const Row& row : std::as_const(rows[ledger])) {
            const std::optional<int> own = ownOf(row);
            if (own && all.contains(*own) && !moneyNeverComes(all, *own))
                changed += give(tr, kLedgers[ledger], row, moneyIn(all, *own), Link{own, std::nullopt});
            else if (next != unnamed.cend())
                // The row names the receivable it is matched to and keeps its own apart: the next
                // step matches again from its own, whichever receivable's money came in first.
                changed += give(tr, kLedgers[ledger], row, moneyIn(all, *next), Link{*next, own.value_or(0)}), ++next;
            else
                changed += give(tr, kLedgers[ledger], row, std::nullopt, Link{own, std::nullopt});
        }
    }
    return changed;
}

QList<CommissionDay> daysRead(db::Transaction& tr, const QString& sql, const QVariantMap& values) {
    db::Statement st(tr, sql);
    bindAll(st, values);
    st.openCursor();
    QList<CommissionDay> days;
    while (st.fetch())
        if (st.value(0).toInt() > 0 && st.value(1).toDate().isValid())
            days << CommissionDay{st.value(0).toInt(), st.value(1).toDate()};
    st.closeCursor();
    return days;
}

} // namespace

QList<CommissionDay> commissionDaysOf(db::Transaction& tr, int receivable) {
    QStringList parts{QStringLiteral("select C_VENDA, DTVEN from A")};
    for (const char* ledger : kLedgers)
        for (const char* column : {"CODCONTASR", "CODCONTASR_PROPRIO"})
            parts << QStringLiteral("select c.C_VENDA, c.DATA_VENCIMENTO from A join %1 c on c.%2 = A.CODIGO")
                         .arg(QLatin1String(ledger), QLatin1String(column));
    return daysRead(tr, QStringLiteral("with recursive A as (select CODIGO, ORIGEM, C_VENDA, DTVEN from CONTASR where CODIGO = :K "
                                       "union all select c.CODIGO, c.ORIGEM, c.C_VENDA, c.DTVEN from CONTASR c join A on "
                                       "c.CODIGO = A.ORIGEM) ") + parts.join(QStringLiteral(" union ")),
                    {{QStringLiteral("K"), receivable}});
}

QList<CommissionDay> commissionDaysOfOrder(db::Transaction& tr, int order) {
    QVariantMap values{{QStringLiteral("K"), order}};
    const QString keys =
        boundKeys(keysOf(tr, QStringLiteral("select CODIGO from CONTASR where C_VENDA = :K"), values), values);
    QStringList parts{QStringLiteral("select C_VENDA, DTVEN from CONTASR where C_VENDA = :K")};
    for (const char* ledger : kLedgers)
        parts << QStringLiteral("select C_VENDA, DATA_VENCIMENTO from %1 where C_VENDA = :K union select C_VENDA, "
                                "DATA_VENCIMENTO from %1 where CODCONTASR in (%2) union select C_VENDA, DATA_VENCIMENTO from %1 "
                                "where CODCONTASR_PROPRIO in (%2)")
                     .arg(QLatin1String(ledger), keys);
    return daysRead(tr, parts.join(QStringLiteral(" union ")), values);
}

int decideCommissionRows(db::Transaction& tr, const QList<CommissionDay>& days) {
    // Each order and day once; the rows of one never depend on another's.
    QList<CommissionDay> done;
    int changed = 0;
    for (const CommissionDay& d : days)
        if (d.order > 0 && d.day.isValid() && !done.contains(d)) {
            done << d;
            changed += decideDay(tr, d);
        }
    return changed;
}

void carryCommissionRows(db::Transaction& tr, int receivable, const QDate& from, const QDate& to) {
    if (from == to)
        return;
    db::Statement chain(tr, QStringLiteral("with recursive A as (select ORIGEM from CONTASR where CODIGO = :K union all "
                                           "select c.ORIGEM from CONTASR c join A on c.CODIGO = A.ORIGEM) select first 1 1 "
                                           "from A join CONTASR s on s.CODIGO = A.ORIGEM where s.DTVEN = :ERA"));
    chain.bind(QStringLiteral("K"), receivable);
    chain.bind(QStringLiteral("ERA"), from);
    chain.openCursor();
    const bool ofItsSource = chain.fetch();
    chain.closeCursor();
    if (ofItsSource)
        return;
    for (const char* table : kLedgers) {
        // The rows whose own instalment it is, not those that name it as the receivable of their day.
        db::Statement st(tr, QStringLiteral("update %1 set DATA_VENCIMENTO = :NOVA where ((CODCONTASR = :K and "
                                            "CODCONTASR_PROPRIO is null) or CODCONTASR_PROPRIO = :K) and DATA_VENCIMENTO = :ERA")
                                 .arg(QLatin1String(table)));
        st.bind(QStringLiteral("NOVA"), to);
        st.bind(QStringLiteral("ERA"), from);
        st.bind(QStringLiteral("K"), receivable);
        st.execute();
    }
}

} // namespace receivables
