#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

namespace exporting {

// Every format but the clipboard writes a file; the clipboard takes no path.
enum class Format { Xlsx, Csv, Tsv, Text, Html, Rtf, Dif, Sylk, Clipboard };

// One column of an export, taken from a field of the dataset.
struct ExportColumn {
    QString field;
    QString title;          // empty: the field's display label
    QString displayFormat;  // empty: the field's display format (number masks such as "#,##0.00")
};

// Called as rows are written: rows done so far and the rows to write.
using ProgressFunction = std::function<void(int done, int total)>;

struct ExportOptions {
    Format format = Format::Xlsx;
    QVector<ExportColumn> columns;   // empty: the visible fields of the dataset, in their order
    QStringList headerLines;         // written above the table
    QStringList footerLines;         // written below the table
    bool exportDate = false;         // a line with the moment of the export, above the table
    QDateTime exportedAt;            // that moment; now when invalid
    QString dateFormat = QStringLiteral("dd/MM/yyyy");
    QString timeFormat = QStringLiteral("hh:mm");
    bool boldTitles = true;
    // Document settings (RTF): an A4 page, landscape when asked; the table fits its width.
    bool landscape = false;
    // Spreadsheet settings.
    double columnWidth = 0;          // in characters; 0 fits each column to its contents
    bool pageNumberFooter = false;   // page number at the foot of each printed page
    double margins = -1;             // inches on every side; negative keeps the spreadsheet's own
    ProgressFunction progress;
};

} // namespace exporting
