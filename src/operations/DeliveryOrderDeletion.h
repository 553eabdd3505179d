#pragma once

namespace db { class Database; }

namespace operations {

// Deletes a delivery order with all its items in one transaction, or nothing. The order it came
// from is not touched: its items keep their delivered marks. False when the delivery order was
// already gone (deleted at another workstation).
bool deleteDeliveryOrder(db::Database& database, int codigo);

} // namespace operations
