// What an order takes from the stock and what gives it back: an order of each kind posted, its
// item's product exchanged and the order deleted (a slab order returned to reservation and its
// reservation cancelled) leaves every product's balance and forecast where they started, with the
// company keeping its stock by the orders or by invoice.

#include "../orders_products/OrderRulesFixture.h"

#include "order_printing/OrderDeletion.h"
#include "order_printing/SearchActions.h"
#include "orders_products/OrderStock.h"
#include "orders_products/SlabReservation.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/QStringPrinter.h"

using namespace orders_products;
using order_printing::DeletionOutcome;
using order_printing::OrderDeletion;
using order_printing::SearchActions;

namespace {

struct Balance {
    double saldo = 0;
    double salprev = 0;
    bool operator==(const Balance& o) const {
        // SALDO_M2 keeps two decimals; SALPREV is a binary fraction moved by two-decimal amounts.
        return qAbs(saldo - o.saldo) < 1e-9 && qAbs(salprev - o.salprev) < 1e-9;
    }
};

std::ostream& operator<<(std::ostream& out, const Balance& b) { return out << "{" << b.saldo << ", " << b.salprev << "}"; }

class OrderStockTest : public orderstest::OrderRulesFixture {
protected:
    OrderStockTest() {
        raw = addProduct(QStringLiteral("1"), 100, 0, 130);
        otherRaw = addProduct(QStringLiteral("1"), 80, 0, 95);
        resale = addProduct(QStringLiteral("2"), 50, 0, 60);
        otherResale = addProduct(QStringLiteral("2"), 40, 0, 45);
        service = addProduct(QStringLiteral("3"), 7, 0, 7);
        // A slab material whose two free slabs of 2.83 x 1.91 m (5.4053 m2 each) are its stock.
        material = addProduct(QStringLiteral("1"), 10.81, 0, 10.81);
        for (const char* n : {"000000201", "000000202"})
            addRowWithKey(QStringLiteral("CHAPA"),
                          {{QStringLiteral("NUMERO"), QString::fromLatin1(n)}, {QStringLiteral("STATUS"), QStringLiteral("0")},
                           {QStringLiteral("CODPRO"), material}, {QStringLiteral("COMP"), 2.83}, {QStringLiteral("ALTURA"), 1.91},
                           {QStringLiteral("QTDE_M2"), 2.83 * 1.91}},
                          QStringLiteral("CODIGO"), QStringLiteral("GEN_CHAPA_ID"));
    }

    Balance balance(int product) {
        const QList<QVariantMap> rows = committedRows(
            QStringLiteral("select SALDO_M2, SALPREV from PRODUTOS where CODIGO = :C"), {{QStringLiteral("C"), product}});
        return {rows.value(0).value(QStringLiteral("SALDO_M2")).toDouble(), rows.value(0).value(QStringLiteral("SALPREV")).toDouble()};
    }
    QMap<int, Balance> balances() {
        QMap<int, Balance> out;
        for (int p : {raw, otherRaw, resale, otherResale, service, material})
            out.insert(p, balance(p));
        return out;
    }
    void expectBalances(const QMap<int, Balance>& expected, const char* when) {
        const QMap<int, Balance> now = balances();
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            EXPECT_EQ(now.value(it.key()), it.value()) << when << ", product " << it.key();
    }
    double slabsInStock() {
        return committedValue(QStringLiteral("select sum(QTDE_M2) from CHAPA where CODPRO = :C and STATUS in ('0', '1')"),
                              {{QStringLiteral("C"), material}})
            .toDouble();
    }
    void setStockByInvoice(bool on) {
        t.exec(QStringLiteral("update EMPRESA set ESTOQUE_NFE = %1").arg(on ? QStringLiteral("'1'") : QStringLiteral("'0'")));
    }
    void clearWorkRows() { t.exec(QStringLiteral("delete from X_MOVITEMP")); }

    // Three pieces of 1.23 x 1.11 m: 4.0959 m2, kept as 4.096 by the item.
    void typeByArea() {
        addWorkItem({{QStringLiteral("COD_PRODUTO"), QString::number(raw)}, {QStringLiteral("LINHA"), QStringLiteral("1")},
                     {QStringLiteral("QTDE"), 3.0}, {QStringLiteral("COMPRIMENTO"), 1.23}, {QStringLiteral("LARGURA"), 1.11},
                     {QStringLiteral("PRECO_UNIT"), 100.0}, {QStringLiteral("QTDE_M2"), 3 * 1.23 * 1.11},
                     {QStringLiteral("TOTAL_VISTA"), 409.59}, {QStringLiteral("UN"), QStringLiteral("M2")},
                     {QStringLiteral("AMBIENTE"), QStringLiteral("COZINHA")}, {QStringLiteral("DESCRICAO"), QStringLiteral("BANCADA")}});
    }
    // Three basins sold by the unit: no area.
    void typeByUnit() {
        addWorkItem({{QStringLiteral("COD_PRODUTO"), QString::number(resale)}, {QStringLiteral("LINHA"), QStringLiteral("2")},
                     {QStringLiteral("QTDE"), 3.0}, {QStringLiteral("PRECO_UNIT"), 50.0}, {QStringLiteral("TOTAL_VISTA"), 150.0},
                     {QStringLiteral("AMBIENTE"), QStringLiteral("COZINHA")}, {QStringLiteral("DESCRICAO"), QStringLiteral("CUBA")}});
    }
    // A polishing service over 3.6 m2.
    void typeService() {
        addWorkItem({{QStringLiteral("COD_PRODUTO"), QString::number(service)}, {QStringLiteral("LINHA"), QStringLiteral("3")},
                     {QStringLiteral("QTDE"), 2.0}, {QStringLiteral("COMPRIMENTO"), 1.5}, {QStringLiteral("LARGURA"), 1.2},
                     {QStringLiteral("PRECO_UNIT"), 20.0}, {QStringLiteral("QTDE_M2"), 3.6}, {QStringLiteral("TOTAL_VISTA"), 72.0},
                     {QStringLiteral("UN"), QStringLiteral("M2")}, {QStringLiteral("AMBIENTE"), QStringLiteral("SALA")},
                     {QStringLiteral("DESCRICAO"), QStringLiteral(".POLIMENTO")}});
    }
    void typeSlab() {
        addWorkItem({{QStringLiteral("N_FABRICANTE"), QStringLiteral("000000201")},
                     {QStringLiteral("COD_PRODUTO"), QString::number(material)}, {QStringLiteral("LINHA"), QStringLiteral("1")},
                     {QStringLiteral("QTDE"), 1.0}, {QStringLiteral("COMPRIMENTO"), 2.83}, {QStringLiteral("LARGURA"), 1.91},
                     {QStringLiteral("PRECO_UNIT"), 100.0}, {QStringLiteral("QTDE_M2"), 2.83 * 1.91},
                     {QStringLiteral("TOTAL_VISTA"), 540.53}, {QStringLiteral("UN"), QStringLiteral("M2")},
                     {QStringLiteral("AMBIENTE"), QStringLiteral("COZINHA")}, {QStringLiteral("DESCRICAO"), QStringLiteral("GRANITO")}});
    }

    // Posts the typed items as an order paid in cash: a product order at once, a slab document as
    // a quote first and then as the order it becomes.
    int postOrder(bool slabDocument) {
        PostingDocument d = document(true, PaymentTerms::Cash);
        if (slabDocument) {
            PostingDocument quote = document(false, PaymentTerms::None);
            quote.slabDocument = true;
            quote.address = {};
            const PostingResult stored = OrderPosting(t.db(), kOwner).post(quote);
            d.slabDocument = true;
            d.address = {};
            d.mode = QStringLiteral("2");
            d.codigo = stored.codigo;
            d.loaded = stored.stored;
        }
        const int codigo = OrderPosting(t.db(), kOwner).post(d).codigo;
        clearWorkRows();
        return codigo;
    }
    int itemOf(int document, int product) {
        return committedValue(QStringLiteral("select I_VENDAS from MOVIMENTO1 where N_VENDAS = :N and COD_PRODUTO = :P"),
                              {{QStringLiteral("N"), document}, {QStringLiteral("P"), QString::number(product)}})
            .toInt();
    }
    int onlyItemOf(int document) {
        return committedValue(QStringLiteral("select I_VENDAS from MOVIMENTO1 where N_VENDAS = :N"), {{QStringLiteral("N"), document}})
            .toInt();
    }

    int raw = 0, otherRaw = 0, resale = 0, otherResale = 0, service = 0, material = 0;
};

} // namespace

TEST_F(OrderStockTest, PostedExchangedAndDeletedEveryOrderLeavesEveryBalanceWhereItStarted) {
    // Each order's item, what its posting takes from which product, and the product it is
    // exchanged for with what that one gives in its place.
    struct Kind {
        const char* name;
        std::function<void()> type;
        bool slabDocument;
        std::function<int()> product;
        Balance taken;
        std::function<int()> exchangedFor;
        Balance given;
    };
    const Kind kinds[] = {
        {"an item sold by area", [this] { typeByArea(); }, false, [this] { return raw; }, {4.10, 4.10},
         [this] { return otherResale; }, {3, 0}},
        {"an item sold by the unit", [this] { typeByUnit(); }, false, [this] { return resale; }, {3, 0},
         [this] { return otherResale; }, {3, 0}},
        {"a service", [this] { typeService(); }, false, [this] { return service; }, {0, 0},
         [this] { return otherRaw; }, {3.60, 3.60}},
        {"a slab", [this] { typeSlab(); }, true, [this] { return material; }, {5.40, 0},
         [this] { return otherRaw; }, {0, 0}},
    };
    for (const bool byInvoice : {false, true}) {
        for (const Kind& k : kinds) {
            SCOPED_TRACE(std::string(k.name) + (byInvoice ? ", stock kept by invoice" : ", stock kept by the orders"));
            setStockByInvoice(byInvoice);
            const QMap<int, Balance> start = balances();
            const int product = k.product();
            const int replacing = k.exchangedFor();
            // A slab's material follows its slabs however the company keeps its stock.
            const bool moves = k.slabDocument || !byInvoice;

            k.type();
            const int order = postOrder(k.slabDocument);
            QMap<int, Balance> expected = start;
            if (moves)
                expected[product] = {start[product].saldo - k.taken.saldo, start[product].salprev - k.taken.salprev};
            expectBalances(expected, "posted");
            EXPECT_NEAR(balance(material).saldo, slabsInStock(), 0.005);

            SearchActions exchange(t.db());
            ASSERT_EQ(exchange.exchangeProduct(onlyItemOf(order), QString::number(replacing), QStringLiteral("TROCADO")),
                      SearchActions::Exchange::Done);
            EXPECT_TRUE(exchange.unreturned().isEmpty());
            expected = start;
            if (moves && k.slabDocument)
                expected[product] = {start[product].saldo - k.taken.saldo, start[product].salprev - k.taken.salprev};
            if (!byInvoice)
                expected[replacing] = {start[replacing].saldo - k.given.saldo, start[replacing].salprev - k.given.salprev};
            expectBalances(expected, "exchanged");

            if (k.slabDocument) {
                // A slab document is taken back by returning it to a reservation and cancelling it.
                EXPECT_EQ(returnToReservation(t.db(), order), ReservationOutcome::Done);
                EXPECT_NEAR(balance(material).saldo, slabsInStock(), 0.005);
                EXPECT_EQ(cancelReservation(t.db(), order), ReservationOutcome::Done);
            } else {
                OrderDeletion deletion(t.db());
                EXPECT_EQ(deletion.run(order), DeletionOutcome::Deleted);
                EXPECT_TRUE(deletion.unreturned().isEmpty());
            }
            expectBalances(start, "taken back");
            EXPECT_NEAR(balance(material).saldo, slabsInStock(), 0.005);
        }
    }
}

// An order gives back what its posting took under the stock setting of that day, whatever the
// setting is when it is deleted or its item exchanged: posted while the orders moved the stock and
// taken back after the company moved to stock by invoice, it gives its stock back (the exchange's
// new product gives the posting's quantity); posted by invoice and taken back after the company
// moved back, it gives back nothing.
TEST_F(OrderStockTest, DeletionAndExchangeFollowTheSettingTheOrderWasPostedUnder) {
    for (const bool postedByInvoice : {false, true}) {
        for (const bool exchanged : {false, true}) {
            SCOPED_TRACE(std::string(postedByInvoice ? "posted by invoice" : "posted moving the stock") +
                         (exchanged ? ", an item exchanged" : ""));
            setStockByInvoice(postedByInvoice);
            const QMap<int, Balance> start = balances();
            typeByArea();
            typeByUnit();
            typeService();
            const int order = postOrder(false);
            EXPECT_EQ(committedValue(QStringLiteral("select ESTOQUE_NFE from MOVIMENTO where CODIGO = :C"),
                                     {{QStringLiteral("C"), order}}).toString(),
                      postedByInvoice ? QStringLiteral("1") : QStringLiteral("0"));
            QMap<int, Balance> expected = start;
            if (!postedByInvoice) {
                expected[raw] = {start[raw].saldo - 4.10, start[raw].salprev - 4.10};
                expected[resale] = {start[resale].saldo - 3, start[resale].salprev};
            }
            expectBalances(expected, "posted");

            setStockByInvoice(!postedByInvoice);
            if (exchanged) {
                ASSERT_EQ(SearchActions(t.db()).exchangeProduct(itemOf(order, resale), QString::number(otherResale),
                                                                QStringLiteral("OUTRA CUBA")),
                          SearchActions::Exchange::Done);
                if (!postedByInvoice) {
                    expected[resale] = start[resale];
                    expected[otherResale] = {start[otherResale].saldo - 3, start[otherResale].salprev};
                }
                expectBalances(expected, "exchanged");
            }
            OrderDeletion deletion(t.db());
            EXPECT_EQ(deletion.run(order), DeletionOutcome::Deleted);
            EXPECT_TRUE(deletion.unreturned().isEmpty());
            expectBalances(start, "deleted");
        }
    }
}

// An order an earlier version posted recorded neither the setting nor what its items took: its
// deletion and exchange keep the earlier rule, the setting and the products' lines of the day.
TEST_F(OrderStockTest, AnOrderOfAnEarlierVersionKeepsTheEarlierRule) {
    for (const bool byInvoiceNow : {false, true}) {
        SCOPED_TRACE(byInvoiceNow ? "stock by invoice now" : "stock by the orders now");
        setStockByInvoice(false);
        const QMap<int, Balance> start = balances();
        typeByArea();
        typeByUnit();
        const int order = postOrder(false);
        t.exec(QStringLiteral("update MOVIMENTO set ESTOQUE_NFE = null where CODIGO = %1").arg(order));
        t.exec(QStringLiteral("update MOVIMENTO1 set BAIXA_SALDO = null, BAIXA_PREV = null where N_VENDAS = %1").arg(order));
        QMap<int, Balance> expected = start;
        expected[raw] = {start[raw].saldo - 4.10, start[raw].salprev - 4.10};
        expected[resale] = {start[resale].saldo - 3, start[resale].salprev};
        setStockByInvoice(byInvoiceNow);

        ASSERT_EQ(SearchActions(t.db()).exchangeProduct(itemOf(order, resale), QString::number(otherResale),
                                                        QStringLiteral("OUTRA CUBA")),
                  SearchActions::Exchange::Done);
        if (!byInvoiceNow) {
            expected[resale] = start[resale];
            expected[otherResale] = {start[otherResale].saldo - 3, start[otherResale].salprev};
        }
        expectBalances(expected, "exchanged");
        EXPECT_EQ(OrderDeletion(t.db()).run(order), DeletionOutcome::Deleted);
        if (!byInvoiceNow)
            expected = start;
        expectBalances(expected, "deleted");
    }
}

// Only an item that took stock is named when its product left the register: a service whose product
// is gone took nothing and has nothing to miss.
TEST_F(OrderStockTest, OnlyAnItemThatTookStockIsNamedWhenItsProductIsGone) {
    setStockByInvoice(false);
    typeByArea();
    typeService();
    const int order = postOrder(false);
    t.exec(QStringLiteral("delete from PRODUTOS where CODIGO in (%1, %2)").arg(raw).arg(service));
    OrderDeletion deletion(t.db());
    EXPECT_EQ(deletion.run(order), DeletionOutcome::Deleted);
    EXPECT_EQ(deletion.unreturned(), QStringList{QStringLiteral("%1 BANCADA (qtde 3,00; m2 4,10)").arg(raw)});
}

TEST(OrderStockRule, EachLineMovesWhatItsPostingTakes) {
    const struct {
        const char* line;
        double qtde, qtdeM2;
        double saldo, salprev;
    } cases[] = {
        {"1", 3, 4.096, 4.10, 4.10},   // by area, in the balance's two decimals
        {"1", 2, 1.905, 1.91, 1.91},   // half a cent up, as the balance rounds
        {"2", 3, 0, 3, 0},             // by the unit; the forecast stays
        {"2", 2.5, 7, 2.5, 0},
        {"3", 2, 3.6, 0, 0},           // services and labour keep no stock
        {"4", 1, 2, 0, 0},
        {"", 1, 2, 0, 0},
    };
    for (const auto& c : cases) {
        const StockMove m = stockMove(QString::fromLatin1(c.line), StockItem{QStringLiteral("1"), {}, c.qtde, c.qtdeM2, {}, {}});
        EXPECT_DOUBLE_EQ(m.saldo, c.saldo) << c.line << " " << c.qtde << " " << c.qtdeM2;
        EXPECT_DOUBLE_EQ(m.salprev, c.salprev) << c.line << " " << c.qtde << " " << c.qtdeM2;
    }
    for (const char* none : {"0", "", " ", "ABC", "-5", "1.5"})
        EXPECT_FALSE(stockProductKey(QString::fromLatin1(none)).has_value()) << none;
    EXPECT_EQ(stockProductKey(QStringLiteral(" 42 ")), 42);
}
