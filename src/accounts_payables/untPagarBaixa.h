#pragma once

#include "accounts_payables/BillDialog.h"
#include "accounts_payables/NewerSettlement.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TRealEdit;

// "Baixa da Conta a Pagar": pays all or part of what is still due of the bill the payables window
// stands on, from an account, with a post-dated cheque of the shop's own or with received cheques
// handed to the supplier. The cheques marked are the dialog's own until the payment hands them on.
class TfrmPagarBaixa : public accounts_payables::BillDialog {
    Q_OBJECT
public:
    TfrmPagarBaixa(db::Query& bill, QWidget* owner = nullptr);
    ~TfrmPagarBaixa() override;

    QLineEdit* edtValorDevido;
    ui::DateEdit* edtDataPagamento;
    TRealEdit* edtValorPagamento;
    QGroupBox* grpChequeProprio;
    QLineEdit* edtNumeroCheque;
    ui::DateEdit* edtVencimentoCheque;
    QCheckBox* chkChequesTerceiros;
    QWidget* pnlCheques;
    ui::DateEdit* edtChequeIni;
    ui::DateEdit* edtChequeFim;
    QTableWidget* gridCheques;
    QLineEdit* edtValorMarcados;
    QLineEdit* edtDiferenca;
    QPushButton* btnSalvar;
    QPushButton* btnCancelar;

    void listCheques();
    void toggleCheque(int row);
    void btnSalvarClick();

protected:
    void firstShow() override;

private:
    double due() const;
    void showMarks();
    QList<accounts_payables::ChosenCheque> cheques_;   // the list shown
    QList<bool> marked_;
    double markedTotal_ = 0;
};
