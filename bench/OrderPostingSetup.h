#pragma once

// What the order and slab order posting benchmarks share: the shop's ten years ready to sell to
// customer 1 in instalments, the document both post, and the statements a plain client needs to
// store the rows both postings store alike (the work rows' item keys, the items, the receivables and
// their commission rows).

#include "PlainClientStatements.h"

#include "orders_products/OrderPosting.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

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

// The fewest statements a plain client needs to store the rows a posting stores, in a posting's
// transaction: no row is read, every row is written once, by one statement per kind of row, each
// kept prepared in kept from one posting to the next.

// The owner's work rows given the keys of the items they become, in their order; the items are then
// copied from them.
void giveWorkRowsTheirItemKeys(classvsbare::PlainClientStatements& kept, db::Transaction& tr);
// The owner's work rows copied into the items of document codigo, with the seller's commission of
// the document on each; slabDocument: ID '1' and no stock taken by the item, otherwise the item's
// quantity (a resale product's stock).
void copyWorkRowsIntoItems(classvsbare::PlainClientStatements& kept, db::Transaction& tr, int codigo, const orders_products::PostingDocument& d, double commission,
                           bool slabDocument);
// The owner's instalments as receivables of document codigo, each with its seller's commission row
// naming it, and its architect's when withArchitect.
struct InstalmentRows {
    double documentValue = 0;
    double sellerCommission = 0;
    bool withArchitect = false;
};
void insertInstalmentRows(classvsbare::PlainClientStatements& kept, db::Transaction& tr, int codigo, const orders_products::PostingDocument& d, const InstalmentRows& rows);

} // namespace orderbench
