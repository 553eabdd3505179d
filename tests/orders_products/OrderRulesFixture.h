#pragma once

#include "orders_products/OrderPosting.h"
#include "registers/RegisterFixture.h"

#include <QDate>
#include <QVariantMap>

namespace orderstest {

// A database with a customer, products and payment forms, the logged user (code 1) and his work
// rows, for the rules of the product order.
class OrderRulesFixture : public registerstest::RegisterFixture {
protected:
    OrderRulesFixture();

    static constexpr int kOwner = 1;

    // A product of a line with its stock balance and commission percentage; returns its code.
    int addProduct(const QString& linha, double saldo, double comissao = 0, double salprev = 0);
    // A work row of the owner's document; columns not given are left empty.
    int addWorkItem(QVariantMap columns, int owner = kOwner);
    // An item sold by the unit: quantity x price, in a room.
    int addUnitItem(int product, double qtde, double preco, const QString& room = QStringLiteral("SALA"),
                    int owner = kOwner);
    void addInstalmentRow(const QString& parcela, const QDate& due, double valor, int owner = kOwner);
    // Sets columns of the parameter row, committed.
    void setParam(const QVariantMap& columns);
    // A payment form; cheques says whether it takes cheques (PLCONC 'X').
    int addPaymentForm(const QString& name, bool cheques = false);

    // A document as the order window hands it over: customer, seller, address and today's date.
    orders_products::PostingDocument document(bool order, orders_products::PaymentTerms payment) const;

    // Every row of the tables a posting touches, as committed, in key order: two equal snapshots
    // mean the database is exactly as it was.
    QString snapshot();
    // The same for one table.
    QString tableSnapshot(const QString& table, const QString& key);
    // One committed value.
    QVariant committedValue(const QString& sql, const QVariantMap& params = {});
    QList<QVariantMap> committedRows(const QString& sql, const QVariantMap& params = {});

    int customer = 0;
    int cashForm = 0;
    int instalmentForm = 0;
};

} // namespace orderstest
