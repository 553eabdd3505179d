/*
 * Turns a dataset value into display text by dispatching on the type the QVariant holds. In the
 * numeric, date and time branches an empty format picks the type's default text, and any other
 * goes to formatFloat or formatDateTime. Types without a case use QVariant's own conversion.
 */
#include "platform/text/Format.h"

namespace text {

QString displayText(const QVariant& value, const QString& displayFormat) {
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return displayFormat.isEmpty() ? floatToStr(value.toDouble()) : formatFloat(displayFormat, value.toDouble());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return displayFormat.isEmpty() ? value.toString() : formatFloat(displayFormat, value.toDouble());
    case QMetaType::QDate:
        return displayFormat.isEmpty() ? dateToStr(value.toDate()) : formatDateTime(displayFormat, value.toDate());
    case QMetaType::QDateTime: {
        // Shown as stored, whatever zone the value carries.
        const QDateTime dt = value.toDateTime();
        // Only the calendar date and clock time are carried over, relabelled as UTC, so no zone
        // conversion shifts the hours.
        const QDateTime plain(dt.date(), dt.time(), Qt::UTC);
        return displayFormat.isEmpty() ? dateTimeToStr(plain) : formatDateTime(displayFormat, plain);
    }
    case QMetaType::QTime:
        // zeroDate supplies the day that formatDateTime needs; date letters in the format would
        // print 30/12/1899.
        return displayFormat.isEmpty() ? timeToStr(value.toTime())
                                       : formatDateTime(displayFormat, QDateTime(zeroDate(), value.toTime(), Qt::UTC));
    case QMetaType::QByteArray:
        // Binary content has no text; grids show its kind.
        return QStringLiteral("(BLOB)");
    default:
        return value.toString();
    }
}

} // namespace text
