#include "purchasing_stock/SlabMaterialStock.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"

#include <QVariant>

namespace purchasing_stock {

namespace {

// An area in the balance's two decimals; the sum is first freed of the noise of adding binary
// fractions, so that 1.905 m2 counts as 1.91 however its slabs were added up.
double inBalanceDecimals(double area) {
    return text::roundHalfAwayFromZero(text::roundHalfAwayFromZero(area, 6), 2);
}

} // namespace

double areaInStock(db::Transaction& transaction, int material) {
    db::Statement st(transaction, QStringLiteral(
        "SELECT COALESCE(SUM(QTDE_M2), 0) AS AREA FROM CHAPA WHERE CODPRO = :P AND STATUS IN ('0', '1')"));
    st.bind(QStringLiteral("P"), material);
    return st.firstRow().value(QStringLiteral("AREA")).toDouble();
}

void SlabAreaMoves::apply(db::Transaction& transaction) const {
    db::Statement move(transaction, QStringLiteral(
        "UPDATE PRODUTOS SET SALDO_M2 = COALESCE(SALDO_M2, 0) + :D WHERE CODIGO = :P"));
    for (auto it = change_.cbegin(); it != change_.cend(); ++it) {
        const double after = areaInStock(transaction, it.key());
        const double before = after - it.value();
        const double delta = inBalanceDecimals(after) - inBalanceDecimals(before);
        if (delta == 0)
            continue;
        move.bind(QStringLiteral("D"), text::roundHalfAwayFromZero(delta, 2));
        move.bind(QStringLiteral("P"), it.key());
        move.execute();
    }
}

} // namespace purchasing_stock
