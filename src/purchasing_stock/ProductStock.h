#pragma once

#include <QString>

namespace db { class Database; }

namespace purchasing_stock {

// Hand corrections of one product's stock columns. Each is one statement that changes exactly the
// product's row and is committed at once; a balance that grows is added to in SQL, so a receipt or
// an order posted meanwhile at another workstation is never overwritten. A value its column cannot
// hold is told with its field named; a refusal or a product that is gone shows "Houve erro na
// gravação!"; both return false.
namespace productstock {

// The current balance as counted; the forecast balance follows from the stored forecasts.
bool setBalance(db::Database& database, int product, double balance);
bool setMinimum(db::Database& database, int product, double minimum);
bool setUnit(db::Database& database, int product, const QString& unit);
// Adds a received quantity: as it came (gross) or less the product's loss percentage (net).
// The forecast balance is left as it was.
bool addReceived(db::Database& database, int product, double quantity, bool netOfLoss);
// The four forecasts (15, 30, 60 and 90 days) and the forecast balance they give.
bool setForecasts(db::Database& database, int product, double prev15, double prev30, double prev60,
                  double prev90);

} // namespace productstock

} // namespace purchasing_stock
