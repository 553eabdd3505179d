#pragma once

#include <QHash>

#include <optional>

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

// A stored slab document's header figures and its items' stored total (without the IPI kept
// beside them), read as stored.
struct StoredSlabFigures {
    bool marked = false;   // IPI_ITENS: saved by this version
    double items = 0;      // the sum of its items' TOTAL_VISTA
    double discount = 0;   // DESCONTO
    double freight = 0;    // IPI, shown as none when below zero
    double valor = 0;      // VALOR
};
std::optional<StoredSlabFigures> storedSlabFigures(db::Transaction& transaction, int document);

// "Total Geral:" of an unmarked slab document: its stored VALOR, while its items, discount and
// freight come to what it stored. Nothing tells whether an earlier version counted its items' IPI
// in that VALOR or left it out, so it is kept as stored until the document is changed; nothing for
// a marked document, or one whose figures changed, which are valued as this version values them.
std::optional<double> keptStoredValor(const StoredSlabFigures& stored, double sales, double discount, double freight);

} // namespace orders_products
