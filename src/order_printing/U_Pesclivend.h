#pragma once

#include "order_printing/CustomerCardSearch.h"

class QLineEdit;

// The customer search of the slab order window: the customer chosen goes into the window's
// customer-code and customer-name boxes.
class TF_Pesclivend : public order_printing::CustomerCardSearch {
    Q_OBJECT
public:
    TF_Pesclivend(QLineEdit* customerCode, QLineEdit* customerName, QWidget* opener);
};
