#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVector>

#include <cstring>
#include <optional>

namespace Firebird { class IMessageMetadata; }

namespace db {

class Transaction;

// What kind of value a column holds, as a dataset field shows it.
enum class DataType { Unknown, String, Integer, Float, DateTime, Date, Time, Memo, Blob, Boolean };

// One column of a statement's output message: its names and where its value sits in the buffer.
struct Column {
    QString name;        // the alias: the name a dataset field takes
    QString field;       // the underlying column, empty for an expression
    QString relation;    // the table it comes from, empty for an expression
    unsigned sqlType = 0;
    int subType = 0;
    unsigned length = 0; // bytes in the message
    int scale = 0;
    unsigned charSet = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;
    bool nullable = true;

    DataType dataType() const;
    // Characters for a text column, digits otherwise.
    int size() const;
    // For a number column: the digits it holds before the decimal point (NUMERIC(9,2) stored in
    // an integer: 7; a double precision column: 13, what an amount with cents keeps exactly), and
    // the largest magnitude it takes (NUMERIC(9,2): 21474836.47; a double: just below 1e13).
    // 0 for any other column.
    int integerDigits() const;
    double largestMagnitude() const;
};

// Reads the column list of an output message.
QVector<Column> describeColumns(Firebird::IMessageMetadata* metadata);

// The value of one column in a fetched message. Blob columns come back as the blob's id
// (QByteArray of 8 bytes) unless a transaction is given to read them.
QVariant decodeColumn(const Column& column, const char* buffer, Transaction* blobTransaction);

bool isBlobColumn(const Column& column);
inline bool isTextColumn(const Column& column) { return column.sqlType == 448 || column.sqlType == 452; }   // VARYING, TEXT

// The pieces of decoding, for stores that keep values in their own layout.
inline bool isNullInMessage(const Column& column, const char* buffer) {
    short flag;
    std::memcpy(&flag, buffer + column.nullOffset, sizeof flag);
    return flag != 0;
}
// Bytes of text; the blanks that pad a CHAR value to its width are not data.
inline int textLength(const Column& column, const char* value) {
    if (column.sqlType == 448 /* SQL_VARYING */) {
        unsigned short length;
        std::memcpy(&length, value, sizeof length);
        return length;
    }
    int length = static_cast<int>(column.length);
    while (length > 0 && value[length - 1] == ' ')
        --length;
    return length;
}
inline const char* textStart(const Column& column, const char* value) {
    return column.sqlType == 448 /* SQL_VARYING */ ? value + 2 : value;
}
QVariant decodeText(const Column& column, const char* bytes, int length);
QVariant decodeFixed(const Column& column, const char* value, Transaction* blobTransaction);
// Whether the decoders above give a value for every value of the column that is not null (they
// give none for the types they do not know).
bool decodesEveryValue(const Column& column);
// A date or a timestamp column.
bool holdsDays(const Column& column);
// The day of a date or timestamp value, without the timestamp: a local date and time costs the C
// library a look at the time zone's file. Nothing for a column of another type.
std::optional<QDate> decodeDay(const Column& column, const char* value);

// A missing value: an invalid variant or a null one.
inline bool isNullValue(const QVariant& v) { return !v.isValid() || v.isNull(); }

// 10 to the power of n, exactly for the scales of exact numeric columns (0 to 18), without pow().
double powerOfTen(int n);

} // namespace db
