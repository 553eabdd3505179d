#include "reports/PeriodReport.h"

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

RunProgress::RunProgress(QProgressBar* gauge, int steps) : task_(std::make_unique<ui::LongTask>(gauge, steps)) {}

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
    process_ = ui::commandButton(this, "BitBtn2", QStringLiteral("&Processar"));
    print_ = ui::commandButton(this, "BitBtn3", layout.printCaption);
    leave_ = ui::commandButton(this, "BitBtn1", QStringLiteral("&Sair"));
    print_->setEnabled(!layout.printAfterRun);
    auto* gauge = new ui::ProgressGauge(this);
    gauge->setObjectName(QString::fromLatin1(layout.gaugeName));
    gauge_ = gauge;

    periodRow_ = new QGridLayout;
    periodRow_->addWidget(new QLabel(QStringLiteral("Período:"), this), 0, 0);
    periodRow_->addWidget(new QLabel(QStringLiteral("De:"), this), 0, 1);
    periodRow_->addWidget(from_, 0, 2);
    periodRow_->addWidget(new QLabel(QStringLiteral("Até"), this), 0, 3);
    periodRow_->addWidget(to_, 0, 4);
    periodRow_->setColumnStretch(5, 1);
    body_ = new QVBoxLayout;
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(gauge_, 1);
    buttons->addWidget(process_);
    buttons->addWidget(print_);
    buttons->addWidget(leave_);

    auto* layoutBox = new QVBoxLayout(this);
    layoutBox->addLayout(periodRow_);
    layoutBox->addLayout(body_, layout.chart ? 0 : 1);
    if (layout.chart) {
        chartView_ = new chart::ChartWidget(this);
        chartView_->setObjectName(QStringLiteral("DBChart1"));
        chartView_->setMinimumHeight(220);
        layoutBox->addWidget(chartView_, 1);
    }
    layoutBox->addLayout(buttons);
    resize(760, 560);

    connectGuarded(process_, &QPushButton::clicked, [this] { BitBtn2Click(); });
    connectGuarded(print_, &QPushButton::clicked, [this] { BitBtn3Click(); });
    connectGuarded(leave_, &QPushButton::clicked, [this] { close(); });
}

PeriodReportWindow::~PeriodReportWindow() = default;

std::optional<Period> PeriodReportWindow::typedPeriod() const {
    bool okFrom = false, okTo = false;
    const QDate from = from_->isComplete() ? text::parseDate(from_->text(), &okFrom) : QDate();
    const QDate to = to_->isComplete() ? text::parseDate(to_->text(), &okTo) : QDate();
    if (!okFrom || !okTo || !from.isValid() || !to.isValid()) {
        ui::Messages::showMessage(kInvalidPeriod);
        return std::nullopt;
    }
    return Period{from, to};
}

QString PeriodReportWindow::printFrom() const { return lastPeriod_ ? dayText(lastPeriod_->from) : from_->text(); }

QString PeriodReportWindow::printTo() const { return lastPeriod_ ? dayText(lastPeriod_->to) : to_->text(); }

void PeriodReportWindow::setChart(const chart::ChartDefinition& definition) {
    chart_ = definition;
    if (chartView_)
        chartView_->setDefinition(chart_);
}

void PeriodReportWindow::BitBtn2Click() {
    const std::optional<Period> period = typedPeriod();
    if (!period)
        return;
    {
        RunProgress progress(gauge_, runSteps());
        if (!process(*period, progress))
            return;
    }
    lastPeriod_ = period;
    if (layout_.chart)
        setChart(makeChart());
    if (layout_.printAfterRun)
        print_->setEnabled(true);
}

void PeriodReportWindow::BitBtn3Click() {
    std::unique_ptr<report::PrintForm> form = makePrintForm();
    if (form)
        form->preview(this);
}

void PeriodReportWindow::done(int result) {
    closeData();
    if (transaction_->isActive())
        transaction_->commit();
    ui::Form::done(result);
}

} // namespace reports
