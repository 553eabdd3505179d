#pragma once

#include "platform/export/TableWriter.h"

#include <QStringList>

namespace exporting {

// A rich-text document holding the rows as a table, for word processors, on an A4 page. Column
// widths follow the widest text and are narrowed together to fit the page's width, so the rows
// are kept until finish. The table's borders are stated once per row, not per cell, which keeps
// a long export small.
class RtfWriter : public TableWriter {
public:
    RtfWriter(const QString& path, bool boldTitles, bool landscape = false);
    void begin(const QVector<ColumnInfo>& columns, const QStringList& headerLines) override;
    void addRow(const QVector<Cell>& cells) override;
    void finish(const QStringList& footerLines) override;

    // Text as RTF: control characters escaped, characters beyond ASCII as \'xx (code page 1252)
    // or \uN.
    static QString escape(const QString& text);

private:
    QString rowDefinition() const;
    QString tableRow(const QString& definition, const QStringList& texts, bool titles) const;

    QString path_;
    bool boldTitles_;
    bool landscape_;
    QVector<ColumnInfo> columns_;
    QStringList headerLines_;
    QVector<QStringList> rows_;
    QVector<int> widths_;   // characters
};

} // namespace exporting
