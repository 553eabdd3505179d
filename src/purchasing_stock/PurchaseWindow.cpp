/*
 * Runs the window in which quotes and purchase orders are written, searched, approved, converted,
 * received, printed and deleted, for products or for slabs according to kind_. Items are first
 * staged as the user's rows in a work table, which the grid shows through work_; saving collects
 * them with the boxes into a SaveRequest, and loadDocument copies stored items back into the work
 * table. modo_ is empty while a document is only shown, "1" for a new one and "2" for one being
 * altered, and currentCode_ is the document shown, 0 for none. After a save, approval, conversion
 * or receipt, loadDocument rebuilds the window from the database, and that is where the buttons
 * for the next operations are set. The running totals live in the boxes themselves, so a change to
 * items or freight has to pass through setProductsTotal or refreshTotals.
 */
#include "purchasing_stock/PurchaseWindow.h"

#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/ConversionError.h"
#include "platform/text/Format.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Modal.h"
#include "purchasing_stock/U_Pesqentrad.h"
#include "purchasing_stock/U_Pesqforc.h"
#include "purchasing_stock/U_Pesqmatfd.h"
#include "purchasing_stock/U_Relpedfab.h"
#include "registers/SearchWindow.h"
#include "shell/CommitOrUndo.h"
#include "shell/Session.h"
#include "shell/WindowRegistry.h"
#include "shell/TREdit.h"
#include "shell/U_DM.h"
#include "shell/WorkRows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace purchasing_stock {

namespace {

// The INSERT in loadDocument spells this table name out again, and the generator name is repeated
// there and in the constructor. A rename has to reach those places too.
const QString kWorkTable = QStringLiteral("X_AMX_ENTRADA1");
// Shared by the numeric boxes and by the rounding in cents() and slabTotal(), so a computed amount
// is rounded the same way as the box that displays it.
const QString kFormat = QStringLiteral("10.2");

// An amount rounded to cents, as the window's money fields hold it.
double cents(double value) { return roundAsEdit(value, kFormat); }

} // namespace

// Both queries are built on *transaction_, so the class has to declare transaction_ before work_
// and header_: members are initialised in declaration order, whatever the order written here. The
// staging and reading done by this window run in this transaction, while the operations that save,
// approve, convert and delete are handed the database instead.
PurchaseWindow::PurchaseWindow(PurchaseKind kind, QWidget* owner)
    : ui::Form(owner), kind_(kind),
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), db::TransactionParams::readCommitted(),
                                                     db::EndAction::Commit)),
      work_(std::make_unique<db::Query>(*transaction_)), header_(std::make_unique<db::Query>(*transaction_)) {
    const bool slab = kind == PurchaseKind::Slab;
    setObjectName(slab ? QStringLiteral("F_Entradad") : QStringLiteral("F_Entrada"));
    setWindowTitle(slab ? QStringLiteral("Manutenção do Orçamento/Pedido de Compra - [CHAPAS]")
                        : QStringLiteral("Manutenção de Orçamentos e Pedidos de Compra - [PRODUTOS]"));
    setEnterKeys(ui::EnterKeys::Full);
    work_->setObjectName(slab ? QStringLiteral("tMovEntrada1") : QStringLiteral("tMoventrada1"));
    // CODIGO is the key by which an edited or removed work row is found again, so it must be
    // unique across the table and not just within one document.
    work_->setUpdateTable(kWorkTable, {QStringLiteral("CODIGO")});
    // One generator for every writer of the work rows, so that two windows never draw one key.
    work_->setGeneratorField(QStringLiteral("CODIGO"), QStringLiteral("GEN_X_AMX_ENTRADA1_ID"));
    header_->setObjectName(QStringLiteral("Qy_MovEntrada"));
    buildControls();
}

// The queries are closed here, while the transaction they run in still exists, instead of leaving
// that to the order in which the members are destroyed.
PurchaseWindow::~PurchaseWindow() {
    work_->close();
    header_->close();
}

// Builds one layout for both kinds. RealEdit9, RealEdit10 and RealEdit11 are created for slabs
// only; BitBtn1Click and BitBtn3Click test the pointers, so these must stay null in a product
// window.
void PurchaseWindow::buildControls() {
    const bool slab = kind_ == PurchaseKind::Slab;
    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // Push buttons in a Qt dialog are auto-default unless told otherwise, and Enter pressed in
        // a box could then click one of them.
        b->setAutoDefault(false);
        return b;
    };
    auto edit = [this](const char* name, int width = 0) {
        auto* e = new ui::Edit(this);
        e->setObjectName(QString::fromLatin1(name));
        // A width of 0 means no limit, so the box may grow with its layout.
        if (width > 0)
            e->setMaximumWidth(width);
        return e;
    };
    auto number = [this](const char* name) {
        auto* e = new TRealEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->SetFormatSize(kFormat);
        e->SetValue(0);
        e->setMaximumWidth(110);
        return e;
    };

    MaskEdit1 = new ui::MaskEdit(this);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    MaskEdit1->setEditMask(QString::fromLatin1(ui::DateEdit::dateMask));
    MaskEdit1->setMaximumWidth(100);
    Edit1 = edit("Edit1", 90);
    Edit2 = edit("Edit2", 70);
    Edit3 = edit("Edit3");
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    QFont bold = Label3->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    Label3->setFont(bold);
    Label3->setStyleSheet(QStringLiteral("color: navy"));
    BitBtn9 = button("BitBtn9", QStringLiteral("&Aprovar"));

    auto* header = new QGridLayout;
    header->addWidget(new QLabel(QStringLiteral("Data do Orçamento"), this), 0, 0);
    header->addWidget(MaskEdit1, 0, 1);
    header->addWidget(new QLabel(QStringLiteral("Nº"), this), 0, 2);
    header->addWidget(Edit1, 0, 3);
    header->addWidget(Label3, 0, 4, 1, 2);
    header->addWidget(BitBtn9, 0, 6);
    header->addWidget(new QLabel(QStringLiteral("Fornecedor"), this), 1, 0);
    auto* supplier = new QHBoxLayout;
    supplier->addWidget(Edit2);
    supplier->addWidget(Edit3, 1);
    supplier->addWidget(SpeedButton1);
    header->addLayout(supplier, 1, 1, 1, 6);
    header->setColumnStretch(5, 1);

    DBGrid1 = new ui::DbGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    const auto column = registers::searchColumn;
    const QString money = QStringLiteral("#########,0.00");
    // Both kinds share these columns. The slab measures COMP, ALTURA and QTDE_M2 are kept in the
    // work rows but are not listed in the grid.
    DBGrid1->setColumns({column("N_ENTRADA", QStringLiteral("Nº ENTRADA"), 80), column("COD_FOR", QStringLiteral("COD. FORNEC."), 90),
                         column("PRODUTO", QStringLiteral("PRODUTO"), 260),
                         registers::withFormat(column("QTDE", QStringLiteral("QTDE"), 70), money),
                         registers::withFormat(column("VALOR", QStringLiteral("VALOR"), 90), money),
                         column("DATA_ENTRADA", QStringLiteral("DT.  ORÇAMENTO"), 100),
                         column("DATA_LANCAMENTO", QStringLiteral("DATA_LANÇAMENTO"), 110), column("STATUS", QStringLiteral("STATUS"), 60)});
    DBGrid1->setQuery(work_.get());
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);

    BitBtn1 = button("BitBtn1", QStringLiteral("+ Item"));
    BitBtn2 = button("BitBtn2", QStringLiteral("- Item"));
    BitBtn3 = button("BitBtn3", QStringLiteral("OK"));
    Edit6 = edit("Edit6");
    RealEdit1 = number("RealEdit1");
    RealEdit2 = number("RealEdit2");
    RealEdit2->SetMaxIntegerDigits(kStockDigits);   // ENTRADA1.QTDE: NUMERIC(9,2)
    Edit7 = edit("Edit7", 50);
    auto* entry = new QGridLayout;
    entry->addWidget(BitBtn1, 0, 0);
    entry->addWidget(BitBtn2, 1, 0);
    entry->addWidget(new QLabel(QStringLiteral("Produto"), this), 0, 1);
    entry->addWidget(Edit6, 1, 1);
    entry->addWidget(new QLabel(slab ? QStringLiteral("Custo") : QStringLiteral("Custo Unitário"), this), 0, 2);
    entry->addWidget(RealEdit1, 1, 2);
    entry->addWidget(new QLabel(QStringLiteral("Qtde:"), this), 0, 3);
    entry->addWidget(RealEdit2, 1, 3);
    // The next free grid column: a label goes in row 0 at col, its box in row 1 at the same col,
    // and the box's call advances it. For products "UN" falls in column 4 and "OK" in 5; for slabs
    // the three measures take 4 to 6, which moves "UN" to 7 and "OK" to 8.
    int col = 4;
    if (slab) {
        RealEdit9 = number("RealEdit9");
        RealEdit10 = number("RealEdit10");
        for (TRealEdit* measure : {RealEdit9, RealEdit10})   // the area reaches the product's stock
            measure->SetMaxIntegerDigits(kStockDigits);
        RealEdit11 = number("RealEdit11");
        entry->addWidget(new QLabel(QStringLiteral("Comp."), this), 0, col);
        entry->addWidget(RealEdit9, 1, col++);
        entry->addWidget(new QLabel(QStringLiteral("Altura"), this), 0, col);
        entry->addWidget(RealEdit10, 1, col++);
        entry->addWidget(new QLabel(QStringLiteral("Total"), this), 0, col);
        entry->addWidget(RealEdit11, 1, col++);
    }
    entry->addWidget(new QLabel(QStringLiteral("UN"), this), 0, col);
    entry->addWidget(Edit7, 1, col++);
    entry->addWidget(BitBtn3, 1, col);
    // Tab goes along the item's line as it reads, "OK" last: made before the boxes, it was skipped.
    QList<QWidget*> line{Edit6, RealEdit1, RealEdit2};
    if (slab)
        line << RealEdit9 << RealEdit10 << RealEdit11;
    line << Edit7 << BitBtn3;
    // setTabOrder links two widgets at a time, so the chain is made pair by pair and the loop
    // starts at the second one. Calling it out of sequence would break links made before.
    for (qsizetype i = 1; i < line.size(); ++i)
        QWidget::setTabOrder(line[i - 1], line[i]);
    entry->setColumnStretch(1, 1);
    // These two boxes only display the chosen material. What gets stored is read from material_ in
    // BitBtn3Click, so a text put here by other means would not reach the work row.
    Edit6->setReadOnly(true);
    Edit7->setReadOnly(true);

    CheckBox1 = new QCheckBox(QStringLiteral("C/Frete"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    RealEdit3 = number("RealEdit3");
    RealEdit5 = number("RealEdit5");
    RealEdit6 = number("RealEdit6");
    RealEdit7 = number("RealEdit7");
    RealEdit8 = number("RealEdit8");
    RealEdit4 = number("RealEdit4");
    DBLookupComboBox1 = new QComboBox(this);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    // Hidden, yet still in use: firstShow fills it, loadDocument selects the document's freight
    // type in it, and saving and approving read its current text. Removing it would lose the
    // freight type.
    DBLookupComboBox1->setVisible(false);
    Edit4 = edit("Edit4");
    Edit5 = edit("Edit5");
    Edit4->setMaxLength(100);
    Edit5->setMaxLength(100);
    auto* totals = new QGridLayout;
    totals->addWidget(CheckBox1, 0, 0);
    totals->addWidget(new QLabel(QStringLiteral("Valor do Frete:"), this), 0, 1);
    totals->addWidget(RealEdit3, 0, 2);
    totals->addWidget(new QLabel(QStringLiteral("Impostos-Frete:"), this), 0, 3);
    totals->addWidget(RealEdit5, 0, 4);
    totals->addWidget(new QLabel(QStringLiteral("Outros:"), this), 0, 5);
    totals->addWidget(RealEdit6, 0, 6);
    totals->addWidget(new QLabel(QStringLiteral("Total - Frete:"), this), 1, 1);
    totals->addWidget(RealEdit7, 1, 2);
    totals->addWidget(new QLabel(QStringLiteral("Total Produtos:"), this), 1, 3);
    totals->addWidget(RealEdit8, 1, 4);
    totals->addWidget(new QLabel(QStringLiteral("Valor Total"), this), 1, 5);
    totals->addWidget(RealEdit4, 1, 6);
    totals->addWidget(new QLabel(QStringLiteral("Prazo Pgto:"), this), 2, 0);
    totals->addWidget(Edit4, 2, 1, 1, 6);
    totals->addWidget(new QLabel(QStringLiteral("Cond. Pgto:"), this), 3, 0);
    totals->addWidget(Edit5, 3, 1, 1, 6);
    totals->addWidget(DBLookupComboBox1, 4, 0);

    BitBtn12 = button("BitBtn12", QStringLiteral("Con&verter em Pedido"));
    BitBtn11 = button("BitBtn11", QStringLiteral("&En&trada"));
    BitBtn18 = button("BitBtn18", QStringLiteral("&Observações"));
    BitBtn19 = button("BitBtn19", QStringLiteral("&Imprimir"));
    BitBtn4 = button("BitBtn4", QStringLiteral("&Incluir"));
    Bt_Alterar = button("Bt_Alterar", QStringLiteral("&Alterar"));
    BitBtn5 = button("BitBtn5", QStringLiteral("&Excluir"));
    BitBtn6 = button("BitBtn6", QStringLiteral("&Gravar"));
    BitBtn7 = button("BitBtn7", QStringLiteral("&Cancelar"));
    BitBtn8 = button("BitBtn8", QStringLiteral("&Pesquisa"));
    BitBtn10 = button("BitBtn10", QStringLiteral("&Sair"));
    auto* documentRow = new QHBoxLayout;
    for (QPushButton* b : {BitBtn12, BitBtn11, BitBtn18, BitBtn19})
        documentRow->addWidget(b);
    documentRow->addStretch(1);
    auto* toolbar = new QHBoxLayout;
    for (QPushButton* b : {BitBtn4, Bt_Alterar, BitBtn5, BitBtn6, BitBtn7, BitBtn8, BitBtn10})
        toolbar->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(entry);
    layout->addLayout(totals);
    layout->addLayout(documentRow);
    body_ = new QVBoxLayout;
    layout->addLayout(body_);
    layout->addLayout(toolbar);
    resize(980, 640);

    // At start only the date, the grid, "&Incluir", "&Pesquisa", "&Sair" and "&Observações" are open.
    for (QWidget* w : findChildren<QWidget*>()) {
        // findChildren also returns the inner widgets of composite controls, such as the grid's
        // viewport. Those are skipped because a child disabled explicitly stays disabled when its
        // parent is enabled again, which would leave the grid dead after the next loop.
        if (w->parentWidget() != this || qobject_cast<QLabel*>(w))
            continue;
        w->setEnabled(false);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{MaskEdit1, DBGrid1, BitBtn4, BitBtn8, BitBtn10, BitBtn18})
        w->setEnabled(true);

    connectGuarded(BitBtn4, &QPushButton::clicked, [this] { BitBtn4Click(); });
    connectGuarded(SpeedButton1, &QToolButton::clicked, [this] { SpeedButton1Click(); });
    connectGuarded(BitBtn1, &QPushButton::clicked, [this] { BitBtn1Click(); });
    connectGuarded(BitBtn2, &QPushButton::clicked, [this] { BitBtn2Click(); });
    connectGuarded(BitBtn3, &QPushButton::clicked, [this] { BitBtn3Click(); });
    connectGuarded(BitBtn6, &QPushButton::clicked, [this] { BitBtn6Click(); });
    connectGuarded(BitBtn7, &QPushButton::clicked, [this] { BitBtn7Click(); });
    connectGuarded(BitBtn8, &QPushButton::clicked, [this] { BitBtn8Click(); });
    connectGuarded(Bt_Alterar, &QPushButton::clicked, [this] { Bt_AlterarClick(); });
    connectGuarded(BitBtn9, &QPushButton::clicked, [this] { BitBtn9Click(); });
    connectGuarded(BitBtn12, &QPushButton::clicked, [this] { BitBtn12Click(); });
    connectGuarded(BitBtn11, &QPushButton::clicked, [this] { BitBtn11Click(); });
    connectGuarded(BitBtn5, &QPushButton::clicked, [this] { BitBtn5Click(); });
    connectGuarded(BitBtn19, &QPushButton::clicked, [this] { BitBtn19Click(); });
    connectGuarded(BitBtn18, &QPushButton::clicked, [this] { observacoesClick(); });
    connectGuarded(BitBtn10, &QPushButton::clicked, [this] { close(); });
    connectGuarded(CheckBox1, &QCheckBox::clicked, [this] { CheckBox1Click(); });
    connectGuarded(DBGrid1, &ui::DbGrid::cellClicked, [this] { DBGrid1Click(); });
    (slab ? RealEdit10 : RealEdit2)->OnExit = [this] { measuresLeft(); };
    // "Total" shows what "OK" stores whichever measure was changed last.
    if (slab)
        for (TRealEdit* e : {RealEdit2, RealEdit9})
            e->OnExit = [this, e] {
                // The box is reformatted before the total reads it, so the total is worked out
                // from the text the user is left looking at.
                e->Reformat();
                showSlabTotal();
            };
    // Each freight value recomputes the totals when it is left, taxes included, so that the totals
    // shown and printed always add up.
    for (TRealEdit* e : {RealEdit3, RealEdit5, RealEdit6})
        e->OnExit = [this, e] {
            e->Reformat();
            freightLeft();
        };
}

// Prepares what does not depend on a document: today's date, the option flags and the list of
// freight types. Only the slab window empties and opens the work rows here; in a product window
// work_ may still be closed later on, which is why other methods test isActive() before using it.
void PurchaseWindow::firstShow() {
    MaskEdit1->setText(text::dateToStr(QDate::currentDate()));
    readOptions();
    // Cleared first so that running this again does not list the freight types twice.
    DBLookupComboBox1->clear();
    db::Statement st(*transaction_, QStringLiteral("SELECT DESCRICAO FROM FRETE ORDER BY DESCRICAO"));
    st.openCursor();
    while (st.fetch())
        DBLookupComboBox1->addItem(st.value(0).toString());
    st.closeCursor();
    if (kind_ == PurchaseKind::Slab)
        clearWorkRows();
}

// Reads the option string whose characters are flags picked by position: BitBtn6Click looks at
// position 4 and BitBtn19Click at position 1. With no row in PARAM the string is empty.
void PurchaseWindow::readOptions() {
    db::Statement st(*transaction_, QStringLiteral("SELECT FIRST 1 CONTROLE FROM PARAM"));
    st.openCursor();
    controle_ = st.fetch() ? st.value(0).toString() : QString();
    st.closeCursor();
}

// The user's work rows emptied and listed again (kept by the next commit of the window).
void PurchaseWindow::clearWorkRows() {
    // The query is closed before its rows are deleted and opened again after the commit, so the
    // grid is refilled from the emptied table and does not go on showing rows that are gone.
    work_->close();
    shell::workrows::clear(*transaction_, kWorkTable);
    shell::commitOrUndo(*transaction_);
    shell::workrows::open(*work_, kWorkTable, QStringLiteral("CODIGO"));
}

// Reads a box without ever failing on its text: whatever does not convert counts as 0, so a
// half-typed amount cannot interrupt a recalculation. Callers that need a positive number must
// test for it, as measuresLeft and BitBtn3Click do. Exceptions of other types still pass through.
double PurchaseWindow::entryValue(TRealEdit* e) const {
    try {
        return e->GetValue();
    } catch (const text::ConversionError&) {
        return 0;
    }
}

// RealEdit8 is a running total: BitBtn3Click adds an item to it, BitBtn2Click takes one away, and
// loadDocument sets it afresh from the items. Going through here keeps the grand total in step
// with it.
void PurchaseWindow::setProductsTotal(double total) {
    RealEdit8->SetValue(cents(total));
    refreshTotals();
}

// Derives both totals from the boxes. With freight 100.00, taxes 12.50 and others 7.50, the
// freight total is 120.00; with products at 1000.00 the grand total becomes 1120.00. The sum is
// rounded once, and that same rounded figure is both shown and added, so the printed totals agree.
void PurchaseWindow::refreshTotals() {
    const double freight = cents(entryValue(RealEdit3) + entryValue(RealEdit5) + entryValue(RealEdit6));
    RealEdit7->SetValue(freight);
    RealEdit4->SetValue(cents(entryValue(RealEdit8) + freight));
}

// Starts a new document. The previous work rows are dropped and committed before the supplier
// search opens, so closing that search without a choice still leaves an empty new document with
// blank supplier boxes. With currentCode_ at 0, the handlers that alter, approve, convert, receive
// or delete return at once.
void PurchaseWindow::BitBtn4Click() {
    modo_ = QStringLiteral("1");
    currentCode_ = 0;   // a new document: nothing is attached to another one meanwhile
    header_->close();
    clearWorkRows();
    // The freight boxes are not opened here; CheckBox1Click does that when freight is ticked.
    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton1, BitBtn1, BitBtn6, BitBtn7, Edit4, Edit5, DBLookupComboBox1, CheckBox1})
        w->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{BitBtn4, BitBtn5, BitBtn18, BitBtn19})
        w->setEnabled(false);
    Label3->clear();
    for (ui::Edit* e : {Edit1, Edit2, Edit3, Edit4, Edit5})
        e->clear();
    for (TRealEdit* e : {RealEdit3, RealEdit5, RealEdit6, RealEdit7, RealEdit8, RealEdit4})
        e->SetValue(0);
    chooseSupplier();
    MaskEdit1->setFocus(Qt::TabFocusReason);   // the document's first box, not the button after "&Incluir"
}

void PurchaseWindow::SpeedButton1Click() { chooseSupplier(); }

// Each kind has its own search dialog, used through the common SupplierSearch base. Both "..." and
// a new document come through here.
void PurchaseWindow::chooseSupplier() {
    std::unique_ptr<SupplierSearch> search;
    if (kind_ == PurchaseKind::Slab)
        search = std::make_unique<TF_Pesqforc>(this);
    else
        search = std::make_unique<TF_Pesqford>(this);
    ui::execModal(*search);
    const QVariantMap row = search->chosenRow();
    if (row.isEmpty())
        return;   // closed without a choice: the supplier stays as it was
    Edit2->setText(QString::number(row.value(QStringLiteral("CODIGO")).toInt()));
    Edit3->setText(row.value(QStringLiteral("RAZAO")).toString());
    // Called after both supplier boxes are filled, and not at all when the search was closed
    // without a choice, so code reacting to it can read the boxes.
    supplierChosen();
}

// Chooses a material and fills the entry line with a proposal. Nothing is written until
// BitBtn3Click, so the price and quantity can still be changed or the line abandoned.
void PurchaseWindow::BitBtn1Click() {
    std::unique_ptr<MaterialSearch> search;
    if (kind_ == PurchaseKind::Slab)
        search = std::make_unique<TF_Pesqmatfd>(this);
    else
        search = std::make_unique<TF_Pesqmatf>(this);
    ui::execModal(*search);
    const QVariantMap row = search->chosenRow();
    if (row.isEmpty())
        return;
    // The whole row is kept because BitBtn3Click later takes the code, manufacturer code,
    // description and PLCON values from it, most of which have no box on the window.
    material_ = row;
    const int code = row.value(QStringLiteral("CODIGO")).toInt();
    // The price is looked up for this supplier and material together, so the supplier should be
    // chosen beforehand; a blank supplier box is looked up as code 0. If a last price is found,
    // say 12.50, it is proposed even when the material's CUSTO differs; CUSTO is used only when
    // there is none.
    const std::optional<double> last = lastPrice(*transaction_, Edit2->text().toInt(), code);
    Edit6->setText(row.value(QStringLiteral("DESCRICAO")).toString());
    RealEdit1->SetValue(last ? *last : row.value(QStringLiteral("CUSTO")).toDouble());
    RealEdit2->SetValue(1);
    Edit7->setText(row.value(QStringLiteral("UN")).toString());
    for (QWidget* w : std::initializer_list<QWidget*>{RealEdit1, RealEdit2, BitBtn3})
        w->setEnabled(true);
    if (RealEdit9) {
        RealEdit9->setEnabled(true);
        RealEdit10->setEnabled(true);
    }
    BitBtn4->setEnabled(false);
    RealEdit1->setFocus();
}

// Runs when the last measure is left: the quantity for products, RealEdit10 for slabs. For slabs
// the quantity test is replaced by showSlabTotal, which requires all three measures to be above
// zero. A valid line opens "OK"; otherwise the user is told and sent back to the quantity.
void PurchaseWindow::measuresLeft() {
    const double qtde = entryValue(RealEdit2);
    bool valid = qtde > 0;
    if (kind_ == PurchaseKind::Slab) {
        RealEdit10->Reformat();
        valid = showSlabTotal();
    } else {
        RealEdit2->Reformat();
    }
    if (valid) {
        BitBtn3->setEnabled(true);
        return;
    }
    ui::Messages::showMessage(QStringLiteral("Quantidade Invalida"));
    RealEdit2->setFocus();
}

// Returns whether the three measures are all positive. When one is missing, the total box is left
// as it was and is not set to zero, so callers should rely on the result and not on the box.
bool PurchaseWindow::showSlabTotal() {
    const bool measured = entryValue(RealEdit2) > 0 && entryValue(RealEdit9) > 0 && entryValue(RealEdit10) > 0;
    if (measured)
        RealEdit11->SetValue(slabTotal());
    return measured;
}

// The total area of the pieces, rounded once at the end. For 1.85 by 0.75 and 4 pieces the product
// is 5.55; rounding one piece first would give 1.39 and then 5.56. Display and storage both use
// this method, so they cannot drift apart.
double PurchaseWindow::slabTotal() const {
    return roundAsEdit(entryValue(RealEdit9) * entryValue(RealEdit10) * entryValue(RealEdit2), kFormat);
}

// Turns the entry line into a work row and adds its value to the products total. The stored
// document is not touched here; that waits for BitBtn6Click.
void PurchaseWindow::BitBtn3Click() {
    if (material_.isEmpty())
        return;
    // The item is checked as it stands now, whatever was typed after leaving the measures.
    const double qtde = entryValue(RealEdit2), valor = entryValue(RealEdit1);
    const double comp = RealEdit9 ? entryValue(RealEdit9) : 0, altura = RealEdit10 ? entryValue(RealEdit10) : 0;
    const bool slab = kind_ == PurchaseKind::Slab;
    // A price of 0 is accepted and a negative one is not. The comparisons are written as !(x > 0)
    // so that a value that is not a number is refused as well. Length and height are checked for
    // slabs only, since for products they are simply 0.
    if (!(qtde > 0) || valor < 0 || (slab && !(comp > 0 && altura > 0))) {
        ui::Messages::showMessage(QStringLiteral("Quantidade Invalida"));
        RealEdit2->setFocus();
        return;
    }
    PurchaseItem item;
    item.qtde = qtde;
    item.valor = valor;
    if (slab) {
        item.qtdeM2 = slabTotal();
        RealEdit11->SetValue(item.qtdeM2);
    }
    // A product window can reach this point with the query still closed, and a row cannot be
    // appended until it is open.
    if (!work_->isActive())
        shell::workrows::open(*work_, kWorkTable, QStringLiteral("CODIGO"));
    shell::workrows::append(*work_);
    auto set = [this](const char* field, const QVariant& value) { work_->fieldByName(QString::fromLatin1(field)).setValue(value); };
    // A new document has no number yet, so N_ENTRADA is left unset in its rows and is not written
    // as 0.
    if (!Edit1->text().trimmed().isEmpty())
        set("N_ENTRADA", Edit1->text().trimmed().toInt());
    set("COD_FOR", Edit2->text().toInt());
    set("FORNECEDOR", Edit3->text());
    set("COD_PRO", material_.value(QStringLiteral("CODIGO")));
    set("N_FABRICANTE", material_.value(QStringLiteral("C_FABRICANTE")));
    set("PRODUTO", material_.value(QStringLiteral("DESCRICAO")));
    bool dateOk = false;
    const QDate date = text::parseDate(MaskEdit1->text(), &dateOk);
    // A date that does not parse leaves the field unset. The item is still accepted at this stage,
    // because the document date is checked when saving.
    if (dateOk)
        set("DATA_ENTRADA", date);
    set("DATA_LANCAMENTO", QDate::currentDate());
    set("QTDE", qtde);
    set("VALOR", valor);
    set("PLCON_H", material_.value(QStringLiteral("CODIGO_PC")));
    set("PLCON_D", material_.value(QStringLiteral("DESCRI_PC")));
    set("TIPO", QStringLiteral("1"));
    if (slab) {
        set("COMP", comp);
        set("ALTURA", altura);
        set("QTDE_M2", item.qtdeM2);
    }
    // If the row cannot be stored, the pending insert is cancelled so that it does not linger in
    // the grid. The return comes before the total and the buttons change, so the typed line is
    // still there for another try.
    if (!shell::postAndCommit(*work_, *transaction_)) {
        work_->cancel();
        return;
    }
    BitBtn4->setEnabled(false);
    BitBtn3->setEnabled(false);
    // Added after the commit has succeeded, so the total counts stored rows only. BitBtn2Click
    // subtracts the same itemValue, which makes removing an item undo exactly what adding it did;
    // a change to one side needs the other.
    setProductsTotal(entryValue(RealEdit8) + itemValue(kind_, item));
    BitBtn1->setFocus();
}

// "- Item" is opened by clicking the grid, and only while a stored document is being altered and
// there are rows to remove. In the other modes the click changes nothing.
void PurchaseWindow::DBGrid1Click() {
    if (modo_ == QLatin1String("2"))
        BitBtn2->setEnabled(work_->isActive() && !work_->isEmpty());
}

void PurchaseWindow::BitBtn2Click() {
    if (!work_->isActive() || work_->isEmpty())
        return;
    // The amounts are copied out before the removal, because afterwards the query no longer stands
    // on the removed row. They have to include the area, as the slab's value was added with it.
    PurchaseItem item;
    item.qtde = work_->fieldByName(QStringLiteral("QTDE")).asFloat();
    item.valor = work_->fieldByName(QStringLiteral("VALOR")).asFloat();
    item.qtdeM2 = work_->fieldByName(QStringLiteral("QTDE_M2")).asFloat();
    work_->remove();
    // When the deletion cannot be committed the total is left alone, since the item still counts.
    if (!shell::commitOrUndo(*transaction_, shell::kDeleteFailed))
        return;
    setProductsTotal(entryValue(RealEdit8) - itemValue(kind_, item));
    if (work_->isEmpty())
        BitBtn2->setEnabled(false);
}

// Unticking freight zeroes its three values and clears the type before a single recalculation, so
// amounts in disabled boxes cannot remain in the grand total. With index -1 the combo's text is
// empty, and that is what a save then records as the freight type.
void PurchaseWindow::CheckBox1Click() {
    const bool on = CheckBox1->isChecked();
    for (TRealEdit* e : {RealEdit3, RealEdit5, RealEdit6})
        e->setEnabled(on);
    if (on)
        return;
    for (TRealEdit* e : {RealEdit3, RealEdit5, RealEdit6})
        e->SetValue(0);
    DBLookupComboBox1->setCurrentIndex(-1);
    refreshTotals();
}

void PurchaseWindow::freightLeft() { refreshTotals(); }

// Collects the work rows as items for saving and for the total in loadDocument. Cells are read by
// row number, so the grid's selected row is not used as a cursor. A closed query gives an empty
// list, and an unset field becomes 0, an empty text or an invalid date.
QList<PurchaseItem> PurchaseWindow::workItems() {
    QList<PurchaseItem> items;
    if (!work_->isActive())
        return items;
    // Rows are fetched on demand, so without this the count could cover just those already read,
    // and a long document would be saved with items missing.
    work_->fetchAll();
    for (int row = 0; row < work_->rowCount(); ++row) {
        auto v = [&](const char* field) { return work_->valueAt(row, work_->fieldByName(QString::fromLatin1(field)).index()); };
        PurchaseItem i;
        i.codPro = v("COD_PRO").toInt();
        i.produto = v("PRODUTO").toString();
        i.nFabricante = v("N_FABRICANTE").toString();
        i.dataLancamento = v("DATA_LANCAMENTO").toDate();
        i.qtde = v("QTDE").toDouble();
        i.valor = v("VALOR").toDouble();
        i.tipo = v("TIPO").toString();
        i.plconH = v("PLCON_H").toString();
        i.plconD = v("PLCON_D").toString();
        i.comp = v("COMP").toDouble();
        i.altura = v("ALTURA").toDouble();
        i.qtdeM2 = v("QTDE_M2").toDouble();
        items << i;
    }
    return items;
}

// Saves in a fixed order: gather the boxes and items, validate, ask whether to store as an order,
// write, then show the result as loaded from the database. Any return before the write succeeds
// keeps modo_ and the work rows, so the user can correct and save again.
void PurchaseWindow::BitBtn6Click() {
    if (modo_.isEmpty())
        return;
    SaveRequest r;
    r.kind = kind_;
    // Code 0 tells saveDocument that the document is new; otherwise the code names the one to
    // replace.
    r.code = modo_ == QLatin1String("1") ? 0 : currentCode_;
    // An alteration with no document behind it would carry code 0 and be stored as a new document,
    // so it stops here.
    if (modo_ != QLatin1String("1") && currentCode_ == 0)
        return;
    bool numbered = false;
    const int typed = Edit1->text().trimmed().toInt(&numbered);
    // The number is passed on only when the box holds a whole number; a blank box leaves nEntrada
    // unset, which is not the same as number 0.
    if (numbered)
        r.nEntrada = typed;
    r.header.codFor = Edit2->text().toInt();
    r.header.fornecedor = Edit3->text();
    bool dateOk = false;
    r.header.dataEntrada = text::parseDate(MaskEdit1->text(), &dateOk);
    // Whatever the parser returned for a bad date is replaced by a null QDate, so that validation
    // sees a missing date and not a wrong one.
    if (!dateOk)
        r.header.dataEntrada = QDate();
    r.header.frete = entryValue(RealEdit3);
    r.header.impostos = entryValue(RealEdit5);
    r.header.outros = entryValue(RealEdit6);
    r.header.tipoFrete = DBLookupComboBox1->currentText();
    r.header.prazo = Edit4->text();
    r.header.condicao = Edit5->text();
    r.items = workItems();
    r.userName = shell::currentUser().nome;

    // Every input is checked before anything is written; a refusal keeps the document as typed.
    try {
        validateSave(r);
    } catch (const PurchaseRefusal& refusal) {
        ui::Messages::showMessage(refusal.text());
        // The supplier boxes are written by the search only: the focus goes to the search.
        if (refusal.box() == PurchaseRefusal::Box::Supplier)
            ui::focusNamedBox(SpeedButton1);
        else if (refusal.box() == PurchaseRefusal::Box::DocumentDate)
            ui::focusNamedBox(MaskEdit1);
        return;
    }
    // Asked only for a new document and only when the option at position 4 is 'V'. It comes after
    // validation, so the user is not asked about a document that would be refused anyway.
    if (r.code == 0 && text::flagIs(controle_, 4, QLatin1Char('V')))
        r.asOrder = ui::Messages::confirm(QStringLiteral("Gravar este oçamento, já convertido em pedido?"));
    int code = 0;
    try {
        code = saveDocument(DM()->IBDatabase1(), r);
    } catch (const PurchaseRefusal& refusal) {
        ui::Messages::showMessage(refusal.text());
        return;
    } catch (const db::Error& e) {
        ui::Messages::error(shell::kWriteFailed, {}, e.message());
        return;
    }
    // Editing is closed before the reload because loadDocument returns early if the document can
    // no longer be found, and the window must not remain open for writing in that case.
    for (QWidget* w : std::initializer_list<QWidget*>{BitBtn1, BitBtn6, BitBtn7, Bt_Alterar, DBLookupComboBox1, Edit4, Edit5,
                                                      BitBtn5, CheckBox1, RealEdit3, RealEdit5, RealEdit6, BitBtn2})
        w->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{BitBtn4, BitBtn18, BitBtn19})
        w->setEnabled(true);
    // loadDocument sets both of these as well, but not on its early return. Setting them here
    // means a saved document is never left in writing mode, where a second save could store it
    // again.
    modo_.clear();
    currentCode_ = code;
    // The document as stored, its state and what may be done with it next, without a search.
    loadDocument(code);
}

// Abandons the writing. Only work rows have been stored up to this point, so clearing them is
// enough and the saved document needs no undoing. currentCode_ is kept, and the boxes are not
// reset.
void PurchaseWindow::BitBtn7Click() {
    clearWorkRows();
    for (QWidget* w : std::initializer_list<QWidget*>{BitBtn1, BitBtn2, BitBtn3, BitBtn5, BitBtn6, BitBtn7, Bt_Alterar, CheckBox1,
                                                      DBLookupComboBox1, RealEdit3, RealEdit5, RealEdit6, Edit4, Edit5})
        w->setEnabled(false);
    BitBtn4->setEnabled(true);
    BitBtn19->setEnabled(true);
    modo_.clear();
}

// Choosing a document here also ends any writing in progress, because loadDocument clears modo_
// and replaces the work rows.
void PurchaseWindow::BitBtn8Click() {
    BitBtn19->setEnabled(true);
    std::unique_ptr<DocumentSearch> search;
    if (kind_ == PurchaseKind::Slab)
        search = std::make_unique<TF_Pesqentrad>(this);
    else
        search = std::make_unique<TF_Pesqentra>(this);
    ui::execModal(*search);
    // Closed without a choice: the window keeps the document it showed, items included.
    if (search->chosenCode() > 0)
        loadDocument(search->chosenCode());
}

// Shows a stored document and sets the buttons its state allows. The kind condition is part of the
// query, so a product document's code is not found from the slab window, or the reverse. When
// nothing is found the boxes, items and currentCode_ stay as they were; only header_ is closed.
void PurchaseWindow::loadDocument(int code) {
    header_->close();
    header_->setSql(QStringLiteral("Select * from ENTRADA Where CODIGO = :C AND ") + kindCondition(kind_));
    header_->setParam(QStringLiteral("C"), code);
    header_->open();
    if (header_->isEmpty()) {
        header_->close();
        ui::Messages::showMessage(QStringLiteral("Documento não encontrado: pode ter sido excluído em outra estação."));
        return;
    }
    modo_.clear();
    currentCode_ = code;
    auto h = [this](const char* field) { return header_->fieldByName(QString::fromLatin1(field)).value(); };

    // The document's items become the user's work rows, in one commit.
    work_->close();
    shell::workrows::clear(*transaction_, kWorkTable);
    // In ENTRADA1 the column N_ENTRADA holds the code of the document in ENTRADA, hence the same
    // :C as above. Each copied row draws a new key from the generator that work_ also uses, so it
    // cannot clash with rows of other users, and DATA_MOVIMENTO becomes DATA_LANCAMENTO. A column
    // added to the items must appear in both lists, in the same position.
    db::Statement copy(*transaction_, QStringLiteral(
        "INSERT INTO X_AMX_ENTRADA1 (CODIGO, N_ENTRADA, COD_FOR, FORNECEDOR, N_FABRICANTE, COD_PRO, PRODUTO, DATA_ENTRADA, "
        "QTDE, VALOR, TIPO, PLCON_H, PLCON_D, DATA_LANCAMENTO, USUARIO, COMP, ALTURA, QTDE_M2) "
        "SELECT GEN_ID(GEN_X_AMX_ENTRADA1_ID, 1), N_ENTRADA, COD_FOR, FORNECEDOR, N_FABRICANTE, COD_PRO, PRODUTO, "
        "DATA_ENTRADA, QTDE, VALOR, TIPO, PLCON_H, PLCON_D, DATA_MOVIMENTO, :USUARIO, COMP, ALTURA, QTDE_M2 "
        "FROM ENTRADA1 WHERE N_ENTRADA = :C ORDER BY CODIGO"));
    // Marks the copies as this user's, which is what keeps them apart from other users' rows in
    // the shared work table.
    copy.bind(QStringLiteral("USUARIO"), shell::workrows::owner());
    copy.bind(QStringLiteral("C"), code);
    copy.execute();
    // The deletion and the copy are committed together, and work_ is opened only afterwards, so
    // the grid shows the complete new set of items.
    shell::commitOrUndo(*transaction_);
    shell::workrows::open(*work_, kWorkTable, QStringLiteral("CODIGO"));

    // The items' areas as stored, which is as the window showed them: the total the document was
    // saved with, and the one its printout gives.
    double products = 0;
    // workItems returns nothing from a closed query, so this sum has to come after work_ is opened
    // again.
    for (const PurchaseItem& i : workItems())
        products += itemValue(kind_, i);
    Edit1->setText(QString::number(code));
    Edit2->setText(QString::number(h("COD_FOR").toInt()));
    Edit3->setText(h("FORNECEDOR").toString());
    Edit4->setText(h("PRAZO_PGTO").toString());
    Edit5->setText(h("CONDI_PGTO").toString());
    MaskEdit1->setText(text::dateToStr(h("DATA_ENTRADA").toDate()));
    RealEdit3->SetValue(h("VLR_FRETE").toDouble());
    RealEdit5->SetValue(h("VLR_IMPOSTOS").toDouble());
    RealEdit6->SetValue(h("VLR_OUTROS").toDouble());
    // findText gives -1 for a type that is not in the list, which leaves the combo without a
    // selection. The list is the one firstShow read from FRETE.
    DBLookupComboBox1->setCurrentIndex(DBLookupComboBox1->findText(h("TIPO_FRETE").toString()));
    // This comes after the three freight boxes are filled, because it also recomputes the freight
    // and grand totals from them. Any earlier and the totals would use the previous document's
    // freight.
    setProductsTotal(products);

    // The state is worked out from three stored fields and decides both the caption and which of
    // the five operations are open. If openOperations has no answer for a state, the caption and
    // those buttons are left as they are.
    const DocumentState state = documentState(h("TIPO").toString(), h("APROVADO").toString(), h("CONFIRMACAO").toString());
    if (const std::optional<OpenOperations> open = openOperations(state)) {
        Label3->setText(statusText(state));
        BitBtn12->setEnabled(open->convert);
        BitBtn9->setEnabled(open->approve);
        Bt_Alterar->setEnabled(open->alter);
        BitBtn5->setEnabled(open->remove);
        BitBtn11->setEnabled(open->receive);
    }
    // The entry area belongs to the document being written, not to the one found.
    for (QWidget* w : std::initializer_list<QWidget*>{BitBtn1, BitBtn2, BitBtn3, BitBtn6, BitBtn7})
        w->setEnabled(false);
    BitBtn4->setEnabled(true);
}

// Opens the loaded document for alteration, provided it is still a quote.
void PurchaseWindow::Bt_AlterarClick() {
    if (currentCode_ == 0)
        return;
    // The header is read again because another station may have converted or deleted the document
    // since it was loaded. TIPO "2" marks an order, which is refused here.
    header_->reopen();
    if (header_->isEmpty() || header_->fieldByName(QStringLiteral("TIPO")).asString() == QLatin1String("2")) {
        ui::Messages::showMessage(QStringLiteral("Trata-se de Pedido, não pode ser alterado"));
        return;
    }
    modo_ = QStringLiteral("2");
    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton1, BitBtn1, BitBtn6, BitBtn7, Edit4, Edit5})
        w->setEnabled(true);
    // Approving, converting, deleting and printing are closed while the text on screen may differ
    // from what is stored. Saving brings them back through BitBtn6Click and loadDocument, as far
    // as the state permits.
    for (QWidget* w : std::initializer_list<QWidget*>{BitBtn4, BitBtn5, BitBtn9, BitBtn12, BitBtn19, Bt_Alterar})
        w->setEnabled(false);
    // Freight can be altered for products only; the slab window keeps these two closed, and with
    // them the three freight boxes, which are opened by the check box.
    if (kind_ == PurchaseKind::Product) {
        CheckBox1->setEnabled(true);
        DBLookupComboBox1->setEnabled(true);
    }
    MaskEdit1->setFocus(Qt::TabFocusReason);   // the document's first box, not the button after "&Alterar"
}

void PurchaseWindow::BitBtn9Click() {
    if (currentCode_ == 0 || !shell::requirePosition(54))
        return;
    if (!ui::Messages::confirm(QStringLiteral("Confirma a aprovação deste orçamento?")))
        return;
    // Closed before the write so that a second click cannot start another approval. A refusal
    // leaves it closed, while a database error opens it again because the same attempt may succeed
    // later.
    BitBtn9->setEnabled(false);
    // Only the freight part of the header is filled, from the boxes on the window; the other
    // members keep their defaults and should not be read as the document's values.
    PurchaseHeader freight;
    freight.frete = entryValue(RealEdit3);
    freight.impostos = entryValue(RealEdit5);
    freight.outros = entryValue(RealEdit6);
    freight.tipoFrete = DBLookupComboBox1->currentText();
    try {
        approveDocument(DM()->IBDatabase1(), kind_, currentCode_, freight, shell::currentUser().nome);
    } catch (const PurchaseRefusal& refusal) {
        ui::Messages::showMessage(refusal.text());
        header_->reopen();
        return;
    } catch (const db::Error& e) {
        ui::Messages::error(shell::kWriteFailed, {}, e.message());
        BitBtn9->setEnabled(true);
        header_->reopen();
        return;
    }
    loadDocument(currentCode_);
}

void PurchaseWindow::BitBtn12Click() {
    if (currentCode_ == 0)
        return;
    if (!shell::userHasPosition(55)) {
        shell::refuse(QStringLiteral("Usuario Não Autorizado"));
        return;
    }
    if (!ui::Messages::confirm(QStringLiteral("Confirma converter este orçamento em pedido?")))
        return;
    // Follows the same pattern as the approval: closed during the write, left closed after a
    // refusal, opened again after a database error. After a success loadDocument decides which
    // buttons are open.
    BitBtn12->setEnabled(false);
    try {
        convertToOrder(DM()->IBDatabase1(), kind_, currentCode_);
    } catch (const PurchaseRefusal& refusal) {
        ui::Messages::showMessage(refusal.text());
        header_->reopen();
        return;
    } catch (const db::Error& e) {
        ui::Messages::error(shell::kWriteFailed, {}, e.message());
        BitBtn12->setEnabled(true);
        header_->reopen();
        return;
    }
    loadDocument(currentCode_);
}

// Opens the receipt window for an order that is approved, converted and not yet settled.
void PurchaseWindow::BitBtn11Click() {
    if (currentCode_ == 0)
        return;
    // The state is judged on the header as stored now and not as first loaded, since another
    // station may have settled the order in the meantime.
    header_->reopen();
    if (header_->isEmpty())
        return;
    auto h = [this](const char* field) { return header_->fieldByName(QString::fromLatin1(field)).asString(); };
    // Each state but Order ends the method, with a message where there is something to tell the
    // user; Order alone goes on to the receipt.
    switch (documentState(h("TIPO"), h("APROVADO"), h("CONFIRMACAO"))) {
    case DocumentState::Quote: ui::Messages::showMessage(QStringLiteral("Orçamento Não Aprovado")); return;
    case DocumentState::ApprovedQuote: ui::Messages::showMessage(QStringLiteral("O Orçamento não foi convertido em pedido")); return;
    case DocumentState::SettledOrder: ui::Messages::showMessage(QStringLiteral("Pedido Liquidado")); return;
    case DocumentState::Other: return;
    case DocumentState::Order: break;
    }
    BitBtn11->setEnabled(false);
    // The window has this one as Qt parent and is also owned by the unique_ptr. That is sound
    // because a destroyed child removes itself from its parent, so it is deleted once, on leaving
    // this method.
    std::unique_ptr<QDialog> receipt(
        shell::createWindow(kind_ == PurchaseKind::Slab ? QStringLiteral("TF_Entrad") : QStringLiteral("TF_Entra"), this));
    ui::execModal(*receipt);
    // Back from the receipt, however it was left, the order is offered as it now stands: received
    // in part, it can be received again; settled, it cannot.
    loadDocument(currentCode_);
}

// The checks run from the one the user cannot change to the one he decides: slabs already in use,
// then permission, then confirmation. Work rows and buttons are touched only after the deletion
// has succeeded, so a failure leaves the document on screen.
void PurchaseWindow::BitBtn5Click() {
    if (currentCode_ == 0)
        return;
    if (kind_ == PurchaseKind::Slab && hasSlabsInUse(*transaction_, currentCode_)) {
        ui::Messages::showMessage(kSlabsInUse);
        return;
    }
    if (!shell::requirePosition(125))
        return;
    if (!ui::Messages::confirm(QStringLiteral("Confirma a exclusão?")))
        return;
    try {
        deleteDocument(DM()->IBDatabase1(), kind_, currentCode_);
    } catch (const PurchaseRefusal& refusal) {
        ui::Messages::showMessage(refusal.text());
        return;
    } catch (const db::Error& e) {
        ui::Messages::error(shell::kDeleteFailed, {}, e.message());
        return;
    }
    clearWorkRows();
    BitBtn5->setEnabled(false);
    // Nothing is left to approve, convert, alter or receive.
    for (QWidget* w : std::initializer_list<QWidget*>{BitBtn9, BitBtn12, Bt_Alterar, BitBtn11})
        w->setEnabled(false);
    // With no current code the handlers for altering, approving, converting and receiving return
    // at once. The header is closed too, so that a printout cannot take the deleted document's
    // date and users from it.
    currentCode_ = 0;
    header_->close();
}

// Prints the document as the window shows it: supplier, terms and totals are taken as text from
// the boxes, and the items from the work rows. The button closes itself and is opened again by
// saving, cancelling or searching.
void PurchaseWindow::BitBtn19Click() {
    BitBtn19->setEnabled(false);
    PrintedPurchase doc;
    doc.kind = kind_;
    doc.statusText = Label3->text();
    doc.number = Edit1->text();
    doc.supplierCode = Edit2->text();
    doc.supplierName = Edit3->text();
    doc.prazo = Edit4->text();
    doc.condicao = Edit5->text();
    doc.totalProdutos = RealEdit8->text().trimmed();
    doc.totalFrete = RealEdit7->text().trimmed();
    doc.valorTotal = RealEdit4->text().trimmed();
    // The date, the user and the approver come from the stored header. Without a loaded one they
    // keep their defaults, and the rest is still printed.
    if (header_->isActive() && !header_->isEmpty()) {
        doc.date = header_->fieldByName(QStringLiteral("DATA_ENTRADA")).asDate();
        doc.usuario = header_->fieldByName(QStringLiteral("USUARIO")).asString();
        doc.aprovador = header_->fieldByName(QStringLiteral("APROVADOR")).asString();
    }
    doc.occurrence = occurrenceText();
    doc.codeColumn = text::flagAt(controle_, 1);
    if (!work_->isActive())
        shell::workrows::open(*work_, kWorkTable, QStringLiteral("CODIGO"));
    // The printout uses the same query as the grid, so work_ has to be open beforehand and must
    // stay open until the preview returns.
    TF_Relpedfab printout(doc, *work_, *transaction_);
    printout.preview(this);
}

// Cleans up before the dialog ends. A row still being edited is cancelled first so that it is not
// carried into the commit, then the queries are closed and an active transaction is ended. Work
// rows committed earlier remain in the table until they are next cleared.
void PurchaseWindow::done(int result) {
    ui::runGuarded([this] {
        if (work_->isEditing())
            work_->cancel();
        work_->close();
        header_->close();
        if (transaction_->isActive())
            shell::commitOrUndo(*transaction_);
    });
    ui::Form::done(result);
}

} // namespace purchasing_stock

#include "moc_PurchaseWindow.cpp"
