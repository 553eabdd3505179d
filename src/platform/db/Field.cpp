/*
 * Reads and writes one column of a query's current row, converting between the stored QVariant and
 * the type the caller asks for. bind ties the field to a column index and its Column; until then
 * reading or writing a value throws, while the column facts answer with zero, Unknown or an empty
 * name. Reads fetch the value from the query and convert it by the type it carries. Writes pass
 * through convert, which follows the column's type and has fitted refuse numbers out of range,
 * before the query receives them.
 */
#include "platform/db/Field.h"

#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/text/Format.h"
#include "platform/text/WallClock.h"

#include <cmath>

namespace db {

namespace {

// Numbers read from a text field's value: the Brazilian way ("1.234,56"); a plain "10.5" too.
double parseFloat(const QString& text, bool* ok) {
    const double value = text::parseFloat(text, ok);
    if (*ok)
        return value;
    // This second attempt overwrites ok, so the caller learns whether either reading worked.
    return text.trimmed().toDouble(ok);
}

// A number given as text to a numeric field (typed in a box, or set from code as text): the
// Brazilian rules only ("1.500" is fifteen hundred, "1,5" one and a half; "1.5", "1e5", "NaN"
// and "inf" are not numbers).
double typedNumber(const QString& text) {
    bool ok = false;
    const double value = text::parseFloat(text, &ok);
    if (!ok || !std::isfinite(value))
        throw Error(QStringLiteral("'%1' não é um valor numérico válido.").arg(text.trimmed()));
    return value;
}

QDateTime parseDateTime(const QString& text) {
    bool ok = false;
    const QDateTime dt = text::parseDateTime(text, &ok);
    if (ok)
        return dt;
    // Text the first parser refuses may still be ISO, such as "2024-03-05T10:30:00". If that fails
    // too the result is an invalid QDateTime, and no error is thrown here: convert tests for it,
    // asDateTime hands it on.
    return QDateTime::fromString(text.trimmed(), Qt::ISODate);
}

} // namespace

QString variantToFieldText(const QVariant& v) {
    if (isNullValue(v))
        return {};
    // The type the value carries decides the form, not the column's type, so this also serves
    // values that belong to no field.
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return text::floatToStr(v.toDouble());
    case QMetaType::QDateTime:
        return text::dateTimeToStr(v.toDateTime());
    case QMetaType::QDate:
        return text::dateToStr(v.toDate());
    case QMetaType::QTime:
        return text::timeToStr(v.toTime());
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QByteArray:
        // Latin-1 maps each byte to one character, so bytes of any value come through without a
        // decoding failure.
        return QString::fromLatin1(v.toByteArray());
    default:
        return v.toString();
    }
}

Field::Field(Query& query, const QString& name) : query_(&query), name_(name) {}

// Keeps the column pointer without owning it, so the column must outlive the binding. Required
// follows the column (not nullable and read from a relation) unless setRequired was called, whose
// choice survives later binds. A null column leaves required_ as it was.
void Field::bind(int index, const Column* column) {
    index_ = index;
    column_ = column;
    if (column && !requiredSet_)
        required_ = !column->nullable && !column->relation.isEmpty();
}

DataType Field::dataType() const { return column_ ? column_->dataType() : DataType::Unknown; }
int Field::size() const { return column_ ? column_->size() : 0; }
namespace {
// originTable and originColumn return references, so the empty name they give for an unbound
// column needs storage that outlives the call.
const QString noName;
}

const QString& Field::originTable() const { return column_ ? column_->relation : noName; }
const QString& Field::originColumn() const { return column_ ? column_->field : noName; }

int Field::integerDigits() const { return column_ ? column_->integerDigits() : 0; }

bool Field::isNumeric() const {
    const DataType t = dataType();
    return t == DataType::Integer || t == DataType::Float;
}

bool Field::isText() const {
    const DataType t = dataType();
    return t == DataType::String || t == DataType::Memo;
}

QVariant Field::value() const {
    if (!isBound())
        throw Error(QStringLiteral("Campo '%1' não encontrado.").arg(name_));
    return query_->currentValue(index_);
}

QVariant Field::oldValue() const {
    if (!isBound())
        throw Error(QStringLiteral("Campo '%1' não encontrado.").arg(name_));
    return query_->currentOldValue(index_);
}

// A bound field asks the query directly, without fetching the value. An unbound one goes through
// value(), which throws the field-not-found error.
bool Field::isNull() const { return isBound() ? query_->currentIsNull(index_) : isNullValue(value()); }

QString Field::asString() const { return variantToFieldText(value()); }

qint64 Field::asInteger() const {
    const QVariant v = value();
    if (isNullValue(v))
        return 0;
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // Under the default rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5
        // gives 4.
        return static_cast<qint64>(std::nearbyint(v.toDouble()));
    case QMetaType::QString: {
        bool ok = false;
        // Accepts plain digits with an optional sign. "1.500" and "12,5" are refused here,
        // although asFloat has rules for such text.
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        if (!ok)
            throw Error(QStringLiteral("'%1' não é um valor inteiro válido.").arg(v.toString()));
        return n;
    }
    default:
        return v.toLongLong();
    }
}

double Field::asFloat() const {
    const QVariant v = value();
    if (isNullValue(v))
        return 0.0;
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const double d = parseFloat(v.toString(), &ok);
        if (!ok)
            throw Error(QStringLiteral("'%1' não é um valor numérico válido.").arg(v.toString()));
        return d;
    }
    if (v.typeId() == QMetaType::QDateTime) {
        // Days since 30/12/1899, the original's date arithmetic.
        const QDateTime dt = v.toDateTime();
        // 02/01/1900 06:00 is 3 days after the base date, and 21600000 ms of 86400000 is 0.25, so
        // the result is 3.25.
        const qint64 days = QDate(1899, 12, 30).daysTo(dt.date());
        return static_cast<double>(days) + dt.time().msecsSinceStartOfDay() / 86400000.0;
    }
    return v.toDouble();
}

QDateTime Field::asDateTime() const {
    const QVariant v = value();
    if (isNullValue(v))
        return {};
    if (v.typeId() == QMetaType::QDate)
        return text::wallClock(v.toDate());
    if (v.typeId() == QMetaType::QString)
        return parseDateTime(v.toString());
    return v.toDateTime();
}

QDate Field::asDate() const {
    // The query may give the day without building a full value. When it does not, or the field is
    // unbound, the longer way through asDateTime runs and raises the usual error for an unbound
    // field.
    if (isBound())
        if (const std::optional<QDate> day = query_->currentDay(index_))
            return *day;
    return asDateTime().date();
}

QByteArray Field::asBytes() const {
    const QVariant v = value();
    if (v.typeId() == QMetaType::QString)
        return v.toString().toUtf8();
    return v.toByteArray();
}

bool Field::asBoolean() const {
    const QVariant v = value();
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toUpper();
        // Other texts, among them "N" and the empty one, count as false. Trimming and upper-casing
        // come first, so " s " is true.
        return s == QLatin1String("S") || s == QLatin1String("T") || s == QLatin1String("TRUE") || s == QLatin1String("1");
    }
    return v.toBool();
}

namespace {

QString notANumber(const QString& field) { return QStringLiteral("O valor de %1 não é um número válido.").arg(field); }

QString tooLarge(const QString& field, int integerDigits) {
    return QStringLiteral("O valor de %1 é grande demais para o campo (até %2 algarismos antes da vírgula).")
        .arg(field)
        .arg(integerDigits);
}

} // namespace

QString numberRefusal(double value, int integerDigits, const QString& field) {
    // Tested first because a comparison with NaN is false, so NaN would slip past the size test
    // below.
    if (!std::isfinite(value))
        return notANumber(field);
    // With integerDigits 3 the limit is 1000: 999.99 passes and 1000 or -1000 is refused. Zero
    // digits means no known limit, and the size is not tested.
    if (integerDigits > 0 && std::fabs(value) >= powerOfTen(integerDigits))
        return tooLarge(field, integerDigits);
    return {};
}

// A number written to a number column: refused, with the field named, when the column cannot hold it.
QVariant Field::fitted(const QVariant& number) const {
    const double value = number.toDouble();
    if (!std::isfinite(value))
        throw Error(notANumber(displayLabel()));
    // Zero stands for no limit to check. A positive value also implies that column_ is set, which
    // the message below relies on.
    const double largest = column_ ? column_->largestMagnitude() : 0;
    if (largest > 0 && std::fabs(value) > largest)
        throw Error(tooLarge(displayLabel(), column_->integerDigits()));
    return number;
}

QVariant Field::convert(const QVariant& v) const {
    // Null passes for whatever type the column has; whether the column must have a value is not
    // tested here.
    if (isNullValue(v))
        return QVariant();
    switch (dataType()) {
    case DataType::String:
    case DataType::Memo: {
        // Empty text is stored as null, as the original's string fields did.
        QString s = (v.typeId() == QMetaType::QString) ? v.toString() : variantToFieldText(v);
        // A longer text is cut to the column's width, as the windows that copy a name into a
        // narrower column expect (the edit controls stop typing at the width already).
        if (dataType() == DataType::String && size() > 0 && s.size() > size())
            s.truncate(size());
        return s.isEmpty() ? QVariant() : QVariant(s);
    }
    case DataType::Integer:
        if (v.typeId() == QMetaType::QString) {
            const QString s = v.toString().trimmed();
            if (s.isEmpty())
                return QVariant();
            bool ok = false;
            const qint64 n = s.toLongLong(&ok);
            if (!ok)
                throw Error(QStringLiteral("'%1' não é um valor inteiro válido.").arg(s));
            // Called for its refusal alone. The integer itself is returned, since a double cannot
            // hold every 64-bit value: 9007199254740993 would come back as 9007199254740992.
            fitted(double(n));
            return QVariant::fromValue(n);
        }
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
            // Must run before the cast: converting NaN, infinity or a number beyond 64 bits to
            // qint64 is undefined.
            fitted(v.toDouble());
            return QVariant::fromValue(static_cast<qint64>(std::nearbyint(v.toDouble())));
        }
        fitted(double(v.toLongLong()));
        return QVariant::fromValue(v.toLongLong());
    case DataType::Float:
        if (v.typeId() == QMetaType::QString) {
            const QString s = v.toString().trimmed();
            if (s.isEmpty())
                return QVariant();
            // Stricter than reading: asFloat falls back to a plain decimal point, while
            // typedNumber does not.
            return fitted(typedNumber(s));
        }
        return fitted(v.toDouble());
    case DataType::DateTime:
    case DataType::Date: {
        QDateTime dt;
        if (v.typeId() == QMetaType::QString) {
            const QString s = v.toString().trimmed();
            if (s.isEmpty())
                return QVariant();
            dt = parseDateTime(s);
            if (!dt.isValid())
                throw Error(QStringLiteral("'%1' não é uma data válida.").arg(s));
        } else if (v.typeId() == QMetaType::QDate) {
            dt = text::wallClock(v.toDate());
        } else {
            dt = v.toDateTime();
        }
        // Kept as its clock reads it, as the database stores it, whatever zone it came in.
        return dt.date().isValid() ? QVariant(text::wallClock(dt.date(), dt.time())) : QVariant(dt);
    }
    case DataType::Blob:
        // Text becomes UTF-8 bytes, the same encoding asBytes uses for a text value.
        return v.typeId() == QMetaType::QString ? QVariant(v.toString().toUtf8()) : QVariant(v.toByteArray());
    default:
        // An unbound field has type Unknown and lands here, its value unchanged.
        return v;
    }
}

void Field::setValue(const QVariant& v) {
    if (!isBound())
        throw Error(QStringLiteral("Campo '%1' não encontrado.").arg(name_));
    // The conversion finishes before the query is touched, so a refused value leaves the row as it
    // was.
    query_->setCurrentValue(index_, convert(v));
}

// Blank text clears a number or date field, because convert turns it into null before trying to
// parse it.
void Field::setAsString(const QString& text) { setValue(QVariant(text)); }

} // namespace db
