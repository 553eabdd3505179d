/*
 * Lets production and delivery orders and their items be corrected directly in two linked grids.
 * The items query follows the order the upper grid stands on, and both queries share one
 * read-committed transaction that is committed after each posted row. Leaving the number box
 * replaces the list of all orders with those of one sale number, narrowed by the chosen kind.
 * Closing the form posts what is still being edited and then ends the transaction.
 */
#include "shell/U_Correcao_os.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/ExitHandler.h"
#include "platform/ui/Messages.h"
#include "shell/CommitOrUndo.h"
#include "shell/U_DM.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kAllOrders = QStringLiteral("SELECT * FROM MOVENTREGA ORDER BY CODIGO");
const QString kHeldElsewhere = QStringLiteral("A linha em edição não foi gravada: outra estação está alterando o mesmo "
                                              "registro. As alterações gravadas antes dela foram mantidas.");

// The grid belongs to its parent widget, while the query is merely borrowed and stays owned by the
// form's unique_ptr.
ui::DbGrid* editableGrid(QWidget* parent, const QString& name, db::Query* query) {
    auto* grid = new ui::DbGrid(parent);
    grid->setObjectName(name);
    grid->setQuery(query);
    grid->setEditable(true);
    return grid;
}

} // namespace

TF_Correcao_os::TF_Correcao_os(QWidget* owner)
    : ui::Form(owner),
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), db::TransactionParams::readCommitted())),
      orders_(std::make_unique<db::Query>(*transaction_, kAllOrders)),
      items_(std::make_unique<db::Query>(*transaction_,
                                         QStringLiteral("SELECT * FROM MOVENTREGA1 WHERE N_VENDAS = :CODIGO ORDER BY I_VENDAS"))) {
    setObjectName(QStringLiteral("F_Correcao_os"));
    setWindowTitle(QStringLiteral("Correçao de Ordens de Produção"));
    setEnterKeys(ui::EnterKeys::EnterOnly);
    orders_->setUpdateTable(QStringLiteral("MOVENTREGA"), {QStringLiteral("CODIGO")});
    items_->setUpdateTable(QStringLiteral("MOVENTREGA1"), {QStringLiteral("I_VENDAS")});
    // The order's CODIGO fills the :CODIGO parameter of the items query, which compares it with
    // N_VENDAS. This is the order's own key, not the sale number N_VENDA that the user searches
    // by.
    items_->setMasterSource(orders_.get(), QStringLiteral("CODIGO"));
    // Each row is committed as it is posted: a row held at another workstation, refused later,
    // takes nothing posted before it along.
    for (db::Query* q : {orders_.get(), items_.get()})
        q->afterPost = [this](db::Query&) { shell::commitOrUndo(*transaction_); };

    number_ = new QLineEdit(this);
    number_->setObjectName(QStringLiteral("Edit1"));
    auto* kinds = new QGroupBox(this);
    auto* kindRow = new QHBoxLayout(kinds);
    production_ = new QRadioButton(QStringLiteral("Producao"), kinds);
    production_->setChecked(true);
    delivery_ = new QRadioButton(QStringLiteral("Romaneio"), kinds);
    all_ = new QRadioButton(QStringLiteral("Todos"), kinds);
    kindRow->addWidget(production_);
    kindRow->addWidget(delivery_);
    kindRow->addWidget(all_);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Numero do Pedido"), this));
    top->addWidget(number_);
    top->addWidget(kinds);
    top->addStretch();
    auto* page = new QVBoxLayout(this);
    page->addLayout(top);
    page->addWidget(editableGrid(this, QStringLiteral("DBGrid1"), orders_.get()), 1);
    page->addWidget(editableGrid(this, QStringLiteral("DBGrid2"), items_.get()), 1);
    resize(860, 560);
    ui::onExit(number_, [this] { numberExit(); });
}

TF_Correcao_os::~TF_Correcao_os() = default;

// The master is opened before its detail, which needs a current order for its parameter. The
// orders query keeps the text of the last search, so showing the same form again opens it with
// that selection.
void TF_Correcao_os::showEvent(QShowEvent* event) {
    ui::Form::showEvent(event);
    orders_->open();
    items_->open();
}

// Runs when the number box is left, and the radio buttons are read at that moment; choosing
// another kind does not by itself reload the orders. Text such as "12a" is refused before the
// query is touched, so the list on view remains.
void TF_Correcao_os::numberExit() {
    const QString typed = number_->text().trimmed();
    if (typed.isEmpty())
        return;   // the orders on view stay as they are
    bool ok = false;
    const qint64 number = typed.toLongLong(&ok);
    if (!ok) {
        ui::Messages::showMessage(QStringLiteral("Número do pedido inválido: informe só algarismos."));
        return;
    }
    // The orders of that number are read by it, not filtered out of the whole table.
    if (orders_->isEditing())
        orders_->post();
    // Any order row in edit has been posted, and thereby committed, by now; its text can be
    // replaced once the query is closed.
    orders_->close();
    QStringList sql{QStringLiteral("SELECT * FROM MOVENTREGA WHERE N_VENDA = :NUMERO")};
    if (production_->isChecked())
        sql << QStringLiteral("AND TIPO = '1'");
    else if (delivery_->isChecked())
        sql << QStringLiteral("AND TIPO = '2'");
    sql << QStringLiteral("ORDER BY CODIGO");
    orders_->sql() = sql;
    orders_->setParam(QStringLiteral("NUMERO"), number);
    orders_->open();
}

// The item row is dealt with before the order row. A row that cannot be kept is cancelled, so no
// query is still in edit when the two are closed, and the form closes even though that row is
// lost.
void TF_Correcao_os::done(int result) {
    // A row still being edited is posted now; when another workstation holds it, the user is told
    // that this row alone was not kept.
    for (db::Query* q : {items_.get(), orders_.get()})
        if (q->isEditing() && !shell::postAndCommit(*q, *transaction_, shell::kWriteFailed, kHeldElsewhere))
            q->cancel();
    ui::runGuarded([this] {
        // The detail is closed before its master, so it does not have to follow the orders query
        // as that one closes.
        items_->close();
        orders_->close();
        if (transaction_->isActive())
            transaction_->rollback();   // everything kept was committed already
    });
    ui::Form::done(result);
}

#include "moc_U_Correcao_os.cpp"
