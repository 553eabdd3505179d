#include "operations/DeliveryOrderDeletion.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace operations {

bool deleteDeliveryOrder(db::Database& database, int codigo) {
    db::Transaction tr(database, db::TransactionParams::readCommitted(), db::EndAction::Rollback);
    // The header first: a second workstation deleting or rewriting it meets its lock.
    db::Statement header(tr, QStringLiteral("DELETE FROM MOVENTREGA WHERE CODIGO = :C"));
    header.bind(QStringLiteral("C"), codigo);
    header.execute();
    if (header.affectedRows() != 1)
        return false;
    db::Statement items(tr, QStringLiteral("DELETE FROM MOVENTREGA1 WHERE N_VENDAS = :C"));
    items.bind(QStringLiteral("C"), codigo);
    items.execute();
    tr.commit();
    return true;
}

} // namespace operations
