/*
 * Writes the DIF and SYLK files through a shared base. begin, addRow and finish gather header
 * lines, titles, data and footer lines as rows of Value in file order; finish then asks the
 * subclass's document for the whole file as bytes and saves them. Rows are held until then because
 * both formats state the table's size at the top. The subclasses differ only in how they spell out
 * the rows, and keep no state of their own.
 */
#include "platform/export/SpreadsheetTextWriters.h"

#include "platform/export/DelimitedWriter.h"
#include "platform/export/TextFileSink.h"
#include "platform/text/Format.h"

#include <algorithm>

namespace exporting {

// Up to 15 significant digits hide binary rounding noise: 0.1 + 0.2 goes out as 0.3.
// QString::number ignores the locale, so the decimal mark stays a '.'.
QString SpreadsheetTextWriter::numberText(double value) { return QString::number(value, 'g', 15); }

void SpreadsheetTextWriter::begin(const QVector<ColumnInfo>& columns, const QStringList& headerLines) {
    for (const QString& line : headerLines)
        rows_.append(Row{Value{onOneLine(line)}});
    Row titles;
    for (const ColumnInfo& c : columns)
        titles.append(Value{onOneLine(c.title)});
    // Header and footer lines do not touch width_: each is one cell wide, which its starting value
    // of 1 already covers.
    width_ = std::max(width_, static_cast<int>(titles.size()));
    rows_.append(titles);
}

void SpreadsheetTextWriter::addRow(const QVector<Cell>& cells) {
    Row row;
    for (const Cell& c : cells) {
        // Tested by the cell's kind, not the column's, so a null in a numeric column becomes an
        // empty text. A negative number takes this branch and never gets the apostrophe meant for
        // formulas.
        if (c.kind == CellKind::Number)
            row.append(Value{c.text, true, c.number});
        else   // a text that looks like a formula is not run by the program that opens the file
            row.append(Value{onOneLine(c.kind == CellKind::Text ? neutralizeFormula(c.text) : c.text)});
    }
    width_ = std::max(width_, static_cast<int>(row.size()));
    rows_.append(row);
}

void SpreadsheetTextWriter::finish(const QStringList& footerLines) {
    for (const QString& line : footerLines)
        rows_.append(Row{Value{onOneLine(line)}});
    TextFileSink sink(path_);
    // The footer rows must be in by now, as document writes the row count into the file.
    sink.writeBytes(document(rows_, width_));
    sink.commit();
}

QByteArray DifWriter::document(const QVector<Row>& rows, int width) const {
    auto quotedText = [](const QString& text) {
        QString inner = text;
        // A quote within a text is doubled so that it does not end it: 5" becomes "5""".
        inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        return QLatin1Char('"') + inner + QLatin1Char('"');
    };
    // Each header item takes three lines: its name, a pair of numbers and a text, empty here.
    // VECTORS carries the width and TUPLES the number of rows, header and footer lines included.
    QStringList lines{QStringLiteral("TABLE"),   QStringLiteral("0,1"),        QStringLiteral("\"\""),
                      QStringLiteral("VECTORS"), QStringLiteral("0,%1").arg(width), QStringLiteral("\"\""),
                      QStringLiteral("TUPLES"),  QStringLiteral("0,%1").arg(rows.size()), QStringLiteral("\"\""),
                      QStringLiteral("DATA"),    QStringLiteral("0,0"),        QStringLiteral("\"\"")};
    // BOT opens each row, so rows shorter than width need no padding.
    for (const Row& row : rows) {
        lines << QStringLiteral("-1,0") << QStringLiteral("BOT");
        for (const Value& v : row) {
            if (v.isNumber)
                lines << QStringLiteral("0,") + numberText(v.number) << QStringLiteral("V");
            else
                lines << QStringLiteral("1,0") << quotedText(v.text);
        }
    }
    lines << QStringLiteral("-1,0") << QStringLiteral("EOD");
    return text::toWin1252(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

QByteArray SylkWriter::document(const QVector<Row>& rows, int width) const {
    QStringList lines{QStringLiteral("ID;PTARVO;N;E"), QStringLiteral("B;Y%1;X%2").arg(rows.size()).arg(width)};
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            const Value& v = rows[r][c];
            // Each record names its own row and column, so an empty cell can be left out without
            // shifting the others.
            if (!v.isNumber && v.text.isEmpty())
                continue;
            QString value;
            if (v.isNumber) {
                value = numberText(v.number);
            } else {
                QString inner = v.text;
                // A single ';' would end the field; the text a;b is written as "a;;b".
                inner.replace(QLatin1Char(';'), QStringLiteral(";;"));
                value = QLatin1Char('"') + inner + QLatin1Char('"');
            }
            // Rows and columns count from 1. The value is filled in last, so that a "%1" inside a
            // text is not taken for a place to fill.
            lines << QStringLiteral("C;Y%1;X%2;K%3").arg(r + 1).arg(c + 1).arg(value);
        }
    }
    lines << QStringLiteral("E");
    return text::toWin1252(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

} // namespace exporting
