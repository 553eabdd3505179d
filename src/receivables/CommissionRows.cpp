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
    // None of its own in that state: where no row of either ledger names it at all, its order's
    // first row of its due date that names none.
    all.insert(QStringLiteral("V"), i.cVenda);
    all.insert(QStringLiteral("DV"), i.dtven);
    for (const char* table : kLedgers) {
        db::Statement st(tr, QStringLiteral("update %1 set %2 where CODIGO = (select min(CODIGO) from %1 where "
                                            "C_VENDA = :V and DATA_VENCIMENTO = :DV and CODCONTASR is null and "
                                            "HIST_PGTO = :STATE) and not exists (select 1 from COMISSOES where "
                                            "CODCONTASR = :K) and not exists (select 1 from COMIARQ where "
                                            "CODCONTASR = :K)")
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

void leaveCommissionRowsOfDeleted(db::Transaction& tr, int deleted, int source) {
    // The source held against a change of its due date meanwhile.
    QVariant dtven;
    bool there = false;
    if (source > 0) {
        db::Statement due(tr, QStringLiteral("select DTVEN from CONTASR where CODIGO = :S with lock"));
        due.bind(QStringLiteral("S"), source);
        due.openCursor();
        there = due.fetch();
        if (there)
            dtven = due.value(0);
        due.closeCursor();
    }
    for (const char* table : kLedgers) {
        db::Statement st(tr, QStringLiteral("update %1 set CODCONTASR = :S, DATA_VENCIMENTO = coalesce(:DV, "
                                            "DATA_VENCIMENTO) where CODCONTASR = :K and HIST_PGTO = '0'")
                                 .arg(QLatin1String(table)));
        run(st, {{QStringLiteral("K"), deleted},
                 {QStringLiteral("S"), there ? QVariant(source) : QVariant()},
                 {QStringLiteral("DV"), dtven}});
    }
}

void takeBackFromProgrammed(db::Transaction& tr, const Instalment& source) {
    QList<int> programmed;
    {
        db::Statement st(tr, QStringLiteral("with recursive D as (select CODIGO from CONTASR where ORIGEM = :S "
                                            "union all select c.CODIGO from CONTASR c join D on c.ORIGEM = D.CODIGO) "
                                            "select CODIGO from D"));
        st.bind(QStringLiteral("S"), source.codigo);
        st.openCursor();
        while (st.fetch())
            programmed << st.value(0).toInt();
    }
    for (const int p : std::as_const(programmed))
        for (const char* table : kLedgers) {
            db::Statement st(tr, QStringLiteral("update %1 set CODCONTASR = :S, DATA_VENCIMENTO = :DV where "
                                                "CODCONTASR = :P and HIST_PGTO = '0'")
                                     .arg(QLatin1String(table)));
            run(st, {{QStringLiteral("S"), source.codigo}, {QStringLiteral("DV"), source.dtven}, {QStringLiteral("P"), p}});
        }
}

} // namespace receivables
