/*
 * Turns the raw bytes of a fetched message into Qt values and tells what kind and range of value a
 * column holds. describeColumns takes types, scales and offsets from the engine's metadata;
 * decodeColumn uses them to test the null flag, find the value and pass it to decodeText or
 * decodeFixed. The offsets fit only a buffer laid out by that same metadata. Code that keeps
 * values in its own layout can call the two decoders directly.
 */
#include "platform/db/Column.h"

#include "platform/db/Blob.h"
#include "platform/db/FbClient.h"
#include "platform/text/WallClock.h"

#include <ibase.h>

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace db {

namespace {

template <typename T>
T load(const char* p) {
    // Copied rather than cast, because p need not be aligned for T.
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// An exact numeric arrives as an integer with a negative scale: raw 12345 at scale -2 is divided
// by 100 and gives the double 123.45. At scale 0 the value stays a qint64, so large integers lose
// no digits.
QVariant scaled(qint64 raw, int scale) {
    if (scale == 0)
        return QVariant::fromValue(raw);
    return QVariant(static_cast<double>(raw) / powerOfTen(-scale));
}

QDate toQDate(ISC_DATE d) {
    unsigned y = 0, m = 0, day = 0;
    fb::util()->decodeDate(d, &y, &m, &day);
    return QDate(static_cast<int>(y), static_cast<int>(m), static_cast<int>(day));
}

QTime toQTime(ISC_TIME t) {
    unsigned h = 0, mi = 0, s = 0, frac = 0;
    fb::util()->decodeTime(t, &h, &mi, &s, &frac);
    // The engine counts fractions in ten-thousandths of a second and QTime in milliseconds: 1234
    // becomes 123, the last digit being dropped.
    return QTime(static_cast<int>(h), static_cast<int>(mi), static_cast<int>(s), static_cast<int>(frac / 10));
}

QString text(const char* p, int len, unsigned charSet) {
    // Latin-1 maps each byte to one character, so arbitrary bytes survive; UTF-8 decoding would
    // replace invalid sequences.
    if (charSet == fb::kCharSetOctets)
        return QString::fromLatin1(p, len);
    return QString::fromUtf8(p, len);
}

} // namespace

DataType Column::dataType() const {
    switch (sqlType) {
    case SQL_TEXT:
    case SQL_VARYING:
        return DataType::String;
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        // A scaled integer counts as Float because scaled() hands it out as a double.
        return scale < 0 ? DataType::Float : DataType::Integer;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return DataType::Float;
    case SQL_TIMESTAMP:
        return DataType::DateTime;
    case SQL_TYPE_DATE:
        return DataType::Date;
    case SQL_TYPE_TIME:
        return DataType::Time;
    case SQL_BLOB:
        return subType == 1 ? DataType::Memo : DataType::Blob;
    case SQL_BOOLEAN:
        return DataType::Boolean;
    default:
        return DataType::Unknown;
    }
}

int Column::size() const {
    if (sqlType == SQL_TEXT || sqlType == SQL_VARYING) {
        // The length counts bytes at the widest character: ten UTF-8 characters reserve 40 bytes,
        // and 40 / 4 gives the 10 back.
        const unsigned bytesPerChar = (charSet == fb::kCharSetUtf8) ? 4 : (charSet == fb::kCharSetUnicodeFss ? 3 : 1);
        return static_cast<int>(length / bytesPerChar);
    }
    return static_cast<int>(length);
}

namespace {

// Digits of the largest value of each integer storage, and that value.
struct IntegerStorage {
    // Digits that fit whatever they are: a short takes 9999 but not 99999, hence 4 although 32767
    // has five.
    int digits;
    double largest;
};

std::optional<IntegerStorage> integerStorage(unsigned sqlType) {
    switch (sqlType) {
    case SQL_SHORT:
        return IntegerStorage{4, 32767.0};
    case SQL_LONG:
        return IntegerStorage{9, 2147483647.0};
    case SQL_INT64:
        return IntegerStorage{18, 9223372036854775807.0};
    default:
        return std::nullopt;
    }
}

bool isFloating(unsigned sqlType) { return sqlType == SQL_DOUBLE || sqlType == SQL_D_FLOAT || sqlType == SQL_FLOAT; }

} // namespace

double powerOfTen(int n) {
    static const double powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9,
                                    1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
    return n >= 0 && n <= 18 ? powers[n] : std::pow(10.0, n);
}

int Column::integerDigits() const {
    if (const auto storage = integerStorage(sqlType))
        return storage->digits + std::min(scale, 0);
    // Tested before isFloating, which accepts SQL_FLOAT too and would give it the digits of a
    // double.
    if (sqlType == SQL_FLOAT)
        return 7 + std::min(scale, 0);
    // A double keeps 15 decimal digits, shared between both sides of the point: scale -2 leaves 13
    // before it, and a column without a scale gets the same 13.
    if (isFloating(sqlType))
        return scale < 0 ? 15 + scale : 13;
    return 0;
}

double Column::largestMagnitude() const {
    // For SQL_LONG at scale -2 this is 2147483647 / 100 = 21474836.47, which is more than the
    // 9999999.99 that seven integer digits alone would reach.
    if (const auto storage = integerStorage(sqlType))
        return storage->largest / powerOfTen(-std::min(scale, 0));
    if (isFloating(sqlType))   // just below the first number with one digit too many
        return std::nextafter(powerOfTen(integerDigits()), 0.0);
    return 0;
}

bool isBlobColumn(const Column& column) { return column.sqlType == SQL_BLOB; }

QVector<Column> describeColumns(Firebird::IMessageMetadata* md) {
    return fb::call([&] {
        fb::Status st;
        const unsigned count = md->getCount(&st);
        QVector<Column> cols;
        cols.reserve(static_cast<int>(count));
        for (unsigned i = 0; i < count; ++i) {
            Column c;
            c.name = QString::fromUtf8(md->getAlias(&st, i)).trimmed();
            c.field = QString::fromUtf8(md->getField(&st, i)).trimmed();
            c.relation = QString::fromUtf8(md->getRelation(&st, i)).trimmed();
            if (c.name.isEmpty())
                c.name = c.field;
            // The lowest bit of the engine's type only flags nullability. It is cleared so that
            // the comparisons with the SQL_ constants match; nullable is read separately below.
            c.sqlType = md->getType(&st, i) & ~1u;
            c.subType = md->getSubType(&st, i);
            c.length = md->getLength(&st, i);
            c.scale = md->getScale(&st, i);
            c.charSet = md->getCharSet(&st, i);
            c.offset = md->getOffset(&st, i);
            c.nullOffset = md->getNullOffset(&st, i);
            c.nullable = md->isNullable(&st, i);
            cols.append(c);
        }
        return cols;
    });
}

// The value at p must not be null: the null flag lies elsewhere in the message and is not looked
// at here. Text types have no case and end in the default, as an invalid variant.
QVariant decodeFixed(const Column& c, const char* p, Transaction* blobTransaction) {
    switch (c.sqlType) {
    case SQL_SHORT:
        return scaled(load<short>(p), c.scale);
    case SQL_LONG:
        return scaled(load<ISC_LONG>(p), c.scale);
    case SQL_INT64:
        return scaled(load<ISC_INT64>(p), c.scale);
    case SQL_FLOAT:
        return QVariant(static_cast<double>(load<float>(p)));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return QVariant(load<double>(p));
    case SQL_TIMESTAMP: {
        const auto ts = load<ISC_TIMESTAMP>(p);
        return text::wallClock(toQDate(ts.timestamp_date), toQTime(ts.timestamp_time));
    }
    case SQL_TYPE_DATE:
        return toQDate(load<ISC_DATE>(p));
    case SQL_TYPE_TIME:
        return toQTime(load<ISC_TIME>(p));
    case SQL_BOOLEAN:
        return QVariant(load<unsigned char>(p) != 0);
    case SQL_BLOB: {
        const auto id = load<ISC_QUAD>(p);
        if (!blobTransaction)
            return QByteArray(p, sizeof(ISC_QUAD));
        const QByteArray data = readBlob(*blobTransaction, id);
        if (c.subType == 1)
            return QString::fromUtf8(data);
        return data;
    }
    default:
        return QVariant();
    }
}

// Keep this list in step with decodeFixed: a type named here without a case there would promise a
// value and give an invalid variant.
bool decodesEveryValue(const Column& c) {
    switch (c.sqlType) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
    case SQL_TIMESTAMP:
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME:
    case SQL_BOOLEAN:
    case SQL_BLOB:
        return true;
    default:
        return isTextColumn(c);
    }
}

bool holdsDays(const Column& c) { return c.sqlType == SQL_TIMESTAMP || c.sqlType == SQL_TYPE_DATE; }

std::optional<QDate> decodeDay(const Column& c, const char* p) {
    switch (c.sqlType) {
    case SQL_TIMESTAMP:
        return toQDate(load<ISC_TIMESTAMP>(p).timestamp_date);
    case SQL_TYPE_DATE:
        return toQDate(load<ISC_DATE>(p));
    default:
        return std::nullopt;
    }
}

QVariant decodeText(const Column& c, const char* p, int length) { return text(p, length, c.charSet); }

QVariant decodeColumn(const Column& c, const char* buffer, Transaction* blobTransaction) {
    // Tested before anything is decoded, since the value bytes of a null column carry no meaning.
    if (isNullInMessage(c, buffer))
        return QVariant();
    const char* p = buffer + c.offset;
    if (isTextColumn(c))
        return decodeText(c, textStart(c, p), textLength(c, p));
    return decodeFixed(c, p, blobTransaction);
}

} // namespace db
