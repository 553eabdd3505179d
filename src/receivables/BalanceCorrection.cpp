#include "receivables/BalanceCorrection.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QStringList>

#include <cmath>

namespace receivables {

namespace {

double cents(double value) {
    return std::round(value * 100.0) / 100.0;
}

} // namespace

QList<BalanceChange> correctBalances(db::Transaction& transaction, const CorrectionProgress& progress) {
    QStringList accounts;
    {
        db::Statement list(transaction, QStringLiteral("select CONTA from CONTAS order by CONTA"));
        list.openCursor();
        while (list.fetch())
            accounts << list.value(0).toString();
        list.closeCursor();
    }
    if (progress.started)
        progress.started(static_cast<int>(accounts.size()));

    // Holding the row first: a posting that moves this balance now waits for the correction.
    db::Statement hold(transaction, QStringLiteral("update CONTAS set SALDO = SALDO where CONTA = :CONTA returning SALDO"));
    db::Statement sum(transaction, QStringLiteral("select count(*), coalesce(sum(coalesce(CREDI, 0)), 0), "
                                                  "coalesce(sum(coalesce(DEBIT, 0)), 0) from CAIXA where CONTA = :CONTA"));
    db::Statement store(transaction, QStringLiteral("update CONTAS set SALDO = :SALDO where CONTA = :CONTA"));
    QList<BalanceChange> changes;
    for (const QString& conta : accounts) {
        hold.bind(QStringLiteral("CONTA"), conta);
        hold.execute();
        if (hold.affectedRows() != 1)
            continue;   // deleted meanwhile
        const double before = cents(hold.value(0).toDouble());
        sum.bind(QStringLiteral("CONTA"), conta);
        sum.openCursor();
        sum.fetch();
        const int rows = sum.value(0).toInt();
        const double after = cents(sum.value(1).toDouble() - sum.value(2).toDouble());
        sum.closeCursor();
        if (progress.accountOpened)
            progress.accountOpened(conta, rows);
        store.bind(QStringLiteral("SALDO"), after);
        store.bind(QStringLiteral("CONTA"), conta);
        store.execute();
        if (std::abs(after - before) >= 0.005)
            changes.append({conta, before, after});
        if (progress.accountDone)
            progress.accountDone();
    }
    return changes;
}

} // namespace receivables
