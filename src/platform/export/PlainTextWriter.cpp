/*
 * Lays the export out as aligned text columns. Widths are known only after the last row, so begin
 * and addRow just collect texts and widen widths_, and finish opens the file, pads each row
 * through line and commits. The titles are stored as the first row and so count towards the widths
 * like any other.
 */
#include "platform/export/PlainTextWriter.h"

#include "platform/export/DelimitedWriter.h"
#include "platform/export/TextFileSink.h"

namespace exporting {

PlainTextWriter::PlainTextWriter(const QString& path) : path_(path) {}

void PlainTextWriter::begin(const QVector<ColumnInfo>& columns, const QStringList& headerLines) {
    columns_ = columns;
    headerLines_ = headerLines;
    QStringList titles;
    for (const ColumnInfo& c : columns) {
        titles.append(onOneLine(c.title));
        widths_.append(static_cast<int>(titles.back().size()));
    }
    rows_.append(titles);
}

void PlainTextWriter::addRow(const QVector<Cell>& cells) {
    QStringList texts;
    for (int i = 0; i < cells.size(); ++i) {
        // A line break left in the text would split the row and spoil the alignment of the columns
        // after it.
        texts.append(onOneLine(cells[i].text));
        widths_[i] = qMax(widths_[i], static_cast<int>(texts.back().size()));
    }
    rows_.append(texts);
}

QString PlainTextWriter::line(const QStringList& texts) const {
    QString out;
    for (int i = 0; i < texts.size(); ++i) {
        if (i > 0)
            out += QLatin1Char(' ');
        // Titles follow the same rule as values: with a width of 6, "Qtd" over a numeric column
        // gets three blanks before it.
        out += columns_[i].numeric ? texts[i].rightJustified(widths_[i]) : texts[i].leftJustified(widths_[i]);
    }
    // Padding of the last columns is cut, so a row of empty cells ends up as an empty line.
    while (out.endsWith(QLatin1Char(' ')))
        out.chop(1);
    return out + QLatin1Char('\n');
}

void PlainTextWriter::finish(const QStringList& footerLines) {
    TextFileSink sink(path_);
    for (const QString& l : headerLines_)
        sink.write(l + QLatin1Char('\n'));
    for (const QStringList& row : rows_)
        sink.write(line(row));
    for (const QString& l : footerLines)
        sink.write(l + QLatin1Char('\n'));
    sink.commit();
}

} // namespace exporting
