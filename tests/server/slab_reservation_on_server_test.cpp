// Slabs given back at one workstation while another is receiving an instalment of the same order
// or selling a slab of the same quote: the return and the cancellation change everything or nothing.

#include "PrivateServer.h"

#include "orders_products/SlabReservation.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "support/FirstValue.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

using orders_products::ReservationOutcome;

namespace {

// Each test races two workstation connections over the same rows on a fresh server database. A
// third connection, the administrator's, seeds the rows and reads the results, so it sees only
// what has been committed. One workstation leaves an update uncommitted while the other calls the
// reservation function, which must throw and change nothing. The update is then committed and the
// same call repeated, now answering with an outcome instead of an exception. The order of these
// steps is what the tests depend on.
void run(db::Database& database, const QString& sql) {
    db::Transaction tr(database);
    db::Statement(tr, sql).execute();
    // Committed before returning, so that the next call on another connection already finds the
    // change.
    tr.commit();
}

} // namespace

TEST(SlabReservationOnServer, AReturnNeverDeletesAnInstalmentAnotherWorkstationIsReceiving) {
    servertest::PrivateServer& s = servertest::server();
    const QString location = s.freshDatabase();
    auto administrator = db::Database::attach(location, s.administrator());
    // Order 700 is TIPO '2' with one slab sold to it (STATUS '2'), a receivable of 300 with
    // nothing paid yet, and a commission.
    for (const char* sql : {"insert into MOVIMENTO (CODIGO, TIPO, ID, VALOR) values (700, '2', '1', 300)",
                            "insert into MOVIMENTO1 (I_VENDAS, N_VENDAS, N_FABRICANTE) values (1, 700, '000000001')",
                            "insert into CHAPA (CODIGO, NUMERO, STATUS, C_VENDA) values (1, '000000001', '2', 700)",
                            "insert into CONTASR (CODIGO, C_VENDA, VALOR_PA, VALOR_PG) values (1, 700, 300, 0)",
                            "insert into COMISSOES (CODIGO, C_VENDA, TIPO, VALOR) values (1, 700, '2', 300)"})
        administrator->executeImmediate(QString::fromLatin1(sql));
    auto station = db::Database::attach(location, s.workstationUser());
    auto cashier = db::Database::attach(location, s.workstationUser());
    // Checks the four things a half-done return would disturb: the receivable, the commission, the
    // slab's status and the order's type. It runs after the exception and again after the Paid
    // refusal.
    auto unchanged = [&] {
        EXPECT_EQ(testsupport::firstValue(*administrator, QStringLiteral("select count(*) from CONTASR where C_VENDA = 700")).toInt(), 1);
        EXPECT_EQ(testsupport::firstValue(*administrator, QStringLiteral("select count(*) from COMISSOES where C_VENDA = 700")).toInt(), 1);
        EXPECT_EQ(testsupport::firstValue(*administrator, QStringLiteral("select STATUS from CHAPA where CODIGO = 1")).toString(),
                  QStringLiteral("2"));
        EXPECT_EQ(testsupport::firstValue(*administrator, QStringLiteral("select TIPO from MOVIMENTO where CODIGO = 700")).toString(),
                  QStringLiteral("2"));
    };

    // The cashier's receipt is written and not committed yet: the return fails whole.
    {
        db::Transaction receipt(*cashier);
        // The open transaction holds this receivable row until its commit, and the return needs
        // the same row.
        db::Statement(receipt, QStringLiteral("update CONTASR set VALOR_PG = 300 where CODIGO = 1")).execute();
        EXPECT_THROW(orders_products::returnToReservation(*station, 700), db::Error);
        // Checked while the receipt is still open, so the result owes nothing to its commit.
        unchanged();
        receipt.commit();
    }
    // Once it is committed the return sees it inside its own transaction.
    EXPECT_EQ(orders_products::returnToReservation(*station, 700), ReservationOutcome::Paid);
    unchanged();

    // Taken back at the cashier, the order returns to a quote whole.
    run(*cashier, QStringLiteral("update CONTASR set VALOR_PG = 0 where CODIGO = 1"));
    // With VALOR_PG back from 300 to 0 the same call that answered Paid now goes through.
    EXPECT_EQ(orders_products::returnToReservation(*station, 700), ReservationOutcome::Done);
    EXPECT_EQ(testsupport::firstValue(*administrator, QStringLiteral("select count(*) from CONTASR where C_VENDA = 700")).toInt(), 0);
    // The slab goes from '2' to '1': it stays reserved by the quote and does not become free.
    EXPECT_EQ(testsupport::firstValue(*administrator, QStringLiteral("select STATUS from CHAPA where CODIGO = 1")).toString(),
              QStringLiteral("1"));
}

TEST(SlabReservationOnServer, ACancelledQuoteLeavesASlabAnotherWorkstationSoldMeanwhile) {
    servertest::PrivateServer& s = servertest::server();
    const QString location = s.freshDatabase();
    auto administrator = db::Database::attach(location, s.administrator());
    // Quote 800 is TIPO '1' and reserves two slabs, so one can be sold elsewhere while the other
    // stays with the quote.
    for (const char* sql : {"insert into MOVIMENTO (CODIGO, TIPO, ID, VALOR) values (800, '1', '1', 200)",
                            "insert into MOVIMENTO1 (I_VENDAS, N_VENDAS, N_FABRICANTE) values (1, 800, '000000001')",
                            "insert into MOVIMENTO1 (I_VENDAS, N_VENDAS, N_FABRICANTE) values (2, 800, '000000002')",
                            "insert into CHAPA (CODIGO, NUMERO, STATUS, C_VENDA) values (1, '000000001', '1', 800)",
                            "insert into CHAPA (CODIGO, NUMERO, STATUS, C_VENDA) values (2, '000000002', '1', 800)"})
        administrator->executeImmediate(QString::fromLatin1(sql));
    auto station = db::Database::attach(location, s.workstationUser());
    auto seller = db::Database::attach(location, s.workstationUser());

    // Another workstation is selling the second slab and has not committed: the cancellation fails whole.
    {
        db::Transaction sale(*seller);
        // Slab 2 passes to order 801, while its item row in MOVIMENTO1 still names quote 800. The
        // cancellation therefore cannot go by the items alone.
        db::Statement(sale, QStringLiteral("update CHAPA set STATUS = '2', C_VENDA = 801 where CODIGO = 2 and STATUS = '1'")).execute();
        EXPECT_THROW(orders_products::cancelReservation(*station, 800), db::Error);
        // The sale never touches slab 1, so finding it still '1' shows that the failed
        // cancellation kept none of its own work.
        EXPECT_EQ(testsupport::firstValue(*administrator, QStringLiteral("select STATUS from CHAPA where CODIGO = 1")).toString(),
                  QStringLiteral("1"));
        EXPECT_EQ(testsupport::firstValue(*administrator, QStringLiteral("select count(*) from MOVIMENTO where CODIGO = 800")).toInt(), 1);
        sale.commit();
    }
    // With the sale committed nothing blocks the rows any more, and the repeated call succeeds
    // although one slab is no longer the quote's.
    EXPECT_EQ(orders_products::cancelReservation(*station, 800), ReservationOutcome::Done);
    EXPECT_EQ(testsupport::firstValue(*administrator, QStringLiteral("select STATUS from CHAPA where CODIGO = 1")).toString(),
              QStringLiteral("0"));
    // Slab 1 was released to '0', but slab 2 keeps the '2' of its sale; freeing it too would offer
    // a sold slab again.
    EXPECT_EQ(testsupport::firstValue(*administrator, QStringLiteral("select STATUS from CHAPA where CODIGO = 2")).toString(),
              QStringLiteral("2"));
    EXPECT_EQ(testsupport::firstValue(*administrator, QStringLiteral("select count(*) from MOVIMENTO where CODIGO = 800")).toInt(), 0);
}
