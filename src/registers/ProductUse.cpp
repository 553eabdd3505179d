/*
 * Looks for at most one order item with the product's code, compared as decimal text; a null code
 * is searched as "0".
 */
#include "registers/ProductUse.h"

#include "platform/db/Statement.h"

namespace registers {

bool usedByOrderItems(db::Transaction& transaction, const QVariant& code) {
    db::Statement st(transaction, QStringLiteral("SELECT FIRST 1 1 FROM MOVIMENTO1 WHERE COD_PRODUTO = :COD"));
    st.bind(QStringLiteral("COD"), QString::number(code.toLongLong()));
    st.openCursor();
    const bool used = st.fetch();
    st.closeCursor();
    return used;
}

} // namespace registers
