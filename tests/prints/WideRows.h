#pragma once

// Rows whose every column holds the widest value it can: a text column its full width of "W" (the
// widest letter), a number column its largest value, a text blob lines of "W" words. A printed
// field that cuts any of them is found by rendering a form from such rows.

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace db {
struct Column;
class Transaction;
}

namespace printstest {

// The day every date of the wide rows holds.
inline const QDate kWideDay(2024, 3, 15);

// "W" as many times as the width.
QString wide(int width);
// The largest value of a number column (its integer digits of nines, and cents), "W" filling a
// text column, lines of "W" words for a text blob, kWideDay for a date; null for a one-character
// column (a mark, which the rows set where a form asks for one) and a binary blob.
QVariant widest(const db::Column& column);

// Writes one row of the table, every column at its widest but those given.
void insertWide(db::Transaction& transaction, const QString& table, const QVariantMap& given = {});
// Sets every column of every row of the table at its widest but those given and the ones named.
void widenRows(db::Transaction& transaction, const QString& table, const QVariantMap& given = {},
               const QStringList& keep = {});
// Sets the named columns of every row of the table at their widest.
void widenColumns(db::Transaction& transaction, const QString& table, const QStringList& columns);

} // namespace printstest
