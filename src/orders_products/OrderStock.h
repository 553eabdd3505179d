#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace db {
class Statement;
class Transaction;
}

namespace orders_products {

// What an order's item moves in its product's stock when the order is posted, by the product's
// line: slabs and raw material sold by area ('1') lower the balance and the forecast by the area,
// resale products ('2') the balance by the units; services, labour and any other line keep no
// stock. Each quantity moves in the balance's two decimals, so that giving back what a posting
// took leaves the balance (and the forecast's distance from it) to the cent where it was.
struct StockMove {
    double saldo = 0;       // PRODUTOS.SALDO_M2
    double salprev = 0;     // PRODUTOS.SALPREV
    bool isNone() const { return saldo == 0 && salprev == 0; }
    friend bool operator==(const StockMove&, const StockMove&) = default;
};

// One item of a stored order, as its product's stock sees it (a MOVIMENTO1 row).
struct StockItem {
    QString product;        // COD_PRODUTO: a product's code, or "0", empty or any text for none
    QString description;    // DESCRICAO
    double qtde = 0;        // QTDE: pieces, or units of a resale product
    double qtdeM2 = 0;      // QTDE_M2: the area
    QString line;           // TIPO_ITEM: its product's line when the item was entered
    // BAIXA_SALDO and BAIXA_PREV: what the order's posting took from the product, recorded with
    // the item; none for an item an earlier version saved, which recorded nothing.
    std::optional<StockMove> taken;
};

StockMove stockMove(const QString& productLine, const StockItem& item);

// The item's columns a StockItem is read from, in this order, and the item read from a row that
// has them from the column first on.
inline const QString kStockItemColumns =
    QStringLiteral("COD_PRODUTO, DESCRICAO, QTDE, QTDE_M2, TIPO_ITEM, BAIXA_SALDO, BAIXA_PREV");
StockItem storedStockItem(const db::Statement& row, int first = 0);

// The stock an order's items move, in the caller's transaction, by the one rule above: taken when
// the order is posted, given back when it is deleted or an item changes product.
//
// Whether an order moves product stock is the company's setting when the order was posted
// (EMPRESA.ESTOQUE_NFE '1': its stock is kept by invoice and orders move none), recorded on the
// order (MOVIMENTO.ESTOQUE_NFE), and each item records what its posting took (StockItem::taken):
// the deletion and the exchange give back exactly that, whatever the setting says today. An order
// an earlier version posted recorded neither: for it the setting of today and the product's line
// of today decide, as they did then. A slab document moves no product stock: its slabs carry
// their material's stock as they are sold and given back.
class OrderStock {
public:
    // setting: the order's recorded MOVIMENTO.ESTOQUE_NFE; empty for a new posting or an order of
    // an earlier version, which follow the company's setting of today.
    OrderStock(db::Transaction& transaction, bool slabDocument, const QString& setting = {});
    ~OrderStock();
    OrderStock(const OrderStock&) = delete;
    OrderStock& operator=(const OrderStock&) = delete;

    enum class Outcome {
        Moved,         // the product's stock moved (or would move)
        Unmoved,       // nothing to move: no stock kept for this order, line or quantity
        NoProduct,     // the item names no product
        ProductGone,   // the item took stock from a product that is not in the register any more
    };
    struct Movement {
        Outcome outcome = Outcome::Unmoved;
        StockMove move;     // what leaves (take) or comes back to (give back) the product
    };

    // Whether orders of this regime move product stock at all, and the setting to record on an
    // order posted under it ('1' by invoice, '0' otherwise).
    bool movesStock();
    QString setting();

    // What a posting takes for an item whose product is of this line (nothing for an order that
    // moves no stock).
    StockMove toTake(const QString& productLine, const StockItem& item);
    // What taking the item would move, by its product's line of today; nothing is written.
    Movement taking(const StockItem& item);
    // What giving the item back would move: what it recorded, or for an item of an earlier version
    // the rule by today's line; nothing is written.
    Movement givingBack(const StockItem& item);

    Movement take(const StockItem& item) { return apply(item, taking(item), -1); }
    Movement giveBack(const StockItem& item) { return apply(item, givingBack(item), +1); }
    // Carries out a movement worked out above for the item: -1 takes, +1 gives back. A product
    // gone from the register meanwhile makes it ProductGone.
    Movement apply(const StockItem& item, Movement movement, int sign);

    // Moves the product's balance (and forecast) by the move, -1 taking and +1 giving back; the
    // balance moves in the database, never read and written back, so two workstations moving the
    // same product at once both count. False when the product is not in the register.
    bool move(int product, const StockMove& m, int sign);

private:
    QString lineOf(int product, bool& found);

    db::Transaction& transaction_;
    bool slabDocument_ = false;
    QString setting_;   // '1' or '0' once known
    std::unique_ptr<db::Statement> line_;
    std::unique_ptr<db::Statement> balanceOnly_;
    std::unique_ptr<db::Statement> withForecast_;
};

// An item as the user is told of it: "20 CUBA INOX (qtde 4,00; m2 0,00)".
QString namedItem(const StockItem& item);
// Tells that the stock of these items (namedItem) had nowhere to go back to.
QString unreturnedStockText(const QStringList& items);

// The register's key of the product an item names: a whole number above zero; nothing for "0",
// an empty code or any other text.
std::optional<int> stockProductKey(const QString& code);

} // namespace orders_products
