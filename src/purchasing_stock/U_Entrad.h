#pragma once

#include "platform/ui/Form.h"
#include "purchasing_stock/ReceiptGrids.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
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
class SearchNote;
}

namespace purchasing_stock { class InvoiceDataPage; }

// The goods receipt of a slab order: the user picks an item, types how many slabs arrived with
// their measures, prices, currency and batch number, and confirms; the batch and its numbered
// slabs are written with the stock and the item's receipt in one transaction. The order is the
// one the opening purchase window stands on. Re-pricing, re-costing and moving the document to
// another supplier ask for a right of their own and are logged (SlabValueChanges); the page
// "Dados da Nota" holds the supplier invoice's fiscal data.
class TF_Entrad : public ui::Form {
    Q_OBJECT
public:
    // document: the order to receive (ENTRADA.CODIGO).
    TF_Entrad(int document, QWidget* owner = nullptr);
    ~TF_Entrad() override;

    ui::DbGrid* EvDBGrid3D1;   // the document
    ui::DbGrid* DBGrid2;       // its items
    ui::DbGrid* EvDBGrid3D2;   // its batches
    TRealEdit* RealEdit1;      // "Qtde Chapas"
    TRealEdit* RealEdit3;      // "Comp."
    TRealEdit* RealEdit4;      // "Altura"
    TRealEdit* RealEdit5;      // "Vlr. Venda"
    QComboBox* ComboBox1;      // "Moeda"
    ui::Edit* Edit2;           // "N.Lote"
    TRealEdit* RealEdit6;      // "Vlr. Custo"
    TRealEdit* RealEdit2;      // "Vlr. Nota"
    ui::Edit* Edit1;           // "N. da Nota:"
    ui::MaskEdit* MaskEdit1;   // "Data da Entrada:"
    QCheckBox* CheckBox1;      // "Alterar valores de todos as chapas disponíveis deste material"
    QTabWidget* PageControl1;  // "Entrada", "Dados da Nota"
    purchasing_stock::InvoiceDataPage* TabSheet2;   // "Dados da Nota"
    QPushButton* BitBtn6;      // "&Confirma"
    QPushButton* BitBtn5;      // "Alterar Valores"
    QPushButton* BitBtn11;     // "Custo-Todos"
    QPushButton* BitBtn12;     // "Custo-Item"
    QPushButton* BitBtn7;      // "Alterar Fornecedor"
    QPushButton* BitBtn10;     // "&Sair"
    QPushButton* BitBtn19;     // "&Imprimir Etiquetas"
    // The supplier panel, hidden until "Alterar Fornecedor".
    QFrame* Panel1;
    ui::Edit* Edit3;           // "Pesq. Fornecedor:"
    ui::SearchNote* supplierNote_ = nullptr;
    ui::DbGrid* EvDBGrid3D3;   // the suppliers found
    QPushButton* BitBtn8;      // "&Confirma"
    QPushButton* BitBtn9;      // "&Fechar"

    db::Query& Qy_MovEntrada() const { return *document_; }
    db::Query& Qy_MovEntrada1() const { return *items_; }
    db::Query& Qy_Conchapa() const { return *batches_; }
    db::Query& Qy_Fornec() const { return *suppliers_; }

    // Fills the entry fields from the item under the items grid's cursor.
    void chooseItem();
    // Leaving "Qtde Chapas": a warning when more than still open arrives.
    void slabsLeft();
    void BitBtn6Click();
    // The labels of the slabs of the batch under the batches grid's cursor.
    void BitBtn19Click();
    // "Alterar Valores", "Custo-Todos", "Custo-Item".
    void BitBtn5Click();
    void BitBtn11Click();
    void BitBtn12Click();
    // "Alterar Fornecedor" and its panel: the search text, "&Confirma", "&Fechar".
    void BitBtn7Click();
    void Edit3Change();
    void BitBtn8Click();
    void BitBtn9Click();

    void done(int result) override;

protected:
    void firstShow() override;

private:
    void reload();
    // Reads the order's batches again, standing on the batch it stood on.
    void reopenBatches();
    double value(TRealEdit* edit) const;
    // The batch under the batches grid's cursor; 0 (after telling the user) when there is none.
    int selectedBatch();
    void changeCost(bool wholeDocument);
    void closeSupplierPanel();
    // The boxes a refusal of the receipt or of a change may name.
    purchasing_stock::RefusalBoxes refusalBoxes() const;
    // Runs a change of prices, cost or supplier: refusals and database failures are told to the
    // user, and the window shows the rows again after a change.
    void runChange(const std::function<void()>& change);

    int document_code_;
    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> document_;
    std::unique_ptr<db::Query> items_;
    std::unique_ptr<db::Query> batches_;
    std::unique_ptr<db::Query> suppliers_;
};
