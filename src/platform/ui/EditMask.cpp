/*
 * Translates the system's edit masks into QLineEdit's notation and reads the typed text back. The
 * constructor splits the mask into sections, then turns the first one into qtMask_ for the line
 * edit and positions_ for the other methods. positions_ has one entry per character shown, so
 * textFromDisplay(), isBlank() and isComplete() compare it with the display index by index.
 */
#include "platform/ui/EditMask.h"

namespace ui {

namespace {

// Characters QLineEdit's mask reads as commands; literals among them are escaped.
bool isQtMaskCommand(QChar c) {
    return QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{};").contains(c);
}

} // namespace

EditMask::EditMask(const QString& mask) : source_(mask) {
    // Sections are separated by ';' not escaped by '\'.
    QString body;
    QStringList rest;
    {
        QString current;
        bool inBody = true;
        for (qsizetype i = 0; i < mask.size(); ++i) {
            const QChar c = mask[i];
            // Keeps the pair whole, so an escaped ';' stays in the mask; the backslash is left in
            // for the second pass below.
            if (inBody && c == QLatin1Char('\\') && i + 1 < mask.size()) {
                current += c;
                current += mask[++i];
                continue;
            }
            if (c == QLatin1Char(';')) {
                if (inBody)
                    body = current;
                else
                    rest << current;
                current.clear();
                inBody = false;
                continue;
            }
            current += c;
        }
        // The last section has no ';' after it. "99/99" alone is all mask and keeps both defaults.
        if (inBody)
            body = current;
        else
            rest << current;
    }
    if (!rest.isEmpty() && !rest[0].isEmpty())
        saveLiterals_ = rest[0] != QLatin1String("0");
    if (rest.size() > 1 && !rest[1].isEmpty())
        blank_ = rest[1][0];

    // Each slot or literal adds one position, while the case commands below add to qtMask_ only;
    // that keeps positions_ in line with the display.
    auto addSlot = [&](QChar qtCommand, bool required) {
        positions_.append({false, required, {}});
        qtMask_ += qtCommand;
    };
    auto addLiteral = [&](QChar c) {
        positions_.append({true, false, c});
        if (isQtMaskCommand(c))
            qtMask_ += QLatin1Char('\\');
        qtMask_ += c;
    };
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        switch (c.unicode()) {
        // Not passed on, because '!' in Qt's notation switches case conversion off.
        case '!':
            break;
        case '\\':
            if (i + 1 < body.size())
                addLiteral(body[++i]);
            break;
        case '>':
            if (i + 1 < body.size() && body[i + 1] == QLatin1Char('<')) {
                ++i;
                qtMask_ += QLatin1Char('!');
            } else {
                qtMask_ += QLatin1Char('>');
            }
            break;
        case '<':
            if (i + 1 < body.size() && body[i + 1] == QLatin1Char('>')) {
                ++i;
                qtMask_ += QLatin1Char('!');
            } else {
                qtMask_ += QLatin1Char('<');
            }
            break;
        // The two notations use these digits the other way round: "!99/99/0000;1;_" becomes
        // "00/00/9999;_", with only the year required.
        case '0': addSlot(QLatin1Char('9'), true); break;
        case '9': addSlot(QLatin1Char('0'), false); break;
        case '#': addSlot(QLatin1Char('#'), false); break;
        case 'L': addSlot(QLatin1Char('A'), true); break;
        case 'l': addSlot(QLatin1Char('a'), false); break;
        case 'A': addSlot(QLatin1Char('N'), true); break;
        case 'a': addSlot(QLatin1Char('n'), false); break;
        case 'C': addSlot(QLatin1Char('X'), true); break;
        case 'c': addSlot(QLatin1Char('x'), false); break;
        case '_': addLiteral(QLatin1Char(' ')); break;
        default: addLiteral(c); break;
        }
    }
    if (!positions_.isEmpty()) {
        qtMask_ += QLatin1Char(';');
        qtMask_ += blank_;
    } else {
        // A mask such as ">" has no positions; clearing keeps qtInputMask() empty whenever
        // isEmpty() is true.
        qtMask_.clear();
    }
}

QString EditMask::textFromDisplay(const QString& display) const {
    if (isEmpty())
        return display;
    // Under "!99/99/0000;1;_" the display "12/3_/____" gives "12/3 /" and four spaces; with "0" as
    // the second section it gives "123" and five spaces.
    QString out;
    for (int i = 0; i < positions_.size(); ++i) {
        const Position& p = positions_[i];
        if (p.literal) {
            if (saveLiterals_)
                out += p.literalChar;
            continue;
        }
        // A short display reads as blanks to the end, so the text length depends on the mask
        // alone.
        const QChar c = i < display.size() ? display[i] : blank_;
        out += c == blank_ ? QLatin1Char(' ') : c;
    }
    return out;
}

// Literals are skipped and positions past the end of the display count as empty. A mask without
// positions gives true for any display.
bool EditMask::isBlank(const QString& display) const {
    for (int i = 0; i < positions_.size(); ++i)
        if (!positions_[i].literal && i < display.size() && display[i] != blank_ && display[i] != QLatin1Char(' '))
            return false;
    return true;
}

// Under "!99/99/0000;1;_" the display "__/__/2024" is complete, as only the year is required, and
// "12/03/20__" is not.
bool EditMask::isComplete(const QString& display) const {
    for (int i = 0; i < positions_.size(); ++i)
        if (positions_[i].required && (i >= display.size() || display[i] == blank_ || display[i] == QLatin1Char(' ')))
            return false;
    return true;
}

} // namespace ui
