#pragma once

#include "platform/ui/Form.h"
#include "purchasing_stock/PurchaseDocument.h"

#include <QVariantMap>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;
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

namespace purchasing_stock {

// A purchase quote or order window: the document is written in the user's work rows, saved,
// found again, altered, approved, converted into an order, deleted, printed and received. The
// slab and product windows are built alike; the product window adds its panels.
class PurchaseWindow : public ui::Form {
    Q_OBJECT
public:
    ~PurchaseWindow() override;

    PurchaseKind kind() const { return kind_; }
    // The document the window stands on (saved or loaded); 0 when none. The receipt window
    // receives this order.
    int currentCode() const { return currentCode_; }
    // "1" writing a new document, "2" altering the current one, empty otherwise.
    const QString& Modo() const { return modo_; }

    // Header
    ui::MaskEdit* MaskEdit1;     // "Data do Orçamento"
    ui::Edit* Edit1;             // "Nº"
    ui::Edit* Edit2;             // supplier code
    ui::Edit* Edit3;             // supplier name
    QToolButton* SpeedButton1;   // opens the supplier search
    QLabel* Label3;              // status text
    QPushButton* BitBtn9;        // "&Aprovar"
    // Items
    ui::DbGrid* DBGrid1;
    QPushButton* BitBtn1;        // "+ Item"
    QPushButton* BitBtn2;        // "- Item"
    QPushButton* BitBtn3;        // "OK"
    ui::Edit* Edit6;             // description
    TRealEdit* RealEdit1;        // price
    TRealEdit* RealEdit2;        // "Qtde:"
    TRealEdit* RealEdit9 = nullptr;    // "Comp." (slabs)
    TRealEdit* RealEdit10 = nullptr;   // "Altura" (slabs)
    TRealEdit* RealEdit11 = nullptr;   // "Total" area (slabs)
    ui::Edit* Edit7;             // "UN"
    // Totals
    QCheckBox* CheckBox1;        // "C/Frete"
    TRealEdit* RealEdit3;        // "Valor do Frete:"
    TRealEdit* RealEdit5;        // "Impostos-Frete:"
    TRealEdit* RealEdit6;        // "Outros:"
    TRealEdit* RealEdit7;        // "Total - Frete:"
    TRealEdit* RealEdit8;        // "Total Produtos:"
    TRealEdit* RealEdit4;        // "Valor Total"
    QComboBox* DBLookupComboBox1;   // freight type
    ui::Edit* Edit4;             // "Prazo Pgto:"
    ui::Edit* Edit5;             // "Cond. Pgto:"
    // Document and toolbar
    QPushButton* BitBtn12;       // "Con&verter em Pedido"
    QPushButton* BitBtn11;       // "&En&trada"
    QPushButton* BitBtn18;       // "&Observações"
    QPushButton* BitBtn19;       // "&Imprimir"
    QPushButton* BitBtn4;        // "&Incluir"
    QPushButton* Bt_Alterar;     // "&Alterar"
    QPushButton* BitBtn5;        // "&Excluir"
    QPushButton* BitBtn6;        // "&Gravar"
    QPushButton* BitBtn7;        // "&Cancelar"
    QPushButton* BitBtn8;        // "&Pesquisa"
    QPushButton* BitBtn10;       // "&Sair"

    db::Query& tMovEntrada1() const { return *work_; }
    // The current document's header row (opened by its key); closed when there is none.
    db::Query& Qy_MovEntrada() const { return *header_; }

    // The operations, as their buttons run them.
    void BitBtn4Click();    // new document
    void SpeedButton1Click();
    void BitBtn1Click();    // + Item
    void BitBtn3Click();    // OK
    void BitBtn2Click();    // - Item
    void BitBtn6Click();    // save
    void BitBtn7Click();    // cancel
    void BitBtn8Click();    // search
    void Bt_AlterarClick();
    void BitBtn9Click();    // approve
    void BitBtn12Click();   // convert
    void BitBtn11Click();   // receive
    void BitBtn5Click();    // delete
    void BitBtn19Click();   // print
    void DBGrid1Click();
    void CheckBox1Click();
    // Leaving the last measure (slabs: "Altura"; products: "Qtde:").
    void measuresLeft();
    // Leaving a freight value: the freight total and the document total again.
    void freightLeft();

    // The document loaded or saved last, loaded again from the database into the window: header
    // fields, work rows, totals, status text and buttons.
    void loadDocument(int code);

    void done(int result) override;

protected:
    PurchaseWindow(PurchaseKind kind, QWidget* owner);
    void firstShow() override;

    // Where the product window adds its panels, below the totals.
    QVBoxLayout* bodyLayout() const { return body_; }
    db::Transaction& transaction() const { return *transaction_; }
    // After a supplier is chosen (the product window refreshes its panels).
    virtual void supplierChosen() {}
    // Before the printout is made (the product window reloads the document's occurrences).
    virtual QString occurrenceText() { return {}; }
    virtual void observacoesClick() {}

private:
    void buildControls();
    void clearWorkRows();
    void chooseSupplier();
    void setProductsTotal(double total);
    void refreshTotals();
    double entryValue(TRealEdit* edit) const;
    // A slab item's "Total": length × height × slabs as their boxes show them (each box rounds to
    // its decimals when it is left), to the decimals "Total" shows. Leaving "Altura" shows it and
    // "OK" stores it.
    double slabTotal() const;
    // Shows the slabs' area in "Total" when quantity, length and height are all above 0; whether they are.
    bool showSlabTotal();
    void readOptions();
    QList<PurchaseItem> workItems();

    PurchaseKind kind_;
    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> work_;
    std::unique_ptr<db::Query> header_;
    QVBoxLayout* body_ = nullptr;
    QString modo_;
    int currentCode_ = 0;
    QVariantMap material_;      // the material chosen by the last "+ Item"
    QString controle_;          // PARAM.CONTROLE as it stood when the window opened
};

} // namespace purchasing_stock
