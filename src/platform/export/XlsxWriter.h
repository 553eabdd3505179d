#pragma once

#include "platform/export/TableWriter.h"

#include <QHash>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace exporting {

// A spreadsheet (.xlsx): numbers as numbers in the column's format, dates as dates, texts as
// UTF-8. Written beside the target and moved over it only when complete.
class XlsxWriter : public TableWriter {
public:
    XlsxWriter(const QString& path, const ExportOptions& options);
    ~XlsxWriter() override;
    void begin(const QVector<ColumnInfo>& columns, const QStringList& headerLines) override;
    void addRow(const QVector<Cell>& cells) override;
    void finish(const QStringList& footerLines) override;

private:
    lxw_format* numberFormat(const QString& excelFormat);
    void writeText(int row, int col, const QString& text, lxw_format* format);
    void writeLine(const QString& text);
    void check(int error);
    void nextRow();

    QString path_;
    ExportOptions options_;
    QString partialPath_;
    lxw_workbook* workbook_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    lxw_format* bold_ = nullptr;
    lxw_format* date_ = nullptr;
    lxw_format* dateTime_ = nullptr;
    lxw_format* time_ = nullptr;
    QHash<QString, lxw_format*> numberFormats_;
    QVector<ColumnInfo> columns_;
    QVector<lxw_format*> columnFormats_;
    QVector<int> widths_;   // characters of the widest text of each column
    int row_ = 0;
};

} // namespace exporting
