#include "platform/text/DecimalDigits.h"

#include "platform/text/BrazilianLocale.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace text::detail {

namespace {

constexpr int guaranteedDigits = 15;
constexpr int exactDigits = 17;

// Adds one to a string of decimal digits ("199" -> "200", "99" -> "100", "" -> "1").
QString incremented(QString digits) {
    int i = digits.size() - 1;
    while (i >= 0 && digits[i] == u'9') {
        digits[i] = u'0';
        --i;
    }
    if (i < 0)
        digits.prepend(u'1');
    else
        digits[i] = QChar(digits[i].unicode() + 1);
    return digits;
}

bool anyNonZero(const QString& digits, int from) {
    for (int i = from; i < digits.size(); ++i)
        if (digits[i] != u'0')
            return true;
    return false;
}

bool roundsUp(const QString& digits, int keep, Rounding mode) {
    const QChar next = digits[keep];
    if (mode == Rounding::HalfAwayFromZero)
        return next >= u'5';
    if (next != u'5')
        return next > u'5';
    if (anyNonZero(digits, keep + 1))
        return true;
    const QChar last = keep > 0 ? digits[keep - 1] : QChar(u'0');
    return (last.unicode() - u'0') % 2 == 1;
}

} // namespace

SignificantDigits significantDigits(double value, int maxDigits) {
    SignificantDigits result;
    if (value == 0 || !std::isfinite(value))
        return result;
    result.negative = value < 0;

    // 17 significant digits identify the double; read them locale-free.
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                   std::chars_format::scientific, exactDigits - 1).ptr;
    const std::string text(buffer, end);
    const auto e = text.find('e');
    QString digits;
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] != '.')
            digits += QChar(text[i]);
    int exponent = std::stoi(text.substr(e + 1));
    int pointPosition = exponent + 1;

    const int keep = maxDigits > 0 ? maxDigits
                                   : std::max(guaranteedDigits, std::min(pointPosition, exactDigits));
    if (keep < digits.size()) {
        const bool up = digits[keep] >= u'5';
        digits.truncate(keep);
        if (up) {
            const int before = digits.size();
            digits = incremented(digits);
            if (digits.size() > before) {
                ++pointPosition;
                digits.chop(1);
            }
        }
    }
    while (!digits.isEmpty() && digits.back() == u'0')
        digits.chop(1);
    result.digits = digits;
    result.pointPosition = pointPosition;
    return result;
}

bool RoundedNumber::isZero() const {
    return integerDigits.isEmpty() && !anyNonZero(fractionDigits, 0);
}

RoundedNumber roundToDecimals(double value, int decimals, Rounding mode) {
    decimals = std::max(decimals, 0);
    const SignificantDigits sd = significantDigits(value);
    const QString& digits = sd.digits;

    // scaled = the digits of round(|value| x 10^decimals)
    const int keep = sd.pointPosition + decimals;
    QString scaled;
    if (digits.isEmpty() || keep < 0) {
        scaled = QStringLiteral("0");
    } else if (keep >= digits.size()) {
        scaled = digits + QString(keep - digits.size(), u'0');
    } else {
        scaled = digits.left(keep);
        if (roundsUp(digits, keep, mode))
            scaled = incremented(scaled);
        if (scaled.isEmpty())
            scaled = QStringLiteral("0");
    }

    if (scaled.size() < decimals + 1)
        scaled.prepend(QString(decimals + 1 - scaled.size(), u'0'));
    RoundedNumber result;
    result.integerDigits = scaled.left(scaled.size() - decimals);
    int firstSignificant = 0;
    while (firstSignificant < result.integerDigits.size() && result.integerDigits[firstSignificant] == u'0')
        ++firstSignificant;
    result.integerDigits = result.integerDigits.mid(firstSignificant);
    result.fractionDigits = scaled.right(decimals);
    result.negative = sd.negative && !result.isZero();
    return result;
}

double toDouble(const RoundedNumber& number) {
    std::string text = number.negative ? "-" : "";
    text += number.integerDigits.isEmpty() ? std::string("0") : number.integerDigits.toStdString();
    if (!number.fractionDigits.isEmpty())
        text += "." + number.fractionDigits.toStdString();
    double result = 0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result;
}

QString groupThousands(const QString& digits) {
    QString result;
    const int n = digits.size();
    for (int i = 0; i < n; ++i) {
        result += digits[i];
        const int remaining = n - 1 - i;
        if (remaining > 0 && remaining % 3 == 0)
            result += ptbr::thousandSeparator;
    }
    return result;
}

} // namespace text::detail
