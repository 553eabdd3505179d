#pragma once

#include "platform/ui/Form.h"
#include "receivables/PlanCodeCorrection.h"

#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace db {
class Query;
class Transaction;
}

namespace ui {
class DbGrid;
class MaskEdit;
class ProgressGauge;
class SearchNote;
}

// "Correção do Centro de Custo": cash movements or payables re-coded against the expense chart,
// one movement per press of "X" (the cursor then goes on to the next), and the histories of the
// listed payables rewritten from the chart by the database in one transaction.
class TF_Corcentro : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Corcentro(QWidget* owner = nullptr);
    ~TF_Corcentro() override;

    db::Query& Qy_Tabdes() const { return *tabdes_; }
    db::Query& Qy_Caixa() const { return *caixa_; }
    db::Query& Qy_Contasp() const { return *contasp_; }
    // The movements the grid shows: the payables while "TABELA CONTASP" is ticked.
    db::Query& movements() const;
    ui::DbGrid* DBGrid1() const { return chartGrid_; }
    ui::DbGrid* DBGrid2() const { return movementGrid_; }
    QPushButton* Button1() const { return byCode_; }           // "Ordenar Por Código"
    QPushButton* Button2() const { return byDescription_; }    // "Ordenar Por Descrição"
    QCheckBox* CheckBox1() const { return payables_; }         // "TABELA CONTASP"
    QPushButton* Button3() const { return correctTitles_; }    // "Corrigir Titulos das Contas"
    ui::MaskEdit* MaskEdit1() const { return from_; }          // "Período"
    ui::MaskEdit* MaskEdit2() const { return to_; }
    QLineEdit* Edit1() const { return history_; }              // "Historico"
    QPushButton* Button4() const { return assign_; }           // "X"
    QPushButton* Button5() const { return orderCode_; }        // "Ordem Código"
    QPushButton* Button6() const { return orderHist_; }        // "Ordem Historico"
    QPushButton* Button7() const { return orderHist1_; }       // "Ordem Historico1"
    ui::ProgressGauge* Gauge1() const { return gauge_; }

    void Button3Click();
    void Button4Click();

protected:
    void firstShow() override;

private:
    void build();
    void orderChart(const QString& column);
    void list(const receivables::MovementList& list);
    void tableChosen();
    void leavePeriod();
    void historyTyped();
    QString table() const;

    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> tabdes_;
    std::unique_ptr<db::Query> caixa_;
    std::unique_ptr<db::Query> contasp_;
    receivables::MovementList caixaList_;
    receivables::MovementList contaspList_;
    ui::DbGrid* chartGrid_;
    ui::DbGrid* movementGrid_;
    QPushButton* byCode_;
    QPushButton* byDescription_;
    QCheckBox* payables_;
    QPushButton* correctTitles_;
    ui::MaskEdit* from_;
    ui::MaskEdit* to_;
    QLineEdit* history_;
    ui::SearchNote* note_ = nullptr;
    QPushButton* assign_;
    QPushButton* orderCode_;
    QPushButton* orderHist_;
    QPushButton* orderHist1_;
    ui::ProgressGauge* gauge_;
};
