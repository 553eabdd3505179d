#pragma once

#include "platform/report/PrintForm.h"
#include "reports/PersonPeriodWindow.h"

class TF_Relmed1;

// "Relatório de Produção por Medidor": the production orders a measurer measured that were
// produced in a period, with the measurer's commission on each.
class TF_Relmed : public reports::PersonPeriodWindow {
    Q_OBJECT
public:
    explicit TF_Relmed(QWidget* owner = nullptr);
    ~TF_Relmed() override;

    db::Query& Qy_Movipro() const { return *orders_; }

protected:
    void print(const reports::Period& period) override;
    void closeData() override;

private:
    std::unique_ptr<db::Query> orders_;
};

// The printed list of TF_Relmed: a line per production order with its value and the commission,
// and their totals.
class TF_Relmed1 : public report::PrintForm {
public:
    TF_Relmed1(db::Query& orders, db::Transaction& transaction, const reports::Period& period, const QString& measurer,
               double percent);

private:
    double value_ = 0;
    double commission_ = 0;
};
