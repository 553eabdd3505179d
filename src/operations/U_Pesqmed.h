#pragma once

#include "operations/OrderLookupWindow.h"

class QPushButton;

// The work-site search of the measurement agenda: every order, narrowed by the customer's name to
// the orders saved with a value; the agenda takes the work site of the one it closes on.
class TF_Pesqmed : public operations::OrderLookupWindow {
    Q_OBJECT
public:
    explicit TF_Pesqmed(QWidget* owner = nullptr);
    QPushButton* BitBtn1() const { return return_; }   // "&Retornar"

private:
    QPushButton* return_;
};
