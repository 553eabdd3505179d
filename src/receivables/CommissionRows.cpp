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

// Whether a row of either ledger names the receivable: then those rows alone are its own, in both
// ledgers.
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
    // Read before any row changes: a split moves the rows that name the instalment.
    const bool named = namedByAnyRow(tr, i.codigo);
    if (!named && (i.cVenda <= 0 || !i.dtven.isValid()))
        return 0;
    QVariantMap all = values;
    all.insert(QStringLiteral("STATE"), state);
    if (named) {
        all.insert(QStringLiteral("K"), i.codigo);
    } else {
        all.insert(QStringLiteral("V"), i.cVenda);
        all.insert(QStringLiteral("DV"), i.dtven);
    }
    int changed = 0;
    for (const char* table : kLedgers) {
        // A row another workstation is changing meanwhile is held by it, and the lock conflict
        // starts the operation again.
        db::Statement st(tr, named ? QStringLiteral("update %1 set %2 where CODCONTASR = :K and HIST_PGTO = :STATE")
                                         .arg(QLatin1String(table), set)
                                   : QStringLiteral("update %1 set %2 where CODIGO = (select min(CODIGO) from %1 where "
                                                    "C_VENDA = :V and DATA_VENCIMENTO = :DV and CODCONTASR is null and "
                                                    "HIST_PGTO = :STATE)")
                                         .arg(QLatin1String(table), set));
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

void giveBackCommissionRows(db::Transaction& tr, int deleted, int source) {
    // The source held against a change of its due date meanwhile.
    db::Statement due(tr, QStringLiteral("select DTVEN from CONTASR where CODIGO = :S with lock"));
    due.bind(QStringLiteral("S"), source);
    due.openCursor();
    const bool there = due.fetch();
    const QVariant dtven = there ? due.value(0) : QVariant();
    due.closeCursor();
    if (!there)
        return;
    for (const char* table : kLedgers) {
        db::Statement st(tr, QStringLiteral("update %1 set CODCONTASR = :S, DATA_VENCIMENTO = :DV where CODCONTASR = :K "
                                            "and HIST_PGTO = '0'")
                                 .arg(QLatin1String(table)));
        run(st, {{QStringLiteral("S"), source}, {QStringLiteral("DV"), dtven}, {QStringLiteral("K"), deleted}});
    }
}

} // namespace receivables
