#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace db {
class Database;
class Query;
class Transaction;
}

namespace purchasing_stock {

// The conditions of the slab stock printouts. Sold slabs are never printed: "all" means free and
// reserved.
struct SlabFilter {
    enum class Status { Free, Reserved, All };
    std::optional<int> product;       // one product; none: every product (the summary)
    Status status = Status::Free;
    std::optional<int> batch;         // NLOTE
    std::optional<int> supplier;      // CODFOR
    QString currency;                 // "Real", "Dolar", "Euro"; empty: any
};

// A batch number as typed: nothing when the box is empty; refused (false) when it is no whole
// number, so it never reaches the statement as text.
bool parseBatch(const QString& typed, std::optional<int>& batch);

// Opens the slab query on the filter, values bound: by number for one product, by product for
// the summary.
void openSlabs(db::Query& query, const SlabFilter& filter);

// The latest quotes (reais per dollar, per euro); 0 when there is none.
struct Rates {
    double dollar = 0;
    double euro = 0;
    // The rate of a slab's currency; nothing for a currency that is none of the three.
    std::optional<double> of(const QString& currency) const;
};
Rates latestRates(db::Transaction& transaction);

// The stock summary into the logged user's rows of X_MOVITEMP, one per product in the order the
// slabs come (product code): the product code, the description of its last slab, the summed area
// COMP x ALTURA, the count of slabs in a known currency, their sale and cost values in reais and
// the mark "R$". A slab in another currency adds only its area. The user's old rows and rows
// without a user are deleted first. Returns the number of slabs read.
int buildSlabSummary(db::Transaction& transaction, db::Query& slabs, const Rates& rates,
                     const std::function<void(int, int)>& progress = {});

// The check list of every free slab, by description and number, into the logged user's rows of
// X_CHAPATEMP (after deleting them and rows without a user); returns the number of rows.
int buildCheckList(db::Transaction& transaction);
void clearCheckList(db::Transaction& transaction);

// Frees a slab only while it is still reserved. False, after telling the user, when it no longer
// is (sold or freed at another workstation meanwhile) or the write failed; nothing is changed then.
bool releaseReservedSlab(db::Database& database, int slab);
// Deletes a slab, in one transaction with its area taken off its product's stock while the slab
// was still in stock (free or reserved; a sold slab moves no stock); false, after telling the
// user, when it could not be deleted (gone already, or the database refused).
bool deleteSlab(db::Database& database, int slab);

} // namespace purchasing_stock
