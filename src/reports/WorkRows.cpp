/*
 * Gives the reports their common database helpers: running SQL with named values, clearing work
 * tables and building pieces of SQL. Values travel as a map from periodValues or userValues to
 * bindValues, which execute and selectValue both use. Nothing here commits; that is left to the
 * owner of the transaction.
 */
#include "reports/WorkRows.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "reports/PeriodReport.h"
#include "shell/ChartCodeSql.h"
#include "shell/CommitOrUndo.h"
#include "shell/Session.h"

namespace reports {

// A code that is not a number gives 0.
int userCode() { return shell::currentUser().codigo.toInt(); }

// Values the statement does not name are skipped, so one map can serve statements that use only
// part of it.
void bindValues(db::Statement& st, const QVariantMap& values) {
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (st.hasParam(it.key()))
            st.bind(it.key(), it.value());
}

quint64 execute(db::Transaction& transaction, const QString& sql, const QVariantMap& values) {
    db::Statement st(transaction, sql);
    bindValues(st, values);
    st.execute();
    return st.affectedRows();
}

QVariant selectValue(db::Transaction& transaction, const QString& sql, const QVariantMap& values) {
    db::Statement st(transaction, sql);
    bindValues(st, values);
    st.openCursor();
    // Stays null when no row comes, which the caller cannot tell from a row holding null.
    QVariant value;
    if (st.fetch())
        value = st.value(0);
    st.closeCursor();
    return value;
}

// The period and the user are inserted last, so they replace entries of the same name in the added
// values.
QVariantMap periodValues(const Period& period, const QVariantMap& more) {
    QVariantMap values = userValues(more);
    values.insert(QStringLiteral("D1"), period.from);
    values.insert(QStringLiteral("D2"), period.to);
    return values;
}

QVariantMap userValues(const QVariantMap& more) {
    QVariantMap values = more;
    values.insert(QStringLiteral("USUARIO"), userCode());
    return values;
}

void deleteUserRows(db::Transaction& transaction, const char* table) {
    // The table name goes into the text because SQL parameters cannot stand for identifiers.
    shell::deleting([&] {
        execute(transaction, QStringLiteral("DELETE FROM %1 WHERE USUARIO = :USUARIO").arg(QLatin1String(table)),
                userValues());
    });
}

void deleteRowsWithoutUser(db::Transaction& transaction, const char* table) {
    shell::deleting(
        [&] { execute(transaction, QStringLiteral("DELETE FROM %1 WHERE USUARIO IS NULL").arg(QLatin1String(table))); });
}

QString wholeNumberOf(const QString& column) { return shell::wholeNumberSql(column); }

// The SQL needs :D1 and :D2 bound, as periodValues does; both days are included.
QString itemOfPeriodsOrders(const QString& item) {
    return QStringLiteral("EXISTS (SELECT 1 FROM MOVIMENTO O WHERE O.CODIGO = %1.N_VENDAS AND O.TIPO = '2' "
                          "AND O.DATA >= :D1 AND O.DATA <= :D2)")
        .arg(item);
}

// An amount of 0 is kept as 0; only a missing one becomes null.
QVariant valueOrNull(const std::optional<double>& value) { return value ? QVariant(*value) : QVariant(); }

QVariant textOrNull(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }

QString indented(int blanks, const QString& text) { return QString(blanks, QLatin1Char(' ')) + text; }

} // namespace reports
