#pragma once

#include "accounts_payables/CashPosting.h"

#include <QList>
#include <QString>

#include <functional>

namespace db {
class Transaction;
}

namespace receivables {

// An account whose stored balance the correction changed.
using BalanceChange = accounts_payables::BalanceCorrection;

// What the correction tells as it goes, for the window's two progress bars and its grid.
struct CorrectionProgress {
    std::function<void(int accounts)> started;
    std::function<void(const QString& conta, int cashRows)> accountOpened;
    std::function<void()> accountDone;
};

// Sets every account's balance to Σ CREDI − Σ DEBIT of its CAIXA rows through the cash posting's
// balance correction, accounts in the order of their numbers, inside the caller's transaction.
// Returns the accounts whose balance moved, by how much each.
QList<BalanceChange> correctBalances(db::Transaction& transaction, const CorrectionProgress& progress = {});

} // namespace receivables
