#pragma once

#include "accounts_payables/CostCentrePicker.h"

// "Escolha do Centro de Custo": the cost centres a bill being entered will carry, one per level.
// The choice starts empty and stays with the dialog, for the entry dialog that opened it to read
// when it closes; no other workstation sees or changes it.
class TfrmCentroCustoSelecao : public accounts_payables::CostCentreChoiceDialog {
    Q_OBJECT
public:
    explicit TfrmCentroCustoSelecao(QWidget* owner = nullptr);
    ~TfrmCentroCustoSelecao() override;

    const accounts_payables::CostCentreChoice& choice() const { return choice_; }

private:
    accounts_payables::CostCentreChoice choice_;
};
