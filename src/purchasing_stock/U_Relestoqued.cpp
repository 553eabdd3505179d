/*
 * Runs the slab stock window, whose three stacked panels share one read-committed transaction and
 * four read-only queries. The main panel chooses a product and the options, then prints either one
 * product's slabs or a summary of all that match. The second panel lists the selected product's
 * slabs and can delete or release one. The third shows a check list built in a work table, which
 * can go to a spreadsheet or to paper. chapa_ feeds both the slab grid and the printouts, so each
 * path refills it before use. Work tables are filled and committed before the query that shows
 * them is opened.
 */
#include "purchasing_stock/U_Relestoqued.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/export/ExportOptions.h"
#include "platform/text/Format.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ProgressGauge.h"
#include "platform/ui/SearchNote.h"
#include "platform/ui/TextInput.h"
#include "purchasing_stock/SlabListPrint.h"
#include "purchasing_stock/StockWindowParts.h"
#include "purchasing_stock/U_Relestoque1d.h"
#include "shell/Rights.h"
#include "shell/Session.h"
#include "shell/SpreadsheetFile.h"
#include "shell/U_DM.h"
#include "shell/WorkRows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

using purchasing_stock::gridColumn;

namespace {

// The right that lets a user delete or release a slab.
constexpr int kSlabRight = 140;

// Display mask with two fixed decimals, shared by the measure columns of the slab grid and the
// check list. The spreadsheet export takes it over too, because it copies the display format of
// each grid column.
const QString kSlabNumber = QStringLiteral("#########,0.00");

} // namespace

// Builds the controls, layouts and signal connections but reads no data; firstShow opens the
// product list and fills the suppliers and rates. The four queries are created on *transaction_,
// so the transaction has to be initialised before them.
TF_Relestoqued::TF_Relestoqued(QWidget* owner)
    : ui::Form(owner),
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), db::TransactionParams::readCommitted())),
      produtos_(std::make_unique<db::Query>(*transaction_)), chapa_(std::make_unique<db::Query>(*transaction_)),
      movitemp_(std::make_unique<db::Query>(*transaction_)), chapatemp_(std::make_unique<db::Query>(*transaction_)) {
    setObjectName(QStringLiteral("F_Relestoqued"));
    setWindowTitle(QStringLiteral("Relação do Estoque"));
    setEnterKeys(ui::EnterKeys::EnterOnly);
    // These queries just show rows. Deleting and releasing a slab go through helpers that receive
    // the database itself, and the work tables are filled by helpers that run on transaction_.
    for (db::Query* q : {produtos_.get(), chapa_.get(), movitemp_.get(), chapatemp_.get()})
        q->setReadOnly(true);
    produtos_->setSql(QStringLiteral("SELECT CODIGO, DESCRICAO FROM PRODUTOS ORDER BY DESCRICAO"));

    panels_ = new QStackedLayout(this);
    panel1_ = new QWidget(this);
    panel1_->setObjectName(QStringLiteral("Panel1"));
    panel2_ = new QWidget(this);
    panel2_->setObjectName(QStringLiteral("Panel2"));
    panel3_ = new QWidget(this);
    panel3_->setObjectName(QStringLiteral("Panel3"));
    // A stacked layout shows the first widget added to it, so panel1_ must stay first for the
    // window to start on the main panel.
    for (QWidget* p : {panel1_, panel2_, panel3_})
        panels_->addWidget(p);

    // ---- the main panel
    QWidget* p1 = panel1_;
    products_ = new ui::DbGrid(p1);
    products_->setObjectName(QStringLiteral("EvDBGrid3D1"));
    products_->setQuery(produtos_.get());
    products_->setColumns({gridColumn(QStringLiteral("CODIGO"), QStringLiteral("CÓDIGO"), 70),
                           gridColumn(QStringLiteral("DESCRICAO"), QStringLiteral("DESCRIÇÃO"), 300)});
    byCode_ = new ui::Edit(p1);
    byCode_->setObjectName(QStringLiteral("Edit1"));
    byDescription_ = new ui::Edit(p1);
    byDescription_->setObjectName(QStringLiteral("Edit2"));
    // The boxes that must start clear are cleared one by one after creation; oneProduct_ and
    // originCurrency_ keep the state tickedBox gives them.
    oneProduct_ = purchasing_stock::tickedBox(p1, "CheckBox3", QStringLiteral("Somente do Material Selecionado"));
    originCurrency_ = purchasing_stock::tickedBox(p1, "CheckBox6", QStringLiteral("Na Moeda de Origem"));
    costValues_ = purchasing_stock::tickedBox(p1, "CheckBox4", QStringLiteral("Valor de Custo (Inventário)"));
    costValues_->setChecked(false);
    withBarcodes_ = purchasing_stock::tickedBox(p1, "CheckBox5", QStringLiteral("Com Codigo de Barras"));
    withBarcodes_->setChecked(false);
    bySupplier_ = purchasing_stock::tickedBox(p1, "CheckBox7", QStringLiteral("Por Fornecedor:"));
    bySupplier_->setChecked(false);
    alphabetical_ = purchasing_stock::tickedBox(p1, "CheckBox9", QStringLiteral("Ordem Alfabética"));
    alphabetical_->setChecked(false);
    free_ = new QRadioButton(QStringLiteral("Diponíveis"), p1);
    free_->setObjectName(QStringLiteral("RadioButton3"));
    free_->setChecked(true);
    reserved_ = new QRadioButton(QStringLiteral("Reservadas"), p1);
    reserved_->setObjectName(QStringLiteral("RadioButton5"));
    all_ = new QRadioButton(QStringLiteral("Todas"), p1);
    all_->setObjectName(QStringLiteral("RadioButton10"));
    batch_ = new ui::Edit(p1);
    batch_->setObjectName(QStringLiteral("Edit3"));
    // The length limit just keeps the entry short. Whether the text is a whole number is decided
    // by parseBatch when printFilter runs.
    batch_->setMaxLength(10);
    supplier_ = new QComboBox(p1);
    supplier_->setObjectName(QStringLiteral("DBLookupComboBox1"));
    // The currency is one of the list: a typed text would name no currency at all.
    currency_ = new QComboBox(p1);
    currency_->setObjectName(QStringLiteral("ComboBox1"));
    // The chosen text itself goes into the filter's currency, so changing a caption here also
    // changes the value the filter carries.
    currency_->addItems({QString(), QStringLiteral("Real"), QStringLiteral("Dolar"), QStringLiteral("Euro")});
    print_ = purchasing_stock::namedButton(p1, "BitBtn1", QStringLiteral("&Imprimir"));
    showSlabs_ = purchasing_stock::namedButton(p1, "BitBtn3",
                                               QStringLiteral("Mostrar Relação de Chapas do Material Selecionado"));
    showCheckList_ = purchasing_stock::namedButton(p1, "BitBtn5", QStringLiteral("Mostrar Relação de Chapas"));
    auto* leave = purchasing_stock::namedButton(p1, "BitBtn2", QStringLiteral("&Sair"));
    progress_ = new ui::ProgressGauge(p1);
    progress_->setObjectName(QStringLiteral("ProgressBar1"));
    progress_->hide();

    auto* l1 = new QGridLayout(p1);
    auto* searches = new QHBoxLayout;
    searches->addWidget(new QLabel(QStringLiteral("Código"), p1));
    searches->addWidget(byCode_);
    searches->addWidget(new QLabel(QStringLiteral("Descrição"), p1));
    searches->addWidget(byDescription_, 1);
    l1->addLayout(searches, 0, 0);
    // The grid takes rows 1 to 6 of the left column, below the search boxes in row 0. The options
    // column spans 7 rows from row 0, so both sides end on the same row.
    l1->addWidget(products_, 1, 0, 6, 1);
    auto* options = new QVBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{oneProduct_, originCurrency_, costValues_})
        options->addWidget(w);
    // Adding the radio buttons to this layout moves them from p1 into the group box. They stay
    // siblings there, so checking one clears the other two, which the status tests in printFilter
    // and reopenSlabGrid count on.
    auto* status = new QGroupBox(p1);
    auto* statusLayout = new QHBoxLayout(status);
    for (QRadioButton* r : {free_, reserved_, all_})
        statusLayout->addWidget(r);
    options->addWidget(status);
    options->addWidget(withBarcodes_);
    auto* filters = new QGridLayout;
    filters->addWidget(new QLabel(QStringLiteral("LOTE"), p1), 0, 0);
    filters->addWidget(batch_, 0, 1);
    filters->addWidget(bySupplier_, 1, 0);
    filters->addWidget(supplier_, 1, 1);
    filters->addWidget(new QLabel(QStringLiteral("Moeda"), p1), 2, 0);
    filters->addWidget(currency_, 2, 1);
    options->addLayout(filters);
    options->addWidget(print_);
    options->addWidget(alphabetical_);
    options->addWidget(showSlabs_);
    options->addWidget(showCheckList_);
    options->addWidget(progress_);
    options->addStretch(1);
    options->addWidget(leave);
    l1->addLayout(options, 0, 1, 7, 1);

    // ---- the slab grid
    slabGrid_ = new ui::DbGrid(panel2_);
    slabGrid_->setObjectName(QStringLiteral("DBGrid1"));
    slabGrid_->setQuery(chapa_.get());
    slabGrid_->setColumns({gridColumn(QStringLiteral("NUMERO"), QStringLiteral("NÚMERO"), 90),
                           gridColumn(QStringLiteral("DESCRICAO"), QStringLiteral("DESCRIÇÃO"), 280),
                           gridColumn(QStringLiteral("COMP"), QStringLiteral("COMP."), 70, kSlabNumber),
                           gridColumn(QStringLiteral("ALTURA"), QStringLiteral("ALTURA"), 70, kSlabNumber),
                           gridColumn(QStringLiteral("QTDE_M2"), QStringLiteral("M2"), 80, kSlabNumber)});
    // The styler looks up STATUS by row number, not from the query's current record, because the
    // grid paints rows other than the selected one. No column shows STATUS, so the SQL behind this
    // grid must go on selecting it.
    ui::QueryModel* slabModel = slabGrid_->queryModel();
    slabGrid_->setCellStyler([slabModel](int row, int, ui::CellStyle& style) {
        const QString status = slabModel->value(row, QStringLiteral("STATUS")).toString();
        // Status 1 is painted yellow and 2 red; a slab with another status, such as a free one
        // with 0, keeps the grid's normal colours.
        if (status == QLatin1String("1")) {
            style.background = Qt::yellow;
            style.foreground = Qt::black;
        } else if (status == QLatin1String("2")) {
            style.background = Qt::red;
            style.foreground = Qt::white;
        }
    });
    deleteSlab_ = purchasing_stock::namedButton(panel2_, "BitBtn4", QStringLiteral("Excluir Chapa Selecionada"));
    releaseSlab_ = purchasing_stock::namedButton(panel2_, "BitBtn9", QStringLiteral("Liberar Chapa"));
    closeSlabs_ = new QToolButton(panel2_);
    closeSlabs_->setObjectName(QStringLiteral("SpeedButton1"));
    closeSlabs_->setText(QStringLiteral("Fechar"));
    auto* l2 = new QVBoxLayout(panel2_);
    l2->addWidget(slabGrid_, 1);
    auto* b2 = new QHBoxLayout;
    b2->addWidget(deleteSlab_);
    b2->addWidget(releaseSlab_);
    b2->addStretch(1);
    b2->addWidget(closeSlabs_);
    l2->addLayout(b2);

    // ---- the check list
    checkGrid_ = new ui::DbGrid(panel3_);
    checkGrid_->setObjectName(QStringLiteral("DBGrid2"));
    checkGrid_->setQuery(chapatemp_.get());
    checkGrid_->setColumns({gridColumn(QStringLiteral("NUMERO"), QStringLiteral("NÚMERO"), 90),
                            gridColumn(QStringLiteral("DESCRICAO"), QStringLiteral("DESCRIÇÃO"), 260),
                            gridColumn(QStringLiteral("CONT"), QStringLiteral("CONT."), 50),
                            gridColumn(QStringLiteral("COMP"), QStringLiteral("COMP."), 70, kSlabNumber),
                            gridColumn(QStringLiteral("ALTURA"), QStringLiteral("ALTURA"), 70, kSlabNumber),
                            gridColumn(QStringLiteral("QTDE_ME"), QStringLiteral("M2"), 80, kSlabNumber),
                            gridColumn(QStringLiteral("NLOTE"), QStringLiteral("LOTE"), 70),
                            gridColumn(QStringLiteral("OBS"), QStringLiteral("OBS."), 160)});
    excel_ = purchasing_stock::namedButton(panel3_, "BitBtn6", QStringLiteral("Excel"));
    printCheckList_ = purchasing_stock::namedButton(panel3_, "BitBtn7", QStringLiteral("Imprimir"));
    leaveCheckList_ = purchasing_stock::namedButton(panel3_, "BitBtn8", QStringLiteral("Sair"));
    auto* l3 = new QVBoxLayout(panel3_);
    l3->addWidget(checkGrid_, 1);
    auto* b3 = new QHBoxLayout;
    b3->addWidget(excel_);
    b3->addWidget(printCheckList_);
    b3->addStretch(1);
    b3->addWidget(leaveCheckList_);
    l3->addLayout(b3);
    resize(900, 560);

    // Both search boxes replace the same product query, so they do not combine: the box typed in
    // last decides the list.
    connectGuarded(byCode_, &QLineEdit::textChanged, [this] { filterProducts(byCode_, QStringLiteral("CODIGO")); });
    connectGuarded(byDescription_, &QLineEdit::textChanged,
                   [this] { filterProducts(byDescription_, QStringLiteral("DESCRICAO")); });
    // filterProducts uses note_ at every change of text, so it must be set before either box
    // receives any. Nothing in this constructor writes to the boxes, so creating it after the
    // connections is early enough.
    note_ = ui::SearchNote::below(byDescription_);
    connectGuarded(print_, &QPushButton::clicked, [this] { BitBtn1Click(); });
    connectGuarded(showSlabs_, &QPushButton::clicked, [this] { BitBtn3Click(); });
    connectGuarded(deleteSlab_, &QPushButton::clicked, [this] { BitBtn4Click(); });
    connectGuarded(showCheckList_, &QPushButton::clicked, [this] { BitBtn5Click(); });
    connectGuarded(excel_, &QPushButton::clicked, [this] { BitBtn6Click(); });
    connectGuarded(printCheckList_, &QPushButton::clicked, [this] { BitBtn7Click(); });
    connectGuarded(leaveCheckList_, &QPushButton::clicked, [this] { BitBtn8Click(); });
    connectGuarded(releaseSlab_, &QPushButton::clicked, [this] { BitBtn9Click(); });
    connectGuarded(closeSlabs_, &QToolButton::clicked, [this] { showPanel(panel1_); });
    connectGuarded(leave, &QPushButton::clicked, [this] { close(); });
}

// Defined here, where db::Query and db::Transaction are complete types, since the header just
// declares them and unique_ptr needs the full type to delete its object.
TF_Relestoqued::~TF_Relestoqued() = default;

// Loads what the window needs once. The rates read here serve each later printout, so a rate
// entered while the window is open is not picked up. The cost box is shown to administrators
// alone, and the print methods test its visibility as well as its tick.
void TF_Relestoqued::firstShow() {
    produtos_->open();
    costValues_->setVisible(shell::userIsAdministrator());
    rates_ = purchasing_stock::latestRates(*transaction_);
    // The supplier list stands on the first supplier by name until the user chooses one.
    db::Statement st(*transaction_, QStringLiteral("SELECT CODIGO, RAZAO FROM FORNECEDORES ORDER BY RAZAO"));
    st.openCursor();
    // The name becomes the visible text and the code the item data; printFilter reads the code
    // back from there to select the supplier.
    while (st.fetch())
        supplier_->addItem(st.value(1).toString(), st.value(0));
    st.closeCursor();
}

// The queries are handed over for closing while the transaction still exists, before the base
// class finishes the dialog. The query objects themselves last until the window is destroyed.
void TF_Relestoqued::done(int result) {
    purchasing_stock::closeWindowData(*transaction_, {chapatemp_.get(), movitemp_.get(), chapa_.get(), produtos_.get()});
    ui::Form::done(result);
}

// Runs at each change of text and replaces the whole SQL of the product list. The column name is
// put straight into the statement, so it must be a constant from the code, while the typed text
// travels as a parameter.
void TF_Relestoqued::filterProducts(ui::Edit* box, const QString& column) {
    produtos_->close();
    produtos_->sql() = {QStringLiteral("SELECT CODIGO, DESCRICAO FROM PRODUTOS "),
                        QStringLiteral("WHERE UPPER(%1) LIKE :N").arg(column), QStringLiteral("Order By Descricao")};
    // Typing gran gives the pattern %GRAN%, which finds the text anywhere in the column; a search
    // for code 12 also finds 112 and 120. The text is upper-cased because the column side is
    // wrapped in UPPER. An empty box gives %%, which matches every value that is not null.
    produtos_->setParam(QStringLiteral("N"),
                        QStringLiteral("%%1%").arg(ui::applyCharCase(box->text(), ui::CharCase::Upper)));
    produtos_->open();
    note_->follow(*produtos_);
}

bool TF_Relestoqued::hasProduct() const { return produtos_->isActive() && !produtos_->isEmpty(); }

// Needs chapa_ open on a row. The delete and release handlers check that before they call it.
int TF_Relestoqued::currentSlab() const {
    return static_cast<int>(chapa_->fieldByName(QStringLiteral("CODIGO")).asInteger());
}

// Turns the options of the main panel into a filter for openSlabs. An empty result means that the
// user has already seen a message, so the callers simply return.
std::optional<purchasing_stock::SlabFilter> TF_Relestoqued::printFilter() {
    purchasing_stock::SlabFilter f;
    if (oneProduct_->isChecked()) {
        if (!hasProduct()) {
            ui::Messages::showMessage(QStringLiteral("Selecione um material na lista."));
            return std::nullopt;
        }
        // The product is set just when its box is ticked; otherwise it keeps the filter's default.
        f.product = static_cast<int>(produtos_->fieldByName(QStringLiteral("CODIGO")).asInteger());
    }
    f.status = free_->isChecked()       ? purchasing_stock::SlabFilter::Status::Free
               : reserved_->isChecked() ? purchasing_stock::SlabFilter::Status::Reserved
                                        : purchasing_stock::SlabFilter::Status::All;
    // parseBatch writes the number into f.batch and returns false for text it cannot accept. The
    // cursor then goes back to the batch box so that the entry can be corrected.
    if (!purchasing_stock::parseBatch(batch_->text(), f.batch)) {
        ui::Messages::showMessage(QStringLiteral("O número do lote deve ser um número inteiro."));
        batch_->setFocus();
        return std::nullopt;
    }
    // A ticked box with no supplier chosen, as when the supplier table is empty, sets no supplier.
    // printOneProduct uses the same test for its heading, so the heading and the rows agree.
    if (bySupplier_->isChecked() && supplier_->currentIndex() >= 0)
        f.supplier = supplier_->currentData().toInt();
    f.currency = currency_->currentText();
    return f;
}

void TF_Relestoqued::BitBtn1Click() {
    print_->setEnabled(false);
    // The destructor enables the button again on each way out, including an early return from a
    // print method or an exception. Until then a second click cannot start another print over the
    // shared queries.
    struct Enable {
        QPushButton* b;
        ~Enable() { b->setEnabled(true); }
    } enableAgain{print_};
    if (oneProduct_->isChecked())
        printOneProduct();
    else
        printSummary();
}

// Prints the slabs of the selected product, with or without barcodes. It gathers everything the
// printout needs into a context, so that the two printout classes can be built from the same
// arguments.
void TF_Relestoqued::printOneProduct() {
    const auto filter = printFilter();
    if (!filter)
        return;
    purchasing_stock::openSlabs(*chapa_, *filter);
    if (chapa_->isEmpty()) {
        ui::Messages::showMessage(QStringLiteral("Não existe chapas para esta condição"));
        return;
    }
    purchasing_stock::SlabPrintContext c;
    // This is the same current product row from which printFilter took the code, so the heading
    // names the product whose slabs were selected.
    c.product = produtos_->fieldByName(QStringLiteral("CODIGO")).asString() + QStringLiteral(" - ") +
                produtos_->fieldByName(QStringLiteral("DESCRICAO")).asString();
    // The visibility test keeps cost values from users who are not administrators, whatever the
    // state of the tick.
    c.costValues = costValues_->isVisible() && costValues_->isChecked();
    c.originCurrency = originCurrency_->isChecked();
    c.bySupplier = bySupplier_->isChecked() && supplier_->currentIndex() >= 0;
    if (c.bySupplier)
        c.supplier = supplier_->currentData().toString() + QStringLiteral(" - ") + supplier_->currentText();
    c.rates = rates_;
    {
        // Position 39 of the CONTROLE text, compared with V, decides whether prices come from the
        // product. If PARAM has no row, the context keeps its default. The inner block ends this
        // statement before the printout starts.
        db::Statement st(*transaction_, QStringLiteral("SELECT FIRST 1 CONTROLE FROM PARAM"));
        st.openCursor();
        if (st.fetch())
            c.pricesFromProduct = text::flagIs(st.value(0).toString(), 39, QLatin1Char('V'));
        st.closeCursor();
    }
    db::Transaction* tr = transaction_.get();
    // Gives the printout the cost first and the sale price second, or no value when the product is
    // not found. Each call runs its own statement on the window's transaction, which outlives the
    // local printout that holds this function.
    c.productPrices = [tr](int product) -> std::optional<std::pair<double, double>> {
        db::Statement st(*tr, QStringLiteral("SELECT CUSTO, VL_VENDA FROM PRODUTOS WHERE CODIGO = :C"));
        st.bind(QStringLiteral("C"), product);
        st.openCursor();
        std::optional<std::pair<double, double>> prices;
        if (st.fetch())
            prices = std::make_pair(st.value(0).toDouble(), st.value(1).toDouble());
        st.closeCursor();
        return prices;
    };
    if (withBarcodes_->isChecked()) {
        TF_Relchapacb printout(*chapa_, *transaction_, c);
        printout.preview(this);
    } else {
        TF_Relchapa printout(*chapa_, *transaction_, c);
        printout.preview(this);
    }
}

// Prints one summary for the slabs that match the filter. The slabs in chapa_ are condensed into
// work rows, the rows are committed, and the report then reads them through movitemp_.
void TF_Relestoqued::printSummary() {
    const auto filter = printFilter();
    if (!filter)
        return;
    purchasing_stock::openSlabs(*chapa_, *filter);
    // The previous summary may still be open on the work table, so it is closed before that table
    // is filled again.
    movitemp_->close();
    try {
        // The task lives inside the try block, so it has ended before the messages and the preview
        // below.
        ui::LongTask task;
        progress_->show();
        purchasing_stock::buildSlabSummary(*transaction_, *chapa_, rates_,
                                           purchasing_stock::gaugeProgress(task, progress_));
        // A retaining commit keeps the transaction going, so chapa_ can still be tested below and
        // movitemp_ opened on the same transaction.
        transaction_->commitRetaining();
    } catch (const db::Error&) {
        // Undoes a half-built summary and hides the gauge, then passes the error on. Without the
        // rollback the partial rows would stay pending and go in with the next commit on this
        // transaction.
        transaction_->rollbackRetaining();
        progress_->hide();
        throw;
    }
    // Tested after the build, so a filter that matches nothing ends here with a message and no
    // report is made.
    if (chapa_->isEmpty()) {
        progress_->hide();
        ui::Messages::showMessage(QStringLiteral("Não existe chapas para esta condição"));
        return;
    }
    // The order is chosen when the work rows are read, by description or by COD1; the build is the
    // same for both.
    shell::workrows::open(*movitemp_, QStringLiteral("X_MOVITEMP"),
                          alphabetical_->isChecked() ? QStringLiteral("DESCRICAO") : QStringLiteral("COD1"));
    TF_Relestoque1d printout(*movitemp_, *transaction_, costValues_->isVisible() && costValues_->isChecked());
    printout.preview(this);
    progress_->hide();
}

// Fills chapa_ for the grid from the selected product and the status buttons. Batch, supplier and
// currency do not apply here, unlike in the printouts. The caller must have checked that a product
// is selected.
void TF_Relestoqued::reopenSlabGrid() {
    chapa_->close();
    // A printout may have used this same query with other parameters, so they are dropped before
    // the new SQL is set.
    chapa_->clearParams();
    QString status;
    if (free_->isChecked())
        status = QStringLiteral("AND STATUS = '0'");
    else if (reserved_->isChecked())
        status = QStringLiteral("AND STATUS = '1'");
    else
        status = QStringLiteral("AND STATUS < '3'");   // here "all" includes the sold slabs
    // The product leads the order (it is one value here): the slabs come in order from its index.
    chapa_->sql() = {QStringLiteral("SELECT * FROM CHAPA WHERE CODPRO = :CODPRO ") + status, QStringLiteral("ORDER BY CODPRO, NUMERO")};
    chapa_->setParam(QStringLiteral("CODPRO"), produtos_->fieldByName(QStringLiteral("CODIGO")).asInteger());
    chapa_->open();
}

// Switches the view and nothing else; the callers open, close or clear the data that belongs to a
// panel.
void TF_Relestoqued::showPanel(QWidget* panel) { panels_->setCurrentWidget(panel); }

void TF_Relestoqued::BitBtn3Click() {
    if (!hasProduct())
        return;
    reopenSlabGrid();
    showPanel(panel2_);
}

// Checks the right, then that a slab is there, and asks the user last, so nobody is asked to
// confirm something that could not be done.
void TF_Relestoqued::BitBtn4Click() {
    if (!shell::userIsAdministratorOrHas(kSlabRight)) {
        ui::Messages::showMessage(QStringLiteral("Operação não autorizada..."));
        return;
    }
    if (!chapa_->isActive() || chapa_->isEmpty())
        return;
    if (!ui::Messages::confirm(QStringLiteral("Confirma a exclusão desta chapa?")))
        return;
    // The helper receives the database, not transaction_. As that transaction is read committed,
    // reopening the query can show what was committed elsewhere. The grid is reread just when the
    // helper reports success.
    if (purchasing_stock::deleteSlab(DM()->IBDatabase1(), currentSlab()))
        chapa_->reopen();
}

// Follows the same order of checks as the deletion and uses the same right, but rereads the grid
// whatever the outcome.
void TF_Relestoqued::BitBtn9Click() {
    if (!shell::userIsAdministratorOrHas(kSlabRight)) {
        ui::Messages::showMessage(QStringLiteral("Operação não autorizada..."));
        return;
    }
    if (!chapa_->isActive() || chapa_->isEmpty())
        return;
    if (!ui::Messages::confirm(QStringLiteral("Confirma a liberação desta chapa?")))
        return;
    purchasing_stock::releaseReservedSlab(DM()->IBDatabase1(), currentSlab());
    chapa_->reopen();   // the slab as it now stands, whichever way it went
}

// Builds the check list anew at each opening. If the build fails, its rows are rolled back and
// chapatemp_ stays closed, so the spreadsheet and print buttons of this panel do nothing.
void TF_Relestoqued::BitBtn5Click() {
    showPanel(panel3_);
    chapatemp_->close();
    try {
        purchasing_stock::buildCheckList(*transaction_);
        transaction_->commitRetaining();
    } catch (const db::Error&) {
        transaction_->rollbackRetaining();
        throw;
    }
    shell::workrows::open(*chapatemp_, QStringLiteral("X_CHAPATEMP"), QStringLiteral("DESCRICAO, NUMERO"));
}

void TF_Relestoqued::BitBtn6Click() {
    if (!chapatemp_->isActive() || chapatemp_->isEmpty())
        return;
    exporting::ExportOptions options;
    options.format = exporting::Format::Xlsx;
    // The spreadsheet takes its columns from the grid, so a column added to or changed in
    // checkGrid_ appears in the export without a second list to maintain.
    for (const ui::GridColumn& c : checkGrid_->queryModel()->columns())
        options.columns.push_back({c.field, c.title, c.displayFormat});
    options.headerLines = {QStringLiteral("Relação de Chapas para Conferência")};
    options.footerLines = {QStringLiteral("Total de chapas: %1").arg(chapatemp_->recordCount())};
    options.exportDate = true;
    options.dateFormat = QStringLiteral("dd/MM/yyyy");
    ui::LongTask task;
    options.progress = purchasing_stock::gaugeProgress(task, progress_);
    const QString path = shell::openAsSpreadsheet(*chapatemp_, options);
    // An empty path means that no file was produced; the path of the last successful export is
    // then kept.
    if (!path.isEmpty())
        lastExport_ = path;
}

void TF_Relestoqued::BitBtn7Click() {
    // An open list without rows is still sent to the preview, unlike the spreadsheet export, which
    // also stops when the list is empty.
    if (!chapatemp_->isActive())
        return;
    TF_Relconf printout(*chapatemp_);
    printout.preview(this);
}

// Closes the query before its work rows are removed, then commits the removal so that the rows do
// not linger after the user leaves the panel.
void TF_Relestoqued::BitBtn8Click() {
    chapatemp_->close();
    purchasing_stock::clearCheckList(*transaction_);
    transaction_->commitRetaining();
    showPanel(panel1_);
}

#include "moc_U_Relestoqued.cpp"
