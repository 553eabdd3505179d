#pragma once

#include "platform/report/PrintForm.h"
#include "reports/PeriodReport.h"
#include "reports/SalesBreakdown.h"

#include <memory>

class QCheckBox;

namespace db { class Query; }

// "Detalhamento Geral de Vendas": a period's sales by product with the twenty best sellers as
// bars, and the period's result: sales, cost of the goods sold, gross margin, operating expenses,
// and the free slabs of the stock at cost and at sale price.
class TF_Relvenp : public reports::PeriodReportWindow {
    Q_OBJECT
public:
    explicit TF_Relvenp(QWidget* owner = nullptr);
    ~TF_Relvenp() override;

    QLabel* Label12() const { return total_; }
    QCheckBox* CheckBox1() const { return byTotal_; }   // "Ordenar por Vl.Total"
    QProgressBar* Gauge1() const { return gauge(); }
    db::Query& tMovitemp() const { return *products_; }    // the product rows (X_MOVITEMP)
    db::Query& tMovitemp3() const { return *bestSellers_; } // the best sellers (X_MOVITEMP1)
    const reports::BreakdownFigures& figures() const { return figures_; }

protected:
    int runSteps() const override { return reports::kBreakdownSteps; }
    bool process(const reports::Period& period, reports::RunProgress& progress) override;
    void afterRun() override;
    chart::ChartDefinition makeChart() override;
    std::unique_ptr<report::PrintForm> makePrintForm() override;
    void firstShow() override;
    void closeData() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void clearWorkRows();

    std::unique_ptr<db::Query> products_;
    std::unique_ptr<db::Query> bestSellers_;
    QLabel* total_ = nullptr;
    QCheckBox* byTotal_ = nullptr;
    reports::BreakdownFigures figures_;
};

// "Relatório de Vendas por Produtos": the period's sales and the bars of the best sellers, each
// product, and the totals by product line, the result and the stock of free slabs.
class TF_Relvenp1 : public report::PrintForm {
public:
    explicit TF_Relvenp1(TF_Relvenp& window);

private:
    struct Sums {
        double line[5] = {0, 0, 0, 0, 0};   // by product line '1' to '4'; [0] unused
        double all = 0;
        double rawSquareMetres = 0;
    } sums_;
};
