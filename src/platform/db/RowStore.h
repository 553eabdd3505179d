#pragma once

#include "platform/db/Column.h"

#include <QVariant>
#include <QVector>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace db {

class Transaction;

// Keeps fetched rows compactly: per row a table of offsets, then each value as the engine gave it,
// texts as their length and bytes only (a message lays out every text at its full width, four
// bytes a character). Rows live in large blocks, so fetching does not allocate per row.
class RowStore {
public:
    explicit RowStore(const QVector<Column>* columns = nullptr) { setColumns(columns); }
    void setColumns(const QVector<Column>* columns);

    // Copies the values of a fetched message; the pointer stays valid until clear().
    const char* add(const char* message);
    // Stores a row of values (a posted row) the same way; null when a value cannot be held so
    // (a blob, or a number the column's type would not give back exactly): keep those decoded.
    const char* addValues(const QVector<QVariant>& values);
    QVariant value(const char* row, int column, Transaction* blobTransaction) const;
    bool isNull(const char* row, int column) const;
    // The day of a date or timestamp column (invalid when null); nothing for other columns.
    std::optional<QDate> day(const char* row, int column) const;
    // Drops every row, keeping one block for the next fetch.
    void clear();

private:
    char* reserve(size_t bytes);
    std::uint32_t offsetAt(const char* row, int column) const;
    void setOffset(char* row, int column, std::uint32_t offset) const;
    size_t offsetBytes() const { return narrow_ ? 2 : 4; }

    const QVector<Column>* columns_ = nullptr;
    size_t maxRowBytes_ = 0;
    bool narrow_ = true;
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::vector<size_t> blockSizes_;
    size_t blockSize_ = 0;
    size_t used_ = 0;
};

} // namespace db
