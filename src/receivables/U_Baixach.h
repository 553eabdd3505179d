#pragma once

#include "receivables/ChequeListForm.h"

class QPushButton;

namespace ui { class DateEdit; }

// "Baixa de Cheques (Compensados)": the cheques entered in a period, each marked compensated or
// the mark reversed by "&Confirma", committed at once from the mark the list showed.
class TF_Baixach : public receivables::ChequeListForm {
    Q_OBJECT
public:
    explicit TF_Baixach(QWidget* owner = nullptr);

    ui::DateEdit* MaskEdit1() const { return from_; }   // "Vencimento:"
    ui::DateEdit* MaskEdit2() const { return to_; }     // "Até"
    QPushButton* BtConfirma() const { return confirm_; }
    QPushButton* BtSair() const { return close_; }

protected:
    void firstShow() override;

private:
    void listPeriod();
    void toggleCompensation();

    ui::DateEdit* from_;
    ui::DateEdit* to_;
    QPushButton* confirm_;
    QPushButton* close_;
};
