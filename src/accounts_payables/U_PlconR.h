#pragma once

#include "accounts_payables/ListRegister.h"

// The revenue chart: the items that classify the money entering the accounts, each with a code
// the program gives when the item is first saved.
class TF_PlconR : public accounts_payables::ListRegister {
    Q_OBJECT
public:
    explicit TF_PlconR(QWidget* owner = nullptr);

protected:
    QWidget* firstField() const override;
    bool checkBeforeDelete() override;
    void beforePost() override;
};
