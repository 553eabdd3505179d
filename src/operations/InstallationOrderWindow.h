#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/QueryModel.h"

#include <QList>

#include <memory>

class QLabel;

namespace db {
class Query;
class Transaction;
}

namespace ui {
class DbGrid;
class Edit;
}

namespace operations {

class InstallerList;
class OrderInstallationItems;

// The base of the windows that work on the installation items of one order (the recording and the
// scheduling): their read transaction, the order number box and the customer's name, the installer
// list, the order with its items and their grid. The list opens at the first show; closing the
// window closes the lists and ends the transaction. Each window lays the parts out itself.
class InstallationOrderWindow : public ui::Form {
    Q_OBJECT
public:
    ~InstallationOrderWindow() override;

    db::Query& Qy_Movimento() const;
    db::Query& Qy_Movimento1() const;
    InstallerList* installers() const { return installers_; }
    ui::Edit* EdPedido() const { return order_; }     // "Nº DO PEDIDO"
    QLabel* LbCliente() const { return customer_; }
    ui::DbGrid* DBGrid1() const { return grid_; }     // the items

    void done(int result) override;

protected:
    InstallationOrderWindow(const QString& objectName, const QString& caption, const QList<ui::GridColumn>& itemColumns,
                            QWidget* owner);

    void firstShow() override;
    // What the window does at its first show, before the installer list opens.
    virtual void opening() {}

    db::Transaction& transaction() const { return *transaction_; }
    OrderInstallationItems& orderItems() const { return *orderItems_; }
    bool hasItem() const;

private:
    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<OrderInstallationItems> orderItems_;
    ui::Edit* order_;
    QLabel* customer_;
    InstallerList* installers_;
    ui::DbGrid* grid_;
};

} // namespace operations
