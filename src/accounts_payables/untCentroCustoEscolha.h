#pragma once

#include "accounts_payables/CostCentrePicker.h"

// "Escolha do Centro de Custo" of a bill already entered: its links to cost centres, one per
// level, each added or taken away at once in a transaction of its own.
class TfrmCentroCustoEscolha : public accounts_payables::CostCentreChoiceDialog {
    Q_OBJECT
public:
    TfrmCentroCustoEscolha(int bill, QWidget* owner = nullptr);
    ~TfrmCentroCustoEscolha() override;

private:
    int bill_;
};
