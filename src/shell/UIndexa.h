#pragma once

#include "platform/ui/Form.h"

class QLabel;
class QPushButton;

// The rebuild of the workstation's local work files. This system keeps every work table in the
// database, so there are no local files or indexes to rebuild: "&Iniciar" says so.
class TFrmIndexa : public ui::Form {
    Q_OBJECT
public:
    explicit TFrmIndexa(QWidget* owner = nullptr);

    QPushButton* startButton() const { return start_; }
    QLabel* resultLabel() const { return result_; }

    void startClick();

private:
    QPushButton* start_ = nullptr;
    QLabel* result_ = nullptr;
};
