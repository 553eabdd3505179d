#pragma once

#include "registers/SearchWindow.h"

#include <functional>

// "Pesquisa de Clientes" of the receipts: customers by any part of the name; the customer the list
// stands on when it closes is handed to the receipt (code, name and the two address lines).
class TF_Pesqclir : public registers::SearchWindow {
    Q_OBJECT
public:
    struct Chosen {
        QString code, name, endereco1, endereco2;
    };
    using HandBack = std::function<void(const Chosen&)>;
    TF_Pesqclir(HandBack handBack, QWidget* owner = nullptr);

    void done(int result) override;

private:
    HandBack handBack_;
};
