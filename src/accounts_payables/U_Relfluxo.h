#pragma once

#include "accounts_payables/StatementFigures.h"
#include "platform/report/PrintForm.h"

#include <QString>

namespace db {
class Query;
class Transaction;
}

// The printed cash flow: from the accounts' balance, date by date, the open receivables and
// payables due that day with the day's balance, then what fell due before the period and the final
// balance. A4, portrait.
class TF_Relfluxo : public report::PrintForm {
public:
    // lines: the cash flow's lines by date (accounts_payables::cashFlowLinesSql).
    TF_Relfluxo(db::Query& lines, double accountsBalance, const accounts_payables::Position& position,
                const QString& from, const QString& to, db::Transaction& transaction);
    ~TF_Relfluxo() override;

private:
    double accountsBalance_;
    accounts_payables::Position position_;
    double day_ = 0;       // the date's receivables less payables so far
    double running_ = 0;   // the balance after the rows printed so far
};
