#pragma once

#include "accounts_payables/CostCentreRegister.h"

// "Cadastro de Conta de Categorização - Centro de Custo": the categorisation accounts (level 0)
// of the data module's qrCentroCustoConta, searched by description.
class TfrmCentroCustoConta : public accounts_payables::CostCentreRegister {
    Q_OBJECT
public:
    explicit TfrmCentroCustoConta(QWidget* owner = nullptr);
    ~TfrmCentroCustoConta() override;

protected:
    void showData(bool editable) override;
};
