#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <QValidator>

class QLineEdit;

namespace ui {

enum class CharCase { Normal, Upper, Lower };

// True when the database's character set (WIN1252) can hold the character.
bool fitsWin1252(QChar c);
// The first character of the text the database cannot hold, with its low surrogate when it has
// one (emoji); empty when all fit.
QString firstForeignCharacter(const QString& text);
// The text with '?' in place of each character the database cannot hold (an emoji counts as
// one), as a conversion to the workstation's code page does: for texts that come from outside.
QString fitToWin1252(const QString& text);
// The message a control shows when it refuses such a character.
QString foreignCharacterMessage(const QString& character);
// The text without the characters the database cannot hold; those are listed in removed, each
// once, in the order they came.
QString withoutForeignCharacters(const QString& text, QStringList* removed = nullptr);
// The message for the characters left out of a text typed or pasted (one or several).
QString foreignCharactersMessage(const QStringList& characters);

// Whether a box given the input would hold more digits before its decimal separator than the limit
// (0: none) and more than its text holds now.
bool tooManyDigits(const QString& input, int maxIntegerDigits, const QLineEdit* box);

// The longest text a box may take when it is searched for anywhere in a column that wide: the
// "%" on each side of it take their room in the bound pattern, which the database refuses when
// it passes the column.
constexpr int containsSearchLength(int columnWidth) { return columnWidth - 2; }
// The width of an integer column compared as text (its sign and ten digits).
inline constexpr int kIntegerAsTextWidth = 11;

// Upper or lower case letter by letter, leaving a letter alone when its other case has no place in
// WIN1252 (the micro sign) or is more than one letter.
QString applyCharCase(const QString& text, CharCase charCase);

// The validator of the system's text controls: applies their character case and leaves out the
// characters the database cannot hold, keeping the rest of what was typed or pasted, and tells
// what it left out through refused() so that the control can say why. Its parent is the line edit
// it serves.
class TextInputValidator : public QValidator {
    Q_OBJECT
public:
    explicit TextInputValidator(QObject* parent = nullptr) : QValidator(parent) {}
    void setCharCase(CharCase charCase) { charCase_ = charCase; }
    CharCase charCase() const { return charCase_; }
    // A box of a number column takes no more digits before the decimal separator than the column
    // holds (0: no limit); an edit that would add one is refused, one that removes some is not.
    void setMaxIntegerDigits(int digits) { maxIntegerDigits_ = digits; }
    State validate(QString& input, int& pos) const override;

signals:
    void refused(const QString& characters) const;   // their message, ready to be shown

private:
    CharCase charCase_ = CharCase::Normal;
    int maxIntegerDigits_ = 0;
};

} // namespace ui
