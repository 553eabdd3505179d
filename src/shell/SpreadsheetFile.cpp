/*
 * Exports rows to a temporary file and then has the system open it, turning an ExportError into a
 * message.
 */
#include "shell/SpreadsheetFile.h"

#include "platform/export/ExportError.h"
#include "platform/export/TemporaryExport.h"
#include "platform/ui/Messages.h"

namespace shell {

QString openAsSpreadsheet(db::Query& rows, const exporting::ExportOptions& options) {
    QString path;
    try {
        path = exporting::exportToTemporaryFile(rows, options);
    } catch (const exporting::ExportError&) {
        ui::Messages::showMessage(QStringLiteral("Não foi possível gravar a planilha na pasta temporária."));
        return {};
    }
    // A failed opening still returns the path, because the file exists; only a failed export gives
    // an empty one.
    if (!exporting::openWithAssociatedProgram(path))
        ui::Messages::showMessage(QStringLiteral("A planilha foi gravada em %1, mas nenhum programa a abriu.").arg(path));
    return path;
}

} // namespace shell
