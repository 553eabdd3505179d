#pragma once

// Numbers, dates and flag strings as the shop has always seen them: Brazilian Portuguese
// (decimal ',', thousands '.', dates dd/mm/yyyy, "R$"), whatever the workstation's locale is.

#include "platform/text/ConversionError.h"

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

namespace text {

// --- formatting -------------------------------------------------------------------------------

// Float masks: '0' a digit or 0, '#' a digit or nothing, the first '.' the decimal point, any ','
// turns on thousand separators (where and how many does not matter, nor the count of '#'), text in
// quotes and other characters are copied. Up to three sections "positive;negative;zero"; an absent
// or empty section falls back to the first, which then carries the minus sign itself. An empty
// mask gives floatToStr. Rounds half away from zero.
QString formatFloat(const QString& mask, double value);

// printf-like directives "%[-][width][.decimals]type" with type 'n' (thousand separators), 'm'
// (money, "R$ 1.234,56" / "-R$ 1.234,56") or 'f' (fixed); decimals default to 2, the result is
// padded with blanks to width (on the right with '-'). Text around the directive is copied, "%%"
// is a percent sign. A directive of another kind throws ConversionError.
QString formatNumber(const QString& spec, double value);

// Date patterns: d dd ddd dddd ddddd (short date) dddddd (long date), m mm mmm mmmm (minutes
// when right after an hour), yy yyyy, h hh, n nn, s ss, z zzz, t (short time) tt (long time),
// c (short date and, unless midnight, long time), '/' and ':', quoted text copied; letters in
// either case. Month and day names in Portuguese. An invalid value gives an empty text; an
// empty pattern is "c".
QString formatDateTime(const QString& format, const QDateTime& value);
QString formatDateTime(const QString& format, const QDate& value);

// The text a grid cell or label shows for a dataset value: numbers through formatFloat when a
// format is given (floatToStr otherwise), dates and times through formatDateTime (dd/mm/yyyy, plus
// hh:mm:ss when the time is not midnight, by default), text as it is, empty for null.
QString displayText(const QVariant& value, const QString& displayFormat);

// General number text: up to 15 significant digits, no thousand separators, no trailing zeros.
QString floatToStr(double value);

// dd/mm/yyyy, hh:mm:ss, and both (the time left out at midnight).
QString dateToStr(const QDate& date);
QString timeToStr(const QTime& time);
QString dateTimeToStr(const QDateTime& value);

// The date the system stands for a missing date when it copies or prints one.
inline QDate zeroDate() { return QDate(1899, 12, 30); }

// --- parsing ----------------------------------------------------------------------------------

// A typed number: blanks around, a sign, digits with '.' between groups of three, ',' before the
// decimals ("1.234,56", "1234,56", "-5", ",5"). Sets *ok (when given); 0 on failure.
double parseFloat(const QString& text, bool* ok = nullptr);

// The strict conversion windows run on a field's text: blanks around, a sign, digits and one ','
// (no thousand separators). Throws ConversionError.
double strToFloat(const QString& text);

// The digits a typed number has before its decimal separator, leading zeros left out ("1.234,56":
// 4; "007": 1); whatever is not a digit is not counted.
int integerDigitCount(const QString& typed);

// A whole number (blanks around allowed, 32 bits). Throws ConversionError, or gives the default.
int strToInt(const QString& text);
int strToIntDef(const QString& text, int defaultValue);

// A typed date, day/month/year with any of 1-2 digits for day and month and 1-4 for the year
// (blanks around each part allowed, as a masked edit leaves them); two numbers mean day/month of
// the current year; a two-digit year is placed by twoDigitYear. Sets *ok; invalid QDate on failure.
QDate parseDate(const QString& text, bool* ok = nullptr);
QDate strToDate(const QString& text);   // throws ConversionError

// A date with an optional time "hh:mm[:ss]" after a blank. Sets *ok; invalid on failure.
QDateTime parseDateTime(const QString& text, bool* ok = nullptr);
QDateTime strToDateTime(const QString& text);   // throws ConversionError

// The century of a two-digit year: within the hundred years from currentYear - 50.
int twoDigitYear(int yy, int currentYear);

// --- rounding ---------------------------------------------------------------------------------

// Round the value as the decimal number it stands for (its first 15 significant digits), so that
// 1.005 rounds to 1.01 and 2.675 to 2.68 although neither is exact in binary.
double roundHalfAwayFromZero(double value, int decimals);
double roundHalfEven(double value, int decimals);
// Money to cents, half away from zero.
double roundMoney(double value);

// --- small helpers ----------------------------------------------------------------------------

// Positional flag strings ("SNNS...", "VFV..."), 1-based; flagAt is empty past either end.
QString flagAt(const QString& flags, int position);
bool flagIs(const QString& flags, int position, QChar value);

// Upper-cases a-z only, leaving accented letters as they are.
QString upperAscii(const QString& text);

// Changes case letter by letter as the database's UPPER/LOWER do on its WIN1252 texts (accented
// letters too: "joão" -> "JOÃO"), keeping a letter whose other case WIN1252 cannot hold. Search
// texts compared with UPPER(column) are upper-cased with this.
QString upperAsDatabase(const QString& text);
QString lowerAsDatabase(const QString& text);

// Whether the database's character set (WIN1252) can hold the character.
bool fitsWin1252(QChar c);
// The text in the WIN1252 code page, a '?' for each character it cannot hold: for files read by
// programs that take the workstation's code page (DIF, SYLK).
QByteArray toWin1252(const QString& text);

// A code written with leading zeros to width digits ("00012"); a minus sign goes in front.
QString zeroPad(qint64 value, int width);

} // namespace text
