/*
 * Reads a query's rows as typed cells for the export writers. The constructor settles the columns
 * once, resolving titles, masks and field positions; row then builds each line by calling cell for
 * every column in that order. Each cell carries both the text to show and, for numbers and dates,
 * the typed value. Nothing is cached, so values come from the query at the time of the call.
 */
#include "platform/export/ExportTable.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/export/ExportError.h"
#include "platform/text/Format.h"
#include "platform/text/WallClock.h"

namespace exporting {

namespace {

bool isNumericType(db::DataType type) {
    return type == db::DataType::Integer || type == db::DataType::Float;
}

} // namespace

// Keeps a reference to the query, which must outlive this object; the format strings are copied. A
// closed query or an unknown field throws here, before any row is read.
ExportTable::ExportTable(db::Query& query, const ExportOptions& options)
    : query_(query),
      dateFormat_(options.dateFormat),
      dateTimeFormat_(options.dateFormat + QLatin1Char(' ') + options.timeFormat),
      timeFormat_(options.timeFormat) {
    if (!query.isActive())
        throw ExportError(QStringLiteral("Não há dados para exportar: a consulta está fechada."));

    auto addColumn = [&](db::Field& field, const QString& title, const QString& format) {
        ColumnInfo c;
        // The position is stored so that cell can fetch values without looking the name up again
        // for each row.
        c.fieldIndex = field.index();
        c.title = title.isEmpty() ? field.displayLabel() : title;
        c.numeric = isNumericType(field.dataType());
        c.displayFormat = format.isEmpty() ? field.displayFormat() : format;
        columns_.append(c);
    };

    if (options.columns.isEmpty()) {
        for (int i = 0; i < query.fieldCount(); ++i) {
            db::Field& field = query.field(i);
            if (field.isVisible())
                addColumn(field, {}, {});
        }
    } else {
        // The caller's list decides order and content: a hidden field is exported when named here,
        // since visibility is not asked, and a field named twice gives two columns.
        for (const ExportColumn& column : options.columns) {
            db::Field* field = query.findField(column.field);
            if (!field || !field->isBound())
                throw ExportError(QStringLiteral("O campo \"%1\" não existe na consulta exportada.").arg(column.field));
            addColumn(*field, column.title, column.displayFormat);
        }
    }
}

int ExportTable::rowCount() const { return query_.rowCount(); }

QVector<Cell> ExportTable::row(int row) const {
    QVector<Cell> cells;
    cells.reserve(columns_.size());
    for (const ColumnInfo& column : columns_)
        cells.append(cell(row, column));
    return cells;
}

Cell ExportTable::cell(int row, const ColumnInfo& column) const {
    const QVariant value = query_.valueAt(row, column.fieldIndex);
    Cell c;
    // A null stays an Empty cell with no text, whatever the field's type, so the conversions below
    // see only real values.
    if (db::isNullValue(value))
        return c;

    // The field's declared type picks the kind; the variant's own type matters only for telling a
    // plain date from a timestamp.
    switch (query_.field(column.fieldIndex).dataType()) {
    case db::DataType::Integer:
    case db::DataType::Float: {
        c.kind = CellKind::Number;
        c.number = value.toDouble();
        c.text = column.displayFormat.isEmpty() ? db::variantToFieldText(value)
                                                : text::formatFloat(column.displayFormat, c.number);
        return c;
    }
    case db::DataType::DateTime:
    case db::DataType::Date: {
        c.dateTime = value.typeId() == QMetaType::QDate ? text::wallClock(value.toDate()) : value.toDateTime();
        // A date column of the old dialect is a timestamp: it shows the time only when it has one.
        const bool hasTime = c.dateTime.time() != QTime(0, 0);
        // Decided per value, so one column can mix both kinds: with the default formats, 3 May
        // 2024 at midnight shows "03/05/2024", and at 14:30 it shows "03/05/2024 14:30".
        c.kind = hasTime ? CellKind::DateTime : CellKind::Date;
        c.text = c.dateTime.toString(hasTime ? dateTimeFormat_ : dateFormat_);
        return c;
    }
    case db::DataType::Time:
        c.kind = CellKind::Time;
        // A QDateTime needs a date, so all times share this fixed day; the text is made from the
        // time alone.
        c.dateTime = QDateTime(QDate(1899, 12, 30), value.toTime());
        c.text = value.toTime().toString(timeFormat_);
        return c;
    case db::DataType::Blob:
        return c;   // pictures and other binary data have no text
    default:
        c.kind = CellKind::Text;
        c.text = db::variantToFieldText(value);
        return c;
    }
}

} // namespace exporting
