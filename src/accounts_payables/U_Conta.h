#pragma once

#include "accounts_payables/ListRegister.h"

// The shop's bank and cash accounts. The number an account is saved under names it in every
// other table, so an account keeps its number, and its balance is kept by the cash postings only.
class TF_Conta : public accounts_payables::ListRegister {
    Q_OBJECT
public:
    explicit TF_Conta(QWidget* owner = nullptr);

protected:
    QWidget* firstField() const override;
    bool allowsEditing(QWidget* control) const override;
    bool checkBeforeDelete() override;
};
