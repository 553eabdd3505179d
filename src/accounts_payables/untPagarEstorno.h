#pragma once

#include "accounts_payables/BillDialog.h"

class QPushButton;
class TRealEdit;

// "Estorno de Lançamento da Conta a Pagar": takes back all or part of what the bill the payables
// window stands on has paid, into the account chosen (at first the one it was paid from).
class TfrmPagarEstorno : public accounts_payables::BillDialog {
    Q_OBJECT
public:
    TfrmPagarEstorno(db::Query& bill, QWidget* owner = nullptr);
    ~TfrmPagarEstorno() override;

    ui::DateEdit* edtDataEstorno;
    TRealEdit* edtValorEstorno;
    QPushButton* btnEstornar;
    QPushButton* btnCancelar;

    void btnEstornarClick();

protected:
    void firstShow() override;
};
