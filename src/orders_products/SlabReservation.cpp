#include "orders_products/SlabReservation.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QStringList>

#include <optional>

namespace orders_products {

namespace {

// The header locked for this transaction; its TIPO, or nothing when there is no such slab document.
std::optional<QString> lockHeader(db::Transaction& tr, int document) {
    db::Statement lock(tr, QStringLiteral("UPDATE MOVIMENTO SET TIPO = TIPO WHERE CODIGO = :N AND ID = '1' RETURNING TIPO"));
    lock.bind(QStringLiteral("N"), document);
    lock.execute();
    if (lock.affectedRows() != 1)
        return std::nullopt;
    return lock.value(0).toString();
}

// The slab of each item of the document whose status is still `from` changes to `to`, slab by slab
// through the slab number's index.
void moveSlabs(db::Transaction& tr, int document, const char* from, const char* to) {
    QStringList numbers;
    db::Statement items(tr, QStringLiteral("SELECT N_FABRICANTE FROM MOVIMENTO1 WHERE N_VENDAS = :N AND N_FABRICANTE IS NOT NULL"));
    items.bind(QStringLiteral("N"), document);
    items.openCursor();
    while (items.fetch())
        numbers << items.value(0).toString();
    items.closeCursor();
    db::Statement move(tr, QStringLiteral("UPDATE CHAPA SET STATUS = :TO WHERE NUMERO = :NUMERO AND STATUS = :FROM"));
    move.bind(QStringLiteral("TO"), QString::fromLatin1(to));
    move.bind(QStringLiteral("FROM"), QString::fromLatin1(from));
    for (const QString& n : numbers) {
        move.bind(QStringLiteral("NUMERO"), n);
        move.execute();
    }
}

void runForDocument(db::Transaction& tr, const QString& sql, int document) {
    db::Statement st(tr, sql);
    st.bind(QStringLiteral("N"), document);
    st.execute();
}

template <class Work>
ReservationOutcome inTransaction(db::Database& database, Work work) {
    db::Transaction tr(database, db::TransactionParams::readCommitted(), db::EndAction::Rollback);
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
        const auto tipo = lockHeader(tr, document);
        if (!tipo)
            return ReservationOutcome::Gone;
        if (*tipo != QLatin1String("1"))
            return ReservationOutcome::NotAQuote;
        if (hasPayment(tr, document))
            return ReservationOutcome::Paid;
        moveSlabs(tr, document, "1", "0");
        runForDocument(tr, QStringLiteral("DELETE FROM MOVIMENTO1 WHERE N_VENDAS = :N"), document);
        runForDocument(tr, QStringLiteral("DELETE FROM MOVIMENTO WHERE CODIGO = :N"), document);
        return ReservationOutcome::Done;
    });
}

ReservationOutcome returnToReservation(db::Database& database, int document) {
    return inTransaction(database, [document](db::Transaction& tr) {
        if (!lockHeader(tr, document))
            return ReservationOutcome::Gone;
        // The instalments locked, so that no receipt lands on one between the check and the delete.
        runForDocument(tr, QStringLiteral("UPDATE CONTASR SET C_VENDA = C_VENDA WHERE C_VENDA = :N"), document);
        if (hasPayment(tr, document))
            return ReservationOutcome::Paid;
        for (const char* table : {"CONTASR", "COMISSOES", "COMIARQ"})
            runForDocument(tr, QStringLiteral("DELETE FROM %1 WHERE C_VENDA = :N").arg(QString::fromLatin1(table)), document);
        moveSlabs(tr, document, "2", "1");
        runForDocument(tr, QStringLiteral("UPDATE MOVIMENTO SET TIPO = '1' WHERE CODIGO = :N"), document);
        return ReservationOutcome::Done;
    });
}

} // namespace orders_products
