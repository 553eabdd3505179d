#pragma once

#include "platform/ui/Form.h"

class QButtonGroup;
class QComboBox;
class QPushButton;

namespace ui {
class DateEdit;
class DbGrid;
class Edit;
}

// "Contas a Pagar" of the newer payables model: the bills of the data module's qrPagar searched
// by a period of one of their dates and by supplier, document, competence, observation, state and
// classification; their entry in instalments with cost centres, alteration, viewing and deletion,
// settlement and reversal, receipt, listing and the cost-centre report, and in support mode the
// settlement without payment.
class TfrmPagar : public ui::Form {
    Q_OBJECT
public:
    explicit TfrmPagar(QWidget* owner = nullptr);
    ~TfrmPagar() override;

    QPushButton* btnAdicionar;
    QPushButton* btnEditar;
    QPushButton* btnVisualizar;
    QPushButton* btnExcluir;
    QPushButton* btnBaixar;
    QPushButton* btnEstornar;
    QPushButton* btnRecibo;
    QPushButton* btnRelatorio;
    QPushButton* btnCentroCustoRelatorio;
    QPushButton* btnQuitar;
    QPushButton* btnFechar;
    QComboBox* cmbTipoData;
    ui::DateEdit* edtDataIni;
    ui::DateEdit* edtDataFim;
    ui::Edit* edtNomeFornecedor;
    ui::Edit* edtDocumento;
    ui::Edit* edtCompetencia;
    ui::Edit* edtObservacao;
    QPushButton* btnPesquisar;
    QButtonGroup* grSituacaoPgto;
    QButtonGroup* grOrdem;
    QButtonGroup* grClassificacao;
    ui::DbGrid* gridDados;

    void btnPesquisarClick();
    void btnAdicionarClick();
    void btnEditarClick();
    void btnVisualizarClick();
    void btnExcluirClick();
    void btnBaixarClick();
    void btnEstornarClick();
    void btnQuitarClick();
    void btnReciboClick();
    void btnRelatorioClick();
    void btnCentroCustoRelatorioClick();
    void done(int result) override;

protected:
    void firstShow() override;

private:
    bool hasBill() const;
    int currentBill() const;
    // Searches again and stands on the bill of that code when it is still listed.
    void searchAgain(int code);
    // The settlement and reversal dialogs' shared test: the cash register, the bill's state.
    bool mayOpenSettlement(bool reversal);
};
