#pragma once

#include "platform/report/PrintForm.h"
#include "reports/PeriodReport.h"

#include <memory>

class QCheckBox;

namespace db { class Query; }
namespace ui { class DbGrid; }

// "Vendas Por Grupo": the order items of a period summed by product group, as bars, and printed
// group by group.
class TF_Relvenda : public reports::PeriodReportWindow {
    Q_OBJECT
public:
    explicit TF_Relvenda(QWidget* owner = nullptr);
    ~TF_Relvenda() override;

    ui::DbGrid* DBGrid1() const { return grid_; }
    QCheckBox* CheckBox1() const { return onlyChosen_; }   // the group chosen in the grid alone
    QProgressBar* Gauge1() const { return gauge(); }
    db::Query& Qy_Funcionario() const { return *groups_; }   // the groups of the grid
    db::Query& tMovitemp2() const { return *bars_; }        // the bars (X_MOVITEMP)
    db::Query& tFuncionarios() const { return *printed_; }  // the groups printed
    db::Query& tMovimento1() const { return *items_; }      // their items

    // The period the print lists: the dates as typed.
    const reports::Period& printedPeriod() const { return printedPeriod_; }

protected:
    int runSteps() const override { return 2; }
    bool process(const reports::Period& period, reports::RunProgress& progress) override;
    chart::ChartDefinition makeChart() override;
    std::unique_ptr<report::PrintForm> makePrintForm() override;
    void firstShow() override;
    void closeData() override;

private:
    std::unique_ptr<db::Query> groups_;
    std::unique_ptr<db::Query> bars_;
    std::unique_ptr<db::Query> printed_;
    std::unique_ptr<db::Query> items_;
    ui::DbGrid* grid_ = nullptr;
    QCheckBox* onlyChosen_ = nullptr;
    reports::Period printedPeriod_;
};

// "Relatório Analítico de Vendas": the bars, then each group of the register with its items of the
// period and their running total.
class TF_Relvenda1 : public report::PrintForm {
public:
    explicit TF_Relvenda1(TF_Relvenda& window);

private:
    double running_ = 0;
};
