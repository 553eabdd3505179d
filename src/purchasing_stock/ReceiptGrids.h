#pragma once

class QWidget;

namespace db { class Query; }
namespace ui { class DbGrid; }

namespace purchasing_stock {

// The two grids both receipt windows open with: the order received (EvDBGrid3D1) and its items
// (DBGrid2), with their columns.
ui::DbGrid* receiptDocumentGrid(QWidget* parent, db::Query* document);
ui::DbGrid* receiptItemsGrid(QWidget* parent, db::Query* items);

} // namespace purchasing_stock
