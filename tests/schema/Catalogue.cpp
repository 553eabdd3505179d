/*
 * Reads the structure of a Firebird database from its RDB$ system tables into plain maps, so that
 * tests can ask about tables, columns, generators and indexes without further SQL. readCatalogue
 * fills the maps in one pass and the lookups work on that copy, which does not follow later
 * changes to the database. rowCount goes back to the database and uses the catalogue only to check
 * the table's name.
 */
#include "Catalogue.h"

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <stdexcept>

namespace schematest {

bool Catalogue::hasColumn(const QString& table, const QString& name) const {
    return column(table, name) != nullptr;
}

// The pointer leads into this catalogue's own list: it is valid only while the catalogue lives and
// its tables stay unchanged. Names must match exactly, case included.
const Catalogue::Column* Catalogue::column(const QString& table, const QString& name) const {
    const auto t = tables.constFind(table);
    if (t == tables.constEnd())
        return nullptr;
    for (const Column& c : *t)
        if (c.name == name)
            return &c;
    return nullptr;
}

// Only the first column counts: an index on (A, B) answers for A but not for B.
bool Catalogue::hasIndexLedBy(const QString& table, const QString& name) const {
    for (auto i = indexTable.constBegin(); i != indexTable.constEnd(); ++i)
        if (i.value() == table && indexColumns.value(i.key()).value(0) == name)
            return true;
    return false;
}

Catalogue readCatalogue(db::Database& database) {
    Catalogue out;
    // One snapshot for the three queries, so that they describe the same state of the database.
    db::Transaction tr(database, db::TransactionParams::snapshot());

    db::Statement columns(tr, QStringLiteral(
        "SELECT RF.RDB$RELATION_NAME, RF.RDB$FIELD_NAME, F.RDB$FIELD_TYPE, F.RDB$CHARACTER_LENGTH "
        "FROM RDB$RELATION_FIELDS RF "
        "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
        "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND R.RDB$VIEW_BLR IS NULL "
        "ORDER BY RF.RDB$RELATION_NAME, RF.RDB$FIELD_POSITION"));
    columns.openCursor();
    while (columns.fetch()) {
        Catalogue::Column c;
        // The engine pads the names in its system tables with blanks; untrimmed, no lookup would
        // match.
        c.name = columns.value(1).toString().trimmed();
        c.fieldType = columns.value(2).toInt();
        c.characterLength = columns.value(3).toInt();
        out.tables[columns.value(0).toString().trimmed()].append(c);
    }

    db::Statement generators(tr, QStringLiteral(
        "SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    generators.openCursor();
    while (generators.fetch())
        out.generators.insert(generators.value(0).toString().trimmed());

    // Gives one row per indexed column. The order by position makes the appends below rebuild each
    // index's column list in its own order.
    db::Statement indexes(tr, QStringLiteral(
        "SELECT I.RDB$INDEX_NAME, I.RDB$RELATION_NAME, S.RDB$FIELD_NAME "
        "FROM RDB$INDICES I JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
        "WHERE COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0 "
        "ORDER BY I.RDB$INDEX_NAME, S.RDB$FIELD_POSITION"));
    indexes.openCursor();
    while (indexes.fetch()) {
        const QString name = indexes.value(0).toString().trimmed();
        out.indexTable[name] = indexes.value(1).toString().trimmed();
        out.indexColumns[name].append(indexes.value(2).toString().trimmed());
    }
    return out;
}

qint64 rowCount(db::Database& database, const Catalogue& catalogue, const QString& table) {
    if (!catalogue.tables.contains(table))
        throw std::invalid_argument("not a table of the database");
    db::Transaction tr(database, db::TransactionParams::snapshot());
    // A table name cannot be a bound parameter, so it becomes part of the SQL text; hence the
    // check above.
    db::Statement count(tr, QStringLiteral("SELECT COUNT(*) FROM ") + table);
    count.openCursor();
    return count.fetch() ? count.value(0).toLongLong() : 0;
}

} // namespace schematest
