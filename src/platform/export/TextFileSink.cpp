/*
 * Writes an export's text as UTF-8 through a QSaveFile, and turns a failed open, write or commit
 * into an ExportError.
 */
#include "platform/export/TextFileSink.h"

#include "platform/export/ExportError.h"

#include <QDir>

namespace exporting {

QString cannotWriteMessage(const QString& path, const QString& reason) {
    return QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
        .arg(QDir::toNativeSeparators(path), reason);
}

TextFileSink::TextFileSink(const QString& path) : file_(path) {
    if (!file_.open(QIODevice::WriteOnly))
        fail();
}

void TextFileSink::write(const QString& text) { writeBytes(text.toUtf8()); }

void TextFileSink::writeBytes(const QByteArray& bytes) {
    if (file_.write(bytes) != bytes.size())
        fail();
}

void TextFileSink::commit() {
    if (!file_.commit())
        fail();
}

// The reason is read before cancelWriting(), as a later call on the file may replace it; the
// target keeps its earlier content.
void TextFileSink::fail() {
    const QString reason = file_.errorString();
    file_.cancelWriting();
    throw ExportError(cannotWriteMessage(file_.fileName(), reason));
}

} // namespace exporting
