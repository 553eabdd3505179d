#pragma once

#include "purchasing_stock/PurchaseDocument.h"

#include <QDate>
#include <QString>

#include <functional>

namespace db { class Database; }

namespace purchasing_stock {

// The goods receipt of a product order: confirmations record what arrived on each item, a posting
// moves everything confirmed since the last posting into stock, and the settlement closes the
// order. Each is one transaction; a refusal (PurchaseRefusal) or a database error writes nothing.
namespace productreceipt {

// Records a receipt on the item: a quantity above zero adds to the received quantity and value and
// to the quantity waiting for the next posting, and marks the item "X". A customer order number
// above zero is written whatever the quantity; an empty one leaves the item's as it was.
// It draws no key: when the connection falls while its commit is on its way, the failure says that
// whether it was stored cannot be told and names the item to look at.
void confirm(db::Database& database, int document, int item, double quantity, double value, const QString& customerOrder);

// Posts every item marked "X" of the document: its product's stock grows by all that was confirmed
// since the item's last posting, the item is marked "OK", and the invoice number and date are
// stamped on the document. Returns how many items were posted. It draws no key: when the
// connection falls while its commit is on its way, the failure says that whether it was stored
// cannot be told and names the document to look at. beforeCommit, when given, runs inside the
// transaction after everything is written.
int post(db::Database& database, int document, const QString& invoice, const QDate& date,
         const std::function<void()>& beforeCommit = {});

// Whether the ordered and the received quantities of the document's items add up differently.
bool totalsDiffer(db::Database& database, int document);

// Settles the order on the date; with adjust, every item's ordered quantity becomes what it
// received, so that the two totals agree.
void settle(db::Database& database, int document, const QDate& date, bool adjust);

} // namespace productreceipt

} // namespace purchasing_stock
