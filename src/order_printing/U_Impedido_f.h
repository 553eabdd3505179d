#pragma once

#include "order_printing/QuoteForms.h"

namespace order_printing {

// The quote by sets: room by room, each print line of the user's X_MOVITEMP2 (a set of items, or
// an item alone) as its composed text with the set's value beside its last line.
class TF_Impedido_f : public QuotePrintForm {
public:
    TF_Impedido_f(PrintedOrder order, db::Transaction& transaction);

private:
    double roomTotal_ = 0;
};

} // namespace order_printing
