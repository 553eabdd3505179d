#pragma once

#include "accounts_payables/CostCentreRegister.h"

// "Dados do Centro de Custo": description and level of the cost centre the register put into
// inserting, editing or browsing.
class TfrmCentroCustoDados : public accounts_payables::CostCentreDataDialog {
    Q_OBJECT
public:
    TfrmCentroCustoDados(bool editable, QWidget* owner = nullptr);
    ~TfrmCentroCustoDados() override;
};
