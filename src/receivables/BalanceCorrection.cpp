/*
 * Reads the account numbers into a list, then hands them one by one to the cash posting's balance
 * correction and collects the results that report a change. The progress callbacks are called
 * between these steps, each only where it is set. Nothing is committed here.
 */
#include "receivables/BalanceCorrection.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QStringList>

namespace receivables {

QList<BalanceChange> correctBalances(db::Transaction& transaction, const CorrectionProgress& progress) {
    QStringList accounts;
    {
        // The list is read to its end and its cursor closed before the first correction: the total
        // is known for the progress, and no cursor stands open on CONTAS meanwhile.
        db::Statement list(transaction, QStringLiteral("select CONTA from CONTAS order by CONTA"));
        list.openCursor();
        while (list.fetch())
            accounts << list.value(0).toString();
        list.closeCursor();
    }
    if (progress.started)
        progress.started(static_cast<int>(accounts.size()));

    accounts_payables::CashPosting posting(transaction);
    QList<BalanceChange> changes;
    for (const QString& conta : accounts) {
        const std::optional<accounts_payables::BalanceCorrection> corrected = posting.correctBalance(conta);
        if (!corrected)
            continue;   // deleted meanwhile
        if (progress.accountOpened)
            progress.accountOpened(conta, corrected->cashRows);
        if (corrected->changed())
            changes.append(*corrected);
        if (progress.accountDone)
            progress.accountDone();
    }
    return changes;
}

} // namespace receivables
