#pragma once

#include "registers/SearchWindow.h"

#include <functional>

class QPushButton;

// "Pesquisa de Recibos": the receipts by number or by any part of the customer's name, the list
// standing on its last receipt; the receipt it stands on when it closes, however it is closed,
// is handed to the receipt window.
class TF_Pesqrec : public registers::SearchWindow {
    Q_OBJECT
public:
    using HandBack = std::function<void(int numero)>;
    TF_Pesqrec(HandBack handBack, QWidget* owner = nullptr);

    QPushButton* BtSair() const { return close_; }
    void done(int result) override;

private:
    HandBack handBack_;
    QPushButton* close_;
};
