#pragma once

#include "accounts_payables/EntryLookup.h"

// "Pesquisa no Plano de Contas": the expense chart by description.
class TF_Pesplan : public accounts_payables::EntryLookup {
    Q_OBJECT
public:
    explicit TF_Pesplan(QWidget* owner = nullptr);

protected:
    void runSearch(const QString& like) override;
};
