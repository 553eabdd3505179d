#pragma once

#include "purchasing_stock/PurchaseWindow.h"

// The purchase quote and order window for slabs: items by number of slabs, length and height,
// valued by their area.
class TF_Entradad : public purchasing_stock::PurchaseWindow {
    Q_OBJECT
public:
    explicit TF_Entradad(QWidget* owner = nullptr);
};
