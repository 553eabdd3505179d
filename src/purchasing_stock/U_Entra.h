#pragma once

#include "platform/ui/Form.h"

#include <memory>

class QPushButton;
class QTabWidget;
class TRealEdit;

namespace db {
class Query;
class Transaction;
}

namespace ui {
class DbGrid;
class Edit;
class MaskEdit;
}

namespace purchasing_stock { class InvoiceDataPage; }

// The goods receipt of a product order: receipts confirmed item by item, posted into stock, and
// the order settled. The order is the one the opening purchase window stands on. The page "Dados
// da Nota" holds the supplier invoice's fiscal data, as in the slab receipt; "Lançar as Entradas"
// and "&Sair" stand outside the pages, shown on either, and the receipt's "&Confirma" on the page of
// the items, so that each page shows one "&Confirma".
class TF_Entra : public ui::Form {
    Q_OBJECT
public:
    TF_Entra(int document, QWidget* owner = nullptr);
    ~TF_Entra() override;

    ui::DbGrid* EvDBGrid3D1;   // the document
    ui::DbGrid* DBGrid2;       // its items
    ui::MaskEdit* MaskEdit3;   // "Data da Liquidação:"
    QPushButton* BitBtn1;      // "&Confirma a Liquidação do Pedido"
    TRealEdit* RealEdit1;      // "Qtde Entrada:"
    TRealEdit* RealEdit2;      // "Vlr. Entrada:"
    ui::Edit* Edit1;           // "N. da Nota:"
    ui::MaskEdit* MaskEdit1;   // "Data da Entrada:"
    ui::Edit* Edit2;           // "N. Pedido"
    QPushButton* BitBtn6;      // "&Confirma"
    QPushButton* BitBtn4;      // "Lançar as Entradas"
    QPushButton* BitBtn10;     // "&Sair"
    QTabWidget* PageControl1;  // "Entrada", "Dados da Nota"
    purchasing_stock::InvoiceDataPage* TabSheet2;   // "Dados da Nota"

    db::Query& Qy_MovEntrada() const { return *document_; }
    db::Query& Qy_MovEntrada1() const { return *items_; }

    void chooseItem();
    void BitBtn6Click();
    void BitBtn4Click();
    void BitBtn1Click();

    void done(int result) override;

protected:
    void firstShow() override;

private:
    void reload();
    // Runs a write of the receipt rules, showing a refusal or the write failure; true when done.
    template <class Write>
    bool write(Write w);

    int documentCode_;
    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> document_;
    std::unique_ptr<db::Query> items_;
};
