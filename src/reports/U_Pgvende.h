#pragma once

#include "reports/CommissionPaymentWindow.h"

// "Lançar Pagamento de Vendedor": a seller's commission paid, out of COMISSOES.
class TF_Pgvende : public reports::CommissionPaymentWindow {
    Q_OBJECT
public:
    explicit TF_Pgvende(QWidget* owner = nullptr);
};
