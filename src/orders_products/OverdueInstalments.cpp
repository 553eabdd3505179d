/*
 * Reads a customer's unpaid instalments through one cursor on the caller's transaction and turns
 * each row into a line of display text.
 */
#include "orders_products/OverdueInstalments.h"

#include "platform/db/Statement.h"
#include "platform/text/Format.h"

namespace orders_products {

QStringList overdueInstalmentLines(db::Transaction& transaction, int customer, const QDate& today) {
    // The date comparison is strict, so an instalment due on the very day of today is left out;
    // CODIGO settles the order of instalments that share a due date.
    db::Statement st(transaction, QStringLiteral("SELECT C_VENDA, VALOR_PA, DTVEN FROM CONTASR "
                                                 "WHERE C_CLIENTE = :CLIENTE AND HIST_PGTO = '0' AND DTVEN < :HOJE "
                                                 "ORDER BY DTVEN, CODIGO"));
    st.bind(QStringLiteral("CLIENTE"), customer);
    st.bind(QStringLiteral("HOJE"), today);
    st.openCursor();
    QStringList lines;
    while (st.fetch()) {
        lines << QStringLiteral("Pedido: %1       Valor: %2      Vencimento: %3")
                     .arg(st.value(0).toString(), text::formatFloat(QStringLiteral("############,0.00"), st.value(1).toDouble()),
                          text::dateToStr(st.value(2).toDate()));
    }
    st.closeCursor();
    return lines;
}

} // namespace orders_products
