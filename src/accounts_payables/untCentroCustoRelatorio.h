#pragma once

#include "accounts_payables/CostCentres.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

namespace db {
class Query;
}
namespace ui {
class DateEdit;
}
namespace accounts_payables {
class CostCentrePicker;
}

// "Relatório por Centro de Custo": the bills of a period by their cost centre of one level,
// optionally only those linked to every cost centre chosen, grouped by cost centre (and by chart
// account when "Totalizar pelo Plano de Contas" is ticked). The choice is the window's own.
class TfrmCentroCustoRelatorio : public ui::Form {
    Q_OBJECT
public:
    explicit TfrmCentroCustoRelatorio(QWidget* owner = nullptr);
    ~TfrmCentroCustoRelatorio() override;

    ui::DateEdit* edtDataIni;
    ui::DateEdit* edtDataFim;
    QComboBox* cmbNivel;
    QRadioButton* rbLancamento;
    QRadioButton* rbVencimento;
    QRadioButton* rbPagamento;
    QRadioButton* rbTodos;
    QRadioButton* rbNormal;
    QRadioButton* rbEspecial;
    QCheckBox* chkPlanoContas;
    accounts_payables::CostCentrePicker* picker;
    QPushButton* btnImprimir;
    QPushButton* btnFechar;

    void btnImprimirClick();
    db::Query& bills() const { return *bills_; }

protected:
    void firstShow() override;

private:
    accounts_payables::CostCentreChoice choice_;
    db::Query* bills_;
};
