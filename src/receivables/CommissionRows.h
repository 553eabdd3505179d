#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>

namespace db {
class Transaction;
}

namespace receivables {

struct Instalment;

// What a receipt that settles an instalment writes on the commission rows it releases, with the
// receipt's date (D) and amount (A).
inline const QString kReleaseRows = QStringLiteral("DATA_PGTO = :D, VALOR_PGTO = :A, HIST_PGTO = '1'");

// The commission rows of an instalment (COMISSOES, COMIARQ) in a state ('0' pending, '1'
// released): those that name it (CODCONTASR), as the order's posting wrote them beside it; where no
// row of either ledger names it, in each ledger its order's first row (by key) due on its due date
// that names none, as the receipt of an earlier version's instalment found it, or, pending, whose
// receivable will never bring its money: deleted, settled (by the split of a programmed instalment
// since deleted), or taken off the row's order. Such a row then takes this one's link (a row naming
// none only where this is the one receivable of its order and due date). The statement's SET part
// and its values are applied to them; returns how many rows changed. A receipt that settles the
// instalment releases them, the reversal of that receipt takes them back, and a programmed
// instalment that takes its whole remaining balance takes them over (CODCONTASR), the day they
// show staying the instalment's.
int changeCommissionRows(db::Transaction& transaction, const Instalment& instalment, const QString& state,
                         const QString& set, const QVariantMap& values);

// A new due date of the instalment carried to the rows that name it and show the one it had, which
// show the new one. Rows a programmed instalment holds for the instalment it was split off show
// that one's day and stay on it.
void carryCommissionRows(db::Transaction& transaction, int instalment, const QDate& from, const QDate& to);

// The receivable `deleted` is gone in this transaction. Its pending rows, naming it still, are left
// to their order and day, where a receivable of that order and day releases them. A programmed
// instalment whose split still settles the instalment it came from (`source`, 0 for none: the last
// split off it, which settled it, and no receipt since) holds that instalment's rows: they go back
// to it, on the day they show, where its reversal takes them back. Then the receipts that settled a
// receivable of their order and day and released nothing release them, as if the deletion had come
// first. Released rows keep what they name.
void leaveCommissionRowsOfDeleted(db::Transaction& transaction, int deleted, int source);

// The receivable was given another order number (or none) in this transaction: its pending rows of
// the order it had are left to their order and day as a deleted one's are, though its own receipt
// still releases those no other receipt took.
void leaveCommissionRowsOffTheirOrder(db::Transaction& transaction, int receivable);

// A receivable left the order and day (deleted, taken off its order, or moved to another day). A
// row of that day an earlier version wrote, released naming none while another receivable stood on
// its day, names the one receivable left where that one's receipt released it (the row shows that
// receipt's day and amount, the only such row of its ledger, and no row names that receivable), as
// it would had the other gone before the receipt: its reversal, and no other, takes it back.
void linkReleasedRowsOfDay(db::Transaction& transaction, int order, const QDate& day);

// The instalment, settled and reopened by a reversal, takes back the pending rows its split moved
// to its programmed instalments, along the whole chain of splits (those a programmed instalment
// holds that show the day of one it was split off, in turn), and shows them on its own due date:
// its own receipt releases them again. Rows a programmed instalment took on its own day stay there.
// Rows of its day that a receipt of another receivable took while its split settled it go back to
// it too, where the rows tell they are its: open again, it is its day's instalment.
void takeBackFromProgrammed(db::Transaction& transaction, const Instalment& source);

} // namespace receivables
