/*
 * Turns a dataset into an exported table by driving one TableWriter, chosen from the format,
 * through begin, addRow for each row, and finish. ExportTable supplies the column descriptions and
 * the cells, so the writers are never handed the query. The caller's header lines, the optional
 * date line and the footer lines go around the rows.
 */
#include "platform/export/DatasetExport.h"

#include "platform/db/Query.h"
#include "platform/export/ClipboardWriter.h"
#include "platform/export/DelimitedWriter.h"
#include "platform/export/ExportTable.h"
#include "platform/export/HtmlWriter.h"
#include "platform/export/PlainTextWriter.h"
#include "platform/export/RtfWriter.h"
#include "platform/export/SpreadsheetTextWriters.h"
#include "platform/export/XlsxWriter.h"

namespace exporting {

namespace {

// Progress is reported about a hundred times over a long export, and at the end.
int progressStep(int total) { return qMax(1, total / 100); }

} // namespace

std::unique_ptr<TableWriter> makeTableWriter(const QString& path, const ExportOptions& options) {
    switch (options.format) {
    case Format::Xlsx:
        return std::make_unique<XlsxWriter>(path, options);
    case Format::Csv:
        return std::make_unique<DelimitedWriter>(path, QLatin1Char(','));
    case Format::Tsv:
        return std::make_unique<DelimitedWriter>(path, QLatin1Char('\t'));
    case Format::Text:
        return std::make_unique<PlainTextWriter>(path);
    case Format::Html:
        return std::make_unique<HtmlWriter>(path, options.boldTitles);
    case Format::Rtf:
        return std::make_unique<RtfWriter>(path, options.boldTitles, options.landscape);
    case Format::Dif:
        return std::make_unique<DifWriter>(path);
    case Format::Sylk:
        return std::make_unique<SylkWriter>(path);
    case Format::Clipboard:
        return std::make_unique<ClipboardWriter>();
    }
    throw ExportError(QStringLiteral("Formato de exportação desconhecido."));
}

QString exportDateLine(const QDateTime& moment) {
    return QStringLiteral("Exportado em %1").arg(moment.toString(QStringLiteral("dd/MM/yyyy hh:mm")));
}

void exportDataset(db::Query& query, const QString& path, const ExportOptions& options) {
    ExportTable table(query, options);
    // Pending edits are settled and the rows fetched before the count is taken, as that count
    // fixes both the loop's end and the progress total.
    query.checkBrowseMode();
    query.fetchAll();
    const int total = table.rowCount();

    QStringList header = options.headerLines;
    if (options.exportDate)
        header.append(exportDateLine(options.exportedAt.isValid() ? options.exportedAt
                                                                  : QDateTime::currentDateTime()));

    auto writer = makeTableWriter(path, options);
    writer->begin(table.columns(), header);
    // With 1050 rows the step is 10, giving 105 reports; with 40 it is held at 1, since a
    // remainder by 0 is undefined. An empty dataset skips the loop but still gets its titles and
    // footer.
    const int step = progressStep(total);
    for (int row = 0; row < total; ++row) {
        writer->addRow(table.row(row));
        if (options.progress && ((row + 1) % step == 0 || row + 1 == total))
            options.progress(row + 1, total);
    }
    // The clipboard and delimited writers deliver their result only here, so an exception in the
    // loop, even one from the progress callback, skips the delivery.
    writer->finish(options.footerLines);
}

} // namespace exporting
