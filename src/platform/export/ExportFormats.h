#pragma once

#include "platform/export/ExportOptions.h"

#include <QString>
#include <QVector>

namespace exporting {

// What a save dialog offers for each format.
struct FormatInfo {
    Format format;
    QString name;        // "Planilha Excel"
    QString extension;   // "xlsx", without the dot
    QString filter() const { return QStringLiteral("%1 (*.%2)").arg(name, extension); }
};

// Every format that writes a file, the spreadsheet first.
const QVector<FormatInfo>& exportFormats();
const FormatInfo& formatInfo(Format format);
// The format a file name asks for by its extension; false when none does.
bool formatForFileName(const QString& fileName, Format* format);

} // namespace exporting
