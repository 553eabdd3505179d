#pragma once

#include <QHash>
#include <QString>

// The first sheet of an .xlsx file as a spreadsheet program reads it: each cell's value (shared
// strings resolved) and the number format its style gives it.
struct XlsxCell {
    QString type;     // "s" shared string, "n" number, "str"/"inlineStr" text
    QString value;    // the text, or the number as written
    QString format;   // number format code, empty for general
    bool bold = false;
    bool formula = false;
};

struct XlsxSheet {
    QHash<QString, XlsxCell> cells;   // by reference, "B4"
    QByteArray sheetXml;
    bool has(const QString& ref) const { return cells.contains(ref); }
    XlsxCell at(const QString& ref) const { return cells.value(ref); }
};

XlsxSheet readXlsx(const QString& path);
