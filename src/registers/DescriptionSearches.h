#pragma once

#include "registers/SearchWindow.h"

// The searches of the description registers, by any part of the description.

class TF_Pesqgru : public registers::SearchWindow {
    Q_OBJECT
public:
    explicit TF_Pesqgru(QWidget* owner = nullptr);
};

class TF_Pesqserv : public registers::SearchWindow {
    Q_OBJECT
public:
    explicit TF_Pesqserv(QWidget* owner = nullptr);
};

// Also opened by the payment-forms window, which takes nothing from it.
class TF_Pesqamb : public registers::SearchWindow {
    Q_OBJECT
public:
    explicit TF_Pesqamb(QWidget* owner = nullptr);
};

class TF_Pesqmarc : public registers::SearchWindow {
    Q_OBJECT
public:
    explicit TF_Pesqmarc(QWidget* owner = nullptr);
};
