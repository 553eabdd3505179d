#pragma once

#include "platform/report/PrintForm.h"
#include "reports/PeriodReport.h"

#include <memory>

namespace db { class Query; }
namespace ui { class DbGrid; }

// "Estatísticas de Marketing": the quotes and orders of a period counted per marketing modality
// (how the customer came to the shop), as the user's X_MOVITEMP rows, with their total and a bar
// chart.
class TF_Relvendam : public reports::PeriodReportWindow {
    Q_OBJECT
public:
    explicit TF_Relvendam(QWidget* owner = nullptr);
    ~TF_Relvendam() override;

    ui::DbGrid* DBGrid1() const { return modalities_; }
    QLabel* Label3() const { return total_; }   // "Total de Informações:"

protected:
    bool process(const reports::Period& period, reports::RunProgress& progress) override;
    chart::ChartDefinition makeChart() override;
    std::unique_ptr<report::PrintForm> makePrintForm() override;
    void firstShow() override;
    void closeData() override;

private:
    std::unique_ptr<db::Query> ambientes_;
    ui::DbGrid* modalities_ = nullptr;
    QLabel* total_ = nullptr;
    bool ran_ = false;
};

// The chart of the modalities and the total count.
class TF_relvendam1 : public report::PrintForm {
public:
    explicit TF_relvendam1(TF_Relvendam& window, db::Transaction& transaction);
};
