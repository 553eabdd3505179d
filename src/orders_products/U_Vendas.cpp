/*
 * Runs the window that makes, alters, consults, copies and saves product quotes and orders, on top
 * of OrderWindowBase. An item goes from the product search to the entry line, where leaving the
 * quantity and the surcharge values it, and BitBtn13Click writes it to the work rows of tMovitemp_
 * under Transtemp_. BitBtn2Click then posts the whole document. The state between clicks lies in
 * the shared vendasVariables(): ModoDocumento is "1" for a new document and "2" for an altered
 * one, ModoItem is "3" while an item is altered, and both are empty otherwise.
 */
#include "orders_products/U_Vendas.h"

#include "orders_products/OrderWorkRows.h"
#include "orders_products/CustomerMail.h"
#include "orders_products/ItemEntryRules.h"
#include "orders_products/DiscountLimits.h"
#include "orders_products/OrderPosting.h"
#include "orders_products/OrderPrintForms.h"
#include "orders_products/OrderRefusal.h"
#include "orders_products/U_Lanchec.h"
#include "orders_products/VendasControls.h"
#include "platform/db/Error.h"
#include "platform/ui/ExitHandler.h"
#include "platform/ui/ProgressGauge.h"
#include "shell/WorkRows.h"
#include "orders_products/CommissionLadder.h"
#include "orders_products/OrderParameters.h"
#include "orders_products/InstalmentPlan.h"
#include "shell/ActivityLog.h"
#include "orders_products/OverdueInstalments.h"
#include "orders_products/SellerRestriction.h"
#include "orders_products/VendasVariables.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Desktop.h"
#include "registers/SearchWindow.h"
#include "platform/ui/Edit.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Modal.h"
#include "shell/CallerFlags.h"
#include "shell/ExternalProgram.h"
#include "shell/MessagePoll.h"
#include "shell/WorkstationSettings.h"
#include "shell/CommitOrUndo.h"
#include "shell/TREdit.h"
#include "shell/Rights.h"
#include "shell/Session.h"
#include "shell/WindowRegistry.h"
#include "shell/TREdit.h"
#include "shell/U_DM.h"

#include <QAction>
#include <algorithm>
#include <QKeyEvent>
#include <cmath>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace orders_products::controls;

namespace {

using orders_products::OrderWorkRows;
using orders_products::vendasVariables;
using orders_products::VendasVariables;

const QString kCaption = QStringLiteral("Manutenção de Orçamentos/Pedidos");
const QString kWalkInCpf = QStringLiteral("000.000.000-00");
constexpr int kObsWidth = 250;   // MOVIMENTO.OBS, COMISSOES.OBS

// Puts a text copied from elsewhere into a box, cut to what the box (and its column) holds; the
// caption of a box whose text was cut is added to cut. An empty text puts the "-.-" placeholder,
// as much of it as the box holds, unless told not to.
void fillCut(QLineEdit* box, const QString& text, const QString& caption, QStringList& cut, bool placeholder = true) {
    // Returns before the length test, so a placeholder shortened to a small box is not reported to
    // the user as cut.
    if (text.isEmpty() && placeholder) {
        box->setText(QStringLiteral("-.-").left(box->maxLength()));
        return;
    }
    if (text.size() > box->maxLength())
        cut << caption;
    box->setText(text.left(box->maxLength()));
}

void tellCut(const QStringList& cut) {
    if (!cut.isEmpty())
        ui::Messages::warning(QStringLiteral("Texto maior do que o documento guarda, cortado ao tamanho do campo: %1.")
                                  .arg(cut.join(QStringLiteral(", "))));
}

const orders_products::OrderWindowKind kProductWindow{
    "F_Vendas", "Panel20", "BitBtn31", QStringLiteral("IPI"), QStringLiteral("10.4"),
    QStringLiteral("SELECT * FROM MOVIMENTO WHERE CODIGO = :CODIGO")};

} // namespace

TF_Vendas::TF_Vendas(QWidget* owner) : OrderWindowBase(kProductWindow, vendasVariables(), owner) {
    Qy_Servico_ = std::make_unique<db::Query>(*trans_);
    Qy_Servico_->setReadOnly(true);
    // The build methods come before the connections because they create buttons and boxes that are
    // connected below.
    buildItems();
    buildPanels();

    buildDeliveryCommands();
    buildCopyAndSmallCommands();
    buildLookupPanels();

    connectGuarded(BitBtn1_, &QPushButton::clicked, [this] { BitBtn1Click(); });
    connectGuarded(SpeedButton1_, &QToolButton::clicked, [this] { SpeedButton1Click(); });
    connectGuarded(BitBtn4_, &QPushButton::clicked, [this] { BitBtn4Click(); });
    connectGuarded(BitBtn7_, &QPushButton::clicked, [this] { BitBtn7Click(); });
    connectGuarded(BitBtn5_, &QPushButton::clicked, [this] { BitBtn5Click(); });
    connectGuarded(BitBtn6_, &QPushButton::clicked, [this] { BitBtn6Click(); });
    connectGuarded(cmdNovo_, &QPushButton::clicked, [this] { cmdNovoClick(); });
    connectGuarded(DBGrid6_, &ui::DbGrid::rowDoubleClicked, [this] { DBGrid6DblClick(); });
    connectGuarded(BitBtn29_, &QPushButton::clicked, [this] { BitBtn29Click(); });
    connectGuarded(BitBtn28_, &QPushButton::clicked, [this] { BitBtn28Click(); });
    RealEdit1_->OnExit = [this] { RealEdit1Exit(); };
    RealEdit4_->OnExit = [this] { RealEdit4Exit(); };
    connectGuarded(BitBtn13_, &QPushButton::clicked, [this] { BitBtn13Click(); });
    connectGuarded(BitBtn15_, &QPushButton::clicked, [this] { BitBtn15Click(); });
    connectGuarded(SpeedButton8_, &QToolButton::clicked, [this] { SpeedButton8Click(); });
    connectGuarded(cmdExcluir_, &QPushButton::clicked, [this] { cmdExcluirClick(); });
    // Each runs when its button becomes checked, by the user or by the window.
    connectGuarded(RadioButton1_, &QRadioButton::toggled, [this](bool on) { if (on) RadioButton1Click(); });
    connectGuarded(RadioButton2_, &QRadioButton::toggled, [this](bool on) { if (on) RadioButton2Click(); });
    connectGuarded(BitBtn2_, &QPushButton::clicked, [this] { BitBtn2Click(); });
    ui::onExit(Edit2_, [this] { Edit2Exit(); });
    connectGuarded(BitBtn25_, &QPushButton::clicked, [this] { BitBtn25Click(); });
    connectGuarded(BitBtn17_, &QPushButton::clicked, [this] { BitBtn17Click(); });
    RealEdit9_->OnExit = [this] { RealEdit9Exit(); };
}

// Defined here, where db::Query is a complete type, as the unique_ptr members need to delete what
// they own.
TF_Vendas::~TF_Vendas() = default;

// ---- building the controls ----------------------------------------------------------------------

void TF_Vendas::buildItems() {
    DBGrid1_->setColumns({column("COD_PRODUTO", QStringLiteral("CÓDIGO"), 70), column("DESCRICAO", QStringLiteral("DESCRIÇÃO"), 280),
                          column("QTDE", QStringLiteral("QTDE"), 70, QStringLiteral("#####,0.00")),
                          column("QTDE_M2", QStringLiteral("M2"), 70, QStringLiteral("#####,0.00")),
                          column("PRECO_UNIT", QStringLiteral("VL. VENDA"), 90, QStringLiteral("#########,0.00")),
                          column("ICMS", QStringLiteral("IPI"), 70, QStringLiteral("#########,0.00")),
                          column("TOTAL_VISTA", QStringLiteral("VL. TOTAL"), 100, QStringLiteral("#########,0.00")),
                          column("AMBIENTE", QStringLiteral("AMBIENTE"), 150)});
    DBGrid1_->horizontalHeader()->setStretchLastSection(true);

    cmdNovo_ = button(this, "cmdNovo", QStringLiteral("Inc&luir"));
    cmdExcluir_ = button(this, "cmdExcluir", QStringLiteral("&Excluir"));
    // Quantities and measures keep four decimals (a quantity typed 1,2345 stays 1,2345); the
    // measures of a product item are not typed.
    RealEdit2_->setVisible(false);
    RealEdit3_->setVisible(false);
    SpeedButton8_ = named(new QToolButton(this), "SpeedButton8");
    SpeedButton8_->setText(QStringLiteral("..."));
    SpeedButton8_->setToolTip(QStringLiteral("Pesquisa de Serviços e Produtos"));
    RealEdit20_ = realEdit(this, "RealEdit20");
    RealEdit20_->setVisible(false);

    QGridLayout* line = entryLine();
    // c is the next free grid column; a control that spans several columns moves it on by its
    // span. Row 2 is left to addPriceRow.
    int c = 0;
    line->addWidget(cmdNovo_, 0, c++);
    line->addWidget(cmdExcluir_, 0, c++);
    line->addWidget(BitBtn15_, 0, c++);
    line->addWidget(new QLabel(QStringLiteral("Descriçao....:"), this), 0, c++);
    line->addWidget(Edit3_, 0, c, 1, 4);
    c += 4;
    line->addWidget(SpeedButton8_, 0, c++);
    line->addWidget(new QLabel(QStringLiteral("Ambiente:"), this), 0, c++);
    line->addWidget(Edit15_, 0, c, 1, 2);
    c = 0;
    line->addWidget(new QLabel(QStringLiteral("Historico......"), this), 1, c++);
    line->addWidget(Edit6_, 1, c, 1, 3);
    c += 3;
    line->addWidget(new QLabel(QStringLiteral("Qtde"), this), 1, c++);
    line->addWidget(RealEdit1_, 1, c++);
    line->addWidget(new QLabel(QStringLiteral("Und."), this), 1, c++);
    line->addWidget(Edit4_, 1, c++);
    line->addWidget(new QLabel(QStringLiteral("Acres.Serviço"), this), 1, c++);
    line->addWidget(RealEdit4_, 1, c++);
    line->addWidget(SpeedButton9_, 1, c++);
    addPriceRow(2);
}

void TF_Vendas::buildPanels() {
    Panel12_ = named(new QGroupBox(QStringLiteral("Endereço da Obra:"), this), "Panel12");
    auto* p12 = new QGridLayout(Panel12_);
    int r = 0;
    // The table holds the addresses of the member pointers, so the loop both creates each box and
    // stores it in its member. The last figure is the most characters the box takes, and fillCut
    // cuts copied customer data to it.
    for (auto [edit, name, caption, width] :
         {std::tuple{&Edit18_, "Edit18", "Nome Obra:", 50}, {&Edit10_, "Edit10", "Endereço:", 50}, {&Edit32_, "Edit32", "Complemto:", 40},
          {&Edit11_, "Edit11", "Bairro:", 30}, {&Edit12_, "Edit12", "Cidade:", 30}, {&Edit13_, "Edit13", "UF:", 2},
          {&Edit14_, "Edit14", "Telef.", 20}, {&Edit31_, "Edit31", "CEP:", 10}, {&Edit19_, "Edit19", "Resp.Obra:", 40},
          {&Edit20_, "Edit20", "E-Mail:", 40}}) {
        *edit = named(new ui::Edit(Panel12_), name);
        (*edit)->setMaxLength(width);
        p12->addWidget(new QLabel(QString::fromUtf8(caption), Panel12_), r, 0);
        p12->addWidget(*edit, r++, 1);
    }
    BitBtn25_ = button(Panel12_, "BitBtn25", QStringLiteral("? End.Cliente:"));
    BitBtn17_ = button(Panel12_, "BitBtn17", QStringLiteral("Fechar"));
    p12->addWidget(BitBtn25_, r, 0);
    p12->addWidget(BitBtn17_, r, 1, Qt::AlignRight);
    // The panel opens as the customer's name is left: in tab order it stands after the name, so
    // that Tab from "Fechar" goes on to the customer search and the seller.
    QWidget* previous = Edit2_;
    for (QWidget* w : std::initializer_list<QWidget*>{Edit18_, Edit10_, Edit32_, Edit11_, Edit12_, Edit13_, Edit14_, Edit31_,
                                                      Edit19_, Edit20_, BitBtn25_, BitBtn17_}) {
        QWidget::setTabOrder(previous, w);
        previous = w;
    }

    Panel18_ = named(new QGroupBox(QStringLiteral("Itens do Romaneio"), this), "Panel18");
    auto* p18 = new QVBoxLayout(Panel18_);
    DBGrid6_ = named(new ui::DbGrid(Panel18_), "DBGrid6");
    // The panel shows the same query the item commands work on, so marks set here are written to
    // the work rows of the document, and moving in this grid moves the current item.
    DBGrid6_->setQuery(tMovitemp_.get());
    DBGrid6_->setColumns({column("TIPO_ITEM", QStringLiteral("0S"), 30), column("DESCRICAO", QStringLiteral("DESCRIÇÃO"), 280),
                          column("QTDE", QStringLiteral("QTDE"), 70, QStringLiteral("#####,0.00")),
                          column("QTDE_M2", QStringLiteral("M2"), 70, QStringLiteral("#####,0.00"))});
    BitBtn29_ = button(Panel18_, "BitBtn29", QStringLiteral("Marcar Todos"));
    BitBtn28_ = button(Panel18_, "BitBtn28", QStringLiteral("&Fechar"));
    p18->addWidget(DBGrid6_);
    auto* p18b = new QHBoxLayout;
    MaskEdit3_ = named(new ui::MaskEdit(Panel18_), "MaskEdit3");
    MaskEdit3_->setEditMask(kDateMask);
    p18b->addWidget(new QLabel(QStringLiteral("Data de entrega:"), Panel18_));
    p18b->addWidget(MaskEdit3_);
    p18b->addWidget(BitBtn29_);
    p18b->addWidget(BitBtn28_);
    p18->addLayout(p18b);

    for (QGroupBox* p : {Panel12_, Panel18_}) {
        p->setVisible(false);
        panelsRow()->addWidget(p);
    }
}

// ---- showing and closing -------------------------------------------------------------------------

void TF_Vendas::firstShow() {
    showCommon();
    ImpressodeRomaneiosemordemdeproduo1_->setVisible(param("ROMANEIO").toString() == QLatin1String("1"));
    // The IPI label and box are shown only when the IPI parameter is above zero; with 0 or no
    // value they stay hidden.
    const bool showIpi = param("IPI").toDouble() > 0;
    Label96_->setVisible(showIpi);
    RealEdit23_->setVisible(showIpi);

    setButtons({cmdNovo_, cmdExcluir_, SpeedButton8_}, false);
    // The window starts idle. "&Novo", "Al&terar" or a copy opens the boxes later.
    enableEditing(false);
    setSellerToUserWhenRestricted();
}

void TF_Vendas::openDatasets() {
    OrderWindowBase::openDatasets();
    Qy_Servico_->setSql(QStringLiteral("SELECT CODIGO, DESCRICAO, OP, UM, INDICE FROM SERVICO ORDER BY DESCRICAO"));
    Qy_Servico_->open();
}

void TF_Vendas::closeEvent(QCloseEvent* event) {
    // The datasets are closed before the base class handles the event.
    FormClose();
    ui::Form::closeEvent(event);
}

void TF_Vendas::FormClose() {
    Qy_Servico_->close();
    closeDatasets();
}

// ---- positioning, as the searches ask ------------------------------------------------------------

bool TF_Vendas::locateService(const QVariant& code) {
    // cmdNovoClick closes and reopens this query, and a search may ask for a service before the
    // window has opened it, so it is opened on demand.
    if (!Qy_Servico_->isActive())
        Qy_Servico_->open();
    return Qy_Servico_->locate(QStringLiteral("CODIGO"), code);
}

// ---- pieces the commands share -------------------------------------------------------------------

void TF_Vendas::clearTotals() {
    for (TRealEdit* e : {RealEdit8_, RealEdit9_, RealEdit10_, RealEdit11_, RealEdit12_, RealEdit13_, RealEdit23_, RealEdit16_,
                         RealEdit14_, RealEdit15_, RealEdit17_})
        e->SetValue(0);
    MaskEdit2_->clear();
    Label39_->setText(text::formatFloat(QStringLiteral("#########,0.00"), 0));
}

void TF_Vendas::clearHeaderAndEntryLine() {
    // The casts give the list one element type: a braced list in a range-for needs it, and these
    // boxes are not all declared as QLineEdit.
    for (QLineEdit* e : {static_cast<QLineEdit*>(Edit2_), static_cast<QLineEdit*>(Edit3_), static_cast<QLineEdit*>(Edit6_),
                         static_cast<QLineEdit*>(Edit4_), static_cast<QLineEdit*>(Edit17_), static_cast<QLineEdit*>(Edit15_),
                         })
        e->clear();
    // The work address boxes come from workAddress(), so a box added there is cleared here and
    // filled by showStoredDocument without further change.
    for (const auto& [edit, column] : workAddress())
        edit->clear();
    MaskEdit1_->setText(today());
    // A null key leaves the lookup box with nothing chosen.
    for (ui::DbLookupComboBox* b : {DBLookupComboBox1_, DBLookupComboBox2_, DBLookupComboBox3_})
        b->setKeyValue(QVariant());
    for (TRealEdit* e : {RealEdit1_, RealEdit2_, RealEdit3_, RealEdit4_, RealEdit5_, RealEdit6_, RealEdit7_, RealEdit20_, v_Re7_})
        e->SetValue(0);
    Memo1_->clear();
    Edit16_->clear();
}

void TF_Vendas::enableEditing(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{Edit2_, Edit6_, DBLookupComboBox2_, DBLookupComboBox3_, Edit15_, RealEdit9_,
                                                      RealEdit13_, Memo1_, Edit16_})
        w->setEnabled(on);
    // The entry line's boxes open only once "Novo" chose an item (or an item is altered): an empty
    // "Qtde" open with no item would refuse to let the focus go.
    if (!on)
        for (QWidget* w : std::initializer_list<QWidget*>{RealEdit1_, RealEdit2_, RealEdit3_, RealEdit4_})
            w->setEnabled(false);
    // A seller restricted to their own documents cannot change the seller, even while the rest of
    // the document is open for editing.
    DBLookupComboBox1_->setEnabled(on && !orders_products::restrictedSeller());
    cmdNovo_->setEnabled(on);
}

void TF_Vendas::emptyWorkRows() {
    // Both values belong to the instalments deleted below, so they go with them.
    financed_.reset();
    instalmentBasis_.reset();
    OrderWorkRows rows(*Transtemp_);
    rows.clearItems();
    rows.clearInstalments();
    // The deletions are committed before the queries are opened again, so the grids start from the
    // emptied tables.
    shell::commitOrUndo(*Transtemp_, shell::kDeleteFailed);
    rows.openItems(*tMovitemp_);
    rows.openInstalments(*tParcetemp_);
}

// ---- "&Novo" ---------------------------------------------------------------------------------------

void TF_Vendas::BitBtn1Click() {
    VendasVariables& v = vendasVariables();
    OrderWorkRows rows(*Transtemp_);
    rows.clearItems();
    shell::commitOrUndo(*Transtemp_, shell::kDeleteFailed);
    rows.openItems(*tMovitemp_);

    v.ModoGravacao.clear();
    DBGrid1_->setEnabled(true);
    // The running figures are shared by the whole program session, so a new document sets them to
    // zero before its first item is added.
    v.BaseComissao = v.TotalRT = v.ComissaoItemAnterior = v.RTItemAnterior = v.TotalItemAnterior = v.TotalAnterior =
        v.ComissaoAnterior = v.TotalParcelas = 0;
    v.CopiaAtualizada.clear();
    v.OrcamentoOrigem.clear();
    GerarumOramentoaPartirDeste1_->setEnabled(false);

    // Starting a new document needs position 49, the same right startQuoteCopy asks for.
    if (!shell::userHasPosition(49)) {
        shell::refuse(shell::refusal::misspelt);
        return;
    }
    v.DocumentoGravado.clear();
    Edit5_->clear();
    clearTotals();

    RadioButton1_->setChecked(true);
    v.ModoDocumento = QStringLiteral("1");
    setButtons({SpeedButton1_, SpeedButton3_, RadioButton1_}, true);
    // The window lets go of the document it showed, so the new one is not taken for a change to
    // that one.
    forgetDocument();
    setButtons({BitBtn1_, BitBtn3_, BitBtn4_, BitBtn5_, BitBtn6_}, false);
    BitBtn7_->setEnabled(true);

    // The number the document will probably get; the posting decides.
    db::Statement next(*trans_, QStringLiteral("SELECT FIRST 1 VENDAS FROM CODIFICADOR"));
    // The number is read and not reserved: with VENDAS at 1500 the box shows 1501, and another
    // workstation may show the same. Without a row it shows 1.
    next.openCursor();
    const qint64 vendas = next.fetch() ? next.value(0).toLongLong() : 0;
    next.closeCursor();
    Edit1_->setText(QString::number(vendas + 1));

    rows.clearInstalments();
    shell::commitOrUndo(*Transtemp_, shell::kDeleteFailed);
    rows.openInstalments(*tParcetemp_);
    financed_.reset();
    instalmentBasis_.reset();

    enableEditing(true);
    clearHeaderAndEntryLine();
    setSellerToUserWhenRestricted();
    for (QRadioButton* r : {RadioButton2_, RadioButton3_, RadioButton4_}) {
        // An exclusive radio button that is checked cannot be unchecked by setChecked(false)
        // alone, so the exclusivity is lifted for that one call and then put back.
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
        r->setEnabled(false);
    }
    // With this query closed the window has no stored document, which is how BitBtn7Click later
    // knows that a cancelled new document must be emptied completely.
    QY_MOVIMENTO_->close();

    // The search runs after clearHeaderAndEntryLine, which would otherwise blank the customer just
    // chosen; the observation is also filled after it, for the same reason.
    SpeedButton1Click();
    locateCustomerAfterSearch();
    const QString conditions = Qy_Texto_->isEmpty() ? QString() : Qy_Texto_->fieldByName(QStringLiteral("COND_PGTO")).asString();
    // The observation takes the first 250 characters of the conditions text. One of 300 characters
    // loses its last 50, and the warning gives both lengths so that the user checks the end.
    Memo1_->setPlainText(conditions.left(kObsWidth));
    if (conditions.size() > kObsWidth)
        ui::Messages::warning(QStringLiteral("O texto de condições de pagamento tem %1 caracteres e a observação do documento "
                                             "guarda %2: foi cortado. Confira o fim da observação.")
                                  .arg(conditions.size())
                                  .arg(kObsWidth));
    showOverdueInstalments();
}

void TF_Vendas::SpeedButton1Click() {
    std::unique_ptr<QDialog> search(shell::createWindow(QStringLiteral("TF_Pescliven"), this));
    // The search is modal, so the caller can use the customer as soon as this returns; the window
    // is destroyed at the end of the method.
    ui::execModal(*search);
}

void TF_Vendas::locateCustomerAfterSearch() {
    if (!customerLocated())
        return;
    // Customers with this all-zero CPF share one walk-in record, so the name may be typed for the
    // document. For the others the name box is read-only and keeps the name of the register.
    const bool walkIn = Qy_Cliente_->fieldByName(QStringLiteral("CLI_CPF")).asString() == kWalkInCpf;
    Edit2_->setReadOnly(!walkIn);
    if (walkIn)
        Edit2_->setFocus();
}

// ---- "Al&terar" ------------------------------------------------------------------------------------

void TF_Vendas::BitBtn4Click() {
    VendasVariables& v = vendasVariables();
    // With the order button checked, the save mode and the copy marks are kept for
    // startAlteringQuote; otherwise what an earlier command left in them is dropped first.
    if (!RadioButton2_->isChecked()) {
        v.ModoGravacao.clear();
        v.JaGravado.clear();
        v.CopiaAtualizada.clear();
        v.OrcamentoOrigem.clear();
    }
    // When the document cannot be altered, the method stops here, before any button or box is
    // opened.
    if (!startAlteringQuote())
        return;
    GerarumOramentoaPartirDeste1_->setEnabled(false);
    locateCustomerAfterSearch();
    // The entry line stays closed until "Novo" chooses an item: an empty "Qtde" open with no item
    // would refuse to let the focus go.
    setButtons({cmdNovo_}, true);
    for (QComboBox* b : {ComboBox1_, ComboBox2_, ComboBox3_})
        b->setCurrentIndex(-1);
    // What is typed next lands in the document, never on the button the focus passed to.
    focusFirstAlteredBox({});
}

// ---- "&Cancelar" -----------------------------------------------------------------------------------

void TF_Vendas::BitBtn7Click() {
    // The work address panel closes whatever the answer is; the rest is undone only after Yes.
    Panel12_->setVisible(false);
    if (!ui::Messages::confirm(QStringLiteral("Confirma o cancelamento?")))
        return;
    VendasVariables& v = vendasVariables();
    // These marks tell the next save how to treat the document, as a copy, a payment redo or a
    // manifest. Left over from a cancelled document, they would change how the next one is saved.
    for (QString* s : {&v.ModoGravacao, &v.OrcamentoOrigem, &v.CopiaOrcamento, &v.CopiaAtualizada, &v.JaGravado,
                       &v.RefazPagamento, &v.DocumentoGravado})
        s->clear();
    v.TotalParcelas = v.BaseComissao = v.TotalRT = v.ComissaoItemAnterior = v.RTItemAnterior = 0;

    DBGrid1_->setEnabled(true);
    GerarumOramentoaPartirDeste1_->setEnabled(true);
    // "Orçamento" for a stored quote; anything else, no stored document included, is an order.
    const bool storedQuote = QY_MOVIMENTO_->isActive() && !QY_MOVIMENTO_->isEmpty() &&
                             QY_MOVIMENTO_->fieldByName(QStringLiteral("TIPO")).asString() == QLatin1String("1");
    (storedQuote ? RadioButton1_ : RadioButton2_)->setChecked(true);
    // Set after the radio button, because checking RadioButton2_ runs RadioButton2Click, which
    // sets some buttons itself. The last call decides.
    setButtons({BitBtn1_, BitBtn4_, BitBtn6_, BitBtn3_, BitBtn5_}, true);
    setButtons({BitBtn7_, BitBtn2_, BitBtn15_, BitBtn13_, cmdNovo_, cmdExcluir_, SpeedButton1_, SpeedButton3_, SpeedButton8_}, false);
    forgetDocument();
    for (QGroupBox* p : {Panel5_, Panel6_, Panel19_})
        p->setVisible(false);
    enableEditing(false);
    for (QRadioButton* r : {RadioButton3_, RadioButton4_}) {
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
    Panel4_->setVisible(false);
    Panel12_->setVisible(false);
    Panel17_->setVisible(false);

    // With items the document is dropped; so is a new one with none, since nothing of it is stored
    // for the window to stay on: the window is idle and empty again.
    const bool stored = QY_MOVIMENTO_->isActive() && !QY_MOVIMENTO_->isEmpty();
    // Asked before emptyWorkRows, which would make the count zero. A stored quote with three items
    // is dropped from the window, as is any document not stored; a stored document without items
    // stays shown.
    if (OrderWorkRows(*Transtemp_).itemSums().count > 0 || !stored) {
        v.ModoDocumento.clear();
        v.ModoItem.clear();
        v.ContadorItem = 0;
        v.TotalAnterior = v.ComissaoAnterior = v.TotalItemAnterior = 0;
        clearTotals();
        Edit1_->clear();
        Edit5_->clear();
        emptyWorkRows();
        clearHeaderAndEntryLine();
        setSellerToUserWhenRestricted();
        RadioButton1_->setChecked(true);
        // BitBtn4_ and BitBtn6_ were enabled above for a document that stays shown. Here none is
        // left for them, so they close again.
        setButtons({BitBtn4_, BitBtn6_, SpeedButton1_}, false);
        if (QY_MOVIMENTO_->isActive())
            QY_MOVIMENTO_->refresh();
    }
}

// ---- "&Consultar" ----------------------------------------------------------------------------------

void TF_Vendas::BitBtn5Click() {
    VendasVariables& v = vendasVariables();
    v.BaseComissao = v.TotalRT = v.ComissaoItemAnterior = v.RTItemAnterior = 0;
    v.ModoDocumento.clear();
    setButtons({BitBtn2_, RealEdit9_, RealEdit10_, RealEdit13_, RealEdit11_, SpeedButton1_}, false);
    emptyWorkRows();
    for (TRealEdit* e : {RealEdit9_, RealEdit10_, RealEdit13_, RealEdit11_, RealEdit12_})
        e->SetValue(0);
    // Closed before the search, so that an open query with a row afterwards means the search found
    // a document. Without this, leaving the search empty-handed would show the former document
    // again.
    QY_MOVIMENTO_->close();

    std::unique_ptr<QDialog> search(shell::createWindow(QStringLiteral("TF_Consped"), this));
    ui::execModal(*search);
    search.reset();

    if (QY_MOVIMENTO_->isActive() && !QY_MOVIMENTO_->isEmpty())
        showStoredDocument();
    // Done whether or not a document was found, so the item grid follows the work rows, which were
    // emptied before the search.
    reopenItems();
    setWindowTitle(kCaption);
}

void TF_Vendas::showStoredDocument() {
    db::Query& m = *QY_MOVIMENTO_;
    auto f = [&m](const char* name) -> db::Field& { return m.fieldByName(QString::fromLatin1(name)); };
    // The query must stand on the document's row. Header, payment and totals are filled by the
    // shared methods; the labour amount and the work address are filled here from the same row.
    showStoredHeader();
    showStoredPayment();

    showStoredTotals();
    RealEdit18_->SetValue(f("MAODEOBRAS").asFloat());
    for (const auto& [edit, column] : workAddress())
        edit->setText(m.fieldByName(QString::fromLatin1(column)).asString());
}

// ---- "&Sair" and the cash payment form -----------------------------------------------------------


// ---- "Inc&luir": an item started with the product search -----------------------------------------

void TF_Vendas::cmdNovoClick() {
    if (refuseItemWithoutCustomerOrSeller())
        return;
    // The grid is closed while an item is typed: a click on it would copy the clicked item over
    // the entry line. BitBtn13Click opens it again.
    DBGrid1_->setEnabled(false);
    // Set before the search window is created, so that the window finds it from the start;
    // SpeedButton8Click does the same.
    shell::callerFlags().OrigemPespro = QStringLiteral("1");
    Edit3_->clear();
    Edit6_->clear();
    // The quantity starts at 1 because RealEdit1Exit refuses 0 and sends the focus back, which
    // would hold the user in the box.
    RealEdit1_->SetValue(1);
    for (TRealEdit* e : {RealEdit2_, RealEdit3_, RealEdit4_, RealEdit5_, RealEdit6_, RealEdit7_})
        e->SetValue(0);
    surchargeOnTop_ = false;
    // Reopening reads the services again, so one registered since the window opened can be found.
    Qy_Servico_->close();
    Qy_Servico_->open();
    setButtons({Edit15_, RealEdit1_}, true);
    std::unique_ptr<QDialog> search(shell::createWindow(QStringLiteral("TF_Pespro"), this));
    ui::execModal(*search);
    search.reset();
    // Read after the search has closed, so the focus goes to "Ambiente" only if a document is
    // still being edited.
    const QString mode = vendasVariables().ModoDocumento;
    if (mode == QLatin1String("1") || mode == QLatin1String("2")) {
        Edit15_->setEnabled(true);
        Edit15_->setFocus();
    }
}

// ---- financial situation and delivery selection ------------------------------------------------

void TF_Vendas::SituaoFinanceira1Click() {
    std::unique_ptr<QDialog> window(shell::createWindow(QStringLiteral("TF_Sitfin"), this));
    ui::execModal(*window);
}

void TF_Vendas::DBGrid6DblClick() {
    db::Query& items = *tMovitemp_;
    if (!items.isActive() || items.isEmpty())
        return;
    const QString mark = items.fieldByName(QStringLiteral("TIPO_ITEM")).asString();
    // "G" marks a delivered item. Only a user with position 138 gets past this, and the item's key
    // is then noted in redelivered_.
    if (mark == QLatin1String("G")) {
        if (!shell::userHasPosition(138)) {
            ui::Messages::showMessage(QStringLiteral("Este item já foi entregue"));
            return;
        }
        redelivered_.insert(items.fieldByName(QStringLiteral("I_VENDAS")).asInteger());
    }
    items.edit();
    // The mark flips between empty and "X", and a "G" becomes empty. Marking a delivered item
    // again therefore takes two double clicks: "G" to empty, then empty to "X".
    items.fieldByName(QStringLiteral("TIPO_ITEM")).setValue(mark.isEmpty() ? QStringLiteral("X") : QString());
    postWorkRow(items);
}

void TF_Vendas::BitBtn29Click() {
    db::Query& items = *tMovitemp_;
    for (items.first(); !items.eof(); items.next()) {
        // Items already marked "X" or "G" are skipped, so marking all neither unmarks a chosen
        // item nor puts a delivered one out again.
        if (!items.fieldByName(QStringLiteral("TIPO_ITEM")).asString().isEmpty())
            continue;
        items.edit();
        items.fieldByName(QStringLiteral("TIPO_ITEM")).setValue(QStringLiteral("X"));
        // The first row that cannot be posted ends the loop; the rows marked before it keep their
        // mark.
        if (!postWorkRow(items))
            return;
    }
}

void TF_Vendas::BitBtn28Click() { Panel18_->setVisible(false); }

// ---- the entry line --------------------------------------------------------------------------------

namespace it = orders_products::itementry;

void TF_Vendas::RealEdit1Exit() {
    RealEdit1_->Reformat();
    const QString linha = product("LINHA").toString();
    double quantity = RealEdit1_->Value();
    // This is a comparison of texts: "1" and "2" come before "3", and so would "10". An empty
    // LINHA is left out by the first test. The user is only warned, and the item can still be
    // entered.
    if (!linha.isEmpty() && linha < QLatin1String("3") && product("SALDO_M2").toDouble() < quantity)
        ui::Messages::warning(QStringLiteral("SALDO INSUFICIENTE"));
    // Unit price and total can be typed only when flag 5 of the control settings is "V". They are
    // set here on every exit, as BitBtn13Click closes both.
    const bool priceTyped = text::flagIs(controle(), 5, QLatin1Char('V'));
    RealEdit5_->setEnabled(priceTyped);
    RealEdit7_->setEnabled(priceTyped);
    // A zero quantity ends the method with the focus back in the box, before the surcharge and the
    // confirm button are opened, so such an item cannot be confirmed.
    if (quantity == 0) {
        ui::Messages::showMessage(QStringLiteral("É Obrigatório Informar a Quantidade..."));
        RealEdit1_->setFocus();
        return;
    }
    RealEdit4_->setEnabled(true);
    BitBtn13_->setEnabled(true);
    if (linha == QLatin1String("1")) {
        // For LINHA "1" the typed quantity gives way to the one worked out from whole packages of
        // UNM2, and the number of units is written in the history box. When no units come out, the
        // typed quantity stays.
        const it::Packaged packaged = it::packagedQuantity(quantity, product("UNM2").toDouble());
        if (packaged.units > 0) {
            quantity = packaged.quantity;
            RealEdit1_->SetValue(quantity);
            Edit6_->setText(text::formatFloat(QStringLiteral("######,0"), packaged.units) + QStringLiteral(" UNIDADES"));
        }
        // The measures of this line are fixed at 1 by 1, so a calculation that multiplies by them
        // leaves the quantity unchanged.
        RealEdit2_->SetValue(1);
        RealEdit3_->SetValue(1);
    }
    const it::QuantityTotals t = it::quantityTotals(RealEdit5_->Value(), quantity, RealEdit6_->Value(),
                                                    param("CL").toString() == QLatin1String("1"),
                                                    param("RT").toString() == QLatin1String("X"), RealEdit16_->Value());
    RealEdit7_->SetValue(t.total);
    RealEdit6_->SetValue(t.rt);
    // The surcharge is applied when its box is left, next.
    surchargeTypedOn_.reset();
    // Valued with a surcharge of 0 for now. The focus then goes to the surcharge box, whose exit
    // values the line again with what was typed.
    showEntryLineAsItsRow(0, false);
    RealEdit4_->setFocus();
}

void TF_Vendas::showEntryLineAsItsRow(double surcharge, bool onTop) {
    // Builds a work item in memory from the boxes and values it with valueOfItem, so the line
    // already shows what its row will hold. Nothing is written to the work rows.
    orders_products::WorkItem w;
    w.linha = product("LINHA").toString();
    w.un = Edit17_->text().trimmed();
    w.qtde = RealEdit1_->Value();
    w.precoUnit = RealEdit5_->Value();
    w.comprimento = RealEdit2_->Value();
    w.largura = RealEdit3_->Value();
    w.totalPrazo = surcharge;
    w.surchargeOnTop = onTop;
    w.totalVista = RealEdit7_->Value();   // a line the R.T. leaves out keeps its total as entered
    // The IPI is left out here because BitBtn13Click adds it to the total on confirming; counting
    // it in both places would charge it twice.
    w.takesIpi = false;
    // The service index is passed only when the label names a service. Otherwise it stays unset,
    // which is not the same as an index of 0.
    if (!Label69_->text().trimmed().isEmpty())
        w.serviceIndex = RealEdit20_->Value();
    try {
        double rt = 0;
        const orders_products::ItemTotal row =
            orders_products::valueOfItem(orderParameters(), w, RealEdit16_->Value(), false, &rt);
        // The boxes are written only after valueOfItem has returned, so a refusal leaves them
        // exactly as the entry computed them.
        RealEdit7_->SetValue(row.totalVista);
        RealEdit6_->SetValue(it::cents(rt));
    } catch (const orders_products::OrderRefusal&) {
        // An architect's share of 100 % added to the price: the boxes keep the entry's own figures.
    }
}

void TF_Vendas::RealEdit4Exit() {
    RealEdit4_->Reformat();
    it::SurchargeInput in;
    in.surcharge = RealEdit4_->Value();
    in.total = RealEdit7_->Value();
    in.unitPrice = RealEdit5_->Value();
    in.quantity = RealEdit1_->Value();
    // The caption of the button is the only place that records whether the surcharge is a
    // percentage or an amount.
    in.percent = SpeedButton9_->text() == QLatin1String("%");
    in.master = shell::userIsAdministrator();
    in.negativeAllowed = text::flagIs(controle(), 3, QLatin1Char('V'));
    // How far the price may be lowered depends on the product, so the right product must still be
    // located when this box is left.
    in.largestNegative = product("AD_DESCONTO").toDouble();
    const it::SurchargeResult r = it::surchargeExit(in);
    // When the adjustment is refused, neither the unit price nor the remembered surcharge changes.
    if (!showItemAdjustment(r.refusal, r.surcharge, r.total, r.lockFields))
        return;
    RealEdit5_->SetValue(r.unitPrice);
    surchargeOnTop_ = r.onTop;
    // Keeps the total before the surcharge, which BitBtn13Click needs as the base. With a total of
    // 200.00 and a surcharge of -20.00, 200.00 is kept and 180.00 is later passed on with the
    // -20.00.
    surchargeTypedOn_ = in.total;
    showEntryLineAsItsRow(RealEdit4_->Value(), surchargeOnTop_);
}

void TF_Vendas::BitBtn13Click() {
    VendasVariables& v = vendasVariables();
    v_Re7_->SetValue(0);
    setButtons({RealEdit5_, RealEdit7_}, false);
    DBGrid1_->setEnabled(true);
    // The room is required only when an item has been chosen, which the description box tells.
    if (!Edit3_->text().trimmed().isEmpty() && Edit15_->text().trimmed().isEmpty()) {
        ui::Messages::showMessage(QStringLiteral("É obrigatório informar o ambiente..."));
        ui::focusNamedBox(Edit15_);
        return;
    }
    if (!itemConfirmable())
        return;
    // Closed before the row is written, so a second click cannot add the same item twice.
    BitBtn13_->setEnabled(false);
    // ModoItem is "3" only after BitBtn15Click; then the current row is changed, and otherwise a
    // new one is added.
    const bool altering = v.ModoItem == QLatin1String("3");
    ++v.ContadorItem;
    db::Query& row = itemRow(altering);
    auto set = [&row](const char* column, const QVariant& value) { row.fieldByName(QString::fromLatin1(column)).setValue(value); };
    const double quantity = RealEdit1_->Value();
    double total = RealEdit7_->Value();
    // Writes the fields common to both kinds of window first. The product's own fields and the
    // figures below are set on the same row, which is stored only by postItem.
    writeEntryLine(row, text::parseDate(MaskEdit1_->text()));
    set("COD_PRODUTO", product("CODIGO").toString());
    set("N_FABRICANTE", product("C_FABRICANTE"));
    set("MARCA", product("MARCA"));
    set("GRUPO", product("GRUPO").toString().left(30));
    const QString linha = product("LINHA").toString();
    set("LINHA", linha);
    if (const auto gain = it::netGain(linha, quantity, RealEdit2_->Value(), RealEdit3_->Value(), product("GANHO_LIQ").toDouble(), total))
        set("GL", *gain);
    // A quantity above the stock balance is accepted for LINHA "1" and "2", but the row is marked
    // "N" in COND_PGTO.
    if ((linha == QLatin1String("1") || linha == QLatin1String("2")) && product("SALDO_M2").toDouble() < quantity)
        set("COND_PGTO", QStringLiteral("N"));
    set("ACRES_SOMADO", surchargeOnTop_ && RealEdit4_->Value() != 0 ? QVariant(QStringLiteral("S")) : QVariant());
    // The IPI is worked out on the total with the surcharge already in it, then added. With a
    // total of 500.00 and an IPI of 50.00, TOTAL_VISTA becomes 550.00 and ICMS keeps the 50.00.
    // With no IPI, neither is touched.
    const double ipi = it::ipiAmount(total, product("IPI").toDouble());
    if (ipi > 0) {
        total = it::cents(total + ipi);
        RealEdit7_->SetValue(total);
        // The column the grid shows under "IPI" keeps the item's IPI amount.
        set("ICMS", ipi);
    }
    const double rt = RealEdit6_->Value();
    set("PRECO_VISTA", total - rt * total / 100);
    set("TOTAL_VISTA", total);
    writeProductSnapshot(row);
    // The commission is taken on the total with the IPI included, since total was raised above.
    const double commission = writeItemCommission(row, total);
    const double surcharge = RealEdit4_->Value();
    // If the row cannot be posted, the totals are not refreshed and the entry line keeps what was
    // typed.
    if (postItem(row, altering, total, commission, rt)) {
        // The base passed with the surcharge never includes the IPI: it is the total the surcharge
        // was typed on plus the surcharge, or, if that box was not left, the total less the IPI
        // just added.
        rememberItemDiscount(surcharge, surchargeTypedOn_ ? *surchargeTypedOn_ + surcharge : total - ipi);
        // Shown from here on as the save stores it, as every other item of the document is.
        valueItemsAsStored();
        // Called after the items are valued again, so the document's totals add up the same
        // figures the grid shows.
        showTotalsAfterAChange();
        resetEntryLine();
    }
}

void TF_Vendas::resetEntryLine() {
    Edit3_->clear();
    Edit6_->clear();
    RealEdit1_->SetValue(1);
    for (TRealEdit* e : {RealEdit2_, RealEdit3_, RealEdit4_, RealEdit5_, RealEdit6_, RealEdit7_})
        e->SetValue(0);
    SpeedButton9_->setText(QStringLiteral("$"));
    // The boxes close until the next item is chosen. An open quantity box without an item would be
    // checked as it is left, and could hold the focus.
    setButtons({RealEdit1_, RealEdit2_, RealEdit3_, RealEdit4_}, false);
    BitBtn2_->setEnabled(true);
    // Without this the next item would be written over the row altered last, not added.
    vendasVariables().ModoItem.clear();
    surchargeOnTop_ = false;
    surchargeTypedOn_.reset();
    // Only a quote takes another item straight away: RadioButton2Click closes cmdNovo_ for an
    // order, and the focus cannot go to a closed button.
    if (RadioButton1_->isChecked())
        cmdNovo_->setFocus();
}

void TF_Vendas::DBGrid1CellClick(bool byKey) {
    const QString mode = vendasVariables().ModoDocumento;
    db::Query& row = *tMovitemp_;
    const bool hasRows = row.isActive() && !row.isEmpty();
    // A click offers the item's "&Alterar" while a document is new or altered; a key only while a
    // saved quote is altered. "&Excluir" follows in both while the document is new.
    const bool offerAlter = mode == QLatin1String("2") || (!byKey && mode == QLatin1String("1"));
    if (RadioButton1_->isChecked() && offerAlter) {
        BitBtn15_->setEnabled(hasRows);
        cmdExcluir_->setEnabled(hasRows);
    }
    if (RadioButton1_->isChecked() && mode == QLatin1String("1"))
        cmdExcluir_->setEnabled(hasRows);
    if (!hasRows)
        return;
    // The clicked item is copied to the entry line, which BitBtn15Click and cmdExcluirClick then
    // work from. The flag beside it comes from ACRES_SOMADO, where BitBtn13Click wrote "S" for a
    // surcharge put on top.
    copySelectedItem();
    surchargeOnTop_ = row.fieldByName(QStringLiteral("ACRES_SOMADO")).asString() == QLatin1String("S");
}

void TF_Vendas::BitBtn15Click() {
    db::Query& row = *tMovitemp_;
    if (!row.isActive() || row.isEmpty())
        return;
    VendasVariables& v = vendasVariables();
    SpeedButton8_->setEnabled(true);
    // Only an item sold by "M2" opens its measures and surcharge at once. For the others the
    // surcharge box opens when the quantity is left.
    const bool byArea = Edit4_->text().trimmed() == QLatin1String("M2");
    setButtons({RealEdit1_, BitBtn13_}, true);
    setButtons({RealEdit2_, RealEdit3_, RealEdit4_}, byArea);
    RealEdit1_->setFocus();
    // Must come before the commission, since product() reads the located product and the last one
    // located may belong to another item.
    locateProduct(row.fieldByName(QStringLiteral("COD_PRODUTO")).asString());
    v.ComissaoItemAnterior = it::itemCommission(RealEdit7_->Value(), product("COMISSAO1").toDouble());
    // A quote's item carries no commission: what is taken off is what it added.
    if (!RadioButton3_->isChecked() && !RadioButton4_->isChecked())
        v.ComissaoItemAnterior = 0;
    SpeedButton9_->setText(RealEdit4_->Value() > 0 ? QStringLiteral("$") : QStringLiteral("%"));
    v.ModoItem = QStringLiteral("3");
    // Keeps the total the item had, so that the running total can exchange it for the new one. An
    // item altered from 300.00 to 350.00 must raise the document by 50.00, not by 350.00.
    v.TotalItemAnterior = RealEdit7_->Value();
    // Another row cannot be clicked while this one is altered, because the click would move the
    // current row, and that is the row BitBtn13Click changes.
    DBGrid1_->setEnabled(false);
    BitBtn15_->setEnabled(false);
}

void TF_Vendas::SpeedButton8Click() {
    // The button stays closed after one search; BitBtn15Click opens it again for the next item
    // altered.
    SpeedButton8_->setEnabled(false);
    shell::callerFlags().OrigemPespro = QStringLiteral("1");
    std::unique_ptr<QDialog> search(shell::createWindow(QStringLiteral("TF_Pespro"), this));
    ui::execModal(*search);
    search.reset();
    if (RealEdit4_->Value() > 0)
        SpeedButton9_->setText(QStringLiteral("$"));
}

void TF_Vendas::cmdExcluirClick() {
    db::Query& row = *tMovitemp_;
    // Closed before the question, so the next deletion needs a fresh click on an item, which
    // offers the button again.
    cmdExcluir_->setEnabled(false);
    if (!row.isActive() || row.isEmpty())
        return;
    if (!ui::Messages::confirm(QStringLiteral("Confirma a exclusão?")))
        return;
    // The total and the commission are taken before the removal, while the row can still be read.
    const double total = row.fieldByName(QStringLiteral("TOTAL_VISTA")).asFloat();
    double commission = 0;
    // The product is located first because the commission rate is read from it. Only with
    // RadioButton3_ or RadioButton4_ checked is there a commission to take back; for a plain quote
    // it stays 0.
    if (locateProduct(row.fieldByName(QStringLiteral("COD_PRODUTO")).asString()) &&
        (RadioButton3_->isChecked() || RadioButton4_->isChecked()))
        commission = it::itemCommission(total, product("COMISSAO1").toDouble());
    const double rt = RealEdit6_->Value();
    Edit2_->setEnabled(false);
    row.remove();
    // If the deletion cannot be committed, the items are read again and the method ends before the
    // totals change, so both still include the item.
    if (!shell::commitOrUndo(*Transtemp_, shell::kDeleteFailed)) {
        reopenItems();
        return;
    }
    it::RunningTotals totals = runningTotals();
    totals.removeItem(total, commission, rt);
    showRunningTotals(totals);
    // The discount percentage goes back to zero because it was given on a sum that included the
    // deleted item.
    RealEdit9_->SetValue(0);
    showTotalsAfterAChange();
    Panel12_->setVisible(false);
    locateCustomerAfterSearch();
}

// ---- document type, payment terms and instalments ------------------------------------------------

void TF_Vendas::RadioButton2Click() {
    // An order is saved only once its payment terms are complete.
    setButtons({RadioButton3_, RadioButton4_}, true);
    // Neither payment choice stays checked from before, so the user must choose one for the order.
    // A checked exclusive button does not let go by setChecked(false) alone, hence the change
    // around it.
    for (QRadioButton* r : {RadioButton3_, RadioButton4_}) {
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
    // Saving is closed until the terms are complete, and cmdNovo_ is closed because items are
    // added while the document is still a quote.
    setButtons({BitBtn2_, SpeedButton3_, RealEdit9_, RealEdit11_, RealEdit23_, RealEdit13_, cmdNovo_}, false);
}

void TF_Vendas::RadioButton1Click() { RadioButton4_->setEnabled(false); }
















// ---- "&Gravar": the document posted in one transaction ------------------------------------------

double TF_Vendas::ipiOf(double sales, double discount) const {
    // The base is the slab total of the work rows, read afresh on each call, and not the sales
    // figure passed in. Item changes must therefore be in the work rows before this is called.
    const double base = orders_products::OrderWorkRows(*Transtemp_).itemSums().slabsTotalVista;
    // The discount is passed on as a percentage of the sales, rounded to two decimals: 50.00 on
    // 1000.00 goes in as 5.00.
    return orders_products::documentIpi(param("IPI").toDouble(), base,
                                        it::cents(orders_products::discountPercentOf(discount, sales)));
}

double TF_Vendas::generalTotal(double sales, double discount) const {
    // With sales of 1000.00, a discount of 50.00, no IPI and 120.00 in RealEdit12_, the result is
    // 1070.00. The sum is rounded once, at the end.
    return it::cents(sales - discount + ipiOf(sales, discount) + RealEdit12_->Value());
}

void TF_Vendas::showGeneralTotal(double sales, double discount) {
    // Both boxes are worked out from the same two arguments, so the IPI shown is the one contained
    // in the total beside it.
    RealEdit23_->SetValue(ipiOf(sales, discount));
    RealEdit11_->SetValue(generalTotal(sales, discount));
}

orders_products::PostingDocument TF_Vendas::postingDocument() const {
    const VendasVariables& v = vendasVariables();
    orders_products::PostingDocument d = commonPostingDocument();
    // The texts are passed by position, in the same order as workAddress() lists the boxes. Moving
    // one without the other would store a text in the wrong column.
    d.address = {Edit18_->text(), Edit10_->text(), Edit32_->text(), Edit11_->text(), Edit12_->text(),
                 Edit13_->text(), Edit14_->text(), Edit31_->text(), Edit19_->text(), Edit20_->text()};
    d.labourAmount = RealEdit12_->Value();
    d.jaGravado = v.JaGravado == QLatin1String("1");
    // The document is posted as a copy only when both the mark and the original's number are
    // there. Repricing is asked for inside this test, so a mark left without a copy has no effect.
    if (v.CopiaOrcamento == QLatin1String("1") && !v.OrcamentoOrigem.isEmpty()) {
        d.copyOf = v.OrcamentoOrigem.toInt();
        d.repriceCopy = v.CopiaAtualizada == QLatin1String("1");
    }
    return d;
}

void TF_Vendas::postingRefused(const orders_products::OrderRefusal& refusal) {
    // The base class handles the refusal first. When the work address is the cause, the panel is
    // then opened, as it may be closed and the user would not see what to complete.
    OrderWindowBase::postingRefused(refusal);
    if (refusal.kind() == orders_products::OrderRefusal::Kind::WorkAddress)
        Panel12_->setVisible(true);
}

void TF_Vendas::paymentRedoStarted() {
    GerarumOramentoaPartirDeste1_->setEnabled(false);
    setButtons({Edit6_, Edit15_}, true);
}

void TF_Vendas::BitBtn2Click() {
    // A save mode that is not empty means the items are being delivered, so only the manifest is
    // posted. The document itself is posted when the mode is empty.
    if (!vendasVariables().ModoGravacao.isEmpty()) {
        postManifest();
        return;
    }
    postDocument();
}





void TF_Vendas::showSavedDocument(const orders_products::PostingResult& result) {
    VendasVariables& v = vendasVariables();
    for (QWidget* w : std::initializer_list<QWidget*>{Edit2_, Edit6_, DBLookupComboBox1_, DBLookupComboBox2_, DBLookupComboBox3_,
                                                      Edit15_, RealEdit1_, RealEdit2_, RealEdit3_, RealEdit4_, RealEdit5_,
                                                      RealEdit6_, RealEdit7_, RealEdit9_, RealEdit13_, RadioButton1_, RadioButton2_,
                                                      RadioButton3_, RadioButton4_, Memo1_, Edit16_, BitBtn13_, cmdNovo_,
                                                      cmdExcluir_, SpeedButton3_, SpeedButton1_})
        w->setEnabled(false);
    // The document is stored, so the running figures and marks return to zero and empty.
    // startQuoteCopy refuses while ModoDocumento is set, so a copy of the saved document is
    // possible only after this.
    v.BaseComissao = v.TotalRT = v.ComissaoItemAnterior = v.RTItemAnterior = v.TotalAnterior = v.ComissaoAnterior =
        v.TotalItemAnterior = v.TotalParcelas = 0;
    v.ContadorItem = 0;
    for (QString* s : {&v.ModoDocumento, &v.ModoItem, &v.DocumentoGravado, &v.OrcamentoOrigem, &v.RefazPagamento, &v.JaGravado,
                       &v.CopiaOrcamento, &v.CopiaAtualizada})
        s->clear();
    RealEdit17_->SetValue(0);
    Label39_->setText(text::formatFloat(QStringLiteral("#########,0.00"), 0));
    for (TRealEdit* e : {RealEdit8_, RealEdit9_, RealEdit14_, RealEdit15_, RealEdit18_, RealEdit1_, RealEdit2_, RealEdit3_,
                         RealEdit4_, RealEdit5_, RealEdit6_, RealEdit7_, RealEdit12_})
        e->SetValue(0);
    // Shows the number the posting gave, which can differ from the probable one BitBtn1Click
    // displayed.
    Edit1_->setText(QString::number(result.codigo));
    for (QComboBox* b : {ComboBox1_, ComboBox2_, ComboBox3_})
        b->setCurrentIndex(-1);
    Edit15_->clear();
    forgetDocument();
    Panel10_->setVisible(false);
    reopenItems();
    // Closed so that openStoredDocument reads the document from the database again and not the row
    // held from before the save.
    QY_MOVIMENTO_->close();
    // What this save stored is what the next one must find.
    rememberWrittenState(result.codigo, result.stored);
    // The totals panel shows what was stored, as a consult of the document would.
    if (openStoredDocument(result.codigo))
        showStoredTotals();
    GerarumOramentoaPartirDeste1_->setEnabled(true);
    // The window goes back to its idle buttons, with saving and cancelling closed, because nothing
    // is being edited any more.
    setButtons({BitBtn1_, BitBtn4_, BitBtn3_, BitBtn5_, BitBtn6_}, true);
    setButtons({BitBtn7_, BitBtn2_}, false);
}

// ---- payment redo, work address and discount percentage -----------------------------------------

QList<QPair<QLineEdit*, const char*>> TF_Vendas::workAddress() const {
    // Pairs each box with its column of MOVIMENTO. Clearing and loading both go through this list,
    // and the columns must exist in the window's select.
    return {{Edit18_, "OBRA"}, {Edit10_, "ENDERECO"}, {Edit32_, "COMPLEMENTO"}, {Edit11_, "BAIRRO"}, {Edit12_, "CIDADE"},
            {Edit13_, "UF"},   {Edit14_, "TELEFONE"}, {Edit31_, "CEP"},         {Edit19_, "CONTATO"}, {Edit20_, "ENGENHEIRO"}};
}


void TF_Vendas::Edit2Exit() {
    const QString mode = vendasVariables().ModoDocumento;
    // The panel opens only while a document is new or altered, and not at all when flag 30 of the
    // control settings is "V".
    if (text::flagIs(controle(), 30, QLatin1Char('V')) || (mode != QLatin1String("1") && mode != QLatin1String("2")))
        return;
    Panel12_->setVisible(true);
    // Left by Shift+Tab, the focus goes back as the key sends it, not into the panel after the name.
    if (!ui::leftBackward(Edit2_))
        Edit18_->setFocus();
}

void TF_Vendas::BitBtn25Click() {
    if (!customerLocated())
        return;
    db::Query& c = *Qy_Cliente_;
    auto text = [&c](const char* column) { return c.fieldByName(QString::fromLatin1(column)).asString(); };
    QStringList cut;
    // The name gets no placeholder, so a customer without one leaves the box empty and
    // BitBtn17Click still asks for it on an order. The other boxes filled with "-.-" count as
    // filled there.
    fillCut(Edit18_, text("CLI_NOME"), QStringLiteral("Nome Obra"), cut, false);
    const QString street = text("CLI_ENDERECO");
    // The number is joined to the street only when both exist: "Rua A" and 12 give "Rua A, 12",
    // and a null number leaves "Rua A". The joined text is what is measured against the box, so a
    // long street can lose its number.
    fillCut(Edit10_,
            street.isEmpty() ? QStringLiteral("-.-")
            : c.fieldByName(QStringLiteral("CLI_NUM")).isNull() ? street
                                                                  : street + QStringLiteral(", ") + text("CLI_NUM"),
            QStringLiteral("Endereço"), cut);
    fillCut(Edit32_, text("CLI_COMPLEMENTO"), QStringLiteral("Complemento"), cut);
    fillCut(Edit11_, text("CLI_BAIRRO"), QStringLiteral("Bairro"), cut);
    fillCut(Edit12_, text("CLI_CIDADE"), QStringLiteral("Cidade"), cut);
    fillCut(Edit31_, text("CLI_CEP"), QStringLiteral("CEP"), cut);
    // This box holds two characters, so a customer without a state gets "-.".
    fillCut(Edit13_, text("CLI_UF"), QStringLiteral("UF"), cut);
    fillCut(Edit14_, text("CLI_TELEFONE"), QStringLiteral("Telefone"), cut);
    fillCut(Edit20_, text("CLI_EMAIL"), QStringLiteral("E-Mail"), cut);
    Edit19_->setText(QStringLiteral("-.-"));
    // One message names all the boxes that were cut, after the last one is filled.
    tellCut(cut);
}

void TF_Vendas::BitBtn17Click() {
    // An order needs the name, street, district, city and state of the work before the panel
    // closes. A quote closes with any of them empty, and the other boxes are never required.
    if (RadioButton2_->isChecked()) {
        for (QLineEdit* e : {Edit18_, Edit10_, Edit11_, Edit12_, Edit13_})
            if (e->text().trimmed().isEmpty()) {
                ui::Messages::showMessage(QStringLiteral("Endereco Incompleto"));
                Edit18_->setFocus();
                return;
            }
    }
    Panel12_->setVisible(false);
    // The seller box is closed for a restricted seller, and then the focus is left where it is.
    if (DBLookupComboBox1_->isEnabled())
        DBLookupComboBox1_->setFocus();
}

void TF_Vendas::RealEdit9Exit() {
    RealEdit9_->Reformat();
    // The percentage is turned into an amount on the figure in RealEdit10_: 5 % of 1000.00 puts
    // 50.00 in the amount box. From there on the exit of the amount box does the rest.
    RealEdit13_->SetValue(RealEdit10_->Value() * RealEdit9_->Value() / 100);
    // Left by Shift+Tab, the focus goes back as the key sends it, never round to "Valor do Desc.",
    // whose exit runs here instead.
    if (ui::leftBackward(RealEdit9_))
        RealEdit13Exit();
    else
        RealEdit13_->setFocus();
}

// ---- copies of a quote, the smaller commands ---------------------

QAction* TF_Vendas::addPopupEntry(const QString& caption, const char* name, void (TF_Vendas::*handler)()) {
    QAction* entry = PopupMenu1_->addAction(caption);
    entry->setObjectName(QString::fromLatin1(name));
    // The handler is a pointer to a member, called on this window through ui::guarded like the
    // buttons connected in the constructor.
    connect(entry, &QAction::triggered, this, ui::guarded([this, handler] { (this->*handler)(); }));
    return entry;
}

void TF_Vendas::buildCopyAndSmallCommands() {
    auto action = [this](const QString& caption, const char* name, void (TF_Vendas::*handler)()) {
        return addPopupEntry(caption, name, handler);
    };
    GerarumOramentoaPartirDeste1_ = action(QStringLiteral("Gerar um Orçamento a Partir Deste"), "GerarumOramentoaPartirDeste1",
                                           &TF_Vendas::GerarumOramentoaPartirDeste1Click);
    GerarumOramentoaPartirDesteComValoresAtualizados1_ =
        action(QStringLiteral("Gerar um Orçamento a Partir Deste, Com Valores Atualizados"),
               "GerarumOramentoaPartirDesteComValoresAtualizados1", &TF_Vendas::GerarumOramentoaPartirDesteComValoresAtualizados1Click);
    buildAllItemsCommand();
    buildSmallCommands(QStringLiteral("Normas para execução do pedido"), "Normasparaexecuodopedido1");
    // An event filter lets the window see the events of these two controls before they do, which
    // connected signals alone would not give.
    Label40_->installEventFilter(this);
    DBLookupComboBox3_->installEventFilter(this);
}

void TF_Vendas::GerarumOramentoaPartirDeste1Click() { startQuoteCopy(false); }

void TF_Vendas::GerarumOramentoaPartirDesteComValoresAtualizados1Click() { startQuoteCopy(true); }

void TF_Vendas::startQuoteCopy(bool updated) {
    VendasVariables& v = vendasVariables();
    // The copy's family is the stored document shown: there must be one, and nothing in edit.
    if (!v.ModoDocumento.isEmpty() || !QY_MOVIMENTO_->isActive() || QY_MOVIMENTO_->isEmpty()) {
        ui::Messages::showMessage(QStringLiteral("Consulte o orçamento ou pedido a copiar antes de gerar um orçamento a partir dele."));
        return;
    }
    // A copy is a new document: the same right as "&Novo".
    if (!shell::userHasPosition(49)) {
        shell::refuse(shell::refusal::misspelt);
        return;
    }
    DBLookupComboBox3_->setKeyValue(QVariant());
    // Checked before the buttons are set below, as a change from order to quote runs
    // RadioButton1Click. The payment choice of the original is not taken over either.
    RadioButton1_->setChecked(true);
    uncheck({RadioButton3_, RadioButton4_});
    setButtons({BitBtn1_, BitBtn4_, BitBtn5_}, false);
    setButtons({BitBtn7_, BitBtn2_}, true);
    v.BaseComissao = RealEdit8_->Value();
    // The number of the original is kept while the document counts as new. postingDocument turns
    // the two into copyOf, so the save knows where the copy comes from.
    v.OrcamentoOrigem = QString::number(QY_MOVIMENTO_->fieldByName(QStringLiteral("CODIGO")).asInteger());
    v.ModoDocumento = QStringLiteral("1");
    v.CopiaOrcamento = QStringLiteral("1");
    if (!updated)
        MaskEdit1_->setText(today());
    v.TotalRT = v.ComissaoItemAnterior = v.RTItemAnterior = 0;
    // This mark becomes repriceCopy in postingDocument: the new values are not worked out here but
    // asked of the posting.
    if (updated)
        v.CopiaAtualizada = QStringLiteral("1");
    // A copy is a new document: nothing of it is delivered, whatever its original's items were.
    OrderWorkRows(*Transtemp_).clearDeliveredMarks();
    // The cleared marks are committed before the items are opened again, so the grid shows none of
    // them as delivered.
    shell::commitOrUndo(*Transtemp_);
    reopenItems();
    // A new document being edited: its items can be added, altered and deleted. The discount and
    // the architect's percentage come with the copy, released as they were.
    enableEditing(true);
    DBGrid1_->setEnabled(true);
}

void TF_Vendas::printRules() { orders_products::showPrintForm(QStringLiteral("TF_Normas"), *this); }

#include "moc_U_Vendas.cpp"
