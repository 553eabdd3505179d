#pragma once

#include "accounts_payables/StatementFigures.h"
#include "platform/report/PrintForm.h"

#include <QString>

namespace db {
class Query;
class Transaction;
}

// What a statement prints besides its rows, as the statement window worked it out.
struct StatementSheet {
    bool generalCash = true;        // every account together ("Caixa Geral")
    QString account;                // the account's number, for the title of one account's statement
    QString from, to;               // the period as typed, dd/mm/yyyy
    accounts_payables::CashBookTotals totals;
    accounts_payables::Position position;
    bool showAccountMovement = false;   // the account lines print their debits and credits too
};

// The printed statement: the cash book's rows of the period with the running balance from the
// balance before it, their totals, the open post-dated cheques when asked, and for the general
// cash the balance of each account and the shop's position. Letter, portrait.
class TF_Extcon1 : public report::PrintForm {
public:
    // cheques and accountLines may be null: those parts are then left out.
    TF_Extcon1(const StatementSheet& sheet, db::Query& rows, db::Query* cheques, db::Query* accountLines,
               db::Transaction& transaction);
    ~TF_Extcon1() override;

private:
    StatementSheet sheet_;
    double balance_ = 0;        // running balance after the row printing
    double cheques_ = 0;        // cheques printed so far
    double accounts_ = 0;       // account balances printed so far
};
