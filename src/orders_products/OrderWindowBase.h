#pragma once

#include "platform/ui/Form.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

#include <memory>
#include <optional>

#include "orders_products/DiscountLimits.h"
#include "orders_products/ItemEntryRules.h"
#include "orders_products/OrderParameters.h"
#include "orders_products/OrderPosting.h"
#include "orders_products/OrderWorkRows.h"

class QAbstractButton;
class QAction;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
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
struct GridColumn;
}

// Accessors named as the controls are, for the windows that read and write an order window; the
// order windows declare their own controls with it too.
#define ORDER_CONTROL(Type, Name)                   \
public:                                             \
    Type* Name() const { return Name##_; }          \
                                                    \
protected:                                          \
    Type* Name##_ = nullptr;

namespace orders_products {

struct ChequeOrder;
class OrderRefusal;
struct PrintPlan;
struct PrintSettings;
class PrintWorkTables;
struct VendasVariables;

// What differs between the two order windows where they build the same controls.
struct OrderWindowKind {
    const char* formVariable;       // the window's object name
    const char* overduePanel;       // the overdue-instalment panel and its close button
    const char* overdueClose;
    QString freightCaption;         // the caption of the document's third total ("IPI", "Frete")
    QString measureFormat;          // length and width
    QString storedDocumentSql;      // QY_MOVIMENTO, by :CODIGO
};

// The order windows' common body: one document at a time, kept in the logged user's work rows.
// It holds the header with the customer, seller, architect and payment kind, the item grid and the
// entry line, the totals panel, the architect's percentage, the supervisor panels of the discount
// and of the architect's percentage, the posting's progress and the overdue-instalment warning, the
// datasets behind them and the handlers both windows run alike. Each window lays out its own entry
// line and adds what only it has; the mode variables are one set per window (VendasVariables).
class OrderWindowBase : public ui::Form {
    Q_OBJECT
public:
    ~OrderWindowBase() override;

    // ---- datasets read and positioned by the searches and printouts
    db::Query& tMovitemp() const { return *tMovitemp_; }
    db::Query& tParcetemp() const { return *tParcetemp_; }
    db::Query& Qy_Produtos() const { return *Qy_Produtos_; }
    db::Query& Qy_Cliente() const { return *Qy_Cliente_; }
    db::Query& Qy_Param() const { return *Qy_Param_; }
    db::Query& QY_MOVIMENTO() const { return *QY_MOVIMENTO_; }
    db::Transaction& Transtemp() const { return *Transtemp_; }

    // Opens the product row of that code in Qy_Produtos; false when there is none.
    bool locateProduct(const QString& code);
    // Opens QY_MOVIMENTO on the stored document of that number, to be shown as it is stored now. A
    // document of another seller is refused to a user held to his own documents (right 76); false
    // when refused or not found. The state a save of the document is measured against stays as it
    // was: reading the header again (after the billing customer is stored, say) never makes what
    // the screen holds newer than it is.
    bool openStoredDocument(int codigo);
    // The quote and order search closing on a document whose items it copied into the work rows:
    // QY_MOVIMENTO opened on it as above, and `consulted` (read with those items) becomes the state
    // its save must find. Only a consult and the window's own writes set that state.
    bool openConsultedDocument(int codigo, const DocumentState& consulted, const QSet<QString>& slabsMissing = {});
    // Reopens the user's item list in its usual order.
    void reopenItems();
    // The totals panel, the commission and the R.T. of the stored document QY_MOVIMENTO holds.
    void showStoredTotals();

    // ---- handlers both windows run alike
    void BitBtn3Click();    // "&Sair"
    void overdueCloseClick();   // "Fechar" of the overdue list
    void RealEdit1Enter();
    void RealEdit5Exit();
    void RealEdit7Exit();
    // The item's value as its entry line gives it, price by quantity and measures, before the
    // architect's R.T.: what the price box's exit puts in the total, and what an item's IPI is on.
    double enteredValue() const;
    void SpeedButton9Click();
    void RealEdit13Enter();
    void RealEdit13Exit();
    // byKey: the row chosen by a key released in the grid rather than by a click.
    virtual void DBGrid1CellClick(bool byKey = false) = 0;
    void DBGrid1F5();   // the chosen item opened for its values again
    // The limits a supervisor releases.
    void Edit7Exit();
    void SpeedButton3Click();
    void RealEdit16Exit();
    void Edit29Exit();
    void Label40Click();    // "R.T.=": the R.T. total shown or hidden
    virtual void SituaoFinanceira1Click() = 0;   // the pop-up menu's "Situação Financeira"
    QMenu* PopupMenu1() const { return PopupMenu1_; }
    QAction* SituaoFinanceira1() const { return SituaoFinanceira1_; }
    // Payment terms and instalments (OrderPaymentCommands.cpp).
    void RadioButton3Click();   // "A Vista"
    void RadioButton4Click();   // "A Prazo"
    void Button1Click();        // "Parcelas"
    void Button3Click();        // "OK" of the cash payment form
    void RealEdit15Exit();
    void RealEdit14Exit();
    void MaskEdit2Exit();
    void BitBtn8Click();        // "Gerar"
    void BitBtn9Click();        // "Abortar"
    void BitBtn10Click();       // "Confirmar"
    void EvDBGrid3D1DblClick();
    void Edit9Exit();
    void Sbt1Click();
    void Refazerformadepagamento1Click();
    QAction* Refazerformadepagamento1() const { return Refazerformadepagamento1_; }
    // What supervisors released on the document being edited.
    const LimitReleases& releases() const { return releases_; }

    // ---- the smaller commands both windows offer (OrderWindowCommands.cpp)
    void Timer1Timer();         // the message watch, every second
    void SpeedButton2Click();   // "Mensagem" and "Mensagem Interna"
    void SpeedButton4Click();   // the calculator
    void BitBtn18Click();       // "Enviar E-Mail"
    void CadastrodeClientes1Click();
    void rulesClick();          // the rules sheet of the document
    // The billing customer panel ("Dados p/ Cobrança") of the stored document.
    void GerarEndereodeCobrana1Click();
    void SpeedButton7Click();   // the customer search beside "Cod. Cliente:"
    void BitBtn27Click();       // "Con&firma": the billing customer stored
    void BitBtn26Click();       // "&Fechar"
    // The percentage over the items (AllItemsCommand.cpp).
    void EfetuarDescontoparaTotosoItensdoOramento1Click();
    void filterBoxClicked(QCheckBox* box);   // "Todos", "Matéria Prima", "Revenda", "Serviço", "Mão de Obra"
    void DBGrid5DblClick();
    void RealEdit18Exit();
    void BitBtn20Click();   // "Con&firma" of the percentage
    void BitBtn21Click();   // "&Fechar" of the percentage
    QAction* EfetuarDescontoparaTotosoItensdoOramento1() const { return EfetuarDescontoparaTotosoItensdoOramento1_; }
    QAction* MensagemInterna1() const { return MensagemInterna1_; }
    QAction* CadastrodeClientes1() const { return CadastrodeClientes1_; }
    QAction* GerarEndereodeCobrana1() const { return GerarEndereodeCobrana1_; }
    QTimer* Timer1() const { return Timer1_; }

    ORDER_CONTROL(QRadioButton, RadioButton1)   // "Orçamento"
    ORDER_CONTROL(QRadioButton, RadioButton2)   // "Pedido"
    ORDER_CONTROL(ui::Edit, Edit1)              // "Documento:"
    ORDER_CONTROL(ui::MaskEdit, MaskEdit1)      // "Data:"
    ORDER_CONTROL(ui::Edit, Edit5)              // customer code
    ORDER_CONTROL(ui::Edit, Edit2)              // "Cliente:"
    ORDER_CONTROL(QToolButton, SpeedButton1)    // customer search
    ORDER_CONTROL(ui::DbLookupComboBox, DBLookupComboBox1)   // seller
    ORDER_CONTROL(ui::DbLookupComboBox, DBLookupComboBox2)   // architect
    ORDER_CONTROL(QToolButton, SpeedButton3)    // "$": the architect's percentage
    ORDER_CONTROL(ui::DbLookupComboBox, DBLookupComboBox3)   // marketing modality
    ORDER_CONTROL(QRadioButton, RadioButton3)   // "A Vista"
    ORDER_CONTROL(QRadioButton, RadioButton4)   // "A Prazo"
    ORDER_CONTROL(QPushButton, Button1)         // "Parcelas"
    ORDER_CONTROL(QLabel, Label26)              // dollar quote
    ORDER_CONTROL(QLabel, Label24)              // euro quote
    ORDER_CONTROL(QLabel, Label92)              // logged user
    ORDER_CONTROL(ui::DbGrid, DBGrid1)          // items
    ORDER_CONTROL(QPushButton, BitBtn15)        // item "&Alterar"
    ORDER_CONTROL(ui::Edit, Edit3)              // description
    ORDER_CONTROL(ui::Edit, Edit6)              // second description line
    ORDER_CONTROL(ui::Edit, Edit15)             // room
    ORDER_CONTROL(TRealEdit, RealEdit1)         // "Qtde"
    ORDER_CONTROL(TRealEdit, RealEdit2)         // length
    ORDER_CONTROL(TRealEdit, RealEdit3)         // width
    ORDER_CONTROL(ui::Edit, Edit4)              // "Und."
    ORDER_CONTROL(TRealEdit, RealEdit4)         // the item's discount or surcharge
    ORDER_CONTROL(QToolButton, SpeedButton9)    // "%" / "$"
    ORDER_CONTROL(TRealEdit, RealEdit5)         // "Preço Unit."
    ORDER_CONTROL(TRealEdit, RealEdit6)         // "R.T."
    ORDER_CONTROL(TRealEdit, RealEdit7)         // "Total do Item"
    ORDER_CONTROL(QPushButton, BitBtn13)        // "&Confirma"
    ORDER_CONTROL(ui::Edit, Edit17)             // stock unit of the item (hidden)
    ORDER_CONTROL(QLabel, Label69)              // service group or batch of the item (hidden)
    ORDER_CONTROL(TRealEdit, v_Re7)             // area of the item (hidden)
    ORDER_CONTROL(QLabel, Label16)              // "R.T." of the entry line
    ORDER_CONTROL(TRealEdit, RealEdit10)        // "Total de Vendas:"
    ORDER_CONTROL(TRealEdit, RealEdit13)        // "Valor do Desc.:"
    ORDER_CONTROL(TRealEdit, RealEdit23)        // "IPI" / "Frete"
    ORDER_CONTROL(QLabel, Label96)              // its caption
    ORDER_CONTROL(TRealEdit, RealEdit11)        // "Total Geral:"
    ORDER_CONTROL(TRealEdit, RealEdit8)         // "Comissão"
    ORDER_CONTROL(QLabel, Label20)              // "Comissão"
    ORDER_CONTROL(TRealEdit, RealEdit9)         // "Desconto (%)"
    ORDER_CONTROL(QLabel, Label40)              // "R.T.="
    ORDER_CONTROL(QLabel, Label39)              // running R.T. total
    ORDER_CONTROL(TRealEdit, RealEdit12)        // labour amount of the document (hidden)
    ORDER_CONTROL(TRealEdit, RealEdit17)        // copy of the R.T. total (hidden)
    ORDER_CONTROL(TRealEdit, RealEdit16)        // architect percentage
    ORDER_CONTROL(QPlainTextEdit, Memo1)        // "Obs/Cond. Pgto.:"
    ORDER_CONTROL(ui::Edit, Edit16)             // "Prazo entr.:"
    ORDER_CONTROL(QCheckBox, CheckBox19)        // "Tot.p/Item"
    ORDER_CONTROL(QCheckBox, CheckBox12)        // "Und."
    ORDER_CONTROL(QCheckBox, CheckBox20)        // "M2"
    ORDER_CONTROL(QCheckBox, CheckBox11)        // "Qtdes"
    ORDER_CONTROL(QCheckBox, CheckBox10)        // "V. Unit."
    ORDER_CONTROL(QCheckBox, CheckBox15)        // "Texto"
    ORDER_CONTROL(QCheckBox, CheckBox31)        // "Não Imprimir Logomarca"
    ORDER_CONTROL(QPushButton, BitBtn1)         // "&Novo"
    ORDER_CONTROL(QPushButton, BitBtn4)         // "Al&terar"
    ORDER_CONTROL(QPushButton, BitBtn7)         // "&Cancelar"
    ORDER_CONTROL(QPushButton, BitBtn2)         // "&Gravar"
    ORDER_CONTROL(QPushButton, BitBtn5)         // "&Consultar"
    ORDER_CONTROL(QPushButton, BitBtn6)         // "&Imprimir"
    ORDER_CONTROL(QPushButton, BitBtn3)         // "&Sair"
    ORDER_CONTROL(QGroupBox, Panel5)            // the architect's percentage
    ORDER_CONTROL(QGroupBox, Panel6)            // supervisor's password for the discount
    ORDER_CONTROL(ui::Edit, Edit7)
    ORDER_CONTROL(QGroupBox, Panel19)           // supervisor's password for the architect's percentage
    ORDER_CONTROL(ui::Edit, Edit29)
    ORDER_CONTROL(QGroupBox, Panel10)           // "Processando..." while the document is posted
    ORDER_CONTROL(ui::ProgressGauge, Gauge1)
    ORDER_CONTROL(QLabel, LabelAtualizando)     // "Atualizando o Banco, NÃO INTERROMPA, ..." while posting
    ORDER_CONTROL(QPlainTextEdit, Memo2)        // the overdue instalments
    ORDER_CONTROL(QToolButton, SpeedButton2)    // "Mensagem", shown while messages are unread
    ORDER_CONTROL(QToolButton, SpeedButton4)    // calculator
    ORDER_CONTROL(QPushButton, BitBtn18)        // "Enviar E-Mail"
    ORDER_CONTROL(QGroupBox, Panel16)           // "Dados p/ Cobrança"
    ORDER_CONTROL(QLabel, Label78)              // "Cod. Cliente:"
    ORDER_CONTROL(QLabel, Label82)              // "Nome:"
    ORDER_CONTROL(QLabel, Label79)              // "Endereço:"
    ORDER_CONTROL(QLabel, Label80)              // "CEP:"
    ORDER_CONTROL(QLabel, Label81)              // "Telefone:"
    ORDER_CONTROL(QLabel, Label84)              // "CNPJ/CPF"
    ORDER_CONTROL(QToolButton, SpeedButton7)
    ORDER_CONTROL(QPushButton, BitBtn27)        // "Con&firma"
    ORDER_CONTROL(QPushButton, BitBtn26)        // "&Fechar"
    ORDER_CONTROL(QGroupBox, Panel4)            // instalments
    ORDER_CONTROL(TRealEdit, RealEdit15)        // "Entrada:"
    ORDER_CONTROL(QComboBox, ComboBox1)         // payment form of the down payment
    ORDER_CONTROL(TRealEdit, RealEdit14)        // "Nº de Parcelas:"
    ORDER_CONTROL(ui::MaskEdit, MaskEdit2)      // first due date
    ORDER_CONTROL(ui::DbGrid, EvDBGrid3D1)      // instalment rows
    ORDER_CONTROL(QComboBox, ComboBox2)         // payment form of the instalments
    ORDER_CONTROL(QPushButton, BitBtn10)        // "Confirmar"
    ORDER_CONTROL(QPushButton, BitBtn8)         // "Gerar"
    ORDER_CONTROL(QPushButton, BitBtn9)         // "Abortar"
    ORDER_CONTROL(QLabel, Label46)              // sum of the instalments
    ORDER_CONTROL(QToolButton, Sbt1)            // locks the hand edit again
    ORDER_CONTROL(QGroupBox, Panel11)           // supervisor's password for the hand edit
    ORDER_CONTROL(ui::Edit, Edit9)
    ORDER_CONTROL(TRealEdit, RealEdit18)        // "Desconto" %: the percentage over the items (in Panel13)
    ORDER_CONTROL(QGroupBox, Panel13)           // percentage over the items
    ORDER_CONTROL(QCheckBox, CheckBox22)        // "Todos"
    ORDER_CONTROL(QCheckBox, CheckBox24)        // "Matéria Prima"
    ORDER_CONTROL(QCheckBox, CheckBox25)        // "Revenda"
    ORDER_CONTROL(QCheckBox, CheckBox26)        // "Serviço"
    ORDER_CONTROL(QCheckBox, CheckBox27)        // "Mão de Obra"
    ORDER_CONTROL(ui::DbGrid, DBGrid5)          // the items, marked by a double click
    ORDER_CONTROL(QPushButton, BitBtn20)        // "Con&firma"
    ORDER_CONTROL(QPushButton, BitBtn21)        // "&Fechar"
    ORDER_CONTROL(QGroupBox, Panel17)           // payment form of a cash document
    ORDER_CONTROL(QComboBox, ComboBox3)
    ORDER_CONTROL(QPushButton, Button3)

protected:
    OrderWindowBase(const OrderWindowKind& kind, VendasVariables& variables, QWidget* owner);

    VendasVariables& vars() const { return vars_; }

    // Where each window lays out what only it has: the line under the item grid, the check boxes of
    // the printouts, the row of hidden panels.
    QGridLayout* entryLine() const { return entryLine_; }
    QHBoxLayout* printOptions() const { return printOptions_; }
    QHBoxLayout* panelsRow() const { return panelsRow_; }
    // The price, R.T., item total and "&Confirma" laid out in that row of the entry line; the next
    // free column.
    int addPriceRow(int row);
    QGroupBox* overduePanel() const { return overduePanel_; }
    QPushButton* overdueClose() const { return overdueClose_; }

    // The part of the window's first show both windows do alike: the user, the datasets, the
    // options of the parameters, the latest quotes, the idle buttons, the message watch started.
    void showCommon();
    // The smaller commands and the billing panel built; the rules sheet's entry of the pop-up menu
    // has each window's caption and name.
    void buildSmallCommands(const QString& rulesCaption, const char* rulesName);
    // The pop-up menu's percentage over the items and its panel, at that place of each window's menu.
    void buildAllItemsCommand();
    // The pop-up menu's entries put in the order given by their object names, each window's own;
    // an entry not named stays after them.
    void arrangePopupMenu(const QStringList& entryNames);
    // Each window's own rules sheet, the customer row positioned.
    virtual void printRules() = 0;
    // The common datasets opened (the window's transactions started first).
    virtual void openDatasets();
    // The datasets closed and the message watch stopped.
    void closeDatasets();
    bool eventFilter(QObject* watched, QEvent* event) override;

    bool customerLocated();
    // "&Imprimir": the button off and the grid detached while the work rows are rebuilt and the
    // printouts previewed; both back however the run ends, a failed rebuild undone (PrintRun.cpp).
    void runPrint(const std::function<void()>& print);
    // What "&Imprimir" decides by that both windows read alike: the document's type, the
    // parameters PEDIDO, N_DIAS_LIM, CONTROLE, RESUMO and CHECK_L, right 107 and the labour amount.
    PrintSettings printSettings() const;
    // How a window prints a plan: the room list it builds, the customer its printouts read, and
    // how it shows a form.
    struct PrintSteps {
        std::function<void(PrintWorkTables&)> buildRooms;   // the room list and the print lines
        std::function<void()> locateCustomer;
        std::function<void(const QString&)> show;
    };
    // Inside runPrint: for a plan with rooms, the room list built and committed, the customer
    // located and the documents shown; then the summary built and committed, the customer located
    // again and the companions shown. A commit that fails ends the run. A plan that prints nothing
    // says so, naming the parameter that would print, and builds nothing.
    void printPlanned(const PrintSettings& settings, const PrintPlan& plan, const PrintSteps& steps);
    // The customer code chosen is a customer of the register, and a seller is chosen; otherwise the
    // message and true.
    bool refuseItemWithoutCustomerOrSeller();
    void setSellerToUserWhenRestricted();
    void refreshRestrictedSellerList();
    void showOverdueInstalments();
    // Posts the current work row and commits it at once, as every work-row change is.
    bool postWorkRow(db::Query& dataset);
    QVariant param(const char* column) const;
    QString controle() const;
    bool option(int position) const;   // CONTROLE's character at that position is 'V'
    QVariant product(const char* column) const;
    OrderParameters orderParameters() const;
    bool editing() const;   // a new document or an altered quote

    itementry::RunningTotals runningTotals() const;
    void showRunningTotals(const itementry::RunningTotals& totals);
    // "Total Geral:" of these sales and discount, with what the window adds to them.
    virtual double generalTotal(double sales, double discount) const;
    // "Total Geral:" shown for these sales and discount, and what the window adds to them where it
    // works it out (the product window's IPI).
    virtual void showGeneralTotal(double sales, double discount);
    void showRtTotal(double rt);
    // The releases and the checked discount of a stored document: what it was stored with stands
    // while it is unchanged.
    void keepStoredReleases();
    // "Al&terar" of a consulted quote, up to its mode: refused for an order, an empty list or a user
    // without right 50 (false).
    bool startAlteringQuote();
    // The focus in the first box, in tab order, that "Al&terar" enabled and that takes what is
    // typed (a read-only name is passed over): these and the header's and entry line's boxes it
    // enables for both windows.
    void focusFirstAlteredBox(std::initializer_list<QWidget*> windowsOwn);
    // "Total Geral:" of the stored document QY_MOVIMENTO holds, with the items of the work rows:
    // IPI (or freight) and labour less the discount, and the items.
    virtual double storedGeneralTotal() const;
    // The header of the stored document QY_MOVIMENTO holds: type and payment kind, number, date,
    // customer, seller, architect, modality, remarks, and its instalments as the user's rows.
    void showStoredHeader();
    // The selected row of the item list copied into the entry line, its R.T. remembered.
    void copySelectedItem();

    // An item confirmed from the entry line ("&Confirma"): refused with its message (false) without
    // a description, with no value on a quote, or with a document date that is no date.
    bool itemConfirmable();
    // The row the entry line is written to: the selected one when it is being altered, else a new one.
    db::Query& itemRow(bool altering);
    // The entry line's boxes written into the row, and the product's cost snapshot when one is located.
    void writeEntryLine(db::Query& row, const QDate& date);
    void writeProductSnapshot(db::Query& row);
    // The commission of a sale's item in its column ("A Vista" or "A Prazo"); 0 for a quote.
    double writeItemCommission(db::Query& row, double total);
    // The outcome of leaving the item's discount or surcharge: a refusal shown with the focus back in
    // the box (false), or the box's value and the item total shown, the entry line locked when asked.
    bool showItemAdjustment(const QString& refusal, double value, double total, bool lock);
    // Posts the row, moves the running totals by it and stands the grid on it again; false when the
    // row was not written. rt is the item's "R.T." box.
    bool postItem(db::Query& row, bool altering, double total, double commission, double rt);
    // The item just posted took its own discount (a surcharge below zero) off the total, without its
    // IPI, the entry line shows: the amount and the value it was typed on, which the save measures
    // it on whatever the architect's change makes of the row afterwards.
    void rememberItemDiscount(double surcharge, double total);

    // ---- payment terms and the posting (OrderPaymentCommands.cpp)
    void openPaymentForms();
    void closePaymentForms();
    void showStoredPayment();
    void clearInstalmentRows();
    void showInstalmentSum();
    void setInstalmentsEditable(bool editable);
    // The instalment rows finance the document as it stands: made for its "Total Geral:" and
    // down payment, generated in the window or reloaded with this stored document.
    bool instalmentsFinanceTheDocument() const;
    // The instalments just reloaded with the stored document of that number and total, as what its
    // rows were made for.
    void rememberReloadedInstalments(int document, double totalGeral);
    // The document as the window holds it, for the posting; what both windows hold alike.
    virtual PostingDocument postingDocument() const = 0;
    PostingDocument commonPostingDocument() const;
    // "&Gravar": every check of the posting first and the totals it will store shown, the user's
    // confirmation, then the posting in one transaction with its progress; success is shown only
    // after the commit, and a refusal or failure leaves the document editable as it was.
    void postDocument();
    virtual bool confirmPosting();
    virtual void postingRefused(const OrderRefusal& refusal);
    virtual void showSavedDocument(const PostingResult& result) = 0;
    // What else a window opens while an order's payment is redone.
    virtual void paymentRedoStarted() {}
    // The received cheques of the order, entered inside the posting's transaction.
    virtual void openCheques(const ChequeOrder& order, db::Transaction& transaction);
    void offerCheques(db::Transaction& transaction, const PostingResult& result, const PostingDocument& document);
    // The totals panel as it stood, to be shown again when a save is not confirmed.
    struct TotalsShown {
        double sales = 0, discount = 0, ipi = 0, general = 0, percent = 0, commission = 0, rt = 0, rtTotal = 0;
        QString rtLabel;
    };
    TotalsShown totalsShown() const;
    void showTotals(const TotalsShown& totals);
    // The totals a posting of the document would store, in the totals panel ("Parcelas", the save's
    // confirmation): "Desconto (%)" of that total, which its IPI follows.
    void showPostingTotals(const PostingResult& result);
    // After an item changed, "Total de Vendas:" worked out afresh, "Desconto (%)" the discount's share
    // of it and "Total Geral:" following them: the items as they stand, or, once "Parcelas" showed the
    // totals the document will be stored with, the totals a posting of them would store.
    bool showsPostingTotals_ = false;
    void showTotalsAfterAChange();
    // After the architect or his percentage changed: where the percentage is another than the one
    // the items were valued with, the items valued again with it, as the posting values them, and the
    // totals shown afresh.
    void architectChanged();
    // Every item of the document valued as the save values it, with the architect as he stands: in
    // the product window one computation values an item wherever it is shown or stored, so
    // "Parcelas", the save's confirmation and the posting find the totals the window shows.
    void valueItemsAsStored();
    double percentOfItems_ = 0;
    // The document as the window holds it, for totals shown as they would be stored: their IPI
    // follows their own "Desconto (%)".
    PostingDocument documentToBeStored() const;
    // The amount the instalments finance and what they were made for; nothing until they are
    // generated or reloaded with a stored document.
    std::optional<double> financed_;
    std::optional<InstalmentBasis> instalmentBasis_;
    std::unique_ptr<db::Query> Fpgto1_, Fpgto2_;
    QAction* Refazerformadepagamento1_ = nullptr;

    std::unique_ptr<db::Transaction> trans_;       // lookups and parameters, read only
    std::unique_ptr<db::Transaction> Transtemp_;   // work rows, committed at every change
    std::unique_ptr<db::Transaction> movTrans_;    // the stored document, on the order-keys attachment
    std::unique_ptr<db::Query> tMovitemp_, tParcetemp_, Qy_Produtos_, Qy_Cliente_, Qy_Funciona_, Qy_Arquiteto_,
        Qy_Ambientes_, Qy_Param_, Qy_Texto_, QY_MOVIMENTO_;
    LimitReleases releases_;
    QMenu* PopupMenu1_ = nullptr;   // the window's pop-up menu, "Situação Financeira" its first entry
    QAction* SituaoFinanceira1_ = nullptr;
    QAction* MensagemInterna1_ = nullptr;
    QAction* CadastrodeClientes1_ = nullptr;
    QAction* rules_ = nullptr;
    QAction* EfetuarDescontoparaTotosoItensdoOramento1_ = nullptr;
    QAction* GerarEndereodeCobrana1_ = nullptr;
    QTimer* Timer1_ = nullptr;
    // The commission on the discounted total, rescaled at each exit of the discount from the
    // commission of the items (BaseComissao), never from the one last shown.
    double discountedBase_ = 0;
    double discountOnPanel_ = 0;   // the discount the supervisor's panel is open for
    // A document left: nothing released for the next, whose totals run item by item.
    void forgetDocument() {
        releases_.clear();
        showsPostingTotals_ = false;
        percentOfItems_ = 0;
    }
    // The instalments of the stored document last shown.
    OrderWorkRows::ReloadedInstalments reloadedInstalments_;
    // The stored document as it was consulted, or as this window last wrote it: what its save must
    // find (OrderPosting).
    struct LoadedDocument {
        int codigo = 0;
        DocumentState state;
        QSet<QString> slabsMissing;   // its slabs already missing from the stock then
    };
    std::optional<LoadedDocument> loadedDocument_;
    // The state a write of this window left the document in; nothing for another document.
    void rememberWrittenState(int codigo, const DocumentState& written, const QSet<QString>& slabsMissing = {}) {
        loadedDocument_ = LoadedDocument{codigo, written, slabsMissing};
    }
    // The state the window measures its writes of that document against; nothing when it has none.
    std::optional<DocumentState> consultedState(int codigo) const;
    // The document's slabs that were missing from the stock in that state (none known: empty).
    QSet<QString> slabsMissingWhenConsulted(int codigo) const;

private:
    void buildHeader();
    void buildEntryControls();
    void buildTotals();
    void buildPanels();
    void buildPaymentPanels();

    const OrderWindowKind kind_;
    VendasVariables& vars_;
    QGridLayout* entryLine_ = nullptr;
    QHBoxLayout* printOptions_ = nullptr;
    QHBoxLayout* panelsRow_ = nullptr;
    QGroupBox* overduePanel_ = nullptr;
    QPushButton* overdueClose_ = nullptr;
};

// Small helpers the order windows share to build their controls.
namespace controls {
TRealEdit* realEdit(QWidget* parent, const char* name, const QString& size = QStringLiteral("10.2"));
// A password box of the release panels: letters become capitals as they are typed, as in the
// login, so the same password is the same text in both.
ui::Edit* passwordBox(QWidget* parent, const char* name);
// The text of a release panel's password box as the login reads its own.
QString typedPassword(const QLineEdit* box);
void setButtons(std::initializer_list<QWidget*> widgets, bool enabled);
// Buttons unchecked, a radio button too where it is its group's checked one.
void uncheck(std::initializer_list<QAbstractButton*> buttons);
QString today();
// A grid column: the field, its title, its width and, for amounts, a display format.
ui::GridColumn column(const char* field, const QString& title, int width, const QString& format = {});
inline const QString kDateMask = QStringLiteral("!99/99/0000;1;_");
inline const QString kRtFormat = QStringLiteral("#########,0.00");
} // namespace controls

} // namespace orders_products

