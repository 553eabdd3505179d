/*
 * Keeps text within what WIN1252 and a column's digit limit allow. For each edit, validate() drops
 * the foreign characters and corrects the cursor, then applies the character case, and checks the
 * digits of the result last. The digit count last let through is kept on the line edit, not in the
 * validator.
 */
#include "platform/ui/TextInput.h"

#include "platform/text/Format.h"

#include <QLineEdit>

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
        // Steps over the low surrogate, so a pair gives one mark: "a", an emoji and "b" become
        // "a?b".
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

QString withoutForeignCharacters(const QString& text, QStringList* removed) {
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (fitsWin1252(text[i])) {
            kept += text[i];
            continue;
        }
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const QString character = text.mid(i, pair ? 2 : 1);
        if (pair)
            ++i;
        // The character is left out even when the caller passes no list to collect it.
        if (removed && !removed->contains(character))
            removed->append(character);
    }
    return kept;
}

QString foreignCharactersMessage(const QStringList& characters) {
    // Expects at least one character; validate() calls it only after finding one.
    if (characters.size() == 1)
        return foreignCharacterMessage(characters.first());
    QStringList quoted;
    for (const QString& c : characters)
        quoted << QStringLiteral("\"%1\"").arg(c);
    return QStringLiteral("Os caracteres %1 não podem ser gravados no banco de dados e foram deixados de fora; "
                          "o restante foi mantido.")
        .arg(quoted.join(QStringLiteral(", ")));
}

QValidator::State TextInputValidator::validate(QString& input, int& pos) const {
    if (!firstForeignCharacter(input).isEmpty()) {
        // Only the characters the database cannot hold go; a paste keeps the rest of its text.
        QStringList removed;
        // The cursor moves back by what was dropped before it: in "abЖcd" with the cursor at 4,
        // "abЖc" keeps three characters, so it lands at 3.
        const qsizetype before = withoutForeignCharacters(input.left(pos)).size();
        input = withoutForeignCharacters(input, &removed);
        pos = static_cast<int>(before);
        emit refused(foreignCharactersMessage(removed));
    }
    // The cursor is not recomputed after this, which relies on the case change keeping the text's
    // length.
    input = applyCharCase(input, charCase_);
    // Without a line edit as parent the cast gives null, and the limit then holds with no regard
    // to earlier digits.
    return tooManyDigits(input, maxIntegerDigits_, qobject_cast<const QLineEdit*>(parent())) ? Invalid : Acceptable;
}

bool tooManyDigits(const QString& input, int maxIntegerDigits, const QLineEdit* box) {
    if (maxIntegerDigits <= 0)
        return false;
    // The line edit holds the edit already while it asks: the digits it held before are those it
    // was last let through with, kept on the box.
    static const char* const held = "digitsHeld";
    const int digits = text::integerDigitCount(input);
    // With a limit of 3 and 5 digits held, an edit down to 4 passes and 4 is kept; going back to 5
    // is then refused. A box with no count kept yet reads as 0.
    if (digits > maxIntegerDigits && (!box || digits > box->property(held).toInt()))
        return true;
    // Reached only by edits let through, so a refused one leaves the earlier count standing.
    if (box)
        const_cast<QLineEdit*>(box)->setProperty(held, digits);
    return false;
}

} // namespace ui
