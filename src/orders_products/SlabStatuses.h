#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace db { class Transaction; }

namespace orders_products {

// The status of a slab in CHAPA: free, reserved by a saved quote, sold by a saved order. A slab
// reserved or sold records the document that holds it (CHAPA.C_VENDA); a free slab is held by none.
namespace slabstatus {
inline const QString kFree = QStringLiteral("0");
inline const QString kReserved = QStringLiteral("1");
inline const QString kSold = QStringLiteral("2");
}

// The slabs a stored document lists: the numbers of its items (MOVIMENTO1.N_FABRICANTE), read in
// the caller's transaction. A new document (0) lists none.
QSet<QString> slabsHeldBy(db::Transaction& transaction, int document);

// What a saved slab document does to the slabs of its items, in the caller's transaction.
//
// Each slab moves by one conditional statement whose row count is checked, so two workstations can
// never both take one slab: a slab of the document is reserved (a quote) or sold (an order) only
// when it is free, or reserved by this very document, and then records the document. Every slab
// this document reserved and the saved one no longer lists (an item marked for removal) is set
// free; a slab another document holds is never freed by this one, even when this document's items
// still name it. A slab another document reserved or sold refuses the whole posting (OrderRefusal)
// with its number and that document; a number that is not in the stock changes nothing. A slab
// sold leaves its material's stock (SlabAreaMoves). While another workstation holds one of the
// slabs uncommitted, the statement fails at once with a lock conflict and the caller tries again.
// A slab an earlier version reserved and the upgrade left held by no document (several quotes
// listed it: the data cannot tell which holds it) keeps the earlier rule: a document whose stored
// items listed it takes it, and frees it when it no longer lists it.
struct SlabMoves {
    int document = 0;             // the document's number
    bool order = false;           // sold; reserved otherwise
    QStringList kept;             // the slabs of the document's items
    QSet<QString> listedBefore;   // the slabs its stored items listed before this save
};
void moveSlabs(db::Transaction& transaction, const SlabMoves& moves);

// The slabs a stored document lists that no slab of the stock carries any more (deleted at the slab
// stock window), read in the caller's transaction.
QSet<QString> slabsMissingFromStock(db::Transaction& transaction, int document);

} // namespace orders_products
