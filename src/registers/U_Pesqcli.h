#pragma once

#include "registers/SearchWindow.h"

// The customer search of the customer register: by any part of the name, listing number, name,
// phone and mobile phone.
class TF_Pesqcli : public registers::SearchWindow {
    Q_OBJECT
public:
    explicit TF_Pesqcli(QWidget* owner = nullptr);
};
