/*
 * Lists orders with their items and hands back the order the list stood on at closing. Opening and
 * each edit of the name box go through one routine that replaces the order query's SQL and reopens
 * it; the item query is bound to that query's CODIGO and follows it. The choice is made in done(),
 * which copies the current row before shutting both queries, so callers read chosen() afterwards.
 */
#include "operations/OrderLookupWindow.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/SearchKeys.h"
#include "platform/ui/TextInput.h"
#include "registers/ColumnTitles.h"
#include "shell/U_DM.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace operations {

namespace {

db::TransactionParams readOnly() {
    db::TransactionParams p = db::TransactionParams::readCommitted();
    p.readOnly = true;
    return p;
}

} // namespace

ui::GridColumn lookupColumn(const char* field, const QString& title) {
    ui::GridColumn c;
    c.field = QString::fromLatin1(field);
    c.title = title.isEmpty() ? registers::columnTitle(field) : title;
    return c;
}

// The queries are built on the transaction, so the member order in the class matters: transaction_
// is created first and destroyed last of the three.
OrderLookupWindow::OrderLookupWindow(const OrderLookupLayout& layout, QWidget* owner)
    : ui::Form(owner), layout_(layout),
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), readOnly())),
      movimento_(std::make_unique<db::Query>(*transaction_)), itens_(std::make_unique<db::Query>(*transaction_)) {
    setObjectName(layout.objectName);
    setWindowTitle(layout.caption);
    setEnterKeys(ui::EnterKeys::EnterOnly);
    movimento_->setReadOnly(true);
    itens_->setReadOnly(true);
    itens_->setSql(QStringLiteral("SELECT * FROM MOVIMENTO1 WHERE N_VENDAS = :CODIGO ORDER BY I_VENDAS"));
    // Feeds :CODIGO in the item SQL from the order row the list stands on.
    itens_->setMasterSource(movimento_.get(), QStringLiteral("CODIGO"));

    name_ = new ui::Edit(this);
    name_->setObjectName(QStringLiteral("Edit1"));
    name_->setMaxLength(58);   // the customer name's column, less the two "%" around the text
    auto* nameLabel = new QLabel(QStringLiteral("Cliente:"), this);
    nameLabel->setBuddy(name_);
    grid_ = new ui::DbGrid(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setQuery(movimento_.get());
    grid_->setColumns(layout.orderColumns);
    itemGrid_ = new ui::DbGrid(this);
    itemGrid_->setObjectName(QStringLiteral("DBGrid2"));
    itemGrid_->setQuery(itens_.get());
    itemGrid_->setColumns(layout.itemColumns);

    nameRow_ = new QHBoxLayout;
    nameRow_->addWidget(nameLabel);
    nameRow_->addWidget(name_, 1);
    buttons_ = new QHBoxLayout;
    buttons_->addStretch(1);
    auto* page = new QVBoxLayout(this);
    page->addLayout(nameRow_);
    page->addWidget(grid_, 3);
    page->addWidget(itemGrid_, 2);
    page->addLayout(buttons_);
    resize(960, 600);

    connectGuarded(name_, &QLineEdit::textChanged, [this](const QString& typed) { listByName(typed); });
    connectGuarded(grid_, &ui::DbGrid::rowDoubleClicked, [this] { close(); });
    connectGuarded(itemGrid_, &ui::DbGrid::rowDoubleClicked, [this] { close(); });
    // Both callbacks close the window; the second also sets cancelled_, which makes done() leave
    // no choice.
    auto* keys = new ui::SearchKeys(this, grid_, [this] { close(); }, [this] {
        cancelled_ = true;
        close();
    });
    keys->addList(itemGrid_);
}

// Defined here, where db::Query and db::Transaction are complete; the header only forward-declares
// them and unique_ptr needs the full type to delete.
OrderLookupWindow::~OrderLookupWindow() = default;

void OrderLookupWindow::firstShow() {
    QStringList lines{QStringLiteral("SELECT * FROM MOVIMENTO")};
    if (!layout_.listCondition.isEmpty())
        lines << QStringLiteral("WHERE ") + layout_.listCondition;
    open(lines);
    name_->setFocus();
}

void OrderLookupWindow::listByName(const QString& typed) {
    QString condition = QStringLiteral("WHERE UPPER(NOMCLI) LIKE :N");
    if (!layout_.nameCondition.isEmpty())
        condition = QStringLiteral("WHERE ") + layout_.nameCondition + QStringLiteral(" AND UPPER(NOMCLI) LIKE :N");
    // Typing sil binds %SIL%; an emptied box binds %%, which matches every non-null name under
    // nameCondition, not under listCondition.
    open({QStringLiteral("SELECT * FROM MOVIMENTO"), condition},
         QStringLiteral("%%1%").arg(ui::applyCharCase(typed, ui::CharCase::Upper)));
}

void OrderLookupWindow::open(const QStringList& lines, const QString& name) {
    movimento_->close();
    movimento_->sql() = lines;
    movimento_->sql() << QStringLiteral("ORDER BY CODIGO");
    // A null name means a statement without :N; the emptied box still passes text, so it is bound.
    if (!name.isNull())
        movimento_->setParam(QStringLiteral("N"), name);
    movimento_->open();
    movimento_->last();
    // The items follow the list from its first opening on.
    if (!itens_->isActive())
        itens_->open();
}

void OrderLookupWindow::done(int result) {
    ui::runGuarded([this] {
        // Cleared first and assigned only once the row is fully copied, so a failure midway leaves
        // no choice instead of an old or partial one.
        chosen_.reset();
        if (!cancelled_ && movimento_->isActive() && !movimento_->isEmpty()) {
            QVariantMap row;
            for (int i = 0; i < movimento_->fieldCount(); ++i)
                row.insert(movimento_->field(i).name(), movimento_->field(i).value());
            chosen_ = row;
        }
    });
    itens_->close();
    movimento_->close();
    ui::Form::done(result);
}

} // namespace operations

#include "moc_OrderLookupWindow.cpp"
