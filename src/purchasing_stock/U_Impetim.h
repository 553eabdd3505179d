#pragma once

#include "purchasing_stock/SlabLabelSheet.h"

// One narrow slab label on 100 x 15 mm paper: the description with the slab's rack, a low bar
// code with its number, the measures, batch and area; no company line.
class TF_Impetim : public purchasing_stock::SlabLabelSheet {
public:
    explicit TF_Impetim(db::Query& Qy_Chapa);
};
