#pragma once

#include "accounts_payables/CostCentres.h"
#include "platform/ui/Form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class TRealEdit;

namespace ui {
class DateEdit;
class DbLookupComboBox;
class Edit;
}

// "Adicionar Contas a Pagar": a bill entered as one or more monthly instalments of the value
// typed, each with its own links to the cost centres chosen. All instalments and links are
// written in one transaction: the bill is kept whole or not at all.
class TfrmPagarDadosAdd : public ui::Form {
    Q_OBJECT
public:
    explicit TfrmPagarDadosAdd(QWidget* owner = nullptr);
    ~TfrmPagarDadosAdd() override;

    ui::Edit* edtDocumento;
    QLineEdit* edtCodFornecedor;
    QPushButton* btnFornecedor;
    QLabel* lblFornecedor;
    QLineEdit* edtPlanoContas;
    QPushButton* btnPlanoContas;
    QLabel* lblPlanoContas;
    QComboBox* cmbClassificacao;
    ui::DateEdit* edtVencimento;
    TRealEdit* edtValor;
    QSpinBox* edtParcelas;
    ui::DbLookupComboBox* cmbFormaPgto;
    ui::Edit* edtCompetencia;
    ui::Edit* edtHistorico;
    QPlainTextEdit* memComentarios;
    ui::Edit* edtPedido;
    ui::DateEdit* edtEmissao;
    QTableWidget* gridCentroCusto;
    QPushButton* btnCentroCusto;
    QPushButton* btnSalvar;
    QPushButton* btnCancelar;

    void btnFornecedorClick();
    void btnPlanoContasClick();
    void btnCentroCustoClick();
    void btnSalvarClick();

    // The keys of the instalments the last save wrote.
    const QList<int>& saved() const { return saved_; }

protected:
    void firstShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<accounts_payables::CostCentre> centres_;
    QList<int> saved_;
};
