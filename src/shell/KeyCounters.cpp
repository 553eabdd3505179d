/*
 * Gives new rows their keys from a database generator, from the highest key in the table, or from
 * a counter column of CODIFICADOR. The generator functions lock no rows; the other two ways lock a
 * row that competing workstations also need, and run inside retryingLocks, which tries again on a
 * lock conflict. Those locks last until the caller's transaction ends, so the new row has to be
 * stored in that same transaction. The functions that take a query attach a generator or
 * highest-key rule to it, which draws in the query's own transaction.
 */
#include "shell/KeyCounters.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>

#include <optional>

namespace shell {

namespace {

// Table and column names cannot be parameters; only plain identifiers reach the statement text.
const QString& plainIdentifier(const QString& name) {
    // One letter and up to 62 further characters, with no quotes, spaces or accents, so the name
    // can stand unquoted in a statement.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,62}$"));
    if (!plain.match(name).hasMatch())
        throw db::Error(QStringLiteral("Nome inválido: %1").arg(name));
    return name;
}

// The columns advanceCounter accepts, in upper case because it compares after toUpper; a counter
// missing here is refused even where the table has the column.
const QStringList& counterColumns() {
    static const QStringList columns = {
        QStringLiteral("ARQUITETO"), QStringLiteral("CLIENTES"),  QStringLiteral("FORNECEDORES"),
        QStringLiteral("FUNCIONARIOS"), QStringLiteral("G_PRODUTO"), QStringLiteral("G_SERVICO"),
        QStringLiteral("G_AMBIENTE"), QStringLiteral("MARCAS"),    QStringLiteral("PEDREIRO"),
        QStringLiteral("PATRIMONIO"), QStringLiteral("PRODUTOS"),  QStringLiteral("COLOCACAO"),
        QStringLiteral("VENDAS"),    QStringLiteral("VENDAS1"),    QStringLiteral("COMPRAS"),
        QStringLiteral("COMPRAS1"),  QStringLiteral("AGENDA"),     QStringLiteral("CONTASR"),
        QStringLiteral("CONTASP"),   QStringLiteral("CAIXA"),      QStringLiteral("COMISSOES"),
        QStringLiteral("COMIARQ"),   QStringLiteral("CONTATOS"),   QStringLiteral("TERCEIROS"),
        QStringLiteral("BOLETIM"),   QStringLiteral("DOLAR"),      QStringLiteral("COMPRODU"),
        QStringLiteral("CHEQUE")};
    return columns;
}

// MAX over an empty table still returns one row, holding null; no value therefore means no keys,
// which differs from a highest key of 0.
std::optional<qint64> highestKey(db::Transaction& tr, const QString& table, const QString& keyColumn) {
    db::Statement st(tr, QStringLiteral("SELECT MAX(%1) FROM %2").arg(keyColumn, table));
    st.openCursor();
    std::optional<qint64> out;
    if (st.fetch() && !st.value(0).isNull())
        out = st.value(0).toLongLong();
    st.closeCursor();
    return out;
}

// Locks the rows the statement selects (WITH LOCK takes each row as it is fetched); false when
// it selected none.
bool lockRows(db::Transaction& tr, const QString& sql, const QVariant& key = {}) {
    db::Statement st(tr, sql);
    if (key.isValid())
        st.bind(QStringLiteral("K"), key);
    st.openCursor();
    bool any = false;
    while (st.fetch())
        any = true;
    st.closeCursor();
    return any;
}

// Runs an attempt again while another transaction holds the row it needs, pausing a random while
// between tries; when the tries run out, the user is told what happened and what to do.
template <class Attempt>
auto retryingLocks(const LockRetry& retry, const QString& failure, Attempt attempt) {
    // With 3 attempts the work runs at most three times, with two pauses between; with 0 or less
    // it still runs once.
    for (int i = 1;; ++i) {
        try {
            return attempt();
        } catch (const db::Error& e) {
            if (!e.isLockConflict())
                throw;
            if (i >= retry.attempts)
                throw db::Error(failure, e.gdsCodes(), e.sqlCode());
        }
        // A pause of 100 sleeps between 50 and 150 ms, so that two workstations that collided do
        // not come back in step.
        const int pause = std::max(1, retry.pauseMs);
        QThread::msleep(static_cast<unsigned long>(pause / 2 + QRandomGenerator::global()->bounded(pause + 1)));
    }
}

QString noKeyMessage(const QString& what) {
    return QStringLiteral("Não foi possível obter %1: outra estação está gravando ao mesmo tempo. "
                          "Tente gravar de novo em alguns instantes.")
        .arg(what);
}

} // namespace

// The attempt may run several times, so it must be able to start over after a lock conflict.
void retryWhileLocked(const LockRetry& retry, const QString& failure, const std::function<void()>& attempt) {
    retryingLocks(retry, failure, attempt);
}

// A lock still held after the last try, or another database error, gives no value, which the
// caller must not take for a missing row. Each try reads in a new transaction of its own. The
// names are checked outside the try block, so an invalid one still throws.
std::optional<bool> drawnRowStored(db::Database& database, const QString& table, const QString& keyColumn, qint64 key,
                                   LockRetry retry) {
    plainIdentifier(table);
    plainIdentifier(keyColumn);
    try {
        return retryingLocks(retry, QString(), [&] {
            // Read committed, reading only the last committed version: a row still held is a
            // conflict, never passed over for no row.
            db::Transaction look(database, db::TransactionParams::posting(), db::EndAction::Rollback);
            db::Statement st(look, QStringLiteral("SELECT %1 FROM %2 WHERE %1 = :K").arg(keyColumn, table));
            st.bind(QStringLiteral("K"), key);
            const bool found = !st.firstRow().isEmpty();
            look.rollback();
            return found;
        });
    } catch (const db::Error&) {
        return std::nullopt;
    }
}

// A rollback does not give a drawn number back, so the keys can have gaps.
qint64 drawGenerator(db::Transaction& transaction, const QString& generator) {
    return transaction.genId(plainIdentifier(generator));
}

// Copes with a generator that lags behind the table. With 5 drawn and 12 the highest key, the
// second draw steps by 8 and gives 13, or more if another workstation drew in between.
qint64 drawGeneratorAbove(db::Transaction& transaction, const QString& generator, const QString& table,
                          const QString& keyColumn) {
    plainIdentifier(table);
    plainIdentifier(keyColumn);
    const qint64 drawn = drawGenerator(transaction, generator);
    const qint64 highest = highestKey(transaction, table, keyColumn).value_or(0);
    if (drawn > highest)
        return drawn;
    // One step of the generator covers the gap; whatever it returns above the highest key is ours.
    return transaction.genId(generator, highest - drawn + 1);
}

// Locking the row with the highest key holds off a second workstation after the same number until
// this transaction ends. If 41 is still the highest after the lock, 42 is returned. The second
// reading notices a row stored meanwhile only if the transaction sees what others commit while it
// runs.
qint64 highestPlusOne(db::Transaction& transaction, const QString& table, const QString& keyColumn, LockRetry retry) {
    plainIdentifier(table);
    plainIdentifier(keyColumn);
    return retryingLocks(retry, noKeyMessage(QStringLiteral("um novo código para %1").arg(table)), [&]() -> qint64 {
        // These rounds are for a highest key that was deleted or overtaken; a lock conflict leaves
        // the loop as an exception and is counted by retryingLocks.
        for (int round = 0; round < retry.attempts; ++round) {
            const std::optional<qint64> highest = highestKey(transaction, table, keyColumn);
            if (highest) {
                const bool locked = lockRows(
                    transaction, QStringLiteral("SELECT %1 FROM %2 WHERE %1 = :K WITH LOCK").arg(keyColumn, table),
                    *highest);
                if (!locked)
                    continue;   // deleted meanwhile
            } else {
                // An empty table has no row to lock, so CODIFICADOR is locked in its place, and
                // the first key is 1.
                lockRows(transaction, QStringLiteral("SELECT CODIGO FROM CODIFICADOR WITH LOCK"));
            }
            // A row committed by another workstation between the reading and the lock moves the
            // highest key on: lock that one instead.
            if (highestKey(transaction, table, keyColumn) == highest)
                return highest.value_or(0) + 1;
        }
        throw db::Error(QStringLiteral("Não foi possível obter uma nova chave para %1.").arg(table));
    });
}

// Locks as highestPlusOne does, but returns the highest key itself and leaves the next one to the
// caller; an empty table gives a null string. MAX compares as text, where "9" comes after "10", so
// numeric keys need equal width to keep their order.
QString lockedHighestTextKey(db::Transaction& transaction, const QString& table, const QString& keyColumn,
                             LockRetry retry) {
    plainIdentifier(table);
    plainIdentifier(keyColumn);
    const auto highestText = [&]() -> QString {
        db::Statement st(transaction, QStringLiteral("SELECT MAX(%1) FROM %2").arg(keyColumn, table));
        st.openCursor();
        QString out;
        if (st.fetch() && !st.value(0).isNull())
            out = st.value(0).toString();
        st.closeCursor();
        return out;
    };
    return retryingLocks(retry, noKeyMessage(QStringLiteral("um novo código para %1").arg(table)), [&]() -> QString {
        for (int round = 0; round < retry.attempts; ++round) {
            const QString highest = highestText();
            if (!highest.isNull()) {
                if (!lockRows(transaction,
                              QStringLiteral("SELECT %1 FROM %2 WHERE %1 = :K WITH LOCK").arg(keyColumn, table), highest))
                    continue;   // deleted meanwhile
            } else {
                lockRows(transaction, QStringLiteral("SELECT CODIGO FROM CODIFICADOR WITH LOCK"));
            }
            if (highestText() == highest)
                return highest;
        }
        throw db::Error(QStringLiteral("Não foi possível obter uma nova chave para %1.").arg(table));
    });
}

qint64 advanceCounter(db::Transaction& transaction, const QString& counter, LockRetry retry) {
    const QString column = plainIdentifier(counter).toUpper();
    if (!counterColumns().contains(column))
        throw db::Error(QStringLiteral("Contador desconhecido: %1").arg(counter));
    // The update has no WHERE, so it counts on CODIFICADOR holding one row. A null counter becomes
    // 1 and 41 becomes 42; the row stays locked until the transaction ends, and a rollback takes
    // the number back.
    db::Statement st(transaction,
                     QStringLiteral("UPDATE CODIFICADOR SET %1 = COALESCE(%1, 0) + 1 RETURNING %1").arg(column));
    return retryingLocks(retry, noKeyMessage(QStringLiteral("o próximo número de %1").arg(column)), [&]() -> qint64 {
        st.execute();
        if (st.affectedRows() == 0 || st.value(0).isNull())
            throw db::Error(QStringLiteral("A tabela CODIFICADOR não tem o seu registro."));
        return st.value(0).toLongLong();
    });
}

namespace {

void fillNewRows(db::Query& query, RowFill fill) {
    if (!fill)
        return;
    // This replaces a beforePost already set on the query; edited rows pass through without the
    // fill.
    query.beforePost = [fill](db::Query& q) {
        if (q.state() == db::DatasetState::Insert)
            fill(q);
    };
}

} // namespace

// The generator's name is checked at once, so that a wrong one fails at set-up; the rule keeps its
// own copy because it outlives this call.
void useGeneratorKey(db::Query& query, const QString& keyField, const QString& generator, RowFill fill) {
    plainIdentifier(generator);
    query.setKeyRule(keyField, [generator](db::Query& q) {
        return QVariant::fromValue(drawGenerator(*q.transaction(), generator));
    });
    fillNewRows(query, std::move(fill));
}

void useGeneratorAboveKey(db::Query& query, const QString& table, const QString& keyField, const QString& generator,
                          RowFill fill) {
    plainIdentifier(generator);
    plainIdentifier(table);
    plainIdentifier(keyField);
    query.setKeyRule(keyField, [table, keyField, generator](db::Query& q) {
        return QVariant::fromValue(drawGeneratorAbove(*q.transaction(), generator, table, keyField));
    });
    fillNewRows(query, std::move(fill));
}

void useHighestPlusOneKey(db::Query& query, const QString& table, const QString& keyField, RowFill fill) {
    plainIdentifier(table);
    plainIdentifier(keyField);
    query.setKeyRule(keyField, [table, keyField](db::Query& q) {
        return QVariant::fromValue(highestPlusOne(*q.transaction(), table, keyField));
    });
    fillNewRows(query, std::move(fill));
}

} // namespace shell
