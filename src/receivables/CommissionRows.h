#pragma once

#include <QDate>
#include <QList>

namespace db {
class Transaction;
}

namespace receivables {

// The commission rows of kind '2' of one order (C_VENDA) and due date (DATA_VENCIMENTO), in both
// ledgers (COMISSOES, COMIARQ).
struct CommissionDay {
    int order = 0;
    QDate day;
    bool operator==(const CommissionDay& other) const { return order == other.order && day == other.day; }
};

// The orders and due dates a step on the receivable may decide again: its own, those of the rows
// that name it, and the same of every instalment it was split off, in turn (their money is in only
// with its). A step that moves or deletes it reads them before it writes, and again after.
QList<CommissionDay> commissionDaysOf(db::Transaction& transaction, int receivable);
// The same for every receivable and commission row of the order.
QList<CommissionDay> commissionDaysOfOrder(db::Transaction& transaction, int order);

// Every commission row of the days, decided from the receivables as they stand, in the step's own
// transaction, whatever order the steps came in:
// 1. A receivable's money is in when it is settled by money received on it, or settled by splits
//    and the money of every receivable split off it (ORIGEM) that still stands is in; its date and
//    amount are those of the receipt that completed it (DTPGTO and VALOR_BAIXA; settled before
//    VALOR_BAIXA was kept, DTPGTO and VALOR_PG).
// 2. A row naming a receivable that still exists (CODCONTASR, whatever order it shows now) is
//    released exactly while that receivable's money is in, with its date and amount; else pending.
//    A receivable whose money can no longer come counts as gone: settled by no receipt and by no
//    split still standing that may bring it, or reopened after the split that last settled it was
//    deleted (BAIXA_PROGRAMADA with VALOR_BAIXA empty).
// 3. Every other row of the day is matched, in each ledger, to the receivables of that order and
//    due date that no row of the ledger names, split off none, and whose money is in: the first row
//    written with the first receivable written (by key). A matched row is released with that
//    receivable's date and amount; an unmatched one is pending. The match is not written as the
//    row's link: the next step matches again from the receivables as they stand then.
// Only rows whose state, date of payment, amount or link differ are written. Returns how many.
int decideCommissionRows(db::Transaction& transaction, const QList<CommissionDay>& days);

// A new due date of the receivable carried to the rows that name it and show the one it had. Rows
// that show the day of an instalment it was split off are that one's and stay on it.
void carryCommissionRows(db::Transaction& transaction, int receivable, const QDate& from, const QDate& to);

} // namespace receivables
