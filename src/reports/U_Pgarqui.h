#pragma once

#include "reports/CommissionPaymentWindow.h"

// "Pagamento de Comissão de Arquiteto": an architect's R.T. paid, out of COMIARQ.
class TF_Pgarqui : public reports::CommissionPaymentWindow {
    Q_OBJECT
public:
    explicit TF_Pgarqui(QWidget* owner = nullptr);
};
