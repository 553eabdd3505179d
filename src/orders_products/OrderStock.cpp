/*
 * Works out what an order item takes from or gives back to its product's stock, and writes it to
 * PRODUTOS in the caller's transaction. taking() and givingBack() only read and decide, returning
 * an outcome with the amounts; apply() then writes the ones marked Moved, with the sign its caller
 * gives. The setting and the prepared statements are obtained on first use and kept for the
 * object's life, so one object serves one transaction.
 */
#include "orders_products/OrderStock.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"

#include <QVariant>

namespace orders_products {

namespace {

const QString kByInvoice = QStringLiteral("1");

// The company's setting of today: '1' when it keeps its stock by invoice.
QString companySetting(db::Transaction& tr) {
    db::Statement st(tr, QStringLiteral("select first 1 ESTOQUE_NFE from EMPRESA order by CODIGO"));
    return st.firstRow().value(QStringLiteral("ESTOQUE_NFE")).toString().trimmed() == kByInvoice ? kByInvoice
                                                                                                  : QStringLiteral("0");
}

} // namespace

// Surrounding blanks are ignored, so " 12 " gives 12; an empty, non-numeric, zero, negative or
// overflowing code gives no key.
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

// Line "1" moves the square metres in both balance and forecast: 3.456 m2 gives 3.46 in each. Line
// "2" moves the quantity in the balance alone, and any other line moves nothing.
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

// Reads seven consecutive columns starting at first, so the query must select them in this order;
// with first = 3 the recorded move is in columns 8 and 9.
StockItem storedStockItem(const db::Statement& row, int first) {
    StockItem item{row.value(first).toString(), row.value(first + 1).toString(), row.value(first + 2).toDouble(),
                   row.value(first + 3).toDouble(), row.value(first + 4).toString(), std::nullopt};
    // A null balance column means no move was recorded, which givingBack() treats differently from
    // a recorded zero.
    if (!row.value(first + 5).isNull())
        item.taken = StockMove{row.value(first + 5).toDouble(), row.value(first + 6).toDouble()};
    return item;
}

OrderStock::OrderStock(db::Transaction& transaction, bool slabDocument, const QString& setting)
    : transaction_(transaction), slabDocument_(slabDocument), setting_(setting.trimmed()) {
    // An empty setting is kept empty, as the mark that setting() still has to read it from the
    // company's row.
    if (!setting_.isEmpty() && setting_ != kByInvoice)
        setting_ = QStringLiteral("0");
}

OrderStock::~OrderStock() = default;

QString OrderStock::setting() {
    if (setting_.isEmpty())
        setting_ = companySetting(transaction_);
    return setting_;
}

// The slab test comes first, so a slab document does not query the company's setting.
bool OrderStock::movesStock() { return !slabDocument_ && setting() != kByInvoice; }

StockMove OrderStock::toTake(const QString& productLine, const StockItem& item) {
    return movesStock() ? stockMove(productLine, item) : StockMove{};
}

// found tells a missing product from one whose line is empty, since both return an empty string.
QString OrderStock::lineOf(int product, bool& found) {
    // Prepared once, for every item of the order.
    if (!line_)
        line_ = std::make_unique<db::Statement>(transaction_, QStringLiteral("select LINHA from PRODUTOS where CODIGO = :P"));
    line_->bind(QStringLiteral("P"), product);
    line_->openCursor();
    found = line_->fetch();
    // Read before the cursor is closed, while the fetched row is still current.
    const QString line = found ? line_->value(0).toString() : QString();
    line_->closeCursor();
    return line;
}

// Follows the product's line as the register has it now, not the line held in the item.
OrderStock::Movement OrderStock::taking(const StockItem& item) {
    if (!movesStock())
        return {};
    const auto key = stockProductKey(item.product);
    if (!key)
        return {Outcome::NoProduct, {}};
    bool found = false;
    const QString line = lineOf(*key, found);
    if (!found)
        return {Outcome::ProductGone, {}};
    const StockMove m = stockMove(line, item);
    return {m.isNone() ? Outcome::Unmoved : Outcome::Moved, m};
}

OrderStock::Movement OrderStock::givingBack(const StockItem& item) {
    // What the posting recorded is given back whatever the setting and the product's line are
    // today; an item of an earlier version follows today's setting and line, as it did then.
    StockMove m;
    if (item.taken) {
        m = *item.taken;
    } else if (!movesStock()) {
        return {};
    }
    const auto key = stockProductKey(item.product);
    if (!key)
        return {Outcome::NoProduct, {}};
    // A recorded move of nothing ends here, so a product deleted since is not reported for an item
    // that took no stock.
    if (item.taken && m.isNone())
        return {};
    // Looked up even when the move is recorded, because a product gone from the register must be
    // reported instead of moved.
    bool found = false;
    const QString line = lineOf(*key, found);
    if (!found) {
        // Only an item that took stock has any to miss: not a service or labour, nor nothing. An
        // item of an earlier version tells by the line it was entered with; one without a line may
        // have taken its quantity.
        if (item.taken)
            return {Outcome::ProductGone, m};
        // Without a line, the square metres are preferred and the quantity stands in when they are
        // zero: 2.5 m2 with quantity 3 counts as 2.5, and 0 m2 with quantity 3 counts as 3.
        const StockMove lost = item.line.trimmed().isEmpty() ? StockMove{text::roundHalfAwayFromZero(item.qtdeM2 != 0 ? item.qtdeM2 : item.qtde, 2), 0}
                                                             : stockMove(item.line, item);
        return {lost.isNone() ? Outcome::Unmoved : Outcome::ProductGone, lost};
    }
    if (!item.taken)
        m = stockMove(line, item);
    return {m.isNone() ? Outcome::Unmoved : Outcome::Moved, m};
}

// The signed amounts are added, so sign -1 with a balance move of 2.5 turns 10 into 7.5; a null
// balance counts as zero. Returns false when no product row was updated.
bool OrderStock::move(int product, const StockMove& m, int sign) {
    // Each statement prepared once, for every item of the order. A forecast the item does not move
    // is left as it is (empty stays empty).
    std::unique_ptr<db::Statement>& st = m.salprev != 0 ? withForecast_ : balanceOnly_;
    // The SQL is chosen by the same salprev test that picked the slot, and :F is bound under that
    // test too; the three must stay in step.
    if (!st)
        st = std::make_unique<db::Statement>(
            transaction_, m.salprev != 0 ? QStringLiteral("update PRODUTOS set SALDO_M2 = coalesce(SALDO_M2, 0) + :S, "
                                                          "SALPREV = coalesce(SALPREV, 0) + :F where CODIGO = :P")
                                         : QStringLiteral("update PRODUTOS set SALDO_M2 = coalesce(SALDO_M2, 0) + :S "
                                                          "where CODIGO = :P"));
    st->bind(QStringLiteral("S"), sign * m.saldo);
    if (m.salprev != 0)
        st->bind(QStringLiteral("F"), sign * m.salprev);
    st->bind(QStringLiteral("P"), product);
    st->execute();
    return st->affectedRows() == 1;
}

OrderStock::Movement OrderStock::apply(const StockItem& item, Movement movement, int sign) {
    if (movement.outcome != Outcome::Moved)
        return movement;
    // The key is dereferenced unchecked: a Moved outcome comes only after the item's code gave a
    // key, so the movement must have been worked out for this same item. The product can still
    // prove missing at the update, which changes the outcome to ProductGone.
    if (!move(*stockProductKey(item.product), movement.move, sign))
        movement.outcome = Outcome::ProductGone;
    return movement;
}

} // namespace orders_products
