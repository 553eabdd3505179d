#pragma once

#include "registers/SearchWindow.h"

#include <QPointer>

class QLabel;
class QPushButton;

// The customer search of the billing-data panel of either order window: the customer chosen is
// written beside the panel's captions, with the billing address joined in one line.
class TF_Pescliven1 : public registers::SearchWindow {
    Q_OBJECT
public:
    // The labels of the opener's billing panel, beside "Cod. Cliente:", "Nome:", "Endereço:",
    // "CEP:", "Telefone:" and "CNPJ/CPF".
    struct BillingLabels {
        QPointer<QLabel> code, name, address, cep, phone, registry;
    };
    TF_Pescliven1(const BillingLabels& labels, QWidget* opener);

    QPushButton* BitBtn1() const { return search_; }   // "&Pesquisa": does nothing
    QPushButton* BitBtn2() const { return leave_; }    // "Sair"

    // The billing address as one line: street, district, city and state with their separators,
    // also where a column is empty.
    static QString billingAddress(const QVariantMap& customer);

    void done(int result) override;

private:
    BillingLabels labels_;
    QPushButton* search_;
    QPushButton* leave_;
};
