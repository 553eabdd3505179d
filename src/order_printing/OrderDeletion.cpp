#include "order_printing/OrderDeletion.h"

#include "order_printing/ProductCode.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"

#include <QVector>

namespace order_printing {

namespace {

struct SoldItem {
    QString product;
    double qtde = 0;
    double qtdeM2 = 0;
};

// Gives each item's quantity back to its product: square metres for raw material sold by area
// (line '1'), units for resale products (line '2'); services and labour keep no stock. False when
// a product an item names is no longer in the register, or is gone by the time its stock moves:
// its units would be lost without a word.
bool restoreStock(db::Transaction& tr, int document) {
    QVector<SoldItem> items;
    {
        db::Statement st(tr, QStringLiteral("SELECT COD_PRODUTO, QTDE, QTDE_M2 FROM MOVIMENTO1 "
                                            "WHERE N_VENDAS = :N ORDER BY N_VENDAS, I_VENDAS"));
        st.bind(QStringLiteral("N"), document);
        st.openCursor();
        while (st.fetch())
            items.append({st.value(0).toString(), st.value(1).toDouble(), st.value(2).toDouble()});
    }
    db::Statement line(tr, QStringLiteral("SELECT LINHA FROM PRODUTOS WHERE CODIGO = :P"));
    db::Statement give(tr, QStringLiteral("UPDATE PRODUTOS SET SALDO_M2 = COALESCE(SALDO_M2, 0) + :D WHERE CODIGO = :P"));
    for (const SoldItem& item : items) {
        const auto code = productKey(item.product);
        if (!code)
            continue;
        line.bind(QStringLiteral("P"), *code);
        line.openCursor();
        const bool found = line.fetch();
        const QString kind = found ? line.value(0).toString() : QString();
        line.closeCursor();
        if (!found)
            return false;
        double back = 0;
        if (kind == QLatin1String("1"))
            back = item.qtdeM2;
        else if (kind == QLatin1String("2"))
            back = item.qtde;
        else
            continue;
        give.bind(QStringLiteral("D"), text::roundHalfAwayFromZero(back, 4));
        give.bind(QStringLiteral("P"), *code);
        give.execute();
        if (give.affectedRows() != 1)
            return false;
    }
    return true;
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

DeletionOutcome deleteIn(db::Transaction& tr, int document) {
    // Locks the header, so no other workstation changes the document while it goes.
    QString type;
    {
        db::Statement lock(tr, QStringLiteral("UPDATE MOVIMENTO SET CODIGO = CODIGO "
                                              "WHERE CODIGO = :N AND ID IS NULL RETURNING TIPO"));
        lock.bind(QStringLiteral("N"), document);
        lock.execute();
        if (lock.affectedRows() != 1)
            return DeletionOutcome::Gone;
        type = lock.value(0).toString();
    }
    int instalments = 0;
    if (const DeletionOutcome held = instalmentsHold(tr, document, instalments); held != DeletionOutcome::Deleted)
        return held;
    const QString n = QStringLiteral("N");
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
    // Production rows are keyed "<document>/<role>", one role per production sheet line.
    deleteWhere(tr, QStringLiteral("DELETE FROM PRODUCAO WHERE N_VENDA STARTING WITH :N"), n,
                QString::number(document) + QLatin1Char('/'));
    if (type == QLatin1String("2") && !restoreStock(tr, document))
        return DeletionOutcome::ProductGone;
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
        const DeletionOutcome outcome = deleteIn(tr, document);
        if (outcome == DeletionOutcome::Deleted)
            tr.commit();
        else
            tr.rollback();
        return outcome;
    } catch (...) {
        if (tr.isActive())
            tr.rollback();
        throw;
    }
}

} // namespace order_printing
