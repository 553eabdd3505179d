/*
 * Turns the grid's number masks and date patterns into format strings the spreadsheet understands.
 * excelNumberFormat cuts a mask at each ';' and passes the sections one by one to convertSection,
 * which sorts their characters into literal text, integer part and decimals and joins them again
 * with the help of groupedInteger and quoted. It is string work only: no state is kept between
 * calls, and an empty mask comes back empty.
 */
#include "platform/export/ExcelFormats.h"

#include <QStringList>

namespace exporting {

namespace {

bool isPlaceholder(QChar c) {
    return c == QLatin1Char('#') || c == QLatin1Char('0') || c == QLatin1Char(',') || c == QLatin1Char('.');
}

QString quoted(const QString& literal) {
    if (literal.isEmpty())
        return {};
    QString inner = literal;
    // A quote inside the literal would close it early in the format string, so inner quotes are
    // dropped.
    inner.remove(QLatin1Char('"'));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

// "#,##0", "#,#00", "0,000", "00,000" ... for a grouped integer part with that many zeros.
QString groupedInteger(int zeros) {
    // At least one zero keeps a digit on show for the value 0. Padding to four digits makes room
    // for one comma: one zero becomes "###0" and then "#,##0", while five zeros need no padding
    // and give "00,000".
    QString digits = QString(qMax(zeros, 1), QLatin1Char('0'));
    while (digits.size() < 4)
        digits.prepend(QLatin1Char('#'));
    QString out;
    for (int i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits[i];
    }
    return out;
}

QString convertSection(const QString& section) {
    QString prefix, integer, decimals, suffix;
    bool inNumber = false, afterNumber = false, afterPoint = false;
    QString* literal = &prefix;

    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int end = section.indexOf(c, i + 1);
            const int stop = end < 0 ? section.size() : end;
            *literal += section.mid(i + 1, stop - i - 1);
            // The loop's ++i then steps over the closing quote. With no closing quote, stop is the
            // section's size and the loop ends.
            i = stop;
            continue;
        }
        if (!afterNumber && isPlaceholder(c)) {
            inNumber = true;
            if (c == QLatin1Char('.') && !afterPoint)
                afterPoint = true;
            else if (afterPoint && c != QLatin1Char(',') && c != QLatin1Char('.'))
                decimals += c;
            else if (!afterPoint)
                integer += c;
            continue;
        }
        if (inNumber) {
            // The first unquoted character that is no placeholder closes the number for good; a
            // later '0' or '.' is literal text of the suffix.
            afterNumber = true;
            literal = &suffix;
        }
        *literal += c;
    }

    if (!inNumber)
        return quoted(prefix);

    // Only the zeros and the presence of a comma survive from the integer part, not the count of
    // '#': "##########,0" has one zero and a comma, so it becomes "#,##0".
    const bool grouped = integer.contains(QLatin1Char(','));
    const int zeros = static_cast<int>(integer.count(QLatin1Char('0')));
    QString number;
    if (grouped)
        number = groupedInteger(zeros);
    else
        number = zeros == 0 ? QStringLiteral("#") : QString(zeros, QLatin1Char('0'));
    if (!decimals.isEmpty())
        number += QLatin1Char('.') + decimals;
    return quoted(prefix) + number + quoted(suffix);
}

} // namespace

QString excelNumberFormat(const QString& mask) {
    if (mask.isEmpty())
        return {};
    QStringList sections;
    // Sections after the third are dropped. An empty one converts to nothing but keeps its place,
    // so "0;;0" stays "0;;0".
    for (const QString& section : mask.split(QLatin1Char(';')).mid(0, 3))
        sections.append(convertSection(section));
    return sections.join(QLatin1Char(';'));
}

QString excelDateFormat(const QString& pattern) {
    // Day, month, year, hour, minute and second letters are the same, in lower case; the
    // spreadsheet tells months from minutes by what stands beside them.
    return pattern.toLower();
}

} // namespace exporting
