#include "orders_products/StoredSlabIpi.h"

#include "orders_products/OrderParameters.h"
#include "orders_products/OrderTotals.h"
#include "platform/db/Statement.h"
#include "platform/text/Format.h"

#include <QVariant>

#include <algorithm>
#include <optional>

namespace orders_products {

QHash<int, double> storedSlabIpi(db::Transaction& transaction, int document) {
    const OrderParameters params = readOrderParameters(transaction);
    db::Statement st(transaction, QStringLiteral(
        "select i.I_VENDAS, i.TIPO_ITEM, i.UN, i.ICMS, s.CODIGO, s.INDICE from MOVIMENTO1 i "
        "left join SERVICO s on s.CODIGO = i.ITEM_SERV where i.N_VENDAS = :N and i.ICMS <> 0"));
    st.bind(QStringLiteral("N"), document);
    st.openCursor();
    QHash<int, double> out;
    double beside = 0;
    while (st.fetch()) {
        const std::optional<double> index = st.value(4).isNull() ? std::nullopt : std::optional<double>(st.value(5).toDouble());
        const double ipi = st.value(3).toDouble();
        if (ipi < 0 || !slabIpiInStoredTotal(params, st.value(1).toString(), st.value(2).toString().trimmed(), index)) {
            out.insert(st.value(0).toInt(), text::roundMoney(ipi));
            beside += text::roundMoney(ipi);
        }
    }
    st.closeCursor();
    if (out.isEmpty())
        return out;
    // The header's VALOR tells whether the document was stored with that IPI in its total (its items
    // with it, less the discount, plus the freight). One stored before the IPI was shown kept it out:
    // its items are shown as they were stored.
    db::Statement header(transaction, QStringLiteral(
        "select m.VALOR, m.DESCONTO, m.IPI, (select coalesce(sum(TOTAL_VISTA), 0) from MOVIMENTO1 where N_VENDAS = m.CODIGO) "
        "from MOVIMENTO m where m.CODIGO = :N"));
    header.bind(QStringLiteral("N"), document);
    header.openCursor();
    const bool withIpi = header.fetch() &&
                         text::roundMoney(header.value(3).toDouble() + beside - header.value(1).toDouble() +
                                          std::max(0.0, header.value(2).toDouble())) == text::roundMoney(header.value(0).toDouble());
    header.closeCursor();
    return withIpi ? out : QHash<int, double>{};
}

} // namespace orders_products
