#pragma once

#include "registers/SearchWindow.h"

// The searches of the commission windows. Each lists its people by any part of the name and hands
// the row it stood on when it closed (chosenRow(): CODIGO and the name) to the window that opened
// it, which writes the code and name into its own boxes.

// The sellers (sector '1') for the seller payment.
class TF_Pesqfun1 : public registers::SearchWindow {
    Q_OBJECT
public:
    explicit TF_Pesqfun1(QWidget* owner = nullptr);
};

// The architects for the architect payment.
class TF_Pesqarqui : public registers::SearchWindow {
    Q_OBJECT
public:
    explicit TF_Pesqarqui(QWidget* owner = nullptr);
};

// The architects for the architect statement.
class TF_Pesqarqui1 : public registers::SearchWindow {
    Q_OBJECT
public:
    explicit TF_Pesqarqui1(QWidget* owner = nullptr);
};

// The employees of one sector at opening, by the caller flag OrigemPesqven: "1" the sellers (the
// seller statement), "2" the measurers (sector '6', the production by measurer); the name search
// runs over every sector.
class TF_Pesqven : public registers::SearchWindow {
    Q_OBJECT
public:
    explicit TF_Pesqven(QWidget* owner = nullptr);
};
