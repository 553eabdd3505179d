#include "receivables/CommissionRows.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "receivables/Instalment.h"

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
    if (changed > 0 || i.cVenda <= 0 || !i.dtven.isValid())
        return changed;
    // None of its own in that state: where no row of either ledger names it at all (read before
    // either ledger changes), its order's first row of its due date that names none, or, pending,
    // whose receivable will never bring its money (deleted, or settled by the split of a programmed
    // instalment since deleted). Such a row it releases takes its link, where the data tells that
    // this is its instalment (a row naming another, or naming none while this is the one receivable
    // of its order and day): its reversal, and no other receivable's, takes the row back, and its
    // next receipt releases it again, wherever its due date goes. Otherwise a row naming none keeps
    // the earlier rule, which serves any receivable of its day.
    all.insert(QStringLiteral("V"), i.cVenda);
    all.insert(QStringLiteral("DV"), i.dtven);
    const bool pending = state == kOpen;
    const QString takesLink = pending && !set.contains(QLatin1String("CODCONTASR"))
                                  ? QStringLiteral(", CODCONTASR = iif(CODCONTASR is null and exists (select 1 from CONTASR r where "
                                                   "r.C_VENDA = :V and r.DTVEN = :DV and r.CODIGO <> :K), null, :K)")
                                  : QString();
    const QString whose = pending ? QStringLiteral("(c.CODCONTASR is null or not exists (select 1 from CONTASR r where "
                                                   "r.CODIGO = c.CODCONTASR and coalesce(r.HIST_PGTO, '0') <> '1'))")
                                  : QStringLiteral("c.CODCONTASR is null");
    if (namedByAnyRow(tr, i.codigo))
        return changed;
    if (takesLink.isEmpty())
        all.remove(QStringLiteral("K"));
    for (const char* table : kLedgers) {
        db::Statement st(tr, QStringLiteral("update %1 set %2%3 where CODIGO = (select min(c.CODIGO) from %1 c where "
                                            "c.C_VENDA = :V and c.DATA_VENCIMENTO = :DV and %4 and c.HIST_PGTO = "
                                            ":STATE)")
                                 .arg(QLatin1String(table), set, takesLink, whose));
        changed += static_cast<int>(run(st, all));
    }
    return changed;
}

void carryCommissionRows(db::Transaction& tr, int instalment, const QDate& to) {
    for (const char* table : kLedgers) {
        db::Statement st(tr, QStringLiteral("update %1 set DATA_VENCIMENTO = :NOVA where CODCONTASR = :K and "
                                            "DATA_VENCIMENTO is distinct from :NOVA")
                                 .arg(QLatin1String(table)));
        run(st, {{QStringLiteral("NOVA"), to}, {QStringLiteral("K"), instalment}});
    }
}

void leaveCommissionRowsOfDeleted(db::Transaction& tr, int deleted, int source) {
    if (source <= 0)
        return;
    // The source held against its reversal meanwhile. Only while its split settles it does a
    // programmed instalment hold the source's rows: a reversal that reopened it took them back, and
    // what one holds besides came from a receivable deleted on its day, which stays so.
    db::Statement held(tr, QStringLiteral("select HIST_PGTO from CONTASR where CODIGO = :S with lock"));
    held.bind(QStringLiteral("S"), source);
    held.openCursor();
    const bool settledBySplit = held.fetch() && held.value(0).toString() == kSettled;
    held.closeCursor();
    if (!settledBySplit)
        return;
    for (const char* table : kLedgers) {
        db::Statement st(tr, QStringLiteral("update %1 set CODCONTASR = :S where CODCONTASR = :K and HIST_PGTO = '0'")
                                 .arg(QLatin1String(table)));
        run(st, {{QStringLiteral("K"), deleted}, {QStringLiteral("S"), source}});
    }
}

void takeBackFromProgrammed(db::Transaction& tr, const Instalment& source) {
    // The source itself (rows given back while its split settled it keep the day they showed), and
    // every programmed instalment split off it, and off those in turn.
    QList<int> holders{source.codigo};
    {
        db::Statement st(tr, QStringLiteral("with recursive D as (select CODIGO from CONTASR where ORIGEM = :S "
                                            "union all select c.CODIGO from CONTASR c join D on c.ORIGEM = D.CODIGO) "
                                            "select CODIGO from D"));
        st.bind(QStringLiteral("S"), source.codigo);
        st.openCursor();
        while (st.fetch())
            holders << st.value(0).toInt();
    }
    for (const int holder : std::as_const(holders))
        for (const char* table : kLedgers) {
            db::Statement st(tr, QStringLiteral("update %1 set CODCONTASR = :S, DATA_VENCIMENTO = :DV where "
                                                "CODCONTASR = :P and HIST_PGTO = '0'")
                                     .arg(QLatin1String(table)));
            run(st, {{QStringLiteral("S"), source.codigo}, {QStringLiteral("DV"), source.dtven},
                     {QStringLiteral("P"), holder}});
        }
}

} // namespace receivables
