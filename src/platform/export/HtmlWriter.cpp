/*
 * Writes the export as an HTML page, piece by piece, with no rows kept in memory. begin writes the
 * head, the header lines and the column titles, and leaves the table body open; addRow adds one
 * row to it; finish closes the tags and commits the sink. They must be called in that order, with
 * finish once at the end. The columns kept by begin tell addRow which cells to align to the right.
 */
#include "platform/export/HtmlWriter.h"

#include "platform/export/DelimitedWriter.h"

namespace exporting {

namespace {

QString escaped(const QString& text) {
    // Escaping comes first: done after the replacements, it would turn the <br> tags into visible
    // text. "\r\n" is replaced before '\n' so that it gives one break and leaves no stray '\r'.
    QString out = text.toHtmlEscaped();
    out.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    out.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return out;
}

} // namespace

HtmlWriter::HtmlWriter(const QString& path, bool boldTitles) : sink_(path), boldTitles_(boldTitles) {}

void HtmlWriter::begin(const QVector<ColumnInfo>& columns, const QStringList& headerLines) {
    columns_ = columns;
    const QString title = headerLines.isEmpty() ? QStringLiteral("Exportação") : headerLines.first();
    // Both values go into a single arg call, which fills the places in one pass, so a title
    // containing "%2" is not itself filled in.
    QString out = QStringLiteral(
        "<!DOCTYPE html>\n<html lang=\"pt-BR\">\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n"
        "<style>\ntable { border-collapse: collapse; }\nth, td { border: 1px solid #999; padding: 2px 6px; }\n"
        "th { font-weight: %2; }\ntd.n { text-align: right; }\n</style>\n</head>\n<body>\n")
        .arg(escaped(title), boldTitles_ ? QStringLiteral("bold") : QStringLiteral("normal"));
    for (const QString& line : headerLines)
        out += QStringLiteral("<p>%1</p>\n").arg(escaped(line));
    out += QStringLiteral("<table>\n<thead>\n<tr>");
    for (const ColumnInfo& c : columns)
        out += QStringLiteral("<th>%1</th>").arg(escaped(c.title));
    out += QStringLiteral("</tr>\n</thead>\n<tbody>\n");
    sink_.write(out);
}

void HtmlWriter::addRow(const QVector<Cell>& cells) {
    QString out = QStringLiteral("<tr>");
    // Cells are matched to columns by position, so a row must not hold more cells than begin was
    // given columns.
    for (int i = 0; i < cells.size(); ++i)
        out += (columns_[i].numeric ? QStringLiteral("<td class=\"n\">") : QStringLiteral("<td>")) +
               // A spreadsheet opening the page would take "=..." in a text for a live formula.
               escaped(cells[i].kind == CellKind::Text ? neutralizeFormula(cells[i].text) : cells[i].text) +
               QStringLiteral("</td>");
    out += QStringLiteral("</tr>\n");
    sink_.write(out);
}

void HtmlWriter::finish(const QStringList& footerLines) {
    QString out = QStringLiteral("</tbody>\n</table>\n");
    for (const QString& line : footerLines)
        out += QStringLiteral("<p>%1</p>\n").arg(escaped(line));
    out += QStringLiteral("</body>\n</html>\n");
    sink_.write(out);
    sink_.commit();
}

} // namespace exporting
