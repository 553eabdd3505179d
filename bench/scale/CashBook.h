#pragma once

#include <QString>

namespace db {
class Database;
}

// The shop's money over the ten years, generated after its orders: four accounts, a cash-book row
// (with its credit journal row) for every instalment received, bills from the suppliers paid
// month after month with their cash-book and debit journal rows, the later ones still open,
// transfers between the accounts, post-dated cheques issued, and each account's balance the sum
// of its cash book. Rows agree with the postings the windows make.
namespace scale {

struct ShopSizes;

// The account whose statement the benchmarks read: the bank most receipts go to.
QString mainAccount();

void fillCashBook(db::Database& database, const ShopSizes& sizes);

} // namespace scale
