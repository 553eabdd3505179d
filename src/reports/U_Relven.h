#pragma once

#include "platform/report/PrintForm.h"
#include "reports/PeriodReport.h"

#include <memory>

namespace db { class Query; }
namespace ui { class DbGrid; }

// "Movimentação de Vendas": the orders of a period with their total and a line of the sales of
// each day; prints the orders with the seller's commission, the discount and the architect's R.T.,
// and their shares of the period's sales.
class TF_Relven : public reports::PeriodReportWindow {
    Q_OBJECT
public:
    explicit TF_Relven(QWidget* owner = nullptr);
    ~TF_Relven() override;

    db::Query& Qy_Movimento() const { return *movimento_; }
    db::Query& tMovitemp3() const { return *days_; }
    ui::DbGrid* DBGrid1() const { return grid_; }
    QLabel* Label12() const { return total_; }
    QProgressBar* ProgressBar1() const { return gauge(); }

protected:
    int runSteps() const override { return 3; }
    bool process(const reports::Period& period, reports::RunProgress& progress) override;
    chart::ChartDefinition makeChart() override;
    std::unique_ptr<report::PrintForm> makePrintForm() override;
    void closeData() override;

private:
    std::unique_ptr<db::Query> movimento_;
    std::unique_ptr<db::Query> days_;
    ui::DbGrid* grid_ = nullptr;
    QLabel* total_ = nullptr;
};

// "Relatório de Vendas.": the period's total and chart, each order (red when its discount is above
// the parameters' limit), the sums and the period's percentages.
class TF_Relven1 : public report::PrintForm {
public:
    explicit TF_Relven1(TF_Relven& window);

private:
    struct Sums {
        double commission = 0, discount = 0, rt = 0, value = 0;
        int orders = 0;
    } sums_;
};
