#pragma once

#include "registers/SearchWindow.h"

class QRadioButton;

// The supplier search: by any part of the company name or of the trade name, listing code, name,
// trade name and phone. Who gets the choice is told by the caller flag OrigemPesqfor: "1" the
// supplier register (positioned on it), "2" the payables entry window (its supplier code box and
// name caption), anything else nobody.
class TF_Pesqfor : public registers::SearchWindow {
    Q_OBJECT
public:
    explicit TF_Pesqfor(QWidget* owner = nullptr);

    QRadioButton* RadioButton1;   // "Razão Social", chosen at start
    QRadioButton* RadioButton2;   // "Fantasia"
    QList<QRadioButton*> choiceButtons() const { return {RadioButton1, RadioButton2}; }

    void done(int result) override;

protected:
    // The choice applies from the next change of the text.
    QStringList filterLines() const override;
};
