#pragma once

#include "../orders_products/OrderFixture.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>

class TF_Consped_rm;
class TF_Vendas_rm;

namespace operationstest {

// An item of a stored order, as the order window's posting left it.
struct OrderItem {
    QString descricao;
    QString linha;   // product line: '1' by area, '2' resale, '3' service, '4' installation
    double qtde = 1;
    double m2 = 0;
    double total = 100;
    QString os = {};   // the delivery mark
};

// A small JPEG picture of one colour, as a logo or a product's picture is stored.
QByteArray jpegPicture(Qt::GlobalColor colour = Qt::darkGreen);

// A test of the production, delivery and installation windows: the order fixture's database,
// scripted hosts, registered order windows and logged user (every right), with these windows
// registered, stored orders with their items, and what another workstation reads back.
class OperationsFixture : public orderstest::OrderFixture {
protected:
    OperationsFixture();
    ~OperationsFixture() override;

    // A stored order of the customer (the fixture's own when none is given) with its items; returns
    // its number. The items' keys, in order, are in `items`.
    int addOrderWithItems(const QList<OrderItem>& list, int cust = 0);
    // A PARAM column set as another workstation would.
    void setParam(const QString& column, const QVariant& value);

    // The order window's way of making a delivery order: the order consulted, "Gerar Romaneio de
    // Entrega", the rows of the delivery selection marked by a double click (all of them when none
    // is given), "&Gravar". Returns the new delivery order's key. Closes the order window.
    int manifestFromOrderWindow(int order, const QList<int>& rows = {});

    // A delivery order as the order window's posting writes one, with items given as columns.
    // Returns its key.
    int addDeliveryOrder(int order, int sequencia, const QVariantMap& header, const QList<QVariantMap>& itemColumns);

    // The delivery order window, shown and active.
    TF_Vendas_rm& deliveryWindow();
    // "&Consultar" of the delivery order window, the search driven by the action (which closes it
    // with the row its list stands on, or leaves it to the close box).
    void consultDelivery(const std::function<void(TF_Consped_rm&)>& action = {});

    // The next insert into MOVENTREGA1 of an item described "FALHA" fails in the database, as a
    // broken connection or a full disk would in the middle of a save. Windows are made afterwards.
    void failInsertsOfDeliveryItemsNamedFalha();

    QList<int> items;
    std::unique_ptr<TF_Vendas_rm> delivery;
};

} // namespace operationstest
