/*
 * Packs rows into large memory blocks, each row being a table of offsets, one per column, followed
 * by its non-null values back to back. A row arrives either as the engine's message or as a list
 * of QVariants; both ways reserve the most room the row could need, write into it, then lower
 * used_ to what was really filled. Reading goes from the row pointer through the offset table to
 * the value's bytes and a decoder. The columns must be set first, since they fix the width of the
 * offsets and the size of the widest row.
 */
#include "platform/db/RowStore.h"

#include "platform/text/WallClock.h"

#include <ibase.h>

#include <QDateTime>
#include <QStringEncoder>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace db {

namespace {

// An offset of all ones marks a null, so no value may start there; kNarrowNull is the same mark in
// two bytes.
constexpr std::uint32_t kNull = 0xFFFFFFFFu;
constexpr std::uint16_t kNarrowNull = 0xFFFFu;
constexpr size_t kBlock = 1u << 20;


// The engine's day and time numbers: days since 17 November 1858, ten-thousandths of a second.
ISC_DATE engineDate(const QDate& d) { return static_cast<ISC_DATE>(QDate(1858, 11, 17).daysTo(d)); }
// 00:00:01.500 is 1500 milliseconds and so 15000 engine units.
ISC_TIME engineTime(const QTime& t) { return static_cast<ISC_TIME>(t.msecsSinceStartOfDay()) * 10; }

// The text a value holds, without a copy when it is one.
QString textOf(const QVariant& v) { return v.typeId() == QMetaType::QString ? *static_cast<const QString*>(v.constData()) : v.toString(); }

// The room a value's text can take in UTF-8: at most three bytes for each UTF-16 unit.
size_t utf8Room(const QVariant& v) {
    return v.typeId() == QMetaType::QString ? static_cast<size_t>(static_cast<const QString*>(v.constData())->size()) * 3
                                            : static_cast<size_t>(v.toString().size()) * 3;
}

// The range is tested on the double, before the cast, because converting an out-of-range double to
// an integer is undefined. For a short, 40000 is above 32767 and gives false.
template <typename T>
bool putInteger(char* at, double value) {
    if (value < static_cast<double>(std::numeric_limits<T>::min()) ||
        value > static_cast<double>(std::numeric_limits<T>::max()))
        return false;
    const T n = static_cast<T>(value);
    std::memcpy(at, &n, sizeof n);
    return true;
}

// Writes one non-null value in the column's own layout; false when it cannot be held exactly.
bool encodeValue(const Column& c, const QVariant& v, char* at, size_t* bytes) {
    switch (c.sqlType) {
    case SQL_VARYING:
    case SQL_TEXT: {
        size_t size = 0;
        if (c.charSet == 1 /* OCTETS */) {
            const QByteArray data = v.toByteArray();
            size = static_cast<size_t>(data.size());
            if (size > 32765)
                return false;
            std::memcpy(at + 2, data.constData(), size);
        } else {
            // Written as UTF-8 straight into the row (room for it was reserved).
            QStringEncoder utf8(QStringEncoder::Utf8);
            // The text starts two bytes in, leaving room for its length, which is known only after
            // encoding.
            size = static_cast<size_t>(utf8.appendToBuffer(at + 2, textOf(v)) - (at + 2));
            if (size > 32765)
                return false;
        }
        const auto len = static_cast<unsigned short>(size);
        std::memcpy(at, &len, 2);
        *bytes = 2u + len;
        return true;
    }
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64: {
        // Scaled numbers are kept only when the stored integer gives the value back exactly.
        const double factor = powerOfTen(-c.scale);
        const double scaledValue = v.typeId() == QMetaType::Double ? v.toDouble() * factor
                                                                   : static_cast<double>(v.toLongLong()) * factor;
        // With scale -2 the factor is 100: 12.5 becomes 1250 and passes, 0.125 becomes 12.5 and is
        // refused. 1.1 gives 110.00000000000001 in doubles and is refused too. NaN fails because
        // it differs from itself. Up to 9.0e15 a double still holds every integer exactly.
        if (scaledValue != std::nearbyint(scaledValue) || std::abs(scaledValue) > 9.0e15)
            return false;
        // A value that is not a double went through toLongLong and may have lost its fraction: the
        // text "12.5" gives 0 there, which does not divide back to 12.5.
        if (c.scale != 0 && std::nearbyint(scaledValue) / factor != v.toDouble())
            return false;
        *bytes = c.length;
        if (c.sqlType == SQL_SHORT)
            return putInteger<short>(at, scaledValue);
        if (c.sqlType == SQL_LONG)
            return putInteger<ISC_LONG>(at, scaledValue);
        return putInteger<ISC_INT64>(at, scaledValue);
    }
    case SQL_DOUBLE:
    case SQL_D_FLOAT: {
        const double d = v.toDouble();
        std::memcpy(at, &d, sizeof d);
        *bytes = sizeof d;
        return true;
    }
    case SQL_TIMESTAMP: {
        const QDateTime dt = v.typeId() == QMetaType::QDate ? text::wallClock(v.toDate()) : v.toDateTime();
        // A text is refused even when it reads as a moment, since the row would give back a date
        // and not the text.
        if (!dt.isValid() || v.typeId() == QMetaType::QString)
            return false;
        const ISC_TIMESTAMP ts{engineDate(dt.date()), engineTime(dt.time())};
        std::memcpy(at, &ts, sizeof ts);
        *bytes = sizeof ts;
        return true;
    }
    default:
        return false;   // blobs, single floats, dates and times of their own: kept decoded
    }
}

} // namespace

// Works in two passes: the first adds up an upper bound for the row, the second encodes into the
// reserved room. A null result, for a wrong number of values or one that cannot be encoded, leaves
// no part of the row in the store.
const char* RowStore::addValues(const QVector<QVariant>& values) {
    const QVector<Column>& cols = *columns_;
    const int n = static_cast<int>(cols.size());
    if (values.size() != n)
        return nullptr;
    size_t bound = static_cast<size_t>(n) * offsetBytes();
    for (int i = 0; i < n; ++i) {
        if (isNullValue(values[i]))
            continue;
        bound += isTextColumn(cols[i]) ? 2 + (cols[i].charSet == 1 ? static_cast<size_t>(values[i].toByteArray().size())
                                                                    : utf8Room(values[i]))
                                       : cols[i].length;
    }
    // Rounded here as reserve rounds it, so that the subtractions below give back exactly what was
    // taken: 21 becomes 24.
    const size_t reserved = (bound + 7) & ~size_t(7);
    char* row = reserve(reserved);
    std::uint32_t pos = static_cast<std::uint32_t>(n * offsetBytes());
    for (int i = 0; i < n; ++i) {
        std::uint32_t off = kNull;
        if (!isNullValue(values[i])) {
            size_t bytes = 0;
            if (!encodeValue(cols[i], values[i], row + pos, &bytes)) {
                // The reservation is the last one in the current block, so lowering used_ by it
                // drops the half-written row.
                used_ -= reserved;
                return nullptr;
            }
            off = pos;
            pos += static_cast<std::uint32_t>(bytes);
            // narrow_ was chosen from the columns' widths, but a posted text may be longer than
            // its column. Past this point an offset would no longer fit in two bytes or would read
            // as null.
            if (narrow_ && pos >= kNarrowNull) {
                used_ -= reserved;
                return nullptr;
            }
        }
        setOffset(row, i, off);
    }
    used_ -= reserved - ((pos + 7) & ~std::uint32_t(7));
    return row;
}

// Offsets take two bytes each when every row of the columns fits in 64 KiB, four otherwise.
std::uint32_t RowStore::offsetAt(const char* row, int column) const {
    if (narrow_) {
        std::uint16_t off;
        std::memcpy(&off, row + static_cast<size_t>(column) * sizeof off, sizeof off);
        // Widened to kNull, so that callers test for one mark whatever the width.
        return off == kNarrowNull ? kNull : off;
    }
    std::uint32_t off;
    std::memcpy(&off, row + static_cast<size_t>(column) * sizeof off, sizeof off);
    return off;
}

void RowStore::setOffset(char* row, int column, std::uint32_t offset) const {
    if (narrow_) {
        const auto off = offset == kNull ? kNarrowNull : static_cast<std::uint16_t>(offset);
        std::memcpy(row + static_cast<size_t>(column) * sizeof off, &off, sizeof off);
    } else {
        std::memcpy(row + static_cast<size_t>(column) * sizeof offset, &offset, sizeof offset);
    }
}

char* RowStore::reserve(size_t bytes) {
    bytes = (bytes + 7) & ~size_t(7);
    // Only the last block is written to; the tail of the one before stays unused. Earlier rows
    // keep their addresses, because a growing vector moves the pointers and not the arrays they
    // own.
    if (blocks_.empty() || used_ + bytes > blockSize_) {
        // A row larger than kBlock gets a block of its own size.
        const size_t size = std::max(kBlock, bytes);
        blocks_.push_back(std::unique_ptr<char[]>(new char[size]));   // no zero-filling: every byte is written before it is read
        blockSizes_.push_back(size);
        blockSize_ = size;
        used_ = 0;
    }
    char* p = blocks_.back().get() + used_;
    used_ += bytes;
    return p;
}

// Copies each non-null value and notes where it starts. With two-byte offsets, a four-byte integer
// and the text "AB" give offsets 4 and 8: the table takes 4 bytes, the integer 4, the text 2 for
// its length and 2 for its letters. The row ends at 12 and keeps 16.
const char* RowStore::add(const char* message) {
    const QVector<Column>& cols = *columns_;
    const int n = static_cast<int>(cols.size());
    // Room for the widest row this message can give; what the row does not use is handed back.
    char* row = reserve(maxRowBytes_);
    std::uint32_t pos = static_cast<std::uint32_t>(n * offsetBytes());
    for (int i = 0; i < n; ++i) {
        const Column& c = cols[i];
        std::uint32_t off = kNull;
        if (!isNullInMessage(c, message)) {
            off = pos;
            const char* p = message + c.offset;
            if (isTextColumn(c)) {
                const auto len = static_cast<unsigned short>(textLength(c, p));
                std::memcpy(row + pos, &len, 2);
                std::memcpy(row + pos + 2, textStart(c, p), len);
                pos += 2 + len;
            } else {
                std::memcpy(row + pos, p, c.length);
                pos += c.length;
            }
        }
        setOffset(row, i, off);
    }
    used_ -= maxRowBytes_ - ((pos + 7) & ~std::uint32_t(7));
    return row;
}

// The vector is pointed to, not copied, so it must outlive the store and stay unchanged while rows
// are held: they carry no layout of their own. Lengths 4 and 20 give 6 + 22 = 28 bytes of data,
// and with two offsets of two bytes a widest row of 32.
void RowStore::setColumns(const QVector<Column>* columns) {
    columns_ = columns;
    maxRowBytes_ = 0;
    if (!columns_)
        return;
    size_t data = 0;
    for (const Column& c : *columns_)
        data += c.length + 2;
    // Tested with two-byte offsets, the layout in question; staying below the mark keeps a real
    // offset from reading as null.
    narrow_ = static_cast<size_t>(columns_->size()) * 2 + data < kNarrowNull;
    maxRowBytes_ = (static_cast<size_t>(columns_->size()) * offsetBytes() + data + 7) & ~size_t(7);
}

bool RowStore::isNull(const char* row, int column) const { return offsetAt(row, column) == kNull; }

std::optional<QDate> RowStore::day(const char* row, int column) const {
    const Column& c = (*columns_)[column];
    if (!holdsDays(c))
        return std::nullopt;
    const std::uint32_t off = offsetAt(row, column);
    return off == kNull ? QDate() : decodeDay(c, row + off);
}

// The row has what the message had, for a blob its identifier and not its contents, which is why a
// transaction is handed on to the decoder.
QVariant RowStore::value(const char* row, int column, Transaction* blobTransaction) const {
    const std::uint32_t off = offsetAt(row, column);
    if (off == kNull)
        return QVariant();
    const Column& c = (*columns_)[column];
    const char* p = row + off;
    if (isTextColumn(c)) {
        unsigned short len;
        std::memcpy(&len, p, 2);
        return decodeText(c, p + 2, len);
    }
    return decodeFixed(c, p, blobTransaction);
}

void RowStore::clear() {
    // Resizing an empty list to one would add a null block that reserve would then write into.
    if (!blocks_.empty()) {
        blocks_.resize(1);
        blockSizes_.resize(1);
        // The last block may have been larger than the first; keeping its size would let reserve
        // run past the end of the one kept.
        blockSize_ = blockSizes_[0];
    }
    used_ = 0;
}

} // namespace db
