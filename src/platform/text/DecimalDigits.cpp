#include "platform/text/DecimalDigits.h"

#include "platform/text/BrazilianLocale.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>

namespace text::detail {

namespace {

constexpr int guaranteedDigits = 15;
constexpr int exactDigits = 17;

// The digits are worked on as plain characters and become strings once, at the end: money is
// rounded and formatted for every row of a grid or a printout.

// Adds one to a string of decimal digits ("199" -> "200", "99" -> "00"); true when it carries
// out of the first digit.
bool increment(char* digits, int size) {
    int i = size - 1;
    while (i >= 0 && digits[i] == '9') {
        digits[i] = '0';
        --i;
    }
    if (i < 0)
        return true;
    ++digits[i];
    return false;
}

bool anyNonZero(const char* digits, int from, int size) {
    return std::any_of(digits + from, digits + size, [](char c) { return c != '0'; });
}

bool roundsUp(const char* digits, int size, int keep, Rounding mode) {
    const char next = digits[keep];
    if (mode == Rounding::HalfAwayFromZero)
        return next >= '5';
    if (next != '5')
        return next > '5';
    if (anyNonZero(digits, keep + 1, size))
        return true;
    const char last = keep > 0 ? digits[keep - 1] : '0';
    return (last - '0') % 2 == 1;
}

// value = 0.d[0..size) x 10^pointPosition, no trailing zeros.
struct Digits {
    bool negative = false;
    char d[exactDigits + 1] = {};
    int size = 0;
    int pointPosition = 0;
};

Digits digitsOf(double value, int maxDigits) {
    Digits result;
    if (value == 0 || !std::isfinite(value))
        return result;
    result.negative = value < 0;

    // 17 significant digits identify the double; read them locale-free.
    char buffer[64];
    const char* end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                    std::chars_format::scientific, exactDigits - 1).ptr;
    const char* p = buffer;
    for (; p < end && *p != 'e'; ++p)
        if (*p != '.')
            result.d[result.size++] = *p;
    int exponent = 0;
    const char* e = p + 1;
    if (e < end && *e == '+')
        ++e;
    std::from_chars(e, end, exponent);
    int pointPosition = exponent + 1;

    const int keep = maxDigits > 0 ? maxDigits
                                   : std::max(guaranteedDigits, std::min(pointPosition, exactDigits));
    if (keep < result.size) {
        const bool up = result.d[keep] >= '5';
        result.size = keep;
        // 9.99... rounded up is 1 followed by zeros, one place further left.
        if (up && increment(result.d, result.size)) {
            result.d[0] = '1';
            ++pointPosition;
        }
    }
    while (result.size > 0 && result.d[result.size - 1] == '0')
        --result.size;
    result.pointPosition = pointPosition;
    return result;
}

// round(|value| x 10^decimals) in decimal digits, split at the point.
struct Rounded {
    bool negative = false;
    std::string integer;    // no leading zeros; empty when the integer part is 0
    std::string fraction;   // exactly `decimals` digits
};

constexpr std::uint64_t kPowersOfTen[] = {1,         10,         100,         1000,         10000,
                                          100000,    1000000,    10000000,    100000000,    1000000000};

// |value| x 10^decimals rounded, when it lies more than a thousandth away from a half and below
// 1e11: there its first fifteen significant digits, which the rounding reads, stand within 5e-4
// of it and round the same way, and the double is rounded without writing the digits out. Most
// amounts are such.
std::optional<std::uint64_t> scaledAwayFromHalf(double value, int decimals) {
    if (decimals >= static_cast<int>(std::size(kPowersOfTen)))
        return std::nullopt;
    const double scaled = std::fabs(value) * static_cast<double>(kPowersOfTen[decimals]);
    if (!(scaled < 1e11))
        return std::nullopt;
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    if (std::fabs(fraction - 0.5) <= 1e-3)
        return std::nullopt;
    return static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
}

Rounded rounded(double value, int decimals, Rounding mode) {
    decimals = std::max(decimals, 0);
    if (const auto n = scaledAwayFromHalf(value, decimals)) {
        Rounded result;
        const std::uint64_t scale = kPowersOfTen[decimals];
        if (*n / scale > 0)
            result.integer = std::to_string(*n / scale);
        result.fraction.assign(static_cast<size_t>(decimals), '0');
        std::uint64_t part = *n % scale;
        for (int i = decimals - 1; i >= 0 && part > 0; --i, part /= 10)
            result.fraction[static_cast<size_t>(i)] = static_cast<char>('0' + part % 10);
        result.negative = value < 0 && *n != 0;
        return result;
    }
    const Digits sd = digitsOf(value, 0);

    const int keep = sd.pointPosition + decimals;
    std::string scaled;
    if (sd.size == 0 || keep < 0) {
        scaled = "0";
    } else if (keep >= sd.size) {
        scaled.assign(sd.d, static_cast<size_t>(sd.size));
        scaled.append(static_cast<size_t>(keep - sd.size), '0');
    } else {
        scaled.assign(sd.d, static_cast<size_t>(keep));
        if (roundsUp(sd.d, sd.size, keep, mode) && increment(scaled.data(), keep))
            scaled.insert(scaled.begin(), '1');
        if (scaled.empty())
            scaled = "0";
    }

    const auto width = static_cast<size_t>(decimals) + 1;
    if (scaled.size() < width)
        scaled.insert(0, width - scaled.size(), '0');
    Rounded result;
    const size_t integerEnd = scaled.size() - static_cast<size_t>(decimals);
    const size_t firstSignificant = std::min(scaled.find_first_not_of('0'), integerEnd);
    result.integer = scaled.substr(firstSignificant, integerEnd - firstSignificant);
    result.fraction = scaled.substr(integerEnd);
    const bool zero = result.integer.empty() && result.fraction.find_first_not_of('0') == std::string::npos;
    result.negative = sd.negative && !zero;
    return result;
}

double toDouble(bool negative, const std::string& integer, const std::string& fraction) {
    std::string text = negative ? "-" : "";
    text += integer.empty() ? std::string("0") : integer;
    if (!fraction.empty())
        text += "." + fraction;
    double result = 0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result;
}

} // namespace

SignificantDigits significantDigits(double value, int maxDigits) {
    const Digits sd = digitsOf(value, maxDigits);
    SignificantDigits result;
    result.negative = sd.negative;
    result.digits = QString::fromLatin1(sd.d, sd.size);
    result.pointPosition = sd.pointPosition;
    return result;
}

bool RoundedNumber::isZero() const {
    return integerDigits.isEmpty() &&
           std::all_of(fractionDigits.cbegin(), fractionDigits.cend(), [](QChar c) { return c == u'0'; });
}

RoundedNumber roundToDecimals(double value, int decimals, Rounding mode) {
    const Rounded r = rounded(value, decimals, mode);
    RoundedNumber result;
    result.negative = r.negative;
    result.integerDigits = QString::fromLatin1(r.integer.data(), static_cast<qsizetype>(r.integer.size()));
    result.fractionDigits = QString::fromLatin1(r.fraction.data(), static_cast<qsizetype>(r.fraction.size()));
    return result;
}

double roundedValue(double value, int decimals, Rounding mode) {
    decimals = std::max(decimals, 0);
    if (const auto n = scaledAwayFromHalf(value, decimals)) {
        // Both exact, so the quotient is the double nearest the decimal, as reading it gives.
        const double result = static_cast<double>(*n) / static_cast<double>(kPowersOfTen[decimals]);
        return value < 0 && *n != 0 ? -result : result;
    }
    const Rounded r = rounded(value, decimals, mode);
    return toDouble(r.negative, r.integer, r.fraction);
}

QString groupThousands(const QString& digits) {
    QString result;
    const int n = digits.size();
    result.reserve(n + n / 3);
    for (int i = 0; i < n; ++i) {
        result += digits[i];
        const int remaining = n - 1 - i;
        if (remaining > 0 && remaining % 3 == 0)
            result += ptbr::thousandSeparator;
    }
    return result;
}

} // namespace text::detail
