/*
 * Helpers for flag strings, letter case, WIN1252 bytes and zero padding. The case functions for
 * the database change a letter only if fitsWin1252 accepts the result, and toWin1252 searches the
 * same win1252Extras table, so both agree on which characters have a byte.
 */
#include "platform/text/Format.h"

namespace text {

// Positions count from 1; one outside the flags gives an empty string.
QString flagAt(const QString& flags, int position) {
    if (position < 1 || position > flags.size())
        return {};
    return flags.mid(position - 1, 1);
}

bool flagIs(const QString& flags, int position, QChar value) {
    return position >= 1 && position <= flags.size() && flags[position - 1] == value;
}

// Accented letters stay as they are: "ação" becomes "AçãO".
QString upperAscii(const QString& text) {
    QString result = text;
    for (QChar& c : result)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    return result;
}

namespace {

// The characters WIN1252 places at 0x80-0x9F; the rest of the set is Latin-1.
constexpr char16_t win1252Extras[] = {
    0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x017D,
    0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x017E, 0x0178};

QString changeCase(const QString& text, bool upper) {
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out[i];
        const QChar changed = upper ? c.toUpper() : c.toLower();
        // A letter whose other case lies outside the set is kept: the micro sign U+00B5 would
        // become U+039C, which has no byte, whereas U+00FF can become U+0178, one of the extras.
        if (changed != c && fitsWin1252(changed))
            out[i] = changed;
    }
    return out;
}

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

QByteArray toWin1252(const QString& text) {
    // The extras stand at 0x80-0x9F in this order, skipping the five places the set leaves empty.
    static constexpr unsigned char extraBytes[] = {0x80, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89,
                                                   0x8A, 0x8B, 0x8C, 0x8E, 0x91, 0x92, 0x93, 0x94, 0x95,
                                                   0x96, 0x97, 0x98, 0x99, 0x9A, 0x9B, 0x9C, 0x9E, 0x9F};
    // The two tables are read with one index, so an entry added to either needs its partner at the
    // same place in the other.
    static_assert(sizeof extraBytes == sizeof win1252Extras / sizeof win1252Extras[0]);
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out += char(u);
            continue;
        }
        char byte = '?';
        for (size_t i = 0; i < sizeof extraBytes; ++i)
            if (win1252Extras[i] == u)
                byte = char(extraBytes[i]);
        out += byte;
    }
    return out;
}

QString upperAsDatabase(const QString& text) { return changeCase(text, true); }
QString lowerAsDatabase(const QString& text) { return changeCase(text, false); }

QString zeroPad(qint64 value, int width) {
    // Negated as unsigned because the lowest qint64 has no positive counterpart in that type.
    const quint64 magnitude = value < 0 ? quint64(0) - quint64(value) : quint64(value);
    // width counts digits only, and the sign comes on top: -5 with width 3 gives "-005". Longer
    // numbers are not cut.
    const QString digits = QString::number(magnitude).rightJustified(width, u'0');
    return value < 0 ? u'-' + digits : digits;
}

} // namespace text
