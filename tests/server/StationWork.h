#pragma once

#include "orders_products/OrderPosting.h"
#include "purchasing_stock/SlabReceipt.h"
#include "shell/KeyCounters.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace db { class Database; }

namespace servertest {

// What the shop's database holds before the workstations start: a customer, a cash payment form,
// products with a stock balance, and a slab order with one item per workstation (each item of one
// of the products), so that receipts and sales move the same stock at once.
struct ShopRows {
    int customer = 0;
    int cashForm = 0;
    QList<int> products;
    int slabOrder = 0;
    QList<int> slabItems;      // one per workstation
    QList<int> itemProducts;   // the product of each item
};
ShopRows prepareShop(db::Database& database, int stations, double startStock);

// The arguments a workstation process takes for its share of the work, and back.
QStringList stationArguments(const ShopRows& rows, int station);
ShopRows shopFromArguments(const QStringList& arguments);

// The item typed in the order window: the owner's work rows (one item of the product, at 10 the
// piece), committed as the window does.
void typeItem(db::Database& database, int owner, int product, double quantity);
// A new product quote of the shop's customer, as the order window hands it to the posting.
orders_products::PostingDocument productQuote(const ShopRows& rows);

// One sale as the order window makes it: the owner's work rows typed (one item of the product), a
// quote posted, then the quote turned into a cash order, which moves the stock and draws the
// contract number. hold, when given, runs inside the order's transaction before its commit.
struct Sale {
    int document = 0;
    int contract = 0;
};
Sale sell(db::Database& database, const ShopRows& rows, int owner, int product, double quantity,
          const shell::LockRetry& retry, const orders_products::OrderPosting::BeforeCommit& hold = {});

// One batch of slabs received on the station's item: the product's stock rises by
// slabs x 2 m x 1 m. Tried again while another workstation holds the product's row.
QStringList receive(db::Database& database, const ShopRows& rows, int station, int slabs, const shell::LockRetry& retry);
// That batch as the receipt window hands it over.
purchasing_stock::BatchReceipt batchReceipt(const ShopRows& rows, int station, int slabs);
inline constexpr double kSlabArea = 2.0;

// An approved product purchase order with one item of each of the shop's products, 1000 ordered.
struct ProductOrder {
    int document = 0;
    QList<int> items;   // in the order of ShopRows::products
};
ProductOrder prepareProductOrder(db::Database& database, const ShopRows& rows);

// A stored order of the shop's customer with one item of each of the shop's products (line 2),
// as the order window's posting leaves it.
struct StoredOrder {
    int document = 0;
    QList<int> items;   // MOVIMENTO1.I_VENDAS, in the order of ShopRows::products
};
StoredOrder prepareStoredOrder(db::Database& database, const ShopRows& rows);

// The order consulted at a workstation and one of its items marked for the next delivery manifest:
// the order's items as the owner's work rows, as the quote and order search leaves them.
void consultForManifest(db::Database& database, int owner, int order, int markedItem);

// The generator the workstations draw plain keys from.
inline const QString kKeyGenerator = QStringLiteral("GEN_CONTATOS_ID");

} // namespace servertest
