// One stored quote loaded at two workstations on the server, each saving it: the second save,
// whether it meets the first still writing or comes after its commit, is refused whole, and only
// the first one's stock, receivable, commission and contract land.

#include "PrivateServer.h"
#include "ShopFixture.h"
#include "StationWork.h"

#include "orders_products/OrderPosting.h"
#include "orders_products/OrderRefusal.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "shell/ConnectionConfig.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

using orders_products::OrderPosting;
using orders_products::PaymentTerms;
using orders_products::PostingDocument;
using orders_products::PostingResult;

namespace {

class OrdersOnServer : public servertest::ShopFixture {
protected:
    OrdersOnServer() : rows(servertest::prepareShop(*admin, 1, kStartStock)) {}

    std::unique_ptr<db::Database> workstation() {
        const db::ConnectOptions user = servertest::server().workstationUser();
        return db::Database::attach(location, shell::workstationLogin(user.user, user.password));
    }

    // The stored quote saved again from what the workstation loaded: as a cash order or as a quote.
    PostingDocument savedAs(const PostingResult& quote, bool order) const {
        PostingDocument d = servertest::productQuote(rows);
        d.mode = QStringLiteral("2");
        d.codigo = quote.codigo;
        d.loaded = quote.stored;
        if (order) {
            d.order = true;
            d.payment = PaymentTerms::Cash;
        }
        return d;
    }

    int count(const QString& table, int document) {
        return single(QStringLiteral("select count(*) from %1 where C_VENDA = %2").arg(table).arg(document)).toInt();
    }

    servertest::ShopRows rows;
};

} // namespace

TEST_F(OrdersOnServer, AQuoteLoadedAtTwoWorkstationsIsSavedOnlyByTheFirst) {
    auto first = workstation();
    auto second = workstation();
    const int product = rows.products.value(0);
    struct Case {
        const char* what;
        bool firstAsOrder, secondAsOrder;
    };
    const Case cases[] = {
        {"quote saved as an order at both", true, true},
        {"quote saved as an order, then as a quote from the older copy", true, false},
        {"two alterations of one quote", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        servertest::typeItem(*first, 1, product, 2);
        servertest::typeItem(*second, 2, product, 2);
        const PostingResult quote = OrderPosting(*first, 1).post(servertest::productQuote(rows));
        const double stock = single(QStringLiteral("select SALDO_M2 from PRODUTOS where CODIGO = %1").arg(product)).toDouble();

        OrderPosting posting(*first, 1);
        bool waited = false;
        posting.setBeforeCommit([&](db::Transaction&, const PostingResult&) {
            // The second workstation saves while the first is still writing: it waits, gives up and
            // writes nothing.
            OrderPosting meanwhile(*second, 2);
            meanwhile.setLockRetry({3, 20});
            try {
                meanwhile.post(savedAs(quote, c.secondAsOrder));
                ADD_FAILURE() << "saved while the first workstation was writing";
            } catch (const db::Error& e) {
                waited = e.isLockConflict();
            }
        });
        posting.post(savedAs(quote, c.firstAsOrder));
        EXPECT_TRUE(waited);

        // Once the first save is committed the second one, from its older copy, is refused.
        try {
            OrderPosting(*second, 2).post(savedAs(quote, c.secondAsOrder));
            ADD_FAILURE() << "saved over the first workstation's save";
        } catch (const orders_products::OrderRefusal& refusal) {
            EXPECT_TRUE(refusal.text().contains(QStringLiteral("Consulte novamente"))) << refusal.text().toStdString();
        }

        EXPECT_EQ(single(QStringLiteral("select TIPO from MOVIMENTO where CODIGO = %1").arg(quote.codigo)).toString(),
                  c.firstAsOrder ? QStringLiteral("2") : QStringLiteral("1"));
        EXPECT_DOUBLE_EQ(single(QStringLiteral("select SALDO_M2 from PRODUTOS where CODIGO = %1").arg(product)).toDouble(),
                         stock - (c.firstAsOrder ? 2 : 0));
        EXPECT_EQ(count(QStringLiteral("CONTASR"), quote.codigo), c.firstAsOrder ? 1 : 0);
        EXPECT_EQ(count(QStringLiteral("COMISSOES"), quote.codigo), c.firstAsOrder ? 1 : 0);
        EXPECT_EQ(single(QStringLiteral("select count(*) from MOVIMENTO1 where N_VENDAS = %1").arg(quote.codigo)).toInt(), 1);
    }
    EXPECT_EQ(single(QStringLiteral("select VENDAS from CODIFICADOR")).toInt(), 2);   // one contract per order
    expectWholeDocuments();
}
