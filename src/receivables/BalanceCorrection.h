#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace db {
class Transaction;
}

namespace receivables {

// An account whose stored balance the correction changed.
struct BalanceChange {
    QString conta;
    double before = 0;   // what CONTAS.SALDO held (none counts zero)
    double after = 0;    // Σ CREDI − Σ DEBIT of its cash-book rows
};

// What the correction tells as it goes, for the window's two progress bars and its grid.
struct CorrectionProgress {
    std::function<void(int accounts)> started;
    std::function<void(const QString& conta, int cashRows)> accountOpened;
    std::function<void()> accountDone;
};

// Sets every account's balance to Σ CREDI − Σ DEBIT of its CAIXA rows (an empty value counts
// zero, an account without rows gets zero), accounts in the order of their numbers, inside the
// caller's transaction. Each account row is held before its rows are added up, so a posting of
// another workstation lands either wholly before the sum or after the correction, never between.
// Returns the accounts whose balance moved, by how much each.
QList<BalanceChange> correctBalances(db::Transaction& transaction, const CorrectionProgress& progress = {});

} // namespace receivables
