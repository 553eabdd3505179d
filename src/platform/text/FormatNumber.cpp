/*
 * Writes a double into a pattern such as "%10.2n" with Brazilian separators. formatNumber copies
 * the literal text, reads the directive's width, decimals and type, and pads the field that
 * formatDirective builds from the rounded digits. A malformed directive or a second one throws
 * ConversionError; a pattern without any yields just its literal text.
 */
#include "platform/text/BrazilianLocale.h"
#include "platform/text/DecimalDigits.h"
#include "platform/text/Format.h"

#include <algorithm>
#include <cmath>

namespace text {

namespace {

// Bounds width and decimals at every digit read, so a long run of digits cannot overflow the int:
// the largest product formed is 4096 * 10 + 9.
constexpr int maxField = 4096;

QString formatDirective(QChar type, int decimals, double value) {
    // NaN and the infinities have no digits to round, so they leave here as words, without symbol
    // or decimals; the caller still pads them to the width.
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    const auto rounded = detail::roundToDecimals(value, decimals, detail::Rounding::HalfAwayFromZero);
    const QString integer = rounded.integerDigits.isEmpty() ? QStringLiteral("0") : rounded.integerDigits;
    QString number = type == u'f' ? integer : detail::groupThousands(integer);
    if (decimals > 0)
        number += ptbr::decimalSeparator + rounded.fractionDigits;
    if (type == u'm')
        number = ptbr::currencySymbol + u' ' + number;
    // The sign goes on last, so it stands before the currency symbol too.
    return rounded.negative ? u'-' + number : number;
}

} // namespace

QString formatNumber(const QString& spec, double value) {
    QString out;
    bool directiveSeen = false;
    const int n = spec.size();
    for (int i = 0; i < n; ++i) {
        if (spec[i] != u'%') {
            out += spec[i];
            continue;
        }
        if (i + 1 < n && spec[i + 1] == u'%') {
            out += u'%';
            ++i;
            continue;
        }
        // %[-][width][.decimals]type
        int j = i + 1;
        const bool leftJustify = j < n && spec[j] == u'-';
        if (leftJustify)
            ++j;
        int width = 0;
        while (j < n && spec[j].isDigit())
            width = std::min(width * 10 + spec[j++].digitValue(), maxField);
        // Without a "." two decimals are shown; a "." with no digits after it means none.
        int decimals = 2;
        if (j < n && spec[j] == u'.') {
            ++j;
            decimals = 0;
            while (j < n && spec[j].isDigit())
                decimals = std::min(decimals * 10 + spec[j++].digitValue(), maxField);
        }
        if (j >= n || directiveSeen)
            throw ConversionError::invalidFormat(spec);
        const QChar type = spec[j].toLower();
        if (type != u'n' && type != u'm' && type != u'f')
            throw ConversionError::invalidFormat(spec);
        directiveSeen = true;

        QString field = formatDirective(type, decimals, value);
        if (field.size() < width) {
            const QString blanks(width - field.size(), u' ');
            field = leftJustify ? field + blanks : blanks + field;
        }
        out += field;
        // Leaves i on the type letter, which the loop's own ++i then passes.
        i = j;
    }
    return out;
}

} // namespace text
