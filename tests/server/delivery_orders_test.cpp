// Delivery orders confirmed, taken back and saved again by several workstations on the server:
// each change lands from the state its workstation saw, or not at all, and a row another
// workstation is still changing is refused after a moment instead of being written over.

#include "PrivateServer.h"

#include "operations/DeliveryConfirmation.h"
#include "operations/DeliveryOrderItems.h"
#include "operations/OperationRefusal.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <barrier>
#include <cstdio>
#include <memory>
#include <thread>

namespace {

const shell::LockRetry kShortRetry{3, 10};

class DeliveryOrdersOnTheServer : public ::testing::Test {
protected:
    DeliveryOrdersOnTheServer() : location(servertest::server().freshDatabase()) {
        admin = db::Database::attach(location, servertest::server().administrator());
        for (auto* station : {&first, &second, &third})
            *station = db::Database::attach(location, servertest::server().workstationUser());
        run(QStringLiteral("INSERT INTO MOVIMENTO (CODIGO, TIPO, FINAL) VALUES (57, '2', '1')"));
        run(QStringLiteral("INSERT INTO MOVENTREGA (CODIGO, TIPO, N_VENDA, SEQUENCIA, ORC_ORIGEM, FINAL, DATA) "
                           "VALUES (1, '1', 57, 1, '57/1', '1', '2024-05-02')"));
        for (int i = 1; i <= 3; ++i)
            run(QStringLiteral("INSERT INTO MOVENTREGA1 (I_VENDAS, N_VENDAS, COD_ITEM, TIPO, DESCRICAO, QTDE, TOTAL_VISTA) "
                               "VALUES (%1, 1, %1, '2', 'ITEM %1', 1, 100)").arg(i));
    }

    void run(const QString& sql, db::Database* on = nullptr) {
        db::Transaction tr(on ? *on : *admin);
        db::Statement st(tr, sql);
        st.execute();
        tr.commit();
    }
    QStringList rows(const QString& sql) {
        db::Transaction tr(*admin);
        db::Statement st(tr, sql);
        st.openCursor();
        QStringList out;
        while (st.fetch()) {
            QStringList cells;
            for (int c = 0; c < st.columns().size(); ++c)
                cells << st.value(c).toString();
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    // Another workstation in the middle of its own change of the delivery order.
    std::unique_ptr<db::Transaction> holdDeliveryOrder(db::Database& station) {
        auto tr = std::make_unique<db::Transaction>(station);
        db::Statement st(*tr, QStringLiteral("UPDATE MOVENTREGA SET OBS = 'EM USO' WHERE CODIGO = 1"));
        st.execute();
        return tr;
    }

    QString location;
    std::unique_ptr<db::Database> admin, first, second, third;
};

} // namespace

TEST_F(DeliveryOrdersOnTheServer, ADeliveryIsConfirmedOnceAndTakenBackOnce) {
    // Both workstations listed it to deliver; the second one's confirmation finds it delivered.
    operations::DeliveryConfirmation a(*first), b(*second);
    a.setLockRetry(kShortRetry);
    b.setLockRetry(kShortRetry);
    EXPECT_TRUE(a.confirm(1, QDate(2024, 5, 10)).done);
    EXPECT_FALSE(b.confirm(1, QDate(2024, 5, 11)).done);
    EXPECT_EQ(rows(QStringLiteral("SELECT M.TIPO, M.DT_ENTREGA, V.ROMANEIO FROM MOVENTREGA M JOIN MOVIMENTO V ON V.CODIGO = M.N_VENDA")),
              QStringList{QStringLiteral("2|2024-05-10T00:00:00.000Z|1")});

    // Held by a third workstation: refused after a moment, nothing written; then taken back once.
    auto held = holdDeliveryOrder(*third);
    try {
        a.reverse(1);
        ADD_FAILURE() << "a held delivery order was taken back";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Outra estação está alterando esta ordem de entrega")));
    }
    held->rollback();
    EXPECT_EQ(rows(QStringLiteral("SELECT TIPO FROM MOVENTREGA")), QStringList{QStringLiteral("2")});
    EXPECT_TRUE(a.reverse(1));
    EXPECT_FALSE(b.reverse(1));
    EXPECT_EQ(rows(QStringLiteral("SELECT M.TIPO, COALESCE(V.ROMANEIO, '-') FROM MOVENTREGA M JOIN MOVIMENTO V ON V.CODIGO = M.N_VENDA")),
              QStringList{QStringLiteral("1|-")});
}

TEST_F(DeliveryOrdersOnTheServer, TwoWorkstationsSavingOneDeliveryOrderNeverMixTheirItems) {
    // Each workstation loaded the delivery order into its own work rows and changed them its way.
    for (auto [station, owner] : {std::pair{first.get(), 1}, std::pair{second.get(), 2}}) {
        db::Transaction tr(*station);
        operations::delivery_items::load(tr, owner, 1);
        tr.commit();
    }
    run(QStringLiteral("UPDATE X_MOVITEMP SET TOTAL_VISTA = 150 WHERE USUARIO = 1"), first.get());
    run(QStringLiteral("DELETE FROM X_MOVITEMP WHERE USUARIO = 2 AND DESCRICAO = 'ITEM 3'"), second.get());
    operations::delivery_items::Header h;
    h.codigo = 1;
    h.customerCode = QStringLiteral("7");
    h.customerName = QStringLiteral("CLIENTE");
    h.date = QDate(2024, 5, 2);

    // While a third workstation holds it, neither save lands.
    auto held = holdDeliveryOrder(*third);
    EXPECT_THROW(operations::delivery_items::rewrite(*first, 1, h, kShortRetry), db::Error);
    held->rollback();
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*), SUM(TOTAL_VISTA) FROM MOVENTREGA1 WHERE N_VENDAS = 1")),
              QStringList{QStringLiteral("3|300")});

    // One after the other: the later save's items replace the earlier ones whole.
    EXPECT_EQ(operations::delivery_items::rewrite(*first, 1, h, kShortRetry).valor, 450);
    EXPECT_EQ(operations::delivery_items::rewrite(*second, 2, h, kShortRetry).valor, 200);
    EXPECT_EQ(rows(QStringLiteral("SELECT COD_ITEM, TOTAL_VISTA FROM MOVENTREGA1 WHERE N_VENDAS = 1 ORDER BY I_VENDAS")),
              (QStringList{QStringLiteral("1|100"), QStringLiteral("2|100")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT VALOR FROM MOVENTREGA WHERE CODIGO = 1")), QStringList{QStringLiteral("200")});

    // Deleted meanwhile at another workstation: refused, nothing written.
    run(QStringLiteral("DELETE FROM MOVENTREGA WHERE CODIGO = 1"));
    EXPECT_THROW(operations::delivery_items::rewrite(*first, 1, h, kShortRetry), operations::OperationRefusal);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM MOVENTREGA1 WHERE N_VENDAS = 1")), QStringList{QStringLiteral("2")});
}

TEST_F(DeliveryOrdersOnTheServer, TheLastTwoDeliveriesTakenBackAtOnceLeaveTheOrderUndelivered) {
    // The order's two delivery orders are delivered; two workstations take one back each, at the
    // same moment, round after round. Whichever finishes last sees the other's reversal and clears
    // the order's delivered mark: the order search must never go on listing it as delivered.
    constexpr int kRounds = 120;
    run(QStringLiteral("INSERT INTO MOVENTREGA (CODIGO, TIPO, N_VENDA, SEQUENCIA, ORC_ORIGEM, DATA) "
                       "VALUES (2, '1', 57, 2, '57/2', '2024-05-03')"));
    operations::DeliveryConfirmation a(*first), b(*second);
    // Many tries with short pauses: the two reversals meet on purpose in every round.
    const shell::LockRetry patient{400, 4};
    a.setLockRetry(patient);
    b.setLockRetry(patient);
    int leftDelivered = 0;
    for (int round = 0; round < kRounds; ++round) {
        run(QStringLiteral("UPDATE MOVENTREGA SET TIPO = '2', DT_ENTREGA = '2024-05-10' WHERE N_VENDA = 57"));
        run(QStringLiteral("UPDATE MOVIMENTO SET ROMANEIO = '1' WHERE CODIGO = 57"));
        std::barrier start(2);
        bool doneA = false, doneB = false;
        std::thread other([&] {
            start.arrive_and_wait();
            doneB = b.reverse(2);
        });
        start.arrive_and_wait();
        doneA = a.reverse(1);
        other.join();
        ASSERT_TRUE(doneA && doneB) << "round " << round;
        if (rows(QStringLiteral("SELECT COALESCE(ROMANEIO, '-') FROM MOVIMENTO WHERE CODIGO = 57")) !=
            QStringList{QStringLiteral("-")})
            ++leftDelivered;
    }
    std::printf("FIGURES delivery reversals at once: %d of %d rounds left the order marked delivered\n", leftDelivered,
                kRounds);
    EXPECT_EQ(leftDelivered, 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT TIPO, COUNT(*) FROM MOVENTREGA GROUP BY TIPO")), QStringList{QStringLiteral("1|2")});
}
