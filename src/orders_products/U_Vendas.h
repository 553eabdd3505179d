#pragma once

#include "orders_products/OrderWindowBase.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

#include "orders_products/DeliveryManifest.h"
#include "orders_products/DiscountLimits.h"
#include "orders_products/ItemEntryRules.h"
#include "orders_products/OrderParameters.h"
#include "orders_products/OrderPosting.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolButton;

// The product order window: one quote or order at a time, its items and instalments kept in the
// logged user's work rows until the posting writes the document. On the order windows' common body
// (OrderWindowBase, shared with the slab order window) this class adds the product items, the
// instalments, the work address, the posting and the commands of the document's life (new,
// consult, alter, cancel, leave); the rules live in the classes beside it.
class TF_Vendas : public orders_products::OrderWindowBase {
    Q_OBJECT
public:
    explicit TF_Vendas(QWidget* owner = nullptr);
    ~TF_Vendas() override;

    // ---- datasets read and positioned by the searches and printouts
    db::Query& Qy_Servico() const { return *Qy_Servico_; }

    // Positions Qy_Servico on the service group of that code; false when there is none.
    bool locateService(const QVariant& code);
    // The customer of the document shown: the stored document's when one is loaded, else the one
    // chosen in the customer search.
    QString documentCustomerCode() const;

    // ---- handlers, as the buttons run them
    void BitBtn1Click();    // "&Novo"
    void BitBtn2Click();    // "&Gravar"
    void SpeedButton1Click();
    void BitBtn4Click();    // "Al&terar"
    void BitBtn7Click();    // "&Cancelar"
    void BitBtn5Click();    // "&Consultar"
    void BitBtn6Click();    // "&Imprimir"
    void cmdNovoClick();    // "Inc&luir"
    void SituaoFinanceira1Click() override;
    void DBGrid6DblClick();
    // The entry line and the running totals.
    void RealEdit1Exit();
    void RealEdit4Exit();
    void BitBtn13Click();   // "&Confirma"
    void DBGrid1CellClick(bool byKey = false) override;
    void BitBtn15Click();   // item "&Alterar"
    void SpeedButton8Click();
    void cmdExcluirClick();
    // Document type, payment terms and instalments.
    void RadioButton1Click();
    void RadioButton2Click();
    // Payment redo, work address and discount percentage.
    void Edit2Exit();
    void BitBtn25Click();
    void BitBtn17Click();
    void RealEdit9Exit();
    void BitBtn29Click();   // "Marcar Todos"
    void BitBtn28Click();   // "&Fechar" of the delivery selection
    // Delivery manifests and the printouts of the pop-up menu.
    void GerarRomaneiodeEntrega1Click();
    void ImpressodoResumo1Click();
    void ImpressodeRomaneiosemordemdeproduo1Click();

    // Copies of a quote and the smaller commands.
    void GerarumOramentoaPartirDeste1Click();
    void GerarumOramentoaPartirDesteComValoresAtualizados1Click();
    void Normasparaexecuodopedido1Click() { rulesClick(); }
    // The replace-material panel.
    void TrocarMaterial1Click();
    void SpeedButtonTrocaClick();   // the product search beside "Para o Material:"
    void BitBtnTrocaClick();        // "Con&firma": the material replaced

    QAction* GerarumOramentoaPartirDeste1() const { return GerarumOramentoaPartirDeste1_; }
    QAction* GerarumOramentoaPartirDesteComValoresAtualizados1() const {
        return GerarumOramentoaPartirDesteComValoresAtualizados1_;
    }
    QAction* Normasparaexecuodopedido1() const { return rules_; }

    QGroupBox* Panel20() const { return overduePanel(); }   // overdue instalments
    QPushButton* BitBtn31() const { return overdueClose(); }
    QAction* GerarRomaneiodeEntrega1() const { return GerarRomaneiodeEntrega1_; }
    QAction* ImpressodoResumo1() const { return ImpressodoResumo1_; }
    QAction* ImpressodeRomaneiosemordemdeproduo1() const { return ImpressodeRomaneiosemordemdeproduo1_; }
    QAction* TrocarMaterial1() const { return TrocarMaterial1_; }

    ORDER_CONTROL(QPushButton, cmdNovo)         // "Inc&luir"
    ORDER_CONTROL(QPushButton, cmdExcluir)      // "&Excluir"
    ORDER_CONTROL(QToolButton, SpeedButton8)    // product search while altering
    ORDER_CONTROL(TRealEdit, RealEdit20)        // index of the service group (hidden)
    ORDER_CONTROL(QGroupBox, Panel12)           // work address
    ORDER_CONTROL(ui::Edit, Edit18)             // "Nome Obra:"
    ORDER_CONTROL(ui::Edit, Edit10)             // "Endereço:"
    ORDER_CONTROL(ui::Edit, Edit32)             // "Complemto:"
    ORDER_CONTROL(ui::Edit, Edit11)             // "Bairro:"
    ORDER_CONTROL(ui::Edit, Edit12)             // "Cidade:"
    ORDER_CONTROL(ui::Edit, Edit13)             // "UF:"
    ORDER_CONTROL(ui::Edit, Edit14)             // "Telef."
    ORDER_CONTROL(ui::Edit, Edit31)             // "CEP:"
    ORDER_CONTROL(ui::Edit, Edit19)             // "Resp.Obra:"
    ORDER_CONTROL(ui::Edit, Edit20)             // "E-Mail:"
    ORDER_CONTROL(QPushButton, BitBtn25)        // "? End.Cliente:"
    ORDER_CONTROL(QPushButton, BitBtn17)        // "Fechar"
    ORDER_CONTROL(QGroupBox, Panel18)           // delivery selection
    ORDER_CONTROL(ui::DbGrid, DBGrid6)
    ORDER_CONTROL(QPushButton, BitBtn29)
    ORDER_CONTROL(QPushButton, BitBtn28)
    ORDER_CONTROL(ui::MaskEdit, MaskEdit3)      // delivery date of the manifest
    ORDER_CONTROL(QGroupBox, PanelTroca)        // replace material
    ORDER_CONTROL(QLineEdit, EditTrocaCodigo)   // "Trocar do Material:": the item's material
    ORDER_CONTROL(QLineEdit, EditTrocaDescricao)
    ORDER_CONTROL(QLineEdit, Edit27)            // "Para o Material:": written by the product search
    ORDER_CONTROL(QLineEdit, Edit25)
    ORDER_CONTROL(QToolButton, SpeedButtonTroca)
    ORDER_CONTROL(QPushButton, BitBtnTroca)     // "Con&firma"
    ORDER_CONTROL(QPushButton, BitBtnTrocaFechar)   // "&Fechar"

protected:
    void firstShow() override;   // FormShow
    void closeEvent(QCloseEvent* event) override;
    void printRules() override;

private:
    void buildItems();
    void openDatasets() override;
    void buildPanels();
    void buildCopyAndSmallCommands();
    // An entry of the pop-up menu, named as the handlers and tests know it, running its handler
    // through the window's error catch.
    QAction* addPopupEntry(const QString& caption, const char* name, void (TF_Vendas::*handler)());
    void startQuoteCopy(bool updated);
    void FormClose();

    // The numbers and texts of a document cleared (the parts "&Novo" and "&Cancelar" share).
    void clearTotals();
    void clearHeaderAndEntryLine();
    void enableEditing(bool on);
    void emptyWorkRows();
    void locateCustomerAfterSearch();
    // Step 4 of "&Consultar": the window filled from the document QY_MOVIMENTO holds.
    void showStoredDocument();
    // The entry line back to idle after a confirmation.
    void resetEntryLine();
    // Items delivered before that the user took back into this delivery (right 138).
    QSet<int> redelivered_;
    // The surcharge of the entry line went on top of the total rather than into the unit price.
    bool surchargeOnTop_ = false;
    // The entry line's total and R.T. as the item's row will show them (before its IPI, which the
    // confirmation adds): valued as the save values it, with that surcharge.
    void showEntryLineAsItsRow(double surcharge, bool onTop);
    // The entry line's total the surcharge was typed on: the value an item's own discount is measured
    // on, before the row's valuation builds it in.
    std::optional<double> surchargeTypedOn_;
    // "Total Geral:" with the IPI the posting charges on the slabs and raw material, following
    // "Desconto (%)", and the labour production put on the document.
    double generalTotal(double sales, double discount) const override;
    void showGeneralTotal(double sales, double discount) override;
    double ipiOf(double sales, double discount) const;
    orders_products::PostingDocument postingDocument() const override;
    void postingRefused(const orders_products::OrderRefusal& refusal) override;
    void showSavedDocument(const orders_products::PostingResult& result) override;
    void paymentRedoStarted() override;
    // The manifest commands (VendasDeliveryCommands.cpp).
    void buildDeliveryCommands();
    void postManifest();
    orders_products::ManifestDocument manifestDocument() const;
    void emptyAfterManifest(int codigo);
    bool hasItems() const;

    std::unique_ptr<db::Query> Qy_Servico_;
    QAction* GerarRomaneiodeEntrega1_ = nullptr;
    QAction* ImpressodoResumo1_ = nullptr;
    QAction* ImpressodeRomaneiosemordemdeproduo1_ = nullptr;
    QAction* GerarumOramentoaPartirDeste1_ = nullptr;
    QAction* GerarumOramentoaPartirDesteComValoresAtualizados1_ = nullptr;
    QAction* TrocarMaterial1_ = nullptr;
    // The replace-material panel (VendasLookupPanels.cpp).
    void buildLookupPanels();
    // The work-address boxes and the header columns they are stored in.
    QList<QPair<QLineEdit*, const char*>> workAddress() const;
};
