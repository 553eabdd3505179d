/*
 * Formats doubles either through a mask or as general number text. A mask is split at its
 * semicolons, and each section is scanned once for its placeholder counts, then kept per thread
 * for the next call. formatFloat rounds by the first section to learn the sign and whether the
 * result is zero, picks a section from that, and applySection walks its text again to place the
 * rounded digits. floatToStr works from significant digits instead and chooses between plain and
 * exponent notation.
 */
#include "platform/text/BrazilianLocale.h"
#include "platform/text/DecimalDigits.h"
#include "platform/text/Format.h"

#include <QStringList>

#include <cmath>
#include <vector>

namespace text {

namespace {

bool isQuote(QChar c) { return c == u'\'' || c == u'"'; }

// One section of a float mask and what its placeholders ask for.
struct MaskSection {
    QString text;
    int integerPlaceholders = 0;
    int fractionPlaceholders = 0;
    int minimumIntegerDigits = 0;   // from the first '0' before the point
    int minimumFractionDigits = 0;  // up to the last '0' after the point
    bool thousands = false;

    // Counts without producing output. "#,##0.00" has four integer placeholders with the first '0'
    // at index 3, so at least 4 - 3 = 1 integer digit, and two fraction digits, both required.
    explicit MaskSection(const QString& mask) : text(mask) {
        bool afterPoint = false;
        int firstZero = -1;
        for (int i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (isQuote(c)) {
                const int close = text.indexOf(c, i + 1);
                // Jumping to the closing quote keeps quoted '0', '#', '.' and ',' from counting as
                // placeholders; applySection skips the same spans, so its indexes agree with these
                // counts.
                i = close < 0 ? text.size() : close;
            } else if (c == u'0' || c == u'#') {
                if (afterPoint) {
                    ++fractionPlaceholders;
                    if (c == u'0')
                        minimumFractionDigits = fractionPlaceholders;
                } else {
                    if (c == u'0' && firstZero < 0)
                        firstZero = integerPlaceholders;
                    ++integerPlaceholders;
                }
            } else if (c == u'.') {
                afterPoint = true;
            } else if (c == u',') {
                thousands = true;
            }
        }
        if (firstZero >= 0)
            minimumIntegerDigits = integerPlaceholders - firstZero;
    }
};

// Quotes stay in the sections because MaskSection and applySection still need them, and a ';'
// inside quotes does not split. The last piece is added even when empty, so there is always at
// least one section.
QStringList splitSections(const QString& mask) {
    QStringList sections;
    QString current;
    for (int i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (isQuote(c)) {
            const int close = mask.indexOf(c, i + 1);
            const int last = close < 0 ? mask.size() - 1 : close;
            current += mask.mid(i, last - i + 1);
            i = last;
        } else if (c == u';') {
            sections << current;
            current.clear();
        } else {
            current += c;
        }
    }
    sections << current;
    return sections;
}

// The sections of a mask, parsed once for as long as the same mask comes: a grid or a printout
// formats a whole column with one.
const std::vector<MaskSection>& sectionsOf(const QString& mask) {
    thread_local QString lastMask;
    thread_local std::vector<MaskSection> sections;
    // Refills the cache only when the mask changes. The returned reference is valid until this
    // thread calls again with another mask, so it must not be held across such a call.
    if (sections.empty() || mask != lastMask) {
        sections.clear();
        for (const QString& section : splitSections(mask))
            sections.emplace_back(section);
        lastMask = mask;
    }
    return sections;
}

// Expects a number already rounded to this section's fractionPlaceholders. The caller decides on
// the minus, which goes before any literal text of the section.
QString applySection(const MaskSection& section, const detail::RoundedNumber& number, bool minus) {
    QString integer = number.integerDigits;
    if (integer.size() < section.minimumIntegerDigits)
        integer.prepend(QString(section.minimumIntegerDigits - integer.size(), u'0'));
    QString fraction = number.fractionDigits;
    // Optional decimals lose their trailing zeros: 1.5 under "0.0##" arrives as "500" and is cut
    // to "5", where the one required digit stops it.
    while (fraction.size() > section.minimumFractionDigits && fraction.back() == u'0')
        fraction.chop(1);

    QString out = minus ? QStringLiteral("-") : QString();
    const int n = integer.size();
    out.reserve(section.text.size() + n + n / 3 + 2);
    auto emitIntegerDigit = [&](int i) {
        out += integer[i];
        const int remaining = n - 1 - i;
        if (section.thousands && remaining > 0 && remaining % 3 == 0)
            out += ptbr::thousandSeparator;
    };
    bool integerWritten = false;
    auto emitAllIntegerDigits = [&] {
        for (int i = 0; i < n; ++i)
            emitIntegerDigit(i);
        integerWritten = true;
    };

    // Digits beyond the integer placeholders all go where the first placeholder stands.
    const int extra = n - section.integerPlaceholders;
    int integerIndex = 0;
    int fractionIndex = 0;
    bool afterPoint = false;
    const QString& text = section.text;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isQuote(c)) {
            const int close = text.indexOf(c, i + 1);
            const int end = close < 0 ? text.size() : close;
            out += text.mid(i + 1, end - i - 1);
            i = end;
        } else if ((c == u'0' || c == u'#') && !afterPoint) {
            // extra shifts placeholders onto digits. For 1234 under "0", extra is 3 and the first
            // placeholder writes all four digits. For 5 under "#,##0", extra is -3, so the first
            // three placeholders fall on negative positions and write nothing, and the last writes
            // 5.
            const int position = integerIndex + extra;
            if (integerIndex == 0) {
                for (int d = 0; d <= position && d < n; ++d)
                    emitIntegerDigit(d);
            } else if (position >= 0) {
                emitIntegerDigit(position);
            }
            ++integerIndex;
            if (integerIndex == section.integerPlaceholders)
                integerWritten = true;
        } else if (c == u'0' || c == u'#') {
            if (fractionIndex < fraction.size())
                out += fraction[fractionIndex];
            ++fractionIndex;
        } else if (c == u'.') {
            if (!afterPoint) {
                // Reached when no placeholder stands before the point: 12.5 under ".00" still
                // gives "12,50".
                if (!integerWritten)
                    emitAllIntegerDigits();
                // With every decimal trimmed away the separator goes too, so 5 under "0.##" is "5"
                // and not "5,".
                if (!fraction.isEmpty())
                    out += ptbr::decimalSeparator;
                afterPoint = true;
            }
        } else if (c != u',') {
            out += c;
        }
    }
    return out;
}

} // namespace

QString formatFloat(const QString& mask, double value) {
    if (mask.isEmpty())
        return floatToStr(value);
    // Must come before the rounding, which yields no digits for a value that is not finite and
    // would show it as zero.
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");

    const std::vector<MaskSection>& sections = sectionsOf(mask);
    const MaskSection& first = sections[0];
    const auto rounded = detail::roundToDecimals(value, first.fractionPlaceholders,
                                                 detail::Rounding::HalfAwayFromZero);

    // The section is chosen by the value as the first section rounds it: a value that shows as
    // zero is zero, without a minus sign.
    int chosen = 0;
    // Under "0.00;(0.00);zero", written with the last word in quotes, -0.004 rounds to 0.00 and
    // takes the third section. Without a third section it falls to the first and shows "0,00".
    if (rounded.isZero() && sections.size() > 2 && !sections[2].text.isEmpty())
        chosen = 2;
    else if (rounded.negative && sections.size() > 1 && !sections[1].text.isEmpty())
        chosen = 1;
    if (chosen == 0)
        return applySection(first, rounded, rounded.negative);

    const MaskSection& section = sections[chosen];
    // The negative section supplies its own sign, so it gets the absolute value: -5.5 under
    // "0.00;(0.00)" is "(5,50)". The zero section gets an exact 0, or one with more decimals would
    // reveal the remainder. Rounding is repeated because sections may differ in decimals.
    const double shown = chosen == 2 ? 0.0 : std::fabs(value);
    return applySection(section,
                        detail::roundToDecimals(shown, section.fractionPlaceholders,
                                                detail::Rounding::HalfAwayFromZero),
                        false);
}

QString floatToStr(double value) {
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    const auto sd = detail::significantDigits(value, 15);
    if (sd.digits.isEmpty())
        return QStringLiteral("0");

    QString out = sd.negative ? QStringLiteral("-") : QString();
    const int p = sd.pointPosition;
    // The digits read as 0.digits x 10^p, so the exponent with one digit before the comma is p -
    // 1. 1e15 has p = 16 and becomes "1E15"; 0.00001 has p = -4 and stays "0,00001"; 0.000001 has
    // p = -5 and becomes "1E-6".
    if (p > 15 || p < -4) {
        out += sd.digits[0];
        if (sd.digits.size() > 1)
            out += ptbr::decimalSeparator + sd.digits.mid(1);
        out += u'E' + QString::number(p - 1);
        return out;
    }
    // Zeros fill the gap after the comma: 0.05 has digits "5" and p = -1, giving "0,05".
    if (p <= 0) {
        out += u'0' + QString(ptbr::decimalSeparator) + QString(-p, u'0') + sd.digits;
        return out;
    }
    // Trailing zeros were stripped from the digits, so whole numbers get them back: 1200 is "12"
    // with p = 4, padded by two zeros. For 12.5, "125" with p = 2 splits into "12" and "5".
    const QString integer = sd.digits.left(p) + QString(std::max(0, p - int(sd.digits.size())), u'0');
    out += integer;
    if (sd.digits.size() > p)
        out += ptbr::decimalSeparator + sd.digits.mid(p);
    return out;
}

} // namespace text
