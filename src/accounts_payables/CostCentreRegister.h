#pragma once

#include "platform/ui/Form.h"

class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;

namespace db {
class Query;
}
namespace ui {
class DbEdit;
class DbGrid;
class Edit;
}

namespace accounts_payables {

// What tells the two registers of CENTROCUSTO apart: the cost centres (level 1 and above) and the
// categorisation accounts (level 0).
struct CostCentreKind {
    QString objectName;
    QString caption;
    int newLevel;             // the level of a new row
    QString inUse;            // the refusal of a deletion while a bill links the row
    QString confirmDeletion;  // the question before a deletion
};

// The register of one kind of CENTROCUSTO rows on the data module's shared dataset: toolbar
// "Novo", "Alterar", "Visualizar", "Excluir", "Fechar", a description search and the grid. A
// deletion is refused while a bill links the row, and is conditional on that in the database, so
// a link written meanwhile at another workstation still keeps it.
class CostCentreRegister : public ui::Form {
    Q_OBJECT
public:
    ~CostCentreRegister() override;

    QPushButton* btnNovo;
    QPushButton* btnAlterar;
    QPushButton* btnVisualizar;
    QPushButton* btnExcluir;
    QPushButton* btnFechar;
    ui::Edit* edtDescricao;
    QPushButton* btnPesquisar;
    ui::DbGrid* gridDados;

    void btnPesquisarClick();
    void btnNovoClick();
    void btnAlterarClick();
    void btnVisualizarClick();
    void btnExcluirClick();

protected:
    CostCentreRegister(CostCentreKind kind, db::Query& rows, QWidget* owner);

    db::Query& rows() const { return rows_; }
    // A search control of the register's own, after the description.
    void addSearchControl(QWidget* control);
    // The search's own lines, before the dataset is opened.
    virtual void setSearchLines() {}
    // After an include or alter dialog closed.
    virtual void dataDialogClosed() {}
    // The data dialog on the current row.
    virtual void showData(bool editable) = 0;
    void firstShow() override;

private:
    CostCentreKind kind_;
    db::Query& rows_;
    QHBoxLayout* searchRow_;
};

// "Dados do Centro de Custo" and "Dados da Conta de Categorização": the row the register put into
// inserting, editing or browsing. "Código" shows the code, "Descrição" (and "Nível" for a cost
// centre) are required; a refused save keeps the dialog open with what was typed; closing in any
// way cancels a pending edit.
class CostCentreDataDialog : public ui::Form {
    Q_OBJECT
public:
    ~CostCentreDataDialog() override;

    QGroupBox* grpDados;
    QLabel* lblCodigo;
    ui::DbEdit* edtDescricao;
    ui::DbEdit* edtNivel = nullptr;
    QPushButton* btnSalvar;
    QPushButton* btnCancelar;

    void btnSalvarClick();
    void btnCancelarClick();
    void done(int result) override;

protected:
    CostCentreDataDialog(const QString& objectName, const QString& caption, db::Query& row, bool withLevel,
                         bool editable, QWidget* owner);
    void firstShow() override;

private:
    db::Query& row_;
    bool editable_;
};

} // namespace accounts_payables
