#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Database;
}

namespace registers {

struct RecalculationOutcome {
    int updated = 0;
    QStringList skipped;   // "code - description" of the products left as they were
};

// Recomputes the sale price of every slab whose cost is in that currency (ORIGEM '2' dollars,
// '3' euros) from its stored columns and the quote, all in one transaction: every price or none.
// A product whose markup is 100 or more, or whose cost base is 0 or less, is skipped. A write
// that fails throws db::Error after everything was undone.
RecalculationOutcome recalculateImportedSlabs(db::Database& database, const QString& origem, double quote);

} // namespace registers
