#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace db { class Transaction; }

namespace orders_products {

// One item of a stored order, as its product's stock sees it (a MOVIMENTO1 row).
struct StockItem {
    QString product;        // COD_PRODUTO: a product's code, or "0", empty or any text for none
    QString description;    // DESCRICAO
    double qtde = 0;        // QTDE: pieces, or units of a resale product
    double qtdeM2 = 0;      // QTDE_M2: the area
};

// What an order's item moves in its product's stock when the order is posted, by the product's
// line: slabs and raw material sold by area ('1') lower the balance and the forecast by the area,
// resale products ('2') the balance by the units; services, labour and any other line keep no
// stock. Each quantity moves in the balance's two decimals, so that giving back what a posting
// took leaves the balance (and the forecast's distance from it) to the cent where it was.
struct StockMove {
    double saldo = 0;       // PRODUTOS.SALDO_M2
    double salprev = 0;     // PRODUTOS.SALPREV
};
StockMove stockMove(const QString& productLine, const StockItem& item);

// The stock an order's items move, in the caller's transaction, by the one rule above: taken when
// the order is posted, given back when it is deleted or an item changes product, so that the
// deletion or the exchange returns exactly what the posting took. An order moves no product stock
// when the company keeps its stock by invoice (EMPRESA.ESTOQUE_NFE '1'), nor does a slab document:
// its slabs carry their material's stock as they are sold and given back.
class OrderStock {
public:
    OrderStock(db::Transaction& transaction, bool slabDocument);

    enum class Outcome {
        Moved,         // the product's stock moved
        Unmoved,       // nothing to move: no stock kept for this order, line or quantity
        NoProduct,     // the item names no product
        ProductGone,   // the item names a product that is not in the register
    };
    Outcome take(const StockItem& item) { return move(item, -1); }
    Outcome giveBack(const StockItem& item) { return move(item, +1); }

    // Whether this order moves product stock at all.
    bool movesStock() const { return movesStock_; }

private:
    Outcome move(const StockItem& item, int sign);

    db::Transaction& transaction_;
    bool movesStock_ = true;
};

// An item as the user is told of it: "20 CUBA INOX (qtde 4,00; m2 0,00)".
QString namedItem(const StockItem& item);
// Tells that the stock of these items (namedItem) had nowhere to go back to.
QString unreturnedStockText(const QStringList& items);

// The register's key of the product an item names: a whole number above zero; nothing for "0",
// an empty code or any other text.
std::optional<int> stockProductKey(const QString& code);

} // namespace orders_products
