/*
 * Settles a supplier's credit from a second database attachment, and finds or clicks a bill's row
 * in a payables grid. The settlement has ended its own transaction when settle returns, so a
 * window that read its rows earlier still shows the credit as unpaid, while one that reads later
 * finds it settled. clickBill goes through rowOf, which loads the grid's whole query before it
 * searches by CODIGO.
 */
#include "SettledCredits.h"

#include "accounts_payables/BillSettlement.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/QueryModel.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QDate>

namespace settledcredits {

void settle(const testsupport::TestDatabase& database, Settled how, int credit, int bill) {
    namespace ap = accounts_payables;
    const ap::SettlementStyle style{ap::PaymentHistory::SupplierWithBillNote, true, {}, false};
    const QString conta = QStringLiteral("101");
    const QDate today = QDate::currentDate();
    auto other = database.attachAnother();
    ap::postInOwnTransaction(*other, [&](db::Transaction& tr) {
        // Netted, the -200 is set against 1000 and 800 is left to pay; alone, -50 of the -200 is
        // settled and -150 stays open.
        if (how == Settled::NettedWhole)
            ap::payBills(tr, {{{credit, -200}, {bill, 1000}}, conta, today}, style);
        else
            ap::payBill(tr, {credit, -200, 0, conta, today, -50}, style);
    });
}

int rowOf(ui::DbGrid* grid, int bill) {
    // Rows the query has not fetched yet are not in the model, so a bill far down the list would
    // be reported as not listed.
    grid->query()->fetchAll();
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        if (grid->queryModel()->value(row, QStringLiteral("CODIGO")).toInt() == bill)
            return row;
    return -1;
}

void clickBill(ui::DbGrid* grid, int bill) {
    const int row = rowOf(grid, bill);
    // ADD_FAILURE records the failure but does not stop the function; the return keeps row -1 from
    // reaching clickRow.
    if (row < 0)
        return ADD_FAILURE() << "bill " << bill << " not listed";
    testsupport::clickRow(grid, row, 1);
}

} // namespace settledcredits
