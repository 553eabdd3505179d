#pragma once

#include <QString>
#include <QVariant>

namespace db {
class Transaction;
}

namespace registers {

inline const QString productInUseText =
    QStringLiteral("Existe Registro que Depende Deste Produto, Não Pode Ser Excluido");

// Whether an order item (quote or order, any customer) sells the product, as the database holds
// the items now; the items keep the product's code as text.
bool usedByOrderItems(db::Transaction& transaction, const QVariant& code);

} // namespace registers
