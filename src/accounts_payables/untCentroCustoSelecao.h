#pragma once

#include "accounts_payables/CostCentres.h"
#include "platform/ui/Form.h"

class QPushButton;

namespace accounts_payables {
class CostCentrePicker;
}

// "Escolha do Centro de Custo": the cost centres a bill being entered will carry, one per level.
// The choice starts empty and stays with the dialog, for the entry dialog that opened it to read
// when it closes; no other workstation sees or changes it.
class TfrmCentroCustoSelecao : public ui::Form {
    Q_OBJECT
public:
    explicit TfrmCentroCustoSelecao(QWidget* owner = nullptr);
    ~TfrmCentroCustoSelecao() override;

    accounts_payables::CostCentrePicker* picker;
    QPushButton* btnFechar;

    const accounts_payables::CostCentreChoice& choice() const { return choice_; }

protected:
    void firstShow() override;

private:
    accounts_payables::CostCentreChoice choice_;
};
