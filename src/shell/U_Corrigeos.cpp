/*
 * Sets OS to 'G' on MOVIMENTO1 rows whose I_VENDAS is named as COD_ITEM by MOVENTREGA1 rows,
 * leaving rows that already have an OS value alone. A typed number fills the orders grid, and a
 * click there narrows the item list and sets chosenOrder_, which also decides the scope of the
 * run. The order item below follows the current row of the item list and can be edited by hand.
 * All three queries and the mass update share one transaction, so a pending edit is posted before
 * the run and before closing.
 */
#include "shell/U_Corrigeos.h"

#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ProgressGauge.h"
#include "shell/CommitOrUndo.h"
#include "shell/U_DM.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kEveryItem =
    QStringLiteral("SELECT * FROM MOVENTREGA1 WHERE TIPO = '1' AND COD_ITEM IS NOT NULL ORDER BY I_VENDAS");
// Unlike the full list, this one also shows rows with no COD_ITEM; runClick leaves those out by
// its own condition.
const QString kItemsOfOrder = QStringLiteral("SELECT * FROM MOVENTREGA1 WHERE N_VENDAS = :CODIGO ORDER BY COD_ITEM");

} // namespace

// transaction_ is declared before the queries in the class, so it is built before them and
// destroyed after them. orders_ starts without SQL text and gets it from the first search.
TF_Corrigeos::TF_Corrigeos(QWidget* owner)
    : ui::Form(owner),
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), db::TransactionParams::readCommitted())),
      items_(std::make_unique<db::Query>(*transaction_, kEveryItem)),
      orderItem_(std::make_unique<db::Query>(*transaction_, QStringLiteral("SELECT * FROM MOVIMENTO1 WHERE I_VENDAS = :COD_ITEM"))),
      orders_(std::make_unique<db::Query>(*transaction_)) {
    setObjectName(QStringLiteral("F_Corrigeos"));
    setWindowTitle(QStringLiteral("Informar Itens das Ordens de Serviços nos Pedidos."));
    setEnterKeys(ui::EnterKeys::EnterOnly);
    items_->setReadOnly(true);
    orders_->setReadOnly(true);
    // The :COD_ITEM parameter takes its value from the current row of items_, which makes this a
    // detail query of that list.
    orderItem_->setMasterSource(items_.get(), QStringLiteral("COD_ITEM"));
    orderItem_->setUpdateTable(QStringLiteral("MOVIMENTO1"), {QStringLiteral("I_VENDAS")});
    // Each posted edit is settled at once, so it does not wait for the window to close.
    orderItem_->afterPost = [this](db::Query&) { shell::commitOrUndo(*transaction_); };

    auto* itemGrid = new ui::DbGrid(this);
    itemGrid->setObjectName(QStringLiteral("DBGrid1"));
    itemGrid->setQuery(items_.get());
    itemGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* orderItemGrid = new ui::DbGrid(this);
    orderItemGrid->setObjectName(QStringLiteral("DBGrid2"));
    orderItemGrid->setQuery(orderItem_.get());
    orderItemGrid->setEditable(true);
    ordersGrid_ = new ui::DbGrid(this);
    ordersGrid_->setObjectName(QStringLiteral("DBGrid3"));
    ordersGrid_->setQuery(orders_.get());
    ordersGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);

    number_ = new QLineEdit(this);
    number_->setObjectName(QStringLiteral("Edit1"));
    search_ = new QPushButton(QStringLiteral("Pesquisa Individual"), this);
    clear_ = new QPushButton(QStringLiteral("Limpa Pesquisa"), this);
    run_ = new QPushButton(QStringLiteral("Executar"), this);
    run_->setObjectName(QStringLiteral("BitBtn1"));
    gauge_ = new ui::ProgressGauge(this);
    gauge_->setObjectName(QStringLiteral("ProgressBar1"));
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Pedido"), this));
    top->addWidget(number_);
    top->addWidget(search_);
    top->addWidget(clear_);
    top->addStretch();
    top->addWidget(run_);
    auto* page = new QVBoxLayout(this);
    page->addLayout(top);
    page->addWidget(ordersGrid_, 1);
    page->addWidget(itemGrid, 2);
    page->addWidget(orderItemGrid, 1);
    page->addWidget(gauge_);
    resize(900, 620);
    connectGuarded(search_, &QPushButton::clicked, [this] { searchClick(); });
    connectGuarded(clear_, &QPushButton::clicked, [this] { clearClick(); });
    connectGuarded(run_, &QPushButton::clicked, [this] { runClick(); });
    connectGuarded(ordersGrid_, &ui::DbGrid::cellClicked, [this] { productionOrderChosen(); });
}

// Defined here because the header only forward-declares the db types, and unique_ptr needs them
// complete to delete them.
TF_Corrigeos::~TF_Corrigeos() = default;

void TF_Corrigeos::showEvent(QShowEvent* event) {
    ui::Form::showEvent(event);
    items_->open();
    // Opened after its master, whose current row supplies the parameter.
    orderItem_->open();
}

void TF_Corrigeos::searchClick() {
    bool ok = false;
    // Surrounding blanks are accepted, so " 123 " gives 123; an empty box or "12a" clears ok and
    // leaves the grids untouched.
    const qint64 number = number_->text().trimmed().toLongLong(&ok);
    if (!ok) {
        ui::Messages::showMessage(QStringLiteral("Número do pedido inválido: informe só algarismos."));
        ui::focusNamedBox(number_);
        return;
    }
    // Only the orders grid changes here. The item list and chosenOrder_ keep their values until a
    // row is clicked.
    orders_->close();
    orders_->sql() = QStringList{QStringLiteral("SELECT * FROM MOVENTREGA WHERE N_VENDA = :NUMERO"), QStringLiteral("ORDER BY CODIGO")};
    orders_->setParam(QStringLiteral("NUMERO"), number);
    orders_->open();
}

void TF_Corrigeos::productionOrderChosen() {
    // Before the first search there is no open query, and a search may find nothing; neither case
    // has a CODIGO to read.
    if (!orders_->isActive() || orders_->isEmpty())
        return;
    // The search matches N_VENDA, but the items are tied to the order by its CODIGO, held in their
    // N_VENDAS.
    chosenOrder_ = orders_->fieldByName(QStringLiteral("CODIGO")).asInteger();
    items_->close();
    items_->sql() = QStringList{kItemsOfOrder};
    items_->setParam(QStringLiteral("CODIGO"), chosenOrder_);
    items_->open();
}

void TF_Corrigeos::clearClick() {
    if (orderItem_->isEditing())
        orderItem_->post();
    items_->close();
    items_->open();
}

void TF_Corrigeos::runClick() {
    // Posting first puts a hand edit of OS in the table before the update tests it for null.
    if (orderItem_->isEditing())
        orderItem_->post();
    // The items of the list on view, marked in one statement and one commit.
    const QString scope = chosenOrder_ < 0 ? QStringLiteral("TIPO = '1' AND COD_ITEM IS NOT NULL")
                                           : QStringLiteral("N_VENDAS = :CODIGO AND COD_ITEM IS NOT NULL");
    ui::LongTask task(gauge_, 1);
    shell::runAndCommit(*transaction_, [&] {
        // With chosenOrder_ at 12 the subquery takes the items whose N_VENDAS is 12; at -1 it
        // takes those with TIPO '1'. Rows marked by an earlier run no longer have a null OS, so
        // repeating the run does not touch them.
        db::Statement st(*transaction_, QStringLiteral("UPDATE MOVIMENTO1 SET OS = 'G' WHERE OS IS NULL AND I_VENDAS IN "
                                                       "(SELECT COD_ITEM FROM MOVENTREGA1 WHERE %1)").arg(scope));
        // The parameter exists only in the text for a chosen order, so it is bound under the same
        // condition that selected that text.
        if (chosenOrder_ >= 0)
            st.bind(QStringLiteral("CODIGO"), chosenOrder_);
        st.execute();
    });
    task.step();
    // The update bypasses this query, so it is reopened to read the new mark.
    orderItem_->close();
    orderItem_->open();
    gauge_->setValue(gauge_->maximum());
}

void TF_Corrigeos::done(int result) {
    ui::runGuarded([this] {
        // The pending row is posted before its query closes, so that the commit below can include
        // it.
        if (orderItem_->isEditing())
            orderItem_->post();
        orderItem_->close();
        items_->close();
        orders_->close();
        // The transaction may already have ended, for instance after a post, so it is committed
        // only while active.
        if (transaction_->isActive())
            transaction_->commit();
    });
    ui::Form::done(result);
}

#include "moc_U_Corrigeos.cpp"
