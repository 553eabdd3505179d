// The order's work rows: each user empties, fills, reads and sums only the rows carrying the
// user's own code, whatever another workstation holds at the same time.

#include "../registers/RegisterFixture.h"

#include "orders_products/OrderWorkRows.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "shell/Session.h"

#include "support/QStringPrinter.h"

using orders_products::OrderWorkRows;

namespace {

class OrderWorkRowsTest : public registerstest::RegisterFixture {
protected:
    // Only codigo changes; the other fields of the logged user stay as they were. OrderWorkRows is
    // built from a transaction alone, without a user code, so the login in force decides whose
    // rows the helpers below work on: call this before addItem or descriptions.
    void loginAs(const QString& code) {
        shell::LoggedUser u = shell::currentUser();
        u.codigo = code;
        shell::setCurrentUser(u);
    }
    // An item written in the user's own transaction and committed, as the window confirms one.
    void addItem(const QString& description, double total, double ipi = 0) {
        // Declared before the query and the rows object that use it, so that it is destroyed after
        // them.
        db::Transaction tr(dm->IBDatabase1());
        db::Query items(tr);
        OrderWorkRows rows(tr);
        rows.openItems(items);
        OrderWorkRows::append(items);
        items.fieldByName(QStringLiteral("DESCRICAO")).setValue(description);
        items.fieldByName(QStringLiteral("TOTAL_VISTA")).setValue(total);
        // The ipi argument is stored in the column ICMS, and itemSums() gives it back as ipi: the
        // 5 written with the first item is the 5 expected below.
        items.fieldByName(QStringLiteral("ICMS")).setValue(ipi);
        items.fieldByName(QStringLiteral("AMBIENTE")).setValue(QStringLiteral("COZINHA"));
        items.post();
        tr.commit();
    }
    // Reads in a transaction of its own, so it shows what addItem committed. The list is not
    // sorted here; its order is the one openItems gives.
    QStringList descriptions() {
        db::Transaction tr(dm->IBDatabase1());
        db::Query items(tr);
        OrderWorkRows(tr).openItems(items);
        QStringList out;
        for (items.first(); !items.eof(); items.next())
            out << items.fieldByName(QStringLiteral("DESCRICAO")).asString();
        return out;
    }
};

} // namespace

TEST_F(OrderWorkRowsTest, TwoUsersNeverSeeOrTouchEachOthersRows) {
    loginAs(QStringLiteral("00001"));
    addItem(QStringLiteral("PIA DE GRANITO"), 100.10, 5);
    addItem(QStringLiteral("SOLEIRA"), 0.20);
    loginAs(QStringLiteral("00002"));
    addItem(QStringLiteral("BANCADA"), 999);
    {
        db::Transaction tr(dm->IBDatabase1());
        OrderWorkRows rows(tr);
        // An instalment for the second user only: the first user must count 0 of them, and the
        // second must still find 1, worth 400, after the first has cleared.
        rows.addInstalment(QStringLiteral("1"), QDate(2025, 1, 10), 400);
        tr.commit();
    }

    EXPECT_EQ(descriptions(), QStringList{QStringLiteral("BANCADA")});
    loginAs(QStringLiteral("00001"));
    EXPECT_EQ(descriptions(), (QStringList{QStringLiteral("PIA DE GRANITO"), QStringLiteral("SOLEIRA")}));
    {
        db::Transaction tr(dm->IBDatabase1());
        OrderWorkRows rows(tr);
        const OrderWorkRows::ItemSums sums = rows.itemSums();
        EXPECT_EQ(sums.count, 2);
        EXPECT_DOUBLE_EQ(sums.totalVista, 100.10 + 0.20);
        EXPECT_DOUBLE_EQ(sums.ipi, 5);
        EXPECT_EQ(rows.instalmentCount(), 0);
        // The first user starts a new document: only that user's rows go.
        rows.clearItems();
        rows.clearInstalments();
        // Without this commit the clearing would not reach descriptions(), which opens another
        // transaction.
        tr.commit();
    }
    EXPECT_TRUE(descriptions().isEmpty());
    loginAs(QStringLiteral("00002"));
    EXPECT_EQ(descriptions(), QStringList{QStringLiteral("BANCADA")});
    db::Transaction tr(dm->IBDatabase1());
    OrderWorkRows rows(tr);
    EXPECT_EQ(rows.instalmentCount(), 1);
    EXPECT_DOUBLE_EQ(rows.instalmentSum(), 400);
}

TEST_F(OrderWorkRowsTest, ItemsListByRoomThenTheOrderTheyWereTyped) {
    // The first element names std::pair, which gives the bare braces after it their type. The
    // rooms are typed out of alphabetical order so that sorting by room shows.
    for (const auto& [room, name] : {std::pair{"SALA", "A"}, {"COZINHA", "B"}, {"SALA", "C"}, {"BANHEIRO", "D"}}) {
        db::Transaction tr(dm->IBDatabase1());
        db::Query items(tr);
        OrderWorkRows(tr).openItems(items);
        OrderWorkRows::append(items);
        items.fieldByName(QStringLiteral("DESCRICAO")).setValue(QString::fromLatin1(name));
        items.fieldByName(QStringLiteral("AMBIENTE")).setValue(QString::fromLatin1(room));
        items.post();
        tr.commit();
    }
    // BANHEIRO, COZINHA, then SALA twice. Within SALA, A comes before C because it was typed
    // first, although B was typed between them.
    EXPECT_EQ(descriptions(), (QStringList{QStringLiteral("D"), QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C")}));
}
