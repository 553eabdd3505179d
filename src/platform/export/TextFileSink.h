#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

namespace exporting {

// The file a text format is written to: nothing replaces the target until commit() succeeds.
class TextFileSink {
public:
    explicit TextFileSink(const QString& path);
    void write(const QString& text);
    void writeBytes(const QByteArray& bytes);
    void commit();

private:
    [[noreturn]] void fail();
    QSaveFile file_;
};

// The message for a file that could not be written.
QString cannotWriteMessage(const QString& path, const QString& reason);

} // namespace exporting
