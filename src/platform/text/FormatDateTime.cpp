/*
 * Writes a date and time by walking a pattern from left to right, measuring each run of one
 * repeated letter and appending the matching text to a shared output string. Composite letters
 * such as c and t run the walker again on a pattern from ptbr. The public functions turn invalid
 * values into empty text first, then give a bare date midnight and a bare time zeroDate, so the
 * walker always receives a full QDateTime.
 */
#include "platform/text/BrazilianLocale.h"
#include "platform/text/Format.h"

namespace text {

namespace {

bool isAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// Declared ahead because the two functions call each other: a 'c' in the pattern leads to
// appendShortDateTime, which sends its ptbr patterns back through here.
void appendFormat(QString& out, const QString& format, const QDateTime& value);

void appendShortDateTime(QString& out, const QDateTime& value) {
    appendFormat(out, ptbr::shortDateFormat, value);
    // Midnight counts as no time given: 05/03/2024 00:00:00 comes out as the date alone.
    if (value.time() != QTime(0, 0)) {
        out += u' ';
        appendFormat(out, ptbr::longTimeFormat, value);
    }
}

void appendFormat(QString& out, const QString& format, const QDateTime& value) {
    const QDate date = value.date();
    const QTime time = value.time();
    QChar lastToken = u' ';
    const int n = format.size();
    int i = 0;
    while (i < n) {
        const QChar c = format[i];
        if (c == u'\'' || c == u'"') {
            const int close = format.indexOf(c, i + 1);
            // A quote left open runs to the end of the pattern; i then passes n and ends the loop.
            const int end = close < 0 ? n : close;
            out += format.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        if (!isAsciiLetter(c)) {
            out += c == u'/' ? ptbr::dateSeparator : c == u':' ? ptbr::timeSeparator : c;
            ++i;
            continue;
        }
        const QChar upper = c.toUpper();
        int j = i;
        while (j < n && format[j].toUpper() == upper)
            ++j;
        const int count = j - i;

        // "mm" right after an hour means minutes, as in "hh:mm".
        QChar token = upper;
        if (token == u'M' && lastToken == u'H')
            token = u'N';
        // Separators and quoted text leave lastToken alone, so in "hh:mm" the 'M' still sees the
        // 'H'. In "hh:nn mm" it sees 'N' and stays a month.
        lastToken = token;

        switch (token.unicode()) {
        case u'C':
            appendShortDateTime(out, value);
            break;
        case u'D':
            // dayOfWeek runs from 1 (Monday) to 7 (Sunday) and indexes the name tables directly,
            // with no shift to 0.
            if (count == 1) out += QString::number(date.day());
            else if (count == 2) out += twoDigits(date.day());
            else if (count == 3) out += ptbr::shortDayNames[date.dayOfWeek()];
            else if (count == 4) out += ptbr::longDayNames[date.dayOfWeek()];
            else if (count == 5) appendFormat(out, ptbr::shortDateFormat, value);
            else appendFormat(out, ptbr::longDateFormat, value);
            break;
        case u'M':
            if (count == 1) out += QString::number(date.month());
            else if (count == 2) out += twoDigits(date.month());
            else if (count == 3) out += ptbr::shortMonthNames[date.month()];
            else out += ptbr::longMonthNames[date.month()];
            break;
        case u'Y':
            if (count <= 2) out += twoDigits(date.year() % 100);
            else out += QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
            break;
        case u'H':
            out += count == 1 ? QString::number(time.hour()) : twoDigits(time.hour());
            break;
        case u'N':
            out += count == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
            break;
        case u'S':
            out += count == 1 ? QString::number(time.second()) : twoDigits(time.second());
            break;
        case u'Z':
            out += count < 3 ? QString::number(time.msec()) : QStringLiteral("%1").arg(time.msec(), 3, 10, QLatin1Char('0'));
            break;
        case u'T':
            // The nested call has its own lastToken, while this one stays 'T', so an "mm" after
            // "t" is a month.
            appendFormat(out, count == 1 ? ptbr::shortTimeFormat : ptbr::longTimeFormat, value);
            break;
        default:
            out += format.mid(i, count);
            break;
        }
        i = j;
    }
}

} // namespace

QString formatDateTime(const QString& format, const QDateTime& value) {
    if (!value.isValid())
        return {};
    QString out;
    if (format.isEmpty())
        appendShortDateTime(out, value);
    else
        appendFormat(out, format, value);
    return out;
}

QString formatDateTime(const QString& format, const QDate& value) {
    if (!value.isValid())
        return {};
    // UTC has no daylight-saving jumps, so midnight exists on every date.
    return formatDateTime(format, QDateTime(value, QTime(0, 0), Qt::UTC));
}

QString dateToStr(const QDate& date) { return formatDateTime(ptbr::shortDateFormat, date); }

QString timeToStr(const QTime& time) {
    if (!time.isValid())
        return {};
    return formatDateTime(ptbr::longTimeFormat, QDateTime(zeroDate(), time, Qt::UTC));
}

// The empty pattern selects the short date and time, which leaves midnight out.
QString dateTimeToStr(const QDateTime& value) { return formatDateTime(QString(), value); }

} // namespace text
