#pragma once

#include "platform/ui/Form.h"

class QComboBox;
class QPushButton;

namespace ui {
class DbGrid;
class Edit;
}

// "Cadastro de Fornecedores": the list of suppliers on the data module's shared dataset
// qrFornecedor, searched by company or trade name as typed; adds, alters and shows a supplier in
// the data window and deletes one that has no payables, writing the deletion to the activity log.
class TfrmFornecedor : public ui::Form {
    Q_OBJECT
public:
    explicit TfrmFornecedor(QWidget* owner = nullptr);
    ~TfrmFornecedor() override;

    QPushButton* btnNovo;
    QPushButton* btnAlterar;
    QPushButton* btnVisualizar;
    QPushButton* btnExcluir;
    QPushButton* btnFechar;
    QComboBox* cmbPesquisa;
    ui::Edit* edtNome;
    QPushButton* btnPesquisar;
    ui::DbGrid* gridFornecedor;

    void btnPesquisarClick();
    void btnNovoClick();
    void btnAlterarClick();
    void btnVisualizarClick();
    void btnExcluirClick();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Shows the data window on the shared dataset, editable or not.
    void showData(bool editable);
    void restoreSearchLines();
    bool started_ = false;
};
