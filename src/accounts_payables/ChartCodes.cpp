/*
 * Finds the code for a new chart item and keeps other transactions from taking the same one.
 * nextChartCode reads the highest numeric PLCON, locks the rows that carry it, then reads again
 * and accepts the value only when both readings agree. The locks belong to the caller's
 * transaction, so the new item has to be inserted in that same transaction.
 */
#include "accounts_payables/ChartCodes.h"

#include "platform/db/Error.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <optional>

namespace accounts_payables {

namespace {

constexpr int kCodeWidth = 5;
constexpr int kStep = 10;

// Compares codes as numbers, because as text 990 would sort above 1000. The pattern leaves out
// codes that are not all digits, which the cast would fail on.
std::optional<qint64> highestCode(db::Transaction& tr, const QString& table) {
    db::Statement st(tr, QStringLiteral("select max(cast(PLCON as integer)) from %1 where PLCON similar to '[0-9]+'")
                             .arg(table));
    st.openCursor();
    std::optional<qint64> out;
    // max over no rows still returns one row, holding null, so an empty chart is told by the null
    // and gives nullopt.
    if (st.fetch() && !st.value(0).isNull())
        out = st.value(0).toLongLong();
    st.closeCursor();
    return out;
}

// Locks the rows the statement selects; false when it selected none.
bool lockRows(db::Transaction& tr, const QString& sql, const QVariant& code = {}) {
    db::Statement st(tr, sql);
    if (code.isValid())
        st.bind(QStringLiteral("CODE"), code);
    st.openCursor();
    bool any = false;
    // Runs to the last row because "with lock" locks each row as it is fetched; stopping early
    // would leave the others unlocked.
    while (st.fetch())
        any = true;
    st.closeCursor();
    return any;
}

} // namespace

QString nextChartCode(db::Transaction& tr, const QString& table, int first, const shell::LockRetry& retry) {
    // The table name is put into the SQL text, as a name cannot be bound as a parameter, so only
    // these two are let through.
    if (table != QLatin1String("TABREC") && table != QLatin1String("TABDES"))
        throw db::Error(QStringLiteral("Plano de contas desconhecido: %1").arg(table));
    // Declared outside the lambda so that the value settled in the last round is still there when
    // the code is built.
    std::optional<qint64> highest;
    shell::retryWhileLocked(retry,
                            QStringLiteral("Não foi possível obter um novo código do plano de contas: outra estação está "
                                           "gravando ao mesmo tempo. Tente gravar de novo em alguns instantes."),
                            [&] {
                                for (int round = 0; round < retry.attempts; ++round) {
                                    highest = highestCode(tr, table);
                                    if (highest) {
                                        if (!lockRows(tr,
                                                      QStringLiteral("select CODIGO from %1 where PLCON similar to "
                                                                     "'[0-9]+' and cast(PLCON as integer) = :CODE "
                                                                     "with lock")
                                                          .arg(table),
                                                      *highest))
                                            continue;   // deleted meanwhile
                                    } else {
                                        // An empty chart has no row of its own to hold, so savers
                                        // of a first item queue on the rows of CODIFICADOR
                                        // instead.
                                        lockRows(tr, QStringLiteral("select CODIGO from CODIFICADOR with lock"));
                                    }
                                    // An item committed elsewhere between the reading and the lock
                                    // moves the highest code on: hold that one instead.
                                    if (highestCode(tr, table) == highest)
                                        return;
                                }
                                throw db::Error(QStringLiteral("Não foi possível obter um novo código do plano de contas."));
                            });
    // The step is added without rounding: 1015 gives 1025. A highest code of 99990 gives 100000,
    // six characters, which is refused below.
    const QString code = QString::number(highest ? *highest + kStep : first);
    if (code.size() > kCodeWidth)
        throw db::Error(QStringLiteral("O plano de contas não tem mais códigos livres (o próximo seria %1).").arg(code));
    return code;
}

} // namespace accounts_payables
