#pragma once

#include "platform/ui/Form.h"

#include <memory>

class QComboBox;
class QPushButton;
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

// The goods receipt of a slab order: the user picks an item, types how many slabs arrived with
// their measures, prices, currency and batch number, and confirms; the batch and its numbered
// slabs are written with the stock and the item's receipt in one transaction. The order is the
// one the opening purchase window stands on.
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
    QPushButton* BitBtn6;      // "&Confirma"
    QPushButton* BitBtn10;     // "&Sair"
    QPushButton* BitBtn19;     // "&Imprimir Etiquetas"

    db::Query& Qy_MovEntrada() const { return *document_; }
    db::Query& Qy_MovEntrada1() const { return *items_; }
    db::Query& Qy_Conchapa() const { return *batches_; }

    // Fills the entry fields from the item under the items grid's cursor.
    void chooseItem();
    // Leaving "Qtde Chapas": a warning when more than still open arrives.
    void slabsLeft();
    void BitBtn6Click();
    // The labels of the slabs of the batch under the batches grid's cursor.
    void BitBtn19Click();

    void done(int result) override;

protected:
    void firstShow() override;

private:
    void reload();
    double value(TRealEdit* edit) const;

    int document_code_;
    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> document_;
    std::unique_ptr<db::Query> items_;
    std::unique_ptr<db::Query> batches_;
};
