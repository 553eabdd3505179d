/*
 * Matches seller names by one rule, trimmed and upper-cased, both in SQL and in memory. The key
 * and the SQL condition are two halves of that rule, so they must change together.
 */
#include "orders_products/SellerByName.h"

#include "platform/db/Statement.h"
#include "platform/text/Format.h"

#include <QVariantMap>

namespace orders_products {

// Both arguments go into the SQL text unescaped, so they must be names fixed in code; the
// parameter comes without its colon.
QString sameSellerName(const QString& column, const QString& param) {
    return QStringLiteral("upper(trim(%1)) = :%2").arg(column, param);
}

QString sellerNameKey(const QString& name) { return text::upperAsDatabase(name.trimmed()); }

bool isSameSellerName(const QString& a, const QString& b) { return sellerNameKey(a) == sellerNameKey(b); }

std::optional<RegisteredSeller> sellerByName(db::Transaction& tr, const QString& name) {
    if (name.trimmed().isEmpty())
        return std::nullopt;
    // With "JOANA" as code 3 and "Joana" as code 7, the name "Joana" gives 7.
    db::Statement st(tr, QStringLiteral("select first 1 CODIGO, NOME from FUNCIONARIOS where SETOR = '1' and ")
                             + sameSellerName(QStringLiteral("NOME"), QStringLiteral("N"))
                             + QStringLiteral(" order by case when NOME = :EXACT then 0 else 1 end, CODIGO"));
    st.bind(QStringLiteral("N"), sellerNameKey(name));
    st.bind(QStringLiteral("EXACT"), name);
    const QVariantMap row = st.firstRow();
    if (row.isEmpty())
        return std::nullopt;
    return RegisteredSeller{row.value(QStringLiteral("CODIGO")).toInt(), row.value(QStringLiteral("NOME")).toString()};
}

} // namespace orders_products
