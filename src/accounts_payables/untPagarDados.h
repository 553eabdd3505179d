#pragma once

#include "platform/ui/Form.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace db {
class Query;
}
namespace ui {
class DbDateEdit;
class DbEdit;
class DbGrid;
class DbLabel;
class DbLookupComboBox;
class DbMemo;
}

// "Dados da Conta a Pagar": the current bill of the data module's qrPagar with its cost centres
// and, for a bill of several instalments, the instalments of its entry. Editable, it saves the
// few columns that may still change, and only while nothing of the bill has been paid.
class TfrmPagarDados : public ui::Form {
    Q_OBJECT
public:
    TfrmPagarDados(bool editable, QWidget* owner = nullptr);
    ~TfrmPagarDados() override;

    QGroupBox* grpDados;
    ui::DbEdit* edtCodigo;
    ui::DbDateEdit* edtDataLancamento;
    ui::DbEdit* edtHistorico;
    ui::DbEdit* edtCompetencia;
    ui::DbDateEdit* edtVencimento;
    ui::DbEdit* edtClassificacao;
    ui::DbEdit* edtDocumento;
    ui::DbLookupComboBox* cmbFormaPgto;
    ui::DbEdit* edtValor;
    ui::DbDateEdit* edtPagamento;
    ui::DbEdit* edtValorPago;
    ui::DbEdit* edtPlanoContas;
    ui::DbLabel* lblPlanoContas;
    ui::DbEdit* edtFornecedor;
    ui::DbLabel* lblFornecedor;
    ui::DbEdit* edtParcela;
    ui::DbMemo* memComentarios;
    ui::DbEdit* edtPedido;
    ui::DbDateEdit* edtEmissao;
    QTableWidget* gridCentroCusto;
    QPushButton* btnFornecedor;
    QPushButton* btnPlanoContas;
    QPushButton* btnCentroCustos;
    ui::DbGrid* gridParcelas;
    QPushButton* btnSalvar;
    QPushButton* btnCancelar;

    void btnSalvarClick();
    void btnCancelarClick();
    void done(int result) override;

protected:
    void firstShow() override;

private:
    db::Query& bill_;
    db::Query* instalments_;
    bool editable_;
};
