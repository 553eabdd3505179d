#pragma once

#include "accounts_payables/SettlementWindow.h"

// The older settlement of the payables entry's pop-up menu: no log lines, no "Finalizar", the
// cash rows without the instalment, and the cheques handed on as "Pgto de " + the supplier.
class TF_Bpagar : public accounts_payables::SettlementWindow {
    Q_OBJECT
public:
    explicit TF_Bpagar(QWidget* owner = nullptr);
};
