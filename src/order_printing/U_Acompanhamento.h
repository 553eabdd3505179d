#pragma once

#include "platform/ui/Form.h"

class QPlainTextEdit;
class QPushButton;

// The follow-up log of a quote or order: what was written so far, read only, and a box whose
// text "Gravar" appends with the user's name, the date and the time.
class TF_Acompanhamento : public ui::Form {
    Q_OBJECT
public:
    TF_Acompanhamento(int document, QWidget* owner = nullptr);

    QPlainTextEdit* Memo1() const { return typed_; }
    QPlainTextEdit* Memo2() const { return log_; }
    QPushButton* BitBtn1() const { return save_; }

    void BitBtn1Click();

protected:
    void firstShow() override;

private:
    int document_;
    QPlainTextEdit* log_;
    QPlainTextEdit* typed_;
    QPushButton* save_;
};
