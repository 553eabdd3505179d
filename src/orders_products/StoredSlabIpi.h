#pragma once

#include <QHash>

namespace db {
class Transaction;
}

namespace orders_products {

// The IPI the items of a stored slab document keep beside their stored totals: their ICMS, by the
// item's key (I_VENDAS), where the posting kept it beside TOTAL_VISTA (slabIpiInStoredTotal).
struct StoredSlabIpi {
    // The document records (MOVIMENTO.IPI_ITENS) that it was saved with that IPI in its VALOR and on
    // its rows. One saved by an earlier version records nothing: it kept that IPI out.
    bool counted = false;
    QHash<int, double> beside;
    // What each row and "Total de Vendas:" show on top of the stored item: that IPI where the document
    // counted it, nothing where it did not (its items are shown, and its payment redone, as stored).
    QHash<int, double> shown() const { return counted ? beside : QHash<int, double>{}; }
};
StoredSlabIpi storedSlabIpi(db::Transaction& transaction, int document);

// The mark a save of this version writes on a slab document's header.
inline constexpr const char* kSlabIpiCounted = "S";

} // namespace orders_products
