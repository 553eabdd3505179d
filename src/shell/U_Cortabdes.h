#pragma once

#include "platform/ui/Form.h"

class QPlainTextEdit;
class QPushButton;

namespace ui { class ProgressGauge; }

// Lists the cash-book rows above account 5000 whose account code is missing from the chart of
// accounts, one line per cash row. Nothing is written.
class TF_Cortabdes : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Cortabdes(QWidget* owner = nullptr);

    QPushButton* runButton() const { return run_; }
    QPlainTextEdit* memo() const { return memo_; }

    void runClick();

private:
    QPushButton* run_ = nullptr;
    QPlainTextEdit* memo_ = nullptr;
    ui::ProgressGauge* gauge_ = nullptr;
};
