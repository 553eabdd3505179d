#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace schematest {

// What one schema file must create, as listed in tests/schema/expected/<file>.txt:
//   table NAME: COL, COL, ...     (a line that starts with a blank continues the column list)
//   generator NAME
//   row NAME                      (the table holds at least one row)
// '#' starts a comment. Names are compared as the engine stores them, in upper case.
struct ExpectedTable {
    QString name;
    QStringList columns;
};

struct ExpectedSchema {
    QString file;   // base name, e.g. "02_registers"
    QList<ExpectedTable> tables;
    QStringList generators;
    QStringList rowTables;
    QStringList problems;   // lines that could not be read
};

ExpectedSchema parseExpectedSchema(const QString& file, const QString& text);
ExpectedSchema readExpectedSchema(const QString& path);

// The expected files of a folder, in name order.
QStringList expectedSchemaFiles(const QString& folder);

} // namespace schematest
