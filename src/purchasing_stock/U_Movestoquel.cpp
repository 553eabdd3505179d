/*
 * Computes stock and its value for a list of products up to a date, then shows and prints it. The
 * kind boxes decide which products produtos_ lists; executarClick copies that list, has
 * buildStockByProduct write the user's work rows and commits them. applyPositiveFilter then opens
 * those rows, and does so again when a filter box is clicked, without computing anything anew.
 * Printing uses the same open query, so paper and grid show the same filtered rows.
 */
#include "purchasing_stock/U_Movestoquel.h"

#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ProgressGauge.h"
#include "purchasing_stock/StockMovement.h"
#include "purchasing_stock/StockWindowParts.h"
#include "purchasing_stock/U_Movestoquel1.h"
#include "shell/U_DM.h"
#include "shell/WorkRows.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Besides the grid's fields this reads CUSTO and VL_VENDA, which executarClick needs for the
// values. The trailing space lets a where clause follow directly.
const QString kProductsByProduct =
    QStringLiteral("SELECT CODIGO, C_FABRICANTE, DESCRICAO, UN, SALDO_M2, LINHA, CUSTO, VL_VENDA FROM PRODUTOS ");
const QString kNumberByProduct = QStringLiteral("#########,0.000");



} // namespace

// The transaction comes before both queries because they are built on it, and as the first of
// these members it is also destroyed last.
TF_Movestoquel::TF_Movestoquel(QWidget* owner)
    : ui::Form(owner),
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), db::TransactionParams::readCommitted())),
      produtos_(std::make_unique<db::Query>(*transaction_)), movimento_(std::make_unique<db::Query>(*transaction_)) {
    setObjectName(QStringLiteral("F_Movestoquel"));
    setWindowTitle(QStringLiteral("Movimentação do Estoque"));
    setEnterKeys(ui::EnterKeys::EnterOnly);
    produtos_->setReadOnly(true);
    // The same condition kindsChanged writes when both kinds are ticked, so the first list agrees
    // with the boxes in that state. The two have to be changed together.
    produtos_->sql() = {kProductsByProduct + QStringLiteral("where linha < '3'"), QStringLiteral("Order by Codigo")};
    movimento_->setReadOnly(true);

    products_ = new ui::DbGrid(this);
    products_->setObjectName(QStringLiteral("DBGrid1"));
    products_->setQuery(produtos_.get());
    products_->setColumns(purchasing_stock::movementProductColumns());

    upTo_ = new ui::MaskEdit(this);
    upTo_->setObjectName(QStringLiteral("MaskEdit2"));
    upTo_->setEditMask(purchasing_stock::kDateMask);
    rawMaterial_ = purchasing_stock::tickedBox(this, "CheckBox1", QStringLiteral("Matéria Prima"));
    resale_ = purchasing_stock::tickedBox(this, "CheckBox4", QStringLiteral("Produtos de Revenda"));
    atCost_ = new QRadioButton(QStringLiteral("Vlr. de Custo"), this);
    atCost_->setObjectName(QStringLiteral("RadioButton1"));
    // Radio buttons with the same parent exclude each other in Qt, so one check here settles the
    // pair, and later code needs to ask only atCost_.
    atCost_->setChecked(true);
    atPrice_ = new QRadioButton(QStringLiteral("Vlr. de Venda"), this);
    atPrice_->setObjectName(QStringLiteral("RadioButton2"));
    physicalPositive_ = purchasing_stock::tickedBox(this, "CheckBox2", QStringLiteral("Est. Fisíco Posítivo"));
    availablePositive_ = purchasing_stock::tickedBox(this, "CheckBox3", QStringLiteral("Est. Disponível  Posítivo"));
    run_ = purchasing_stock::namedButton(this, "BitBtn1", QStringLiteral("Executar"));
    print_ = purchasing_stock::namedButton(this, "BitBtn2", QStringLiteral("Imprimir"));
    auto* leave = purchasing_stock::namedButton(this, "BitBtn3", QStringLiteral("Sair"));
    progress_ = new ui::ProgressGauge(this);
    progress_->setObjectName(QStringLiteral("ProgressBar1"));

    rows_ = new ui::DbGrid(this);
    rows_->setObjectName(QStringLiteral("DBGrid2"));
    rows_->setQuery(movimento_.get());
    // The work table's columns carry other meanings here than in a movement by date: PV holds the
    // product code, CLI_FOR its description, ENTRADA the value of the physical stock and SAIDA the
    // value of the available stock. The titles say what is shown; the field names must stay those
    // of the table.
    rows_->setColumns({purchasing_stock::gridColumn(QStringLiteral("PV"), QStringLiteral("COD. PROD."), 80),
                       purchasing_stock::gridColumn(QStringLiteral("CLI_FOR"), QStringLiteral("PRODUTO"), 260),
                       purchasing_stock::gridColumn(QStringLiteral("EST_FISICO"), QStringLiteral("EST. FÍSICO"), 100, kNumberByProduct),
                       purchasing_stock::gridColumn(QStringLiteral("ENTRADA"), QStringLiteral("VLR. ES.FIS."), 100, kNumberByProduct),
                       purchasing_stock::gridColumn(QStringLiteral("EST_DISPO"), QStringLiteral("E.DISPONÍVEL"), 100, kNumberByProduct),
                       purchasing_stock::gridColumn(QStringLiteral("SAIDA"), QStringLiteral("VLR. ES. DIS"), 100, kNumberByProduct)});
    // The rows carry no kind: only the two stock columns have colours of their own.
    rows_->setCellStyler([this](int, int column, ui::CellStyle& style) {
        // Looks the field up by name instead of testing a column number, so the colours follow
        // their fields if the columns are rearranged.
        const QString field = rows_->queryModel()->columns().value(column).field;
        if (field == QLatin1String("EST_FISICO")) {
            style.background = Qt::yellow;
            style.foreground = Qt::white;
            style.bold = true;
        } else if (field == QLatin1String("EST_DISPO")) {
            style.background = QColor(0, 0, 255);
            style.foreground = Qt::white;
        }
    });

    auto* options = new QHBoxLayout;
    options->addWidget(new QLabel(QStringLiteral("Até"), this));
    options->addWidget(upTo_);
    for (QWidget* w : std::initializer_list<QWidget*>{rawMaterial_, resale_, atCost_, atPrice_, physicalPositive_,
                                                      availablePositive_})
        options->addWidget(w);
    options->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(run_);
    buttons->addWidget(print_);
    buttons->addStretch(1);
    buttons->addWidget(leave);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(products_, 1);
    layout->addLayout(options);
    layout->addLayout(buttons);
    layout->addWidget(progress_);
    layout->addWidget(rows_, 2);
    resize(950, 650);

    // Uses clicked, which Qt sends for the user's clicks but not for setChecked, so ticking a box
    // from code does not run the query again.
    for (QCheckBox* kind : {rawMaterial_, resale_})
        connectGuarded(kind, &QCheckBox::clicked, [this] { kindsChanged(); });
    // These boxes act on rows already computed, so they reopen the result and leave the product
    // list alone.
    for (QCheckBox* filter : {physicalPositive_, availablePositive_})
        connectGuarded(filter, &QCheckBox::clicked, [this] { applyPositiveFilter(); });
    connectGuarded(run_, &QPushButton::clicked, [this] { executarClick(); });
    connectGuarded(print_, &QPushButton::clicked, [this] { imprimirClick(); });
    connectGuarded(leave, &QPushButton::clicked, [this] { close(); });
}

// Stands here because the owned query and transaction types must be complete where unique_ptr
// deletes them.
TF_Movestoquel::~TF_Movestoquel() = default;

void TF_Movestoquel::firstShow() { produtos_->open(); }

void TF_Movestoquel::done(int result) {
    // Both queries and their transaction are dealt with before the base class ends the dialog.
    purchasing_stock::closeWindowData(*transaction_, {movimento_.get(), produtos_.get()});
    ui::Form::done(result);
}

// Turns the two boxes into one condition on linha: both give < '3', raw material alone = '1',
// resale alone = '2'. With neither, the query still opens but returns no rows, so later code finds
// an active, empty list instead of a closed one. The computed rows below stay as they are until
// the next run.
void TF_Movestoquel::kindsChanged() {
    QString where;
    if (rawMaterial_->isChecked() && resale_->isChecked())
        where = QStringLiteral("where linha < '3'");
    else if (rawMaterial_->isChecked())
        where = QStringLiteral("where linha = '1'");
    else if (resale_->isChecked())
        where = QStringLiteral("where linha = '2'");
    else
        where = QStringLiteral("where 1 = 0");   // no kind chosen: no product to list
    produtos_->close();
    produtos_->sql() = {kProductsByProduct + where, QStringLiteral("Order by Codigo")};
    produtos_->open();
}

// Covers the kind and filter boxes as well as the buttons, because their handlers close and reopen
// the very queries a run is using.
void TF_Movestoquel::setControlsEnabled(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{run_, print_, atCost_, atPrice_, rawMaterial_, resale_,
                                                      physicalPositive_, availablePositive_})
        w->setEnabled(enabled);
}

void TF_Movestoquel::executarClick() {
    // The date is checked before the controls are switched off, so leaving here has nothing to
    // restore.
    const auto upTo = purchasing_stock::typedDate(*upTo_);
    if (!upTo)
        return;
    setControlsEnabled(false);
    // The controls come back however the work ends.
    struct Enable {
        TF_Movestoquel* w;
        // Runs on the normal return and also when an error is thrown again below, so no path needs
        // its own call to switch the controls on.
        ~Enable() { w->setControlsEnabled(true); }
    } enableAgain{this};
    // The list is copied in full before the work rows are touched, so the calculation does not
    // depend on the query's cursor. All the listed products take part, not just the selected one.
    // Cost and price are both copied; the choice between them is passed separately.
    QList<purchasing_stock::ProductLine> products;
    for (produtos_->first(); !produtos_->eof(); produtos_->next()) {
        purchasing_stock::ProductLine p;
        p.code = static_cast<int>(produtos_->fieldByName(QStringLiteral("CODIGO")).asInteger());
        p.description = produtos_->fieldByName(QStringLiteral("DESCRICAO")).asString();
        p.line = produtos_->fieldByName(QStringLiteral("LINHA")).asString();
        p.cost = produtos_->fieldByName(QStringLiteral("CUSTO")).asFloat();
        p.price = produtos_->fieldByName(QStringLiteral("VL_VENDA")).asFloat();
        products << p;
    }
    // Closed because its rows are about to be replaced; after a failure it stays closed, so
    // nothing out of date is shown or printed.
    movimento_->close();
    try {
        ui::LongTask task;
        // The flag chooses the value basis: true values the stock at cost, false at the sale
        // price.
        purchasing_stock::buildStockByProduct(*transaction_, products, *upTo, atCost_->isChecked(),
                                              purchasing_stock::gaugeProgress(task, progress_));
        // Commits without ending the transaction, which the product query also runs on.
        transaction_->commitRetaining();
    } catch (const db::Error&) {
        // Undoes a partly written result before the error goes on to the caller.
        transaction_->rollbackRetaining();
        throw;
    }
    // Kept for the printout, so a date typed later does not label rows computed for an earlier
    // one.
    shownUpTo_ = purchasing_stock::dateText(*upTo);
    applyPositiveFilter();
}

// Rebuilds the statement from the boxes, starting from the user's own rows. Ticked filters are
// joined by "and": a product with physical stock 5 and available stock -2 shows under the physical
// filter alone and disappears when both are ticked. Zero is not positive, so it is dropped as
// well.
void TF_Movestoquel::applyPositiveFilter() {
    movimento_->close();
    QStringList lines{QStringLiteral("SELECT * FROM X_MOV_ESTOQUE2 WHERE USUARIO = :USUARIO")};
    if (physicalPositive_->isChecked())
        lines << QStringLiteral("and EST_FISICO > 0");
    if (availablePositive_->isChecked())
        lines << QStringLiteral("and EST_DISPO > 0");
    lines << QStringLiteral("Order By PV");
    movimento_->sql() = lines;
    // The :USUARIO parameter belongs to the statement just set, so it is bound after the text and
    // before opening.
    shell::workrows::bindOwner(*movimento_);
    movimento_->open();
}

void TF_Movestoquel::imprimirClick() {
    // Also true when the filters have removed every row, even though the run itself produced some.
    if (!movimento_->isActive() || movimento_->isEmpty()) {
        ui::Messages::showMessage(QStringLiteral("Não possui dados para serem impressos"));
        return;
    }
    // Passes the options along with the rows because the rows themselves do not say which kinds,
    // value basis or filters were chosen.
    TF_Movestoquel1::Choice c;
    c.rawMaterial = rawMaterial_->isChecked();
    c.resale = resale_->isChecked();
    c.atCost = atCost_->isChecked();
    c.physicalPositive = physicalPositive_->isChecked();
    c.availablePositive = availablePositive_->isChecked();
    c.upTo = shownUpTo_;
    TF_Movestoquel1 printout(*movimento_, *transaction_, c);
    printout.preview(this);
}

#include "moc_U_Movestoquel.cpp"
