#pragma once

#include "platform/report/PrintForm.h"
#include "reports/PeriodReport.h"

#include <memory>

namespace db { class Query; }
namespace ui { class DbGrid; }

// "Movimentação de Vendas" by product: for the orders of a period, each product's quantity, its
// sales net of each order's discount, its costs, taxes and commission from the register, and the
// profit they leave.
class TF_Relvenpro : public reports::PeriodReportWindow {
    Q_OBJECT
public:
    explicit TF_Relvenpro(QWidget* owner = nullptr);
    ~TF_Relvenpro() override;

    QProgressBar* ProgressBar1() const { return gauge(); }   // the orders
    QProgressBar* ProgressBar2() const { return products_; }  // the products
    ui::DbGrid* DBGrid1() const { return grid_; }
    db::Query& Qy_Protemp() const { return *rows_; }

protected:
    int runSteps() const override { return 2; }
    bool process(const reports::Period& period, reports::RunProgress& progress) override;
    std::unique_ptr<report::PrintForm> makePrintForm() override;
    void closeData() override;

private:
    std::unique_ptr<db::Query> rows_;
    QProgressBar* products_ = nullptr;
    ui::DbGrid* grid_ = nullptr;
};

// "Relatorio de Vendas por Produto.", landscape: the product rows, the profit red where it is a
// loss, and the totals with the period's profit percentage.
class TF_Relvenpro1 : public report::PrintForm {
public:
    explicit TF_Relvenpro1(TF_Relvenpro& window);

private:
    struct Sums {
        double sales = 0, costs = 0, taxes = 0, commission = 0, profit = 0;
    } sums_;
};
