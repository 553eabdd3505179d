#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace db {

// A column's type as the engine stores it in dialect 1, read from a script's text or from the
// catalogue, so that the two can be compared.
struct ColumnType {
    enum class Kind { Text, Number, Moment, Blob, Other };
    Kind kind = Kind::Other;
    int fieldType = 0;   // RDB$FIELDS.RDB$FIELD_TYPE: 14 char, 37 varchar, 7/8/16 integers, 27 double, ...
    int length = 0;      // texts: characters
    int scale = 0;       // numbers: RDB$FIELD_SCALE (0 or negative)
    int subType = 0;     // blobs

    // The type of a column definition's text ("VARCHAR(30) NOT NULL"); Other when it is not one
    // of the engine's own types (a domain, a computed column).
    static ColumnType fromDefinition(const QString& definition);
    static ColumnType fromCatalogue(int fieldType, int subType, int characterLength, int scale);

    bool operator==(const ColumnType&) const = default;
};

struct ScriptColumn {
    QString name;
    QString definition;  // the text after the name, as the script has it
    ColumnType type;
};

struct ScriptConstraint {
    QString name;        // empty when the script gives none
    QString clause;      // "CONSTRAINT PK_X PRIMARY KEY (A)", as the script has it
};

struct ScriptTable {
    QString name;
    QString statement;   // the whole CREATE TABLE
    QList<ScriptColumn> columns;
    QList<ScriptConstraint> constraints;
};

struct ScriptObject {
    QString name;
    QString table;       // indexes and rows: the table they belong to
    QString statement;
};

// What the schema scripts define, in their order: the one source of a current database's shape.
struct SchemaScripts {
    QList<ScriptTable> tables;
    QList<ScriptObject> generators;
    QList<ScriptObject> indexes;
    QList<ScriptObject> rows;   // the INSERTs that give a new table its first rows

    static SchemaScripts read(const QStringList& files);
    static SchemaScripts parse(const QString& text);
    void append(const SchemaScripts& other);
};

} // namespace db
