#pragma once

// What the order and slab order posting benchmarks share: the shop's ten years ready to sell to
// customer 1 in instalments, the document both post, and the bare statements both postings issue
// alike (the parameters and the customer read, the work rows' totals, the instalments read and the
// receivable and commission rows written per instalment).

#include "orders_products/OrderPosting.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>
#include <vector>

class QTemporaryDir;

namespace db {
class Database;
class Transaction;
}

namespace orderbench {

constexpr int kInstalments = 6;
constexpr int kOwner = 1;   // the user whose work rows are posted

// One statement in a transaction of its own.
void run(db::Database& database, const QString& sql, const QVariantMap& params = {});

// A copy of the shop's ten years in dir, its first customer named CLIENTE with a valid CPF and the
// payment form 1 (BOLETO) in place.
std::unique_ptr<db::Database> shopReadyToSell(const QTemporaryDir& dir);

// kInstalments monthly instalments of value in the owner's payment work rows, from next month.
void addInstalments(db::Database& database, double value);

// An order in instalments (form 1) for customer 1 by seller 1, dated today, typed by OPERADOR.
orders_products::PostingDocument instalmentOrder();

// The bare statements, in a posting's transaction.
void readParametersAndCustomer(db::Transaction& tr, int customer);
// The owner's work rows as the posting reads them; their keys (COD1) and slab numbers.
struct WorkRows {
    std::vector<int> keys;
    QStringList slabNumbers;
};
WorkRows readWorkRows(db::Transaction& tr);
// Each product's commission, discount limit and line, read by its key once per item.
void readProducts(db::Transaction& tr, const std::vector<int>& products);
std::vector<QDate> readInstalmentDues(db::Transaction& tr);
// The items' keys drawn as one block and each work row given its totals and its item's key;
// returns the first key.
int setWorkRowTotals(db::Transaction& tr, const std::vector<int>& keys, double total, double squareMetres);

// What each instalment leaves: the receivable and the seller's commission row, and the
// architect's row when withArchitect.
struct InstalmentRows {
    double instalmentValue = 0;
    double documentValue = 0;
    double sellerCommission = 0;
    bool withArchitect = false;
};
void insertInstalmentRows(db::Transaction& tr, int codigo, const orders_products::PostingDocument& d,
                          const std::vector<QDate>& dues, const InstalmentRows& rows);

} // namespace orderbench
