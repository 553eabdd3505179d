#pragma once

#include "platform/export/TableWriter.h"

#include <QString>

namespace exporting {

// The table on the system's clipboard as tab-separated lines, as a spreadsheet takes a paste:
// header lines, titles, rows, footer lines. A cell's tabs and line breaks become blanks, and a
// text that a spreadsheet would take for a formula gets a leading apostrophe.
class ClipboardWriter : public TableWriter {
public:
    void begin(const QVector<ColumnInfo>& columns, const QStringList& headerLines) override;
    void addRow(const QVector<Cell>& cells) override;
    void finish(const QStringList& footerLines) override;

private:
    void addLine(const QStringList& fields);

    QString text_;
};

} // namespace exporting
