#pragma once

#include "order_printing/FinancialSituation.h"

class QLineEdit;

// The financial situation of the customer of the slab order window, read from its customer-code box.
class TF_Sitfind : public order_printing::FinancialSituation {
    Q_OBJECT
public:
    TF_Sitfind(const QLineEdit* customerCode, QWidget* opener);
};
