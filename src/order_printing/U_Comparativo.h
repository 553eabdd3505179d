#pragma once

#include "order_printing/OrderPrintForm.h"

namespace order_printing {

// The measurement worksheet of a quote or order: room by room, each item with its quoted quantity,
// unit, measures and area, and under it empty boxes for what the measurer finds on site. Labour
// is left out.
class TF_Comparativo : public OrderPrintForm {
public:
    TF_Comparativo(PrintedOrder order, db::Transaction& transaction);
};

} // namespace order_printing
