#pragma once

#include <QDate>
#include <QStringList>

namespace db { class Transaction; }

namespace orders_products {

// The customer's instalments that are due before today and not paid (HIST_PGTO '0'), one line
// each as the order window lists them when a document is started for the customer:
// "Pedido: <order>       Valor: <amount>      Vencimento: <date>". Empty when there are none.
QStringList overdueInstalmentLines(db::Transaction& transaction, int customer, const QDate& today);

} // namespace orders_products
