#pragma once

// The decimal number a double stands for, and its rounding to a number of decimals. Doubles
// cannot hold most decimal fractions (1.005 is stored as 1.00499999999999989...), so the value is
// first read back as its first 15 significant digits - the precision a double guarantees - and
// every rounding is then done on those decimal digits. A typed or computed 1.005 therefore rounds
// to 1.01, as it does on paper. Integer parts of up to 17 digits are kept whole.

#include <QString>

namespace text::detail {

enum class Rounding { HalfAwayFromZero, HalfEven };

// value = 0.digits x 10^pointPosition; no trailing zeros; empty digits for zero.
struct SignificantDigits {
    bool negative = false;
    QString digits;
    int pointPosition = 0;
};

// maxDigits 15 (general number text) or 0 for "15, or the whole integer part up to 17".
SignificantDigits significantDigits(double value, int maxDigits = 0);

struct RoundedNumber {
    bool negative = false;       // false when the rounded value is zero
    QString integerDigits;       // no leading zeros; empty when the integer part is 0
    QString fractionDigits;      // exactly the requested number of decimals
    bool isZero() const;
};

RoundedNumber roundToDecimals(double value, int decimals, Rounding mode);

// The value of roundToDecimals as a double.
double roundedValue(double value, int decimals, Rounding mode);

// Groups digits by three from the right with the thousand separator.
QString groupThousands(const QString& digits);

} // namespace text::detail
