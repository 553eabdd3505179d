#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace db { class Transaction; }

namespace orders_products {

// The status of a slab in CHAPA: free, reserved by a saved quote, sold by a saved order.
namespace slabstatus {
inline const QString kFree = QStringLiteral("0");
inline const QString kReserved = QStringLiteral("1");
inline const QString kSold = QStringLiteral("2");
}

// The slabs a stored document holds: the numbers of its items (MOVIMENTO1.N_FABRICANTE), read in the
// caller's transaction. A new document (0) holds none.
QSet<QString> slabsHeldBy(db::Transaction& transaction, int document);

// What a saved slab document does to the slabs of its items, in the caller's transaction.
//
// Each slab moves by one conditional statement whose row count is checked, so two workstations can
// never both take one slab: a slab of the document is reserved (a quote) or sold (an order) only
// when it is free, or reserved by this very document; a slab the stored document held and the
// saved one no longer holds (an item marked for removal, or one the stored document gained at
// another workstation after this copy of it was loaded) is set free when it is still reserved, so
// no slab stays reserved by a document that does not hold it. A slab another document reserved or
// sold meanwhile refuses the whole posting (OrderRefusal) with its number; a number that is not in
// the stock changes nothing. While another workstation holds one of the slabs uncommitted, the
// statement fails at once with a lock conflict and the caller tries again.
struct SlabMoves {
    int document = 0;             // the document's number (for the refusal's words)
    bool order = false;           // sold; reserved otherwise
    QStringList kept;             // the slabs of the document's items
    QSet<QString> held;           // the slabs the stored document held before this save
};
void moveSlabs(db::Transaction& transaction, const SlabMoves& moves);

} // namespace orders_products
