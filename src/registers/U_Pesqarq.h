#pragma once

#include "registers/SearchWindow.h"

// The architect search: by any part of the name, listing code, name, phone and mobile phone.
class TF_Pesqarq : public registers::SearchWindow {
    Q_OBJECT
public:
    explicit TF_Pesqarq(QWidget* owner = nullptr);
};
