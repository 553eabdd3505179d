#pragma once

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

namespace db { class Database; }

namespace schematest {

// The user tables, columns, generators and indexes of a database, read from the engine's catalogue.
struct Catalogue {
    struct Column {
        QString name;
        int fieldType = 0;       // RDB$FIELDS.RDB$FIELD_TYPE: 8 integer, 27 double, 35 date, 37 varchar, ...
        int characterLength = 0; // texts only
    };
    QMap<QString, QList<Column>> tables;   // in column position order
    QSet<QString> generators;
    QMap<QString, QString> indexTable;      // index name -> table
    QMap<QString, QStringList> indexColumns; // index name -> its columns in order

    bool hasColumn(const QString& table, const QString& column) const;
    const Column* column(const QString& table, const QString& column) const;
    // True when some index of the table starts with the column.
    bool hasIndexLedBy(const QString& table, const QString& column) const;
};

Catalogue readCatalogue(db::Database& database);

// Rows of a table of the catalogue (the name is checked against it before any SQL is built).
qint64 rowCount(db::Database& database, const Catalogue& catalogue, const QString& table);

} // namespace schematest
