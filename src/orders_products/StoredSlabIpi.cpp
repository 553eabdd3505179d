#include "orders_products/StoredSlabIpi.h"

#include "orders_products/OrderParameters.h"
#include "orders_products/OrderTotals.h"
#include "platform/db/Statement.h"
#include "platform/text/Format.h"

#include <QVariant>

#include <optional>

namespace orders_products {

StoredSlabIpi storedSlabIpi(db::Transaction& transaction, int document) {
    StoredSlabIpi out;
    db::Statement header(transaction, QStringLiteral("select IPI_ITENS from MOVIMENTO where CODIGO = :N"));
    header.bind(QStringLiteral("N"), document);
    header.openCursor();
    out.counted = header.fetch() && header.value(0).toString().trimmed() == QLatin1String(kSlabIpiCounted);
    header.closeCursor();

    const OrderParameters params = readOrderParameters(transaction);
    db::Statement st(transaction, QStringLiteral(
        "select i.I_VENDAS, i.TIPO_ITEM, i.UN, i.ICMS, s.CODIGO, s.INDICE from MOVIMENTO1 i "
        "left join SERVICO s on s.CODIGO = i.ITEM_SERV where i.N_VENDAS = :N and i.ICMS <> 0"));
    st.bind(QStringLiteral("N"), document);
    st.openCursor();
    while (st.fetch()) {
        const std::optional<double> index = st.value(4).isNull() ? std::nullopt : std::optional<double>(st.value(5).toDouble());
        const double ipi = st.value(3).toDouble();
        if (ipi < 0 || !slabIpiInStoredTotal(params, st.value(1).toString(), st.value(2).toString().trimmed(), index))
            out.beside.insert(st.value(0).toInt(), text::roundMoney(ipi));
    }
    st.closeCursor();
    return out;
}

} // namespace orders_products
