#pragma once

#include "reports/CommissionAnalysis.h"

// "Movimento de R.T.": the sales each architect brought in a period, their R.T. rows and their
// orders.
class TF_Relarqui : public reports::CommissionAnalysisWindow {
    Q_OBJECT
public:
    explicit TF_Relarqui(QWidget* owner = nullptr);

protected:
    std::unique_ptr<report::PrintForm> ledgerPrint() override;
    std::unique_ptr<report::PrintForm> ordersPrint() override;
};

// "Relatório de Vendas por Arquiteto": each architect's R.T. rows of the period.
class TF_Relarqui1 : public reports::CommissionRowsPrint {
public:
    explicit TF_Relarqui1(TF_Relarqui& window) : CommissionRowsPrint(window) {}
};

// "Serviços por funcionarios.": each architect's orders of the period.
class TF_Relarqui2 : public reports::PersonOrdersPrint {
public:
    explicit TF_Relarqui2(TF_Relarqui& window) : PersonOrdersPrint(window) {}
};
