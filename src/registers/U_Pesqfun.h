#pragma once

#include "registers/SearchWindow.h"

// The employee search, in one of two modes set by its caller (OrigemPesqfun): "1" positions the
// employee register on the employee chosen; "2", from the customer register, first lists the
// sellers only (sector "1") and hands back the chosen employee's name for the seller field.
class TF_Pesqfun : public registers::SearchWindow {
    Q_OBJECT
public:
    explicit TF_Pesqfun(QWidget* owner = nullptr);

    bool sellerMode() const { return sellerMode_; }
    // The name of the row the grid stood on when the window closed; empty when the list was empty.
    QString chosenName() const { return chosenRow().value(QStringLiteral("NOME")).toString(); }

private:
    bool sellerMode_;
};
