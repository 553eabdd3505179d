#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>

namespace db {
class Transaction;
}

namespace receivables {

struct Instalment;

// The commission rows of an instalment (COMISSOES, COMIARQ) in a state ('0' pending, '1'
// released): those that name it (CODCONTASR), as the order's posting wrote them beside it; where no
// row of either ledger names it, in each ledger its order's first row (by key) that names none, due
// on its due date, as the receipt of an earlier version's instalment found it. The statement's SET
// part and its values are applied to them; returns how many rows changed. A receipt that settles
// the instalment releases them, the reversal of that receipt takes them back, and a programmed
// instalment that takes its whole remaining balance takes them over (CODCONTASR).
int changeCommissionRows(db::Transaction& transaction, const Instalment& instalment, const QString& state,
                         const QString& set, const QVariantMap& values);

// A new due date of the instalment carried to the rows that name it, which show it.
void carryCommissionRows(db::Transaction& transaction, int instalment, const QDate& to);

// The receivable `deleted` is gone in this transaction: its pending rows go back to the instalment
// it was split off (`source`, 0 for none) when that is there, with its due date (settled by that
// split, its reversal brings them back to its receipt); otherwise they name none, and the receipt
// of a receivable of their order and due date (the instalment entered again by hand) releases
// them. Released rows keep what they name.
void leaveCommissionRowsOfDeleted(db::Transaction& transaction, int deleted, int source);

// The instalment, settled by a split of its whole balance and reopened by a reversal, takes back
// the pending rows its programmed instalments took, along the whole chain of splits, with its due
// date: its own receipt releases them again.
void takeBackFromProgrammed(db::Transaction& transaction, const Instalment& source);

} // namespace receivables
