#pragma once

#include "orders_products/OrderPosting.h"

#include <QStringList>

namespace db { class Database; }

namespace servertest {

// Free numbered slabs of a product in the stock: "SLnnnn", count of them from first.
QStringList addFreeSlabs(db::Database& database, int product, int first, int count);
// The slabs typed into the slab window: the owner's work rows, committed as the window does.
void typeSlabs(db::Database& database, int owner, int product, const QStringList& numbers);
// A new slab quote of the customer, as the slab window hands it to the posting.
orders_products::PostingDocument newSlabQuote(int customer, const QString& cashForm);

// server_station slabs <location> <owner> <customer> <cash form> <product> <shared,...> <own,...> [hold <file>]
//   Saves a slab quote of its own slabs, then alters it into a cash order with the shared slabs
//   added, as the slab window's posting does. When the posting is refused (another workstation
//   sold a shared slab first) it takes the shared slabs out and saves the order again. It writes:
//     QUOTE <document>   REFUSED <document> <text>   SOLD <document> <contract> <slab,...>
//   With hold, the order's posting stops inside its transaction before the commit: it writes
//   "HELD <document>", creates the file and waits to be killed.
int runSlabSales(const QStringList& arguments);

} // namespace servertest
