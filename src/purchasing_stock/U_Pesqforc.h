#pragma once

#include "purchasing_stock/PurchaseDocument.h"
#include "registers/SearchWindow.h"

class QRadioButton;

namespace purchasing_stock {

// The supplier search of a purchase window: by any part of the company or the trade name. Only a
// double click on the list chooses; the purchase window then takes the code and the company name.
class SupplierSearch : public registers::SearchWindow {
    Q_OBJECT
public:
    SupplierSearch(PurchaseKind kind, QWidget* owner);

    QRadioButton* RadioButton1;   // "Razão Social", chosen at start
    QRadioButton* RadioButton2;   // "Fantasia"

protected:
    QStringList filterLines() const override;
};

} // namespace purchasing_stock

// The slab window's supplier search.
class TF_Pesqforc : public purchasing_stock::SupplierSearch {
    Q_OBJECT
public:
    explicit TF_Pesqforc(QWidget* owner = nullptr);
};

// The product window's supplier search.
class TF_Pesqford : public purchasing_stock::SupplierSearch {
    Q_OBJECT
public:
    explicit TF_Pesqford(QWidget* owner = nullptr);
};
