#pragma once

#include "accounts_payables/ListRegister.h"

class QRadioButton;

namespace registers { class FieldEdit; }

// Payment forms: how an amount is paid. Two flags of each form, cash ("A Vista") and cheques
// registered with it ("Cad.Ch."), are set by radio pairs that "&Grava" writes into the row.
class TF_Fpgto : public accounts_payables::ListRegister {
    Q_OBJECT
public:
    explicit TF_Fpgto(QWidget* owner = nullptr);

    registers::FieldEdit* DBEdit1() const { return code_; }      // CÓDIGO
    registers::FieldEdit* DBEdit2() const { return description_; }   // DESCRIÇÃO
    QRadioButton* RadioButton1() const { return cashYes_; }      // "A Vista:" Sim
    QRadioButton* RadioButton2() const { return cashNo_; }       // "A Vista:" Não
    QRadioButton* RadioButton3() const { return chequesYes_; }   // "Cad.Ch." Sim
    QRadioButton* RadioButton4() const { return chequesNo_; }    // "Cad.Ch." Não

protected:
    QWidget* firstField() const override;
    void started() override;
    void altered() override;
    void beforePost() override;
    void saved() override;
    void cancelled() override;
    void deleted() override;

private:
    void blankBoxes();
    void showFlagsOfRow();

    registers::FieldEdit* code_ = nullptr;
    registers::FieldEdit* description_ = nullptr;
    QRadioButton* cashYes_ = nullptr;
    QRadioButton* cashNo_ = nullptr;
    QRadioButton* chequesYes_ = nullptr;
    QRadioButton* chequesNo_ = nullptr;
};
