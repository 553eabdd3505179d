#pragma once

#include "platform/export/TableWriter.h"
#include "platform/export/TextFileSink.h"

namespace exporting {

// An HTML page in UTF-8 with the rows as a table; every text is escaped.
class HtmlWriter : public TableWriter {
public:
    HtmlWriter(const QString& path, bool boldTitles);
    void begin(const QVector<ColumnInfo>& columns, const QStringList& headerLines) override;
    void addRow(const QVector<Cell>& cells) override;
    void finish(const QStringList& footerLines) override;

private:
    TextFileSink sink_;
    bool boldTitles_;
    QVector<ColumnInfo> columns_;
};

} // namespace exporting
