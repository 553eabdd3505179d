#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QProgressBar>

namespace ui {

// A progress gauge with the percentage written in its middle.
class ProgressGauge : public QProgressBar {
    Q_OBJECT
public:
    explicit ProgressGauge(QWidget* parent = nullptr);
    void addProgress(int amount) { setValue(qMin(maximum(), value() + amount)); }
};

// Keeps a window alive through a long loop: the wait cursor while it lasts, a gauge moved on at
// each step, and the screen repainted now and then, without taking the user's clicks or keys.
class LongTask {
public:
    explicit LongTask(QProgressBar* gauge = nullptr, int total = 0);
    ~LongTask();
    LongTask(const LongTask&) = delete;
    LongTask& operator=(const LongTask&) = delete;

    void setTotal(int total);
    void step(int count = 1);
    int done() const { return done_; }

private:
    void moveGauge(int value);
    void repaint();

    QPointer<QProgressBar> gauge_;
    int done_ = 0;
    QElapsedTimer sinceRepaint_;
};

} // namespace ui
