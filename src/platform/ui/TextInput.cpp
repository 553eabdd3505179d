#include "platform/ui/TextInput.h"

namespace ui {

namespace {

// The characters WIN1252 places at 0x80-0x9F; the rest of the set is Latin-1.
constexpr char16_t win1252Extras[] = {
    0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x017D,
    0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x017E, 0x0178};

} // namespace

bool fitsWin1252(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return true;
    for (char16_t e : win1252Extras)
        if (e == u)
            return true;
    return false;
}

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

QString foreignCharacterMessage(const QString& character) {
    return QStringLiteral("O caractere \"%1\" não pode ser gravado no banco de dados e foi recusado.").arg(character);
}

QString applyCharCase(const QString& text, CharCase charCase) {
    if (charCase == CharCase::Normal)
        return text;
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out[i];
        const QChar changed = charCase == CharCase::Upper ? c.toUpper() : c.toLower();
        if (changed != c && fitsWin1252(changed))
            out[i] = changed;
    }
    return out;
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
