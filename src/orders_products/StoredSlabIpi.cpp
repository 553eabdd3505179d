/*
 * Reads from a stored slab document the IPI its items keep beside their totals and the figures its
 * header stores, in the caller's transaction and with selects alone. keptStoredValor then touches
 * no database: it compares the figures storedSlabFigures read with the caller's present ones.
 */
#include "orders_products/StoredSlabIpi.h"

#include "orders_products/OrderParameters.h"
#include "orders_products/OrderTotals.h"
#include "platform/db/Statement.h"
#include "platform/text/Format.h"

#include <QVariant>

#include <algorithm>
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
        // The joined CODIGO, not INDICE, tells whether a service was found: a service with a null
        // INDICE counts as index 0, no service as no index.
        const std::optional<double> index = st.value(4).isNull() ? std::nullopt : std::optional<double>(st.value(5).toDouble());
        const double ipi = st.value(3).toDouble();
        // A negative ICMS is listed whatever the rule answers; a positive one only where the rule
        // says the stored total lacks it.
        if (ipi < 0 || !slabIpiInStoredTotal(params, st.value(1).toString(), st.value(2).toString().trimmed(), index))
            out.beside.insert(st.value(0).toInt(), text::roundMoney(ipi));
    }
    st.closeCursor();
    return out;
}

std::optional<StoredSlabFigures> storedSlabFigures(db::Transaction& transaction, int document) {
    db::Statement st(transaction, QStringLiteral(
        "select m.IPI_ITENS, (select coalesce(sum(TOTAL_VISTA), 0) from MOVIMENTO1 where N_VENDAS = m.CODIGO), "
        "m.DESCONTO, m.IPI, m.VALOR from MOVIMENTO m where m.CODIGO = :N"));
    st.bind(QStringLiteral("N"), document);
    st.openCursor();
    std::optional<StoredSlabFigures> out;
    if (st.fetch())
        out = StoredSlabFigures{st.value(0).toString().trimmed() == QLatin1String(kSlabIpiCounted),
                                text::roundMoney(st.value(1).toDouble()), text::roundMoney(st.value(2).toDouble()),
                                std::max(0.0, text::roundMoney(st.value(3).toDouble())), text::roundMoney(st.value(4).toDouble())};
    st.closeCursor();
    return out;
}

std::optional<double> keptStoredValor(const StoredSlabFigures& stored, double sales, double discount, double freight) {
    // Both sides are rounded to money, so exact comparison holds. With 1000.00 of items and a
    // stored discount of 50.00, a discount of 60.00 gives nothing and 50.00 gives VALOR back.
    if (stored.marked || text::roundMoney(sales) != stored.items || text::roundMoney(discount) != stored.discount ||
        text::roundMoney(freight) != stored.freight)
        return std::nullopt;
    return stored.valor;
}

} // namespace orders_products
