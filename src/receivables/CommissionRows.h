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
// row of either ledger names it, in each ledger its order's first row (by key) due on its due date
// that names none, as the receipt of an earlier version's instalment found it, or, pending, whose
// receivable will never bring its money (deleted, or settled by the split of a programmed
// instalment since deleted), which then takes this one's link (a row naming none only where this
// is the one receivable of its order and due date). The statement's SET part and its
// values are applied to them; returns how many rows changed. A receipt that settles the instalment
// releases them, the reversal of that receipt takes them back, and a programmed instalment that
// takes its whole remaining balance takes them over (CODCONTASR), showing its due date.
int changeCommissionRows(db::Transaction& transaction, const Instalment& instalment, const QString& state,
                         const QString& set, const QVariantMap& values);

// A new due date of the instalment carried to the rows that name it, which show it.
void carryCommissionRows(db::Transaction& transaction, int instalment, const QDate& to);

// The receivable `deleted` is gone in this transaction. Its pending rows, naming it still, wait for
// the instalment entered again by hand on their order and day, whose receipt releases them. A
// programmed instalment whose split still settles the instalment it came from (`source`, 0 for
// none) holds that instalment's rows: they go back to it, keeping the day they show, where its
// reversal takes them back and the programmed instalment entered again by hand on its order and
// day releases them. Released rows keep what they name.
void leaveCommissionRowsOfDeleted(db::Transaction& transaction, int deleted, int source);

// The instalment, settled and reopened by a reversal, takes back the pending rows its programmed
// instalments took, along the whole chain of splits, and shows them, with those it holds, on its
// own due date: its own receipt releases them again.
void takeBackFromProgrammed(db::Transaction& transaction, const Instalment& source);

} // namespace receivables
