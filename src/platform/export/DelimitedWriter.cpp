/*
 * Writes a table as separated text, quoting fields where needed, and holds the two text helpers
 * that ClipboardWriter shares. Each line, whether header, titles, row or footer, passes through
 * writeLine to the sink, which finish commits last.
 */
#include "platform/export/DelimitedWriter.h"

#include <QRegularExpression>

namespace exporting {

QString onOneLine(QString text) {
    // The pair goes first so that it becomes one blank; taken singly, its two characters would
    // leave two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (const QChar breaker : {QLatin1Char('\n'), QLatin1Char('\r'), QLatin1Char('\t')})
        text.replace(breaker, QLatin1Char(' '));
    return text;
}

QString neutralizeFormula(const QString& text) {
    if (text.isEmpty())
        return text;
    const QChar c = text.front();
    if (c != QLatin1Char('=') && c != QLatin1Char('+') && c != QLatin1Char('-') && c != QLatin1Char('@'))
        return text;
    // A signed number ("-5", "+1.234,50") is read as that number, never as a formula.
    static const QRegularExpression number(QStringLiteral("^[+-][0-9]+([.,][0-9]+)*$"));
    // "-5" returns unchanged, while "-5+A1" does not match as a whole and becomes "'-5+A1". A lone
    // "-" gets the apostrophe too.
    if (number.match(text).hasMatch())
        return text;
    return QLatin1Char('\'') + text;
}

DelimitedWriter::DelimitedWriter(const QString& path, QChar separator) : sink_(path), separator_(separator) {
    // The UTF-8 byte order mark has to be the first bytes of the output, so it is written before
    // begin can run.
    sink_.writeBytes(QByteArrayLiteral("\xEF\xBB\xBF"));
}

QString DelimitedWriter::field(const QString& text, QChar separator) {
    const bool needsQuotes = text.contains(separator) || text.contains(QLatin1Char('"')) ||
                             text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
    if (!needsQuotes)
        return text;
    QString inner = text;
    // Inner quotes are doubled before the outer pair is added, or that pair would be doubled as
    // well: a"b becomes "a""b".
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

void DelimitedWriter::writeLine(const QStringList& fields) {
    QStringList out;
    out.reserve(fields.size());
    for (const QString& f : fields)
        out.append(field(f, separator_));
    sink_.write(out.join(separator_) + QStringLiteral("\r\n"));
}

void DelimitedWriter::begin(const QVector<ColumnInfo>& columns, const QStringList& headerLines) {
    for (const QString& line : headerLines)
        writeLine({line});
    QStringList titles;
    for (const ColumnInfo& c : columns)
        titles.append(c.title);
    writeLine(titles);
}

void DelimitedWriter::addRow(const QVector<Cell>& cells) {
    QStringList fields;
    fields.reserve(cells.size());
    // Only text cells are checked for formulas, and before quoting, so the apostrophe lands inside
    // the quotes: =A1,B1 in a comma file becomes "'=A1,B1".
    for (const Cell& c : cells)
        fields.append(c.kind == CellKind::Text ? neutralizeFormula(c.text) : c.text);
    writeLine(fields);
}

void DelimitedWriter::finish(const QStringList& footerLines) {
    for (const QString& line : footerLines)
        writeLine({line});
    sink_.commit();
}

} // namespace exporting
