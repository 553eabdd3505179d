#pragma once

#include "registers/SearchWindow.h"

class QRadioButton;

// The contacts search: by any part of the name or of the notes / line of business / contact
// person, always listed by name.
class TF_Pesqconta : public registers::SearchWindow {
    Q_OBJECT
public:
    explicit TF_Pesqconta(QWidget* owner = nullptr);

    QRadioButton* RadioButton1;   // "Por Nome:", chosen at start
    QRadioButton* RadioButton2;   // "Por Obs/Ramo Atividade/Contato"

protected:
    // The choice applies from the next change of the text.
    QStringList filterLines() const override;
};
