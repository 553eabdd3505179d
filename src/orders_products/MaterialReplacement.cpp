/*
 * Swaps one material for another in the owner's work rows with a single update, after looking the
 * new code up in PRODUTOS. Text that is no integer skips the lookup and meets the same refusal as
 * an unknown code. The caller supplies the description and commits.
 */
#include "orders_products/MaterialReplacement.h"

#include "orders_products/OrderRefusal.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace orders_products {

int replaceMaterial(db::Transaction& transaction, int owner, const QString& from, const QString& to, const QString& description) {
    bool number = false;
    const int code = to.trimmed().toInt(&number);
    bool known = false;
    if (number) {
        db::Statement product(transaction, QStringLiteral("SELECT 1 FROM PRODUTOS WHERE CODIGO = :C"));
        product.bind(QStringLiteral("C"), code);
        product.openCursor();
        known = product.fetch();
        product.closeCursor();
    }
    if (!known)
        throw OrderRefusal(QStringLiteral("Escolha na pesquisa o material que substitui o do item."));
    db::Statement st(transaction, QStringLiteral(
        "UPDATE X_MOVITEMP SET COD_PRODUTO = :NOVO, DESCRICAO = :DESCRICAO WHERE USUARIO = :U AND COD_PRODUTO = :ANTIGO"));
    // The parsed number is written back as text, so " 0012 " is stored as "12".
    st.bind(QStringLiteral("NOVO"), QString::number(code));
    st.bind(QStringLiteral("DESCRICAO"), description.left(60));
    st.bind(QStringLiteral("U"), owner);
    st.bind(QStringLiteral("ANTIGO"), from);
    st.execute();
    return static_cast<int>(st.affectedRows());
}

} // namespace orders_products
