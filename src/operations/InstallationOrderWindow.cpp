/*
 * Sets up what the installation windows share: the order number box, the customer label, the
 * installer list and the item grid, all reading through one transaction. The constructor only
 * creates the parts; reading starts at the first show and ends in done, which closes the lists and
 * commits.
 */
#include "operations/InstallationOrderWindow.h"

#include "operations/InstallationWindowParts.h"
#include "operations/InstallerList.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Guarded.h"
#include "shell/U_DM.h"

#include <QLabel>

namespace operations {

InstallationOrderWindow::InstallationOrderWindow(const QString& objectName, const QString& caption,
                                                 const QList<ui::GridColumn>& itemColumns, QWidget* owner)
    : ui::Form(owner),
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), db::TransactionParams::readCommitted())),
      orderItems_(std::make_unique<OrderInstallationItems>(*transaction_)) {
    setObjectName(objectName);
    setWindowTitle(caption);
    setEnterKeys(ui::EnterKeys::EnterOnly);
    order_ = new ui::Edit(this);
    order_->setObjectName(QStringLiteral("EdPedido"));
    order_->setMaxLength(9);
    // Nine digits keep the number within a 32-bit int: 999,999,999 is below 2,147,483,647.
    order_->setMaxIntegerDigits(9);
    customer_ = new QLabel(this);
    customer_->setObjectName(QStringLiteral("LbCliente"));
    installers_ = new InstallerList(*transaction_, this);
    installers_->setMinimumWidth(300);
    installers_->setMaximumHeight(160);
    grid_ = readOnlyGrid(this, "DBGrid1", &orderItems_->items(), itemColumns);
}

InstallationOrderWindow::~InstallationOrderWindow() = default;

db::Query& InstallationOrderWindow::Qy_Movimento() const { return orderItems_->header(); }

db::Query& InstallationOrderWindow::Qy_Movimento1() const { return orderItems_->items(); }

bool InstallationOrderWindow::hasItem() const { return orderItems_->hasItem(); }

void InstallationOrderWindow::firstShow() {
    // Runs before the transaction is started here, so an override must not count on it being
    // active.
    opening();
    transaction_->start();
    installers_->open();
}

void InstallationOrderWindow::done(int result) {
    ui::runGuarded([this] {
        // The lists read in this transaction, so they are closed before it is committed. It may
        // not be active, for instance when the window was never shown.
        installers_->close();
        orderItems_->close();
        if (transaction_->isActive())
            transaction_->commit();
    });
    ui::Form::done(result);
}

} // namespace operations

#include "moc_InstallationOrderWindow.cpp"
