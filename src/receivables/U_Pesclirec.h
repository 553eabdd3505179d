#pragma once

#include "registers/SearchWindow.h"

#include <functional>

namespace receivables {
// The customers by any part of the name, as the receivables windows search them.
registers::SearchProfile customerSearchProfile();
} // namespace receivables

// "Pesquisa de Clientes" of the receiving window: customers by any part of the name; the customer
// the list stands on when it closes is handed to the opener (code and name).
class TF_Pesclirec : public registers::SearchWindow {
    Q_OBJECT
public:
    using HandBack = std::function<void(const QString& code, const QString& name)>;
    TF_Pesclirec(HandBack handBack, QWidget* owner = nullptr);

    void done(int result) override;

protected:
    TF_Pesclirec(registers::SearchProfile profile, HandBack handBack, QWidget* owner);

private:
    HandBack handBack_;
};
