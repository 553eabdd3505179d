/*
 * Runs what the period report windows have in common: two date boxes, the run, print and leave
 * buttons, a gauge and, if the layout asks for it, a chart. BitBtn2Click() checks the period and
 * calls process(); only when that returns true does it record the period, refresh the chart and
 * allow printing. The printed period comes from that record, not from the boxes. The window owns
 * one read-committed transaction, which done() commits after the data is closed.
 */
#include "reports/PeriodReport.h"

#include "platform/chart/ChartData.h"
#include "platform/chart/ChartWidget.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/report/PrintForm.h"
#include "platform/text/Format.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ProgressGauge.h"
#include "shell/U_DM.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace reports {

QString dayText(const QDate& day) { return text::formatDateTime(QStringLiteral("dd/mm/yyyy"), day); }

// Fields not set here keep the defaults of PeriodReportLayout. The emptied fromCaption makes the
// window's constructor leave that label out, and without a chart the body takes the free height.
PeriodReportLayout statementLayout(const char* objectName, const QString& caption) {
    PeriodReportLayout layout;
    layout.objectName = objectName;
    layout.caption = caption;
    layout.printCaption = QStringLiteral("&Imprimir");
    layout.chart = false;
    layout.processCaption = QStringLiteral("&Executar");
    layout.periodCaption = QStringLiteral("Período de:");
    layout.fromCaption.clear();
    layout.datesToday = true;
    return layout;
}

// An incomplete box is not parsed, so its flag stays false and the result is empty. The two days
// are not compared with each other: they come back as typed.
std::optional<Period> periodOf(const ui::MaskEdit& from, const ui::MaskEdit& to) {
    bool okFrom = false, okTo = false;
    const QDate a = from.isComplete() ? text::parseDate(from.text(), &okFrom) : QDate();
    const QDate b = to.isComplete() ? text::parseDate(to.text(), &okTo) : QDate();
    if (!okFrom || !okTo || !a.isValid() || !b.isValid())
        return std::nullopt;
    return Period{a, b};
}

chart::ChartDefinition chartOf(db::Query& rows, chart::SeriesKind kind, const QString& labelField,
                               const QString& valueField) {
    chart::ChartDefinition definition;
    definition.legend = chart::LegendPosition::None;
    chart::Series series;
    series.kind = kind;
    series.colorEachPoint = kind == chart::SeriesKind::Bar;
    series.marksVisible = kind == chart::SeriesKind::Bar;
    series.points = chart::pointsFromQuery(rows, labelField, valueField);
    // Without points the definition gets no series at all, rather than an empty one.
    if (!series.points.isEmpty())
        definition.series = {series};
    return definition;
}

RunProgress::RunProgress(QProgressBar* gauge, int steps) : task_(std::make_unique<ui::LongTask>(gauge, steps)) {}

// Deleting the task through unique_ptr needs the full type of ui::LongTask, which is included
// here.
RunProgress::~RunProgress() = default;

void RunProgress::step() { task_->step(); }

PeriodReportWindow::PeriodReportWindow(const PeriodReportLayout& layout, QWidget* owner)
    : ui::Form(owner),
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), db::TransactionParams::readCommitted())),
      layout_(layout) {
    setObjectName(QString::fromLatin1(layout.objectName));
    setWindowTitle(layout.caption);
    setEnterKeys(ui::EnterKeys::Full);

    from_ = new ui::MaskEdit(this);
    from_->setObjectName(QStringLiteral("MaskEdit1"));
    to_ = new ui::MaskEdit(this);
    to_->setObjectName(QStringLiteral("MaskEdit2"));
    for (ui::MaskEdit* box : {from_, to_}) {
        box->setEditMask(QStringLiteral("!99/99/0000;1;_"));
        box->setMaximumWidth(100);
    }
    process_ = ui::commandButton(this, "BitBtn2", layout.processCaption);
    print_ = ui::commandButton(this, "BitBtn3", layout.printCaption);
    leave_ = ui::commandButton(this, "BitBtn1", QStringLiteral("&Sair"));
    // With printAfterRun the button stays off until a run succeeds; otherwise printing is open
    // from the start.
    print_->setEnabled(!layout.printAfterRun);
    auto* gauge = new ui::ProgressGauge(this);
    gauge->setObjectName(QString::fromLatin1(layout.gaugeName));
    gauge_ = gauge;

    if (layout.datesToday)
        for (ui::MaskEdit* box : {from_, to_})
            box->setText(dayText(QDate::currentDate()));
    periodRow_ = new QGridLayout;
    periodRow_->addWidget(new QLabel(layout.periodCaption, this), 0, 0);
    // Without this caption grid column 1 stays empty; the boxes keep columns 2 and 4 either way.
    if (!layout.fromCaption.isEmpty())
        periodRow_->addWidget(new QLabel(layout.fromCaption, this), 0, 1);
    periodRow_->addWidget(from_, 0, 2);
    periodRow_->addWidget(new QLabel(QStringLiteral("Até"), this), 0, 3);
    periodRow_->addWidget(to_, 0, 4);
    periodRow_->setColumnStretch(5, 1);
    body_ = new QVBoxLayout;
    buttons_ = new QHBoxLayout;
    if (!layout.gaugeCaption.isEmpty())
        buttons_->addWidget(new QLabel(layout.gaugeCaption, this));
    buttons_->addWidget(gauge_, 1);
    buttons_->addWidget(process_);
    buttons_->addWidget(print_);
    buttons_->addWidget(leave_);

    auto* layoutBox = new QVBoxLayout(this);
    layoutBox->addLayout(periodRow_);
    // Just one part takes the spare height: the chart when there is one, otherwise the body.
    layoutBox->addLayout(body_, layout.chart ? 0 : 1);
    if (layout.chart) {
        chartView_ = new chart::ChartWidget(this);
        chartView_->setObjectName(QStringLiteral("DBChart1"));
        chartView_->setMinimumHeight(220);
        layoutBox->addWidget(chartView_, 1);
    }
    layoutBox->addLayout(buttons_);
    resize(760, 560);

    connectGuarded(process_, &QPushButton::clicked, [this] { BitBtn2Click(); });
    connectGuarded(print_, &QPushButton::clicked, [this] { BitBtn3Click(); });
    connectGuarded(leave_, &QPushButton::clicked, [this] { close(); });
}

PeriodReportWindow::~PeriodReportWindow() = default;

// Shows the message itself, so a caller that gets an empty result just returns.
std::optional<Period> PeriodReportWindow::typedPeriod() const {
    const std::optional<Period> period = periodOf(*from_, *to_);
    if (!period)
        ui::Messages::showMessage(kInvalidPeriod);
    return period;
}

// After a run this gives the period that was run, even if the boxes have changed since: run
// January, type February, and the heading still says January, like the data. Before the first run
// it gives the text as typed.
QString PeriodReportWindow::printFrom() const { return lastPeriod_ ? dayText(lastPeriod_->from) : from_->text(); }

QString PeriodReportWindow::printTo() const { return lastPeriod_ ? dayText(lastPeriod_->to) : to_->text(); }

// Inserts just before the leave button, so that one stays last and added buttons stand in the
// order they were added.
void PeriodReportWindow::addCommand(QPushButton* button) { buttons_->insertWidget(buttons_->indexOf(leave_), button); }

namespace {

// "&Processar" and "Imprimir" wait while a run goes on and come back as they were however it
// ends, also when the database stops it.
class ButtonsHeld {
public:
    ButtonsHeld(std::initializer_list<QPushButton*> buttons) {
        for (QPushButton* b : buttons) {
            // The state is read before the button is disabled, or the destructor would restore
            // every button as disabled.
            held_.push_back({b, b->isEnabled()});
            b->setEnabled(false);
        }
    }
    // Runs on a normal return and on an exception alike. A print button that was off before the
    // run comes back off.
    ~ButtonsHeld() {
        for (const auto& [button, enabled] : held_)
            button->setEnabled(enabled);
    }
    ButtonsHeld(const ButtonsHeld&) = delete;
    ButtonsHeld& operator=(const ButtonsHeld&) = delete;

private:
    std::vector<std::pair<QPushButton*, bool>> held_;
};

} // namespace

void PeriodReportWindow::setChart(const chart::ChartDefinition& definition) {
    // Kept even when the window has no chart view.
    chart_ = definition;
    if (chartView_)
        chartView_->setDefinition(chart_);
}

void PeriodReportWindow::BitBtn2Click() {
    const std::optional<Period> period = typedPeriod();
    if (!period)
        return;
    {
        // The hold and the gauge's task end with this inner block, before the steps that follow a
        // run. Otherwise the destructor of held would restore the print button's old state after
        // it is enabled below, and a first run would leave it off.
        ButtonsHeld held{process_, print_};
        RunProgress progress(gauge_, runSteps());
        // A run that returns false leaves the period and the chart of the last good run in place.
        if (!process(*period, progress))
            return;
    }
    // Set before afterRun() and makeChart(), so printFrom() and printTo() already give the new
    // period if those call them.
    lastPeriod_ = period;
    afterRun();
    if (layout_.chart)
        setChart(makeChart());
    if (layout_.printAfterRun)
        print_->setEnabled(true);
}

void PeriodReportWindow::BitBtn3Click() {
    // The form belongs to this call and is destroyed when it returns. A null form means there is
    // nothing to preview.
    std::unique_ptr<report::PrintForm> form = makePrintForm();
    if (form)
        form->preview(this);
}

void PeriodReportWindow::done(int result) {
    // The data is closed before the commit, so no query of the window is still reading when its
    // transaction ends. A transaction that was never started, or has already ended, is left alone.
    closeData();
    if (transaction_->isActive())
        transaction_->commit();
    ui::Form::done(result);
}

} // namespace reports
