/*
 * Runs a window with two grids on one transaction: the upper grid picks a product, the lower one
 * shows work rows computed for it. Typing in a search box replaces the product query,
 * executarClick hands the current product and the two dates to buildSlabMovement, and the
 * committed rows are then opened for the lower grid. imprimirClick passes that same open query to
 * the printout, so it needs an earlier successful run. ajusteClick works on the whole product list
 * instead of the current row. Both writing paths end in a retaining commit or a retaining
 * rollback.
 */
#include "purchasing_stock/U_Movestoque.h"

#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ProgressGauge.h"
#include "platform/ui/SearchNote.h"
#include "platform/ui/TextInput.h"
#include "purchasing_stock/StockMovement.h"
#include "purchasing_stock/StockWindowParts.h"
#include "purchasing_stock/U_Movestoque1.h"
#include "shell/CommitOrUndo.h"
#include "shell/Session.h"
#include "shell/U_DM.h"
#include "shell/WorkRows.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Ends in a space and has no WHERE, so that the constructor and search can each add their own
// condition. LINHA is compared as text, hence the quoted '3'.
const QString kProductsMovement = QStringLiteral("SELECT CODIGO, C_FABRICANTE, DESCRICAO, UN, SALDO_M2, LINHA FROM PRODUTOS ");
const QString kNumberMovement = QStringLiteral("#########,0.000");


} // namespace

// The queries are built on *transaction_, so the transaction has to be declared before them in the
// class: members are created in that order and destroyed in reverse. No query is opened here; that
// waits for firstShow.
TF_Movestoque::TF_Movestoque(QWidget* owner)
    : ui::Form(owner),
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), db::TransactionParams::readCommitted())),
      produtos_(std::make_unique<db::Query>(*transaction_)), movimento_(std::make_unique<db::Query>(*transaction_)) {
    setObjectName(QStringLiteral("F_Movestoque"));
    setWindowTitle(QStringLiteral("Movimentação do Estoque de Chapas"));
    setEnterKeys(ui::EnterKeys::EnterOnly);
    produtos_->setReadOnly(true);
    // The starting list has no search text but keeps the LINHA limit that search also applies, so
    // typing narrows this same set of products.
    produtos_->sql() = {kProductsMovement + QStringLiteral("WHERE LINHA < '3'"), QStringLiteral("Order By Descricao")};
    movimento_->setReadOnly(true);

    products_ = new ui::DbGrid(this);
    products_->setObjectName(QStringLiteral("DBGrid1"));
    products_->setQuery(produtos_.get());
    products_->setColumns(purchasing_stock::movementProductColumns());

    auto* searches = new QGridLayout;
    byDescription_ = new ui::Edit(this);
    byDescription_->setObjectName(QStringLiteral("Edit1"));
    byCode_ = new ui::Edit(this);
    byCode_->setObjectName(QStringLiteral("Edit2"));
    byMaker_ = new ui::Edit(this);
    byMaker_->setObjectName(QStringLiteral("Edit3"));
    searches->addWidget(new QLabel(QStringLiteral("Descrição"), this), 0, 0);
    searches->addWidget(byDescription_, 1, 0);
    searches->addWidget(new QLabel(QStringLiteral("Código"), this), 0, 1);
    searches->addWidget(byCode_, 1, 1);
    searches->addWidget(new QLabel(QStringLiteral("Cód. Fabricante"), this), 0, 2);
    searches->addWidget(byMaker_, 1, 2);

    from_ = new ui::MaskEdit(this);
    from_->setObjectName(QStringLiteral("MaskEdit1"));
    from_->setEditMask(purchasing_stock::kDateMask);
    to_ = new ui::MaskEdit(this);
    to_->setObjectName(QStringLiteral("MaskEdit2"));
    to_->setEditMask(purchasing_stock::kDateMask);
    run_ = purchasing_stock::namedButton(this, "BitBtn1", QStringLiteral("Executar"));
    print_ = purchasing_stock::namedButton(this, "BitBtn2", QStringLiteral("Imprimir"));
    auto* leave = purchasing_stock::namedButton(this, "BitBtn3", QStringLiteral("Sair"));
    adjust_ = purchasing_stock::namedButton(this, "BitBtn4", QStringLiteral("Ajuste do Estoque Disponível"));
    auto* period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("Período:"), this));
    period->addWidget(from_);
    period->addWidget(new QLabel(QStringLiteral("Até"), this));
    period->addWidget(to_);
    period->addWidget(run_);
    period->addWidget(print_);
    period->addWidget(adjust_);
    period->addStretch(1);
    period->addWidget(leave);
    progress_ = new ui::ProgressGauge(this);
    progress_->setObjectName(QStringLiteral("ProgressBar1"));

    rows_ = new ui::DbGrid(this);
    rows_->setObjectName(QStringLiteral("DBGrid2"));
    rows_->setQuery(movimento_.get());
    rows_->setColumns({purchasing_stock::gridColumn(QStringLiteral("DATA"), QStringLiteral("DATA"), 95, QStringLiteral("dd/mm/yyyy")),
                       purchasing_stock::gridColumn(QStringLiteral("OE_NFE"), QStringLiteral("OE - NFe"), 80),
                       purchasing_stock::gridColumn(QStringLiteral("PV"), QStringLiteral("PV"), 70),
                       purchasing_stock::gridColumn(QStringLiteral("CLI_FOR"), QStringLiteral("FOR/CLI"), 240),
                       purchasing_stock::gridColumn(QStringLiteral("ENTRADA"), QStringLiteral("ENTRADA"), 90, kNumberMovement),
                       purchasing_stock::gridColumn(QStringLiteral("VENDA"), QStringLiteral("VENDA"), 90, kNumberMovement),
                       purchasing_stock::gridColumn(QStringLiteral("EST_DISPO"), QStringLiteral("E.DISPONÍVEL"), 100, kNumberMovement)});
    // Names the balance column for the shared colouring, which has to match a field given to
    // setColumns above.
    purchasing_stock::colourMovementGrid(*rows_, QStringLiteral("EST_DISPO"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(searches);
    layout->addWidget(products_, 1);
    layout->addLayout(period);
    layout->addWidget(progress_);
    layout->addWidget(rows_, 2);
    resize(900, 650);

    // The three boxes share one search method and differ in the column compared and the sort
    // order. The maker's code search sorts by CODIGO, not by the column it looks in.
    connectGuarded(byDescription_, &QLineEdit::textChanged,
                   [this] { search(byDescription_, QStringLiteral("DESCRICAO"), QStringLiteral("Descricao")); });
    connectGuarded(byCode_, &QLineEdit::textChanged,
                   [this] { search(byCode_, QStringLiteral("CODIGO"), QStringLiteral("CODIGO")); });
    connectGuarded(byMaker_, &QLineEdit::textChanged,
                   [this] { search(byMaker_, QStringLiteral("C_FABRICANTE"), QStringLiteral("CODIGO")); });
    // One note serves all three boxes, although it is placed under the description box: search
    // updates it whichever box was typed in.
    note_ = ui::SearchNote::below(byDescription_);
    connectGuarded(run_, &QPushButton::clicked, [this] { executarClick(); });
    connectGuarded(print_, &QPushButton::clicked, [this] { imprimirClick(); });
    connectGuarded(adjust_, &QPushButton::clicked, [this] { ajusteClick(); });
    connectGuarded(leave, &QPushButton::clicked, [this] { close(); });
}

// Defined here because the header only forward-declares db::Query and db::Transaction, and
// unique_ptr needs the complete types to delete them.
TF_Movestoque::~TF_Movestoque() = default;

void TF_Movestoque::firstShow() {
    // Only greys the button according to the user; ajusteClick is public and checks the right
    // again for itself.
    adjust_->setEnabled(shell::userIsAdministrator());
    produtos_->open();
}

void TF_Movestoque::done(int result) {
    // The data is let go before the base class finishes the dialog, with the movement and product
    // queries handed over together with the transaction they run on.
    purchasing_stock::closeWindowData(*transaction_, {movimento_.get(), produtos_.get()});
    ui::Form::done(result);
}

// Replaces the product list with the rows whose column contains the box's text; what stands in the
// other two boxes is ignored. The column and order become part of the statement itself, so they
// must be column names fixed in the code, while the typed text travels as the parameter N.
void TF_Movestoque::search(ui::Edit* box, const QString& column, const QString& order) {
    produtos_->close();
    produtos_->sql() = {kProductsMovement, QStringLiteral("WHERE UPPER(%1) LIKE :N AND LINHA < '3'").arg(column),
                        QStringLiteral("Order By %1").arg(order)};
    // Both sides are in upper case, so case does not matter: typing "abc" gives %ABC%, which finds
    // the text anywhere in the column. An empty box gives %%, which matches any value but leaves
    // out rows where the column is null.
    produtos_->setParam(QStringLiteral("N"),
                        QStringLiteral("%%1%").arg(ui::applyCharCase(box->text(), ui::CharCase::Upper)));
    produtos_->open();
    note_->follow(*produtos_);
}

void TF_Movestoque::executarClick() {
    // Without a current product there is no code to build from, as after a search that found
    // nothing.
    if (!produtos_->isActive() || produtos_->isEmpty())
        return;
    // Both dates are read before anything is closed or written, so a date that is not accepted
    // leaves the movement on screen as it was.
    const auto from = purchasing_stock::typedDate(*from_);
    if (!from)
        return;
    const auto to = purchasing_stock::typedDate(*to_);
    if (!to)
        return;
    const int product = static_cast<int>(produtos_->fieldByName(QStringLiteral("CODIGO")).asInteger());
    // The lower grid reads the rows about to be rebuilt, so its query is closed first. If the
    // build fails it stays closed, and imprimirClick then reports that there is nothing to print.
    movimento_->close();
    try {
        ui::LongTask task;
        purchasing_stock::buildSlabMovement(*transaction_, product, *from, *to,
                                            purchasing_stock::gaugeProgress(task, progress_));
        // Retaining keeps the transaction going after the commit. The product query runs on it too
        // and is read just below for the current row.
        transaction_->commitRetaining();
    } catch (const db::Error&) {
        transaction_->rollbackRetaining();   // no half-built movement stays behind
        throw;
    }
    // Product and dates are remembered only once the rows are committed. The printout uses these
    // copies, so selecting another product or typing other dates afterwards does not change the
    // heading of the rows already shown.
    shownProduct_ = produtos_->fieldByName(QStringLiteral("CODIGO")).asString() + QStringLiteral(" - ") +
                    produtos_->fieldByName(QStringLiteral("DESCRICAO")).asString();
    shownFrom_ = purchasing_stock::dateText(*from);
    shownTo_ = purchasing_stock::dateText(*to);
    // CODIGO settles the order of rows with the same date, which matters because the balance runs
    // from one row to the next.
    shell::workrows::open(*movimento_, QStringLiteral("X_MOV_ESTOQUE2"), QStringLiteral("DATA, CODIGO"));
}

void TF_Movestoque::imprimirClick() {
    if (!movimento_->isActive() || movimento_->isEmpty()) {
        ui::Messages::showMessage(QStringLiteral("Não possui dados para serem impressos"));
        return;
    }
    // Borrows the open query and the transaction instead of copying rows, so both must stay alive
    // while the printout is in use.
    TF_Movestoque1 printout(*movimento_, *transaction_, shownProduct_, shownFrom_, shownTo_);
    printout.preview(this);
}

void TF_Movestoque::ajusteClick() {
    if (!shell::requireAdministrator())
        return;
    if (!produtos_->isActive() || produtos_->isEmpty())
        return;
    if (!ui::Messages::confirm(QStringLiteral("Ajustar o estoque disponível das chapas dos produtos listados pelas "
                                              "chapas recebidas e pedidos até hoje?"),
                               QStringLiteral("Confirmação"), ui::Button::No))
        return;
    // The adjustment takes tomorrow as its date while the question speaks of movements up to
    // today. With today on the 10th, both boxes and the call get the 11th. The boxes keep that
    // date afterwards.
    const QDate tomorrow = QDate::currentDate().addDays(1);
    from_->setText(purchasing_stock::dateText(tomorrow));
    to_->setText(purchasing_stock::dateText(tomorrow));
    // The codes are collected before the work starts, so the adjustment does not depend on the
    // grid's cursor, which this loop leaves at the end. Only listed products are taken: a search
    // in force narrows the adjustment too.
    QList<int> products;
    for (produtos_->first(); !produtos_->eof(); produtos_->next())
        products << static_cast<int>(produtos_->fieldByName(QStringLiteral("CODIGO")).asInteger());
    try {
        // Lives inside the try block, so it has ended before the handler below shows its message.
        ui::LongTask task;
        purchasing_stock::adjustAvailableStock(*transaction_, products, tomorrow,
                                               purchasing_stock::gaugeProgress(task, progress_));
        transaction_->commitRetaining();
    } catch (const db::Error&) {
        // Every product or none: the adjustment is one transaction.
        transaction_->rollbackRetaining();
        ui::Messages::showMessage(shell::kWriteFailed);
        return;
    }
    // The list was read before the adjustment, so it is read again to show the new balances; after
    // a failure it is left as it was.
    produtos_->reopen();
}

#include "moc_U_Movestoque.cpp"
