#pragma once

#include "orders_products/OrderPosting.h"

#include <QSet>
#include <QString>

#include <optional>

namespace db {
class Database;
class Transaction;
}

namespace orders_products {

// Giving slabs back outside the posting of the slab order window, each in one posting transaction
// that locks the document first and checks again, inside it, that nothing of it was paid.
enum class ReservationOutcome {
    Done,
    NotAQuote,      // "Cancelar Reserva" of an order
    Paid,           // an instalment of the document has money received
    WrittenOff,     // an instalment was written off or discounted without money (WrittenOffInstalments.h)
    Gone,           // no such slab document (deleted at another workstation)
    SlabChanged,    // a slab the order sold is no longer sold (freed or deleted at another workstation)
    Changed,        // the document is no longer as the window consulted it (saved or rewritten elsewhere)
};

// An instalment of the document with money received (CONTASR.VALOR_PG above zero).
bool hasPayment(db::Transaction& transaction, int document);

// Deletes a saved slab quote (header and items) and frees the slabs it holds: only those it still
// holds reserved ('1' -> '0'), and those it lists that an earlier version reserved and no document
// holds (SlabMoves); a slab freed at the stock since, and perhaps reserved by another document, or
// sold by another order, stays as it is.
ReservationOutcome cancelReservation(db::Database& database, int document);

// Turns a slab order without payments back into a quote: its receivables and its seller and
// architect commission rows are deleted, its sold slabs are reserved again by it ('2' -> '1',
// back in their materials' stock) and the header's TIPO becomes '1'. Number, contract and every
// other header column stay. Every slab of the order must still be sold by it: one freed or deleted
// from the stock at another workstation meanwhile refuses the whole return (SlabChanged), so the
// quote never claims a slab it does not hold; a slab already missing from the stock when the
// window consulted the order (missingWhenConsulted) is left aside. On a quote the return changes no
// document: the slabs of its items are reserved by it (its own stay so, free ones are taken again,
// one another document holds is left to it).
// consulted: the state the window consulted the order in; a document saved or rewritten since at
// another workstation refuses the return (Changed). written: the state the return leaves it in,
// what the window's next save of it must find.
ReservationOutcome returnToReservation(db::Database& database, int document,
                                       const std::optional<DocumentState>& consulted = std::nullopt,
                                       DocumentState* written = nullptr, const QSet<QString>& missingWhenConsulted = {});

} // namespace orders_products
