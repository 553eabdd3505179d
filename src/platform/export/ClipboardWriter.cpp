/*
 * Collects a whole table in one string, header lines first, then titles, rows and footer lines,
 * and hands it to the clipboard at the end; begin, addRow and finish must come in that order, once
 * per object, because the string is never emptied.
 */
#include "platform/export/ClipboardWriter.h"

#include "platform/export/DelimitedWriter.h"
#include "platform/export/ExportError.h"

#include <QClipboard>
#include <QGuiApplication>

namespace exporting {

void ClipboardWriter::addLine(const QStringList& fields) {
    QStringList out;
    for (const QString& f : fields)
        out << onOneLine(f);
    text_ += out.join(QLatin1Char('\t')) + QLatin1Char('\n');
}

void ClipboardWriter::begin(const QVector<ColumnInfo>& columns, const QStringList& headerLines) {
    for (const QString& line : headerLines)
        addLine({line});
    QStringList titles;
    for (const ColumnInfo& c : columns)
        titles << c.title;
    addLine(titles);
}

void ClipboardWriter::addRow(const QVector<Cell>& cells) {
    QStringList fields;
    for (const Cell& c : cells)
        fields << (c.kind == CellKind::Text ? neutralizeFormula(c.text) : c.text);
    addLine(fields);
}

void ClipboardWriter::finish(const QStringList& footerLines) {
    for (const QString& line : footerLines)
        addLine({line});
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        throw ExportError(QStringLiteral("Não foi possível usar a área de transferência."));
    // Nothing touches the clipboard before this call, so an export that throws earlier leaves its
    // previous content in place.
    clipboard->setText(text_);
}

} // namespace exporting
