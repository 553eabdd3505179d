#pragma once

#include "platform/chart/ChartDefinition.h"
#include "platform/ui/Form.h"

#include <QDate>
#include <QString>

#include <memory>
#include <optional>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace chart { class ChartWidget; }
namespace db {
class Query;
class Transaction;
}
namespace report { class PrintForm; }
namespace ui {
class LongTask;
class MaskEdit;
}

namespace reports {

// A period of the reports, both days included.
struct Period {
    QDate from;
    QDate to;
};

// The period as the reports print it ("01/03/2024").
QString dayText(const QDate& day);

// The period of two date boxes; nothing when either holds no valid date.
std::optional<Period> periodOf(const ui::MaskEdit& from, const ui::MaskEdit& to);

// A chart of one series over a dataset's rows: a line, or bars of a colour each with their values
// written; empty when the dataset is closed or has no rows.
chart::ChartDefinition chartOf(db::Query& rows, chart::SeriesKind kind, const QString& labelField,
                               const QString& valueField);

// The progress of a run: the window's gauge moved on step by step, the wait cursor held and the
// window painted meanwhile, without taking the user's clicks or keys.
class RunProgress {
public:
    RunProgress(QProgressBar* gauge, int steps);
    ~RunProgress();
    RunProgress(const RunProgress&) = delete;
    RunProgress& operator=(const RunProgress&) = delete;

    void step();

private:
    std::unique_ptr<ui::LongTask> task_;
};

// What sets one period report window apart from the others when it is made.
struct PeriodReportLayout {
    const char* objectName = "";                    // the form variable
    QString caption;
    QString printCaption = QStringLiteral("Imprimir");
    const char* gaugeName = "ProgressBar1";
    bool chart = true;
    bool printAfterRun = false;   // "Imprimir" stays disabled until the first run
    QString processCaption = QStringLiteral("&Processar");
    QString periodCaption = QStringLiteral("Período:");   // before the first date
    QString fromCaption = QStringLiteral("De:");          // none when empty
    bool datesToday = false;                              // both dates are today when the window opens
    QString gaugeCaption;                                 // a caption before the gauge; none when empty
};

// The financial statements' layout: "Período de:" and "Até" both today when the window opens,
// "&Executar" and "&Imprimir", no chart.
PeriodReportLayout statementLayout(const char* objectName, const QString& caption);

// The window every period report of the sales analyses is: the period typed in two date boxes,
// "&Processar" running the window's selections into its work rows with a gauge, a chart drawn
// from those rows, "Imprimir" showing the window's print form in the print preview, and "&Sair".
// The dates are checked and go into the statements as bound values. A window derives from it and
// adds its own controls to body(), its run, its chart and its print form.
class PeriodReportWindow : public ui::Form {
    Q_OBJECT
public:
    ~PeriodReportWindow() override;

    ui::MaskEdit* MaskEdit1() const { return from_; }
    ui::MaskEdit* MaskEdit2() const { return to_; }
    QPushButton* BitBtn2() const { return process_; }   // "&Processar"
    QPushButton* BitBtn3() const { return print_; }     // "Imprimir"
    QPushButton* BitBtn1() const { return leave_; }     // "&Sair"
    QProgressBar* gauge() const { return gauge_; }
    chart::ChartWidget* DBChart1() const { return chartView_; }

    // What the chart shows now; the print forms draw the same definition.
    const chart::ChartDefinition& chartDefinition() const { return chart_; }
    // The period of the last run that went through; nothing before it.
    const std::optional<Period>& lastPeriod() const { return lastPeriod_; }
    // The start and end texts the print forms show: the last run's period, or the boxes as they
    // are before the first run.
    QString printFrom() const;
    QString printTo() const;

    void BitBtn2Click();
    void BitBtn3Click();

protected:
    PeriodReportWindow(const PeriodReportLayout& layout, QWidget* owner);

    db::Transaction& transaction() const { return *transaction_; }
    // Where the window puts its own controls, between the period and the gauge.
    QVBoxLayout* body() const { return body_; }
    // The row of the period boxes, for controls that stand beside them.
    QGridLayout* periodRow() const { return periodRow_; }
    // A command of the window's own, among the buttons before "&Sair".
    void addCommand(QPushButton* button);

    // The run over the period: the selections, the work rows (written and committed), the
    // window's own controls; false when it stopped (the user was told why). runSteps is the
    // number of steps it reports to the progress.
    virtual int runSteps() const { return 1; }
    virtual bool process(const Period& period, RunProgress& progress) = 0;
    // After a run that ended well, once "&Processar" and "Imprimir" are back: a window that keeps
    // one of them waiting sets it here.
    virtual void afterRun() {}
    // The chart after a run, read from the work rows; empty leaves the chart empty.
    virtual chart::ChartDefinition makeChart() { return {}; }
    // The print form of the window; nullptr prints nothing.
    virtual std::unique_ptr<report::PrintForm> makePrintForm() = 0;

    // The period typed; nothing, after telling the user, when either box holds no valid date.
    std::optional<Period> typedPeriod() const;
    void setChart(const chart::ChartDefinition& definition);
    // Closes the window's datasets when it closes.
    void done(int result) override;
    virtual void closeData() {}

private:
    std::unique_ptr<db::Transaction> transaction_;
    PeriodReportLayout layout_;
    ui::MaskEdit* from_ = nullptr;
    ui::MaskEdit* to_ = nullptr;
    QPushButton* process_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* leave_ = nullptr;
    QProgressBar* gauge_ = nullptr;
    chart::ChartWidget* chartView_ = nullptr;
    QVBoxLayout* body_ = nullptr;
    QGridLayout* periodRow_ = nullptr;
    QHBoxLayout* buttons_ = nullptr;
    chart::ChartDefinition chart_;
    std::optional<Period> lastPeriod_;
};

// What a user is told when the period cannot run.
inline const QString kInvalidPeriod = QStringLiteral("Período inválido: informe as duas datas como dd/mm/aaaa.");

} // namespace reports
