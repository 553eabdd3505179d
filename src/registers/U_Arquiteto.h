#pragma once

#include "registers/RegisterFrame.h"

namespace registers { class FieldEdit; }

// The architect register: architects and designers who bring customers and earn a commission on
// their orders, with the bank account it is paid into. The registry number follows the person
// type (CPF or CNPJ mask) and is punctuated and checked when its box is left.
class TF_Arquiteto : public registers::RegisterFrame {
    Q_OBJECT
public:
    explicit TF_Arquiteto(QWidget* owner = nullptr);
    ~TF_Arquiteto() override;

    registers::FieldEdit* typeBox() const { return type_; }
    registers::FieldEdit* numberBox() const { return number_; }

protected:
    QWidget* firstField() const override;
    std::unique_ptr<registers::SearchWindow> createSearchWindow() override;
    void started() override;
    bool checkBeforeSave() override;

private:
    void typeExit();
    void numberExit();

    registers::FieldEdit* type_ = nullptr;
    registers::FieldEdit* number_ = nullptr;
};
