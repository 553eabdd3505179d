/*
 * Reads, empties and extends work tables in which the rows of several users lie together, told
 * apart by USUARIO. The user's code comes from owner(), which throws when there is none, so no row
 * is deleted, read or added without a logged user. Table names are checked and written into the
 * SQL text, while the code is bound as a parameter.
 */
#include "shell/WorkRows.h"

#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "shell/CommitOrUndo.h"
#include "shell/Session.h"

#include <QRegularExpression>

namespace shell::workrows {

namespace {

// A table name cannot be bound as a parameter, so its form is checked here: a letter, then up to
// 62 letters, digits, _ or $. "X_1" passes, while "1X" and "A B" throw.
const QString& workTableName(const QString& table) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,62}$"));
    if (!plain.match(table).hasMatch())
        throw db::Error(QStringLiteral("Nome de tabela inválido: %1").arg(table));
    return table;
}

const QString kOwner = QStringLiteral("USUARIO");

} // namespace

int owner() {
    bool ok = false;
    const int code = currentUser().codigo.toInt(&ok);
    if (!ok)
        throw db::Error(QStringLiteral("Nenhum usuário conectado."));
    return code;
}

void clear(db::Transaction& transaction, const QString& table) {
    db::Statement st(transaction, QStringLiteral("DELETE FROM %1 WHERE USUARIO = :USUARIO").arg(workTableName(table)));
    st.bind(kOwner, owner());
    deleting([&] { st.execute(); });
}

void open(db::Query& query, const QString& table, const QString& orderBy) {
    query.close();
    QStringList lines{QStringLiteral("SELECT * FROM %1").arg(workTableName(table)), QStringLiteral("WHERE USUARIO = :USUARIO")};
    if (!orderBy.isEmpty())
        lines << QStringLiteral("ORDER BY %1").arg(orderBy);
    query.sql() = lines;
    bindOwner(query);
    query.open();
}

void bindOwner(db::Query& query) { query.setParam(kOwner, owner()); }

void append(db::Query& query) {
    // Taken before query.append(), so that a missing login throws while no new row has been
    // started.
    const int code = owner();
    query.append();
    query.fieldByName(kOwner).setAsInteger(code);
}

} // namespace shell::workrows
