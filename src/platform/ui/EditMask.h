#pragma once

#include <QChar>
#include <QString>
#include <QVector>

namespace ui {

// An edit mask written the way the system's windows write them: "!99/99/0000;1;_",
// "000\.000\.000\-00;1;_". The first section is the mask: '0' a digit required, '9' a digit
// optional, '#' a digit or sign optional, 'L'/'l' a letter required/optional, 'A'/'a' a letter or
// digit, 'C'/'c' any character, '>' and '<' upper and lower case for what follows ('<>' neither),
// '\' takes the next character as a literal, '_' stands for a blank literal, '!' is accepted and
// changes nothing here, any other character is a literal. The second section, "1" (the default)
// or "0", says whether the literals are part of the text; the third is the character shown in an
// empty position ("_" by default).
class EditMask {
public:
    EditMask() = default;
    explicit EditMask(const QString& mask);

    const QString& source() const { return source_; }
    bool isEmpty() const { return positions_.isEmpty(); }
    bool savesLiterals() const { return saveLiterals_; }
    QChar blank() const { return blank_; }
    int length() const { return static_cast<int>(positions_.size()); }
    bool isLiteral(int position) const { return positions_[position].literal; }
    bool isRequired(int position) const { return positions_[position].required; }

    // The same mask in QLineEdit's notation, which does the typing.
    QString qtInputMask() const { return qtMask_; }
    // The text the system reads from what the control shows: empty positions become spaces;
    // literals only when the mask keeps them.
    QString textFromDisplay(const QString& display) const;
    // No position filled.
    bool isBlank(const QString& display) const;
    // Every required position filled.
    bool isComplete(const QString& display) const;

private:
    struct Position {
        bool literal = false;
        bool required = false;
        QChar literalChar;
    };
    QString source_;
    QString qtMask_;
    QVector<Position> positions_;
    bool saveLiterals_ = true;
    QChar blank_ = QLatin1Char('_');
};

} // namespace ui
