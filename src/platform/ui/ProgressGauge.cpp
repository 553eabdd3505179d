#include "platform/ui/ProgressGauge.h"

#include <QApplication>
#include <QCursor>

namespace ui {

ProgressGauge::ProgressGauge(QWidget* parent) : QProgressBar(parent) {
    setRange(0, 100);
    setValue(0);
    setTextVisible(true);
    setAlignment(Qt::AlignCenter);
    setFormat(QStringLiteral("%p%"));
}

LongTask::LongTask(QProgressBar* gauge, int total) : gauge_(gauge) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (gauge_) {
        if (total > 0)
            gauge_->setMaximum(total);
        moveGauge(gauge_->minimum());
    }
    sinceRepaint_.start();
}

LongTask::~LongTask() {
    QApplication::restoreOverrideCursor();
    repaint();
}

void LongTask::setTotal(int total) {
    if (gauge_)
        gauge_->setMaximum(qMax(1, total));
}

void LongTask::step(int count) {
    done_ += count;
    if (gauge_)
        moveGauge(qMin(gauge_->maximum(), gauge_->minimum() + done_));
    if (sinceRepaint_.elapsed() >= 50)
        repaint();
}

void LongTask::moveGauge(int value) {
    // A progress bar repaints itself, and the window behind it, at once whenever its bar or
    // percentage moves: a report of a few thousand rows spent a third of its time so. It is
    // painted with the rest of the window instead, every 50 ms and at the end.
    const bool updates = gauge_->updatesEnabled();
    gauge_->setUpdatesEnabled(false);
    gauge_->setValue(value);
    gauge_->setUpdatesEnabled(updates);
}

void LongTask::repaint() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    sinceRepaint_.restart();
}

} // namespace ui
