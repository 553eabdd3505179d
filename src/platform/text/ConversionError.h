#pragma once

#include <QString>

#include <stdexcept>

namespace text {

// A text that is not the number, date or format it was read as. Windows let it reach their
// top-level handler, which shows the message and abandons the command.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}

    QString message() const { return message_; }

    static ConversionError invalidFloat(const QString& text) {
        return ConversionError(QStringLiteral("'%1' não é um valor de ponto flutuante válido").arg(text));
    }
    static ConversionError invalidInteger(const QString& text) {
        return ConversionError(QStringLiteral("'%1' não é um valor inteiro válido").arg(text));
    }
    static ConversionError invalidDate(const QString& text) {
        return ConversionError(QStringLiteral("'%1' não é uma data válida").arg(text));
    }
    static ConversionError invalidDateTime(const QString& text) {
        return ConversionError(QStringLiteral("'%1' não é uma data e hora válida").arg(text));
    }
    static ConversionError invalidFormat(const QString& format) {
        return ConversionError(QStringLiteral("Formato '%1' inválido ou incompatível com o argumento").arg(format));
    }

private:
    QString message_;
};

} // namespace text
