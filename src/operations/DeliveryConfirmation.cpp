#include "operations/DeliveryConfirmation.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace operations {

namespace {

const QString kBusy = QStringLiteral("Outra estação está alterando esta ordem de entrega. Nada foi gravado; "
                                     "tente de novo em instantes.");

bool exists(db::Transaction& tr, const QString& sql, int key) {
    db::Statement st(tr, sql);
    st.bind(QStringLiteral("N"), key);
    st.openCursor();
    const bool found = st.fetch();
    st.closeCursor();
    return found;
}

// Runs the work in a posting transaction of its own and commits it; anything that escapes rolls
// it back. What the work reads decides what it writes (the order is delivered while a delivered
// delivery order of it remains): a delivery order another workstation is confirming or taking back
// at that moment is a lock conflict, tried again once that change is committed or undone, never
// read as it was before it.
template <class Work>
auto inOneTransaction(db::Database& database, Work work) {
    db::Transaction tr(database, db::TransactionParams::posting(), db::EndAction::Rollback);
    auto result = work(tr);
    tr.commit();
    return result;
}

} // namespace

ConfirmedDelivery DeliveryConfirmation::confirm(int codigo, const QDate& day) {
    ConfirmedDelivery result;
    shell::retryWhileLocked(retry_, kBusy, [&] {
        result = inOneTransaction(database_, [&](db::Transaction& tr) {
            ConfirmedDelivery r;
            db::Statement st(tr, QStringLiteral("UPDATE MOVENTREGA SET TIPO = '2', DT_ENTREGA = :D "
                                                "WHERE CODIGO = :C AND TIPO = '1' RETURNING N_VENDA"));
            st.bind(QStringLiteral("C"), codigo);
            st.bind(QStringLiteral("D"), day);
            st.execute();
            if (st.affectedRows() != 1)
                return r;
            r.done = true;
            const QVariant order = st.value(0);
            if (order.isNull())
                return r;
            // An order that is gone stays gone: the confirmation is kept all the same.
            db::Statement mark(tr, QStringLiteral("UPDATE MOVIMENTO SET ROMANEIO = '1' WHERE CODIGO = :N AND FINAL = '1'"));
            mark.bind(QStringLiteral("N"), order);
            mark.execute();
            r.orderDelivered = mark.affectedRows() > 0;
            r.installationPending = exists(tr, QStringLiteral("SELECT FIRST 1 1 FROM MOVIMENTO1 WHERE N_VENDAS = :N "
                                                              "AND TIPO_ITEM = '4'"),
                                           order.toInt());
            return r;
        });
    });
    return result;
}

bool DeliveryConfirmation::reverse(int codigo) {
    bool done = false;
    shell::retryWhileLocked(retry_, kBusy, [&] {
        done = inOneTransaction(database_, [&](db::Transaction& tr) {
            db::Statement st(tr, QStringLiteral("UPDATE MOVENTREGA SET TIPO = '1', DT_ENTREGA = NULL "
                                                "WHERE CODIGO = :C AND TIPO = '2' RETURNING N_VENDA"));
            st.bind(QStringLiteral("C"), codigo);
            st.execute();
            if (st.affectedRows() != 1)
                return false;
            const QVariant order = st.value(0);
            if (!order.isNull()) {
                db::Statement unmark(tr, QStringLiteral(
                    "UPDATE MOVIMENTO SET ROMANEIO = NULL WHERE CODIGO = :N AND ROMANEIO IS NOT NULL "
                    "AND NOT EXISTS (SELECT 1 FROM MOVENTREGA WHERE N_VENDA = :N AND TIPO = '2')"));
                unmark.bind(QStringLiteral("N"), order);
                unmark.execute();
            }
            return true;
        });
    });
    return done;
}

} // namespace operations
