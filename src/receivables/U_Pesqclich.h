#pragma once

#include "registers/SearchWindow.h"

#include <functional>

// "Pesquisa de Clientes" of the cheque register: customers by any part of the name, with their
// phones; the customer the list stands on when it closes is handed to the register (code and name).
class TF_Pesqclich : public registers::SearchWindow {
    Q_OBJECT
public:
    using HandBack = std::function<void(int code, const QString& name)>;
    explicit TF_Pesqclich(HandBack handBack, QWidget* owner = nullptr);

    void done(int result) override;

private:
    HandBack handBack_;
};
