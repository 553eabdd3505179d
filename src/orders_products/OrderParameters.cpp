/*
 * Loads the parameter row with the lowest CODIGO into a plain structure, within the caller's
 * transaction. With no row in PARAM the structure keeps its defaults: empty texts and zeros.
 */
#include "orders_products/OrderParameters.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QVariant>

namespace orders_products {

OrderParameters readOrderParameters(db::Transaction& transaction) {
    db::Statement st(transaction, QStringLiteral(
        "select first 1 CL, RT, IND_SER, CONTROLE, OSI, IPI, LIMITE_C1, LIMITE_C2, LIMITE_C3, LIMITE_C4, "
        "LIMITE_C5, REDUTOR_1, REDUTOR_2, REDUTOR_3, REDUTOR_4, REDUTOR_5, LIMIRT, PAR1, PAR2 "
        "from PARAM order by CODIGO"));
    st.openCursor();
    OrderParameters p;
    if (st.fetch()) {
        p.cl = st.value(0).toString();
        p.rt = st.value(1).toString();
        p.indSer = st.value(2).toString();
        p.controle = st.value(3).toString();
        p.osi = st.value(4).toString();
        p.ipi = st.value(5).toDouble();
        // Values are read by position, so the select list and these indexes must change together:
        // i = 2 reads column 8, LIMITE_C3, and column 13, REDUTOR_3.
        for (int i = 0; i < 5; ++i) {
            p.limite[i] = st.value(6 + i).toDouble();
            p.redutor[i] = st.value(11 + i).toDouble();
        }
        p.limiRt = st.value(16).toDouble();
        p.par1 = st.value(17).toDouble();
        p.par2 = st.value(18).toDouble();
    }
    st.closeCursor();
    return p;
}

} // namespace orders_products
