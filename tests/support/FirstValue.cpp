/*
 * Reads the database and writes files for tests. Each reading opens its own transaction, which
 * ends when the function returns, so nothing is carried from one reading to the next; rowsAsText
 * goes through rowsOf.
 */
#include "support/FirstValue.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QFile>

namespace testsupport {

QVariant firstValue(db::Database& database, const QString& sql) {
    db::Transaction tr(database);
    db::Statement st(tr, sql);
    st.openCursor();
    // Without a row the result is an invalid QVariant, for which isNull() is true.
    return st.fetch() ? st.value(0) : QVariant();
}

QList<QVariantList> rowsOf(db::Database& database, const QString& sql, const QVariantList& values) {
    db::Transaction tr(database);
    db::Statement st(tr, sql);
    // Parameters are bound by position from 0, before the cursor opens.
    for (int i = 0; i < values.size(); ++i)
        st.bindAt(i, values[i]);
    st.openCursor();
    QList<QVariantList> out;
    while (st.fetch()) {
        QVariantList row;
        for (int i = 0; i < st.columns().size(); ++i)
            row << st.value(i);
        out << row;
    }
    st.closeCursor();
    return out;
}

QStringList rowsAsText(db::Database& database, const QString& sql) {
    QStringList rows;
    for (const QVariantList& row : rowsOf(database, sql)) {
        QStringList cells;
        // A null and a 5 become "<null>|5", which keeps a null apart from an empty text.
        for (const QVariant& v : row)
            cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

QVariantMap firstRow(db::Database& database, const QString& sql) {
    db::Transaction tr(database);
    db::Statement st(tr, sql);
    return st.firstRow();
}

bool writeWholeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A short write counts as failure; empty bytes succeed and leave an empty file.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace testsupport
