#include "order_printing/OrderDeletion.h"

#include "orders_products/OrderStock.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "receivables/CommissionRows.h"
#include "shell/ActivityLog.h"

#include <QVector>

namespace order_printing {

namespace {

// Gives back to each item's product what the order's posting took from it, under the stock setting
// the order was posted with (setting; empty for an order of an earlier version). Returns the items
// that took stock from a product no longer in the register, named.
QStringList restoreStock(db::Transaction& tr, int document, const QString& setting) {
    QVector<orders_products::StockItem> items;
    {
        db::Statement st(tr, QStringLiteral("SELECT %1 FROM MOVIMENTO1 WHERE N_VENDAS = :N ORDER BY N_VENDAS, I_VENDAS")
                                 .arg(orders_products::kStockItemColumns));
        st.bind(QStringLiteral("N"), document);
        st.openCursor();
        while (st.fetch())
            items.append(orders_products::storedStockItem(st));
    }
    orders_products::OrderStock stock(tr, false, setting);
    QStringList unreturned;
    for (const orders_products::StockItem& item : items)
        if (stock.giveBack(item).outcome == orders_products::OrderStock::Outcome::ProductGone)
            unreturned << orders_products::namedItem(item);
    return unreturned;
}

void deleteWhere(db::Transaction& tr, const QString& sql, const QString& param, const QVariant& value) {
    db::Statement st(tr, sql);
    st.bind(param, value);
    st.execute();
}

// Whether an instalment of the document carries a payment or a billing document (Deleted when
// none does); count receives the number of its instalments.
DeletionOutcome instalmentsHold(db::Transaction& tr, int document, int& count) {
    db::Statement st(tr, QStringLiteral(
        "SELECT SUM(CASE WHEN VALOR_PG > 0 THEN 1 ELSE 0 END), "
        "SUM(CASE WHEN IE_B = '1' OR IE_D = '1' THEN 1 ELSE 0 END), COUNT(*) FROM CONTASR WHERE C_VENDA = :N"));
    st.bind(QStringLiteral("N"), document);
    st.openCursor();
    st.fetch();
    count = st.value(2).toInt();
    if (st.value(0).toInt() > 0)
        return DeletionOutcome::Paid;
    if (st.value(1).toInt() > 0)
        return DeletionOutcome::BillingIssued;
    return DeletionOutcome::Deleted;
}

DeletionOutcome deleteIn(db::Transaction& tr, int document, QStringList& unreturned) {
    // Locks the header, so no other workstation changes the document while it goes.
    QString type;
    QString setting;
    {
        db::Statement lock(tr, QStringLiteral("UPDATE MOVIMENTO SET CODIGO = CODIGO "
                                              "WHERE CODIGO = :N AND ID IS NULL RETURNING TIPO, ESTOQUE_NFE"));
        lock.bind(QStringLiteral("N"), document);
        lock.execute();
        if (lock.affectedRows() != 1)
            return DeletionOutcome::Gone;
        type = lock.value(0).toString();
        setting = lock.value(1).toString();
    }
    int instalments = 0;
    if (const DeletionOutcome held = instalmentsHold(tr, document, instalments); held != DeletionOutcome::Deleted)
        return held;
    const QString n = QStringLiteral("N");
    // Other orders' rows that named its receivables are decided again once they are gone.
    const QList<receivables::CommissionDay> commissionDays = receivables::commissionDaysOfOrder(tr, document);
    deleteWhere(tr, QStringLiteral("DELETE FROM COMIARQ WHERE C_VENDA = :N"), n, document);
    deleteWhere(tr, QStringLiteral("DELETE FROM COMISSOES WHERE C_VENDA = :N"), n, document);
    {
        // Only instalments still unpaid and unbilled go, all of those counted above: a payment or a
        // billing document committed at another workstation since then stops the deletion.
        db::Statement st(tr, QStringLiteral(
            "DELETE FROM CONTASR WHERE C_VENDA = :N AND COALESCE(VALOR_PG, 0) <= 0 "
            "AND COALESCE(IE_B, '') <> '1' AND COALESCE(IE_D, '') <> '1'"));
        st.bind(n, document);
        st.execute();
        if (st.affectedRows() < static_cast<quint64>(instalments)) {
            const DeletionOutcome held = instalmentsHold(tr, document, instalments);
            return held != DeletionOutcome::Deleted ? held : DeletionOutcome::Paid;
        }
    }
    receivables::decideCommissionRows(tr, commissionDays);
    // Production rows are keyed "<document>/<role>", one role per production sheet line.
    deleteWhere(tr, QStringLiteral("DELETE FROM PRODUCAO WHERE N_VENDA STARTING WITH :N"), n,
                QString::number(document) + QLatin1Char('/'));
    if (type == QLatin1String("2")) {
        unreturned = restoreStock(tr, document, setting);
        if (!unreturned.isEmpty())
            shell::appendToActivityLog(
                tr, shell::logEntry(QStringLiteral("VENDAS - EXCLUSÃO DE ORÇAMENTO/PEDIDOS"),
                                    QStringLiteral("PEDIDO %1 EXCLUÍDO SEM DEVOLVER AO ESTOQUE (PRODUTO FORA DO CADASTRO): %2")
                                        .arg(document)
                                        .arg(unreturned.join(QStringLiteral("; ")))));
    }
    deleteWhere(tr, QStringLiteral("DELETE FROM MOVIMENTO1 WHERE N_VENDAS = :N"), n, document);
    deleteWhere(tr, QStringLiteral("DELETE FROM MOVIMENTO WHERE CODIGO = :N"), n, document);
    return DeletionOutcome::Deleted;
}

} // namespace

DeletionOutcome OrderDeletion::run(int document) {
    // The instalments, the items and their products are read where the deletion writes: a row
    // another workstation is changing is a lock conflict, never read as it was before.
    db::Transaction tr(database_, db::TransactionParams::posting(), db::EndAction::Rollback);
    try {
        unreturned_.clear();
        QStringList unreturned;
        const DeletionOutcome outcome = deleteIn(tr, document, unreturned);
        if (outcome == DeletionOutcome::Deleted) {
            tr.commit();
            unreturned_ = unreturned;
        } else {
            tr.rollback();
        }
        return outcome;
    } catch (...) {
        if (tr.isActive())
            tr.rollback();
        throw;
    }
}

} // namespace order_printing
