#pragma once

#include "platform/export/TableWriter.h"
#include "platform/export/TextFileSink.h"

namespace exporting {

// Comma- or tab-separated values: UTF-8 with a byte-order mark (so spreadsheets read the
// accents), lines ending in CR LF, a field quoted when it holds the separator, a quote or a line
// break.
class DelimitedWriter : public TableWriter {
public:
    DelimitedWriter(const QString& path, QChar separator);
    void begin(const QVector<ColumnInfo>& columns, const QStringList& headerLines) override;
    void addRow(const QVector<Cell>& cells) override;
    void finish(const QStringList& footerLines) override;

    // One field as written, quoted when needed.
    static QString field(const QString& text, QChar separator);

private:
    void writeLine(const QStringList& fields);

    TextFileSink sink_;
    QChar separator_;
};

// A cell's text kept to its line: line breaks and tabs become blanks.
QString onOneLine(QString text);

// Text that a spreadsheet would take for a formula ("=...", "+...", "-...", "@...") gets a leading
// apostrophe, so opening the file never runs what someone typed into a record.
QString neutralizeFormula(const QString& text);

} // namespace exporting
