/*
 * Supplies the pieces the installation windows share: grid set-up, a wrapper that turns a failed
 * write into a message, and the two queries that read an order and its installation items.
 * loadOrder keeps the number that openItems filters by, so it has to run first. reopenAt then
 * repeats whatever select openItems last prepared.
 */
#include "operations/InstallationWindowParts.h"

#include "accounts_payables/CashPosting.h"
#include "operations/OperationRefusal.h"
#include "operations/WriteFailure.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Messages.h"
#include "shell/CommitOrUndo.h"

#include <QHeaderView>

namespace operations {

ui::GridColumn gridColumnOf(const char* field, const QString& title, int width, const QString& format) {
    ui::GridColumn c = ui::gridColumn(QString::fromLatin1(field), title);
    c.width = width;
    c.displayFormat = format;
    return c;
}

ui::DbGrid* readOnlyGrid(QWidget* parent, const char* objectName, db::Query* query, const QList<ui::GridColumn>& columns) {
    auto* grid = new ui::DbGrid(parent);
    grid->setObjectName(QString::fromLatin1(objectName));
    grid->setQuery(query);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setColumns(columns);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

// Only these three kinds of exception become a message and a false; another kind passes on to the
// caller.
bool runWrite(const std::function<void()>& write) {
    try {
        write();
        return true;
    } catch (const OperationRefusal& refusal) {
        ui::Messages::showMessage(refusal.text());
    } catch (const accounts_payables::CashPostingRefusal& refusal) {
        ui::Messages::showMessage(refusal.text());
    } catch (const db::Error& e) {
        showWriteFailure(e);
    }
    return false;
}

OrderInstallationItems::OrderInstallationItems(db::Transaction& transaction)
    : header_(std::make_unique<db::Query>(transaction)), items_(std::make_unique<db::Query>(transaction)) {
    header_->setReadOnly(true);
    items_->setReadOnly(true);
}

OrderInstallationItems::~OrderInstallationItems() = default;

// A failed toInt leaves 0 in number, so text such as "abc" is looked up as -1 instead. " 152 " is
// trimmed and searched as 152, and number_ takes it only when the header has a row.
bool OrderInstallationItems::loadOrder(const QString& typed) {
    // The items are closed too, so those of the previous order do not stay open when the new
    // number finds nothing.
    close();
    bool numeric = false;
    const int number = typed.trimmed().toInt(&numeric);
    header_->setSql(QStringLiteral("select * from MOVIMENTO where CODIGO = :C and TIPO = '2'"));
    header_->setParam(QStringLiteral("C"), numeric ? number : -1);
    header_->open();
    number_ = header_->isEmpty() ? -1 : number;
    return number_ != -1;
}

void OrderInstallationItems::openItems(bool markedOnly) {
    items_->close();
    QStringList sql{QStringLiteral("select * from MOVIMENTO1 where N_VENDAS = :N and TIPO_ITEM = '4'")};
    if (markedOnly)
        sql << QStringLiteral("and OC = 'X'");
    sql << QStringLiteral("Order By I_VENDAS");
    items_->sql() = sql;
    items_->setParam(QStringLiteral("N"), number_);
    items_->open();
}

// Neither the SQL nor its parameter is touched, so a marked-only choice made in openItems still
// holds.
void OrderInstallationItems::reopenAt(int itemKey) {
    items_->close();
    items_->open();
    items_->locate(QStringLiteral("I_VENDAS"), itemKey);
}

bool OrderInstallationItems::hasItem() const { return items_->isActive() && !items_->isEmpty(); }

// Needs a current row: ask hasItem first.
int OrderInstallationItems::currentKey() const {
    return static_cast<int>(items_->fieldByName(QStringLiteral("I_VENDAS")).asInteger());
}

void OrderInstallationItems::close() {
    items_->close();
    header_->close();
}

} // namespace operations
