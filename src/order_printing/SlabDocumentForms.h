#pragma once

// The quote and the order confirmations of the slab order window, on the frames of the product
// window's forms: TF_Impedido_dd (the quote: slab number, batch, measures, m2, price per m2 net of
// IPI, the slab count and the freight), TF_Impevenda_dd (the confirmation in one list with the
// slab count and the total m2), TF_Impevenda_add (the confirmation by room with the work site and
// the architect) and TF_Impevenda (the confirmation with a measured item line).

#include "order_printing/ConfirmationForms.h"
#include "order_printing/QuoteForms.h"

namespace order_printing {

class TF_Impedido_dd : public QuotePrintForm {
public:
    TF_Impedido_dd(PrintedOrder order, db::Transaction& transaction);
};

class TF_Impevenda_dd : public ConfirmationPrintForm {
public:
    TF_Impevenda_dd(PrintedOrder order, db::Transaction& transaction);
};

class TF_Impevenda_add : public ConfirmationPrintForm {
public:
    TF_Impevenda_add(PrintedOrder order, db::Transaction& transaction);
};

class TF_Impevenda : public ConfirmationPrintForm {
public:
    TF_Impevenda(PrintedOrder order, db::Transaction& transaction);
};

} // namespace order_printing
