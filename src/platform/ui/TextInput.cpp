#include "platform/ui/TextInput.h"

#include "platform/text/Format.h"

namespace ui {

bool fitsWin1252(QChar c) { return text::fitsWin1252(c); }

QString firstForeignCharacter(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (fitsWin1252(text[i]))
            continue;
        if (text[i].isHighSurrogate() && i + 1 < text.size())
            return text.mid(i, 2);
        return text.mid(i, 1);
    }
    return {};
}

QString fitToWin1252(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        out += fitsWin1252(c) ? c : QLatin1Char('?');
    }
    return out;
}

QString foreignCharacterMessage(const QString& character) {
    return QStringLiteral("O caractere \"%1\" não pode ser gravado no banco de dados e foi recusado.").arg(character);
}

QString applyCharCase(const QString& text, CharCase charCase) {
    switch (charCase) {
    case CharCase::Upper:
        return text::upperAsDatabase(text);
    case CharCase::Lower:
        return text::lowerAsDatabase(text);
    case CharCase::Normal:
        break;
    }
    return text;
}

QValidator::State TextInputValidator::validate(QString& input, int& pos) const {
    Q_UNUSED(pos);
    const QString foreign = firstForeignCharacter(input);
    if (!foreign.isEmpty()) {
        emit refused(foreign);
        return Invalid;
    }
    input = applyCharCase(input, charCase_);
    return Acceptable;
}

} // namespace ui
