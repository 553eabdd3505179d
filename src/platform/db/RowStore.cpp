#include "platform/db/RowStore.h"

#include <cstdint>
#include <cstring>

namespace db {

namespace {

constexpr std::uint32_t kNull = 0xFFFFFFFFu;
constexpr size_t kBlock = 1u << 20;

std::uint32_t offsetAt(const char* row, int column) {
    std::uint32_t off;
    std::memcpy(&off, row + static_cast<size_t>(column) * sizeof off, sizeof off);
    return off;
}

} // namespace

char* RowStore::reserve(size_t bytes) {
    bytes = (bytes + 7) & ~size_t(7);
    if (blocks_.empty() || used_ + bytes > blockSize_) {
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

const char* RowStore::add(const char* message) {
    const QVector<Column>& cols = *columns_;
    const int n = static_cast<int>(cols.size());
    // Room for the widest row this message can give; what the row does not use is handed back.
    char* row = reserve(maxRowBytes_);
    std::uint32_t pos = static_cast<std::uint32_t>(n) * sizeof(std::uint32_t);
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
        std::memcpy(row + static_cast<size_t>(i) * sizeof off, &off, sizeof off);
    }
    used_ -= maxRowBytes_ - ((pos + 7) & ~std::uint32_t(7));
    return row;
}

void RowStore::setColumns(const QVector<Column>* columns) {
    columns_ = columns;
    maxRowBytes_ = 0;
    if (!columns_)
        return;
    size_t bytes = static_cast<size_t>(columns_->size()) * sizeof(std::uint32_t);
    for (const Column& c : *columns_)
        bytes += c.length + 2;
    maxRowBytes_ = (bytes + 7) & ~size_t(7);
}

bool RowStore::isNull(const char* row, int column) const { return offsetAt(row, column) == kNull; }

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
    if (!blocks_.empty()) {
        blocks_.resize(1);
        blockSizes_.resize(1);
        blockSize_ = blockSizes_[0];
    }
    used_ = 0;
}

} // namespace db
