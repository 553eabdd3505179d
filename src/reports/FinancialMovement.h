#pragma once

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace db { class Transaction; }

namespace reports {

struct Period;

// One line of the financial movement as X_MOVDIA keeps it.
struct MovementLine {
    QDate date;
    QString account;                 // PLCON of a paid-amount line
    QString text;                    // HISTORICO
    std::optional<double> credit, debit, balance;
};

// The money of a period in four sections, each line handed to write as it is made: the orders
// closed with their instalments, the amounts received, the amounts paid per expense account with
// the difference between received and paid, and (unless left out) the balances of the accounts.
// step is called after each section, for the progress.
void financialMovement(db::Transaction& transaction, const Period& period, bool listAccounts,
                       const std::function<void(const MovementLine&)>& write, const std::function<void()>& step = {});
inline constexpr int kFinancialMovementSections = 4;

} // namespace reports
