/*
 * Turns a typed CPF or CNPJ into its punctuated form, judges it and finds who already holds it.
 * The usual path is punctuate, check, then look up the message for the outcome. The checks read
 * digits at fixed positions, so they need text that already carries its punctuation. Positions are
 * 1-based throughout the helpers, and only the holder lookup touches the database.
 */
#include "registers/RegistryNumber.h"

#include "platform/db/Statement.h"

#include <array>
#include <optional>

namespace registers {

namespace {

// Characters first..last (1-based, inclusive) of a text; what lies beyond its end is left out.
QString chars(const QString& text, int first, int last) { return text.mid(first - 1, last - first + 1); }

// A position past the end gives a null character, which equals no digit or separator, so callers
// may probe short texts without testing the length first. Positions start at 1.
QChar charAt(const QString& text, int position) {
    return position <= text.size() ? text[position - 1] : QChar();
}

// The digits found at the given 1-based ranges of a punctuated number, or nothing when a
// position holds anything else.
template <size_t N>
std::optional<QString> digitsAt(const QString& text, const std::array<std::pair<int, int>, N>& ranges) {
    QString digits;
    for (const auto& [first, last] : ranges)
        for (int p = first; p <= last; ++p) {
            const QChar c = charAt(text, p);
            // The range test admits only the ASCII digits. It also rejects the null character
            // charAt gives past the end, so a number cut short yields nothing instead of fewer
            // digits.
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
            digits += c;
        }
    return digits;
}

// Separators become blanks and only the outer ones are trimmed; inner blanks still count in the
// length. "123.456.789-09" becomes "123 456 789 09", 14 characters, while a mask holding only
// blanks and separators becomes empty.
QString withoutPunctuation(QString text, const QString& punctuation) {
    for (QChar c : punctuation)
        text.replace(c, QLatin1Char(' '));
    return text.trimmed();
}

// One check digit: the digits weighted as given, 0 when the remainder modulo 11 is 0 or 1.
QChar checkDigit(const QString& digits, const int* weights) {
    // The loop runs over the digits, so weights must hold at least as many entries as there are
    // digits.
    int sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i)
        sum += digits[i].digitValue() * weights[i];
    const int r = sum % 11;
    // A remainder of 5 gives 11 - 5 = 6. Remainders 0 and 1 would give 11 and 10, which do not fit
    // in one digit, hence the 0.
    return QChar(u'0' + (r < 2 ? 0 : 11 - r));
}

// Punctuating an empty text leaves only separators, "..-" or "../-", and the two leading dots give
// that away.
QString emptiedWhenBlank(const QString& text) {
    return text.startsWith(QLatin1String("..")) ? QString() : text;
}

} // namespace

QString punctuateCpf(const QString& text) {
    const QChar c4 = charAt(text, 4);
    const QChar c10 = charAt(text, 10);
    QString out = text;
    // A dot in position 4 is taken as a sign that the text is punctuated already, and it is kept
    // as it is. Otherwise "12345678909" and "123456789-09" both become "123.456.789-09"; the dash
    // in position 10 only shifts where the last two digits are read.
    if (c4 != QLatin1Char('.')) {
        const QString tail = c10 == QLatin1Char('-') ? chars(text, 11, 12) : chars(text, 10, 11);
        out = chars(text, 1, 3) + u'.' + chars(text, 4, 6) + u'.' + chars(text, 7, 9) + u'-' + tail;
    }
    return emptiedWhenBlank(out);
}

QString punctuateCnpj(const QString& text) {
    const QChar c3 = charAt(text, 3);
    const QChar c9 = charAt(text, 9);
    QString out = text;
    if (c3 != QLatin1Char('.')) {
        const QString head = chars(text, 1, 2) + u'.' + chars(text, 3, 5) + u'.' + chars(text, 6, 8);
        // With the slash already typed, as in "12345678/0001-95", positions 9 to 13 bring the
        // slash along and position 14, the dash, is skipped. Fourteen plain digits take the other
        // branch.
        out = c9 == QLatin1Char('/') ? head + chars(text, 9, 13) + u'-' + chars(text, 15, 16)
                                     : head + u'/' + chars(text, 9, 12) + u'-' + chars(text, 13, 14);
    }
    return emptiedWhenBlank(out);
}

QString cpfCheckDigits(const QString& nineDigits) {
    static const int first[] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int second[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    const QChar d1 = checkDigit(nineDigits, first);
    // The second digit is computed over the first nine plus the first check digit, so the order
    // matters. For 123456789 the sums are 210 (remainder 1, digit 0) and 255 (remainder 2, digit
    // 9), giving "09".
    const QChar d2 = checkDigit(nineDigits + d1, second);
    return QString(d1) + d2;
}

QString cnpjCheckDigits(const QString& twelveDigits) {
    static const int first[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int second[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    const QChar d1 = checkDigit(twelveDigits, first);
    // For 123456780001 the sums are 222 (remainder 2, digit 9) and, with that 9 appended, 237
    // (remainder 6, digit 5), giving "95".
    const QChar d2 = checkDigit(twelveDigits + d1, second);
    return QString(d1) + d2;
}

RegistryCheck checkCpf(const QString& punctuated) {
    const QString bare = withoutPunctuation(punctuated, QStringLiteral(".-"));
    if (bare.isEmpty())
        return RegistryCheck::Empty;
    // The length includes the inner blanks: "123.456.78" counts 10 and is too short, while
    // "123.456.789-" counts 11 and goes on to fail as wrong digits.
    if (bare.size() < 11)
        return RegistryCheck::TooShort;
    // The ranges step over the separators at positions 4, 8 and 12 and collect eleven digits: nine
    // to compute from and two to compare.
    static constexpr std::array<std::pair<int, int>, 4> at{{{1, 3}, {5, 7}, {9, 11}, {13, 14}}};
    const auto digits = digitsAt(punctuated, at);
    if (!digits || cpfCheckDigits(digits->left(9)) != digits->mid(9))
        return RegistryCheck::WrongDigits;
    return RegistryCheck::Valid;
}

RegistryCheck checkCnpj(const QString& punctuated) {
    const QString bare = withoutPunctuation(punctuated, QStringLiteral("./-"));
    if (bare.isEmpty())
        return RegistryCheck::Empty;
    if (bare.size() <= 13)
        return RegistryCheck::TooShort;
    // The separators at positions 3, 7, 11 and 16 are stepped over, leaving twelve digits to
    // compute from and two to compare.
    static constexpr std::array<std::pair<int, int>, 5> at{{{1, 2}, {4, 6}, {8, 10}, {12, 15}, {17, 18}}};
    const auto digits = digitsAt(punctuated, at);
    if (!digits || cnpjCheckDigits(digits->left(12)) != digits->mid(12))
        return RegistryCheck::WrongDigits;
    return RegistryCheck::Valid;
}

QString holderOfNumber(db::Transaction& transaction, const QString& table, const QString& nameColumn,
                       const QString& numberColumn, const QString& number) {
    // Table and column names cannot be bound as parameters, so they are placed in the text; the
    // number itself is bound. Without an order, which of several holders comes back is left to the
    // database.
    db::Statement st(transaction,
                     QStringLiteral("SELECT FIRST 1 %1 FROM %2 WHERE %3 = :N").arg(nameColumn, table, numberColumn));
    st.bind(QStringLiteral("N"), number);
    st.openCursor();
    QString name;
    if (st.fetch())
        name = st.value(0).toString();
    st.closeCursor();
    return name;
}

QString cpfCheckMessage(RegistryCheck check) {
    switch (check) {
    case RegistryCheck::TooShort:
    case RegistryCheck::WrongDigits:
        return QStringLiteral("CPF Inválido !");
    // Valid and Empty both end here, so an empty number is refused without a text to show.
    default:
        return {};
    }
}

QString cnpjCheckMessage(RegistryCheck check) {
    switch (check) {
    case RegistryCheck::TooShort: return QStringLiteral("CNPJ Inválido !");
    case RegistryCheck::WrongDigits: return QStringLiteral("CGC Inválido !");
    default: return {};
    }
}

} // namespace registers
