#pragma once

#include <QString>

#include <optional>

namespace db { class Transaction; }

namespace orders_products {

// A percentage taken off (or, negative, added to) the prices of many items of the document at
// once: the items of one product line, every active item, or the items the user marked. The marks
// live in X_MOVITEMP.MARCADO, apart from the item's brand (MARCA), which the printouts and the
// stored document keep.
namespace allitems {

// Which rows the percentage changes: a product line ("Todos": every line below the inactive "5"),
// or, with no line chosen, the marked rows.
enum class LineFilter { Marked, All, RawMaterial, Resale, Service, Labour };

bool changes(LineFilter filter, const QString& linha, bool marked);

struct ItemAmounts {
    double precoUnit = 0;    // PRECO_UNIT
    double totalVista = 0;   // TOTAL_VISTA
    double totalPrazo = 0;   // TOTAL_PRAZO, the surcharge amount
};

// The amounts less p per cent, each rounded to cents. A marked item's price loses the reduction
// rounded to whole reais first (half to even), as the shop quotes marked items in round amounts.
ItemAmounts applyPercent(const ItemAmounts& amounts, double p, bool markedItem);

// What stops the percentage: a user held to surcharges may only type a negative one.
std::optional<QString> percentRefusal(double p, bool onlySurcharges);

inline const QString kOnlySurcharges = QStringLiteral("Desconto não autorizado");

// Applies p to the owner's rows that the filter takes, in the caller's transaction (the caller
// commits all of them at once); the marks of the changed rows are cleared. Returns how many rows
// changed.
int applyToWorkRows(db::Transaction& transaction, int owner, double p, LineFilter filter);

} // namespace allitems

} // namespace orders_products
