#pragma once

#include "platform/ui/Form.h"

#include <QHash>

class QGroupBox;
class QLabel;
class QPushButton;

namespace db {
class Query;
}
namespace ui {
class DbDateEdit;
class DbEdit;
class DbRadioGroup;
}

// "Dados do Fornecedor": one supplier of the shared dataset qrFornecedor, which the list window
// has put into inserting, editing or browsing. Checks the CPF or CNPJ and the name before a save,
// warns of a registry number another supplier holds, fills the address from the postal code and
// the company from the federal registry.
class TfrmFornecedorDados : public ui::Form {
    Q_OBJECT
public:
    TfrmFornecedorDados(bool dataEnabled, QWidget* owner = nullptr);
    ~TfrmFornecedorDados() override;

    QWidget* fieldBox(const QString& column) const { return boxes_.value(column); }
    QGroupBox* grpDados;
    ui::DbRadioGroup* edtTipo;
    ui::DbEdit* edtCNPJ;
    ui::DbEdit* edtRazao;
    ui::DbEdit* edtCEP;
    ui::DbEdit* edtObs;
    QLabel* lblCodigo;
    QLabel* lblCNPJ;
    QLabel* lblInscrEst;
    QLabel* lblRazao;
    QLabel* lblFantasia;
    QPushButton* btnPesquisarCNPJ;
    QPushButton* btnPesquisarCEP;
    QPushButton* btnSalvar;
    QPushButton* btnCancelar;

    void btnSalvarClick();
    void btnCancelarClick();
    void btnPesquisarCEPClick();
    void btnPesquisarCNPJClick();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ui::DbEdit* edit(const QString& column, const QString& objectName);
    void presentType();
    void numberLeft();
    void setColumn(const QString& column, const QString& value);

    db::Query& qrFornecedor;
    bool dataEnabled_;
    bool started_ = false;
    QString warnedNumber_;
    QHash<QString, QWidget*> boxes_;
};
