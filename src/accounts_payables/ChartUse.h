#pragma once

namespace db {
class Query;
class Transaction;
}

namespace accounts_payables {

// Whether the chart item the dataset stands on may be deleted: no cash-book movement and no bill
// carries its code. When one does, the user is told and false is returned.
bool chartItemFree(db::Query& chart, db::Transaction& transaction);

} // namespace accounts_payables
