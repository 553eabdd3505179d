#pragma once

#include "operations/InstallationOrderWindow.h"

#include <QList>

class QButtonGroup;
class QPushButton;
class QRadioButton;
class TRealEdit;

namespace ui {
class DateEdit;
}

namespace operations {
struct InstallationItem;
}

// "Lançamento de Colocação": records the quantities an installer installed of the installation
// items of an order, each entry crediting his ledger and moving the item in one transaction; an
// entry can be reversed, and the item's price and quantity corrected with right 137.
class TF_Lancol : public operations::InstallationOrderWindow {
    Q_OBJECT
public:
    explicit TF_Lancol(QWidget* owner = nullptr);
    ~TF_Lancol() override;

    TRealEdit* EdQtde() const { return qtde_; }                    // "Qtde"
    TRealEdit* EdVlr() const { return price_; }                    // "Vlr."
    QPushButton* BtAlterar() const { return alter_; }
    const QList<QRadioButton*>& shares() const { return shares_; } // "25%" … "100%"
    ui::DateEdit* EdData() const { return date_; }                 // "DATA"
    TRealEdit* EdMetragem() const { return quantity_; }            // "Metragem"
    TRealEdit* EdValor() const { return value_; }                  // "VALOR"
    QPushButton* BtConfirma() const { return confirm_; }
    QPushButton* BtExtorno() const { return reverse_; }
    QPushButton* BtImprimir() const { return print_; }

    void orderExit();
    void itemChosen();
    void quantityChanged();
    void shareChosen(int percent);
    void BtConfirmaClick();
    void BtExtornoClick();
    void BtAlterarClick();
    void BtImprimirClick();

private:
    operations::InstallationItem currentItem() const;
    void showRemaining();
    void showItemFigures();
    void clearShares();
    void readyForEntry();
    bool entryAcceptable();

    TRealEdit* qtde_;
    TRealEdit* price_;
    QPushButton* alter_;
    QList<QRadioButton*> shares_;
    QButtonGroup* shareGroup_;
    ui::DateEdit* date_;
    TRealEdit* quantity_;
    TRealEdit* value_;
    QPushButton* confirm_;
    QPushButton* reverse_;
    QPushButton* print_;
};
