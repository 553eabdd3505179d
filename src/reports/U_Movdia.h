#pragma once

#include "platform/report/PrintForm.h"
#include "reports/PeriodReport.h"

#include <memory>

class QCheckBox;
namespace db { class Query; }
namespace ui { class DbGrid; }

// "Movimento Financeiro por Período": the orders closed in a period with their instalments, the
// amounts received, the amounts paid per expense account and the balances of the accounts, as the
// user's X_MOVDIA rows; printed on A4 landscape.
class TF_Movdia : public reports::PeriodReportWindow {
    Q_OBJECT
public:
    explicit TF_Movdia(QWidget* owner = nullptr);
    ~TF_Movdia() override;

    QCheckBox* CheckBox1() const { return leaveAccounts_; }   // "Não Listar as Contas"
    ui::DbGrid* DBGrid1() const { return grid_; }
    db::Query& Qy_Movdia() const { return *lines_; }

protected:
    int runSteps() const override;
    bool process(const reports::Period& period, reports::RunProgress& progress) override;
    std::unique_ptr<report::PrintForm> makePrintForm() override;
    void closeData() override;

private:
    std::unique_ptr<db::Query> lines_;
    QCheckBox* leaveAccounts_ = nullptr;
    ui::DbGrid* grid_ = nullptr;
};

// The listing line by line: date, account code, text and the three amounts.
class TF_Movdia1 : public report::PrintForm {
public:
    explicit TF_Movdia1(TF_Movdia& window);
};
