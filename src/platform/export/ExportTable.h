#pragma once

#include "platform/export/ExportOptions.h"

#include <QDateTime>
#include <QString>
#include <QVector>

namespace db { class Query; }

namespace exporting {

enum class CellKind { Empty, Text, Number, Date, DateTime, Time };

// One value as the writers need it: typed for the spreadsheet, and as the text the grid shows.
struct Cell {
    CellKind kind = CellKind::Empty;
    QString text;
    double number = 0;
    QDateTime dateTime;
};

struct ColumnInfo {
    QString title;
    int fieldIndex = -1;
    bool numeric = false;
    QString displayFormat;   // number mask, empty for none
};

// The rows of a dataset seen through the chosen columns. Reads rows by position, so the dataset's
// current row, its scroll handlers and its details are left alone.
class ExportTable {
public:
    ExportTable(db::Query& query, const ExportOptions& options);

    const QVector<ColumnInfo>& columns() const { return columns_; }
    int rowCount() const;
    QVector<Cell> row(int row) const;

private:
    Cell cell(int row, const ColumnInfo& column) const;

    db::Query& query_;
    QString dateFormat_;
    QString dateTimeFormat_;
    QString timeFormat_;
    QVector<ColumnInfo> columns_;
};

} // namespace exporting
