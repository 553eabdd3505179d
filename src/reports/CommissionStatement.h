#pragma once

#include "platform/report/PrintForm.h"
#include "reports/CommissionLedger.h"
#include "reports/PeriodReport.h"

#include <functional>
#include <memory>

namespace db {
class Query;
class Transaction;
}

namespace reports {

// One person's statement over a period, as the statement windows run it: the opening balance of
// the rows before the period, the period's rows, and, when commissions count from their release,
// the commissions still waiting for their instalment's receipt and those released after the
// period. The queries stay open for the print form, which reads them.
class CommissionStatement {
public:
    CommissionStatement(db::Transaction& transaction, Ledger ledger);
    ~CommissionStatement();

    void run(const QString& person, const Period& period);
    void close();

    Ledger ledger() const { return ledger_; }
    DateBasis basis() const { return basis_; }
    const Period& period() const { return period_; }
    // What the person's rows before the period leave: credits less payments.
    double opening() const { return opening_; }

    db::Query& Qy_Periodo() const { return *periodRows_; }
    db::Query& Qy_Pendente() const { return *pending_; }
    db::Query& Qy_Liberado() const { return *releasedLater_; }

private:
    db::Transaction& transaction_;
    Ledger ledger_;
    DateBasis basis_ = DateBasis::RowDate;
    Period period_;
    double opening_ = 0;
    std::unique_ptr<db::Query> periodRows_;
    std::unique_ptr<db::Query> pending_;
    std::unique_ptr<db::Query> releasedLater_;
};

// What one statement prints besides its rows.
struct StatementTexts {
    QString name;               // the print form's name, "TF_Relextraven1"
    QString title;              // "Extrato de Vendedor"
    QString personLine;         // "Vendedor:  " + the name
    QString availableCaption;   // "Saldo Disponível"
    QString memo;               // printed in the summary (the architect statement's note)
    std::function<double()> opening;   // the opening balance as the window holds it
};

// The printed statement: the heading with the period, the person and the opening balance; a line
// per row of the period with its credit or payment and the running balance; the available
// balance; when commissions count from their release, the pending and the released-later
// commissions with their running sums; and "Saldo Total". Every run starts its sums from zero.
class StatementPrint : public report::PrintForm {
public:
    StatementPrint(CommissionStatement& statement, db::Transaction& transaction, StatementTexts texts);

    // The figures of the last run.
    double available() const { return available_; }
    double total() const { return available_ + pendingSum_ + releasedSum_; }

private:
    CommissionStatement& statement_;
    StatementTexts texts_;
    double running_ = 0;
    double available_ = 0;
    double pendingSum_ = 0;
    double releasedSum_ = 0;
};

} // namespace reports
