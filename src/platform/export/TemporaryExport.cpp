#include "platform/export/TemporaryExport.h"

#include "platform/export/DatasetExport.h"
#include "platform/export/ExportFormats.h"
#include "platform/export/TextFileSink.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <QUrl>

namespace exporting {

QString exportToTemporaryFile(db::Query& query, const ExportOptions& options) {
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/exportacao-XXXXXX.") + formatInfo(options.format).extension);
    file.setAutoRemove(false);
    if (!file.open())
        throw ExportError(cannotWriteMessage(file.fileTemplate(), file.errorString()));
    const QString path = file.fileName();
    file.close();
    try {
        exportDataset(query, path, options);
    } catch (...) {
        QFile::remove(path);
        throw;
    }
    // The writer may have made the file anew with the ordinary permissions: the data stays the
    // user's own, as the temporary file was.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

bool openWithAssociatedProgram(const QString& path) {
    // A file URL, never a command line: the name cannot become part of a command.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace exporting
