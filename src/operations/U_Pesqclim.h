#pragma once

#include "registers/SearchWindow.h"

// The customer search of the measurement agenda: customers by any part of the name; the agenda
// takes the address and phones of the one it closes on.
class TF_Pesqclim : public registers::SearchWindow {
    Q_OBJECT
public:
    explicit TF_Pesqclim(QWidget* owner = nullptr);
};
