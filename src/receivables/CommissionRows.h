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
// released): where a row of either ledger names it (CODCONTASR), written so by the order's posting,
// the rows that name it; where none does, in each ledger its order's first row (by key) that names
// none, due on its due date, as the receipt of an earlier version's instalment found it. The
// statement's SET part and its values are applied to them; returns how many rows changed. A receipt
// that settles the instalment releases them, the reversal of that receipt takes them back, and a
// programmed instalment that takes its whole remaining balance takes them over (CODCONTASR).
int changeCommissionRows(db::Transaction& transaction, const Instalment& instalment, const QString& state,
                         const QString& set, const QVariantMap& values);

// A new due date of the instalment carried to the rows that name it, which show it.
void carryCommissionRows(db::Transaction& transaction, int instalment, const QDate& to);

// The programmed instalment `deleted` (gone in this transaction) was split off `source`: its
// pending rows name the source again, when it is there still, and show its due date. Nothing else
// moves a row at a deletion.
void giveBackCommissionRows(db::Transaction& transaction, int deleted, int source);

} // namespace receivables
