#pragma once

#include "purchasing_stock/SlabLabelSheet.h"

// Slab labels on 98 x 60 mm paper: two identical labels side by side for each slab, with the
// description, the bar code and number, the measures, batch and area.
class TF_Impetie : public purchasing_stock::SlabLabelSheet {
public:
    explicit TF_Impetie(db::Query& Qy_Chapa);
};
