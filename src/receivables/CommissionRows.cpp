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
    all.insert(QStringLiteral("K"), i.codigo);
    all.insert(QStringLiteral("STATE"), state);
    int changed = 0;
    for (const char* table : kLedgers) {
        // A row another workstation is changing meanwhile is held by it, and the lock conflict
        // starts the operation again.
        db::Statement named(tr, QStringLiteral("update %1 set %2 where CODCONTASR = :K and HIST_PGTO = :STATE")
                                    .arg(QLatin1String(table), set));
        qint64 rows = run(named, all);
        if (rows == 0 && i.cVenda > 0 && i.dtven.isValid()) {
            QVariantMap earlier = all;
            earlier.insert(QStringLiteral("V"), i.cVenda);
            earlier.insert(QStringLiteral("DV"), i.dtven);
            db::Statement unnamed(tr, QStringLiteral(
                "update %1 set %2 where CODIGO = (select min(CODIGO) from %1 where C_VENDA = :V and "
                "DATA_VENCIMENTO = :DV and CODCONTASR is null and HIST_PGTO = :STATE) "
                "and not exists (select 1 from %1 where CODCONTASR = :K)")
                                          .arg(QLatin1String(table), set));
            rows = run(unnamed, earlier);
        }
        changed += static_cast<int>(rows);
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
