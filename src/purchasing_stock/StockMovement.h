#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

namespace db { class Transaction; }

namespace purchasing_stock {

// Rows done so far and rows to do, for a progress gauge.
using Progress = std::function<void(int done, int total)>;

// The available balance of slab products: area of the slabs received (whatever became of them)
// less the area of the order items, both strictly before a date.
struct AvailableBalance {
    double received = 0;
    double sold = 0;
    double balance() const { return received - sold; }
};
AvailableBalance availableBefore(db::Transaction& transaction, int product, QDate before);

// The slab movement of one product in a period, into the logged user's rows of X_MOV_ESTOQUE1
// (collected) and X_MOV_ESTOQUE2 (shown): an opening row carrying what was received and sold
// before the period and the balance they leave, then the slabs received (kind "1") and one row
// per order with the order's whole area (kind "4"), by date, each with the running available
// balance. Runs in the caller's transaction; returns the number of movement rows.
int buildSlabMovement(db::Transaction& transaction, int product, QDate from, QDate to, const Progress& progress = {});

// Sets the available stock of each slab product (line "1") of the list to what its slabs and
// orders before the date leave; products of other lines keep theirs. One transaction; returns how
// many products were set.
int adjustAvailableStock(db::Transaction& transaction, const QList<int>& products, QDate before,
                         const Progress& progress = {});

// One product of the stock by product.
struct ProductLine {
    int code = 0;
    QString description;
    QString line;   // "1" slab products, counted by area; others by units
    double cost = 0;
    double price = 0;
};

// What a product's receipts, deliveries, sales and manual movements up to a date (inclusive) leave.
struct StockFigures {
    double available = 0;
    double physical = 0;
};
StockFigures stockUpTo(db::Transaction& transaction, const ProductLine& product, QDate upTo);

// The stock by product into the logged user's rows of X_MOV_ESTOQUE2: code, description, physical
// and available stock and their value at cost or at sale price. Returns the number of rows.
int buildStockByProduct(db::Transaction& transaction, const QList<ProductLine>& products, QDate upTo, bool atCost,
                        const Progress& progress = {});

} // namespace purchasing_stock
