#pragma once

#include "registers/SearchWindow.h"

#include <functional>

// "Pesquisa de Clientes" of the receiving window: customers by any part of the name; the customer
// the list stands on when it closes is handed to the opener (code and name).
class TF_Pesclirec : public registers::SearchWindow {
    Q_OBJECT
public:
    using HandBack = std::function<void(const QString& code, const QString& name)>;
    TF_Pesclirec(HandBack handBack, QWidget* owner = nullptr);

    void done(int result) override;

private:
    HandBack handBack_;
};
