#include "orders_products/OrderStock.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"

#include <QVariant>

namespace orders_products {

namespace {

// The company keeps its stock by invoice: orders move none.
bool stockByInvoice(db::Transaction& tr) {
    db::Statement st(tr, QStringLiteral("select first 1 ESTOQUE_NFE from EMPRESA order by CODIGO"));
    return st.firstRow().value(QStringLiteral("ESTOQUE_NFE")).toString().trimmed() == QLatin1String("1");
}

} // namespace

std::optional<int> stockProductKey(const QString& code) {
    bool ok = false;
    const int key = code.trimmed().toInt(&ok);
    if (!ok || key <= 0)
        return std::nullopt;
    return key;
}

QString namedItem(const StockItem& item) {
    const auto amount = [](double v) { return text::formatFloat(QStringLiteral("#########,0.00"), v).trimmed(); };
    return QStringLiteral("%1 %2 (qtde %3; m2 %4)")
        .arg(item.product.trimmed(), item.description.trimmed(), amount(item.qtde), amount(item.qtdeM2));
}

QString unreturnedStockText(const QStringList& items) {
    const QString head = items.size() == 1
                             ? QStringLiteral("O estoque deste item não foi devolvido, pois o produto dele não está mais no cadastro:")
                             : QStringLiteral("O estoque destes itens não foi devolvido, pois os produtos deles não estão mais no "
                                              "cadastro:");
    return head + QLatin1Char('\n') + items.join(QLatin1Char('\n'));
}

StockMove stockMove(const QString& productLine, const StockItem& item) {
    const QString line = productLine.trimmed();
    StockMove m;
    if (line == QLatin1String("1")) {
        m.saldo = text::roundHalfAwayFromZero(item.qtdeM2, 2);
        m.salprev = m.saldo;
    } else if (line == QLatin1String("2")) {
        m.saldo = text::roundHalfAwayFromZero(item.qtde, 2);
    }
    return m;
}

OrderStock::OrderStock(db::Transaction& transaction, bool slabDocument)
    : transaction_(transaction), movesStock_(!slabDocument && !stockByInvoice(transaction)) {}

OrderStock::Outcome OrderStock::move(const StockItem& item, int sign) {
    if (!movesStock_)
        return Outcome::Unmoved;
    const auto key = stockProductKey(item.product);
    if (!key)
        return Outcome::NoProduct;
    db::Statement line(transaction_, QStringLiteral("select LINHA from PRODUTOS where CODIGO = :P"));
    line.bind(QStringLiteral("P"), *key);
    const QVariantMap product = line.firstRow();
    if (product.isEmpty())
        return Outcome::ProductGone;
    const StockMove m = stockMove(product.value(QStringLiteral("LINHA")).toString(), item);
    if (m.saldo == 0 && m.salprev == 0)
        return Outcome::Unmoved;
    // The balance moves in the database, never read and written back, so two workstations moving
    // the same product at once both count.
    // A forecast the item does not move is left as it is (empty stays empty).
    db::Statement st(transaction_, m.salprev != 0
                                       ? QStringLiteral("update PRODUTOS set SALDO_M2 = coalesce(SALDO_M2, 0) + :S, "
                                                        "SALPREV = coalesce(SALPREV, 0) + :F where CODIGO = :P")
                                       : QStringLiteral("update PRODUTOS set SALDO_M2 = coalesce(SALDO_M2, 0) + :S "
                                                        "where CODIGO = :P"));
    st.bind(QStringLiteral("S"), sign * m.saldo);
    if (m.salprev != 0)
        st.bind(QStringLiteral("F"), sign * m.salprev);
    st.bind(QStringLiteral("P"), *key);
    st.execute();
    return st.affectedRows() == 1 ? Outcome::Moved : Outcome::ProductGone;
}

} // namespace orders_products
