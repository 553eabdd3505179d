// The receipt keeps its statements prepared on the attachment from one receipt to the next, as a
// cashier receives one instalment after another: whatever the instalment's day holds (rows naming
// it, rows naming none, two instalments on one day), the receipts after the first run the statements
// the first one kept and add none, and so do the reversals after the first, so the attachment keeps
// as many statements after a day's receipts and reversals as after the first of each.

#include "CommissionRowsFixture.h"

#include "platform/db/Database.h"
#include "platform/db/PreparedStatements.h"

#include <gtest/gtest.h>

using namespace receivablestest;

namespace {

class ReceiptKeptStatements : public CommissionRowsFixture {
protected:
    int kept() { return t.db().preparedStatements().size(); }
};

TEST_F(ReceiptKeptStatements, ReceiptsOfDaysHoldingOtherRowsAddNoStatementToThoseTheFirstKept) {
    // Another order whose rows name no receivable, and an instalment moved onto another's day:
    // made before the first receipt, so that only receipts run from here on the attachment.
    const Order earlier = postOrder({{today.addDays(15), 300.0}, {today.addDays(45), 300.0}});
    asEarlierRows(earlier.codigo);
    alterData(order.instalments[3], order.dues[2]);
    t.db().preparedStatements().clear();

    // Rows naming the instalment received.
    receiveWhole(order.instalments[0]);
    const int afterFirst = kept();
    EXPECT_GT(afterFirst, 0) << "the receipt keeps its statements";
    EXPECT_EQ(statesOf(order.instalments[0]), QStringLiteral("A1 S1"));

    // Rows naming none, found by their order and day.
    receiveWhole(earlier.instalments[0]);
    EXPECT_EQ(kept(), afterFirst) << "rows naming none";
    // Two instalments on one day, each with its rows.
    receiveWhole(order.instalments[2]);
    EXPECT_EQ(kept(), afterFirst) << "two instalments on one day";
    receiveWhole(order.instalments[3]);
    EXPECT_EQ(kept(), afterFirst) << "the second of one day";
    receiveWhole(order.instalments[1]);
    EXPECT_EQ(kept(), afterFirst) << "rows naming the instalment again";

    // Reversals: the first keeps its own statements, the next adds none.
    estorno(order.instalments[2], 500);
    const int afterReversal = kept();
    estorno(order.instalments[1], 500);
    EXPECT_EQ(kept(), afterReversal) << "a second reversal";
    receiveWhole(order.instalments[1]);
    EXPECT_EQ(kept(), afterReversal) << "a receipt after the reversals";

    // What the receipts and reversals left, as with statements prepared anew.
    EXPECT_EQ(statesOf(order.instalments[2]), QStringLiteral("A0 S0"));
    for (int k : {order.instalments[1], order.instalments[3]})
        EXPECT_EQ(statesOf(k), QStringLiteral("A1 S1")) << k;
    int releasedOfEarlier = 0;
    for (const Row& r : rows())
        if (r.order == earlier.codigo && r.state == QLatin1String("1"))
            ++releasedOfEarlier;
    EXPECT_EQ(releasedOfEarlier, 2);
}

} // namespace
