#pragma once

#include "platform/report/PrintForm.h"
#include "reports/PeriodReport.h"

#include <memory>

namespace db { class Query; }
namespace ui { class DbGrid; }

// "Ánalise da Produção": what the shop produced in a period in square and linear metres, from the
// production orders sent to delivery or from the delivered delivery orders (by the parameters),
// with the list of the service products.
class TF_Relprodu : public reports::PeriodReportWindow {
    Q_OBJECT
public:
    explicit TF_Relprodu(QWidget* owner = nullptr);
    ~TF_Relprodu() override;

    QLabel* Label4() const { return totals_[0]; }   // "Metragem Quadrada (M2):"
    QLabel* Label5() const { return totals_[1]; }   // services in linear metres
    QLabel* Label9() const { return totals_[2]; }   // services in square metres
    QLabel* Label7() const { return totals_[3]; }   // other units
    ui::DbGrid* DBGrid1() const { return grid_; }
    db::Query& tMovitemp2() const { return *services_; }

protected:
    bool process(const reports::Period& period, reports::RunProgress& progress) override;
    std::unique_ptr<report::PrintForm> makePrintForm() override;
    void closeData() override;

private:
    std::unique_ptr<db::Query> services_;
    QLabel* totals_[4] = {};
    ui::DbGrid* grid_ = nullptr;
};

// "Relação de Produção em M2 E ML": the four totals and the list of the service products.
class TF_Relproducao : public report::PrintForm {
public:
    explicit TF_Relproducao(TF_Relprodu& window);
};
