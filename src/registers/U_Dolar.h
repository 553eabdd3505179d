#pragma once

#include "registers/QuoteWindow.h"

// The dollar quotes and the recalculation of the slabs bought in dollars.
class TF_Dolar : public registers::QuoteWindow {
    Q_OBJECT
public:
    explicit TF_Dolar(QWidget* owner = nullptr);
};

// The euro quotes and the recalculation of the slabs bought in euros.
class TF_Euro : public registers::QuoteWindow {
    Q_OBJECT
public:
    explicit TF_Euro(QWidget* owner = nullptr);
};
