#pragma once

#include <QHash>

namespace db {
class Transaction;
}

namespace orders_products {

// The IPI each item of a stored slab document shows on top of its stored total: its ICMS, by the
// item's key (I_VENDAS), where the posting kept it beside TOTAL_VISTA (slabIpiInStoredTotal). A
// row and "Total de Vendas:" show the stored item with it, as they showed it when it was saved.
// None for a document whose VALOR leaves that IPI out (saved before the rows showed it): its items
// are shown, and its payment redone, as stored.
QHash<int, double> storedSlabIpi(db::Transaction& transaction, int document);

} // namespace orders_products
