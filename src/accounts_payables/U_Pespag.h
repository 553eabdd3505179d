#pragma once

#include "accounts_payables/EntryLookup.h"

class QRadioButton;

// "Pesquisa de Fornecedores": suppliers by company name or by trade name.
class TF_Pespag : public accounts_payables::EntryLookup {
    Q_OBJECT
public:
    explicit TF_Pespag(QWidget* owner = nullptr);

    QRadioButton* RadioButton1() const { return byName_; }    // "Razão Social"
    QRadioButton* RadioButton2() const { return byTrade_; }   // "Fantasia"

protected:
    void runSearch(const QString& like) override;

private:
    QRadioButton* byName_;
    QRadioButton* byTrade_;
};
