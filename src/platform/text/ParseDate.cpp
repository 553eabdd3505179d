/*
 * Reads dates and date-times typed day first. One DateScanner walks the text from left to right,
 * and scanDate and scanTime take their parts from it in turn, so the time starts where the date
 * stopped. parseDate and parseDateTime report failure by an invalid result and through ok;
 * strToDate and strToDateTime call them and throw ConversionError instead.
 */
#include "platform/text/BrazilianLocale.h"
#include "platform/text/Format.h"
#include "platform/text/WallClock.h"

namespace text {

namespace {

// Reads day/month/year text as the masked date edits leave it: blanks may stand around each part.
class DateScanner {
public:
    explicit DateScanner(const QString& text) : s_(text) {}

    // One digit more than maxDigits fails the read instead of ending it: with a limit of 2, "123"
    // is refused, not read as 12 followed by 3. The limit also keeps value far from overflow.
    bool number(int& value, int& digits, int maxDigits) {
        skipBlanks();
        value = 0;
        digits = 0;
        while (pos_ < s_.size() && s_[pos_] >= u'0' && s_[pos_] <= u'9') {
            if (++digits > maxDigits)
                return false;
            value = value * 10 + (s_[pos_].unicode() - u'0');
            ++pos_;
        }
        return digits > 0;
    }

    // Moves past c only when it is there, so callers can also use it to test for an optional part.
    bool separator(QChar c) {
        skipBlanks();
        if (pos_ < s_.size() && s_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    bool atEnd() {
        skipBlanks();
        return pos_ == s_.size();
    }

private:
    void skipBlanks() {
        while (pos_ < s_.size() && s_[pos_] == u' ')
            ++pos_;
    }

    // A reference, not a copy: the text must outlive the scanner.
    const QString& s_;
    int pos_ = 0;
};

QDate scanDate(DateScanner& scanner) {
    int day = 0, month = 0, year = 0, digits = 0, yearDigits = 0;
    if (!scanner.number(day, digits, 2) || !scanner.separator(ptbr::dateSeparator)
        || !scanner.number(month, digits, 2))
        return {};
    // The year may be left out, and "05/03" then falls in the current year; a second separator
    // with no year after it is refused.
    if (scanner.separator(ptbr::dateSeparator)) {
        if (!scanner.number(year, yearDigits, 4))
            return {};
        // The digits typed decide, not the value: "24" goes through the century window, while
        // "0024" stays the year 24.
        if (yearDigits <= 2)
            year = twoDigitYear(year, QDate::currentDate().year());
    } else {
        year = QDate::currentDate().year();
    }
    if (year < 1)
        return {};
    return QDate(year, month, day);   // invalid for 31/02, 00/01, 01/13 ...
}

QTime scanTime(DateScanner& scanner) {
    int hour = 0, minute = 0, second = 0, digits = 0;
    if (!scanner.number(hour, digits, 2) || !scanner.separator(ptbr::timeSeparator)
        || !scanner.number(minute, digits, 2))
        return {};
    // Seconds are optional, "10:30" being 10:30:00, but a second separator must be followed by
    // them.
    if (scanner.separator(ptbr::timeSeparator) && !scanner.number(second, digits, 2))
        return {};
    return QTime(hour, minute, second);
}

} // namespace

int twoDigitYear(int yy, int currentYear) {
    // The window runs from 50 years back to 49 ahead. With currentYear 2025 it starts at 1975: 75
    // gives 1975, while 74 gives 1974, which lies before the start and becomes 2074.
    const int windowStart = currentYear - 50;
    int year = windowStart / 100 * 100 + yy;
    if (year < windowStart)
        year += 100;
    return year;
}

QDate parseDate(const QString& text, bool* ok) {
    DateScanner scanner(text);
    QDate date = scanDate(scanner);
    // Text left over after a good date makes the whole input invalid.
    if (!scanner.atEnd())
        date = QDate();
    if (ok)
        *ok = date.isValid();
    return date;
}

QDate strToDate(const QString& text) {
    bool ok = false;
    const QDate date = parseDate(text, &ok);
    if (!ok)
        throw ConversionError::invalidDate(text);
    return date;
}

QDateTime parseDateTime(const QString& text, bool* ok) {
    DateScanner scanner(text);
    QDateTime result;
    const QDate date = scanDate(scanner);
    if (date.isValid()) {
        // A date alone stands for its midnight; anything after it must be a complete, valid time.
        if (scanner.atEnd()) {
            result = wallClock(date);
        } else {
            const QTime time = scanTime(scanner);
            if (time.isValid() && scanner.atEnd())
                result = wallClock(date, time);
        }
    }
    if (ok)
        *ok = result.isValid();
    return result;
}

QDateTime strToDateTime(const QString& text) {
    bool ok = false;
    const QDateTime value = parseDateTime(text, &ok);
    if (!ok)
        throw ConversionError::invalidDateTime(text);
    return value;
}

} // namespace text
