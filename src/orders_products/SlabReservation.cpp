#include "orders_products/SlabReservation.h"

#include "orders_products/SlabStatuses.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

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

// The slab of each item of the document whose status is still `from` changes to `to`, slab by slab
// through the slab number's index; returns how many of the document's slabs were not in that
// status (or not in the stock) and so did not change.
int moveHeldSlabs(db::Transaction& tr, int document, const QString& from, const QString& to) {
    const QSet<QString> numbers = slabsHeldBy(tr, document);
    db::Statement move(tr, QStringLiteral("UPDATE CHAPA SET STATUS = :TO WHERE NUMERO = :NUMERO AND STATUS = :FROM"));
    move.bind(QStringLiteral("TO"), to);
    move.bind(QStringLiteral("FROM"), from);
    int unmoved = 0;
    for (const QString& n : numbers) {
        if (n.isEmpty())
            continue;   // an item without a slab
        move.bind(QStringLiteral("NUMERO"), n);
        move.execute();
        if (move.affectedRows() == 0)
            ++unmoved;
    }
    return unmoved;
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
        // A slab that is no longer reserved was sold by another order since, or freed or deleted
        // at the stock: it stays as it is, and nothing of the stock is left to give back.
        moveHeldSlabs(tr, document, slabstatus::kReserved, slabstatus::kFree);
        runForDocument(tr, QStringLiteral("DELETE FROM MOVIMENTO1 WHERE N_VENDAS = :N"), document);
        runForDocument(tr, QStringLiteral("DELETE FROM MOVIMENTO WHERE CODIGO = :N"), document);
        return ReservationOutcome::Done;
    });
}

ReservationOutcome returnToReservation(db::Database& database, int document, const std::optional<DocumentState>& consulted,
                                       DocumentState* written) {
    return inTransaction(database, [document, &consulted, written](db::Transaction& tr) {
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
        for (const char* table : {"CONTASR", "COMISSOES", "COMIARQ"})
            runForDocument(tr, QStringLiteral("DELETE FROM %1 WHERE C_VENDA = :N").arg(QString::fromLatin1(table)), document);
        if (moveHeldSlabs(tr, document, slabstatus::kSold, slabstatus::kReserved) > 0)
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
