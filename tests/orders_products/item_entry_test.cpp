// The entry line of the order window and its running totals: the arithmetic as a table of cases,
// then items entered, altered, repeated and deleted as a user does, the totals always equal to the
// sums of the user's work rows.

#include "OrderFixture.h"

#include "orders_products/ItemEntryRules.h"
#include "orders_products/OrderWorkRows.h"
#include "orders_products/U_Vendas.h"
#include "orders_products/VendasVariables.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MaskEdit.h"
#include "shell/TREdit.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <functional>

#include "support/QStringPrinter.h"

using namespace testsupport;
namespace it = orders_products::itementry;

TEST(ItemEntryRules, PackagedSlabsAreSoldInWholeUnits) {
    struct Case { double quantity, perUnit, expected; int units; };
    for (const Case& c : {Case{6, 2.5, 7.5, 3}, Case{5, 2.5, 5, 2}, Case{0.1, 2.5, 2.5, 1}, Case{6, 0, 6, 0}, Case{1.2345, 0, 1.2345, 0}}) {
        const it::Packaged p = it::packagedQuantity(c.quantity, c.perUnit);
        EXPECT_DOUBLE_EQ(p.quantity, c.expected) << c.quantity << " " << c.perUnit;
        EXPECT_EQ(p.units, c.units);
    }
}

TEST(ItemEntryRules, QuantityTotalsWithTheArchitectsShare) {
    struct Case { bool carvedOut, fromArchitect; double percent, total, rt; };
    // Price 100, quantity 2.
    for (const Case& c : {Case{false, true, 5, 210, 10}, Case{true, true, 5, 200, 10}, Case{false, false, 5, 200, 0},
                          Case{false, true, 0, 200, 0}}) {
        const it::QuantityTotals t = it::quantityTotals(100, 2, 0, c.carvedOut, c.fromArchitect, c.percent);
        EXPECT_DOUBLE_EQ(t.total, c.total);
        EXPECT_DOUBLE_EQ(t.rt, c.rt);
    }
}

TEST(ItemEntryRules, SurchargeByPercentageAmountAndLimits) {
    struct Case {
        double surcharge;
        bool percent, master, negativeAllowed;
        double largestNegative;
        QString refusal;
        double total, surchargeAfter, price;
        bool locked;
    };
    // Total 200, unit price 50, quantity 4.
    const Case cases[] = {
        {10, true, false, false, 0, {}, 220, 20, 50, true},
        {10, false, false, false, 0, {}, 210, 10, 52.5, false},
        {10, false, true, false, 0, {}, 210, 10, 52.5, true},
        {-5, true, false, true, 3, QStringLiteral("Este valor esta acima do permitido"), 200, -5, 50, false},
        {-3, false, false, true, 3, {}, 194, -6, 50, true},   // a negative one is always a percentage
        {-1, true, false, false, 3, QStringLiteral("Este valor não pode ser negativo"), 200, -1, 50, false},
        {-50, true, true, false, 0, {}, 100, -100, 50, true},
        {0, true, false, false, 0, {}, 200, 0, 50, true},
    };
    for (const Case& c : cases) {
        it::SurchargeInput in{c.surcharge, 200, 50, 4, c.percent, c.master, c.negativeAllowed, c.largestNegative};
        const it::SurchargeResult r = it::surchargeExit(in);
        EXPECT_EQ(r.refusal, c.refusal) << c.surcharge;
        EXPECT_DOUBLE_EQ(r.total, c.total) << c.surcharge;
        EXPECT_DOUBLE_EQ(r.surcharge, c.surchargeAfter) << c.surcharge;
        EXPECT_DOUBLE_EQ(r.unitPrice, c.price) << c.surcharge;
        EXPECT_EQ(r.lockFields, c.locked) << c.surcharge;
    }
}

TEST(ItemEntryRules, RunningTotalsAndTheDocumentDiscount) {
    it::RunningTotals t;
    t.addItem(0.1, 0, 0);
    t.addItem(0.2, 0, 0);
    EXPECT_DOUBLE_EQ(t.sales, 0.3);   // no binary-float residue in a total
    t.discount = 0.1;
    t.replaceItem(0.2, 1.2, 0, 0, 0, 0);
    EXPECT_DOUBLE_EQ(t.general, 1.2);
    // Deleting an item drops the discount: the general total is what the items left add up to.
    t.removeItem(0.1, 0, 0);
    EXPECT_DOUBLE_EQ(t.discount, 0);
    EXPECT_DOUBLE_EQ(t.general, 1.2);

    const it::DiscountResult d = it::discountExit(20, 200, 10);
    EXPECT_TRUE(d.refusal.isEmpty());
    EXPECT_DOUBLE_EQ(d.percent, 10);
    EXPECT_DOUBLE_EQ(d.baseCommission, 9);
    // Against no sales a discount is refused, never divided by; no discount at all is nothing.
    EXPECT_EQ(it::discountExit(5, 0, 0).refusal, it::kZeroTotalDiscount);
    EXPECT_TRUE(it::discountExit(0, 0, 0).refusal.isEmpty());
}

namespace {

class ItemEntry : public orderstest::OrderFixture {
protected:
    void SetUp() override {
        slab = addProduct(QStringLiteral("GRANITO PRETO"), QStringLiteral("1"), 100, 50);
        sink = addProduct(QStringLiteral("CUBA INOX"), QStringLiteral("2"), 150, 3);
        exec(QStringLiteral("UPDATE PRODUTOS SET COMISSAO1 = 10, IPI = 10 WHERE CODIGO = :P1"), {sink});
        exec(QStringLiteral("UPDATE PARAM SET CONTROLE = 'FFFFFFFFFFFFFFFFFFFF', RT = '0', CL = '0', LIMITE_C5 = 50"));
        denyPositions({131});
        startNewDocument(QStringLiteral("cliente bom"));
        window().DBLookupComboBox1()->setKeyValue(QStringLiteral("BEATRIZ"));
    }
    struct Sums { int count; double total; };
    Sums sums() {
        db::Transaction tr(dm->IBDatabase1());
        const orders_products::OrderWorkRows::ItemSums s = orders_products::OrderWorkRows(tr).itemSums();
        return {s.count, s.totalVista};
    }
    void expectTotalsMatchRows(const char* step) {
        SCOPED_TRACE(step);
        const Sums s = sums();
        EXPECT_DOUBLE_EQ(window().RealEdit10()->Value(), s.total);
        EXPECT_DOUBLE_EQ(window().RealEdit11()->Value(), it::cents(s.total - window().RealEdit13()->Value()));
    }
    void chooseRow(int row) {
        ui::DbGrid* g = window().DBGrid1();
        click(g->viewport());
        g->setCurrentIndex(g->model()->index(row, 1));
        window().DBGrid1CellClick();
    }
    QVariantMap workRow(const QString& description) {
        db::Transaction tr(dm->IBDatabase1());
        db::Statement st(tr, QStringLiteral("SELECT QTDE, QTDE_M2, TOTAL_VISTA, ICMS, AMBIENTE, COND_PGTO, COD_PRODUTO, I_VENDAS, PEDIDO "
                                            "FROM X_MOVITEMP WHERE USUARIO = 1 AND DESCRICAO = :D"));
        st.bind(QStringLiteral("D"), description);
        return st.firstRow();
    }

    int slab = 0, sink = 0;
};

} // namespace

TEST_F(ItemEntry, ItemsInTwoRoomsAlteredRepeatedDeletedAndADiscount) {
    TF_Vendas& v = window();
    enterItem(QStringLiteral("GRANITO"), QStringLiteral("COZINHA"), QStringLiteral("2,5"));
    expectTotalsMatchRows("a slab in the kitchen");
    EXPECT_DOUBLE_EQ(v.RealEdit10()->Value(), 250);
    const QVariantMap granite = workRow(QStringLiteral("GRANITO PRETO"));
    EXPECT_DOUBLE_EQ(granite.value(QStringLiteral("QTDE_M2")).toDouble(), 2.5);
    EXPECT_EQ(granite.value(QStringLiteral("COD_PRODUTO")).toString(), QString::number(slab));
    EXPECT_EQ(granite.value(QStringLiteral("PEDIDO")).toInt(), v.Edit1()->text().toInt());
    EXPECT_TRUE(v.BitBtn2()->isEnabled());

    // Four sinks with three in stock: a warning, the row marked short; the IPI joins the total.
    scripted.messages().expectWarning(QStringLiteral("SALDO INSUFICIENTE"));
    enterItem(QStringLiteral("CUBA"), QStringLiteral("BANHEIRO"), QStringLiteral("4"));
    expectTotalsMatchRows("sinks in the bathroom");
    const QVariantMap sinks = workRow(QStringLiteral("CUBA INOX"));
    EXPECT_DOUBLE_EQ(sinks.value(QStringLiteral("TOTAL_VISTA")).toDouble(), 660);
    EXPECT_DOUBLE_EQ(sinks.value(QStringLiteral("ICMS")).toDouble(), 60);
    EXPECT_EQ(sinks.value(QStringLiteral("COND_PGTO")).toString(), QStringLiteral("N"));
    EXPECT_DOUBLE_EQ(v.RealEdit10()->Value(), 910);
    v.tMovitemp().fetchAll();
    EXPECT_EQ(v.tMovitemp().recordCount(), 2);

    // Alter the slab (first row by room: BANHEIRO sorts first, so the slab is the second).
    chooseRow(1);
    EXPECT_EQ(v.Edit3()->text(), QStringLiteral("GRANITO PRETO"));
    click(v.BitBtn15());
    EXPECT_EQ(orders_products::vendasVariables().ModoItem, QStringLiteral("3"));
    replaceText(v.RealEdit1(), QStringLiteral("3"));
    focus(v.RealEdit4());
    click(v.BitBtn13());
    expectTotalsMatchRows("the slab altered");
    EXPECT_EQ(sums().count, 2);
    EXPECT_DOUBLE_EQ(v.RealEdit10()->Value(), 960);

    // F5 repeats the chosen item as a new one.
    chooseRow(1);
    pressKey(v.DBGrid1(), Qt::Key_F5);
    EXPECT_TRUE(v.BitBtn13()->isEnabled());
    click(v.BitBtn13());
    expectTotalsMatchRows("the slab repeated");
    EXPECT_EQ(sums().count, 3);
    EXPECT_DOUBLE_EQ(v.RealEdit10()->Value(), 1260);

    // A discount, then an item deleted: the total is the remaining items (the discount goes).
    replaceText(v.RealEdit13(), QStringLiteral("126"));
    focus(v.Edit16());
    EXPECT_DOUBLE_EQ(v.RealEdit9()->Value(), 10);
    EXPECT_DOUBLE_EQ(v.RealEdit11()->Value(), 1134);
    expectTotalsMatchRows("a discount of 10 %");

    chooseRow(0);
    EXPECT_EQ(v.Edit3()->text(), QStringLiteral("CUBA INOX"));
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a exclusão?"), ui::Button::Yes);
    click(v.cmdExcluir());
    EXPECT_EQ(sums().count, 2);
    EXPECT_DOUBLE_EQ(v.RealEdit13()->Value(), 0);
    EXPECT_DOUBLE_EQ(v.RealEdit11()->Value(), 600);
    expectTotalsMatchRows("the sinks deleted");
}

TEST_F(ItemEntry, RefusalsOfTheEntryLine) {
    TF_Vendas& v = window();
    scripted.modal().expect(QStringLiteral("F_Pespro"), [](QDialog& d) {
        typeText(d.findChild<ui::Edit*>(QStringLiteral("Edit3")), QStringLiteral("CUBA"));
    });
    click(v.cmdNovo());
    // Quantity 0 is refused when the field is left, and the focus goes back.
    replaceText(v.RealEdit1(), QStringLiteral("0"));
    scripted.messages().expectMessage(QStringLiteral("É Obrigatório Informar a Quantidade..."));
    v.RealEdit1()->OnExit();
    EXPECT_FALSE(v.BitBtn13()->isEnabled());
    // No room.
    replaceText(v.RealEdit1(), QStringLiteral("2"));
    v.RealEdit1()->OnExit();
    EXPECT_DOUBLE_EQ(v.RealEdit7()->Value(), 300);
    scripted.messages().expectMessage(QStringLiteral("É obrigatório informar o ambiente..."));
    click(v.BitBtn13());
    EXPECT_EQ(QApplication::focusWidget(), v.Edit15());
    // A quote item of value 0 is refused.
    replaceText(v.Edit15(), QStringLiteral("SALA"));
    v.RealEdit7()->SetValue(0);
    scripted.messages().expectMessage(QStringLiteral("Não Pode Ter Lançamento Com Valor 0.00"));
    click(v.BitBtn13());
    EXPECT_EQ(sums().count, 0);
    // A discount with nothing sold is refused, not divided by.
    replaceText(v.RealEdit13(), QStringLiteral("10"));
    scripted.messages().expectMessage(it::kZeroTotalDiscount);
    v.RealEdit13()->OnExit();
    EXPECT_DOUBLE_EQ(v.RealEdit13()->Value(), 0);
}

// Enter in a number of the entry line moves on as Tab does: the quantity's exit works the item out.
TEST_F(ItemEntry, EnterInTheQuantityMovesOnAndWorksOutTheItem) {
    TF_Vendas& v = window();
    scripted.modal().expect(QStringLiteral("F_Pespro"), [](QDialog& d) {
        typeText(d.findChild<ui::Edit*>(QStringLiteral("Edit3")), QStringLiteral("CUBA"));
    });
    click(v.cmdNovo());
    replaceText(v.Edit15(), QStringLiteral("SALA"));
    replaceText(v.RealEdit1(), QStringLiteral("2"));
    pressKey(v.RealEdit1(), Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), v.RealEdit1());
    EXPECT_DOUBLE_EQ(v.RealEdit7()->Value(), 300);
    EXPECT_TRUE(v.BitBtn13()->isEnabled());
    for (TRealEdit* number : {v.RealEdit4(), v.RealEdit5()}) {
        SCOPED_TRACE(number->objectName().toStdString());
        if (!number->isEnabled())
            continue;
        focus(number);
        pressKey(number, Qt::Key_Return);
        EXPECT_NE(QApplication::focusWidget(), number);
    }
}

// "Qtde" takes every digit typed and, left, shows the quantity as its pattern does ("%10.2n"): the
// item's total is of the quantity shown, and the item keeps that quantity. A granite sold by the m2
// at 380,00.
TEST_F(ItemEntry, AQuantityTakesEveryDigitAndIsRoundedOnLeavingAsItShows) {
    exec(QStringLiteral("UPDATE PRODUTOS SET VL_VENDA = 380 WHERE CODIGO = :P1"), {slab});
    TF_Vendas& v = window();
    const struct {
        const char* typed;
        const char* shown;
        double quantity;
        const char* totalShown;
        double total;
    } cases[] = {
        {"3,457", "3,46", 3.46, "1.314,80", 1314.8},
        {"3,454", "3,45", 3.45, "1.311,00", 1311},
        {"2,9951", "3,00", 3, "1.140,00", 1140},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        scripted.modal().expect(QStringLiteral("F_Pespro"), [](QDialog& d) {
            click(d.findChild<QRadioButton*>(QStringLiteral("RadioButton4")));
            typeText(d.findChild<ui::Edit*>(QStringLiteral("Edit3")), QStringLiteral("GRANITO"));
        });
        click(v.cmdNovo());
        replaceText(v.Edit15(), QStringLiteral("COZINHA"));
        replaceText(v.RealEdit1(), QString::fromLatin1(c.typed));
        EXPECT_EQ(v.RealEdit1()->text(), QString::fromLatin1(c.typed));   // no digit refused
        pressKey(v.RealEdit1(), Qt::Key_Tab);
        EXPECT_EQ(v.RealEdit1()->text().trimmed(), QString::fromLatin1(c.shown));
        EXPECT_EQ(v.RealEdit7()->text().trimmed(), QString::fromLatin1(c.totalShown));
        click(v.BitBtn13());
        db::Transaction tr(dm->IBDatabase1());
        db::Statement st(tr, QStringLiteral("SELECT QTDE, TOTAL_VISTA FROM X_MOVITEMP WHERE USUARIO = 1 ORDER BY I_VENDAS DESC"));
        const QVariantMap row = st.firstRow();
        EXPECT_DOUBLE_EQ(row.value(QStringLiteral("QTDE")).toDouble(), c.quantity);
        EXPECT_DOUBLE_EQ(row.value(QStringLiteral("TOTAL_VISTA")).toDouble(), c.total);
    }
}

// A letter that confirms the item leaves "Qtde" first, as a click on "&Confirma" leaves it: the item
// keeps the quantity the box shows after leaving and the total worked out of it, whether the item
// was repeated by F5 or reopened by "&Alterar". A quantity the box refuses on leaving confirms
// nothing: the message, the focus back in "Qtde", the rows as they were. A granite at 380,00.
TEST_F(ItemEntry, ALetterThatConfirmsTheItemLeavesTheQuantityFirst) {
    exec(QStringLiteral("UPDATE PRODUTOS SET VL_VENDA = 380 WHERE CODIGO = :P1"), {slab});
    TF_Vendas& v = window();
    enterItem(QStringLiteral("GRANITO"), QStringLiteral("COZINHA"), QStringLiteral("2"));
    auto rows = [this] {
        db::Transaction tr(dm->IBDatabase1());
        db::Statement st(tr, QStringLiteral("SELECT QTDE, TOTAL_VISTA FROM X_MOVITEMP WHERE USUARIO = 1 ORDER BY QTDE"));
        QStringList out;
        st.openCursor();
        while (st.fetch())
            out << QStringLiteral("%1 x %2").arg(st.value(0).toDouble()).arg(st.value(1).toDouble());
        return out;
    };
    ASSERT_EQ(rows(), QStringList{QStringLiteral("2 x 760")});

    // The first row chosen and reopened, the focus in "Qtde", a quantity typed and Alt+C.
    const struct {
        const char* how;
        std::function<void()> reopen;
        const char* typed;
        QStringList rows;
    } cases[] = {
        {"repeated by F5", [&] { pressKey(v.DBGrid1(), Qt::Key_F5); }, "3,457", {QStringLiteral("2 x 760"), QStringLiteral("3.46 x 1314.8")}},
        {"reopened by \"&Alterar\"", [&] { click(v.BitBtn15()); }, "1,237",
         {QStringLiteral("1.24 x 471.2"), QStringLiteral("3.46 x 1314.8")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        chooseRow(0);
        c.reopen();
        ASSERT_EQ(QApplication::focusWidget(), v.RealEdit1());
        replaceText(v.RealEdit1(), QString::fromLatin1(c.typed));
        pressAltLetter(v.RealEdit1(), 'c');
        EXPECT_EQ(rows(), c.rows);
        expectTotalsMatchRows(c.how);
    }

    // No quantity: refused on leaving, nothing confirmed.
    chooseRow(0);
    click(v.BitBtn15());
    replaceText(v.RealEdit1(), QStringLiteral("0"));
    scripted.messages().expectMessage(QStringLiteral("É Obrigatório Informar a Quantidade..."));
    pressAltLetter(v.RealEdit1(), 'c');
    scripted.verify();
    EXPECT_EQ(QApplication::focusWidget(), v.RealEdit1());
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("1.24 x 471.2"), QStringLiteral("3.46 x 1314.8")}));
}

// A picture of the window with items in two rooms, to look at; written only when
// TARVO_SCREENSHOT_DIR names a folder.
TEST_F(ItemEntry, ScreenshotWithItemsInTwoRooms) {
    const QString dir = qEnvironmentVariable("TARVO_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "TARVO_SCREENSHOT_DIR not set";
    exec(QStringLiteral("UPDATE PRODUTOS SET SALDO_M2 = 40 WHERE CODIGO = :P1"), {sink});
    addProduct(QStringLiteral("TORNEIRA GOURMET"), QStringLiteral("2"), 489, 10);
    addProduct(QStringLiteral("SOLEIRA MÁRMORE CARRARA"), QStringLiteral("1"), 320, 30);
    TF_Vendas& v = window();
    v.resize(1100, 760);
    enterItem(QStringLiteral("GRANITO"), QStringLiteral("COZINHA"), QStringLiteral("3,2"));
    enterItem(QStringLiteral("CUBA"), QStringLiteral("COZINHA"), QStringLiteral("1"));
    enterItem(QStringLiteral("TORNEIRA"), QStringLiteral("COZINHA"), QStringLiteral("1"));
    enterItem(QStringLiteral("SOLEIRA"), QStringLiteral("BANHEIRO"), QStringLiteral("0,85"));
    enterItem(QStringLiteral("CUBA"), QStringLiteral("BANHEIRO"), QStringLiteral("2"));
    replaceText(v.RealEdit13(), QStringLiteral("150"));
    focus(v.Edit16());
    settle();
    EXPECT_TRUE(v.grab().save(dir + QStringLiteral("/order-window-items.png")));
}
