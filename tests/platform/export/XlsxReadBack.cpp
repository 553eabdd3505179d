/*
 * Turns the parts of a workbook back into plain cells. Shared strings and styles are loaded first,
 * as lists in document order, because a cell refers to both by position; the walk over the sheet
 * then resolves each reference as it meets it. A part that cannot be unzipped parses as empty,
 * which gives blank values or no cells rather than an error.
 */
#include "XlsxReadBack.h"

#include "ExportFixture.h"

#include <QStringList>
#include <QVector>
#include <QXmlStreamReader>

namespace {

// The position in the result is the index that cells use, so an empty entry is appended too.
QStringList sharedStrings(const QByteArray& xml) {
    QStringList out;
    QXmlStreamReader r(xml);
    QString current;
    bool inSi = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("si")) {
            inSi = true;
            current.clear();
        } else if (r.isStartElement() && r.name() == QLatin1String("t") && inSi) {
            // Text with mixed formatting is split over several t elements within one si, so the
            // pieces are joined.
            current += r.readElementText();
        } else if (r.isEndElement() && r.name() == QLatin1String("si")) {
            inSi = false;
            out.append(current);
        }
    }
    return out;
}

struct Style {
    QString format;
    bool bold = false;
};

// One pass is enough because a styles part lists numFmts and fonts before cellXfs: both tables are
// filled by the time an xf looks itself up.
QVector<Style> cellStyles(const QByteArray& xml) {
    // Built-in format 14 is the short date; the others used here are written out in numFmts.
    QHash<int, QString> formats{{0, QString()}, {14, QStringLiteral("m/d/yyyy")}};
    QVector<bool> fontBold;
    QVector<Style> styles;
    QXmlStreamReader r(xml);
    // Fonts and xf elements also occur elsewhere in the part, as in cellStyleXfs; counting those
    // would shift the indexes.
    bool inXfs = false, inFonts = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            if (r.name() == QLatin1String("numFmt"))
                formats.insert(r.attributes().value(QLatin1String("numFmtId")).toInt(),
                               r.attributes().value(QLatin1String("formatCode")).toString());
            else if (r.name() == QLatin1String("fonts"))
                inFonts = true;
            else if (inFonts && r.name() == QLatin1String("font"))
                fontBold.append(false);
            else if (inFonts && r.name() == QLatin1String("b"))
                fontBold.back() = true;
            else if (r.name() == QLatin1String("cellXfs"))
                inXfs = true;
            else if (inXfs && r.name() == QLatin1String("xf")) {
                Style s;
                s.format = formats.value(r.attributes().value(QLatin1String("numFmtId")).toInt());
                s.bold = fontBold.value(r.attributes().value(QLatin1String("fontId")).toInt());
                styles.append(s);
            }
        } else if (r.isEndElement()) {
            if (r.name() == QLatin1String("fonts"))
                inFonts = false;
            else if (r.name() == QLatin1String("cellXfs"))
                inXfs = false;
        }
    }
    return styles;
}

} // namespace

XlsxSheet readXlsx(const QString& path) {
    XlsxSheet sheet;
    const QStringList strings = sharedStrings(ExportFixture::unzipped(path, QStringLiteral("xl/sharedStrings.xml")));
    const QVector<Style> styles = cellStyles(ExportFixture::unzipped(path, QStringLiteral("xl/styles.xml")));
    sheet.sheetXml = ExportFixture::unzipped(path, QStringLiteral("xl/worksheets/sheet1.xml"));

    QXmlStreamReader r(sheet.sheetXml);
    QString ref;
    XlsxCell cell;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("c")) {
            ref = r.attributes().value(QLatin1String("r")).toString();
            cell = XlsxCell();
            // A cell without a t attribute is a number by the file format's rule.
            cell.type = r.attributes().hasAttribute(QLatin1String("t"))
                            ? r.attributes().value(QLatin1String("t")).toString()
                            : QStringLiteral("n");
            // A missing s attribute converts to 0, the first style.
            const Style style = styles.value(r.attributes().value(QLatin1String("s")).toInt());
            cell.format = style.format;
            cell.bold = style.bold;
        } else if (r.isStartElement() && r.name() == QLatin1String("f")) {
            cell.formula = true;
        } else if (r.isStartElement() && (r.name() == QLatin1String("v") || r.name() == QLatin1String("t"))) {
            const QString v = r.readElementText();
            // For type "s" the text is an index, so 2 means the third shared string; other types
            // hold the value itself.
            cell.value = cell.type == QLatin1String("s") ? strings.value(v.toInt()) : v;
        } else if (r.isEndElement() && r.name() == QLatin1String("c")) {
            // Stored at the closing tag, once value and formula are known. A cell element without
            // a value is stored as well, so has() tells of the element and not of its content.
            sheet.cells.insert(ref, cell);
        }
    }
    return sheet;
}
