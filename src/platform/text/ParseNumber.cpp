/*
 * Turns numbers typed in Brazilian notation into double or int. For doubles, toCNotation checks
 * the text and rewrites it, and convert passes the result to std::from_chars, which heeds no
 * locale. parseFloat allows thousand separators and reports failure through ok; strToFloat refuses
 * them and throws. Integers go through Qt's toLongLong instead.
 */
#include "platform/text/BrazilianLocale.h"
#include "platform/text/Format.h"

#include <charconv>
#include <limits>
#include <string>

namespace text {

namespace {

// ASCII digits only, unlike QChar::isDigit: toCNotation narrows what passes here to a char.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Reads "[sign]digits[,digits]" into C notation; the integer digits may be grouped by
// thousand separators when grouping is allowed. Empty on failure.
std::string toCNotation(const QString& input, bool allowGrouping) {
    const QString s = input.trimmed();
    int i = 0;
    std::string out;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) {
        // A "+" is dropped because std::from_chars does not accept one.
        if (s[i] == u'-')
            out += '-';
        ++i;
    }
    int digits = 0;
    int groupLength = 0;
    bool grouped = false;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (isDigit(c)) {
            out += char(c.unicode());
            ++digits;
            ++groupLength;
        } else if (allowGrouping && c == ptbr::thousandSeparator) {
            // The first group has 1-3 digits, every later one exactly 3.
            if (groupLength == 0 || (grouped ? groupLength != 3 : groupLength > 3))
                return {};
            grouped = true;
            groupLength = 0;
        } else {
            break;
        }
    }
    // The last group has no separator after it to trigger the check in the loop, so its length is
    // checked here.
    if (grouped && groupLength != 3)
        return {};
    if (i < s.size() && s[i] == ptbr::decimalSeparator) {
        // ",5" becomes "0.5". The added zero is not counted in digits, so a "," alone is still
        // refused below.
        if (digits == 0)
            out += '0';
        out += '.';
        for (++i; i < s.size() && isDigit(s[i]); ++i) {
            out += char(s[i].unicode());
            ++digits;
        }
    }
    if (i != s.size() || digits == 0)
        return {};
    return out;
}

bool convert(const std::string& c, double& value) {
    if (c.empty())
        return false;
    const auto result = std::from_chars(c.data(), c.data() + c.size(), value);
    // Both tests are needed: ec catches a value out of double's range, ptr a text read only in
    // part.
    return result.ec == std::errc() && result.ptr == c.data() + c.size();
}

} // namespace

double parseFloat(const QString& text, bool* ok) {
    double value = 0;
    const bool good = convert(toCNotation(text, true), value);
    if (ok)
        *ok = good;
    return good ? value : 0.0;
}

double strToFloat(const QString& text) {
    double value = 0;
    if (!convert(toCNotation(text, false), value))
        throw ConversionError::invalidFloat(text);
    return value;
}

int integerDigitCount(const QString& typed) {
    int digits = 0;
    for (const QChar c : typed) {
        if (c == ptbr::decimalSeparator)
            break;
        // Leading zeros do not count, nor do signs and separators: "007" gives 1 and "0,5" gives
        // 0.
        if (isDigit(c) && (digits > 0 || c != u'0'))
            ++digits;
    }
    return digits;
}

int strToInt(const QString& text) {
    bool ok = false;
    // Read as 64 bits and then checked against int, so 2147483648 is refused rather than wrapped.
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw ConversionError::invalidInteger(text);
    return int(value);
}

int strToIntDef(const QString& text, int defaultValue) {
    try {
        return strToInt(text);
    } catch (const ConversionError&) {
        return defaultValue;
    }
}

} // namespace text
