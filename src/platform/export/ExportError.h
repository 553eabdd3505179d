#pragma once

#include <QString>

#include <stdexcept>

namespace exporting {

// An export that could not be written; the message is for the user.
class ExportError : public std::runtime_error {
public:
    explicit ExportError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    QString message() const { return message_; }

private:
    QString message_;
};

} // namespace exporting
