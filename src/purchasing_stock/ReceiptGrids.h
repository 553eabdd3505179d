#pragma once

#include "purchasing_stock/PurchaseDocument.h"

#include <QMap>

#include <functional>

class QWidget;

namespace db { class Query; }
namespace ui {
class DbGrid;
class Edit;
class Form;
class MaskEdit;
}

namespace purchasing_stock {

// The two grids both receipt windows open with: the order received (EvDBGrid3D1) and its items
// (DBGrid2), with their columns.
ui::DbGrid* receiptDocumentGrid(QWidget* parent, db::Query* document);
ui::DbGrid* receiptItemsGrid(QWidget* parent, db::Query* items);

// Runs `choose` when the user chooses an item: a click on a row (the one the grid stands on too),
// a key that moves to another row, or a key let go in the list (on the row it stands on too). The items read again after a write are no choice: the entry
// boxes keep what they show, so that a receipt emptied after its write is not offered again.
void onItemChosen(ui::Form* window, ui::DbGrid* items, const std::function<void()>& choose);

// Runs `show` when the user takes up the order in the document grid: a click, a column entered, a
// key let go there.
void onDocumentTakenUp(ui::Form* window, ui::DbGrid* document, const std::function<void()>& show);
// Shows the order's receipt: "Data da Entrada:" its DATA_MOVIMENTO (today while it has none), "N.
// da Nota:" its N_NOTA.
void showReceiptOf(db::Query& document, ui::MaskEdit* entryDate, ui::Edit* invoice);

// The window's entries that a refusal may name.
using RefusalBoxes = QMap<PurchaseRefusal::Box, QWidget*>;

// Runs a write of the receipt rules for a receipt window: a refusal is shown as it stands, with the
// focus then on the entry it names, a database failure as "Houve erro na gravação!" with the
// engine's text kept for support. True when the write was done.
bool runReceiptWrite(const std::function<void()>& write, const RefusalBoxes& boxes = {});

} // namespace purchasing_stock
