#pragma once

#include "accounts_payables/CostCentreRegister.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

// "Cadastro de Centro de Custos": the cost centres (level 1 and above) of the data module's
// qrCentroCusto, searched by description, optionally of one level, ordered by level and
// description or by description.
class TfrmCentroCusto : public accounts_payables::CostCentreRegister {
    Q_OBJECT
public:
    explicit TfrmCentroCusto(QWidget* owner = nullptr);
    ~TfrmCentroCusto() override;

    QCheckBox* chkNivel;
    QComboBox* cmbNivel;
    QRadioButton* rbNivelDescricao;
    QRadioButton* rbDescricao;

protected:
    void firstShow() override;
    void setSearchLines() override;
    void dataDialogClosed() override;
    void showData(bool editable) override;

private:
    void fillLevels();
};
