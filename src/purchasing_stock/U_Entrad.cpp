/*
 * Shows one slab order with its items and batches, and turns what the user types for an item into
 * a received batch. reload() opens the queries, chooseItem() copies the current item into the
 * entry boxes, and BitBtn6Click() packs those boxes into a BatchReceipt for receiveBatch(). Price,
 * cost and supplier changes take their key from the window or from the batch cursor and go through
 * runChange(). The window's own queries share transaction_, while the receipt and change rules are
 * handed the database itself, so a successful write is followed by reload() to bring the grids up
 * to date.
 */
#include "purchasing_stock/U_Entrad.h"

#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/ConversionError.h"
#include "platform/text/Format.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Form.h"
#include "platform/ui/SearchNote.h"
#include "purchasing_stock/InvoiceDataPage.h"
#include "purchasing_stock/ReceiptGrids.h"
#include "purchasing_stock/SlabLabels.h"
#include "purchasing_stock/SlabReceipt.h"
#include "purchasing_stock/SlabValueChanges.h"
#include "purchasing_stock/StockWindowParts.h"
#include "registers/SearchWindow.h"
#include "shell/CommitOrUndo.h"
#include "shell/TREdit.h"
#include "shell/U_DM.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <optional>


TF_Entrad::TF_Entrad(int document, QWidget* owner)
    : ui::Form(owner), document_code_(document),
      // Read-write for the invoice data typed into the document row; everything else is written
      // by the receipt and change rules in transactions of their own.
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), db::TransactionParams::readCommitted())),
      document_(std::make_unique<db::Query>(*transaction_)), items_(std::make_unique<db::Query>(*transaction_)),
      batches_(std::make_unique<db::Query>(*transaction_)), suppliers_(std::make_unique<db::Query>(*transaction_)) {
    setObjectName(QStringLiteral("F_Entrad"));
    setWindowTitle(QStringLiteral("Manutenção de Entradas"));
    setEnterKeys(ui::EnterKeys::EnterOnly);
    document_->setObjectName(QStringLiteral("Qy_MovEntrada"));
    items_->setObjectName(QStringLiteral("Qy_MovEntrada1"));
    batches_->setObjectName(QStringLiteral("Qy_Conchapa"));
    // The statements are only set here; :C is bound and the rows read in reload(), first called
    // from firstShow(). The supplier list stays closed until its panel is opened.
    document_->setSql(QStringLiteral("Select * from Entrada Where CODIGO = :C"));
    items_->setSql(QStringLiteral("Select * from Entrada1 Where N_Entrada = :C Order By CODIGO"));
    batches_->setSql(QStringLiteral("Select * from CONCHAPA Where Entrada = :C Order By CODIGO"));
    suppliers_->setObjectName(QStringLiteral("Qy_Fornec"));
    suppliers_->setSql(QStringLiteral("SELECT CODIGO, RAZAO FROM FORNECEDORES WHERE UPPER(RAZAO) LIKE :N Order By Razao"));
    // Only document_ stays writable, because the invoice page edits the order's row through it.
    for (db::Query* q : {items_.get(), batches_.get(), suppliers_.get()})
        q->setReadOnly(true);

    const auto column = registers::searchColumn;
    const QString money = QStringLiteral("##########,0.00");
    const auto fmt = [&money](ui::GridColumn c) { return registers::withFormat(std::move(c), money); };
    // The grids made here select whole rows, since the commands act on the row under the cursor
    // and not on a single cell.
    auto grid = [this](const char* name, db::Query* q, QList<ui::GridColumn> columns) {
        auto* g = new ui::DbGrid(this);
        g->setObjectName(QString::fromLatin1(name));
        g->setColumns(columns);
        g->setQuery(q);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        return g;
    };
    EvDBGrid3D1 = purchasing_stock::receiptDocumentGrid(this, document_.get());
    DBGrid2 = purchasing_stock::receiptItemsGrid(this, items_.get());
    EvDBGrid3D2 = grid("EvDBGrid3D2", batches_.get(),
                       {column("ENTRADA", QStringLiteral("ENTRADA"), 70), column("DATA", QStringLiteral("DATA"), 90),
                        column("NCHAPA", QStringLiteral("QTDE_CH"), 70), fmt(column("VL_VENDA", QStringLiteral("VALOR"), 90)),
                        column("MOEDA", QStringLiteral("MOEDA"), 60), fmt(column("COMP", QStringLiteral("COMP"), 70)),
                        fmt(column("ALTURA", QStringLiteral("ALTURA"), 70)), fmt(column("QTDE_M2", QStringLiteral("QTDE_M2"), 80)),
                        fmt(column("TOTAL_M2", QStringLiteral("TOTAL_M2"), 80)), column("LOTE", QStringLiteral("LOTE"), 70),
                        fmt(column("VL_CUSTO", QStringLiteral("VL_CUSTO"), 90)), column("CODFOR", QStringLiteral("CODFOR"), 70),
                        column("FORNECEDOR", QStringLiteral("FORNECEDOR"), 220)});

    auto number = [this](const char* name, const char* size = "10.2") {
        auto* e = new TRealEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->SetFormatSize(QString::fromLatin1(size));
        e->SetValue(0);
        // A number box is a memo to this window: Enter and the arrows stay in it.
        ui::keys::setEnterJob(e, ui::keys::EnterJob::Stays);
        return e;
    };
    RealEdit1 = number("RealEdit1", "10.0");
    RealEdit3 = number("RealEdit3");
    RealEdit4 = number("RealEdit4");
    // The slabs' area reaches the product's stock (SALDO_M2: NUMERIC(9,2)).
    for (TRealEdit* e : {RealEdit1, RealEdit3, RealEdit4})
        e->SetMaxIntegerDigits(purchasing_stock::kStockDigits);
    RealEdit5 = number("RealEdit5");
    RealEdit6 = number("RealEdit6");
    RealEdit2 = number("RealEdit2");
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // Being editable, the box can hold a text outside the three choices, or none. BitBtn6Click()
    // replaces an empty text with "Real", while BitBtn5Click() passes on whatever stands there.
    ComboBox1->setEditable(true);
    ComboBox1->addItems({QStringLiteral("Real"), QStringLiteral("Dolar"), QStringLiteral("Euro")});
    Edit2 = new ui::Edit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setMaxLength(9);
    Edit1 = new ui::Edit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(15);
    MaskEdit1 = new ui::MaskEdit(this);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    MaskEdit1->setEditMask(QString::fromLatin1(ui::DateEdit::dateMask));

    auto* entry = new QGridLayout;
    const std::pair<const char*, QWidget*> fields[] = {
        {"Qtde Chapas", RealEdit1}, {"Comp.", RealEdit3}, {"Altura", RealEdit4}, {"Vlr. Venda", RealEdit5},
        {"Moeda", ComboBox1},       {"N.Lote", Edit2},    {"Vlr. Custo", RealEdit6}, {"Vlr. Nota", RealEdit2}};
    // The column is raised only after the box is placed, so a caption and its box share one: "Qtde
    // Chapas" takes column 0 and "Vlr. Nota" column 7.
    int col = 0;
    for (const auto& [caption, box] : fields) {
        entry->addWidget(new QLabel(QString::fromUtf8(caption), this), 0, col);
        entry->addWidget(box, 1, col++);
    }
    auto* invoice = new QHBoxLayout;
    invoice->addWidget(new QLabel(QStringLiteral("N. da Nota:"), this));
    invoice->addWidget(Edit1);
    invoice->addWidget(new QLabel(QStringLiteral("Data da Entrada:"), this));
    invoice->addWidget(MaskEdit1);
    invoice->addStretch(1);

    CheckBox1 = new QCheckBox(QStringLiteral("Alterar valores de todos as chapas disponíveis deste material"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));

    // The pages get the same document query and transaction as the window, so invoice data typed
    // there is an edit on document_. That is why reload() asks TabSheet2 before it closes that
    // query.
    const purchasing_stock::ReceiptPages pages = purchasing_stock::receiptPages(this, *document_, *transaction_);
    PageControl1 = pages.pages;
    TabSheet2 = pages.invoice;
    auto* receipt = new QVBoxLayout(pages.receipt);
    receipt->addWidget(EvDBGrid3D1);
    receipt->addWidget(DBGrid2, 1);
    receipt->addLayout(entry);
    receipt->addLayout(invoice);
    receipt->addWidget(CheckBox1);
    receipt->addWidget(new QLabel(QStringLiteral("Movimento de Entrada de Chapas"), pages.receipt));
    receipt->addWidget(EvDBGrid3D2, 1);

    BitBtn6 = ui::commandButton(this, "BitBtn6", QStringLiteral("&Confirma"));
    ui::keys::setWritesUnasked(BitBtn6);   // receives the slabs without a question
    // Leaving "Data da Entrada:" by Tab or Enter moves on to "&Confirma".
    setTabOrder(MaskEdit1, BitBtn6);
    BitBtn5 = ui::commandButton(this, "BitBtn5", QStringLiteral("Alterar Valores"));
    BitBtn11 = ui::commandButton(this, "BitBtn11", QStringLiteral("Custo-Todos"));
    BitBtn12 = ui::commandButton(this, "BitBtn12", QStringLiteral("Custo-Item"));
    for (QPushButton* b : {BitBtn11, BitBtn12})
        b->setToolTip(QStringLiteral("Altera o Valor de Custo de Todas as Chapas da Entrada Selecionada"));
    BitBtn7 = ui::commandButton(this, "BitBtn7", QStringLiteral("Alterar Fornecedor"));
    BitBtn19 = ui::commandButton(this, "BitBtn19", QStringLiteral("&Imprimir Etiquetas"));
    BitBtn10 = ui::commandButton(this, "BitBtn10", QStringLiteral("&Sair"));
    auto* commands = new QHBoxLayout;
    for (QPushButton* b : {BitBtn6, BitBtn5, BitBtn11, BitBtn12, BitBtn7, BitBtn19})
        commands->addWidget(b);
    commands->addStretch(1);
    commands->addWidget(BitBtn10);

    // The supplier panel: a search over the register and its list.
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    Edit3 = new ui::Edit(Panel1);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    EvDBGrid3D3 = grid("EvDBGrid3D3", suppliers_.get(),
                       {column("CODIGO", QStringLiteral("CODIGO"), 70), column("RAZAO", QStringLiteral("NOME"), 320)});
    // The grid helper made this list a child of the window; as a child of Panel1 it is shown and
    // hidden with the panel.
    EvDBGrid3D3->setParent(Panel1);
    BitBtn8 = ui::commandButton(Panel1, "BitBtn8", QStringLiteral("&Confirma"));
    BitBtn9 = ui::commandButton(Panel1, "BitBtn9", QStringLiteral("&Fechar"));
    auto* panel = new QGridLayout(Panel1);
    panel->addWidget(new QLabel(QStringLiteral("Pesq. Fornecedor:"), Panel1), 0, 0);
    panel->addWidget(Edit3, 0, 1);
    panel->addWidget(EvDBGrid3D3, 1, 0, 1, 2);
    auto* panelButtons = new QHBoxLayout;
    panelButtons->addStretch(1);
    panelButtons->addWidget(BitBtn8);
    panelButtons->addWidget(BitBtn9);
    panel->addLayout(panelButtons, 2, 0, 1, 2);
    Panel1->setMaximumHeight(220);
    Panel1->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addWidget(Panel1);
    layout->addLayout(commands);
    resize(980, 660);

    // The fields show the item the user chose, by a click or with the keys: "&Confirma" receives
    // what they show on the item the cursor is on.
    purchasing_stock::onItemChosen(this, DBGrid2, [this] { chooseItem(); });
    // The order taken up again shows its receipt and its batches read again.
    purchasing_stock::onDocumentTakenUp(this, EvDBGrid3D1, [this] {
        purchasing_stock::showReceiptOf(*document_, MaskEdit1, Edit1);
        reopenBatches();
    });
    // The count and the value are empty after a receipt until an item is chosen again.
    purchasing_stock::emptiedByWrites(RealEdit1);
    purchasing_stock::emptiedByWrites(RealEdit2);
    // The handler already on the box is kept by value and called first, then the quantity is
    // checked. It is called without a test, so the box must have one by now, and a handler
    // assigned after this point would replace both steps.
    RealEdit1->OnExit = [this, shown = RealEdit1->OnExit] {
        shown();
        slabsLeft();
    };
    connectGuarded(BitBtn6, &QPushButton::clicked, [this] { BitBtn6Click(); });
    connectGuarded(BitBtn5, &QPushButton::clicked, [this] { BitBtn5Click(); });
    connectGuarded(BitBtn11, &QPushButton::clicked, [this] { BitBtn11Click(); });
    connectGuarded(BitBtn12, &QPushButton::clicked, [this] { BitBtn12Click(); });
    connectGuarded(BitBtn7, &QPushButton::clicked, [this] { BitBtn7Click(); });
    connectGuarded(Edit3, &QLineEdit::textChanged, [this] { Edit3Change(); });
    supplierNote_ = ui::SearchNote::below(Edit3);
    connectGuarded(BitBtn8, &QPushButton::clicked, [this] { BitBtn8Click(); });
    connectGuarded(BitBtn9, &QPushButton::clicked, [this] { BitBtn9Click(); });
    connectGuarded(BitBtn10, &QPushButton::clicked, [this] { close(); });
    connectGuarded(BitBtn19, &QPushButton::clicked, [this] { BitBtn19Click(); });
}

// The queries are closed while transaction_ still exists. The members give the same order, since
// they are destroyed in reverse and transaction_ is declared before the queries. done() closes
// them too; this covers a window destroyed without passing through it.
TF_Entrad::~TF_Entrad() {
    suppliers_->close();
    batches_->close();
    items_->close();
    document_->close();
}

// The order matters: chooseItem() and showReceiptOf() read rows that reload() opens. chooseItem()
// is called by hand because reload() silences the items grid, so opening the rows fills no box.
void TF_Entrad::firstShow() {
    reload();
    chooseItem();
    purchasing_stock::showReceiptOf(*document_, MaskEdit1, Edit1);
}

// Reads the document, its items and its batches again. transaction_ is read committed, so the
// reopened queries see what the rules have just committed in transactions of their own. Called on
// first show and after each successful write.
void TF_Entrad::reload() {
    // The rows read again choose no item: the fields keep what they show.
    const QSignalBlocker quiet(DBGrid2);
    // The place is kept as a row position, not as a code. The rows are ordered by CODIGO, so the
    // position finds the same item as long as no row before it was added or removed. On the first
    // call the query is not open yet and the position is 0.
    const int itemRow = items_->isActive() ? items_->currentRow() : 0;
    for (db::Query* q : {document_.get(), items_.get()}) {
        // Invoice data being typed stays: the rules write other columns of the row.
        if (q == document_.get() && TabSheet2->isEditing())
            continue;
        q->close();
        q->setParam(QStringLiteral("C"), document_code_);
        q->open();
    }
    // All rows are fetched before the count is compared, so that rowCount() stands for the whole
    // list. A remembered position past the end is dropped: with row 5 kept and 4 rows read, the
    // cursor is not moved.
    items_->fetchAll();
    if (itemRow > 0 && itemRow < items_->rowCount())
        items_->moveTo(itemRow);
    reopenBatches();
}

// Works like the item part of reload(), but stands alone because taking the order up again
// refreshes the batches without touching the items. The order by CODIGO keeps the remembered
// position meaningful.
void TF_Entrad::reopenBatches() {
    const int batchRow = batches_->isActive() ? batches_->currentRow() : 0;
    batches_->close();
    batches_->setParam(QStringLiteral("C"), document_code_);
    batches_->open();
    batches_->fetchAll();
    if (batchRow > 0 && batchRow < batches_->rowCount())
        batches_->moveTo(batchRow);
}

double TF_Entrad::value(TRealEdit* edit) const {
    try {
        return edit->GetValue();
    } catch (const text::ConversionError&) {
        return 0;
    }
}

// Fills the boxes from the item under the cursor and from its product. Batch number, invoice
// number and entry date are left alone, so they carry over from one item to the next. Without an
// item nothing changes.
void TF_Entrad::chooseItem() {
    if (!items_->isActive() || items_->isEmpty())
        return;
    auto f = [this](const char* name) { return items_->fieldByName(QString::fromLatin1(name)).asFloat(); };
    db::Statement product(*transaction_, QStringLiteral("SELECT CUSTO, VL_VENDA FROM PRODUTOS WHERE CODIGO = :P"));
    product.bind(QStringLiteral("P"), items_->fieldByName(QStringLiteral("COD_PRO")).asInteger());
    product.openCursor();
    // When the product is not found, the cost, the sale price and the currency keep what the boxes
    // showed before; the quantity, measures and invoice value below are still filled from the
    // item.
    if (product.fetch()) {
        RealEdit6->SetValue(product.value(0).toDouble());
        RealEdit5->SetValue(product.value(1).toDouble());
        ComboBox1->setCurrentText(QStringLiteral("Real"));
    }
    product.closeCursor();
    // What is still to arrive: 10 slabs ordered with 4 received leave 6. With ALTURA 2, COMP 3 and
    // VALOR 100, the invoice value proposed below is 2 * 3 * 6 * 100 = 3600.
    const double open = f("QTDE") - f("QTDE_ENTRADA");
    RealEdit1->SetValue(open);
    // The open area at the ordered price per m², whichever way the item was reached: a price per
    // m² less the value received so far would be no invoice value.
    RealEdit2->SetValue(f("ALTURA") * f("COMP") * open * f("VALOR"));
    RealEdit3->SetValue(f("COMP"));
    RealEdit4->SetValue(f("ALTURA"));
}

// Only warns; the typed quantity stays and BitBtn6Click() does not repeat the check. With 6 slabs
// open, typing 7 gives -1 and the message, while typing 6 gives 0 and none. An empty box counts as
// 0 through value().
void TF_Entrad::slabsLeft() {
    if (!items_->isActive() || items_->isEmpty())
        return;
    const double open = items_->fieldByName(QStringLiteral("QTDE")).asFloat() - items_->fieldByName(QStringLiteral("QTDE_ENTRADA")).asFloat();
    if (open - value(RealEdit1) < 0)
        ui::Messages::showMessage(QStringLiteral("Entrada maior que quantidade do pedido, VERIFIQUE!!!"));
}

// Receives the current item with what the boxes show, not with the item's stored measures or
// prices. Everything is copied into r before the write starts. After a refusal or failure the
// boxes keep their contents, so the user can correct them and press again.
void TF_Entrad::BitBtn6Click() {
    if (!items_->isActive() || items_->isEmpty())
        return;
    purchasing_stock::BatchReceipt r;
    r.document = document_code_;
    r.item = items_->fieldByName(QStringLiteral("CODIGO")).asInteger();
    // The cast cuts off any fraction: 2.9 becomes 2 slabs.
    r.slabs = static_cast<int>(value(RealEdit1));
    r.comp = value(RealEdit3);
    r.altura = value(RealEdit4);
    r.vlVenda = value(RealEdit5);
    r.vlCusto = value(RealEdit6);
    r.vlNota = value(RealEdit2);
    r.moeda = ComboBox1->currentText().isEmpty() ? QStringLiteral("Real") : ComboBox1->currentText();
    r.lote = Edit2->text();
    r.nota = Edit1->text();
    bool ok = false;
    // An unreadable date is passed on as a null QDate rather than as whatever the parser returned,
    // so the receipt rules can recognise it as missing.
    r.data = text::parseDate(MaskEdit1->text(), &ok);
    if (!ok)
        r.data = QDate();
    // Filled only when receiveBatch() returns a result, so it is tested before its message is
    // read.
    std::optional<purchasing_stock::ReceivedBatch> received;
    if (!purchasing_stock::runReceiptWrite([&] { received = purchasing_stock::receiveBatch(DM()->IBDatabase1(), r); },
                                           refusalBoxes()))
        return;
    // Stored though the connection fell before its answer came: the user is told, not to do it again.
    if (received && !received->storedDespiteLoss.isEmpty())
        ui::Messages::information(received->storedDespiteLoss);
    // r.lote was taken before this, so the receipt just made got the text as typed. The "0" put in
    // the box is what the next receipt sends, unless the user types another number.
    if (Edit2->text().trimmed().isEmpty())
        Edit2->setText(QStringLiteral("0"));
    // The items grid is silent during this call, so the reload does not fill the two boxes emptied
    // below again.
    reload();
    // The slabs received are not offered again: a second press (a double click, the letter again)
    // receives nothing until an item is chosen again.
    RealEdit1->clear();
    // Like the count, the emptied value is read as 0 by value() until chooseItem() fills the box
    // again.
    RealEdit2->clear();
}

// Links each kind of refusal to the box holding the value at fault. The same list serves receipts
// and changes, so a new kind of refusal needs its entry here only once.
purchasing_stock::RefusalBoxes TF_Entrad::refusalBoxes() const {
    using Box = purchasing_stock::PurchaseRefusal::Box;
    return {{Box::Batch, Edit2},     {Box::EntryDate, MaskEdit1}, {Box::Length, RealEdit3}, {Box::Height, RealEdit4},
            {Box::Slabs, RealEdit1}, {Box::Currency, ComboBox1},  {Box::Cost, RealEdit6},   {Box::Sale, RealEdit5},
            {Box::InvoiceValue, RealEdit2}};
}

// Prints for the batch under the cursor, not for the whole document; for another batch the user
// first moves the cursor in the batches grid.
void TF_Entrad::BitBtn19Click() {
    if (!batches_->isActive() || batches_->isEmpty()) {
        ui::Messages::showMessage(QStringLiteral("Nenhum lote de chapas recebido neste documento para imprimir etiquetas."));
        return;
    }
    purchasing_stock::printSlabLabels(DM()->IBDatabase1(), batches_->fieldByName(QStringLiteral("CODIGO")).asInteger(), this);
}

// Callers take 0 as "stop, the user has been told", so they must test for it before using the code
// and need no message of their own.
int TF_Entrad::selectedBatch() {
    if (!batches_->isActive() || batches_->isEmpty()) {
        ui::Messages::showMessage(QStringLiteral("Nenhuma entrada de chapas foi lançada neste documento."));
        return 0;
    }
    return static_cast<int>(batches_->fieldByName(QStringLiteral("CODIGO")).asInteger());
}

// The change has finished when this returns, which is what lets callers capture their locals by
// reference; a change run later would find them gone. After a refusal or failure the rows are not
// read again.
void TF_Entrad::runChange(const std::function<void()>& change) {
    if (!purchasing_stock::runReceiptWrite(change, refusalBoxes()))
        return;
    // A change of prices, cost or supplier leaves the item where it was: the values typed for the
    // next change stay in the fields.
    reload();
}

// Gives the sale price, cost and currency in the boxes to the batch under the cursor or, with
// CheckBox1 ticked, to all free slabs of the material.
void TF_Entrad::BitBtn5Click() {
    // The box never outlives one change, so that a later one does not reach every free slab unasked.
    struct ClearBox {
        QCheckBox* box;
        // As a destructor this runs on every way out, the early returns and an exception included.
        // The box's state is copied into c before that, so the change still sees the tick.
        ~ClearBox() { box->setChecked(false); }
    } clearBox{CheckBox1};
    purchasing_stock::SlabPriceChange c;
    c.vlVenda = value(RealEdit5);
    // Written as a negated comparison so that zero, a negative number and text value() could not
    // read all end here. It comes before the batch is looked up, so without a price no message
    // about a missing batch appears.
    if (!(c.vlVenda > 0))
        return;   // no sale price: nothing changes
    // A batch is needed even when CheckBox1 is ticked, because the change is always handed one.
    c.batch = selectedBatch();
    if (c.batch == 0)
        return;
    c.vlCusto = value(RealEdit6);
    c.moeda = ComboBox1->currentText();
    c.allFreeOfMaterial = CheckBox1->isChecked();
    runChange([&c] { purchasing_stock::changeSlabPrices(DM()->IBDatabase1(), c); });
}

// For the whole document the order's own code is the key, so no batch has to be selected.
void TF_Entrad::BitBtn11Click() { changeCost(true); }

void TF_Entrad::BitBtn12Click() { changeCost(false); }

// The meaning of key follows wholeDocument: the order's code or a batch's code. The scope handed
// to changeSlabCost() is chosen by the same flag, and the two must stay in step, or a batch code
// would be taken for an order code.
void TF_Entrad::changeCost(bool wholeDocument) {
    const int key = wholeDocument ? document_code_ : selectedBatch();
    if (key == 0)
        return;
    // The cost is written as typed, zero included; an empty box is not a zero.
    std::optional<double> cost;
    // value() is not used here: it would give 0 for an unreadable box, and that 0 would be written
    // as the cost. With the exception caught, cost stays empty and the message below is shown.
    try {
        cost = RealEdit6->GetValue();
    } catch (const text::ConversionError&) {
    }
    if (!cost) {
        ui::Messages::showMessage(QStringLiteral("Informe o valor de custo em \"Vlr. Custo\"."));
        RealEdit6->setFocus();
        return;
    }
    // Asked only once a key and a cost are known, so the user never confirms a change that could
    // not start.
    if (!ui::Messages::confirm(QStringLiteral("Confirma esta alteração?")))
        return;
    runChange([&] {
        purchasing_stock::changeSlabCost(DM()->IBDatabase1(),
                                         wholeDocument ? purchasing_stock::CostScope::Document : purchasing_stock::CostScope::Batch,
                                         key, *cost);
    });
}

void TF_Entrad::BitBtn7Click() {
    {
        // When the panel is already open, clearing the text would trigger Edit3Change() and run a
        // search just before the full list is read below.
        const QSignalBlocker quiet(Edit3);
        Edit3->clear();
    }
    suppliers_->close();
    // The bare % matches every supplier whose RAZAO is not null, so the panel opens with the whole
    // register listed.
    suppliers_->setParam(QStringLiteral("N"), QStringLiteral("%"));
    suppliers_->open();
    Panel1->show();
    Edit3->setFocus();
}

void TF_Entrad::Edit3Change() {
    // A text change while the panel is hidden runs no search, so the supplier query is not opened
    // behind a closed panel.
    if (!Panel1->isVisible())
        return;
    // The statement compares UPPER(RAZAO), so the pattern must be upper case as well. Typing
    // "marm" gives %MARM%, found anywhere in the name; an emptied box gives %%, which lists all
    // names again.
    suppliers_->close();
    // Upper-cased as the database does it, so that accented names are found.
    suppliers_->setParam(QStringLiteral("N"), QStringLiteral("%%1%").arg(text::upperAsDatabase(Edit3->text())));
    suppliers_->open();
    supplierNote_->follow(*suppliers_);
}

void TF_Entrad::BitBtn8Click() {
    if (!suppliers_->isActive() || suppliers_->isEmpty()) {
        // The rows would otherwise get no supplier at all.
        ui::Messages::showMessage(QStringLiteral("Escolha na lista o novo fornecedor."));
        Edit3->setFocus();
        return;
    }
    // The code is read before the question is asked and captured by value, so the change uses the
    // supplier that was selected when the button was pressed.
    const int supplier = static_cast<int>(suppliers_->fieldByName(QStringLiteral("CODIGO")).asInteger());
    if (ui::Messages::confirm(QStringLiteral("Confirma a Alteração do Fornecedor?")))
        runChange([this, supplier] { purchasing_stock::moveToSupplier(DM()->IBDatabase1(), document_code_, supplier); });
    // The panel closes whether the change was made, declined or refused; only the empty list above
    // leaves it open for another search.
    closeSupplierPanel();
}

void TF_Entrad::BitBtn9Click() { closeSupplierPanel(); }

// Closing the query makes isActive() false, so BitBtn8Click() finds no supplier until
// BitBtn7Click() opens the list again.
void TF_Entrad::closeSupplierPanel() {
    Panel1->hide();
    suppliers_->close();
}

// The queries are closed before the base class ends the window, so no cursor stays open on
// transaction_ while the form object still exists.
void TF_Entrad::done(int result) {
    suppliers_->close();
    batches_->close();
    items_->close();
    document_->close();
    ui::Form::done(result);
}

#include "moc_U_Entrad.cpp"
