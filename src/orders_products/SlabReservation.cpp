#include "orders_products/SlabReservation.h"

#include "orders_products/SlabStatuses.h"
#include "orders_products/WrittenOffInstalments.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "purchasing_stock/SlabMaterialStock.h"
#include "receivables/CommissionRows.h"

#include <optional>

namespace orders_products {

namespace {

// The header locked for this transaction, as it stands; nothing when there is no such slab document.
std::optional<DocumentState> lockHeader(db::Transaction& tr, int document) {
    db::Statement lock(tr, QStringLiteral(
        "UPDATE MOVIMENTO SET TIPO = TIPO WHERE CODIGO = :N AND ID = '1' RETURNING TIPO, COALESCE(VERSAO, 0)"));
    lock.bind(QStringLiteral("N"), document);
    lock.execute();
    if (lock.affectedRows() != 1)
        return std::nullopt;
    return DocumentState{lock.value(0).toString(), lock.value(1).toInt()};
}

// The order's sold slabs, slab by slab through the slab number's index, reserved again by it and
// back in their materials' stock; returns the order's slabs that were no longer sold by it (freed,
// deleted or sold by another document) and so did not change. A sold slab the upgrade left held by
// no document (several documents of an earlier version listed it) goes back by the earlier rule,
// with the order that lists it, which then holds it as its sale would have.
QSet<QString> reserveSoldSlabs(db::Transaction& tr, int document) {
    db::Statement returning(tr, QStringLiteral(
        "SELECT CODPRO, COALESCE(QTDE_M2, 0) FROM CHAPA WHERE NUMERO = :N AND STATUS = '2' "
        "AND (C_VENDA = :D OR C_VENDA IS NULL)"));
    db::Statement reserve(tr, QStringLiteral(
        "UPDATE CHAPA SET STATUS = '1', C_VENDA = :D WHERE NUMERO = :N AND STATUS = '2' "
        "AND (C_VENDA = :D OR C_VENDA IS NULL)"));
    purchasing_stock::SlabAreaMoves back;
    QSet<QString> unmoved;
    for (const QString& n : slabsHeldBy(tr, document)) {
        if (n.isEmpty())
            continue;   // an item without a slab
        returning.bind(QStringLiteral("N"), n);
        returning.bind(QStringLiteral("D"), document);
        returning.openCursor();
        while (returning.fetch())
            back.entered(returning.value(0).toInt(), returning.value(1).toDouble());
        returning.closeCursor();
        reserve.bind(QStringLiteral("N"), n);
        reserve.bind(QStringLiteral("D"), document);
        reserve.execute();
        if (reserve.affectedRows() == 0)
            unmoved.insert(n);
    }
    back.apply(tr);
    return unmoved;
}

// A quote's slabs reserved by it: those it holds stay so, those free are taken again; a slab
// another document holds is left to it.
void reserveQuoteSlabs(db::Transaction& tr, int document) {
    db::Statement reserve(tr, QStringLiteral(
        "UPDATE CHAPA SET STATUS = '1', C_VENDA = :D WHERE NUMERO = :N AND (STATUS = '0' OR (STATUS = '1' AND C_VENDA = :D))"));
    for (const QString& n : slabsHeldBy(tr, document)) {
        if (n.isEmpty())
            continue;
        reserve.bind(QStringLiteral("N"), n);
        reserve.bind(QStringLiteral("D"), document);
        reserve.execute();
    }
}

// The reserved slabs the quote lists that the upgrade left held by no document (several quotes of
// an earlier version listed them): by the earlier rule, its cancel frees them.
void freeUnheldSlabs(db::Transaction& tr, int document) {
    db::Statement free(tr, QStringLiteral("UPDATE CHAPA SET STATUS = '0' WHERE NUMERO = :N AND STATUS = '1' AND C_VENDA IS NULL"));
    for (const QString& n : slabsHeldBy(tr, document)) {
        if (n.isEmpty())
            continue;
        free.bind(QStringLiteral("N"), n);
        free.execute();
    }
}

void runForDocument(db::Transaction& tr, const QString& sql, int document) {
    db::Statement st(tr, sql);
    st.bind(QStringLiteral("N"), document);
    st.execute();
}

// What the work reads (the document's items and instalments, the slabs' status) decides what it
// writes, so it reads in the posting transaction: a row another workstation is changing is a lock
// conflict, never read as it was before.
template <class Work>
ReservationOutcome inTransaction(db::Database& database, Work work) {
    db::Transaction tr(database, db::TransactionParams::posting(), db::EndAction::Rollback);
    try {
        const ReservationOutcome outcome = work(tr);
        if (outcome == ReservationOutcome::Done)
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

} // namespace

bool hasPayment(db::Transaction& transaction, int document) {
    db::Statement st(transaction, QStringLiteral("SELECT COUNT(*) FROM CONTASR WHERE C_VENDA = :N AND VALOR_PG > 0"));
    st.bind(QStringLiteral("N"), document);
    st.openCursor();
    const bool paid = st.fetch() && st.value(0).toInt() > 0;
    st.closeCursor();
    return paid;
}

ReservationOutcome cancelReservation(db::Database& database, int document) {
    return inTransaction(database, [document](db::Transaction& tr) {
        const auto header = lockHeader(tr, document);
        if (!header)
            return ReservationOutcome::Gone;
        if (header->tipo != QLatin1String("1"))
            return ReservationOutcome::NotAQuote;
        if (hasPayment(tr, document))
            return ReservationOutcome::Paid;
        // Only the slabs this quote holds: one freed at the stock since, and perhaps reserved by
        // another document, or sold by another order, stays as it is.
        runForDocument(tr, QStringLiteral("UPDATE CHAPA SET STATUS = '0', C_VENDA = NULL WHERE C_VENDA = :N AND STATUS = '1'"),
                       document);
        freeUnheldSlabs(tr, document);
        runForDocument(tr, QStringLiteral("DELETE FROM MOVIMENTO1 WHERE N_VENDAS = :N"), document);
        runForDocument(tr, QStringLiteral("DELETE FROM MOVIMENTO WHERE CODIGO = :N"), document);
        return ReservationOutcome::Done;
    });
}

ReservationOutcome returnToReservation(db::Database& database, int document, const std::optional<DocumentState>& consulted,
                                       DocumentState* written, const QSet<QString>& missingWhenConsulted) {
    return inTransaction(database, [document, &consulted, written, &missingWhenConsulted](db::Transaction& tr) {
        const auto header = lockHeader(tr, document);
        if (!header)
            return ReservationOutcome::Gone;
        // The order the window shows, not one saved or rewritten since at another workstation.
        if (consulted && !(*header == *consulted))
            return ReservationOutcome::Changed;
        // The instalments locked, so that no receipt lands on one between the check and the delete.
        runForDocument(tr, QStringLiteral("UPDATE CONTASR SET C_VENDA = C_VENDA WHERE C_VENDA = :N"), document);
        if (hasPayment(tr, document))
            return ReservationOutcome::Paid;
        if (!writtenOffInstalments(tr, document).empty())
            return ReservationOutcome::WrittenOff;
        // Other orders' rows that named its receivables are decided again once they are gone.
        const QList<receivables::CommissionDay> commissionDays = receivables::commissionDaysOfOrder(tr, document);
        for (const char* table : {"CONTASR", "COMISSOES", "COMIARQ"})
            runForDocument(tr, QStringLiteral("DELETE FROM %1 WHERE C_VENDA = :N").arg(QString::fromLatin1(table)), document);
        receivables::decideCommissionRows(tr, commissionDays);
        if (header->tipo != QLatin1String("2")) {
            // A quote stays a quote: its slabs are reserved, and nothing else changes; the window's
            // next save finds it as consulted.
            reserveQuoteSlabs(tr, document);
            if (written)
                *written = *header;
            return ReservationOutcome::Done;
        }
        // A slab already missing from the stock when the order was consulted is left aside; one the
        // order still sold then and no longer does changed since.
        if (!(reserveSoldSlabs(tr, document) - missingWhenConsulted).isEmpty())
            return ReservationOutcome::SlabChanged;
        // A new version: a window that loaded the order saves nothing over the quote it became.
        runForDocument(tr, QStringLiteral("UPDATE MOVIMENTO SET TIPO = '1', VERSAO = COALESCE(VERSAO, 0) + 1 WHERE CODIGO = :N"),
                       document);
        if (written)
            *written = DocumentState{QStringLiteral("1"), header->version + 1};
        return ReservationOutcome::Done;
    });
}

} // namespace orders_products
