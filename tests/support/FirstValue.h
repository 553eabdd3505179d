#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace db { class Database; }

namespace testsupport {

// The first column of the first row of a statement, read in a transaction of its own (committed
// data only); null when there is no row.
QVariant firstValue(db::Database& database, const QString& sql);

// Every row of a statement, each a list of its columns' values, read the same way; the values
// given fill the parameters in the order the text names them (:P1, :P2...).
QList<QVariantList> rowsOf(db::Database& database, const QString& sql, const QVariantList& values = {});

// Every row of a statement as text, its columns joined by '|' (a null as "<null>"), read the same
// way: rows two readings must find the same.
QStringList rowsAsText(db::Database& database, const QString& sql);

// The first row of a statement, its columns by name, read the same way; empty when there is none.
QVariantMap firstRow(db::Database& database, const QString& sql);

// Writes a whole file, replacing what it held; false when it cannot.
bool writeWholeFile(const QString& path, const QByteArray& bytes);

} // namespace testsupport
