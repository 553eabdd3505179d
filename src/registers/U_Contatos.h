#pragma once

#include "registers/RegisterFrame.h"

namespace registers { class FieldEdit; }

// The contacts register: outside people and firms that are neither customers nor suppliers, with
// their address, phones, e-mail and one free text for notes, line of business or contact person.
// It opens empty and shows a contact after a search; only an administrator may delete one.
class TF_Contatos : public registers::RegisterFrame {
    Q_OBJECT
public:
    explicit TF_Contatos(QWidget* owner = nullptr);
    ~TF_Contatos() override;

protected:
    QWidget* firstField() const override;
    std::unique_ptr<registers::SearchWindow> createSearchWindow() override;

private:
    registers::FieldEdit* name_ = nullptr;
};
