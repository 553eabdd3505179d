#pragma once

#include "platform/ui/Form.h"

class QPushButton;

namespace accounts_payables {
class CostCentrePicker;
}

// "Escolha do Centro de Custo" of a bill already entered: its links to cost centres, one per
// level, each added or taken away at once in a transaction of its own.
class TfrmCentroCustoEscolha : public ui::Form {
    Q_OBJECT
public:
    TfrmCentroCustoEscolha(int bill, QWidget* owner = nullptr);
    ~TfrmCentroCustoEscolha() override;

    accounts_payables::CostCentrePicker* picker;
    QPushButton* btnFechar;

protected:
    void firstShow() override;

private:
    int bill_;
};
