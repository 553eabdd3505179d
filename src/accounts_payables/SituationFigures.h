#pragma once

#include "accounts_payables/StatementFigures.h"

#include <QDate>

#include <optional>

namespace db {
class Transaction;
}

namespace accounts_payables {

// The instalments to receive (CONTASR) of a period or of all time. Open: HIST_PGTO other than '1',
// for VALOR_PA - VALOR_PG; to come: due today or later; overdue: due before today. Interest runs
// on the open amount at the daily rate of PARAM.JUROS (percent) for the days overdue. Every
// amount is to the cent, and the total is the sum of the amounts shown.
struct ReceivableFigures {
    double toCome = 0;
    double overdue = 0;
    double interest = 0;
    double notaryFees = 0;   // CARTORIO of every instalment, open or not
    double bankFees = 0;     // TARIFA of every instalment
    double fines = 0;        // MULTA of every instalment; not part of the total
    double received = 0;     // VALOR_PG of the received instalments
    // The rows each figure read: its gauge.
    int openRows = 0;
    int allRows = 0;
    int receivedRows = 0;

    double open() const;
    // Open instalments, their interest, notary and bank fees.
    double total() const;
};

// The bills to pay (CONTASP) of a period or of all time. Open: PC other than '1', for DEBIT -
// CREDI, by the due date PRED. Paid: CREDI of the bills with PC '1' (of the period: paid in it).
struct PayableFigures {
    double toCome = 0;
    double overdue = 0;
    double paid = 0;
    int openRows = 0;
    int paidRows = 0;

    // The open bills.
    double total() const;
};

// The financial situation of the shop: receivables against payables over a period (instalments
// and bills due in it, bills paid in it) and over all time, with the accounts' stored balances.
struct SituationFigures {
    ReceivableFigures receivablesOfPeriod;
    ReceivableFigures receivables;
    PayableFigures payablesOfPeriod;
    PayableFigures payables;
    double accounts = 0;
    int accountRows = 0;

    // Receivables to come and overdue, less payables to come and overdue, plus the accounts.
    double resultOfPeriod() const;
    double result() const;
};

// Every figure, computed by the database in a few statements; today decides what is overdue.
SituationFigures situationFigures(db::Transaction& transaction, const Period& period, const QDate& today,
                                  double dailyInterestPercent);

// The receivable figures alone: of the instalments due in the period, or of all of them.
ReceivableFigures receivableFiguresOf(db::Transaction& transaction, const std::optional<Period>& period,
                                      const QDate& today, double dailyInterestPercent);

// The statements the figures come from, each giving one row: the instalments of the period (:D1,
// :D2) and of all time (both with :HOJE today and :JUROS the rate), the bills due in the period
// (:D1, :D2, :HOJE), paid in it (:D1, :D2), of all time (:HOJE), and the accounts.
struct SituationStatements {
    QString receivablesOfPeriod, receivables, payablesOfPeriod, paidInPeriod, payables, accounts;
};
const SituationStatements& situationStatements();

// PARAM.JUROS, the daily interest rate in percent (0 when not set).
double dailyInterestPercent(db::Transaction& transaction);

} // namespace accounts_payables
