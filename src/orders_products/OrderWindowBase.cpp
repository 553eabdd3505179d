/*
 * Builds and runs the common part of the quote and order windows: the header, the item grid with
 * its entry line, the totals and the panels for payment, passwords and overdue instalments. An
 * item goes from the entry boxes into a work row through writeEntryLine, and postItem commits that
 * row before it changes the running totals. Those totals live in the number boxes and in vars_, so
 * the boxes are state that other methods read back, even while hidden. Registers and the stored
 * document are read through trans_ and movTrans_, which are read only; work rows are written
 * through Transtemp_. showCommon has to open the datasets before parameters or options are asked
 * for. A discount or architect's percentage above its limit keeps "&Gravar" disabled while its
 * password panel waits for an answer.
 */
#include "orders_products/OrderWindowBase.h"

#include "orders_products/CommissionLadder.h"
#include "orders_products/OrderWorkRows.h"
#include "orders_products/OverdueInstalments.h"
#include "orders_products/SellerByName.h"
#include "orders_products/SellerRestriction.h"
#include "orders_products/VendasControls.h"
#include "orders_products/VendasVariables.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ExitHandler.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ProgressGauge.h"
#include "platform/ui/TextInput.h"
#include "registers/SearchWindow.h"
#include "shell/CommitOrUndo.h"
#include "shell/Rights.h"
#include "shell/Session.h"
#include "shell/TREdit.h"
#include "shell/U_DM.h"
#include "shell/WorkRows.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace orders_products {

namespace controls {

// The box starts at 0, so the totals can be worked out from it before anything is typed.
TRealEdit* realEdit(QWidget* parent, const char* name, const QString& size) {
    auto* e = named(new TRealEdit(parent), name);
    e->SetFormatSize(size);
    e->SetValue(0);
    return e;
}

void setButtons(std::initializer_list<QWidget*> widgets, bool enabled) {
    for (QWidget* w : widgets)
        w->setEnabled(enabled);
}

// Qt refuses to uncheck the checked button of an exclusive group, so each button leaves the
// exclusivity for the change and takes it up again afterwards. Without that, a quote shown after
// an order would keep the order's "A Vista" or "A Prazo".
void uncheck(std::initializer_list<QAbstractButton*> buttons) {
    for (QAbstractButton* r : buttons) {
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
}

QString today() { return text::dateToStr(QDate::currentDate()); }

ui::GridColumn column(const char* field, const QString& title, int width, const QString& format) {
    return registers::withFormat(registers::searchColumn(field, title, width), format);
}

// The box turns what is typed into capitals, and typedPassword applies the same rule to the text
// it reads; the two have to agree.
ui::Edit* passwordBox(QWidget* parent, const char* name) {
    auto* e = named(new ui::Edit(parent), name);
    e->setCharCase(ui::CharCase::Upper);
    e->setEchoMode(QLineEdit::Password);
    return e;
}

// Passwords are compared in capitals. The case is applied again on reading, so the result does not
// depend on how the text got into the box.
QString typedPassword(const QLineEdit* box) { return ui::applyCharCase(box->text(), ui::CharCase::Upper); }

} // namespace controls

using namespace controls;
namespace it = itementry;

namespace {

constexpr int kObsWidth = 250;   // MOVIMENTO.OBS

// The transaction of the work rows: read committed, every change committed at once.
db::TransactionParams workParams() { return db::TransactionParams::readCommitted(); }

// Read committed lets a query that is closed and opened again see what other workstations have
// committed meanwhile, without ending the transaction. Read only makes the database refuse a write
// sent through it.
db::TransactionParams readParams() {
    db::TransactionParams p = db::TransactionParams::readCommitted();
    p.readOnly = true;
    return p;
}

} // namespace

// Registers and parameters (trans_) and the work rows (Transtemp_) share one connection, while the
// stored document (movTrans_) is read on another. Transactions come first because the queries are
// made on them, then the controls, and the handlers last because they use both.
OrderWindowBase::OrderWindowBase(const OrderWindowKind& kind, VendasVariables& variables, QWidget* owner)
    : ui::Form(owner),
      trans_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), readParams())),
      Transtemp_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), workParams())),
      movTrans_(std::make_unique<db::Transaction>(DM()->Conexao(), readParams())),
      kind_(kind),
      vars_(variables) {
    setObjectName(QString::fromLatin1(kind.formVariable));
    setWindowTitle(QStringLiteral("Manutenção de Orçamentos/Pedidos"));
    setEnterKeys(ui::EnterKeys::EnterOnly);
    // Its panels ("Parcelas", the work's address, ...) show below its list and may ask for more than
    // a common screen holds.
    setScrollsPastScreen();
    // A transaction that ends without an explicit commit loses its changes. Whatever writes work
    // rows therefore commits by itself, as postWorkRow and showStoredHeader do.
    for (db::Transaction* t : {trans_.get(), Transtemp_.get(), movTrans_.get()})
        t->setEndAction(db::EndAction::Rollback);

    auto makeQuery = [](db::Transaction& t) { return std::make_unique<db::Query>(t); };
    tMovitemp_ = makeQuery(*Transtemp_);
    tParcetemp_ = makeQuery(*Transtemp_);
    Qy_Produtos_ = makeQuery(*trans_);
    Qy_Cliente_ = makeQuery(*trans_);
    Qy_Funciona_ = makeQuery(*trans_);
    Qy_Arquiteto_ = makeQuery(*trans_);
    Qy_Ambientes_ = makeQuery(*trans_);
    Qy_Param_ = makeQuery(*trans_);
    Qy_Texto_ = makeQuery(*trans_);
    QY_MOVIMENTO_ = makeQuery(*movTrans_);
    // The two work row queries, tMovitemp_ and tParcetemp_, are left out of this list because
    // their rows are edited.
    for (db::Query* q : {Qy_Produtos_.get(), Qy_Cliente_.get(), Qy_Funciona_.get(), Qy_Arquiteto_.get(), Qy_Ambientes_.get(),
                         Qy_Param_.get(), Qy_Texto_.get(), QY_MOVIMENTO_.get()})
        q->setReadOnly(true);

    // The build methods fetch this layout with layout() and cast it to QVBoxLayout, so it has to
    // exist before they run. Their order is the order on the screen from top to bottom. It also
    // shapes the Tab order, as Qt chains widgets as they are created, and focusFirstAlteredBox
    // walks that chain.
    new QVBoxLayout(this);
    buildHeader();
    buildEntryControls();
    buildTotals();
    buildPanels();
    resize(1000, 700);

    connectGuarded(BitBtn3_, &QPushButton::clicked, [this] { BitBtn3Click(); });
    connectGuarded(overdueClose_, &QPushButton::clicked, [this] { overdueCloseClick(); });
    RealEdit1_->OnEnter = [this] { RealEdit1Enter(); };
    RealEdit5_->OnExit = [this] { RealEdit5Exit(); };
    RealEdit7_->OnExit = [this] { RealEdit7Exit(); };
    RealEdit13_->OnEnter = [this] { RealEdit13Enter(); };
    RealEdit13_->OnExit = [this] { RealEdit13Exit(); };
    connectGuarded(SpeedButton9_, &QToolButton::clicked, [this] { SpeedButton9Click(); });
    // Mouse and keyboard share one handler for picking a row; the flag tells it that the call came
    // from a key.
    connectGuarded(DBGrid1_, &ui::DbGrid::cellClicked, [this] { DBGrid1CellClick(); });
    connectGuarded(DBGrid1_, &ui::DbGrid::keyLetGo, [this] { DBGrid1CellClick(true); });
    connectGuarded(SpeedButton3_, &QToolButton::clicked, [this] { SpeedButton3Click(); });
    RealEdit16_->OnExit = [this] { RealEdit16Exit(); };
    ui::onExit(Edit7_, [this] { Edit7Exit(); });
    ui::onExit(Edit29_, [this] { Edit29Exit(); });
    PopupMenu1_ = new QMenu(this);
    PopupMenu1_->setObjectName(QStringLiteral("PopupMenu1"));
    SituaoFinanceira1_ = PopupMenu1_->addAction(QStringLiteral("Situação Financeira"));
    SituaoFinanceira1_->setObjectName(QStringLiteral("SituaoFinanceira1"));
    connect(SituaoFinanceira1_, &QAction::triggered, this, ui::guarded([this] { SituaoFinanceira1Click(); }));
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) { PopupMenu1_->popup(mapToGlobal(at)); });
    buildPaymentPanels();
    // eventFilter hears only from widgets listed here: the grid for F5, the "R.T.=" caption for a
    // click and the header fields for Escape. A widget added to the tests there has to be added
    // here too, or its events never arrive.
    DBGrid1_->installEventFilter(this);
    Label40_->installEventFilter(this);
    for (QWidget* w : std::initializer_list<QWidget*>{Edit1_, MaskEdit1_, Edit2_, Edit5_, DBLookupComboBox1_, DBLookupComboBox2_,
                                                      DBLookupComboBox3_})
        w->installEventFilter(this);
}

OrderWindowBase::~OrderWindowBase() = default;

// ---- building the controls ----------------------------------------------------------------------

void OrderWindowBase::buildHeader() {
    // The customer's code box is disabled and the document number is read only, so both are filled
    // by code. Boxes the user may fill are enabled and disabled later by the state of the
    // document.
    auto* top = new QGridLayout;
    static_cast<QVBoxLayout*>(layout())->addLayout(top);

    auto* panel2 = named(new QGroupBox(QStringLiteral("Tipo de Documento"), this), "Panel2");
    auto* p2 = new QHBoxLayout(panel2);
    RadioButton1_ = named(new QRadioButton(QStringLiteral("Orçamento"), panel2), "RadioButton1");
    RadioButton2_ = named(new QRadioButton(QStringLiteral("Pedido"), panel2), "RadioButton2");
    RadioButton1_->setChecked(true);
    p2->addWidget(RadioButton1_);
    p2->addWidget(RadioButton2_);
    top->addWidget(panel2, 0, 0, 2, 1);

    Edit1_ = named(new ui::Edit(this), "Edit1");
    Edit1_->setReadOnly(true);
    MaskEdit1_ = named(new ui::MaskEdit(this), "MaskEdit1");
    MaskEdit1_->setEditMask(kDateMask);
    top->addWidget(new QLabel(QStringLiteral("Documento:"), this), 0, 1);
    top->addWidget(Edit1_, 0, 2);
    top->addWidget(new QLabel(QStringLiteral("Data:"), this), 0, 3);
    top->addWidget(MaskEdit1_, 0, 4);

    Edit5_ = named(new ui::Edit(this), "Edit5");
    Edit5_->setEnabled(false);   // written by the customer search only
    Edit5_->setMaximumWidth(70);
    Edit2_ = named(new ui::Edit(this), "Edit2");
    Edit2_->setMaxLength(60);
    SpeedButton1_ = named(new QToolButton(this), "SpeedButton1");
    SpeedButton1_->setText(QStringLiteral("..."));
    SpeedButton1_->setToolTip(QStringLiteral("Pesquisa de Clientes"));
    auto* customer = new QHBoxLayout;
    customer->addWidget(Edit5_);
    customer->addWidget(Edit2_, 1);
    customer->addWidget(SpeedButton1_);
    top->addWidget(new QLabel(QStringLiteral("Cliente:"), this), 1, 1);
    top->addLayout(customer, 1, 2, 1, 3);

    DBLookupComboBox1_ = named(new ui::DbLookupComboBox(this), "DBLookupComboBox1");
    DBLookupComboBox2_ = named(new ui::DbLookupComboBox(this), "DBLookupComboBox2");
    DBLookupComboBox3_ = named(new ui::DbLookupComboBox(this), "DBLookupComboBox3");
    // Key and shown text are the same column in all three lists, because the document stores the
    // names themselves (VENDEDOR, ARQUITETO, COLOCADOR). showStoredHeader puts those stored names
    // back as keys.
    DBLookupComboBox1_->setListSource(Qy_Funciona_.get(), QStringLiteral("NOME"), QStringLiteral("NOME"));
    DBLookupComboBox2_->setListSource(Qy_Arquiteto_.get(), QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICAO"));
    DBLookupComboBox3_->setListSource(Qy_Ambientes_.get(), QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICAO"));
    top->addWidget(new QLabel(QStringLiteral("Representante Comercial"), this), 2, 1);
    top->addWidget(DBLookupComboBox1_, 2, 2);
    top->addWidget(new QLabel(QStringLiteral("Arquiteto"), this), 2, 3);
    SpeedButton3_ = named(new QToolButton(this), "SpeedButton3");
    SpeedButton3_->setText(QStringLiteral("$"));
    SpeedButton3_->setToolTip(QStringLiteral("Informar a Comissão do Arquiteto"));
    SpeedButton3_->setEnabled(false);
    auto* architect = new QHBoxLayout;
    architect->addWidget(DBLookupComboBox2_, 1);
    architect->addWidget(SpeedButton3_);
    top->addLayout(architect, 2, 4);
    top->addWidget(new QLabel(QStringLiteral("Modalidade de Marketing"), this), 3, 1);
    top->addWidget(DBLookupComboBox3_, 3, 2);

    auto* panel1 = named(new QGroupBox(this), "Panel1");
    auto* p1 = new QHBoxLayout(panel1);
    // Qt makes radio buttons exclusive among those with the same parent. With their own group box,
    // "A Vista" and "A Prazo" form a pair apart from "Orçamento" and "Pedido", so choosing in one
    // pair leaves the other alone.
    RadioButton3_ = named(new QRadioButton(QStringLiteral("A Vista"), panel1), "RadioButton3");
    RadioButton4_ = named(new QRadioButton(QStringLiteral("A Prazo"), panel1), "RadioButton4");
    p1->addWidget(RadioButton3_);
    p1->addWidget(RadioButton4_);
    Button1_ = button(panel1, "Button1", QStringLiteral("Parcelas"));
    Button1_->setEnabled(false);
    p1->addWidget(Button1_);
    top->addWidget(panel1, 2, 0, 2, 1);

    Label26_ = named(new QLabel(this), "Label26");
    Label24_ = named(new QLabel(this), "Label24");
    Label92_ = named(new QLabel(this), "Label92");
    auto* quotes = new QHBoxLayout;
    quotes->addWidget(Label26_);
    quotes->addWidget(Label24_);
    quotes->addStretch(1);
    quotes->addWidget(Label92_);
    top->addLayout(quotes, 3, 3, 1, 2);
}

// The entry boxes are created here but not yet given a place. entryLine_ is the grid they go into,
// and addPriceRow lays out the price boxes in a row the caller chooses.
void OrderWindowBase::buildEntryControls() {
    auto* outer = static_cast<QVBoxLayout*>(layout());
    DBGrid1_ = named(new ui::DbGrid(this), "DBGrid1");
    DBGrid1_->setQuery(tMovitemp_.get());
    outer->addWidget(DBGrid1_, 1);
    entryLine_ = new QGridLayout;
    outer->addLayout(entryLine_);

    BitBtn15_ = button(this, "BitBtn15", QStringLiteral("&Alterar"));
    Edit3_ = named(new ui::Edit(this), "Edit3");
    Edit3_->setMaxLength(60);
    Edit6_ = named(new ui::Edit(this), "Edit6");
    Edit6_->setMaxLength(60);
    Edit15_ = named(new ui::Edit(this), "Edit15");
    Edit15_->setMaxLength(50);
    // The quantity takes every digit typed; leaving it shows the two decimals MOVIMENTO1.QTDE keeps,
    // rounded, and the item is worked out from what it shows.
    RealEdit1_ = realEdit(this, "RealEdit1");
    RealEdit2_ = realEdit(this, "RealEdit2", kind_.measureFormat);
    RealEdit3_ = realEdit(this, "RealEdit3", kind_.measureFormat);
    Edit4_ = named(new ui::Edit(this), "Edit4");
    Edit4_->setMaxLength(5);
    RealEdit4_ = realEdit(this, "RealEdit4");
    SpeedButton9_ = named(new QToolButton(this), "SpeedButton9");
    SpeedButton9_->setText(QStringLiteral("%"));
    RealEdit5_ = realEdit(this, "RealEdit5");
    RealEdit6_ = realEdit(this, "RealEdit6");
    RealEdit6_->setReadOnly(true);
    RealEdit7_ = realEdit(this, "RealEdit7");
    BitBtn13_ = button(this, "BitBtn13", QStringLiteral("&Confirma"));
    // These hidden controls carry parts of the item that the user does not see. Edit17_ holds its
    // UN, Label69_ the code that goes to ITEM_SERV, and v_Re7_ the area, which is written into the
    // box and read back so that it has the box's decimals.
    Edit17_ = named(new ui::Edit(this), "Edit17");
    Edit17_->setMaxLength(5);
    Edit17_->setVisible(false);
    Label69_ = named(new QLabel(this), "Label69");
    Label69_->setVisible(false);
    v_Re7_ = realEdit(this, "v_Re7", QStringLiteral("10.6"));
    v_Re7_->setVisible(false);
    Label16_ = named(new QLabel(QStringLiteral("R.T."), this), "Label16");
}

// Lays the price controls out from column 0 and returns the next free column, which is 7 after the
// seven widgets placed here. The caller can go on in the same row from there.
int OrderWindowBase::addPriceRow(int row) {
    int c = 0;
    entryLine_->addWidget(new QLabel(QStringLiteral("Preço Unit. "), this), row, c++);
    entryLine_->addWidget(RealEdit5_, row, c++);
    entryLine_->addWidget(Label16_, row, c++);
    entryLine_->addWidget(RealEdit6_, row, c++);
    entryLine_->addWidget(new QLabel(QStringLiteral("Total do Item"), this), row, c++);
    entryLine_->addWidget(RealEdit7_, row, c++);
    entryLine_->addWidget(BitBtn13_, row, c++);
    return c;
}

void OrderWindowBase::buildTotals() {
    auto* outer = static_cast<QVBoxLayout*>(layout());
    auto* row = new QHBoxLayout;
    outer->addLayout(row);

    auto* texts = new QGridLayout;
    Memo1_ = named(new QPlainTextEdit(this), "Memo1");
    Memo1_->setMaximumHeight(70);
    // No more than the document's column (OBS) holds.
    connect(Memo1_, &QPlainTextEdit::textChanged, this, [this] {
        // setPlainText raises textChanged again, but the second call finds the text within the
        // limit and stops. A text of 253 characters is cut to its first 250. Setting the text also
        // sends the cursor to the start, so it is moved to the end for the user to go on from
        // there.
        const QString t = Memo1_->toPlainText();
        if (t.size() > kObsWidth) {
            Memo1_->setPlainText(t.left(kObsWidth));
            Memo1_->moveCursor(QTextCursor::End);
        }
    });
    Edit16_ = named(new ui::Edit(this), "Edit16");
    Edit16_->setMaxLength(30);
    texts->addWidget(new QLabel(QStringLiteral("Obs/Cond. Pgto.:"), this), 0, 0);
    texts->addWidget(Memo1_, 0, 1, 1, 4);
    texts->addWidget(new QLabel(QStringLiteral("Prazo entr.:"), this), 1, 0);
    texts->addWidget(Edit16_, 1, 1);
    printOptions_ = new QHBoxLayout;
    CheckBox19_ = named(new QCheckBox(QStringLiteral("Tot.p/Item"), this), "CheckBox19");
    CheckBox12_ = named(new QCheckBox(QStringLiteral("Und."), this), "CheckBox12");
    CheckBox20_ = named(new QCheckBox(QStringLiteral("M2"), this), "CheckBox20");
    CheckBox11_ = named(new QCheckBox(QStringLiteral("Qtdes"), this), "CheckBox11");
    CheckBox10_ = named(new QCheckBox(QStringLiteral("V. Unit."), this), "CheckBox10");
    CheckBox15_ = named(new QCheckBox(QStringLiteral("Texto"), this), "CheckBox15");
    CheckBox31_ = named(new QCheckBox(QStringLiteral("Não Imprimir Logomarca"), this), "CheckBox31");
    for (QCheckBox* b : {CheckBox19_, CheckBox12_, CheckBox20_, CheckBox11_, CheckBox10_, CheckBox15_, CheckBox31_})
        printOptions_->addWidget(b);
    texts->addLayout(printOptions_, 2, 0, 1, 5);
    row->addLayout(texts, 3);

    auto* side = new QGridLayout;
    RealEdit8_ = realEdit(this, "RealEdit8");
    RealEdit9_ = realEdit(this, "RealEdit9");
    Label20_ = named(new QLabel(QStringLiteral("Comissão"), this), "Label20");
    Label40_ = named(new QLabel(QStringLiteral("R.T.="), this), "Label40");
    Label39_ = named(new QLabel(text::formatFloat(kRtFormat, 0), this), "Label39");
    // Two amounts that start out of sight: RealEdit12_ takes the stored labour (MAODEOBRA), and
    // RealEdit17_ a copy of the R.T. total that showRtTotal keeps in step with Label39_.
    RealEdit12_ = realEdit(this, "RealEdit12");
    RealEdit12_->setVisible(false);
    RealEdit17_ = realEdit(this, "RealEdit17");
    RealEdit17_->setVisible(false);
    side->addWidget(Label20_, 0, 0);
    side->addWidget(RealEdit8_, 0, 1);
    side->addWidget(new QLabel(QStringLiteral("Desconto (%)"), this), 1, 0);
    side->addWidget(RealEdit9_, 1, 1);
    side->addWidget(Label40_, 2, 0);
    side->addWidget(Label39_, 2, 1);
    row->addLayout(side, 1);

    auto* panel3 = named(new QGroupBox(this), "Panel3");
    auto* p3 = new QGridLayout(panel3);
    RealEdit10_ = realEdit(panel3, "RealEdit10");
    RealEdit13_ = realEdit(panel3, "RealEdit13");
    RealEdit23_ = realEdit(panel3, "RealEdit23");
    RealEdit11_ = realEdit(panel3, "RealEdit11");
    // The third total is the freight in a slab document and the IPI in a product document, so its
    // caption comes from the window's kind while the box stays the same.
    Label96_ = named(new QLabel(kind_.freightCaption, panel3), "Label96");
    p3->addWidget(new QLabel(QStringLiteral("Total de Vendas:"), panel3), 0, 0);
    p3->addWidget(RealEdit10_, 0, 1);
    p3->addWidget(new QLabel(QStringLiteral("Valor do Desc.:"), panel3), 1, 0);
    p3->addWidget(RealEdit13_, 1, 1);
    p3->addWidget(Label96_, 2, 0);
    p3->addWidget(RealEdit23_, 2, 1);
    p3->addWidget(new QLabel(QStringLiteral("Total Geral:"), panel3), 3, 0);
    p3->addWidget(RealEdit11_, 3, 1);
    row->addWidget(panel3, 1);

    auto* commands = new QHBoxLayout;
    outer->addLayout(commands);
    BitBtn1_ = button(this, "BitBtn1", QStringLiteral("&Novo"));
    BitBtn4_ = button(this, "BitBtn4", QStringLiteral("Al&terar"));
    BitBtn7_ = button(this, "BitBtn7", QStringLiteral("&Cancelar"));
    BitBtn2_ = button(this, "BitBtn2", QStringLiteral("&Gravar"));
    BitBtn5_ = button(this, "BitBtn5", QStringLiteral("&Consultar"));
    BitBtn6_ = button(this, "BitBtn6", QStringLiteral("&Imprimir"));
    BitBtn3_ = button(this, "BitBtn3", QStringLiteral("&Sair"));
    for (QPushButton* b : {BitBtn1_, BitBtn4_, BitBtn7_, BitBtn2_, BitBtn5_, BitBtn6_, BitBtn3_})
        commands->addWidget(b);
}

// The panels all start hidden and share one row at the bottom. Each one is shown by the method
// that needs it and hidden again once it is answered or closed.
void OrderWindowBase::buildPanels() {
    overduePanel_ = named(new QGroupBox(QStringLiteral("Relação de parcelas vencidas não pagas"), this), kind_.overduePanel);
    auto* overdue = new QVBoxLayout(overduePanel_);
    Memo2_ = named(new QPlainTextEdit(overduePanel_), "Memo2");
    Memo2_->setReadOnly(true);
    Memo2_->setMaximumHeight(110);
    overdueClose_ = button(overduePanel_, kind_.overdueClose, QStringLiteral("Fechar"));
    overdue->addWidget(Memo2_);
    overdue->addWidget(overdueClose_, 0, Qt::AlignRight);

    Panel5_ = named(new QGroupBox(this), "Panel5");
    auto* p5 = new QHBoxLayout(Panel5_);
    RealEdit16_ = realEdit(Panel5_, "RealEdit16");
    p5->addWidget(new QLabel(QStringLiteral("Comissão - Arquiteto (%)"), Panel5_));
    p5->addWidget(RealEdit16_);
    // Builds one password panel and hands its box back through the reference, so the member is set
    // before the panel itself is returned.
    auto passwordPanel = [this](const char* panelName, const char* editName, ui::Edit*& edit) {
        auto* panel = named(new QGroupBox(QStringLiteral("Senha para Liberação:"), this), panelName);
        auto* l = new QHBoxLayout(panel);
        edit = passwordBox(panel, editName);
        l->addWidget(new QLabel(QStringLiteral("Senha......:"), panel));
        l->addWidget(edit);
        return panel;
    };
    // Panel6_ asks for the release of a discount and Panel19_ for that of the architect's
    // percentage. Neither has a button: leaving its password box is the answer, taken by Edit7Exit
    // and Edit29Exit.
    Panel6_ = passwordPanel("Panel6", "Edit7", Edit7_);
    Panel19_ = passwordPanel("Panel19", "Edit29", Edit29_);

    Panel10_ = named(new QGroupBox(QStringLiteral("Processando..."), this), "Panel10");
    auto* p10 = new QVBoxLayout(Panel10_);
    LabelAtualizando_ = named(new QLabel(QStringLiteral("Atualizando o Banco, NÃO INTERROMPA, isto pode demorar alguns minutos."),
                                         Panel10_), "LabelAtualizando");
    LabelAtualizando_->setVisible(false);
    Gauge1_ = named(new ui::ProgressGauge(Panel10_), "Gauge1");
    p10->addWidget(LabelAtualizando_);
    p10->addWidget(Gauge1_);

    panelsRow_ = new QHBoxLayout;
    static_cast<QVBoxLayout*>(layout())->addLayout(panelsRow_);
    for (QGroupBox* p : {Panel10_, Panel5_, Panel19_, Panel6_, overduePanel_}) {
        p->setVisible(false);
        panelsRow_->addWidget(p);
    }
}

// ---- showing and closing -------------------------------------------------------------------------

void OrderWindowBase::showCommon() {
    // Puts the window into its idle state: running figures at zero, datasets open, boxes shown or
    // hidden by the company's parameters, today's date, and only "&Novo", "&Consultar" and "&Sair"
    // left to press among the main commands.
    const shell::LoggedUser& user = shell::currentUser();
    Label92_->setText(user.codigo + QStringLiteral(" - ") + user.nome);
    vars_.ContadorItem = 0;
    vars_.BaseComissao = 0;
    vars_.TotalRT = 0;
    // Everything below that asks param() or option() depends on this call: until Qy_Param_ is open
    // they answer as if nothing were set.
    openDatasets();
    // Timer1_ may be null, so it is tested before use here and in closeDatasets.
    if (Timer1_) {
        SpeedButton2_->setVisible(false);
        Timer1_->start();
    }

    // Pairs a position in PARAM.CONTROLE with the box it sets; a V there ticks the box. The
    // positions do not follow the boxes' own numbers: position 20 sets CheckBox12_ and position 12
    // has no part here.
    const std::pair<int, QCheckBox*> printOptions[] = {{19, CheckBox19_}, {20, CheckBox12_}, {21, CheckBox20_}, {22, CheckBox11_},
                                                       {23, CheckBox10_}, {24, CheckBox15_}, {31, CheckBox31_}};
    for (const auto& [position, box] : printOptions)
        box->setChecked(option(position));
    SpeedButton9_->setEnabled(true);
    SpeedButton9_->setText(QStringLiteral("%"));
    // Hiding a box takes it only out of sight. runningTotals still reads the commission from
    // RealEdit8_ and copySelectedItem still keeps the item's R.T. in RealEdit6_, so both must go
    // on being filled for users who do not see them.
    const bool showCommission = param("VERCOMISSAO").toString() == QLatin1String("1");
    Label20_->setVisible(showCommission);
    RealEdit8_->setVisible(showCommission);
    const bool showRt = param("VERRT").toString() == QLatin1String("1");
    for (QWidget* w : std::initializer_list<QWidget*>{Label40_, Label39_, Label16_, RealEdit6_})
        w->setVisible(showRt);
    setButtons({BitBtn6_, BitBtn4_}, false);
    // Where the cheques are entered as an order is saved, a redo of its payment would write its
    // receivables again under cheques entered for the old ones.
    Refazerformadepagamento1_->setVisible(!option(10));

    // The latest quotes: one row each, by date.
    auto latestQuote = [this](const QString& table) {
        // A table name cannot be a bound parameter, so it is put into the text; the two callers
        // below pass fixed names. CODIGO decides between two quotes of the same date, the higher
        // one winning, and a table without rows shows 0,00.
        db::Statement st(*trans_, QStringLiteral("SELECT FIRST 1 VALOR FROM %1 ORDER BY DATA DESC, CODIGO DESC").arg(table));
        st.openCursor();
        const double value = st.fetch() ? st.value(0).toDouble() : 0;
        st.closeCursor();
        return text::formatFloat(QStringLiteral("########,0.00"), value);
    };
    Label26_->setText(QStringLiteral("US$  ") + latestQuote(QStringLiteral("DOLAR")));
    Label24_->setText(QStringLiteral("€  ") + latestQuote(QStringLiteral("EURO")));
    MaskEdit1_->setText(today());
    Memo1_->clear();
    // Option 9 decides how many decimals the item's area keeps. For 1.234 x 0.567 and a quantity
    // of 1 the product is 0.699678: the "10.2" box gives back 0.70, the "10.6" box all six
    // decimals, and that value is what writeEntryLine stores in QTDE_M2.
    v_Re7_->SetFormatSize(option(9) ? QStringLiteral("10.2") : QStringLiteral("10.6"));
    v_Re7_->SetValue(0);
    // Idle: nothing is edited until "&Novo" or "&Consultar".
    setButtons({BitBtn1_, BitBtn5_, BitBtn3_}, true);
    setButtons({BitBtn7_, BitBtn2_, SpeedButton1_, BitBtn15_, BitBtn13_}, false);
}

void OrderWindowBase::openDatasets() {
    // The transactions start before any query on them is opened, and the parameters come first
    // among the queries. The lists are opened at once.
    trans_->start();
    Transtemp_->start();
    movTrans_->start();
    Qy_Param_->setSql(QStringLiteral("SELECT FIRST 1 * FROM PARAM"));
    Qy_Param_->open();
    Qy_Texto_->setSql(QStringLiteral("SELECT FIRST 1 COND_PGTO FROM TEXTOS"));
    Qy_Texto_->open();
    refreshRestrictedSellerList();
    Qy_Arquiteto_->setSql(QStringLiteral("SELECT CODIGO, DESCRICAO FROM ARQUITETO ORDER BY DESCRICAO"));
    Qy_Arquiteto_->open();
    Qy_Ambientes_->setSql(QStringLiteral("SELECT CODIGO, DESCRICAO FROM AMBIENTES ORDER BY DESCRICAO"));
    Qy_Ambientes_->open();
    // The product and the customer of the document are opened by their key when chosen.
    Qy_Produtos_->setSql(QStringLiteral("SELECT * FROM PRODUTOS WHERE CODIGO = :CODIGO"));
    Qy_Cliente_->setSql(QStringLiteral("SELECT * FROM CLIENTES WHERE CLI_NUMERO = :CLI_NUMERO"));
    // The SQL comes from the window's kind. It needs a parameter named CODIGO, which
    // openStoredDocument sets, and has to return the columns that showStoredTotals and
    // showStoredHeader read.
    QY_MOVIMENTO_->setSql(kind_.storedDocumentSql);
    openPaymentForms();
}

// Lists the employees of SETOR '1' for whichever user is logged in, despite the name. Holding a
// user to his own name is the work of setSellerToUserWhenRestricted and of the disabled list in
// startAlteringQuote.
void OrderWindowBase::refreshRestrictedSellerList() {
    Qy_Funciona_->close();
    Qy_Funciona_->setSql(QStringLiteral("SELECT CODIGO, NOME FROM FUNCIONARIOS WHERE SETOR = '1' ORDER BY NOME"));
    Qy_Funciona_->open();
}

void OrderWindowBase::closeDatasets() {
    // The timer stops first, so that no tick runs while the datasets it might use are being
    // closed.
    if (Timer1_)
        Timer1_->stop();
    // A password panel left open is dropped with the window, not answered by its closing.
    for (QGroupBox* p : {Panel6_, Panel19_})
        p->setVisible(false);
    ui::runClosing([this] {
        // Goes from the outside in: the payment forms, then the queries, then the transactions the
        // queries belong to. Only a transaction that is still active is rolled back, so closing
        // also works when one was never started or has already ended.
        closePaymentForms();
        // The work rows were committed as they were written; what is still open ends without a commit.
        for (db::Query* q : {tMovitemp_.get(), tParcetemp_.get(), Qy_Produtos_.get(), Qy_Cliente_.get(), Qy_Funciona_.get(),
                             Qy_Arquiteto_.get(), Qy_Ambientes_.get(), Qy_Param_.get(), Qy_Texto_.get(), QY_MOVIMENTO_.get()})
            q->close();
        for (db::Transaction* t : {trans_.get(), Transtemp_.get(), movTrans_.get()})
            if (t->isActive())
                t->rollback();
    });
}

// ---- positioning, as the searches ask ------------------------------------------------------------

bool OrderWindowBase::locateProduct(const QString& code) {
    // Positions Qy_Produtos_ on the product, which product() then reads from. A code that is not a
    // whole number is searched as -1 rather than skipped, so the previous product does not stay
    // open and lend its costs and commission to this item.
    bool ok = false;
    const int number = code.trimmed().toInt(&ok);
    Qy_Produtos_->close();
    Qy_Produtos_->setParam(QStringLiteral("CODIGO"), ok ? number : -1);
    Qy_Produtos_->open();
    return !Qy_Produtos_->isEmpty();
}

// Answers whether the code in Edit5_ is a customer of the register and, as a side effect, leaves
// Qy_Cliente_ on that customer. Some callers want only the side effect and ignore the answer, so
// the query has to be reopened even for a code that is no number.
bool OrderWindowBase::customerLocated() {
    bool ok = false;
    const int number = Edit5_->text().trimmed().toInt(&ok);
    Qy_Cliente_->close();
    Qy_Cliente_->setParam(QStringLiteral("CLI_NUMERO"), ok ? number : -1);
    Qy_Cliente_->open();
    return ok && !Qy_Cliente_->isEmpty();
}

// Opens the document and checks that the user may see it. False covers both a document that does
// not exist, without a message, and one of a seller the user may not see, with a refusal.
bool OrderWindowBase::openStoredDocument(int codigo) {
    QY_MOVIMENTO_->close();
    QY_MOVIMENTO_->setParam(QStringLiteral("CODIGO"), codigo);
    QY_MOVIMENTO_->open();
    if (QY_MOVIMENTO_->isEmpty())
        return false;
    // The dataset is closed again before the refusal is shown, so no later method can read a
    // document the user was denied.
    if (!userMaySeeDocumentOf(QY_MOVIMENTO_->fieldByName(QStringLiteral("VENDEDOR")).asString())) {
        QY_MOVIMENTO_->close();
        shell::refuse(shell::refusal::misspelt);
        return false;
    }
    return true;
}

// Forgets the previously loaded document before trying the new one. If the new one cannot be
// opened, consultedState then has no older state to give out, and the caller's state is remembered
// only after the document is open.
bool OrderWindowBase::openConsultedDocument(int codigo, const DocumentState& consulted, const QSet<QString>& slabsMissing) {
    loadedDocument_.reset();
    if (!openStoredDocument(codigo))
        return false;
    rememberWrittenState(codigo, consulted, slabsMissing);
    return true;
}

// Gives the state only when the document remembered is the one asked for. The caller has to handle
// an empty answer, which means that nothing is known about that document.
std::optional<DocumentState> OrderWindowBase::consultedState(int codigo) const {
    if (loadedDocument_ && loadedDocument_->codigo == codigo)
        return loadedDocument_->state;
    return std::nullopt;
}

// An empty set can mean that no slab was missing or that another document, or none, is loaded.
// Where the difference matters, consultedState tells the two apart.
QSet<QString> OrderWindowBase::slabsMissingWhenConsulted(int codigo) const {
    if (loadedDocument_ && loadedDocument_->codigo == codigo)
        return loadedDocument_->slabsMissing;
    return {};
}

// Reopening loses the current row, so a caller that needs its place in the grid has to locate the
// row again, as postItem does.
void OrderWindowBase::reopenItems() { OrderWorkRows(*Transtemp_).openItems(*tMovitemp_); }

// Posts and commits in one step, in keeping with the rule that closing the window rolls back what
// is left open. A false answer has to stop the caller before it counts the row in the totals.
bool OrderWindowBase::postWorkRow(db::Query& dataset) { return shell::postAndCommit(dataset, *Transtemp_); }

void OrderWindowBase::setSellerToUserWhenRestricted() {
    // A user held to his own documents writes them as their seller, and cannot choose another: the
    // employee his name is, as the register spells it.
    const std::optional<QString> seller = restrictedSeller();
    // Without a restriction the choice in the list is left as it is.
    if (!seller)
        return;
    // The register's spelling is preferred because the list's keys are the register's names. When
    // no employee matches, the name is used as the restriction gives it.
    const std::optional<RegisteredSeller> registered = sellerByName(*trans_, *seller);
    DBLookupComboBox1_->setKeyValue(registered ? registered->name : *seller);
}

void OrderWindowBase::showOverdueInstalments() {
    // A customer's code that is no number counts as having no overdue instalments. The panel's
    // visibility is set either way, so going from a customer with overdue instalments to one
    // without them also hides the panel.
    bool ok = false;
    const int customer = Edit5_->text().trimmed().toInt(&ok);
    const QStringList lines = ok ? overdueInstalmentLines(*trans_, customer, QDate::currentDate()) : QStringList();
    Memo2_->setPlainText(lines.join(QLatin1Char('\n')));
    overduePanel_->setVisible(!lines.isEmpty());
}

void OrderWindowBase::overdueCloseClick() { overduePanel_->setVisible(false); }

void OrderWindowBase::BitBtn3Click() { close(); }

// True means refused, with the message shown and the focus already moved, so the caller just
// returns. The customer is checked before the seller, and when the item may go on Qy_Cliente_ is
// left on the customer.
bool OrderWindowBase::refuseItemWithoutCustomerOrSeller() {
    // A code the search handed back without a customer behind it ("0") starts nothing either.
    if (Edit5_->text().trimmed().isEmpty() || !customerLocated()) {
        ui::Messages::showMessage(QStringLiteral("É Obrigatório Pesquisar um Cliente que Faça Parte do Cadastro..."));
        ui::focusNamedBox(SpeedButton1_);   // the code box is written by the search only
        return true;
    }
    if (DBLookupComboBox1_->keyValue().toString().isEmpty()) {
        ui::Messages::showMessage(QStringLiteral("É Obrigatório O Representante Comercial..."));
        ui::focusNamedBox(DBLookupComboBox1_);
        return true;
    }
    return false;
}

// ---- parameters and the product of the item ------------------------------------------------------

QVariant OrderWindowBase::param(const char* column) const {
    // Gives an invalid value while PARAM is closed or has no row. It reads as empty text, so a
    // setting compared with "1" counts as off instead of failing.
    return Qy_Param_->isActive() && !Qy_Param_->isEmpty() ? Qy_Param_->fieldByName(QString::fromLatin1(column)).value() : QVariant();
}

QString OrderWindowBase::controle() const { return param("CONTROLE").toString(); }

// An option is one letter in the CONTROLE text, and it counts as on when that position holds a V.
bool OrderWindowBase::option(int position) const { return text::flagIs(controle(), position, QLatin1Char('V')); }

// Reads from the product last opened by locateProduct. For an item without one the value is
// invalid: it turns into 0 where a number is asked for, as for the commission, and goes into the
// row's snapshot columns as it is.
QVariant OrderWindowBase::product(const char* column) const {
    return Qy_Produtos_->isActive() && !Qy_Produtos_->isEmpty() ? Qy_Produtos_->fieldByName(QString::fromLatin1(column)).value()
                                                                : QVariant();
}

// Asks for the parameters through trans_ at each use, whereas param() answers from the row fetched
// when the window was shown.
OrderParameters OrderWindowBase::orderParameters() const { return readOrderParameters(*trans_); }

// Mode "2" is what startAlteringQuote sets. With an empty mode no document is being edited, and
// the exits of the discount and architect boxes use that to keep "&Gravar" disabled or to do
// nothing.
bool OrderWindowBase::editing() const {
    return vars_.ModoDocumento == QLatin1String("1") || vars_.ModoDocumento == QLatin1String("2");
}

bool OrderWindowBase::eventFilter(QObject* watched, QEvent* event) {
    // Returning true ends the event here, so neither the field nor the window acts on the same key
    // as well. Qt does not support exceptions that leave an event handler, which is why the work
    // started from here goes through runGuarded.
    const bool escape = event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
    // Escape in a header field takes the architect and his percentage off the document.
    if (escape && (watched == Edit1_ || watched == MaskEdit1_ || watched == Edit2_ || watched == Edit5_ ||
                   watched == DBLookupComboBox1_ || watched == DBLookupComboBox2_)) {
        // Architect and percentage are both cleared before architectChanged runs, so that it finds
        // neither. Calling it between the two would let it work with a percentage that no longer
        // has an architect.
        DBLookupComboBox2_->setKeyValue(QVariant());
        RealEdit16_->SetValue(0);
        ui::runGuarded([this] { architectChanged(); });
        return true;
    }
    // Escape in "Modalidade de Marketing" clears the choice.
    if (escape && watched == DBLookupComboBox3_) {
        DBLookupComboBox3_->setKeyValue(QVariant());
        return true;
    }
    if (watched == Label40_ && event->type() == QEvent::MouseButtonRelease) {
        ui::runGuarded([this] { Label40Click(); });
        return true;
    }
    if (watched == DBGrid1_ && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F5) {
        ui::runGuarded([this] { DBGrid1F5(); });
        return true;
    }
    return ui::Form::eventFilter(watched, event);
}

// ---- the entry line and the running totals -------------------------------------------------------

it::RunningTotals OrderWindowBase::runningTotals() const {
    // Collects the totals from where they live: four from their boxes and two from vars_. The
    // caller changes this copy and hands it to showRunningTotals, which writes it back.
    it::RunningTotals t;
    t.sales = RealEdit10_->Value();
    t.discount = RealEdit13_->Value();
    t.general = RealEdit11_->Value();
    t.commission = RealEdit8_->Value();
    t.baseCommission = vars_.BaseComissao;
    t.totalRt = vars_.TotalRT;
    return t;
}

// This sum holds only the sales and the discount: 1000 less 50 gives 950. The IPI or freight and
// the labour of a stored document are added in storedGeneralTotal.
double OrderWindowBase::generalTotal(double sales, double discount) const { return it::cents(sales - discount); }

void OrderWindowBase::showGeneralTotal(double sales, double discount) { RealEdit11_->SetValue(generalTotal(sales, discount)); }

// Writes back what runningTotals collected, except for the general total, which is worked out
// again from sales and discount so that it cannot drift from the two figures shown above it.
void OrderWindowBase::showRunningTotals(const it::RunningTotals& t) {
    RealEdit10_->SetValue(t.sales);
    RealEdit13_->SetValue(t.discount);
    showGeneralTotal(t.sales, t.discount);
    RealEdit8_->SetValue(t.commission);
    vars_.BaseComissao = t.baseCommission;
    showRtTotal(t.totalRt);
}

// The R.T. total is kept in three places: vars_, the box RealEdit17_ and the label. Changing it
// through this method keeps them alike.
void OrderWindowBase::showRtTotal(double rt) {
    vars_.TotalRT = rt;
    RealEdit17_->SetValue(rt);
    Label39_->setText(text::formatFloat(kRtFormat, rt));
}

void OrderWindowBase::keepStoredReleases() {
    // The document was stored with these figures, released where a limit asked for it; while they
    // stay unchanged no supervisor is asked again (a greater one is checked and released anew).
    releases_.clear();
    // The document itself stands where a supervisor's name would be, for example "documento 123",
    // so a release carried over from the stored document can be told from one given now.
    const QString document = QStringLiteral("documento %1").arg(QY_MOVIMENTO_->fieldByName(QStringLiteral("CODIGO")).asInteger());
    releases_.discountPercent = discountPercentOf(RealEdit13_->Value(), RealEdit10_->Value());
    releases_.discountBy = document;
    releases_.architectPercent = RealEdit16_->Value();
    releases_.architectBy = document;
    // Each item's own discount, on the item's value before it, as the save measures it.
    db::Statement items(*Transtemp_, QStringLiteral("SELECT COD1, TOTAL_VISTA, ICMS, TOTAL_PRAZO FROM X_MOVITEMP "
                                                    "WHERE USUARIO = :USUARIO AND TOTAL_PRAZO < 0"));
    // X_MOVITEMP tells its users' rows apart by USUARIO, so the query is held to this user's own.
    items.bind(QStringLiteral("USUARIO"), shell::workrows::owner());
    items.openCursor();
    while (items.fetch()) {
        const double amount = -items.value(3).toDouble();
        // The value before the discount is rebuilt from the stored total by taking off the item's
        // IPI (ICMS) and adding the discount back. With TOTAL_VISTA 99, ICMS 9 and TOTAL_PRAZO -10
        // the amount is 10 and the value before it 99 - 9 + 10 = 100.
        const double valueBefore = items.value(1).toDouble() - items.value(2).toDouble() + amount;
        releases_.itemPercents.insert(items.value(0).toInt(), itemDiscountPercent(amount, valueBefore));
        releases_.itemDiscounts.insert(items.value(0).toInt(), {amount, valueBefore});
    }
    items.closeCursor();
}

bool OrderWindowBase::startAlteringQuote() {
    // The refusals come first: an order, a document without items, then a user without right 50.
    // Mode "2" is set only after all of them, so a refused call never starts an alteration.
    if (RadioButton2_->isChecked()) {
        ui::Messages::showMessage(QStringLiteral("Trata-se de Pedido, não pode ser alterado"));
        vars_.ModoDocumento.clear();
        return false;
    }
    vars_.TotalParcelas = 0;
    if (OrderWorkRows(*Transtemp_).itemSums().count == 0) {
        ui::Messages::showMessage(QStringLiteral("Não ha Dados à Serem Alterados..."));
        RealEdit11_->SetValue(0);
        BitBtn4_->setEnabled(false);
        return false;
    }
    // Clearing this mark matters to copySelectedItem, which works out an item's R.T. from its
    // total only while DocumentoGravado is not "1".
    vars_.DocumentoGravado.clear();
    DBGrid1_->setEnabled(true);
    if (!shell::userHasPosition(50)) {
        shell::refuse(shell::refusal::misspelt);
        return false;
    }
    vars_.ModoDocumento = QStringLiteral("2");
    // Called for its side effect: it puts Qy_Cliente_ on the document's customer. The answer is
    // not needed here, because the customer is checked again before an item is entered.
    customerLocated();
    setButtons({Edit2_, SpeedButton1_, SpeedButton3_, DBLookupComboBox2_, DBLookupComboBox3_}, true);
    // A user held to his own documents may not hand the document to another seller, so for him the
    // list stays closed.
    DBLookupComboBox1_->setEnabled(!restrictedSeller());
    // Starts the running sums that later item changes add to and take from. They are taken from
    // the R.T. and commission boxes, which showStoredTotals fills for a consulted document.
    vars_.TotalRT = RealEdit6_->Value();
    vars_.BaseComissao = RealEdit8_->Value();
    setButtons({BitBtn1_, BitBtn4_, BitBtn3_, BitBtn5_, BitBtn6_}, false);
    setButtons({BitBtn7_, BitBtn2_, Edit6_, RadioButton2_, RealEdit9_, RealEdit13_, Edit16_, Memo1_, Edit15_}, true);
    RadioButton4_->setEnabled(false);
    // The altered document takes today's date.
    MaskEdit1_->setText(today());
    return true;
}

void OrderWindowBase::focusFirstAlteredBox(std::initializer_list<QWidget*> windowsOwn) {
    // These are the boxes that may receive the focus, not the order in which they are tried;
    // windowsOwn adds those that only one window has. The order is that of the focus chain below.
    QList<QWidget*> enabled{Edit2_, DBLookupComboBox1_, DBLookupComboBox2_, DBLookupComboBox3_, Edit6_, Edit15_,
                            RealEdit9_, RealEdit13_, Edit16_, Memo1_};
    enabled.append(QList<QWidget*>(windowsOwn));
    // A box takes typing when it is enabled, visible and reachable with Tab, and a text box also
    // when it is not read only. The checks are made at the moment of the call, as the seller's
    // list may be disabled for this user.
    const auto takesTyping = [](const QWidget* w) {
        if (!w->isEnabled() || !w->isVisible() || !(w->focusPolicy() & Qt::TabFocus))
            return false;
        if (const auto* line = qobject_cast<const QLineEdit*>(w))
            return !line->isReadOnly();
        if (const auto* memo = qobject_cast<const QPlainTextEdit*>(w))
            return !memo->isReadOnly();
        return true;   // a list to choose from
    };
    // Qt's focus chain is a ring, so the walk ends when it comes back to the window itself. If no
    // box qualifies, the focus stays where it was.
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (enabled.contains(w) && takesTyping(w)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
}

void OrderWindowBase::showStoredTotals() {
    // Needs the stored document open in QY_MOVIMENTO_ and its items already copied into the work
    // rows, because the sales are summed from those rows and not read from the document.
    db::Query& m = *QY_MOVIMENTO_;
    auto f = [&m](const char* name) -> db::Field& { return m.fieldByName(QString::fromLatin1(name)); };
    // The document's R.T. goes both into the item's R.T. box and into the running total.
    const double rt = f("COMISSAO_ARQ").asFloat();
    RealEdit6_->SetValue(rt);
    showRtTotal(rt);
    RealEdit8_->SetValue(f("COMISSAO_VEN").asFloat());
    RealEdit16_->SetValue(f("IND_COMARQ").asFloat());

    // The items as stored give the sales; a document without items has none. "Total Geral:" is the
    // third total, the labour and the items less the discount, each as its box shows it.
    RealEdit10_->SetValue(OrderWorkRows(*Transtemp_).itemSums().totalVista);
    RealEdit12_->SetValue(f("MAODEOBRA").asFloat());
    RealEdit13_->SetValue(f("DESCONTO").asFloat());
    // A negative stored amount is shown as 0, the same limit that storedGeneralTotal applies, so
    // that the box and the general total agree.
    RealEdit23_->SetValue(std::max(0.0, f("IPI").asFloat()));
    RealEdit11_->SetValue(storedGeneralTotal());
    // A document with no sales has no discount rate to show (nothing to divide by).
    RealEdit9_->SetValue(RealEdit10_->Value() != 0 ? RealEdit13_->Value() / RealEdit10_->Value() * 100 : 0);
    showsPostingTotals_ = false;
    // The items as stored carry the architect's R.T. of his percentage stored.
    percentOfItems_ = RealEdit16_->Value();
    // Comes last because it measures the discount and the architect's percentage from the boxes
    // filled above; called earlier, it would record the figures of the document shown before.
    keepStoredReleases();
}

double OrderWindowBase::storedGeneralTotal() const {
    // Each amount is rounded to cents before the sum, so the result equals what a user gets by
    // adding up the boxes. With IPI 20, labour 100, discount 50 and items of 1000 it gives 20 +
    // 100 - 50 + 1000 = 1070.
    db::Query& m = *QY_MOVIMENTO_;
    auto amount = [&m](const char* name) { return it::cents(m.fieldByName(QString::fromLatin1(name)).asFloat()); };
    return it::cents(std::max(0.0, amount("IPI")) + amount("MAODEOBRA") - amount("DESCONTO") +
                     it::cents(OrderWorkRows(*Transtemp_).itemSums().totalVista));
}

void OrderWindowBase::showStoredHeader() {
    // Reads from the open QY_MOVIMENTO_ and fills the header for viewing only: type and payment
    // are locked, and the user goes on with "&Imprimir" or "Al&terar".
    db::Query& m = *QY_MOVIMENTO_;
    auto f = [&m](const char* name) -> db::Field& { return m.fieldByName(QString::fromLatin1(name)); };
    // TIPO "1" is a quote and anything else is shown as an order. TIPO_V applies only to an order:
    // "1" is cash and "2" is instalments.
    const QString tipoV = f("TIPO_V").asString();
    if (f("TIPO").asString() == QLatin1String("1")) {
        RadioButton1_->setChecked(true);
        // A quote has no form of payment, so the choice left from an order shown before has to go.
        uncheck({RadioButton3_, RadioButton4_});
    } else {
        RadioButton2_->setChecked(true);
        if (tipoV == QLatin1String("1"))
            RadioButton3_->setChecked(true);
        else if (tipoV == QLatin1String("2"))
            RadioButton4_->setChecked(true);
    }
    // Copies the stored instalments into the work rows. The copy is committed before the dataset
    // is opened on it, so closing the window cannot roll it back.
    const OrderWorkRows::ReloadedInstalments instalments = OrderWorkRows(*Transtemp_).reloadInstalments(f("CODIGO").asInteger());
    shell::commitOrUndo(*Transtemp_);
    OrderWorkRows(*Transtemp_).openInstalments(*tParcetemp_);
    reloadedInstalments_ = instalments;
    rememberReloadedInstalments(static_cast<int>(f("CODIGO").asInteger()), storedGeneralTotal());

    setButtons({BitBtn6_, BitBtn4_}, true);
    setButtons({RadioButton1_, RadioButton2_, RadioButton3_, RadioButton4_, Button1_}, false);
    Edit1_->setText(QString::number(f("CODIGO").asInteger()));
    MaskEdit1_->setText(text::dateToStr(f("DATA").asDate()));
    // The code has to be in its box before customerLocated is called below, since that method
    // reads it from there.
    Edit5_->setText(f("CODCLI").asString());
    Edit2_->setText(f("NOMCLI").asString());
    customerLocated();
    DBLookupComboBox1_->setKeyValue(f("VENDEDOR").asString());
    DBLookupComboBox2_->setKeyValue(f("ARQUITETO").asString());
    DBLookupComboBox3_->setKeyValue(f("COLOCADOR").asString());
    Memo1_->setPlainText(f("OBS").asString());
    Edit16_->setText(f("PRENTREGA").asString());
}

void OrderWindowBase::copySelectedItem() {
    // Brings the current work row back into the entry boxes, the opposite way to writeEntryLine.
    // The boxes then hold what an alteration of the item starts from.
    db::Query& row = *tMovitemp_;
    auto f = [&row](const char* column) -> db::Field& { return row.fieldByName(QString::fromLatin1(column)); };
    Edit3_->setText(f("DESCRICAO").asString());
    Edit6_->setText(f("DESCRICAO1").asString());
    Edit15_->setText(f("AMBIENTE").asString());
    RealEdit1_->SetValue(f("QTDE").asFloat());
    Edit4_->setText(f("UM").asString());
    Edit17_->setText(f("UN").asString());
    RealEdit2_->SetValue(f("COMPRIMENTO").asFloat());
    RealEdit3_->SetValue(f("LARGURA").asFloat());
    RealEdit4_->SetValue(f("TOTAL_PRAZO").asFloat());
    RealEdit5_->SetValue(f("PRECO_UNIT").asFloat());
    const double total = f("TOTAL_VISTA").asFloat();
    RealEdit7_->SetValue(total);
    // The row has no R.T. of its own to read here, so it is what the total holds beyond price
    // times quantity. An M2 item of 0.5 x 2, quantity 3, price 100 is worth 300 plain; with a
    // total of 330 the R.T. is 30. Items in other units leave the measures out.
    if (vars_.DocumentoGravado != QLatin1String("1") && RealEdit16_->Value() > 0) {
        const double plain = Edit4_->text().trimmed() == QLatin1String("M2")
                                 ? RealEdit3_->Value() * RealEdit2_->Value() * RealEdit5_->Value() * RealEdit1_->Value()
                                 : RealEdit1_->Value() * RealEdit5_->Value();
        RealEdit6_->SetValue(total - plain);
    }
    // Kept as the item's former R.T., which postItem takes out of the running total when the
    // altered item goes back in.
    vars_.RTItemAnterior = RealEdit6_->Value();
    // An empty group becomes empty text, which writeEntryLine turns back into null; a 0 in its
    // place would be stored as a group code.
    Label69_->setText(f("ITEM_SERV").isNull() ? QString() : f("ITEM_SERV").asString());
    // The measures and the adjustment are locked while an item is only selected. DBGrid1F5 opens
    // them again for typing.
    setButtons({RealEdit1_, RealEdit2_, RealEdit3_, RealEdit4_}, false);
}

void OrderWindowBase::DBGrid1F5() {
    if (refuseItemWithoutCustomerOrSeller())
        return;
    db::Query& row = *tMovitemp_;
    if (!row.isActive() || row.isEmpty())
        return;
    // The product is opened again from the row, so that product() answers for this item, and not
    // for the last one entered, when it is confirmed.
    locateProduct(row.fieldByName(QStringLiteral("COD_PRODUTO")).asString());
    Label69_->setText(row.fieldByName(QStringLiteral("ITEM_SERV")).asString());
    setButtons({RealEdit1_, RealEdit2_, RealEdit3_, RealEdit4_, BitBtn13_}, true);
    RealEdit1_->setFocus();
}

bool OrderWindowBase::itemConfirmable() {
    // The checks run in order, and the first that fails shows its message and ends the
    // confirmation. Blanks alone do not count as a description.
    if (Edit3_->text().trimmed().isEmpty()) {
        ui::Messages::showMessage(QStringLiteral("É Necessario Ter Produto..."));
        BitBtn13_->setEnabled(false);
        return false;
    }
    // Only a quote is held to a value above zero; with "Pedido" chosen an item of 0,00 passes.
    if (RealEdit7_->Value() <= 0 && !RadioButton2_->isChecked()) {
        ui::Messages::showMessage(QStringLiteral("Não Pode Ter Lançamento Com Valor 0.00"));
        return false;
    }
    // Each item row carries a date (DATA), so a date that cannot be read has to be put right
    // before the row is written.
    if (!text::parseDate(MaskEdit1_->text()).isValid()) {
        ui::Messages::showMessage(QStringLiteral("Data do documento inválida."));
        MaskEdit1_->setFocus();
        return false;
    }
    return true;
}

db::Query& OrderWindowBase::itemRow(bool altering) {
    // Returns the row ready to be written: the grid's current row when altering, otherwise a new
    // one. Altering with no rows left falls back to a new row, as there is nothing to edit. The
    // change is not stored until postItem posts it.
    db::Query& row = *tMovitemp_;
    if (!row.isActive())
        reopenItems();
    if (altering && !row.isEmpty())
        row.edit();
    else
        OrderWorkRows::append(row);
    return row;
}

void OrderWindowBase::writeEntryLine(db::Query& row, const QDate& date) {
    // Fills the row from the boxes without posting it, so the caller can still add the product's
    // figures and the commission before postItem.
    auto set = [&row](const char* column, const QVariant& value) { row.fieldByName(QString::fromLatin1(column)).setValue(value); };
    const double quantity = RealEdit1_->Value();
    set("I_VENDAS", vars_.ContadorItem);
    set("DATA", date);
    set("DESCRICAO", Edit3_->text());
    set("DESCRICAO1", Edit6_->text());
    set("AMBIENTE", Edit15_->text());
    set("QTDE", quantity);
    // The area passes through the hidden box to be rounded to the decimals option 9 asks for. An
    // item without measures gets an area of 0.
    v_Re7_->SetValue(RealEdit2_->Value() * RealEdit3_->Value() * quantity);
    set("QTDE_M2", v_Re7_->Value());
    set("UM", Edit4_->text());
    set("UN", Edit17_->text());
    set("COMPRIMENTO", RealEdit2_->Value());
    set("LARGURA", RealEdit3_->Value());
    set("PRECO_UNIT", RealEdit5_->Value());
    set("DESCONTO", RealEdit13_->Value());
    set("TOTAL_PRAZO", RealEdit4_->Value());
    // Text that is no number, such as the empty label of an item without a service group, is
    // stored as null.
    bool group = false;
    const int groupCode = Label69_->text().toInt(&group);
    set("ITEM_SERV", group ? QVariant(groupCode) : QVariant());
    // A document that has no number yet leaves PEDIDO null in its rows.
    bool numbered = false;
    const int number = Edit1_->text().trimmed().toInt(&numbered);
    set("PEDIDO", numbered ? QVariant(number) : QVariant());
}

void OrderWindowBase::writeProductSnapshot(db::Query& row) {
    // Copies the product's cost figures into the row as they stand now, so a later change in the
    // register does not alter what the item was sold on. The pairs are the row's column and the
    // product's column, and the names do not always match: PR_ICMS_D takes PERDA. The product has
    // to be located beforehand.
    const std::pair<const char*, const char*> snapshot[] = {{"PR_FRETE", "FRETE"}, {"PR_ICMS_D", "PERDA"},
                                                            {"PR_CUSTO_PRODUCAO", "CUSTO_PRODUCAO"}, {"PR_CUSTO_FIXO", "CUSTO_FIXO"},
                                                            {"PR_CUSTO_INSUMOS", "CUSTO_INSUMOS"}, {"PR_GANHO_LIQ", "GANHO_LIQ"},
                                                            {"PR_CUSTO", "CUSTO"}};
    for (const auto& [column, source] : snapshot)
        row.fieldByName(QString::fromLatin1(column)).setValue(product(source));
}

double OrderWindowBase::writeItemCommission(db::Query& row, double total) {
    // With neither form of payment chosen, as in a quote, no commission is written and 0 is
    // returned for the running totals. Otherwise the choice decides which of the two columns
    // receives it.
    if (!RadioButton3_->isChecked() && !RadioButton4_->isChecked())
        return 0;
    const double commission = it::itemCommission(total, product("COMISSAO1").toDouble());
    row.fieldByName(RadioButton3_->isChecked() ? QStringLiteral("COMISSAO_VISTA") : QStringLiteral("COMISSAO_PRAZO")).setValue(commission);
    return commission;
}

bool OrderWindowBase::showItemAdjustment(const QString& refusal, double value, double total, bool lock) {
    // A refusal leaves both boxes as they were and sends the user back to the adjustment; false
    // tells the caller to stop. The new adjustment and total are shown together, so the one never
    // stands beside an old value of the other.
    if (!refusal.isEmpty()) {
        ui::Messages::showMessage(refusal);
        RealEdit4_->setFocus();
        return false;
    }
    RealEdit4_->SetValue(value);
    RealEdit7_->SetValue(total);
    if (lock)
        setButtons({RealEdit1_, RealEdit2_, RealEdit3_, RealEdit4_}, false);
    return true;
}

bool OrderWindowBase::postItem(db::Query& row, bool altering, double total, double commission, double rt) {
    // The totals change only once the row is committed. If the post fails, the boxes still agree
    // with the rows stored.
    if (!postWorkRow(row))
        return false;
    // For an altered item the former figures in vars_ go in beside the new ones, so the item is
    // replaced and not counted twice. Those former values must be set when the item is selected.
    it::RunningTotals totals = runningTotals();
    if (altering)
        totals.replaceItem(vars_.TotalItemAnterior, total, vars_.ComissaoItemAnterior, commission, vars_.RTItemAnterior, rt);
    else
        totals.addItem(total, commission, rt);
    showRunningTotals(totals);
    showTotalsAfterAChange();
    // The key is read before reopenItems, which loses the current row; locate then puts the grid
    // back on the item. rememberItemDiscount relies on that place when it reads COD1.
    const QVariant key = row.fieldByName(QStringLiteral("COD1")).value();
    reopenItems();
    tMovitemp_->locate(QStringLiteral("COD1"), key);
    return true;
}

void OrderWindowBase::rememberItemDiscount(double surcharge, double total) {
    // Works on the grid's current row, so it belongs after postItem. An adjustment of -10 that
    // leaves a total of 90 is kept as a discount of 10 on 100. An item whose adjustment is no
    // longer negative is removed, so its old discount is not measured again.
    const int key = tMovitemp_->fieldByName(QStringLiteral("COD1")).asInteger();
    if (surcharge < 0)
        releases_.itemDiscounts.insert(key, {-surcharge, total - surcharge});
    else
        releases_.itemDiscounts.remove(key);
}

// Entering the quantity starts the item's valuation over, so an R.T. left from the item selected
// before is dropped.
void OrderWindowBase::RealEdit1Enter() { RealEdit6_->SetValue(0); }

void OrderWindowBase::SpeedButton9Click() {
    // The caption is itself the state: whether the adjustment is a percentage or an amount is read
    // from this text, and showCommon starts it at "%".
    SpeedButton9_->setText(SpeedButton9_->text() == QLatin1String("%") ? QStringLiteral("$") : QStringLiteral("%"));
}

void OrderWindowBase::RealEdit5Exit() {
    // Reformat comes first, so the total is worked out from the price as the box shows it.
    // RealEdit7Exit goes the other way, from the total to the price.
    RealEdit5_->Reformat();
    RealEdit7_->SetValue(enteredValue());
}

double OrderWindowBase::enteredValue() const {
    // An item with a length and a price is valued by area: 0.5 wide, 2 long, quantity 3 at 100
    // gives 300. Without a length it is quantity times price, so 3 at 100 also gives 300.
    const double length = RealEdit2_->Value();
    const double price = RealEdit5_->Value();
    const double quantity = RealEdit1_->Value();
    return length > 0 && price > 0 ? RealEdit3_->Value() * length * quantity * price : quantity * price;
}

void OrderWindowBase::RealEdit7Exit() {
    // Works the unit price back from a typed total with the same rule as enteredValue: 300 for 0.5
    // x 2 and a quantity of 3 divides by 3 and gives 100. A total of zero or below leaves the
    // price alone.
    RealEdit7_->Reformat();
    const double length = RealEdit2_->Value();
    const double total = RealEdit7_->Value();
    const double quantity = RealEdit1_->Value();
    if (total <= 0)
        return;
    // Nothing to divide by leaves the price as it is.
    const double divisor = length > 0 ? RealEdit3_->Value() * length * quantity : quantity;
    if (divisor != 0)
        RealEdit5_->SetValue(total / divisor);
}

// Only the label is shown or hidden; the R.T. total in vars_ stays as it is.
void OrderWindowBase::Label40Click() { Label39_->setVisible(!Label39_->isVisible()); }

// ---- the document discount and the supervisor's release ------------------------------------------

void OrderWindowBase::RealEdit13Enter() { BitBtn2_->setEnabled(false); }

void OrderWindowBase::RealEdit13Exit() {
    // Entering the box disabled "&Gravar", so that nothing is saved with a discount not yet
    // measured. Leaving it measures the discount, shows the percentage, general total and
    // commission, and enables the button again unless a supervisor has to answer first.
    RealEdit13_->Reformat();
    const double discount = RealEdit13_->Value();
    // Left again as the focus goes from here into the open panel's password, for the same discount:
    // nothing new to measure or to say.
    if (Panel6_->isVisible() && discount == discountOnPanel_)
        return;
    BitBtn2_->setEnabled(editing());
    const double sales = RealEdit10_->Value();
    // Rescaled from the items' commission each time: leaving the field again compounds nothing.
    const it::DiscountResult r = it::discountExit(discount, sales, vars_.BaseComissao);
    if (!r.refusal.isEmpty()) {
        ui::Messages::showMessage(r.refusal);
        RealEdit13_->SetValue(0);
        return;
    }
    // Kept in a member because Edit7Exit, which runs later, needs the same base once a discount is
    // released.
    discountedBase_ = r.baseCommission;
    const OrderParameters params = orderParameters();
    RealEdit9_->SetValue(r.percent);
    // Measured on "Total de Vendas:" as shown, the limit in cents: at the limit passes, a cent over
    // asks. The save measures it so again, on the total shown then.
    if (discountNeedsRelease(discount, sales, params)) {
        // Above the ladder's last rung only a supervisor lets the discount stand.
        vars_.TotalAnterior = RealEdit11_->Value();
        // Kept before the commission is cut on the next line, so that giving the discount up in
        // Edit7Exit can put it back.
        vars_.ComissaoAnterior = RealEdit8_->Value();
        // While the supervisor is awaited the commission is shown reduced by redutor[4]. Edit7Exit
        // reads this reduced amount back from the box, so it must not be changed in between.
        RealEdit8_->SetValue(reducedBy(discountedBase_, params.redutor[4]));
        // Set before the focus moves to the password box, because that move can raise this exit
        // again; the test at the top then recognises the same discount and returns.
        discountOnPanel_ = discount;
        Panel6_->setVisible(true);
        Edit7_->clear();
        Edit7_->setFocus();
        // Takes back the enabling done earlier in this method, as the discount is not accepted
        // yet.
        BitBtn2_->setEnabled(false);
        return;
    }
    showGeneralTotal(sales, discount);
    // Without a discount, with osi "1" or in a cash sale the commission is just the rescaled base.
    // In the other cases the percentage goes through the commission ladder, which may cut it
    // further.
    if (discount == 0 || params.osi == QLatin1String("1") || RadioButton3_->isChecked())
        RealEdit8_->SetValue(discountedBase_);
    else
        RealEdit8_->SetValue(editingCommission(r.percent, discountedBase_, discount, discountedBase_, params));
}

void OrderWindowBase::Edit7Exit() {
    // Hiding the panel can take the focus out of its box and bring the program here again. The
    // test stops that second call, and also one raised by closeDatasets, which hides the panel
    // first.
    if (!Panel6_->isVisible())
        return;
    const QString typed = typedPassword(Edit7_);
    // Cleared as soon as it has been read, so the password does not stay in the box whatever the
    // outcome.
    Edit7_->clear();
    const ReleaseAnswer answer = checkReleasePassword(DM()->IBDatabase1(), typed);
    auto giveUp = [this](bool clearPercent) {
        // Without the discount the general total is that of the sales alone (the total before
        // this discount could still carry an earlier one).
        showGeneralTotal(RealEdit10_->Value(), 0);
        // The commission goes back to the amount RealEdit13Exit kept before reducing it.
        RealEdit8_->SetValue(vars_.ComissaoAnterior);
        Panel6_->setVisible(false);
        if (clearPercent)
            RealEdit9_->SetValue(0);
        RealEdit13_->SetValue(0);
        BitBtn2_->setEnabled(true);
    };
    switch (answer.outcome) {
    case ReleaseOutcome::NotFound:
        ui::Messages::showMessage(limittext::notFound);
        giveUp(true);
        return;
    case ReleaseOutcome::NotAuthorised:
        // Yes gives the discount up; no only closes the panel.
        if (ui::Messages::confirm(limittext::discountNotAuthorised)) {
            giveUp(false);
            return;
        }
        // No: the discount stays in its box without a release, so "&Gravar" stays disabled until
        // the discount is left again (and asks for a supervisor again).
        Panel6_->setVisible(false);
        return;
    case ReleaseOutcome::Released:
        break;
    }
    const double sales = RealEdit10_->Value();
    const double discount = RealEdit13_->Value();
    const OrderParameters params = orderParameters();
    showGeneralTotal(sales, discount);
    // Rounded to two decimals for the box and the ladder, while the release recorded below keeps
    // the percentage as discountPercentOf gives it. The two should not be merged, or a release
    // could cover slightly more or less than was asked for.
    const double percent = it::cents(discountPercentOf(discount, sales));
    RealEdit9_->SetValue(percent);
    // The discount may have been set to 0 while the panel was open, and then the plain base
    // applies. Otherwise the last amount passed on is the commission that RealEdit13Exit had
    // already reduced and left in the box.
    RealEdit8_->SetValue(discount == 0 ? discountedBase_
                                       : editingCommission(percent, discountedBase_, discount, RealEdit8_->Value(), params));
    // What the panel asked for, as it was measured: a cent more is asked for again.
    const double released = discountPercentOf(discount, sales);
    releases_.discountPercent = released;
    releases_.discountBy = answer.nome;
    logRelease(QStringLiteral("Desconto"), released, answer, Edit1_->text());
    BitBtn2_->setEnabled(true);
    Panel6_->setVisible(false);
}

void OrderWindowBase::SpeedButton3Click() {
    // The percentage belongs to an architect, so one has to be chosen first. The panel opened here
    // is closed by RealEdit16Exit or, where a release is needed, by Edit29Exit.
    if (DBLookupComboBox2_->keyValue().toString().isEmpty()) {
        ui::Messages::showMessage(limittext::architectRequired);
        ui::focusNamedBox(DBLookupComboBox2_);
        return;
    }
    Panel5_->setVisible(true);
    RealEdit16_->setFocus();
}

void OrderWindowBase::RealEdit16Exit() {
    // With no document being edited there is nothing to apply the percentage to, so only the box
    // is tidied.
    RealEdit16_->Reformat();
    if (vars_.ModoDocumento.isEmpty())
        return;
    // Above the limit the percentage stays in its box but is not applied: both panels stay open,
    // "&Gravar" is disabled and architectChanged waits for Edit29Exit. At or below it, the panel
    // closes and the percentage takes effect at once.
    if (architectPercentNeedsRelease(RealEdit16_->Value(), orderParameters())) {
        Panel19_->setVisible(true);
        BitBtn2_->setEnabled(false);
        Edit29_->setFocus();
        return;
    }
    Panel5_->setVisible(false);
    architectChanged();
    DBLookupComboBox3_->setFocus();
}

void OrderWindowBase::Edit29Exit() {
    // As in Edit7Exit, a call made while the panel is hidden is not an answer and is ignored.
    if (!Panel19_->isVisible())
        return;
    const QString typed = typedPassword(Edit29_);
    const ReleaseAnswer answer = checkReleasePassword(DM()->IBDatabase1(), typed);
    switch (answer.outcome) {
    case ReleaseOutcome::NotFound:
        ui::Messages::showMessage(limittext::notFound);
        // An unknown password does not leave the percentage waiting: it becomes 0, and the steps
        // after the switch apply that.
        RealEdit16_->SetValue(0);
        break;
    case ReleaseOutcome::NotAuthorised:
        // No: nothing changes and both panels stay, for another password ("&Gravar" stays disabled).
        if (!ui::Messages::confirm(limittext::architectNotAuthorised))
            return;
        RealEdit16_->SetValue(0);
        break;
    case ReleaseOutcome::Released:
        // The release is kept with its percentage as well as the name, so that a greater
        // percentage typed later needs a release of its own.
        releases_.architectPercent = RealEdit16_->Value();
        releases_.architectBy = answer.nome;
        logRelease(QStringLiteral("Comissão do arquiteto"), RealEdit16_->Value(), answer, Edit1_->text());
        break;
    }
    // Reached by every outcome except the one that keeps the panels open. By now the percentage is
    // settled, either released or 0, so architectChanged can apply it.
    Panel19_->setVisible(false);
    Panel5_->setVisible(false);
    Edit29_->clear();
    architectChanged();
    // "&Gravar" comes back only when no discount is waiting for its own release, a document is
    // being edited and it has at least one item. Dropping the Panel6_ test would let this answer
    // also unlock a discount nobody has released.
    BitBtn2_->setEnabled(!Panel6_->isVisible() && editing() && OrderWorkRows(*Transtemp_).itemSums().count > 0);
    DBLookupComboBox3_->setFocus();
}

} // namespace orders_products
