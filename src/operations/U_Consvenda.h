#pragma once

#include "operations/OrderLookupWindow.h"

class QLineEdit;

// "Consulta de Vendas": the orders (no quotes), narrowed by the customer's name; the occurrence
// bulletin starts from the one it closes on.
class TF_Consvenda : public operations::OrderLookupWindow {
    Q_OBJECT
public:
    explicit TF_Consvenda(QWidget* owner = nullptr);
    QLineEdit* Edit2() const { return number_; }   // "Numero:", disabled

private:
    QLineEdit* number_;
};
