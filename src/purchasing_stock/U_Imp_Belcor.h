#pragma once

#include "purchasing_stock/SlabLabelSheet.h"

// The slab label of one customer, on 90 x 50 mm paper, without bar code: the company's name, the
// description with the slab's rack, the number, the measures, batch and area.
class TF_Imp_Belcor : public purchasing_stock::SlabLabelSheet {
public:
    TF_Imp_Belcor(db::Query& Qy_Chapa, const QString& company);
};
