#pragma once

#include "accounts_payables/SettlementWindow.h"

// "Baixa de Contas a Pagar" of the finance menu and of a double click on the payables entry's list.
class TF_Bpagar01 : public accounts_payables::SettlementWindow {
    Q_OBJECT
public:
    explicit TF_Bpagar01(QWidget* owner = nullptr);
};
