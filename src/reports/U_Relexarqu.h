#pragma once

#include "reports/PersonPeriodWindow.h"

class QCheckBox;
class QPlainTextEdit;
class TRealEdit;

namespace reports { class CommissionStatement; }

// "Extrato do Movimento de Arquiteto": one architect's R.T. account over a period, or, with
// "Relação de RT a pagar" ticked, what every architect is owed up to the end date.
class TF_Relexarqu : public reports::PersonPeriodWindow {
    Q_OBJECT
public:
    explicit TF_Relexarqu(QWidget* owner = nullptr);
    ~TF_Relexarqu() override;

    QCheckBox* CheckBox1() const { return payable_; }     // "Relação de RT a pagar"
    QPlainTextEdit* Memo1() const { return memo_; }       // printed at the end of the statement
    TRealEdit* RealEdit1() const { return opening_; }     // the opening balance
    reports::CommissionStatement& statement() const { return *statement_; }

protected:
    void print(const reports::Period& period) override;
    bool needsPerson() const override;
    void closeData() override;

private:
    void payableToggled(bool on);

    std::unique_ptr<reports::CommissionStatement> statement_;
    QCheckBox* payable_;
    QPlainTextEdit* memo_;
    TRealEdit* opening_;
};
