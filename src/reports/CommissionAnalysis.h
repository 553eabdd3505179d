#pragma once

#include "platform/report/PrintForm.h"
#include "reports/PeriodReport.h"

#include <QList>

#include <memory>

class QCheckBox;

namespace db { class Query; }
namespace ui { class DbGrid; }

namespace reports {

struct PrintColumn;

// Whose sales the analysis compares: the sellers of the orders (their commission ledger
// COMISSOES) or the architects (their R.T. ledger COMIARQ).
enum class People { Sellers, Architects };

// The seller commission analysis and its architects' twin: a bar of each person's sales in the
// period, the person's ledger rows of the period (by their date, or by the date they were
// released) and the person's orders, printed for everyone or for the person chosen in the grid.
class CommissionAnalysisWindow : public PeriodReportWindow {
    Q_OBJECT
public:
    ~CommissionAnalysisWindow() override;

    People people() const { return people_; }
    ui::DbGrid* DBGrid1() const { return grid_; }
    QCheckBox* CheckBox1() const { return onlyChosen_; }   // print the chosen person alone
    QCheckBox* CheckBox3() const { return gross_; }        // ledger rows by their date
    QCheckBox* CheckBox2() const { return net_; }          // by the date they were released
    QCheckBox* CheckBox4() const { return byOrders_; }     // print the orders instead
    QProgressBar* Gauge1() const { return gauge(); }

    db::Query& Qy_Funcionario() const { return *list_; }   // the grid's people
    db::Query& tFuncionarios() const { return *printed_; } // the people printed
    db::Query& tMovimento1() const { return *ledger_; }    // their ledger rows
    db::Query& tMovitemp2() const { return *orders_; }     // their orders (X_MOVITEMP1)
    db::Query& tMovitemp4() const { return *bars_; }       // the bars (X_MOVPRAZO1)

protected:
    CommissionAnalysisWindow(People people, const PeriodReportLayout& layout, QWidget* owner);

    int runSteps() const override { return 4; }
    bool process(const Period& period, RunProgress& progress) override;
    chart::ChartDefinition makeChart() override;
    std::unique_ptr<report::PrintForm> makePrintForm() override;
    void firstShow() override;
    void closeData() override;

    // The two print forms, as each window names them.
    virtual std::unique_ptr<report::PrintForm> ledgerPrint() = 0;
    virtual std::unique_ptr<report::PrintForm> ordersPrint() = 0;

private:
    People people_;
    std::unique_ptr<db::Query> list_;
    std::unique_ptr<db::Query> printed_;
    std::unique_ptr<db::Query> ledger_;
    std::unique_ptr<db::Query> orders_;
    std::unique_ptr<db::Query> bars_;
    ui::DbGrid* grid_ = nullptr;
    QCheckBox* onlyChosen_ = nullptr;
    QCheckBox* gross_ = nullptr;
    QCheckBox* net_ = nullptr;
    QCheckBox* byOrders_ = nullptr;
};

// The printed ledger rows of each person, with the person's running total and the grand total;
// the bars in the title unless one person alone is printed.
class CommissionRowsPrint : public report::PrintForm {
protected:
    explicit CommissionRowsPrint(CommissionAnalysisWindow& window);

private:
    double running_ = 0;
    double total_ = 0;
};

// The printed orders of each person, with the person's running total, under the bars.
class PersonOrdersPrint : public report::PrintForm {
protected:
    explicit PersonOrdersPrint(CommissionAnalysisWindow& window);

private:
    double running_ = 0;
};

} // namespace reports
