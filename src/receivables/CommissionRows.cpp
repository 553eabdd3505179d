#include "receivables/CommissionRows.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "receivables/Instalment.h"

#include <QList>
#include <QPair>
#include <QStringList>

#include <optional>

namespace receivables {

namespace {

constexpr const char* kLedgers[] = {"COMISSOES", "COMIARQ"};

// Binds the values of the names the statement has.
void bindOwn(db::Statement& st, const QVariantMap& values) {
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (st.hasParam(it.key()))
            st.bind(it.key(), it.value());
}

// Runs the statement with the values of the names it has.
qint64 run(db::Statement& st, const QVariantMap& values) {
    bindOwn(st, values);
    st.execute();
    return st.affectedRows();
}

int ledgerIndex(const char* table) { return qstrcmp(table, kLedgers[0]) == 0 ? 0 : 1; }

// One receivable's commission rows in one state, and what a receipt, a reversal or a split writes on
// them (the statement's SET part and its values).
class RowsOf {
public:
    RowsOf(db::Transaction& tr, int key, int order, const QDate& day, const QString& state, const QString& set,
           const QVariantMap& values)
        : tr_(tr), set_(set), values_(values), onItsDay_(order > 0 && day.isValid()) {
        values_.insert(QStringLiteral("K"), key);
        values_.insert(QStringLiteral("STATE"), state);
        pending_ = state == kOpen;
        if (!onItsDay_)
            return;
        values_.insert(QStringLiteral("V"), order);
        values_.insert(QStringLiteral("DV"), day);
        // A split names the programmed instalment itself.
        takesLink_ = pending_ && !set.contains(QLatin1String("CODCONTASR"));
    }

    // Those of the ledger that name it.
    int own(const char* table) {
        db::Statement st(tr_, QStringLiteral("update %1 set %2 where CODCONTASR = :K and HIST_PGTO = :STATE")
                                  .arg(QLatin1String(table), set_));
        return static_cast<int>(run(st, values_));
    }

    // Where no row names it (of both ledgers, or, when the other's rows of its day were just taken
    // so, of this one): the ledger's first row (by key) of its order and day in the state that names
    // none, or, pending, whose receivable will never bring its money (gone, settled, or no longer of
    // the row's order). Such a row it releases takes its link, where the data tells that this is its
    // instalment (a row naming another, or naming none while this is the one receivable of its order
    // and day): its reversal, and no other receivable's, takes the row back, and its next receipt
    // releases it again, wherever its due date goes. Otherwise a row naming none keeps the earlier
    // rule, which serves any receivable of its day.
    int onItsDay(const char* table, bool bothLedgers) {
        if (!onItsDay_)
            return 0;
        const DayFacts& f = facts();
        const int ledger = ledgerIndex(table);
        if (f.named[ledger] || (bothLedgers && f.named[1 - ledger]) || f.partOfSource || f.first[ledger].isNull())
            return 0;
        // The row found is written only while it is still in the state it was found in.
        const QString link = takesLink_ ? QStringLiteral(", CODCONTASR = iif(CODCONTASR is null and :OTHER = 1, null, :K)")
                                        : QString();
        db::Statement st(tr_, QStringLiteral("update %1 set %2%3 where CODIGO = :ROW and HIST_PGTO = :STATE")
                                  .arg(QLatin1String(table), set_, link));
        QVariantMap values = values_;
        values.insert(QStringLiteral("ROW"), f.first[ledger]);
        values.insert(QStringLiteral("OTHER"), f.another ? 1 : 0);
        return static_cast<int>(run(st, values));
    }

    // In both ledgers, where no row names it.
    int onItsDay() {
        const int first = onItsDay(kLedgers[0], true);
        return first + onItsDay(kLedgers[1], first == 0);
    }

private:
    // What decides which row of its day each ledger gives it, read in one statement: whether a row
    // of each ledger names it, whether it is a programmed instalment due on the day of the one it
    // was split off (a part of that one's balance, which takes none of that day's rows), whether
    // another receivable of its order has its due date, and each ledger's first row of its order
    // and day that it may take. Read once, before any row of its day is written: a ledger's rows of
    // its day are written at most once, and what one ledger's write changes the other's facts never
    // read.
    struct DayFacts {
        bool named[2] = {false, false};
        bool partOfSource = false;
        bool another = false;
        QVariant first[2];
    };

    const DayFacts& facts() {
        if (facts_)
            return *facts_;
        // Pending, a row may be taken from a receivable that will never bring its money: gone,
        // settled, or no longer of the row's order.
        const QString whose = pending_ ? QStringLiteral("(c.CODCONTASR is null or r.CODIGO is null or r.HIST_PGTO = '1' or "
                                                        "r.C_VENDA is distinct from c.C_VENDA)")
                                       : QStringLiteral("c.CODCONTASR is null");
        QStringList columns;
        for (const char* ledger : kLedgers)
            columns << QStringLiteral("(select first 1 1 from %1 x where x.CODCONTASR = :K)").arg(QLatin1String(ledger));
        columns << QStringLiteral("(select first 1 1 from CONTASR s where s.CODIGO = (select k.ORIGEM from CONTASR k where "
                                  "k.CODIGO = :K) and s.DTVEN = :DV)");
        columns << (takesLink_ ? QStringLiteral("(select first 1 1 from CONTASR r where r.C_VENDA = :V and r.DTVEN = :DV and "
                                                "r.CODIGO <> :K)")
                               : QStringLiteral("cast(null as integer)"));
        for (const char* ledger : kLedgers)
            columns << QStringLiteral("(select min(c.CODIGO) from %1 c left join CONTASR r on r.CODIGO = c.CODCONTASR "
                                      "where c.C_VENDA = :V and c.DATA_VENCIMENTO = :DV and c.HIST_PGTO = :STATE and %2)")
                           .arg(QLatin1String(ledger), whose);
        db::Statement st(tr_, QStringLiteral("select %1 from RDB$DATABASE").arg(columns.join(QStringLiteral(", "))));
        bindOwn(st, values_);
        st.openCursor();
        st.fetch();
        DayFacts f;
        f.named[0] = !st.value(0).isNull();
        f.named[1] = !st.value(1).isNull();
        f.partOfSource = !st.value(2).isNull();
        f.another = !st.value(3).isNull();
        f.first[0] = st.value(4);
        f.first[1] = st.value(5);
        st.closeCursor();
        facts_ = f;
        return *facts_;
    }

    db::Transaction& tr_;
    QString set_;
    QVariantMap values_;
    bool onItsDay_;
    bool pending_ = false;
    bool takesLink_ = false;
    std::optional<DayFacts> facts_;
};

// The orders and days of the pending rows that name the receivable, those of another order than its
// own only when asked.
QList<QPair<int, QDate>> pendingDays(db::Transaction& tr, int receivable, bool offItsOrderOnly) {
    const QString off = offItsOrderOnly ? QStringLiteral(" and exists (select 1 from CONTASR r where r.CODIGO = c.CODCONTASR "
                                                         "and r.C_VENDA is distinct from c.C_VENDA)")
                                        : QString();
    QStringList parts;
    for (const char* table : kLedgers)
        parts << QStringLiteral("select c.C_VENDA, c.DATA_VENCIMENTO from %1 c where c.CODCONTASR = :K and "
                                "c.HIST_PGTO = '0'%2")
                     .arg(QLatin1String(table), off);
    db::Statement st(tr, parts.join(QStringLiteral(" union ")));
    st.bind(QStringLiteral("K"), receivable);
    st.openCursor();
    QList<QPair<int, QDate>> days;
    while (st.fetch())
        if (!st.value(0).isNull() && st.value(1).toDate().isValid())
            days << QPair<int, QDate>{st.value(0).toInt(), st.value(1).toDate()};
    st.closeCursor();
    return days;
}

// The keys the statement reads for the receivable (bound as :S), its first column.
QList<int> keysFor(db::Transaction& tr, const QString& sql, int receivable) {
    db::Statement st(tr, sql);
    st.bind(QStringLiteral("S"), receivable);
    st.openCursor();
    QList<int> keys;
    while (st.fetch())
        keys << st.value(0).toInt();
    st.closeCursor();
    return keys;
}

// The instalments the receivable was split off, in turn.
QList<int> splitOff(db::Transaction& tr, int receivable) {
    return keysFor(tr, QStringLiteral("with recursive A as (select ORIGEM from CONTASR where CODIGO = :S union all select "
                                      "c.ORIGEM from CONTASR c join A on c.CODIGO = A.ORIGEM) select ORIGEM from A where "
                                      "ORIGEM is not null"),
                   receivable);
}

// The receivable and every programmed instalment split off it, and off those in turn: one
// instalment's balance, whose rows only its split moves.
QList<int> splitFrom(db::Transaction& tr, int root) {
    return keysFor(tr, QStringLiteral("with recursive D as (select CODIGO from CONTASR where CODIGO = :S union all select "
                                      "c.CODIGO from CONTASR c join D on c.ORIGEM = D.CODIGO) select CODIGO from D"),
                   root);
}

// The items as a list of bound names (":X0, :X1, ..." with prefix X) added to the values.
QString boundList(const QString& prefix, const QVariantList& items, QVariantMap& values) {
    QStringList names;
    for (int n = 0; n < items.size(); ++n) {
        names << QStringLiteral(":%1%2").arg(prefix).arg(n);
        values.insert(QStringLiteral("%1%2").arg(prefix).arg(n), items[n]);
    }
    return names.join(QStringLiteral(", "));
}

// The keys so, led by 0 (no key), so that the list is never empty.
QString keyList(const QString& prefix, const QList<int>& keys, QVariantMap& values) {
    QVariantList items{0};
    for (const int key : keys)
        items << key;
    return boundList(prefix, items, values);
}

// That no row of either ledger names the receivable (a column or a bound name).
QString namedByNoRow(const QString& receivable) {
    return QStringLiteral("not exists (select 1 from COMISSOES n where n.CODCONTASR = %1) and not exists (select 1 from "
                          "COMIARQ n where n.CODCONTASR = %1)")
        .arg(receivable);
}

// Rows were left to their order and day. A receivable of that order and day that a receipt settled
// (VALOR_BAIXA, its amount) while no row of either ledger named it found none of them free then: it
// releases them now with that receipt's date and amount, as if they had been left before it; one
// settled so and reversed since takes them pending, as that receipt and its reversal would have
// left them. One settled by money before VALOR_BAIXA was kept (something received on it, TIPO, and
// no split off it) releases them so with the money it received (VALOR_PG), where every row of that
// order and day names a receivable: a row naming none may be one its receipt released then. The
// one entered first goes first: a receipt's time of day is not kept.
void releaseForEarlierReceipts(db::Transaction& tr, const QList<QPair<int, QDate>>& days) {
    QStringList unnamed;
    for (const char* table : kLedgers)
        unnamed << QStringLiteral("not exists (select 1 from %1 u where u.C_VENDA = :V and u.DATA_VENCIMENTO = :DV and "
                                  "u.CODCONTASR is null)")
                       .arg(QLatin1String(table));
    const QString settledBefore = QStringLiteral("(r.HIST_PGTO = '1' and r.TIPO in ('1', '2') and not exists (select 1 "
                                                 "from CONTASR p where p.ORIGEM = r.CODIGO) and %1)")
                                      .arg(unnamed.join(QStringLiteral(" and ")));
    for (const auto& [order, day] : days) {
        struct Receipt {
            int key;
            bool settled;
            QDate date;
            double amount;
        };
        QList<Receipt> receipts;
        {
            db::Statement st(tr, QStringLiteral(
                "select r.CODIGO, r.HIST_PGTO, r.DTPGTO, coalesce(r.VALOR_BAIXA, r.VALOR_PG) from CONTASR r where "
                "r.C_VENDA = :V and r.DTVEN = :DV and (r.VALOR_BAIXA is not null or %1) and %2 order by r.CODIGO")
                                     .arg(settledBefore, namedByNoRow(QStringLiteral("r.CODIGO"))));
            st.bind(QStringLiteral("V"), order);
            st.bind(QStringLiteral("DV"), day);
            st.openCursor();
            while (st.fetch())
                receipts << Receipt{st.value(0).toInt(), st.value(1).toString() == kSettled, st.value(2).toDate(),
                                    st.value(3).toDouble()};
            st.closeCursor();
        }
        for (const Receipt& r : std::as_const(receipts)) {
            if (r.settled)
                RowsOf(tr, r.key, order, day, kOpen, kReleaseRows, {{QStringLiteral("D"), r.date}, {QStringLiteral("A"), r.amount}})
                    .onItsDay();
            else
                RowsOf(tr, r.key, order, day, kOpen, QStringLiteral("CODCONTASR = :L"), {{QStringLiteral("L"), r.key}})
                    .onItsDay();
        }
    }
}

// The receivable's due date (when asked) and those of the instalments it was split off, in turn:
// the days the rows its split moved show.
QList<QDate> daysOfItsChain(db::Transaction& tr, int receivable, bool itsOwn = true) {
    const QString start = itsOwn ? QStringLiteral(":S") : QStringLiteral("(select ORIGEM from CONTASR where CODIGO = :S)");
    db::Statement st(tr, QStringLiteral("with recursive A as (select CODIGO, ORIGEM, DTVEN from CONTASR where CODIGO = %1 "
                                        "union all select c.CODIGO, c.ORIGEM, c.DTVEN from CONTASR c join A on c.CODIGO = "
                                        "A.ORIGEM) select distinct DTVEN from A where DTVEN is not null")
                             .arg(start));
    st.bind(QStringLiteral("S"), receivable);
    st.openCursor();
    QList<QDate> days;
    while (st.fetch())
        days << st.value(0).toDate();
    st.closeCursor();
    return days;
}

// Pending rows naming `holder` that show one of the days, made to name `to` and show its due date.
void moveRowsOfDays(db::Transaction& tr, int holder, int to, const QDate& due, const QList<QDate>& days) {
    if (days.isEmpty())
        return;
    QVariantMap values{{QStringLiteral("P"), holder}, {QStringLiteral("S"), to}, {QStringLiteral("DV"), due}};
    QVariantList items;
    for (const QDate& day : days)
        items << day;
    const QString names = boundList(QStringLiteral("D"), items, values);
    for (const char* table : kLedgers) {
        db::Statement st(tr, QStringLiteral("update %1 set CODCONTASR = :S, DATA_VENCIMENTO = :DV where CODCONTASR = :P and HIST_PGTO = '0' and "
                                            "DATA_VENCIMENTO in (%2)")
                                 .arg(QLatin1String(table), names));
        run(st, values);
    }
}

// Open again, the source is its day's instalment again: rows its split moved (they show the day of
// the instalment its chain of splits comes from) that a receipt of another receivable of that day
// took while the split settled it (its programmed instalment gone), released or, that receipt
// reversed since (VALOR_BAIXA kept), pending, go back to it, pending, as that receipt would have
// left them had the source been open; they are released again when the source is deleted or taken
// off its order (releaseForEarlierReceipts), unless its own receipt brings the money first. Only
// where the rows tell that they are the source's: no row names it or one split off it (those hold
// its own), the source was settled by a split (no receipt's VALOR_BAIXA), the receipt's receivable
// was entered by hand or split off another after the instalment the source comes from (an order's
// own instalment holds its own rows), and every other receivable of the order on that day, outside
// the source's splits, holds rows of its own (one holding none may be the one whose rows that
// receipt took).
void takeBackFromReceiptsOfItsDay(db::Transaction& tr, const Instalment& source, const QList<int>& programmed) {
    if (source.cVenda <= 0)
        return;
    QVariantMap values{{QStringLiteral("S"), source.codigo}, {QStringLiteral("V"), source.cVenda},
                       {QStringLiteral("DV"), source.dtven}};
    const QString held = keyList(QStringLiteral("P"), QList<int>{source.codigo} + programmed, values);
    {
        db::Statement st(tr, QStringLiteral("select 1 from CONTASR s where s.CODIGO = :S and s.VALOR_BAIXA is null and "
                                            "not exists (select 1 from COMISSOES where CODCONTASR in (%1)) and not exists "
                                            "(select 1 from COMIARQ where CODCONTASR in (%1))")
                                 .arg(held));
        bindOwn(st, values);
        st.openCursor();
        const bool itsRowsTaken = st.fetch();
        st.closeCursor();
        if (!itsRowsTaken)
            return;
    }
    // The rows its split moved show the day of the instalment its chain of splits comes from.
    const QList<int> sources = splitOff(tr, source.codigo);
    const int root = sources.isEmpty() ? source.codigo : sources.last();
    const QString family = keyList(QStringLiteral("C"), splitFrom(tr, root), values);
    values.insert(QStringLiteral("ROOT"), root);
    for (const char* table : kLedgers) {
        db::Statement st(tr, QStringLiteral(
            "update %1 c set CODCONTASR = :S, DATA_VENCIMENTO = :DV, HIST_PGTO = '0', DATA_PGTO = null, VALOR_PGTO = 0 "
            "where c.C_VENDA = :V and c.HIST_PGTO in ('0', '1') and c.DATA_VENCIMENTO = (select DTVEN from CONTASR "
            "where CODIGO = :ROOT) and c.CODCONTASR not in (%2) and "
            "exists (select 1 from CONTASR r where r.CODIGO = c.CODCONTASR and r.C_VENDA = c.C_VENDA and "
            "r.DTVEN = c.DATA_VENCIMENTO and (r.HIST_PGTO = '1' or (c.HIST_PGTO = '0' and r.VALOR_BAIXA is not null)) and "
            "r.CODIGO > :ROOT and "
            "(r.ORIGEM is not null or (coalesce(r.SEQU, 0) = 0 and r.TIPO is distinct from '1'))) and not exists "
            "(select 1 from CONTASR o where o.C_VENDA = c.C_VENDA and o.DTVEN = c.DATA_VENCIMENTO and "
            "o.CODIGO <> c.CODCONTASR and o.CODIGO not in (%2) and %3)")
                                 .arg(QLatin1String(table), family, namedByNoRow(QStringLiteral("o.CODIGO"))));
        run(st, values);
    }
}

} // namespace

int changeCommissionRows(db::Transaction& tr, const Instalment& i, const QString& state, const QString& set,
                         const QVariantMap& values) {
    // A row another workstation is changing meanwhile is held by it, and the lock conflict starts
    // the operation again. Its own rows; where no row of either ledger names it at all, the rows of
    // its order and day that no receivable holds against it. Each ledger is looked at as the other
    // left it, the fewest statements first: its own sellers' rows, then (none) the sellers' row of
    // its day where no row names it, then the architects' rows the same way.
    RowsOf rows(tr, i.codigo, i.cVenda, i.dtven, state, set, values);
    const int sellers = rows.own(kLedgers[0]);
    if (sellers > 0)
        return sellers + rows.own(kLedgers[1]);
    const int taken = rows.onItsDay(kLedgers[0], true);
    if (taken > 0)
        return taken + rows.onItsDay(kLedgers[1], false);
    const int architects = rows.own(kLedgers[1]);
    return architects > 0 ? architects : rows.onItsDay(kLedgers[1], true);
}

void carryCommissionRows(db::Transaction& tr, int instalment, const QDate& from, const QDate& to) {
    // Rows showing the day of an instalment it was split off are that one's, whatever they name.
    if (from == to || daysOfItsChain(tr, instalment, false).contains(from))
        return;
    for (const char* table : kLedgers) {
        db::Statement st(tr, QStringLiteral("update %1 set DATA_VENCIMENTO = :NOVA where CODCONTASR = :K and "
                                            "DATA_VENCIMENTO = :ERA")
                                 .arg(QLatin1String(table)));
        run(st, {{QStringLiteral("NOVA"), to}, {QStringLiteral("ERA"), from}, {QStringLiteral("K"), instalment}});
    }
}

void leaveCommissionRowsOfDeleted(db::Transaction& tr, int deleted, int source) {
    const QList<QPair<int, QDate>> days = pendingDays(tr, deleted, false);
    if (days.isEmpty())
        return;
    if (source > 0) {
        // The source held against its reversal meanwhile. Only the split that settled it, the last
        // made off it, holds its rows, and only while it settles it: a reversal that reopened it took
        // them back, and a receipt that settled it since released its own (VALOR_BAIXA).
        db::Statement held(tr, QStringLiteral("select 1 from CONTASR s where s.CODIGO = :S and s.HIST_PGTO = '1' and "
                                              "s.VALOR_BAIXA is null and not exists (select 1 from CONTASR p where "
                                              "p.ORIGEM = s.CODIGO and p.CODIGO > :K) with lock"));
        held.bind(QStringLiteral("S"), source);
        held.bind(QStringLiteral("K"), deleted);
        held.openCursor();
        const bool settledByIt = held.fetch();
        held.closeCursor();
        if (settledByIt)
            for (const char* table : kLedgers) {
                db::Statement st(tr, QStringLiteral("update %1 set CODCONTASR = :S where CODCONTASR = :K and HIST_PGTO = '0'")
                                         .arg(QLatin1String(table)));
                run(st, {{QStringLiteral("K"), deleted}, {QStringLiteral("S"), source}});
            }
    }
    releaseForEarlierReceipts(tr, days);
}

void leaveCommissionRowsOffTheirOrder(db::Transaction& tr, int receivable) {
    releaseForEarlierReceipts(tr, pendingDays(tr, receivable, true));
}

void linkReleasedRowsOfDay(db::Transaction& tr, int order, const QDate& day) {
    if (order <= 0 || !day.isValid())
        return;
    // The one receivable left, settled, named by no row (read once: a row linked names it).
    QVariant left;
    {
        db::Statement st(tr, QStringLiteral(
            "select r.CODIGO from CONTASR r where r.C_VENDA = :V and r.DTVEN = :DV and r.HIST_PGTO = '1' and not exists "
            "(select 1 from CONTASR o where o.C_VENDA = :V and o.DTVEN = :DV and o.CODIGO <> r.CODIGO) and %1")
                                 .arg(namedByNoRow(QStringLiteral("r.CODIGO"))));
        st.bind(QStringLiteral("V"), order);
        st.bind(QStringLiteral("DV"), day);
        st.openCursor();
        if (st.fetch())
            left = st.value(0);
        st.closeCursor();
    }
    if (left.isNull())
        return;
    for (const char* table : kLedgers) {
        db::Statement st(tr, QStringLiteral(
            "update %1 c set CODCONTASR = :R where c.CODIGO = (select min(x.CODIGO) from %1 x join CONTASR r on "
            "r.CODIGO = :R where x.C_VENDA = :V and x.DATA_VENCIMENTO = :DV and x.TIPO = '2' and x.CODCONTASR is null "
            "and x.HIST_PGTO = '1' and x.DATA_PGTO = r.DTPGTO and round(x.VALOR_PGTO, 2) = "
            "round(coalesce(r.VALOR_BAIXA, r.VALOR_PG), 2) having count(*) = 1)")
                                 .arg(QLatin1String(table)));
        run(st, {{QStringLiteral("V"), order}, {QStringLiteral("DV"), day}, {QStringLiteral("R"), left}});
    }
}

void takeBackFromProgrammed(db::Transaction& tr, const Instalment& source) {
    // Its own receipt brings again the money its split moved: the rows show its due date, where the
    // receiving window lists them with it. Those a deleted programmed instalment gave back to it
    // first, on the day they showed.
    for (const char* table : kLedgers) {
        db::Statement st(tr, QStringLiteral("update %1 set DATA_VENCIMENTO = :DV where CODCONTASR = :S and HIST_PGTO = '0' "
                                            "and DATA_VENCIMENTO is distinct from :DV")
                                 .arg(QLatin1String(table)));
        run(st, {{QStringLiteral("S"), source.codigo}, {QStringLiteral("DV"), source.dtven}});
    }
    // Then every programmed instalment split off it, and off those in turn. A split moves no row to
    // another day: what its split moved shows its day, or the day of one it was split off in turn;
    // what one of them took as a receivable of another instalment's day stays there.
    QList<int> holders = splitFrom(tr, source.codigo);
    holders.removeAll(source.codigo);
    const QList<QDate> days = daysOfItsChain(tr, source.codigo);
    for (const int holder : std::as_const(holders))
        moveRowsOfDays(tr, holder, source.codigo, source.dtven, days);
    takeBackFromReceiptsOfItsDay(tr, source, holders);
}

} // namespace receivables
