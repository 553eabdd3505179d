// The production of a sale order through the production order window: releasing quantities of its
// lines, generating production orders, dating and sending them, and removing their items, with
// every figure read back as another workstation sees it.

#include "ProductionFixture.h"

#include "operations/OperationRefusal.h"
#include "operations/ProductionOrders.h"
#include "operations/U_Ordprod.h"
#include "platform/db/Query.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MaskEdit.h"
#include "reports/U_Relmed.h"
#include "shell/CallerFlags.h"
#include "shell/TREdit.h"
#include "support/FirstValue.h"
#include "support/ReportTexts.h"

#include <QApplication>
#include <QGroupBox>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace testsupport;
using namespace productiontest;
using namespace operations::production;

namespace {

class ProductionOrders : public ProductionFixture {
protected:
    // The figures of a line that the releases and removals move.
    struct Figures {
        QString os;
        double saldo, saida, qtdeE, m2E;
    };
    void expectLine(int index, const Figures& f) {
        SCOPED_TRACE(index);
        const QVariantMap l = line(index);
        EXPECT_EQ(l.value(QStringLiteral("OS")).toString(), f.os);
        EXPECT_DOUBLE_EQ(l.value(QStringLiteral("M2_SALDO")).toDouble(), f.saldo);
        EXPECT_DOUBLE_EQ(l.value(QStringLiteral("M2_SAIDA")).toDouble(), f.saida);
        EXPECT_DOUBLE_EQ(l.value(QStringLiteral("QTDE_E")).toDouble(), f.qtdeE);
        EXPECT_DOUBLE_EQ(l.value(QStringLiteral("QTDE_M2_E")).toDouble(), f.m2E);
    }
    void generate() {
        click(production->BitBtn(3));
        settle();
    }
    // Double click on a row of a grid, as the user removes or reverses with.
    void doubleClickRow(ui::DbGrid* grid, int row) {
        doubleClick(grid->viewport(), grid->visualRect(grid->model()->index(row, 1)).center());
        settle();
    }
    double valueOf(int codigo) {
        return productionOrder(codigo).value(QStringLiteral("VALOR")).toDouble();
    }
    // The item of a line taken off a production order, as the user removes it: the production order
    // chosen in the list, the item double-clicked, the question answered Yes.
    void removeItem(TF_Ordprod& w, int productionOrder, int lineIndex) {
        ASSERT_TRUE(w.Qy_Movpro().locate(QStringLiteral("CODIGO"), productionOrder));
        settle();
        ASSERT_TRUE(w.Qy_Movpro1().locate(QStringLiteral("N_ITEM"), lines[lineIndex]));
        scripted.messages().expectConfirmation(QStringLiteral("Confirma a exclusão deste item da ordem de serviço?"),
                                               ui::Button::Yes);
        doubleClickRow(w.DBGrid1(), w.Qy_Movpro1().currentRow());
    }
};

const QList<SaleLine> kFiveLines = {
    {QStringLiteral("BANCADA"), QStringLiteral("1"), 5, 10, 500},   // five pieces of 2 x 1
    {QStringLiteral("SOLEIRA"), QStringLiteral("1"), 3, 3, 300},
    {QStringLiteral("CUBA"), QStringLiteral("2"), 4, 0, 200},
    {QStringLiteral("POLIMENTO"), QStringLiteral("3"), 5, 0, 100},
    {QStringLiteral("ESPELHO"), QStringLiteral("2"), 1, 0, 50},
};

TEST_F(ProductionOrders, AnOrderReleasedInPartGeneratedDatedSentAndAnItemRemoved) {
    // A discount of 100 on 900: every release adds 90 % of its share of its line's cash total to its
    // production order.
    const int order = addSaleOrder(kFiveLines, 900, 100);
    TF_Ordprod& w = window(order);
    EXPECT_EQ(w.Qy_Movimento1().recordCount(), 5);

    release(0, QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("1"));
    // After a release the next line is current, with empty boxes.
    EXPECT_EQ(w.Qy_Movimento1().fieldByName(QStringLiteral("I_VENDAS")).asInteger(), lines[1]);
    EXPECT_DOUBLE_EQ(w.RealEdit1()->GetValue(), 0);
    release(2, QStringLiteral("3"));
    release(3, QStringLiteral("5"));
    expectLine(0, {QStringLiteral("X"), 6, 4, 2, 4});
    expectLine(2, {QStringLiteral("X"), 1, 3, 3, 0});
    expectLine(3, {QStringLiteral("X"), 0, 5, 5, 0});
    expectLine(1, {QString(), 0, 0, 0, 0});

    generate();
    const QList<int> first = productionOrdersOf(order);
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(productionOrder(first[0]).value(QStringLiteral("SEQUENCIA")).toInt(), 1);
    EXPECT_EQ(itemLinesOf(first[0]), (QList<int>{lines[0], lines[2], lines[3]}));
    EXPECT_DOUBLE_EQ(valueOf(first[0]), 405);   // (4/10 of 500 + 3/4 of 200 + 100) less 10 %
    for (int i : {0, 2, 3})
        EXPECT_EQ(line(i).value(QStringLiteral("OS")).toString(), QStringLiteral("G"));

    // The rest of the bench top and the sill go into a second production order.
    release(0, QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1"));
    release(1, QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("1"));
    expectLine(0, {QStringLiteral("X"), 0, 10, 5, 10});
    expectLine(1, {QStringLiteral("X"), 0, 3, 3, 3});
    generate();
    const QList<int> both = productionOrdersOf(order);
    ASSERT_EQ(both.size(), 2);
    const int second = both[1];
    EXPECT_EQ(productionOrder(second).value(QStringLiteral("SEQUENCIA")).toInt(), 2);
    EXPECT_EQ(itemLinesOf(second), (QList<int>{lines[0], lines[1]}));
    EXPECT_DOUBLE_EQ(valueOf(second), 540);   // (the other 6/10 of 500 + 300) less 10 %

    // Dated and sent: the area shows the newest production order.
    click(w.BitBtn(4));
    settle();
    ASSERT_TRUE(w.Panel2()->isVisible());
    EXPECT_EQ(w.Qy_Movpro().fieldByName(QStringLiteral("CODIGO")).asInteger(), second);
    replaceText(w.MaskEdit(5), QStringLiteral("20062024"));
    click(w.BitBtn(7));
    settle();
    EXPECT_EQ(productionOrder(second).value(QStringLiteral("DATA_PREVISAO")).toDate(), QDate(2024, 6, 20));
    EXPECT_FALSE(w.BitBtn(7)->isEnabled());
    click(w.BitBtn(5));
    settle();
    EXPECT_EQ(productionOrder(second).value(QStringLiteral("DATA_PRODUCAO")).toDate(), QDate::currentDate());
    EXPECT_FALSE(w.BitBtn(5)->isEnabled());
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a gravação?"), ui::Button::Yes);
    scripted.messages().expectMessage(kSentToDelivery);
    click(w.BitBtn(6));
    settle();
    EXPECT_EQ(productionOrder(second).value(QStringLiteral("FINAL")).toString(), QStringLiteral("1"));
    EXPECT_FALSE(w.BitBtn(6)->isEnabled());

    // The basin is taken off the first production order: its quantity is released again.
    removeItem(w, first[0], 2);
    expectLine(2, {QString(), 4, 0, 0, 0});
    EXPECT_DOUBLE_EQ(line(2).value(QStringLiteral("QTDE_SAIDA")).toDouble(), 0);
    EXPECT_DOUBLE_EQ(line(2).value(QStringLiteral("QTDE_LAN")).toDouble(), 0);
    EXPECT_EQ(itemLinesOf(first[0]), (QList<int>{lines[0], lines[3]}));
    EXPECT_DOUBLE_EQ(valueOf(first[0]), 270);   // 405 less the basin's 135
    EXPECT_DOUBLE_EQ(valueOf(second), 540);
    // The other lines are as the generations left them.
    expectLine(0, {QStringLiteral("G"), 0, 10, 5, 10});
    expectLine(3, {QStringLiteral("G"), 0, 5, 5, 0});
    scripted.verify();
}

// A line released in parts adds its value once over its production orders, each release its share;
// removing an item takes away the share it added.
TEST_F(ProductionOrders, EachPartialReleaseCarriesItsShareOfTheLinesValue) {
    const int order = addSaleOrder({{QStringLiteral("BANCADA"), QStringLiteral("1"), 1, 10, 1000},
                                    {QStringLiteral("CUBA"), QStringLiteral("2"), 3, 0, 300}});
    TF_Ordprod& w = window(order);
    release(0, QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("1"));
    release(1, QStringLiteral("1"));
    generate();
    release(0, QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("1"));
    release(1, QStringLiteral("2"));
    generate();
    const QList<int> orders = productionOrdersOf(order);
    ASSERT_EQ(orders.size(), 2);
    EXPECT_DOUBLE_EQ(valueOf(orders[0]), 600);   // half of 1.000 and a third of 300
    EXPECT_DOUBLE_EQ(valueOf(orders[1]), 700);   // the other half and two thirds
    EXPECT_DOUBLE_EQ(committedValue(QStringLiteral("select sum(VALOR) from MOVIPRO where N_VENDA = %1").arg(order)).toDouble(),
                     1300);

    click(w.BitBtn(4));
    settle();
    removeItem(w, orders[1], 0);
    EXPECT_DOUBLE_EQ(valueOf(orders[1]), 200);   // the basins' two thirds stay
    EXPECT_DOUBLE_EQ(valueOf(orders[0]), 600);
    scripted.verify();
}

// A line sold by area is released as pieces with their measures: a release carries the share of
// the area its pieces take, and the balance loses that same area (2 pieces of 2,0 x 0,6 are the
// whole of a top of 2,4 m2). A line sold by quantity takes the quantity typed. A removal gives back
// the area and takes away the share.
TEST_F(ProductionOrders, APieceReleaseCarriesTheShareOfTheAreaItsPiecesTake) {
    const int order = addSaleOrder({{QStringLiteral("TAMPO"), QStringLiteral("1"), 2, 2.4, 1200},
                                    {QStringLiteral("SOLEIRA"), QStringLiteral("1"), 4, 2, 800},   // four of 1,0 x 0,5
                                    {QStringLiteral("CUBA"), QStringLiteral("2"), 4, 0, 400}},
                                   2400, 0);
    TF_Ordprod& w = window(order);
    release(0, QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("0,6"));
    release(1, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0,5"));
    release(2, QStringLiteral("1"));
    expectLine(0, {QStringLiteral("X"), 0, 2.4, 2, 2.4});
    expectLine(1, {QStringLiteral("X"), 1.5, 0.5, 1, 0.5});
    expectLine(2, {QStringLiteral("X"), 3, 1, 1, 0});
    generate();
    release(1, QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("0,5"));
    release(2, QStringLiteral("3"));
    generate();
    const QList<int> orders = productionOrdersOf(order);
    ASSERT_EQ(orders.size(), 2);
    EXPECT_DOUBLE_EQ(valueOf(orders[0]), 1500);   // the whole top, a quarter of the sills, a basin
    EXPECT_DOUBLE_EQ(valueOf(orders[1]), 900);    // the other three sills and basins
    expectLine(1, {QStringLiteral("G"), 0, 2, 4, 2});
    expectLine(2, {QStringLiteral("G"), 0, 4, 4, 0});

    click(w.BitBtn(4));
    settle();
    removeItem(w, orders[0], 0);
    expectLine(0, {QString(), 2.4, 0, 0, 0});
    EXPECT_DOUBLE_EQ(valueOf(orders[0]), 300);
    EXPECT_DOUBLE_EQ(valueOf(orders[1]), 900);
    // Released again whole, the top is worth its whole again.
    release(0, QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("0,6"));
    generate();
    EXPECT_DOUBLE_EQ(valueOf(productionOrdersOf(order).value(2)), 1200);
    scripted.verify();
}

// The measurers' report pays its percentage on the production orders' values, which the releases'
// shares make: a top of 2,4 m2 released as its 2 pieces of 2,0 x 0,6 is its 1.200,00; a removal
// takes its share out of the report.
TEST_F(ProductionOrders, TheMeasurersReportPaysOnWhatThePiecesReleasedAreWorth) {
    addMeasurer(QStringLiteral("DIEGO MEDIDOR"));
    const QString measurer =
        committedValue(QStringLiteral("select CODIGO from FUNCIONARIOS where NOME = 'DIEGO MEDIDOR'")).toString();
    t.exec(QStringLiteral("UPDATE PARAM SET COMISSAO_MEDIDOR = 2"));
    const int order = addSaleOrder({{QStringLiteral("TAMPO"), QStringLiteral("1"), 2, 2.4, 1200},
                                    {QStringLiteral("SOLEIRA"), QStringLiteral("1"), 4, 2, 800}},
                                   2000, 0);
    TF_Ordprod& w = window(order);
    release(0, QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("0,6"));
    release(1, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0,5"));
    generate();
    const int po = productionOrdersOf(order).value(0);
    click(w.BitBtn(4));
    settle();
    w.DBLookupComboBox3()->setCurrentIndex(w.DBLookupComboBox3()->findText(QStringLiteral("DIEGO MEDIDOR")));
    click(w.BitBtn(10));
    replaceText(w.MaskEdit(5), QDate::currentDate().addDays(10).toString(QStringLiteral("ddMMyyyy")));
    click(w.BitBtn(7));
    click(w.BitBtn(5));
    settle();
    ASSERT_EQ(productionOrder(po).value(QStringLiteral("DATA_PRODUCAO")).toDate(), QDate::currentDate());

    auto report = [&] {
        shell::callerFlags().OrigemPesqven = QStringLiteral("2");
        TF_Relmed r;
        activate(&r);
        const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        r.MaskEdit1()->setText(today);
        r.MaskEdit2()->setText(today);
        replaceText(r.Edit1(), measurer);
        pressKey(r.Edit1(), Qt::Key_Return);
        return printed(r.BitBtn1());
    };
    const report::Document before = report();
    EXPECT_EQ(textsOf(before, QStringLiteral("VALOR")), QStringList{QStringLiteral("1.400,00")});   // 1.200 + 1/4 of 800
    EXPECT_EQ(textsOf(before, QStringLiteral("COMISSAO")), QStringList{QStringLiteral("28,00")});
    removeItem(w, po, 1);
    const report::Document after = report();
    EXPECT_EQ(textsOf(after, QStringLiteral("VALOR")), QStringList{QStringLiteral("1.200,00")});
    EXPECT_EQ(textsOf(after, QStringLiteral("COMISSAO")), QStringList{QStringLiteral("24,00")});
    scripted.verify();
}

TEST(ReleaseShare, FollowsTheAreaOfPiecesWithTheirMeasuresAndOtherwiseTheQuantityTyped) {
    const struct {
        const char* release;
        double lineQuantity, lineArea, q, c, l, share;
    } cases[] = {
        {"2 pieces of 2,0 x 0,6, the whole 2,4 m2", 2, 2.4, 2, 2, 0.6, 1200},
        {"1 piece of 2,0 x 0,6", 2, 2.4, 1, 2, 0.6, 600},
        {"1,2 typed as area, no measures", 2, 2.4, 1.2, 0, 0, 600},
        {"a length without a width is no area", 2, 2.4, 1.2, 2, 0, 600},
        {"3 of a line of 4 sold by quantity", 4, 0, 3, 0, 0, 900},
        {"measures on a line sold by quantity", 4, 0, 2, 1, 1, 600},
        {"a line of no quantity, whole", 0, 0, 5, 0, 0, 1200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.release);
        EXPECT_NEAR(operations::releaseShare(1200, c.lineQuantity, c.lineArea,
                                             operations::releasedAmount(c.lineArea, c.q, c.c, c.l)),
                    c.share, 1e-9);
    }
}

TEST_F(ProductionOrders, ABalanceOfNothingTakesTheWholeLineAgainAndAReleasedLineIsNotReleasedTwice) {
    const int order = addSaleOrder({{QStringLiteral("PISO"), QStringLiteral("1"), 2, 10, 400},
                                    {QStringLiteral("RODAPE"), QStringLiteral("2"), 6, 0, 60}});
    window(order);
    release(0, QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("1"));
    expectLine(0, {QStringLiteral("X"), 0, 10, 10, 10});
    // Already waiting for generation.
    ASSERT_TRUE(production->Qy_Movimento1().locate(QStringLiteral("I_VENDAS"), lines[0]));
    replaceText(production->RealEdit1(), QStringLiteral("2"));
    scripted.messages().expectMessage(kAlreadyReleased);
    click(production->BitBtn(2));
    settle();
    generate();
    release(0, QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("1"));
    expectLine(0, {QStringLiteral("X"), 7, 13, 13, 13});
    // A line sold by quantity takes its quantity as the balance.
    release(1, QStringLiteral("2"));
    expectLine(1, {QStringLiteral("X"), 4, 2, 2, 0});
    // The measures of a line that is not sold by area stay out of the release.
    EXPECT_FALSE(production->RealEdit2()->isEnabled());
    generate();
    EXPECT_EQ(productionOrder(productionOrdersOf(order).value(1)).value(QStringLiteral("SEQUENCIA")).toInt(), 2);
    // Nothing waits any more.
    scripted.messages().expectMessage(kNothingToGenerate);
    generate();
    EXPECT_EQ(productionOrdersOf(order).size(), 2);
    scripted.verify();
}

// A release never carries more than its line: one past the balance it takes from is refused before
// the question, naming that balance, and writes nothing; one within it takes its area from the
// balance and carries the same share of the line's value. A line of 10 m2 worth 500,00 on an order
// with a 10 % discount.
TEST_F(ProductionOrders, AReleasePastItsLinesBalanceIsRefusedAndOneWithinCarriesItsShare) {
    const int order = addSaleOrder({{QStringLiteral("PISO"), QStringLiteral("1"), 10, 10, 500}}, 900, 100);
    TF_Ordprod& w = window(order);
    const struct {
        const char* release;
        QString q, c, l;
        QString refusal;     // empty: written, and generated
        double saldo;        // M2_SALDO afterwards (none before the first release: the whole line is its balance)
        double value;        // what its production order is worth
    } cases[] = {
        {"10 pieces of 2,0 x 5,0: 100 m2", QStringLiteral("10"), QStringLiteral("2"), QStringLiteral("5"),
         QStringLiteral("A liberação de 100,000 m² passa do saldo do item, que é de 10,000 m². Nada foi gravado."), 0, 0},
        {"2 pieces of 2,0 x 1,5: 6 of the 10 m2", QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("1,5"), {}, 4, 270},
        {"1 piece of 2,0 x 2,5: 5 m2 of the 4 left", QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("2,5"),
         QStringLiteral("A liberação de 5,000 m² passa do saldo do item, que é de 4,000 m². Nada foi gravado."), 4, 0},
        {"4,5 typed without measures, of the 4 left", QStringLiteral("4,5"), {}, {},
         QStringLiteral("A liberação de 4,500 m² passa do saldo do item, que é de 4,000 m². Nada foi gravado."), 4, 0},
        {"2 pieces of 2,0 x 1,0: the 4 m2 left", QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("1"), {}, 0, 180},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.release);
        const QList<int> before = productionOrdersOf(order);
        if (c.refusal.isEmpty()) {
            release(0, c.q, c.c, c.l);
            generate();
        } else {
            ASSERT_TRUE(w.Qy_Movimento1().locate(QStringLiteral("I_VENDAS"), lines[0]));
            replaceText(w.RealEdit1(), c.q);
            replaceText(w.RealEdit2(), c.c.isEmpty() ? QStringLiteral("0") : c.c);
            replaceText(w.RealEdit3(), c.l.isEmpty() ? QStringLiteral("0") : c.l);
            scripted.messages().expectMessage(c.refusal);
            click(w.BitBtn(2));
            settle();
            EXPECT_EQ(QApplication::focusWidget(), w.RealEdit1());
        }
        scripted.verify();
        EXPECT_NEAR(line(0).value(QStringLiteral("M2_SALDO")).toDouble(), c.saldo, 1e-9);
        const QList<int> after = productionOrdersOf(order);
        if (c.refusal.isEmpty()) {
            ASSERT_EQ(after.size(), before.size() + 1);
            EXPECT_DOUBLE_EQ(valueOf(after.last()), c.value);
        } else {
            EXPECT_EQ(after, before);
            EXPECT_NE(line(0).value(QStringLiteral("OS")).toString(), QStringLiteral("X"));
        }
    }
    // The line's value is carried once over its production orders, less the discount.
    EXPECT_DOUBLE_EQ(committedValue(QStringLiteral("select sum(VALOR) from MOVIPRO where N_VENDA = %1").arg(order)).toDouble(),
                     450);
    // The service holds it too, for a workstation that did not ask first.
    EXPECT_THROW(operations::ProductionOrders(dm->IBDatabase1()).release(order, lines[0], 12, 0, 0),
                 operations::OperationRefusal);
}

// Releases an earlier version made of a line sold by area, one piece of 2,0 x 0,6 of a top of
// 2,4 m2, took the count of pieces from the balance (2,4 -> 1,4): reversed while it waits, or its
// production item removed, it gives back what it took, and the balance is the whole top again.
TEST_F(ProductionOrders, AReleaseOfAnEarlierVersionGivesBackWhatItTook) {
    const struct {
        const char* how;
        bool generated;
    } cases[] = {{"reversed while it waits for generation", false}, {"its production item removed", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        production.reset();   // opened again, on the list of orders as it now stands
        const int order = addSaleOrder({{QStringLiteral("TAMPO"), QStringLiteral("1"), 2, 2.4, 1200}}, 1200, 0);
        t.exec(QStringLiteral("update MOVIMENTO1 set OS = '%1', QTDE_SAIDA = 1, M2_SAIDA = 1, M2_SALDO = 1.4, QTDE_PR = 1, "
                              "QTDE_E = 1, COMPRIMENTO_E = 2, LARGURA_E = 0.6, QTDE_M2_E = 1.2, COMP_LAN = 2, "
                              "LARG_LAN = 0.6, QTDE_LAN = 1 where I_VENDAS = %2")
                   .arg(c.generated ? QStringLiteral("G") : QStringLiteral("X"))
                   .arg(lines[0]));
        int po = 0;
        if (c.generated) {
            po = addRowWithKey(QStringLiteral("MOVIPRO"),
                               {{QStringLiteral("N_VENDA"), order}, {QStringLiteral("SEQUENCIA"), 1},
                                {QStringLiteral("DATA"), QDate::currentDate()}, {QStringLiteral("VALOR"), 1200.0}},
                               QStringLiteral("CODIGO"), QStringLiteral("GEN_MOVIPRO_ID"));
            addRowWithKey(QStringLiteral("MOVIPRO1"),
                          {{QStringLiteral("N_VENDA"), po}, {QStringLiteral("SEQUENCIA"), 1}, {QStringLiteral("QTDE"), 1},
                           {QStringLiteral("M2_SAIDA"), 0.0}, {QStringLiteral("M2_SALDO"), 0.0}, {QStringLiteral("M2_LANC"), 1.2},
                           {QStringLiteral("N_ITEM"), lines[0]}, {QStringLiteral("COMPRIMENTO"), 2.0},
                           {QStringLiteral("LARGURA"), 0.6}},
                          QStringLiteral("CODIGO"), QStringLiteral("GEN_MOVIPRO1_ID"));
        }
        TF_Ordprod& w = window(order);
        if (c.generated) {
            click(w.BitBtn(4));
            settle();
            removeItem(w, po, 0);
        } else {
            ASSERT_TRUE(w.Qy_Movimento1().locate(QStringLiteral("I_VENDAS"), lines[0]));
            scripted.messages().expectConfirmation(QStringLiteral("Confirma extorno?"), ui::Button::Yes);
            doubleClickRow(w.DBGrid2(), 0);
        }
        scripted.verify();
        expectLine(0, {QString(), 2.4, 0, 0, 0});
        // Released again as its two pieces, the top is taken whole and worth its whole.
        release(0, QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("0,6"));
        expectLine(0, {QStringLiteral("X"), 0, 2.4, 2, 2.4});
        generate();
        EXPECT_DOUBLE_EQ(valueOf(productionOrdersOf(order).last()), 1200);
        scripted.verify();
    }
}

TEST_F(ProductionOrders, ReversingAReleaseGivesItsQuantityBack) {
    const int order = addSaleOrder({{QStringLiteral("PISO"), QStringLiteral("1"), 2, 10, 400}});
    TF_Ordprod& w = window(order);
    release(0, QStringLiteral("4"), QStringLiteral("2"), QStringLiteral("1"));
    ASSERT_TRUE(w.Qy_Movimento1().locate(QStringLiteral("I_VENDAS"), lines[0]));
    scripted.messages().expectConfirmation(QStringLiteral("Confirma extorno?"), ui::Button::Yes);
    doubleClickRow(w.DBGrid2(), 0);
    expectLine(0, {QString(), 10, 0, 0, 0});
    // A line not waiting for generation has nothing to reverse: no question is asked.
    doubleClickRow(w.DBGrid2(), 0);
    scripted.verify();
}

TEST_F(ProductionOrders, ZeroingALineIsRefusedOnceTheOrderHasAProductionOrder) {
    const int order = addSaleOrder({{QStringLiteral("PISO"), QStringLiteral("1"), 2, 10, 400},
                                    {QStringLiteral("CUBA"), QStringLiteral("2"), 1, 0, 100}});
    TF_Ordprod& w = window(order);
    release(0, QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("1"));
    auto zero = [&](int index) {
        ASSERT_TRUE(w.Qy_Movimento1().locate(QStringLiteral("I_VENDAS"), lines[index]));
        replaceText(w.RealEdit1(), QStringLiteral("0"));
        scripted.messages().expectConfirmation(QStringLiteral("Confirma zerar os dados deste item?"), ui::Button::Yes);
    };
    // While the order has no production order a line is zeroed, its mark kept.
    zero(1);
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a gravação?"), ui::Button::Yes);
    click(w.BitBtn(2));
    settle();
    expectLine(1, {QString(), 0, 0, 0, 0});
    // A line waiting for generation is not zeroed.
    zero(0);
    scripted.messages().expectMessage(kAlreadyReleased);
    click(w.BitBtn(2));
    settle();
    expectLine(0, {QStringLiteral("X"), 6, 4, 4, 4});
    generate();
    // Once the order has a production order no line is zeroed, not even one never generated.
    zero(1);
    scripted.messages().expectMessage(kHasProductionOrders);
    click(w.BitBtn(2));
    settle();
    expectLine(0, {QStringLiteral("G"), 6, 4, 4, 4});
    scripted.verify();
}

TEST_F(ProductionOrders, RemovingAnOlderItemKeepsTheReleaseWaitingForGeneration) {
    const int order = addSaleOrder({{QStringLiteral("PISO"), QStringLiteral("1"), 10, 10, 500}});
    TF_Ordprod& w = window(order);
    release(0, QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("1"));
    generate();
    const int first = productionOrdersOf(order).value(0);
    release(0, QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("1"));
    click(w.BitBtn(4));
    settle();
    ASSERT_TRUE(w.Qy_Movpro().locate(QStringLiteral("CODIGO"), first));
    settle();
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a exclusão deste item da ordem de serviço?"),
                                           ui::Button::Yes);
    doubleClickRow(w.DBGrid1(), 0);
    // The first four go back; the three released since still wait, whole.
    expectLine(0, {QStringLiteral("X"), 7, 3, 3, 3});
    EXPECT_DOUBLE_EQ(line(0).value(QStringLiteral("QTDE_PR")).toDouble(), 3);
    EXPECT_DOUBLE_EQ(line(0).value(QStringLiteral("QTDE_LAN")).toDouble(), 3);
    generate();
    const QList<int> orders = productionOrdersOf(order);
    ASSERT_EQ(orders.size(), 2);
    EXPECT_DOUBLE_EQ(firstValue(dm->IBDatabase1(), QStringLiteral("select QTDE from MOVIPRO1 where N_VENDA = %1").arg(orders[1]))
                         .toDouble(),
                     3);
    expectLine(0, {QStringLiteral("G"), 7, 3, 3, 3});
    scripted.verify();
}

// What an item added to its production order's value is what its removal takes away, however the
// sale order was altered since; a production order left with no item is worth nothing.
TEST_F(ProductionOrders, RemovingAnItemTakesAwayWhatItAddedAfterTheOrderWasAltered) {
    // 900 less a discount of 100: each line adds 90 % of its cash total.
    const int order = addSaleOrder({{QStringLiteral("BANCADA"), QStringLiteral("2"), 1, 0, 500},
                                    {QStringLiteral("SOLEIRA"), QStringLiteral("2"), 1, 0, 400}},
                                   900, 100);
    TF_Ordprod& w = window(order);
    release(0, QStringLiteral("1"));
    release(1, QStringLiteral("1"));
    generate();
    const int po = productionOrdersOf(order).value(0);
    ASSERT_DOUBLE_EQ(valueOf(po), 810);
    // The order altered afterwards: 1.000, no discount.
    t.exec(QStringLiteral("update MOVIMENTO set VALOR = 1000, DESCONTO = 0 where CODIGO = %1").arg(order));

    click(w.BitBtn(4));
    settle();
    ASSERT_TRUE(w.Panel2()->isVisible());
    auto removeItemOf = [&](int lineIndex) {
        ASSERT_TRUE(w.Qy_Movpro1().locate(QStringLiteral("N_ITEM"), lines[lineIndex]));
        scripted.messages().expectConfirmation(QStringLiteral("Confirma a exclusão deste item da ordem de serviço?"),
                                               ui::Button::Yes);
        doubleClickRow(w.DBGrid1(), w.Qy_Movpro1().currentRow());
        scripted.verify();
    };
    removeItemOf(0);
    EXPECT_DOUBLE_EQ(valueOf(po), 360);   // 810 less the 450 the bench top added
    // An item kept by an earlier version, without its value: the last one leaves nothing behind.
    t.exec(QStringLiteral("update MOVIPRO1 set VALOR = null where N_VENDA = %1").arg(po));
    removeItemOf(1);
    EXPECT_TRUE(itemLinesOf(po).isEmpty());
    EXPECT_DOUBLE_EQ(valueOf(po), 0);
}

// "Qtde.:" takes three decimals, those of a line's area, and rounds to them on leaving, so a line's
// whole balance is released by typing it; a reversal, or the removal of the production item, gives
// back exactly what the release took, though the item keeps its quantity to two decimals.
TEST_F(ProductionOrders, ALinesWholeAreaIsReleasedAndComesBackWhole) {
    {
        const int order = addSaleOrder({{QStringLiteral("PISO"), QStringLiteral("1"), 1, 10, 500}});
        TF_Ordprod& w = window(order);
        ASSERT_TRUE(w.Qy_Movimento1().locate(QStringLiteral("I_VENDAS"), lines[0]));
        for (const auto& [typed, shown] : {std::pair{"2,345", "2,345"}, std::pair{"2,3456", "2,346"}}) {
            replaceText(w.RealEdit1(), QString::fromLatin1(typed));
            pressKey(w.RealEdit1(), Qt::Key_Tab);
            EXPECT_EQ(w.RealEdit1()->text().trimmed(), QString::fromLatin1(shown));
        }
        production.reset();
    }
    struct Release {
        QString q, c, l;
        double itemQtde;   // the production item's quantity, to its two decimals
    };
    const struct {
        const char* how;
        double area;
        QList<Release> releases;   // each generated in turn, unless reversed
        bool reversed;
    } cases[] = {
        {"2,345 of 2,345 m2, generated, its item removed", 2.345, {{QStringLiteral("2,345"), {}, {}, 2.35}}, false},
        {"2,345 of 2,345 m2, reversed before generating", 2.345, {{QStringLiteral("2,345"), {}, {}, 0}}, true},
        {"2,34 and then the 0,005 left, each generated, the items removed", 2.345,
         {{QStringLiteral("2,34"), {}, {}, 2.34}, {QStringLiteral("0,005"), {}, {}, 0.01}}, false},
        {"2,345 pieces of 1,0 x 1,0 of 10 m2, generated, its item removed", 10,
         {{QStringLiteral("2,345"), QStringLiteral("1"), QStringLiteral("1"), 2.35}}, false},
        // 4,015 is 4,01499... in binary: the item keeps the decimal typed, rounded, not 4,01.
        {"4,015 of 4,015 m2, generated, its item removed", 4.015, {{QStringLiteral("4,015"), {}, {}, 4.02}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        production.reset();   // opened again, on the list of orders as it now stands
        const int order = addSaleOrder({{QStringLiteral("PISO"), QStringLiteral("1"), 1, c.area, 500}});
        TF_Ordprod& w = window(order);
        double typed = 0;
        for (const Release& r : c.releases) {
            release(0, r.q, r.c, r.l);
            typed += QString(r.q).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
            EXPECT_EQ(line(0).value(QStringLiteral("OS")).toString(), QStringLiteral("X"));
            if (!c.reversed)
                generate();
        }
        const QVariantMap released = line(0);
        EXPECT_NEAR(released.value(QStringLiteral("QTDE_E")).toDouble(), typed, 1e-9);
        EXPECT_NEAR(released.value(QStringLiteral("M2_SAIDA")).toDouble(), c.area == 10 ? 2.345 : c.area, 1e-9);
        EXPECT_NEAR(released.value(QStringLiteral("M2_SALDO")).toDouble(), c.area == 10 ? 7.655 : 0, 1e-9);

        if (c.reversed) {
            ASSERT_TRUE(w.Qy_Movimento1().locate(QStringLiteral("I_VENDAS"), lines[0]));
            scripted.messages().expectConfirmation(QStringLiteral("Confirma extorno?"), ui::Button::Yes);
            doubleClickRow(w.DBGrid2(), 0);
        } else {
            const QList<int> orders = productionOrdersOf(order);
            ASSERT_EQ(orders.size(), c.releases.size());
            click(w.BitBtn(4));
            settle();
            for (int i = 0; i < orders.size(); ++i) {
                EXPECT_DOUBLE_EQ(firstValue(dm->IBDatabase1(),
                                            QStringLiteral("select QTDE from MOVIPRO1 where N_VENDA = %1").arg(orders[i]))
                                     .toDouble(),
                                 c.releases[i].itemQtde);
                removeItem(w, orders[i], 0);
            }
        }
        scripted.verify();
        const QVariantMap back = line(0);
        EXPECT_TRUE(back.value(QStringLiteral("OS")).isNull());
        EXPECT_NEAR(back.value(QStringLiteral("M2_SALDO")).toDouble(), c.area, 1e-9);
        for (const char* column : {"M2_SAIDA", "QTDE_E", "QTDE_M2_E"})
            EXPECT_NEAR(back.value(QString::fromLatin1(column)).toDouble(), 0, 1e-9) << column;
        // Whole again: its whole area is released once more.
        release(0, QString::number(c.area, 'f', 3).replace(QLatin1Char('.'), QLatin1Char(',')));
        EXPECT_EQ(line(0).value(QStringLiteral("OS")).toString(), QStringLiteral("X"));
        EXPECT_NEAR(line(0).value(QStringLiteral("M2_SALDO")).toDouble(), 0, 1e-9);
        scripted.verify();
    }
}

// A line released to its last thousandth has nothing left, whatever the arithmetic of its parts
// leaves below it (2,345 less 2,34 less 0,005 is a few 1e-16 in floating point): its next release
// takes the whole line again, as a balance of nothing does.
TEST_F(ProductionOrders, ALineReleasedToItsLastThousandthTakesTheWholeLineAgain) {
    for (const QStringList& parts : {QStringList{QStringLiteral("2,34"), QStringLiteral("0,005")},
                                     QStringList{QStringLiteral("0,005"), QStringLiteral("2,34")}}) {
        SCOPED_TRACE(parts.join(QStringLiteral(" + ")).toStdString());
        production.reset();
        const int order = addSaleOrder({{QStringLiteral("PISO"), QStringLiteral("1"), 1, 2.345, 500}});
        window(order);
        for (const QString& q : parts) {
            release(0, q);
            generate();
        }
        EXPECT_NEAR(line(0).value(QStringLiteral("M2_SALDO")).toDouble(), 0, 1e-9);
        release(0, QStringLiteral("2,345"));
        scripted.verify();
        const QVariantMap again = line(0);
        EXPECT_EQ(again.value(QStringLiteral("OS")).toString(), QStringLiteral("X"));
        EXPECT_NEAR(again.value(QStringLiteral("M2_SALDO")).toDouble(), 0, 1e-9);
        EXPECT_NEAR(again.value(QStringLiteral("M2_SAIDA")).toDouble(), 2 * 2.345, 1e-9);
    }
}

// A line's balance is what is still to release, never below 0 nor above the line: a line whose
// balance is down to nothing takes its whole again, and what those releases give back, removed or
// reversed in any order, comes to no more than the line. A line of 10 m2 worth 1.000,00: each
// history undone leaves 10 m2 to release, a release of 20 m2 is refused, and the whole line
// released again is worth its 1.000,00 (which the measurers' commission is paid on).
TEST_F(ProductionOrders, ReleasesOfTheWholeLineAgainGiveBackNoMoreThanTheLine) {
    // A quantity is a release without measures; G generates; E reverses the release waiting; "R<"
    // and "R>" remove the oldest and the newest item still on a production order.
    const struct {
        const char* history;
        QStringList steps;
    } cases[] = {
        {"whole, generated, whole again, generated, the older item removed first", {"10", "G", "10", "G", "R<", "R>"}},
        {"whole, generated, whole again, generated, the newer item removed first", {"10", "G", "10", "G", "R>", "R<"}},
        {"whole, generated, whole again waiting: the item removed, the release reversed", {"10", "G", "10", "R<", "E"}},
        {"whole, generated, whole again waiting: the release reversed, the item removed", {"10", "G", "10", "E", "R<"}},
        {"4 and the 6 left, each generated, 3 of the whole again, generated, the items removed",
         {"4", "G", "6", "G", "3", "G", "R<", "R<", "R<"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.history);
        production.reset();   // opened again, on the list of orders as it now stands
        const int order = addSaleOrder({{QStringLiteral("PISO"), QStringLiteral("1"), 1, 10, 1000}}, 1000, 0);
        TF_Ordprod& w = window(order);
        for (const QString& step : c.steps) {
            SCOPED_TRACE(step.toStdString());
            if (step == QLatin1String("G")) {
                generate();
            } else if (step == QLatin1String("E")) {
                ASSERT_TRUE(w.Qy_Movimento1().locate(QStringLiteral("I_VENDAS"), lines[0]));
                scripted.messages().expectConfirmation(QStringLiteral("Confirma extorno?"), ui::Button::Yes);
                doubleClickRow(w.DBGrid2(), 0);
            } else if (step.startsWith(QLatin1Char('R'))) {
                QList<int> holding;
                for (const int po : productionOrdersOf(order))
                    if (!itemLinesOf(po).isEmpty())
                        holding << po;
                ASSERT_FALSE(holding.isEmpty());
                click(w.BitBtn(4));
                settle();
                removeItem(w, step == QLatin1String("R<") ? holding.first() : holding.last(), 0);
            } else {
                release(0, step);
            }
            scripted.verify();
            const double saldo = line(0).value(QStringLiteral("M2_SALDO")).toDouble();
            EXPECT_GE(saldo, 0);
            EXPECT_LE(saldo, 10);
        }
        expectLine(0, {QString(), 10, 0, 0, 0});

        ASSERT_TRUE(w.Qy_Movimento1().locate(QStringLiteral("I_VENDAS"), lines[0]));
        replaceText(w.RealEdit1(), QStringLiteral("20"));
        scripted.messages().expectMessage(
            QStringLiteral("A liberação de 20,000 m² passa do saldo do item, que é de 10,000 m². Nada foi gravado."));
        click(w.BitBtn(2));
        settle();
        scripted.verify();
        EXPECT_THROW(operations::ProductionOrders(dm->IBDatabase1()).release(order, lines[0], 20, 0, 0),
                     operations::OperationRefusal);
        release(0, QStringLiteral("10"));
        generate();
        EXPECT_DOUBLE_EQ(valueOf(productionOrdersOf(order).last()), 1000);
        scripted.verify();
    }
}

// A line's balance is its whole less what the releases since its last restart (a release of the
// whole again, from a balance of nothing) still hold. An item removed from before that restart gives
// back nothing of this round, whose balance already counts the whole again; one of this round gives
// back what its release took. The released total loses what each removed release took either way.
// A step "q" releases q and generates it; "-k" removes the item of the k-th release (from 0), after
// which the balance is the one given in turn.
TEST_F(ProductionOrders, AnItemFromBeforeTheLastRestartGivesBackNothingOfThisRound) {
    const struct {
        const char* history;
        double area;
        QStringList steps;
        std::vector<double> saldos;   // the balance after each removal
    } cases[] = {
        {"10 m2: 6 and 4, 3 of the whole again; the 6 removed", 10, {"6", "4", "3", "-0"}, {7}},
        {"10 m2: 6 and 4, 3 again; the 6, the 4, the 3 removed", 10, {"6", "4", "3", "-0", "-1", "-2"}, {7, 7, 10}},
        {"10 m2: 6 and 4, 3 again; the 3, the 4, the 6 removed", 10, {"6", "4", "3", "-2", "-1", "-0"}, {10, 10, 10}},
        {"10 m2: 6 and 4, 3 again; the 4, the 3, the 6 removed", 10, {"6", "4", "3", "-1", "-2", "-0"}, {7, 10, 10}},
        {"10 m2: the whole, 3 again; the whole removed", 10, {"10", "3", "-0"}, {7}},
        {"2,345 m2: the whole, 1,2 again; the whole removed, then the 1,2", 2.345, {"2.345", "1.2", "-0", "-1"},
         {1.145, 2.345}},
        {"5 m2: 1,5 and 3,5, 4,25 again; removed in turn", 5, {"1.5", "3.5", "4.25", "-0", "-1", "-2"}, {0.75, 0.75, 5}},
        {"10 m2: the whole twice, 3 again; the first whole removed, then the second", 10, {"10", "10", "3", "-0", "-1"},
         {7, 7}},
        {"10 m2: 6 and 4, the 6 removed and released again, 3 again; the 4 removed, then the second 6", 10,
         {"6", "4", "-0", "6", "3", "-1", "-2"}, {6, 7, 7}},
    };
    operations::ProductionOrders rules(dm->IBDatabase1());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.history);
        const int order = addSaleOrder({{QStringLiteral("PISO"), QStringLiteral("1"), 1, c.area, 1000}}, 1000, 0);
        std::vector<int> items;
        std::vector<double> took;
        double out = 0;
        size_t removal = 0;
        for (const QString& step : c.steps) {
            SCOPED_TRACE(step.toStdString());
            if (!step.startsWith(QLatin1Char('-'))) {
                const double q = step.toDouble();
                rules.release(order, lines[0], q, 0, 0);
                const int po = rules.generate(order, QDate::currentDate()).codigo;
                items.push_back(
                    firstValue(dm->IBDatabase1(), QStringLiteral("select CODIGO from MOVIPRO1 where N_VENDA = %1").arg(po)).toInt());
                took.push_back(q);
                out += q;
                continue;
            }
            const int k = step.mid(1).toInt();
            rules.removeItem(items[k]);
            out -= took[k];
            ASSERT_LT(removal, c.saldos.size());
            EXPECT_NEAR(line(0).value(QStringLiteral("M2_SALDO")).toDouble(), c.saldos[removal++], 1e-9);
            EXPECT_NEAR(line(0).value(QStringLiteral("M2_SAIDA")).toDouble(), out, 1e-9);
        }
        // Nothing past the balance is released; the balance is, whole.
        const double saldo = c.saldos.back();
        EXPECT_THROW(rules.release(order, lines[0], saldo + 0.001, 0, 0), operations::OperationRefusal);
        rules.release(order, lines[0], saldo, 0, 0);
        EXPECT_NEAR(line(0).value(QStringLiteral("M2_SALDO")).toDouble(), 0, 1e-9);
    }
}

// A balance an earlier version gave back past its line (20 m2 on a line of 10) is read as the whole
// line: a release takes no more than the line.
TEST_F(ProductionOrders, ABalanceLeftPastItsLineIsReadAsTheWholeLine) {
    const int order = addSaleOrder({{QStringLiteral("PISO"), QStringLiteral("1"), 1, 10, 1000}}, 1000, 0);
    t.exec(QStringLiteral("update MOVIMENTO1 set M2_SALDO = 20 where I_VENDAS = %1").arg(lines[0]));
    TF_Ordprod& w = window(order);
    ASSERT_TRUE(w.Qy_Movimento1().locate(QStringLiteral("I_VENDAS"), lines[0]));
    replaceText(w.RealEdit1(), QStringLiteral("20"));
    scripted.messages().expectMessage(
        QStringLiteral("A liberação de 20,000 m² passa do saldo do item, que é de 10,000 m². Nada foi gravado."));
    click(w.BitBtn(2));
    settle();
    scripted.verify();
    EXPECT_THROW(operations::ProductionOrders(dm->IBDatabase1()).release(order, lines[0], 20, 0, 0),
                 operations::OperationRefusal);
    release(0, QStringLiteral("4"));
    expectLine(0, {QStringLiteral("X"), 6, 4, 4, 0});
    generate();
    EXPECT_DOUBLE_EQ(valueOf(productionOrdersOf(order).last()), 400);
    scripted.verify();
}

TEST_F(ProductionOrders, TheObservationOfALineIsKeptWithIt) {
    const int order = addSaleOrder({{QStringLiteral("PISO"), QStringLiteral("1"), 1, 10, 500}});
    TF_Ordprod& w = window(order);
    replaceText(w.Edit3(), QStringLiteral("Borda boleada"));
    click(w.BitBtn(11));
    settle();
    EXPECT_EQ(line(0).value(QStringLiteral("OBS")).toString(), QStringLiteral("Borda boleada"));
    release(0, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"));
    generate();
    EXPECT_EQ(committedValue(QStringLiteral("select OBS from MOVIPRO1 where N_ITEM = %1").arg(lines[0])).toString(),
              QStringLiteral("Borda boleada"));
}

} // namespace
