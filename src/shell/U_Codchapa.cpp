/*
 * Fills in missing product codes on order items, either by hand in a grid or by one UPDATE over
 * the whole table. Both queries and that UPDATE share one read-committed transaction, opened with
 * the form's queries when it is shown and ended in done(). An edit in the items grid is committed
 * through the afterPost hook, while the button's run goes through runAndCommit and then reloads
 * the items. The products grid is there for looking codes up and cannot be edited.
 */
#include "shell/U_Codchapa.h"

#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Messages.h"
#include "shell/CommitOrUndo.h"
#include "shell/U_DM.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The code is compared as text, so the zero is quoted. An item leaves this selection once it has
// another code and the query is reopened.
const QString kItems = QStringLiteral("SELECT * FROM MOVIMENTO1 WHERE COD_PRODUTO = '0'");

} // namespace

// The transaction is built before the two queries because both are handed a reference to it; the
// members are declared in that order for the same reason, which also destroys the queries first.
TF_Codchapa::TF_Codchapa(QWidget* owner)
    : ui::Form(owner),
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), db::TransactionParams::readCommitted())),
      products_(std::make_unique<db::Query>(*transaction_, QStringLiteral("SELECT CODIGO, DESCRICAO FROM PRODUTOS ORDER BY CODIGO"))),
      items_(std::make_unique<db::Query>(*transaction_, kItems)) {
    setObjectName(QStringLiteral("F_Codchapa"));
    setWindowTitle(QStringLiteral("Codificação do numero de produtos em chapas com codigo do Produto = 0"));
    products_->setReadOnly(true);
    items_->setUpdateTable(QStringLiteral("MOVIMENTO1"), {QStringLiteral("I_VENDAS")});
    // Each row changed in the grid is kept at once.
    items_->afterPost = [this](db::Query&) { shell::commitOrUndo(*transaction_); };

    auto* productGrid = new ui::DbGrid(this);
    productGrid->setObjectName(QStringLiteral("DBGrid1"));
    productGrid->setQuery(products_.get());
    productGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* itemGrid = new ui::DbGrid(this);
    itemGrid->setObjectName(QStringLiteral("DBGrid2"));
    itemGrid->setQuery(items_.get());
    itemGrid->setEditable(true);
    run_ = new QPushButton(QStringLiteral("Executar"), this);
    run_->setObjectName(QStringLiteral("BitBtn1"));
    auto* leave = new QPushButton(QStringLiteral("Sair"), this);
    leave->setObjectName(QStringLiteral("BitBtn2"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(run_);
    buttons->addWidget(leave);
    auto* page = new QVBoxLayout(this);
    page->addWidget(productGrid, 1);
    page->addWidget(itemGrid, 1);
    page->addLayout(buttons);
    resize(820, 560);
    connectGuarded(run_, &QPushButton::clicked, [this] { runClick(); });
    connectGuarded(leave, &QPushButton::clicked, [this] { close(); });
}

TF_Codchapa::~TF_Codchapa() = default;

void TF_Codchapa::showEvent(QShowEvent* event) {
    ui::Form::showEvent(event);
    products_->open();
    items_->open();
}

void TF_Codchapa::runClick() {
    // An edit still open in the grid is posted, and so committed by afterPost, before the query
    // closes; the UPDATE then works on what the user typed.
    if (items_->isEditing())
        items_->post();
    items_->close();
    // Each item takes the first product (lowest code) of exactly its description, in one statement.
    quint64 changed = 0;
    const bool kept = shell::runAndCommit(*transaction_, [&] {
        // The EXISTS condition keeps items without a matching product at '0'; without it the
        // subselect would give them NULL. If products 7 and 12 both have the item's description,
        // the item gets '7'.
        db::Statement st(*transaction_, QStringLiteral(
            "UPDATE MOVIMENTO1 I SET COD_PRODUTO = (SELECT FIRST 1 CAST(P.CODIGO AS VARCHAR(10)) FROM PRODUTOS P "
            "WHERE P.DESCRICAO = I.DESCRICAO ORDER BY P.CODIGO) "
            "WHERE I.COD_PRODUTO = '0' AND EXISTS (SELECT 1 FROM PRODUTOS P WHERE P.DESCRICAO = I.DESCRICAO)"));
        st.execute();
        changed = st.affectedRows();
    });
    // The items are read again whether or not the run was kept, so the grid is open in both cases;
    // the message below appears after a kept run alone.
    items_->setSql(kItems);
    items_->open();
    if (kept)
        ui::Messages::showMessage(QStringLiteral("Operação Concluida: %1 item(ns) com o código do produto.").arg(changed));
}

// A pending edit is posted first, then both queries are closed before the transaction they read
// through is committed.
void TF_Codchapa::done(int result) {
    ui::runGuarded([this] {
        if (items_->isEditing())
            items_->post();
        products_->close();
        items_->close();
        if (transaction_->isActive())
            transaction_->commit();
    });
    ui::Form::done(result);
}

#include "moc_U_Codchapa.cpp"
