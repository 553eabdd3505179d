/*
 * Rounds doubles to a number of decimals through detail::roundedValue, the caller choosing how
 * ties fall; money takes two decimals, ties away from zero.
 */
#include "platform/text/DecimalDigits.h"
#include "platform/text/Format.h"

#include <cmath>

namespace text {

namespace {

double rounded(double value, int decimals, detail::Rounding mode) {
    // NaN and the infinities come back unchanged.
    if (!std::isfinite(value))
        return value;
    return detail::roundedValue(value, decimals, mode);
}

} // namespace

double roundHalfAwayFromZero(double value, int decimals) {
    return rounded(value, decimals, detail::Rounding::HalfAwayFromZero);
}

double roundHalfEven(double value, int decimals) {
    return rounded(value, decimals, detail::Rounding::HalfEven);
}

double roundMoney(double value) {
    return roundHalfAwayFromZero(value, 2);
}

} // namespace text
