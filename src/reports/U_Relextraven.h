#pragma once

#include "reports/PersonPeriodWindow.h"

namespace reports { class CommissionStatement; }

// "Extrato de Comissão de Vendedor": one seller's commission account over a period, printed.
class TF_Relextraven : public reports::PersonPeriodWindow {
    Q_OBJECT
public:
    explicit TF_Relextraven(QWidget* owner = nullptr);
    ~TF_Relextraven() override;

    reports::CommissionStatement& statement() const { return *statement_; }

protected:
    void print(const reports::Period& period) override;
    void closeData() override;

private:
    std::unique_ptr<reports::CommissionStatement> statement_;
};
