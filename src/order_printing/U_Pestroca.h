#pragma once

#include "registers/SearchWindow.h"

#include <QPointer>

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The product search of the replace-material panel of the product order window: products by code,
// description or brand within one line; the product it stands on when it closes becomes the
// replacing material (its code and description).
class TF_Pestroca : public registers::SearchWindow {
    Q_OBJECT
public:
    TF_Pestroca(QLineEdit* materialCode, QLineEdit* materialDescription, QWidget* opener);

    QRadioButton* keyChoice(int n) const;    // 1 "Por Codigo", 2 "Por Descrição", 3 "Por Marca"
    QRadioButton* lineChoice(int n) const;   // lines '1' to '4'
    QPushButton* BitBtn1() const { return leave_; }   // "&Sair"

    void done(int result) override;

protected:
    QStringList filterLines() const override;

private:
    void listLine();

    QPointer<QLineEdit> code_;
    QPointer<QLineEdit> description_;
    QButtonGroup* keys_;
    QButtonGroup* lines_;
    QPushButton* leave_;
};
