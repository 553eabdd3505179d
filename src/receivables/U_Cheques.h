#pragma once

#include "accounts_payables/ListRegister.h"
#include "orders_products/ChequeRules.h"
#include "receivables/Instalment.h"

class QComboBox;

namespace receivables {
using orders_products::kChequeWithoutValue;
} // namespace receivables

// "Lançamento de Cheques Recebidos": the cheques of the current instalment's customer, entered,
// altered and deleted at the cashier; each new or altered cheque proposes the instalment's data
// field by field. Every save and delete is committed at once. Recording a cheque moves no money.
class TF_Cheques : public accounts_payables::ListRegister {
    Q_OBJECT
public:
    TF_Cheques(const receivables::Instalment& instalment, QWidget* owner = nullptr);

    QComboBox* ComboBox1() const { return banks_; }   // "BANCOS"

protected:
    QWidget* firstField() const override;
    bool checkBeforeSave() override;
    void included() override;
    void altered() override;
    void beforePost() override;
    void beforeCancel() override;
    void saved() override;
    void started() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bankChosen();
    // The instalment's value for a field entered while a cheque is being typed.
    QVariant proposal(const QString& column) const;

    receivables::Instalment instalment_;
    QComboBox* banks_;
};
