#pragma once

#include "orders_products/OrderWindowBase.h"

#include <QSet>
#include <QString>

#include <memory>

class QAction;
class QGroupBox;
class QMenu;
namespace db { class Query; }
namespace ui { class SearchNote; }

// The slab order window: quotes and orders of whole numbered slabs of the stock. The products
// order window's twin on the same body (OrderWindowBase): each slab is entered by its number,
// priced from its own price and currency or from its product, and becomes one work row; nothing of
// the slab changes until the document is posted.
class TF_Vendasd : public orders_products::OrderWindowBase {
    Q_OBJECT
public:
    explicit TF_Vendasd(QWidget* owner = nullptr);
    ~TF_Vendasd() override;

    // ---- handlers, as the buttons run them
    void BitBtn1Click();    // "&Novo"
    void BitBtn4Click();    // "Al&terar"
    void BitBtn7Click();    // "&Cancelar"
    void BitBtn5Click();    // "&Consultar"
    void BitBtn2Click();    // "&Gravar"
    void RadioButton1Click();   // "Orçamento"
    void RadioButton2Click();   // "Pedido"
    void SpeedButton1Click();
    void SituaoFinanceira1Click() override;
    // The slab entry.
    void Edit10Enter();
    void Edit10Exit();
    void Button2Click();    // "Venda de Chapas com Valor Editado"
    // The item list and the entry line.
    void DBGrid1CellClick(bool byKey = false) override;
    void DBGrid1DblClick();   // "EX": the item marked for removal or unmarked
    void BitBtn13Click();   // "&Confirma"
    void BitBtn15Click();   // item "&Alterar"
    void RealEdit1Exit();
    void RealEdit2Exit();
    void RealEdit3Exit();
    void RealEdit4Exit();
    void priceExit();       // leaving "Preço Unit. "
    // The document's totals.
    void RealEdit9Exit();
    void RealEdit23Exit();
    // The printouts: "&Imprimir" and the pop-up menu's summaries and delivery manifest.
    void BitBtn6Click();
    void ImpressodoResumo1Click();
    void ImpressodoResumoSimples1Click();
    void ImpressodeRomaneiosemordemdeproduo1Click();
    QAction* ImpressodoResumo1() const { return ImpressodoResumo1_; }
    QAction* ImpressodoResumoSimples1() const { return ImpressodoResumoSimples1_; }
    QAction* ImpressodeRomaneiosemordemdeproduo1() const { return ImpressodeRomaneiosemordemdeproduo1_; }


    ORDER_CONTROL(ui::Edit, Edit10)            // slab number
    ORDER_CONTROL(QPushButton, Button2)        // "Venda de Chapas com Valor Editado" (never shown)
    ORDER_CONTROL(QCheckBox, CheckBox9)        // "Medidas"
    ORDER_CONTROL(QLabel, Label4)              // "Desconto"

public:
    QGroupBox* Panel12() const { return overduePanel(); }   // overdue instalments
    QPushButton* BitBtn19() const { return overdueClose(); }

    // ---- the slabs given back, the free-slab list (VendasdCommands.cpp)
    void CancelarReserva1Click();
    void RetornarumPedidoparaReserva1Click();
    void BitBtn14Click();   // "C.Estoque"
    void Edit11Change();    // "Codigo:" of the list
    void Edit12Change();    // "Descrição:" of the list
    void DBGrid2DblClick(); // the slab picked
    void BitBtn17Click();   // "Fechar" of the list
    QAction* CancelarReserva1() const { return CancelarReserva1_; }
    QAction* RetornarumPedidoparaReserva1() const { return RetornarumPedidoparaReserva1_; }
    QAction* Normasparaexecu1() const { return rules_; }
    ORDER_CONTROL(QPushButton, BitBtn14)
    ORDER_CONTROL(QGroupBox, Panel9)            // the free slabs of the stock
    ORDER_CONTROL(ui::Edit, Edit11)
    ORDER_CONTROL(ui::Edit, Edit12)
    ORDER_CONTROL(ui::DbGrid, DBGrid2)
    ORDER_CONTROL(QPushButton, BitBtn17)

protected:
    void firstShow() override;   // FormShow
    void closeEvent(QCloseEvent* event) override;
    double generalTotal(double sales, double discount) const override;
    double storedGeneralTotal() const override;
    void printRules() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The posting of the document (SlabPostingCommand.cpp).
    orders_products::PostingDocument postingDocument() const override;
    bool confirmPosting() override;
    void showSavedDocument(const orders_products::PostingResult& result) override;
    void openCheques(const orders_products::ChequeOrder& order, db::Transaction& transaction) override;

private:
    void buildEntryLine();
    void buildSlabCommands();
    // The document "&Consultar" loaded, stored and not being edited; its number, or 0 after the
    // message that says why the command does not apply.
    int consultedDocument(const QString& refusal);
    void listSlabs(const QString& sql, const QString& typed, bool freeOnly);
    void resetDocument();
    void clearPayment();
    void clearValues();
    void showStoredDocument();
    void writeSlabRow(bool edited);
    void readyForNextSlab();
    void buildPrintMenu();
    void summary(const QString& kind);

    QAction* ImpressodoResumo1_ = nullptr;
    QAction* ImpressodoResumoSimples1_ = nullptr;
    QAction* ImpressodeRomaneiosemordemdeproduo1_ = nullptr;

    // The slab the last entry found, for the row written after its price was edited.
    struct EnteredSlab {
        QString number;
        double area = 0;
        QVariant cost, batch;
        bool productFound = false;
        bool pending = false;   // found, its row not written yet
    };
    EnteredSlab entered_;
    double freightOnEntry_ = 0;   // "Frete" as the box held it when entered, which a refused value gives back
    bool enteringSlab_ = false;
    Qt::FocusReason edit10Exit_ = Qt::OtherFocusReason;   // how the focus last left the slab number
    QAction* CancelarReserva1_ = nullptr;
    QAction* RetornarumPedidoparaReserva1_ = nullptr;
    std::unique_ptr<db::Query> freeSlabs_;
    ui::SearchNote* slabNote_ = nullptr;
    QSet<QString> pickedSlabs_;   // picked from the list while it is open: no longer listed

};

