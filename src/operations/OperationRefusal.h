#pragma once

#include <QString>

#include <stdexcept>

namespace operations {

// Work the rules of these windows will not accept, with the words the user reads. Thrown before
// anything is written, so the caller only shows the text and lets the user correct what was typed.
class OperationRefusal : public std::runtime_error {
public:
    explicit OperationRefusal(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

} // namespace operations
