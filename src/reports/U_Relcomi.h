#pragma once

#include "reports/CommissionAnalysis.h"

// "Comissão Sobre Vendas": the sellers' sales of a period, their commission rows and their orders.
class TF_Relcomi : public reports::CommissionAnalysisWindow {
    Q_OBJECT
public:
    explicit TF_Relcomi(QWidget* owner = nullptr);

protected:
    std::unique_ptr<report::PrintForm> ledgerPrint() override;
    std::unique_ptr<report::PrintForm> ordersPrint() override;
};

// "Relatório de Comissão": each seller's commission rows of the period.
class TF_Relcomi1 : public reports::CommissionRowsPrint {
public:
    explicit TF_Relcomi1(TF_Relcomi& window) : CommissionRowsPrint(window) {}
};

// "Serviços por funcionarios.": each seller's orders of the period.
class TF_Relcomi2 : public reports::PersonOrdersPrint {
public:
    explicit TF_Relcomi2(TF_Relcomi& window) : PersonOrdersPrint(window) {}
};
