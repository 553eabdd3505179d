/*
 * Fills table rows with the widest values their columns can hold, working from the column
 * descriptions the database gives. Inserts and updates share one path: the columns are read, a map
 * of names to values is made from them, and the statement is written and bound from that map.
 * Callers override single columns, and the update can also leave columns as they are.
 */
#include "WideRows.h"

#include "platform/db/Column.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QDateTime>
#include <QStringList>

#include <cmath>
#include <stdexcept>

namespace printstest {

namespace {

QVector<db::Column> columnsOf(db::Transaction& tr, const QString& table) {
    // No cursor is opened, so an empty table gives its columns as well.
    db::Statement st(tr, QStringLiteral("SELECT * FROM %1").arg(table));
    return st.columns();
}

// What a row sets: each column's widest value unless given; the kept columns are left out.
QVariantMap rowOf(const QString& table, const QVector<db::Column>& columns, const QVariantMap& given, const QStringList& keep) {
    QVariantMap row;
    for (const db::Column& c : columns) {
        if (keep.contains(c.name))
            continue;
        row.insert(c.name, given.contains(c.name) ? given.value(c.name) : widest(c));
    }
    // Catches a misspelt name in the given values, which would otherwise be dropped silently. A
    // column both given and kept is refused too, as it never reached the row.
    for (auto it = given.cbegin(); it != given.cend(); ++it)
        if (!row.contains(it.key()))
            throw std::runtime_error(QStringLiteral("%1 has no column %2").arg(table, it.key()).toStdString());
    return row;
}

} // namespace

QString wide(int width) { return QString(width, QLatin1Char('W')); }

QVariant widest(const db::Column& c) {
    switch (c.dataType()) {
    case db::DataType::String:
        return c.size() > 1 ? QVariant(wide(c.size())) : QVariant();
    case db::DataType::Integer:
    case db::DataType::Float: {
        const int digits = c.integerDigits();
        // A negative scale is the number of decimals, so -2 means two; a float without one gets
        // two.
        const int decimals = c.scale < 0 ? -c.scale : (c.dataType() == db::DataType::Float ? 2 : 0);
        // With 5 integer digits and 2 decimals this is 100000 - 0.01 = 99999.99; with 4 digits and
        // none, 10000 - 1 = 9999.
        const double largest = std::pow(10.0, digits) - std::pow(10.0, -decimals);
        if (c.dataType() == db::DataType::Integer && c.scale == 0)
            return static_cast<qint64>(largest);
        return largest;
    }
    case db::DataType::Date:
        return kWideDay;
    case db::DataType::DateTime:
        return QDateTime(kWideDay, QTime(23, 59, 59));
    case db::DataType::Time:
        return QTime(23, 59, 59);
    case db::DataType::Memo: {
        QStringList lines;
        // Each line is 12 words of 8 letters with 11 spaces between them, 107 characters.
        for (int i = 0; i < 3; ++i)
            lines << (QStringList(12, wide(8))).join(QLatin1Char(' '));
        return lines.join(QLatin1Char('\n'));
    }
    default:
        return {};
    }
}

void insertWide(db::Transaction& tr, const QString& table, const QVariantMap& given) {
    const QVariantMap row = rowOf(table, columnsOf(tr, table), given, {});
    QStringList names, params;
    // The map is walked once for both lists, so each name stands at the same place as its
    // parameter.
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        names << it.key();
        params << QLatin1Char(':') + it.key();
    }
    db::Statement st(tr, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(u','), params.join(u',')));
    st.bind(row);
    st.execute();
}

void widenColumns(db::Transaction& tr, const QString& table, const QStringList& columns) {
    // Turns the list round: every column not named is kept, and widenRows() sets what remains.
    QStringList keep;
    for (const db::Column& c : columnsOf(tr, table))
        if (!columns.contains(c.name))
            keep << c.name;
    widenRows(tr, table, {}, keep);
}

void widenRows(db::Transaction& tr, const QString& table, const QVariantMap& given, const QStringList& keep) {
    const QVariantMap row = rowOf(table, columnsOf(tr, table), given, keep);
    QStringList sets;
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        sets << it.key() + QStringLiteral(" = :") + it.key();
    // There is no WHERE, so all rows of the table get the same values.
    db::Statement st(tr, QStringLiteral("UPDATE %1 SET %2").arg(table, sets.join(u',')));
    st.bind(row);
    st.execute();
}

} // namespace printstest
