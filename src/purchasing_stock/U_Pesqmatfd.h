#pragma once

#include "purchasing_stock/PurchaseDocument.h"
#include "registers/SearchWindow.h"

class QPushButton;
class QRadioButton;

namespace purchasing_stock {

// The material search of a purchase window: by any part of the description or of the
// manufacturer's code. Only a double click on the list chooses; "&Sair" and the close box hand
// nothing over.
class MaterialSearch : public registers::SearchWindow {
    Q_OBJECT
public:
    MaterialSearch(PurchaseKind kind, QWidget* owner);

    QRadioButton* RadioButton1;   // "Descrição", chosen at start
    QRadioButton* RadioButton2;   // "Código Fabricante"
    QPushButton* BitBtn1;         // "&Sair"

protected:
    QStringList filterLines() const override;
};

} // namespace purchasing_stock

class TF_Pesqmatfd : public purchasing_stock::MaterialSearch {
    Q_OBJECT
public:
    explicit TF_Pesqmatfd(QWidget* owner = nullptr);
};

class TF_Pesqmatf : public purchasing_stock::MaterialSearch {
    Q_OBJECT
public:
    explicit TF_Pesqmatf(QWidget* owner = nullptr);
};
