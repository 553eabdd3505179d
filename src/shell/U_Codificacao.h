#pragma once

#include "platform/ui/Form.h"

#include <QList>

class QCheckBox;
class QLineEdit;
class QPushButton;

// Raises the counters of the CODIFICADOR row to the highest key of their tables, so that numbering
// resumes after keys were written by other means; a counter is never put back. Each counter is on
// view and may be typed over; "Executar" raises the ticked counters, writes the typed ones, and
// commits.
class TF_Codificacao : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Codificacao(QWidget* owner = nullptr);
    ~TF_Codificacao() override;

    // The tick box of the given caption, and the box of a counter column.
    QCheckBox* tick(const QString& caption) const;
    QLineEdit* counterBox(const QString& column) const;
    QPushButton* runButton() const { return run_; }

    void runClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void loadCounters();

    QList<QCheckBox*> ticks_;
    QList<QLineEdit*> boxes_;
    QPushButton* run_ = nullptr;
};
