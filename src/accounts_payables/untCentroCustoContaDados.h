#pragma once

#include "accounts_payables/CostCentreRegister.h"

// "Dados da Conta de Categorização": the description of the categorisation account the register
// put into inserting, editing or browsing.
class TfrmCentroCustoContaDados : public accounts_payables::CostCentreDataDialog {
    Q_OBJECT
public:
    TfrmCentroCustoContaDados(bool editable, QWidget* owner = nullptr);
    ~TfrmCentroCustoContaDados() override;
};
