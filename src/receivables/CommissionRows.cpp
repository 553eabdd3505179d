#include "receivables/CommissionRows.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "receivables/Instalment.h"

#include <QList>
#include <QPair>
#include <QStringList>

namespace receivables {

namespace {

constexpr const char* kLedgers[] = {"COMISSOES", "COMIARQ"};

qint64 run(db::Statement& st, const QVariantMap& values) {
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        st.bind(it.key(), it.value());
    st.execute();
    return st.affectedRows();
}

// Whether a row of either ledger names the receivable, in any state.
bool namedByAnyRow(db::Transaction& tr, int receivable) {
    db::Statement st(tr, QStringLiteral("select 1 from RDB$DATABASE where exists (select 1 from COMISSOES where "
                                        "CODCONTASR = :K) or exists (select 1 from COMIARQ where CODCONTASR = :K)"));
    st.bind(QStringLiteral("K"), receivable);
    st.openCursor();
    const bool named = st.fetch();
    st.closeCursor();
    return named;
}

// Where no row of either ledger names the receivable `key`: in each ledger, the order's first row
// (by key) of the day in the state that names none, or, pending, whose receivable will never bring
// its money (gone, settled, or no longer of the row's order). Such a row it releases takes its
// link, where the data tells that this is its instalment (a row naming another, or naming none while
// this is the one receivable of its order and day): its reversal, and no other receivable's, takes
// the row back, and its next receipt releases it again, wherever its due date goes. Otherwise a row
// naming none keeps the earlier rule, which serves any receivable of its day.
int onTheirDay(db::Transaction& tr, int key, int order, const QDate& day, const QString& state, const QString& set,
               const QVariantMap& values) {
    if (order <= 0 || !day.isValid() || namedByAnyRow(tr, key))
        return 0;
    QVariantMap all = values;
    all.insert(QStringLiteral("STATE"), state);
    all.insert(QStringLiteral("V"), order);
    all.insert(QStringLiteral("DV"), day);
    const bool pending = state == kOpen;
    // A split hands on what its source's money would release: a row left by a receivable that will
    // never bring its money, never an earlier version's row naming none, which waits for a receipt
    // of its day.
    const bool split = set.contains(QLatin1String("CODCONTASR"));
    const QString takesLink = pending && !split
                                  ? QStringLiteral(", CODCONTASR = iif(CODCONTASR is null and exists (select 1 from CONTASR r where "
                                                   "r.C_VENDA = :V and r.DTVEN = :DV and r.CODIGO <> :K), null, :K)")
                                  : QString();
    const QString leftBehind = QStringLiteral("not exists (select 1 from CONTASR r where r.CODIGO = c.CODCONTASR and "
                                              "coalesce(r.HIST_PGTO, '0') <> '1' and r.C_VENDA = c.C_VENDA)");
    const QString whose = !pending ? QStringLiteral("c.CODCONTASR is null")
                          : split  ? QStringLiteral("c.CODCONTASR is not null and ") + leftBehind
                                   : QStringLiteral("(c.CODCONTASR is null or %1)").arg(leftBehind);
    if (!takesLink.isEmpty())
        all.insert(QStringLiteral("K"), key);
    int changed = 0;
    for (const char* table : kLedgers) {
        db::Statement st(tr, QStringLiteral("update %1 set %2%3 where CODIGO = (select min(c.CODIGO) from %1 c where "
                                            "c.C_VENDA = :V and c.DATA_VENCIMENTO = :DV and %4 and c.HIST_PGTO = "
                                            ":STATE)")
                                 .arg(QLatin1String(table), set, takesLink, whose));
        changed += static_cast<int>(run(st, all));
    }
    return changed;
}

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

// Rows were left to their order and day: a receivable of that order and day that a receipt settled
// (VALOR_BAIXA, its amount) while no row of either ledger names it found none of them free then, and
// releases them now with that receipt's date and amount, as if they had been left before it. The
// receipt of the earliest day goes first, then the receivable entered first.
void releaseForEarlierReceipts(db::Transaction& tr, const QList<QPair<int, QDate>>& days) {
    for (const auto& [order, day] : days) {
        struct Receipt {
            int key;
            QDate date;
            double amount;
        };
        QList<Receipt> receipts;
        {
            db::Statement st(tr, QStringLiteral(
                "select r.CODIGO, r.DTPGTO, r.VALOR_BAIXA from CONTASR r where r.C_VENDA = :V and r.DTVEN = :DV and "
                "r.HIST_PGTO = '1' and r.VALOR_BAIXA is not null and not exists (select 1 from COMISSOES c where "
                "c.CODCONTASR = r.CODIGO) and not exists (select 1 from COMIARQ a where a.CODCONTASR = r.CODIGO) "
                "order by r.DTPGTO, r.CODIGO"));
            st.bind(QStringLiteral("V"), order);
            st.bind(QStringLiteral("DV"), day);
            st.openCursor();
            while (st.fetch())
                receipts << Receipt{st.value(0).toInt(), st.value(1).toDate(), st.value(2).toDouble()};
            st.closeCursor();
        }
        for (const Receipt& r : std::as_const(receipts))
            onTheirDay(tr, r.key, order, day, kOpen, kReleaseRows,
                       {{QStringLiteral("D"), r.date}, {QStringLiteral("A"), r.amount}});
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

// Pending rows naming `holder` that show one of the days, made to name `to`.
void moveRowsOfDays(db::Transaction& tr, int holder, int to, const QList<QDate>& days) {
    if (days.isEmpty())
        return;
    QStringList names;
    QVariantMap values{{QStringLiteral("P"), holder}, {QStringLiteral("S"), to}};
    for (int n = 0; n < days.size(); ++n) {
        names << QStringLiteral(":D%1").arg(n);
        values.insert(QStringLiteral("D%1").arg(n), days[n]);
    }
    for (const char* table : kLedgers) {
        db::Statement st(tr, QStringLiteral("update %1 set CODCONTASR = :S where CODCONTASR = :P and HIST_PGTO = '0' and "
                                            "DATA_VENCIMENTO in (%2)")
                                 .arg(QLatin1String(table), names.join(QStringLiteral(", "))));
        run(st, values);
    }
}

} // namespace

int changeCommissionRows(db::Transaction& tr, const Instalment& i, const QString& state, const QString& set,
                         const QVariantMap& values) {
    QVariantMap all = values;
    all.insert(QStringLiteral("STATE"), state);
    all.insert(QStringLiteral("K"), i.codigo);
    // A row another workstation is changing meanwhile is held by it, and the lock conflict starts
    // the operation again.
    int changed = 0;
    for (const char* table : kLedgers) {
        db::Statement st(tr, QStringLiteral("update %1 set %2 where CODCONTASR = :K and HIST_PGTO = :STATE")
                                 .arg(QLatin1String(table), set));
        changed += static_cast<int>(run(st, all));
    }
    if (changed > 0)
        return changed;
    // None of its own in that state: where no row of either ledger names it at all, the rows of its
    // order and day that no receivable holds against it.
    return onTheirDay(tr, i.codigo, i.cVenda, i.dtven, state, set, values);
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

void takeBackFromProgrammed(db::Transaction& tr, const Instalment& source) {
    // Every programmed instalment split off it, and off those in turn.
    QList<int> holders;
    {
        db::Statement st(tr, QStringLiteral("with recursive D as (select CODIGO from CONTASR where ORIGEM = :S "
                                            "union all select c.CODIGO from CONTASR c join D on c.ORIGEM = D.CODIGO) "
                                            "select CODIGO from D"));
        st.bind(QStringLiteral("S"), source.codigo);
        st.openCursor();
        while (st.fetch())
            holders << st.value(0).toInt();
    }
    if (holders.isEmpty())
        return;
    // A split moves no row to another day: what its split moved (and what came to it by the splits
    // of those it was split off) shows its day, or the day of one it was split off in turn. What a
    // programmed instalment took on its own day stays there.
    const QList<QDate> days = daysOfItsChain(tr, source.codigo);
    for (const int holder : std::as_const(holders))
        moveRowsOfDays(tr, holder, source.codigo, days);
}

} // namespace receivables
