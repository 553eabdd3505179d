#pragma once

#include "platform/ui/Form.h"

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
class TRealEdit;

namespace db {
class Query;
class Transaction;
}

namespace ui {
class DbGrid;
class DbLookupComboBox;
class Edit;
class MaskEdit;
class ProgressGauge;
}

// Accessors named as the controls are, for the windows that read and write this one.
#define VENDAS_CONTROL(Type, Name)                 \
public:                                             \
    Type* Name() const { return Name##_; }          \
                                                    \
private:                                            \
    Type* Name##_ = nullptr;

// The product order window: one quote or order at a time, its items and instalments kept in the
// logged user's work rows until the posting writes the document. This class holds the controls,
// the datasets and the handlers of the document's life (new, consult, alter, cancel, leave); the
// rules live in the classes beside it (work rows, overdue instalments, seller restriction).
class TF_Vendas : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Vendas(QWidget* owner = nullptr);
    ~TF_Vendas() override;

    // ---- datasets read and positioned by the searches and printouts
    db::Query& tMovitemp() const { return *tMovitemp_; }
    db::Query& tParcetemp() const { return *tParcetemp_; }
    db::Query& Qy_Produtos() const { return *Qy_Produtos_; }
    db::Query& Qy_Servico() const { return *Qy_Servico_; }
    db::Query& Qy_Cliente() const { return *Qy_Cliente_; }
    db::Query& Qy_Param() const { return *Qy_Param_; }
    db::Query& QY_MOVIMENTO() const { return *QY_MOVIMENTO_; }
    db::Transaction& Transtemp() const { return *Transtemp_; }

    // Opens the product row of that code in Qy_Produtos; false when there is none.
    bool locateProduct(const QString& code);
    // Positions Qy_Servico on the service group of that code; false when there is none.
    bool locateService(const QVariant& code);
    // Opens QY_MOVIMENTO on the stored document of that number, as the quote and order search does
    // when it closes on a document. A document of another seller is refused to a user held to his
    // own documents (right 76); false when refused or not found.
    bool openStoredDocument(int codigo);
    // Reopens the user's item list in its usual order.
    void reopenItems();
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
    void BitBtn3Click();    // "&Sair"
    void BitBtn6Click();    // "&Imprimir"
    void Button3Click();    // "OK" of the cash payment form
    void cmdNovoClick();    // "Inc&luir"
    void BitBtn31Click();   // "Fechar" of the overdue list
    void SituaoFinanceira1Click();
    void DBGrid6DblClick();
    // The entry line and the running totals.
    void RealEdit1Enter();
    void RealEdit1Exit();
    void RealEdit4Exit();
    void SpeedButton9Click();
    void RealEdit5Exit();
    void RealEdit7Exit();
    void BitBtn13Click();   // "&Confirma"
    // byKey: the row chosen by a key released in the grid rather than by a click.
    void DBGrid1CellClick(bool byKey = false);
    void DBGrid1F5();       // repeat the chosen item
    void BitBtn15Click();   // item "&Alterar"
    void SpeedButton8Click();
    void cmdExcluirClick();
    void RealEdit13Enter();
    void RealEdit13Exit();
    // Document type, payment terms and instalments.
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    void RadioButton4Click();
    void Button1Click();    // "Parcelas"
    void RealEdit15Exit();
    void RealEdit14Exit();
    void MaskEdit2Exit();
    void BitBtn8Click();    // "Gerar"
    void BitBtn9Click();    // "Abortar"
    void BitBtn10Click();   // "Confirmar"
    void EvDBGrid3D1DblClick();
    void Edit9Exit();
    void Sbt1Click();
    // Payment redo, work address and discount percentage.
    void Refazerformadepagamento1Click();
    void Edit2Exit();
    void BitBtn25Click();
    void BitBtn17Click();
    void RealEdit9Exit();
    // The limits a supervisor releases.
    void Edit7Exit();
    void SpeedButton3Click();
    void RealEdit16Exit();
    void Edit29Exit();
    // What supervisors released on the document being edited.
    const orders_products::LimitReleases& releases() const { return releases_; }
    void BitBtn29Click();   // "Marcar Todos"
    void BitBtn28Click();   // "&Fechar" of the delivery selection
    // Delivery manifests and the printouts of the pop-up menu.
    void GerarRomaneiodeEntrega1Click();
    void ImpressodoResumo1Click();
    void ImpressodeRomaneiosemordemdeproduo1Click();

    // Copies of a quote, the percentage over the items, and the smaller commands.
    void GerarumOramentoaPartirDeste1Click();
    void GerarumOramentoaPartirDesteComValoresAtualizados1Click();
    void EfetuarDescontoparaTotosoItensdoOramento1Click();
    void filterBoxClicked(QCheckBox* box);   // "Todos", "Matéria Prima", "Revenda", "Serviço", "Mão de Obra"
    void DBGrid5DblClick();
    void RealEdit18Exit();
    void BitBtn20Click();   // "Con&firma" of the percentage
    void BitBtn21Click();   // "&Fechar" of the percentage
    void Timer1Timer();     // the message watch
    void SpeedButton2Click();   // "Mensagem"
    void SpeedButton4Click();   // the calculator
    void BitBtn18Click();       // "Enviar E-Mail"
    void CadastrodeClientes1Click();
    void Normasparaexecuodopedido1Click();
    void Label40Click();        // "R.T.=": the R.T. total shown or hidden

    QAction* GerarumOramentoaPartirDeste1() const { return GerarumOramentoaPartirDeste1_; }
    QAction* GerarumOramentoaPartirDesteComValoresAtualizados1() const {
        return GerarumOramentoaPartirDesteComValoresAtualizados1_;
    }
    QAction* EfetuarDescontoparaTotosoItensdoOramento1() const { return EfetuarDescontoparaTotosoItensdoOramento1_; }
    QAction* MensagemInterna1() const { return MensagemInterna1_; }
    QAction* CadastrodeClientes1() const { return CadastrodeClientes1_; }
    QAction* Normasparaexecuodopedido1() const { return Normasparaexecuodopedido1_; }
    QTimer* Timer1() const { return Timer1_; }

    QAction* SituaoFinanceira1() const { return SituaoFinanceira1_; }
    QMenu* PopupMenu1() const { return PopupMenu1_; }
    QAction* Refazerformadepagamento1() const { return Refazerformadepagamento1_; }
    QAction* GerarRomaneiodeEntrega1() const { return GerarRomaneiodeEntrega1_; }
    QAction* ImpressodoResumo1() const { return ImpressodoResumo1_; }
    QAction* ImpressodeRomaneiosemordemdeproduo1() const { return ImpressodeRomaneiosemordemdeproduo1_; }

    VENDAS_CONTROL(QRadioButton, RadioButton1)   // "Orçamento"
    VENDAS_CONTROL(QRadioButton, RadioButton2)   // "Pedido"
    VENDAS_CONTROL(ui::Edit, Edit1)              // "Documento:"
    VENDAS_CONTROL(ui::MaskEdit, MaskEdit1)      // "Data:"
    VENDAS_CONTROL(ui::Edit, Edit5)              // customer code
    VENDAS_CONTROL(ui::Edit, Edit2)              // "Cliente:"
    VENDAS_CONTROL(QToolButton, SpeedButton1)    // customer search
    VENDAS_CONTROL(ui::DbLookupComboBox, DBLookupComboBox1)   // seller
    VENDAS_CONTROL(ui::DbLookupComboBox, DBLookupComboBox2)   // architect
    VENDAS_CONTROL(QToolButton, SpeedButton3)    // "$": the architect's percentage
    VENDAS_CONTROL(QGroupBox, Panel5)            // the architect's percentage
    VENDAS_CONTROL(QGroupBox, Panel6)            // supervisor's password for the discount
    VENDAS_CONTROL(ui::Edit, Edit7)
    VENDAS_CONTROL(QGroupBox, Panel19)           // supervisor's password for the architect's percentage
    VENDAS_CONTROL(ui::Edit, Edit29)
    VENDAS_CONTROL(ui::DbLookupComboBox, DBLookupComboBox3)   // marketing modality
    VENDAS_CONTROL(QRadioButton, RadioButton3)   // "A Vista"
    VENDAS_CONTROL(QRadioButton, RadioButton4)   // "A Prazo"
    VENDAS_CONTROL(QPushButton, Button1)         // "Parcelas"
    VENDAS_CONTROL(QLabel, Label26)              // dollar quote
    VENDAS_CONTROL(QLabel, Label24)              // euro quote
    VENDAS_CONTROL(QLabel, Label92)              // logged user
    VENDAS_CONTROL(ui::DbGrid, DBGrid1)          // items
    VENDAS_CONTROL(QPushButton, cmdNovo)         // "Inc&luir"
    VENDAS_CONTROL(QPushButton, cmdExcluir)      // "&Excluir"
    VENDAS_CONTROL(QPushButton, BitBtn15)        // item "&Alterar"
    VENDAS_CONTROL(ui::Edit, Edit3)              // description
    VENDAS_CONTROL(ui::Edit, Edit6)              // "Historico"
    VENDAS_CONTROL(ui::Edit, Edit15)             // room
    VENDAS_CONTROL(TRealEdit, RealEdit1)         // "Qtde"
    VENDAS_CONTROL(TRealEdit, RealEdit2)         // length (hidden)
    VENDAS_CONTROL(TRealEdit, RealEdit3)         // width (hidden)
    VENDAS_CONTROL(ui::Edit, Edit4)              // "Und."
    VENDAS_CONTROL(TRealEdit, RealEdit4)         // "Acres.Serviço"
    VENDAS_CONTROL(QToolButton, SpeedButton9)    // "%" / "$"
    VENDAS_CONTROL(TRealEdit, RealEdit5)         // "Preço Unit."
    VENDAS_CONTROL(TRealEdit, RealEdit6)         // "R.T."
    VENDAS_CONTROL(TRealEdit, RealEdit7)         // "Total do Item"
    VENDAS_CONTROL(QPushButton, BitBtn13)        // "&Confirma"
    VENDAS_CONTROL(QToolButton, SpeedButton8)    // product search while altering
    VENDAS_CONTROL(ui::Edit, Edit17)             // unit of the service group (hidden)
    VENDAS_CONTROL(QLabel, Label69)              // code of the service group (hidden)
    VENDAS_CONTROL(TRealEdit, RealEdit20)        // index of the service group (hidden)
    VENDAS_CONTROL(TRealEdit, v_Re7)             // area of the item (hidden)
    VENDAS_CONTROL(TRealEdit, RealEdit10)        // "Total de Vendas:"
    VENDAS_CONTROL(TRealEdit, RealEdit13)        // "Valor do Desc.:"
    VENDAS_CONTROL(TRealEdit, RealEdit23)        // "IPI"
    VENDAS_CONTROL(QLabel, Label96)              // "IPI"
    VENDAS_CONTROL(TRealEdit, RealEdit11)        // "Total Geral:"
    VENDAS_CONTROL(TRealEdit, RealEdit8)         // "Comissão"
    VENDAS_CONTROL(QLabel, Label20)              // "Comissão"
    VENDAS_CONTROL(TRealEdit, RealEdit9)         // "Desconto (%)"
    VENDAS_CONTROL(QLabel, Label40)              // "R.T.="
    VENDAS_CONTROL(QLabel, Label39)              // running R.T. total
    VENDAS_CONTROL(QLabel, Label16)              // "R.T." of the entry line
    VENDAS_CONTROL(TRealEdit, RealEdit12)        // labour amount of the document (hidden)
    VENDAS_CONTROL(TRealEdit, RealEdit17)        // copy of the R.T. total (hidden)
    VENDAS_CONTROL(TRealEdit, RealEdit16)        // architect percentage
    VENDAS_CONTROL(TRealEdit, RealEdit18)        // "Desconto" %: the percentage over the items (in Panel13)
    VENDAS_CONTROL(QPlainTextEdit, Memo1)        // "Obs/Cond. Pgto.:"
    VENDAS_CONTROL(ui::Edit, Edit16)             // "Prazo entr.:"
    VENDAS_CONTROL(QCheckBox, CheckBox19)        // "Tot.p/Item"
    VENDAS_CONTROL(QCheckBox, CheckBox12)        // "Und."
    VENDAS_CONTROL(QCheckBox, CheckBox20)        // "M2"
    VENDAS_CONTROL(QCheckBox, CheckBox11)        // "Qtdes"
    VENDAS_CONTROL(QCheckBox, CheckBox10)        // "V. Unit."
    VENDAS_CONTROL(QCheckBox, CheckBox15)        // "Texto"
    VENDAS_CONTROL(QCheckBox, CheckBox31)        // "Não Imprimir Logomarca"
    VENDAS_CONTROL(QPushButton, BitBtn1)         // "&Novo"
    VENDAS_CONTROL(QPushButton, BitBtn4)         // "Al&terar"
    VENDAS_CONTROL(QPushButton, BitBtn7)         // "&Cancelar"
    VENDAS_CONTROL(QPushButton, BitBtn2)         // "&Gravar"
    VENDAS_CONTROL(QPushButton, BitBtn5)         // "&Consultar"
    VENDAS_CONTROL(QPushButton, BitBtn6)         // "&Imprimir"
    VENDAS_CONTROL(QPushButton, BitBtn3)         // "&Sair"
    VENDAS_CONTROL(QGroupBox, Panel4)            // instalments
    VENDAS_CONTROL(TRealEdit, RealEdit15)        // "Entrada:"
    VENDAS_CONTROL(QComboBox, ComboBox1)         // payment form of the down payment
    VENDAS_CONTROL(TRealEdit, RealEdit14)        // "Nº de Parcelas:"
    VENDAS_CONTROL(ui::MaskEdit, MaskEdit2)      // first due date
    VENDAS_CONTROL(ui::DbGrid, EvDBGrid3D1)      // instalment rows
    VENDAS_CONTROL(QComboBox, ComboBox2)         // payment form of the instalments
    VENDAS_CONTROL(QPushButton, BitBtn10)        // "Confirmar"
    VENDAS_CONTROL(QPushButton, BitBtn8)         // "Gerar"
    VENDAS_CONTROL(QPushButton, BitBtn9)         // "Abortar"
    VENDAS_CONTROL(QLabel, Label46)              // sum of the instalments
    VENDAS_CONTROL(QToolButton, Sbt1)            // locks the hand edit again
    VENDAS_CONTROL(QGroupBox, Panel11)           // supervisor's password for the hand edit
    VENDAS_CONTROL(ui::Edit, Edit9)
    VENDAS_CONTROL(QGroupBox, Panel12)           // work address
    VENDAS_CONTROL(ui::Edit, Edit18)             // "Nome Obra:"
    VENDAS_CONTROL(ui::Edit, Edit10)             // "Endereço:"
    VENDAS_CONTROL(ui::Edit, Edit32)             // "Complemto:"
    VENDAS_CONTROL(ui::Edit, Edit11)             // "Bairro:"
    VENDAS_CONTROL(ui::Edit, Edit12)             // "Cidade:"
    VENDAS_CONTROL(ui::Edit, Edit13)             // "UF:"
    VENDAS_CONTROL(ui::Edit, Edit14)             // "Telef."
    VENDAS_CONTROL(ui::Edit, Edit31)             // "CEP:"
    VENDAS_CONTROL(ui::Edit, Edit19)             // "Resp.Obra:"
    VENDAS_CONTROL(ui::Edit, Edit20)             // "E-Mail:"
    VENDAS_CONTROL(QPushButton, BitBtn25)        // "? End.Cliente:"
    VENDAS_CONTROL(QPushButton, BitBtn17)        // "Fechar"
    VENDAS_CONTROL(QGroupBox, Panel17)           // payment form of a cash document
    VENDAS_CONTROL(QComboBox, ComboBox3)
    VENDAS_CONTROL(QPushButton, Button3)
    VENDAS_CONTROL(QGroupBox, Panel18)           // delivery selection
    VENDAS_CONTROL(ui::DbGrid, DBGrid6)
    VENDAS_CONTROL(QPushButton, BitBtn29)
    VENDAS_CONTROL(QPushButton, BitBtn28)
    VENDAS_CONTROL(ui::MaskEdit, MaskEdit3)      // delivery date of the manifest
    VENDAS_CONTROL(QGroupBox, Panel10)           // "Processando..." while the document is posted
    VENDAS_CONTROL(ui::ProgressGauge, Gauge1)
    VENDAS_CONTROL(QLabel, LabelAtualizando)     // "Atualizando o Banco, NÃO INTERROMPA, ..." while posting
    VENDAS_CONTROL(QGroupBox, Panel20)           // overdue instalments
    VENDAS_CONTROL(QPlainTextEdit, Memo2)
    VENDAS_CONTROL(QPushButton, BitBtn31)
    VENDAS_CONTROL(QGroupBox, Panel13)           // percentage over the items
    VENDAS_CONTROL(QCheckBox, CheckBox22)        // "Todos"
    VENDAS_CONTROL(QCheckBox, CheckBox24)        // "Matéria Prima"
    VENDAS_CONTROL(QCheckBox, CheckBox25)        // "Revenda"
    VENDAS_CONTROL(QCheckBox, CheckBox26)        // "Serviço"
    VENDAS_CONTROL(QCheckBox, CheckBox27)        // "Mão de Obra"
    VENDAS_CONTROL(ui::DbGrid, DBGrid5)          // the items, marked by a double click
    VENDAS_CONTROL(QPushButton, BitBtn20)        // "Con&firma"
    VENDAS_CONTROL(QPushButton, BitBtn21)        // "&Fechar"
    VENDAS_CONTROL(QToolButton, SpeedButton2)    // "Mensagem", shown while messages are unread
    VENDAS_CONTROL(QToolButton, SpeedButton4)    // calculator
    VENDAS_CONTROL(QPushButton, BitBtn18)        // "Enviar E-Mail"

protected:
    void firstShow() override;   // FormShow
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildHeader();
    void buildItems();
    void buildTotals();
    void buildPanels();
    void buildCopyAndSmallCommands();
    // An entry of the pop-up menu, named as the handlers and tests know it, running its handler
    // through the window's error catch.
    QAction* addPopupEntry(const QString& caption, const char* name, void (TF_Vendas::*handler)());
    void startQuoteCopy(bool updated);
    void openDatasets();
    void FormClose();

    // The numbers and texts of a document cleared (the parts "&Novo" and "&Cancelar" share).
    void clearTotals();
    void clearHeaderAndEntryLine();
    void setSellerToUserWhenRestricted();
    void enableEditing(bool on);
    void emptyWorkRows();
    void showOverdueInstalments();
    void locateCustomerAfterSearch();
    // Step 4 of "&Consultar": the window filled from the document QY_MOVIMENTO holds.
    void showStoredDocument();
    // The totals panel, the commission and the R.T. of the stored document QY_MOVIMENTO holds.
    void showStoredTotals();
    bool customerLocated();
    // Posts the current work row and commits it at once, as every work-row change is.
    bool postWorkRow(db::Query& dataset);
    void refreshRestrictedSellerList();
    QVariant param(const char* column) const;
    QString controle() const;
    QVariant product(const char* column) const;
    // The entry line back to idle after a confirmation.
    void resetEntryLine();
    void showRunningTotals(const orders_products::itementry::RunningTotals& totals);
    orders_products::itementry::RunningTotals runningTotals() const;
    bool refuseItemWithoutCustomerOrSeller();
    void showInstalmentSum();
    void clearInstalmentRows();
    void setInstalmentsEditable(bool editable);
    // The amount the generated instalments finance and what they were generated from; nothing
    // until they are generated.
    std::optional<double> financed_;
    std::optional<orders_products::InstalmentBasis> instalmentBasis_;
    orders_products::LimitReleases releases_;
    // The percentage the discount's limit was checked with (typed, released or loaded).
    std::optional<double> checkedDiscountPercent_;
    // Items delivered before that the user took back into this delivery (right 138).
    QSet<int> redelivered_;
    // The surcharge of the entry line went on top of the total rather than into the unit price.
    bool surchargeOnTop_ = false;
    // The totals panel as it stood, to be shown again when a save is not confirmed.
    struct TotalsShown {
        double sales = 0, discount = 0, ipi = 0, general = 0, percent = 0, commission = 0, rt = 0, rtTotal = 0;
        QString rtLabel;
    };
    TotalsShown totalsShown() const;
    void showTotals(const TotalsShown& totals);
    // The totals a posting of the document would store, in the totals panel.
    void showPostingTotals(const orders_products::PostingResult& result);
    // The releases and the checked discount of a stored document: what it was stored with stands
    // while it is unchanged.
    void keepStoredReleases();
    orders_products::OrderParameters orderParameters() const;
    orders_products::PostingDocument postingDocument() const;
    void offerCheques(db::Transaction& transaction, const orders_products::PostingResult& result,
                      const orders_products::PostingDocument& document);
    void showSavedDocument(const orders_products::PostingResult& result);
    // The manifest commands (VendasDeliveryCommands.cpp).
    void buildDeliveryCommands();
    void postManifest();
    orders_products::ManifestDocument manifestDocument() const;
    void emptyAfterManifest(int codigo);
    bool hasItems() const;

    std::unique_ptr<db::Transaction> trans_;       // lookups and parameters, read only
    std::unique_ptr<db::Transaction> Transtemp_;   // work rows, committed at every change
    std::unique_ptr<db::Transaction> movTrans_;    // the stored document, on the order-keys attachment
    std::unique_ptr<db::Query> tMovitemp_, tParcetemp_, Qy_Produtos_, Qy_Servico_, Qy_Cliente_, Qy_Funciona_,
        Qy_Arquiteto_, Qy_Ambientes_, Fpgto1_, Fpgto2_, Qy_Param_, Qy_Texto_, QY_MOVIMENTO_;
    QMenu* PopupMenu1_ = nullptr;
    QAction* SituaoFinanceira1_ = nullptr;
    QAction* Refazerformadepagamento1_ = nullptr;
    QAction* GerarRomaneiodeEntrega1_ = nullptr;
    QAction* ImpressodoResumo1_ = nullptr;
    QAction* ImpressodeRomaneiosemordemdeproduo1_ = nullptr;
    QAction* GerarumOramentoaPartirDeste1_ = nullptr;
    QAction* GerarumOramentoaPartirDesteComValoresAtualizados1_ = nullptr;
    QAction* EfetuarDescontoparaTotosoItensdoOramento1_ = nullptr;
    QAction* MensagemInterna1_ = nullptr;
    QAction* CadastrodeClientes1_ = nullptr;
    QAction* Normasparaexecuodopedido1_ = nullptr;
    QTimer* Timer1_ = nullptr;
    // The work-address boxes and the header columns they are stored in.
    QList<QPair<QLineEdit*, const char*>> workAddress() const;
};

#undef VENDAS_CONTROL
