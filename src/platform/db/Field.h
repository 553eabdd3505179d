#pragma once

#include "platform/db/Column.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace db {

class Query;

// A column of a dataset as the windows see it: the current row's value, typed accessors and the
// display settings that grids, controls and reports read. A field object lives as long as its
// dataset, across closing and reopening, so its settings and pointers to it stay valid.
class Field {
public:
    Field(Query& query, const QString& name);

    const QString& name() const { return name_; }
    Query& dataset() const { return *query_; }
    bool isBound() const { return index_ >= 0; }
    int index() const { return index_; }

    // Column facts from the engine (valid while the dataset is open).
    DataType dataType() const;
    int size() const;
    const QString& originTable() const;
    const QString& originColumn() const;
    bool isNumeric() const;
    // Digits the column holds before the decimal point (see Column::integerDigits); 0 when it is no
    // number column.
    int integerDigits() const;
    bool isText() const;

    bool isRequired() const { return required_; }
    void setRequired(bool required) { required_ = required; requiredSet_ = true; }
    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }

    QString displayLabel() const { return displayLabel_.isEmpty() ? name_ : displayLabel_; }
    void setDisplayLabel(const QString& label) { displayLabel_ = label; }
    QString displayFormat() const { return displayFormat_; }
    void setDisplayFormat(const QString& format) { displayFormat_ = format; }
    QString editFormat() const { return editFormat_; }
    void setEditFormat(const QString& format) { editFormat_ = format; }
    QString editMask() const { return editMask_; }
    void setEditMask(const QString& mask) { editMask_ = mask; }
    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    int displayWidth() const { return displayWidth_; }
    void setDisplayWidth(int width) { displayWidth_ = width; }

    // Value of the current row (the edit buffer while editing).
    QVariant value() const;
    QVariant oldValue() const;
    bool isNull() const;

    QString asString() const;
    qint64 asInteger() const;
    double asFloat() const;
    QDateTime asDateTime() const;
    QDate asDate() const;
    QByteArray asBytes() const;
    bool asBoolean() const;

    // Writes into the current row; the dataset must be editing or inserting.
    void setValue(const QVariant& value);
    void setAsString(const QString& text);
    void setAsInteger(qint64 value) { setValue(QVariant::fromValue(value)); }
    void setAsFloat(double value) { setValue(QVariant(value)); }
    void setAsDateTime(const QDateTime& value) { setValue(value); }
    void setAsBytes(const QByteArray& value) { setValue(value); }
    void clear() { setValue(QVariant()); }

    // Converts a value to this field's type, as a write does. A number the column cannot hold
    // (not a number, infinite, or beyond the column's largest value) is refused with the field's
    // label named.
    QVariant convert(const QVariant& value) const;

private:
    friend class Query;
    void bind(int index, const Column* column);
    QVariant fitted(const QVariant& number) const;

    Query* query_;
    QString name_;
    int index_ = -1;
    const Column* column_ = nullptr;
    bool required_ = false;
    bool requiredSet_ = false;
    bool readOnly_ = false;
    bool visible_ = true;
    int displayWidth_ = 0;
    QString displayLabel_;
    QString displayFormat_;
    QString editFormat_;
    QString editMask_;
};

// Text conversions with the Brazilian rules the windows expect of a dataset field.
QString variantToFieldText(const QVariant& value);

// Why a number is not written to a column, the field named as the user knows it: empty when the
// number is finite and has no more digits before the decimal point than the column holds.
QString numberRefusal(double value, int integerDigits, const QString& field);

} // namespace db
