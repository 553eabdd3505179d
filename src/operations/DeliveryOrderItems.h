#pragma once

#include "shell/KeyCounters.h"

#include <QDate>
#include <QString>

#include <optional>

namespace db {
class Database;
class Transaction;
}

namespace operations {

// A delivery order's items shown and edited as the logged user's work rows (X_MOVITEMP), one per
// item, in the order of the items. Every column of an item travels through its work row and back,
// so a rewritten item is the item that was shown: the order item it came from (I_VENDAS), the
// document type (TIPO), the payment condition (COND_PGTO), the product's unit (UN) and the
// commissions included; the product line travels in LINHA.
namespace delivery_items {

// Replaces the owner's work rows with the items of the delivery order, in the caller's transaction;
// returns how many there are.
int load(db::Transaction& transaction, int owner, int codigo);

// What the window shows of the delivery order being saved.
struct Header {
    int codigo = 0;
    QString customerCode, customerName;
    QDate date;                          // the items take the delivery order's date
    std::optional<QString> seller;       // the name chosen; none: the stored one stays
    std::optional<QString> architect;
};

struct Saved {
    double valor = 0;   // MOVENTREGA.VALOR: the sum of the items' totals
    int items = 0;
};

// Saves an exceptional delivery order (FINAL '1') from the owner's work rows: its header, the sum
// of the items, all its items deleted and written again, in one transaction, so that a failure
// anywhere leaves the delivery order as it was. A value one of its columns cannot hold is refused
// with an OperationRefusal before anything is written; a delivery order deleted meanwhile, or not
// exceptional, too. Two workstations saving the same one at once: the second waits for the first
// for a moment, then is refused (a db::Error with the text for the user).
Saved rewrite(db::Database& database, int owner, const Header& header, const shell::LockRetry& retry = {});

} // namespace delivery_items

} // namespace operations
