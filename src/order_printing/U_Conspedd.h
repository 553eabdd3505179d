#pragma once

#include "order_printing/U_Consped.h"

// The search of the slab order window: the order search's body over the slab documents (ID '1'),
// which marks quotes and orders alike as lost and re-dates the current document with its items.
// Closing it loads the current slab document into the slab order window.
class TF_Conspedd : public TF_Consped {
    Q_OBJECT
public:
    explicit TF_Conspedd(QWidget* owner = nullptr);
    ~TF_Conspedd() override;

    QAction* AlterarData1() const { return changeDate_; }   // "Alterar Data de Pedido/Orçamento"
    QGroupBox* Panel5() const { return datePanel_; }
    ui::MaskEdit* MaskEdit3() const { return current_; }    // "Data Atual:"
    ui::MaskEdit* MaskEdit4() const { return next_; }       // "Alterar Para:"
    QPushButton* BitBtn9() const { return confirm_; }       // "Confirma"
    QPushButton* BitBtn10() const { return leave_; }        // "Sair"

    void AlterarData1Click();
    void BitBtn9Click();

private:
    QAction* changeDate_ = nullptr;
    QGroupBox* datePanel_ = nullptr;
    ui::MaskEdit* current_ = nullptr;
    ui::MaskEdit* next_ = nullptr;
    QPushButton* confirm_ = nullptr;
    QPushButton* leave_ = nullptr;
};
