// Delivery control: finding an order by customer, number or period, the phones of its customer
// and architect, and ticking its items as checked for delivery.

#include "SalesFixture.h"

#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MaskEdit.h"
#include "reports/PeriodReport.h"
#include "reports/U_Check.h"
#include "support/FirstValue.h"

#include <QRadioButton>
#include <QToolButton>

#include "support/QStringPrinter.h"

using namespace testsupport;
using reportstest::march;

namespace {

class DeliveryControl : public reportstest::SalesFixture {
protected:
    void SetUp() override {
        seedSales();
        t.exec(QStringLiteral("UPDATE MOVIMENTO1 SET ROMANEIO = 'G' WHERE N_VENDAS = 104 AND COD_PRODUTO = '777'"));
        w = std::make_unique<TF_Check>();
        activate(w.get());
    }
    QList<int> orders() {
        QList<int> codes;
        db::Query& q = w->Qy_Movimento();
        for (q.first(); !q.eof(); q.next())
            codes << q.fieldByName(QStringLiteral("CODIGO")).asInteger();
        q.first();
        return codes;
    }
    QString mark(const char* product, int order) {
        return firstValue(t.db(), QStringLiteral("SELECT ROMANEIO FROM MOVIMENTO1 WHERE N_VENDAS = %1 AND COD_PRODUTO = '%2'")
                                      .arg(order)
                                      .arg(QString::fromLatin1(product)))
            .toString();
    }
    int rowOf(const char* product) {
        db::Query& items = w->Qy_Movimento1();
        for (items.first(); !items.eof(); items.next())
            if (items.fieldByName(QStringLiteral("COD_PRODUTO")).asString() == QLatin1String(product))
                return items.currentRow();
        return -1;
    }
    // A user's double click on the item's row of the item grid.
    void doubleClickItem(int row) {
        ui::DbGrid* grid = w->DBGrid2();
        doubleClick(grid->viewport(), grid->visualRect(grid->model()->index(row, 2)).center());
    }
    std::unique_ptr<TF_Check> w;
};

} // namespace

TEST_F(DeliveryControl, OpensOnTheLatestOrderAndFindsOrdersByNameNumberOrPeriod) {
    // The orders in the order of their numbers, the grid on the last: the latest order.
    EXPECT_EQ(w->Qy_Movimento().fieldByName(QStringLiteral("CODIGO")).asInteger(), 107);
    EXPECT_EQ(w->EvDBGrid3D1()->currentIndex().row(), w->EvDBGrid3D1()->model()->rowCount() - 1);
    EXPECT_EQ(orders(), (QList<int>{101, 102, 103, 104, 106, 107}));   // orders only, the quote is out

    // A search stands on the first order found and shows its items.
    typeText(w->Edit1(), QStringLiteral("jos"));
    EXPECT_EQ(w->Qy_Movimento().fieldByName(QStringLiteral("CODIGO")).asInteger(), 102);
    ASSERT_FALSE(w->Qy_Movimento1().isEmpty());
    EXPECT_EQ(w->Qy_Movimento1().fieldByName(QStringLiteral("N_VENDAS")).asInteger(), 102);
    EXPECT_EQ(orders(), (QList<int>{102, 106}));

    click(w->RadioButton2());
    EXPECT_FALSE(w->Edit1()->isEnabled());
    typeText(w->Edit2(), QStringLiteral("03"));
    EXPECT_EQ(orders(), QList<int>{103});

    click(w->RadioButton3());
    EXPECT_TRUE(w->MaskEdit1()->hasFocus());
    w->MaskEdit1()->setText(QStringLiteral("12/03/2024"));
    w->MaskEdit2()->setText(QStringLiteral("31/03/2024"));
    focus(w->MaskEdit2());
    focus(w->MaskEdit1());
    EXPECT_EQ(orders(), (QList<int>{103, 104, 107}));
}

TEST_F(DeliveryControl, TheCustomerAndTheArchitectOfTheOrderShown) {
    const struct { int order; QStringList architect, customer; } cases[] = {
        {101, {"ARQ. ELISA", "3333-1111", "99999-1111"}, {"MARIA", "3333-0001", "98888-0001"}},
        {102, {"", "", ""}, {"JOSE", "3333-0002", "98888-0002"}},               // no architect
        {104, {"ARQ. ELISA", "3333-1111", "99999-1111"}, {"", "", ""}}};        // customer not in the register
    for (const auto& c : cases) {
        ASSERT_TRUE(w->Qy_Movimento().locate(QStringLiteral("CODIGO"), c.order));
        EXPECT_EQ(w->architectLabels(), c.architect) << c.order;
        EXPECT_EQ(w->customerLabels(), c.customer) << c.order;
    }
    // An architect's name that is not in the register shows nothing.
    w.reset();
    t.exec(QStringLiteral("UPDATE MOVIMENTO SET ARQUITETO = 'ARQ. DESCONHECIDO' WHERE CODIGO = 103"));
    w = std::make_unique<TF_Check>();
    activate(w.get());
    ASSERT_TRUE(w->Qy_Movimento().locate(QStringLiteral("CODIGO"), 103));
    EXPECT_EQ(w->architectLabels(), (QStringList{"", "", ""}));
    EXPECT_EQ(w->customerLabels()[0], QStringLiteral("PEDRO"));
}

TEST_F(DeliveryControl, ADoubleClickTicksAnItemAndAnotherOneClearsIt) {
    ASSERT_TRUE(w->Qy_Movimento().locate(QStringLiteral("CODIGO"), 104));
    doubleClickItem(rowOf("40"));
    EXPECT_EQ(mark("40", 104), QStringLiteral("X"));
    doubleClickItem(rowOf("40"));
    EXPECT_TRUE(firstValue(t.db(), QStringLiteral("SELECT ROMANEIO FROM MOVIMENTO1 WHERE N_VENDAS = 104 AND COD_PRODUTO = '40'")).isNull());
    doubleClickItem(rowOf("777"));   // any other mark counts as not ticked
    EXPECT_EQ(mark("777", 104), QStringLiteral("X"));
}

TEST_F(DeliveryControl, AnItemTickedAtAnotherWorkstationMeanwhileIsNotTurnedBack) {
    ASSERT_TRUE(w->Qy_Movimento().locate(QStringLiteral("CODIGO"), 101));
    const int row = rowOf("30");
    ASSERT_GE(row, 0);
    {
        auto other = t.attachAnother();
        db::Transaction tr(*other);
        db::Statement st(tr, QStringLiteral("UPDATE MOVIMENTO1 SET ROMANEIO = 'X' WHERE N_VENDAS = 101 AND COD_PRODUTO = '30'"));
        st.execute();
        tr.commit();
    }
    // The window still shows it unticked: ticking it is refused and the list shows the mark.
    scripted.messages().expectMessage(QStringLiteral("Houve erro na gravação!"));
    doubleClickItem(row);
    EXPECT_EQ(mark("30", 101), QStringLiteral("X"));
    ASSERT_EQ(rowOf("30"), row);
    EXPECT_EQ(w->Qy_Movimento1().fieldByName(QStringLiteral("ROMANEIO")).asString(), QStringLiteral("X"));
}

// Every order is in the first list however many came after it, and the list still opens on the
// latest: the first order is reached at the grid's top (Ctrl+Home, as a user goes up) or with the
// navigator's first button, and its items, customer and architect follow it.
TEST_F(DeliveryControl, EveryOrderBehindAThousandLaterOnesIsReachedAtTheTop) {
    w.reset();
    t.exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 1100) DO BEGIN "
                          "INSERT INTO MOVIMENTO (CODIGO, TIPO, DATA, NOMCLI, VALOR) "
                          "VALUES (1000 + :I, '2', '2024-06-01', 'CLIENTE ' || :I, 10); I = I + 1; END END"));
    w = std::make_unique<TF_Check>();
    activate(w.get());
    ui::DbGrid* grid = w->EvDBGrid3D1();
    QAbstractItemModel* m = grid->model();
    auto code = [&](int row) { return grid->queryModel()->value(row, QStringLiteral("CODIGO")).toInt(); };
    auto current = [&] { return w->Qy_Movimento().fieldByName(QStringLiteral("CODIGO")).asInteger(); };
    EXPECT_EQ(current(), 2100);
    EXPECT_EQ(grid->currentIndex().row(), m->rowCount() - 1);

    pressKey(grid, Qt::Key_Home, Qt::ControlModifier);   // once: the first order of all
    ASSERT_EQ(code(0), 101);
    EXPECT_EQ(grid->currentIndex().row(), 0);
    EXPECT_EQ(current(), 101);
    EXPECT_EQ(w->Qy_Movimento1().fieldByName(QStringLiteral("N_VENDAS")).asInteger(), 101);
    EXPECT_EQ(w->architectLabels(), (QStringList{"ARQ. ELISA", "3333-1111", "99999-1111"}));
    EXPECT_EQ(w->customerLabels(), (QStringList{"MARIA", "3333-0001", "98888-0001"}));

    // Opened again, the navigator's first button goes to the first order at once.
    w.reset();
    w = std::make_unique<TF_Check>();
    activate(w.get());
    grid = w->EvDBGrid3D1();
    EXPECT_EQ(current(), 2100);
    click(w->DBNavigator1()->findChild<QToolButton*>(QStringLiteral("first")));
    EXPECT_EQ(current(), 101);
    EXPECT_EQ(grid->currentIndex().row(), 0);
    EXPECT_EQ(code(0), 101);
    EXPECT_EQ(w->customerLabels()[0], QStringLiteral("MARIA"));
}
