#pragma once

#include "order_printing/FinancialSituation.h"

class TF_Vendas;

// The financial situation of the customer of the product order window.
class TF_Sitfin : public order_printing::FinancialSituation {
    Q_OBJECT
public:
    explicit TF_Sitfin(TF_Vendas* opener);
};
