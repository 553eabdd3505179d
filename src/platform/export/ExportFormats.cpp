/*
 * Holds the one table of file formats and looks it up by format or by file name. The other two
 * functions search the list exportFormats returns, so a format added there is found by both.
 */
#include "platform/export/ExportFormats.h"

#include <QFileInfo>

namespace exporting {

const QVector<FormatInfo>& exportFormats() {
    static const QVector<FormatInfo> formats{
        {Format::Xlsx, QStringLiteral("Planilha Excel"), QStringLiteral("xlsx")},
        {Format::Html, QStringLiteral("Página HTML"), QStringLiteral("html")},
        {Format::Rtf, QStringLiteral("Documento Word (RTF)"), QStringLiteral("rtf")},
        {Format::Text, QStringLiteral("Texto"), QStringLiteral("txt")},
        {Format::Csv, QStringLiteral("Separado por vírgulas"), QStringLiteral("csv")},
        {Format::Tsv, QStringLiteral("Separado por tabulações"), QStringLiteral("tsv")},
        {Format::Dif, QStringLiteral("DIF"), QStringLiteral("dif")},
        {Format::Sylk, QStringLiteral("SYLK"), QStringLiteral("slk")},
    };
    return formats;
}

const FormatInfo& formatInfo(Format format) {
    for (const FormatInfo& info : exportFormats())
        if (info.format == format)
            return info;
    // Reached for a format the table does not list, such as Clipboard: the caller gets the first
    // entry, Xlsx.
    return exportFormats().front();
}

bool formatForFileName(const QString& fileName, Format* format) {
    // Only the part after the last dot counts, in any case: "a.b.CSV" gives "csv".
    QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("htm"))
        suffix = QStringLiteral("html");
    for (const FormatInfo& info : exportFormats()) {
        if (info.extension == suffix) {
            // The caller may pass null just to ask whether the extension is known; on false,
            // *format is left as it was.
            if (format)
                *format = info.format;
            return true;
        }
    }
    return false;
}

} // namespace exporting
