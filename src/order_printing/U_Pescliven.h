#pragma once

#include "order_printing/CustomerCardSearch.h"

class TF_Vendas;

// The customer search of the product order window: the customer chosen becomes the document's
// customer (code and name), and the name box is opened for the user.
class TF_Pescliven : public order_printing::CustomerCardSearch {
    Q_OBJECT
public:
    explicit TF_Pescliven(TF_Vendas* opener);
};
