// The production order window around the rules: its searches, what the production-order area
// shows for each production order, the removal right, whole production orders removed, and
// writes that meet a change made at another workstation.

#include "ProductionFixture.h"

#include "operations/OperationRefusal.h"
#include "operations/ProductionOrders.h"
#include "operations/U_Ordprod.h"
#include "platform/db/Query.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MaskEdit.h"
#include "shell/TREdit.h"
#include "support/FirstValue.h"

#include <QApplication>
#include <QGroupBox>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace testsupport;
using namespace productiontest;
using namespace operations::production;

namespace {

// Adds to the fixture a production order written straight to the table, so that a test can start
// from dates and states the window would take many steps to reach, and the double click that asks
// for a removal.
class ProductionWindow : public ProductionFixture {
protected:
    // A production order of the sale order with its dates, as the window would have left it.
    int addProductionOrder(int order, int sequencia, const QVariantMap& columns = {}) {
        QVariantMap row{{QStringLiteral("N_VENDA"), order}, {QStringLiteral("SEQUENCIA"), sequencia},
                        {QStringLiteral("DESCRICAO"), QStringLiteral("Marmoraria Cliente Bom")},
                        {QStringLiteral("DATA"), QDate(2024, 5, 2)}, {QStringLiteral("VALOR"), 100.0}};
        // The caller's columns go in last and replace a default of the same name: a DATA given
        // here takes the place of 2 May 2024, while a DATA_PREVISAO is simply added, and stays
        // null when not given.
        for (auto it = columns.cbegin(); it != columns.cend(); ++it)
            row.insert(it.key(), it.value());
        return addRowWithKey(QStringLiteral("MOVIPRO"), row, QStringLiteral("CODIGO"), QStringLiteral("GEN_MOVIPRO_ID"));
    }
    void doubleClickRow(ui::DbGrid* grid, int row) {
        // Mouse positions are the viewport's, the same coordinates visualRect gives, so the click
        // goes to the viewport and not to the grid itself. The cell of column 1 stands for the
        // whole row.
        doubleClick(grid->viewport(), grid->visualRect(grid->model()->index(row, 1)).center());
        settle();
    }
};

// Three documents tell the filters apart: one open, one with FINAL '1' and one with TIPO '1'.
// Opening lists the first alone, the search by name lists the first two, and the third appears in
// neither count.
TEST_F(ProductionWindow, OpensOnTheNewestOrderNotDeliveredAndSearchesByNameAndNumberListDeliveredOnesToo) {
    const int open = addSaleOrder({{QStringLiteral("PISO"), QStringLiteral("1"), 1, 5, 100}});
    const int delivered = addSaleOrder({{QStringLiteral("PIA"), QStringLiteral("2"), 1, 0, 100}});
    exec(QStringLiteral("update MOVIMENTO set FINAL = '1' where CODIGO = :P1"), {delivered});
    addSaleOrder({{QStringLiteral("QUOTE"), QStringLiteral("2"), 1, 0, 100}});
    // The document just added has the highest CODIGO, so max() picks it without keeping its
    // number. Adding another document before this line would change the wrong one.
    exec(QStringLiteral("update MOVIMENTO set TIPO = '1' where CODIGO = (select max(CODIGO) from MOVIMENTO)"));
    production = std::make_unique<TF_Ordprod>();
    activate(production.get());
    settle();
    TF_Ordprod& w = *production;
    EXPECT_EQ(w.Qy_Movimento().recordCount(), 1);
    EXPECT_EQ(w.Qy_Movimento().fieldByName(QStringLiteral("CODIGO")).asInteger(), open);
    EXPECT_EQ(w.customerLabels().value(0), QStringLiteral("Marmoraria Cliente Bom"));
    EXPECT_EQ(w.MaskEdit(3)->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    typeText(w.Edit1(), QStringLiteral("cliente bom"));
    settle();
    EXPECT_EQ(w.Qy_Movimento().recordCount(), 2);
    // The number box is typed in only after its radio button is chosen. The choice also disables
    // the name box, so one search is in force at a time.
    click(w.RadioButton(2));
    EXPECT_FALSE(w.Edit1()->isEnabled());
    typeText(w.Edit2(), QString::number(delivered));
    settle();
    EXPECT_EQ(w.Qy_Movimento().fieldByName(QStringLiteral("CODIGO")).asInteger(), delivered);
    EXPECT_EQ(w.Qy_Movimento1().fieldByName(QStringLiteral("DESCRICAO")).asString(), QStringLiteral("PIA"));
}

// "Qtde.:" typed and Enter pressed on: the focus goes through the measures and "Obs.:" to "Ok", and
// on past it and "Confirma". The line keeps the observation its production sheet prints, and
// nothing is released: "Ok" and "Confirma" are pressed by a click, Space or their letter.
TEST_F(ProductionWindow, EnterFromTheQuantityPassesOkAndConfirmaWritingNothing) {
    const int order = addSaleOrder({{QStringLiteral("PIA"), QStringLiteral("1"), 1, 3, 900}});
    // The observation is stored before the window opens, so the window loads it with the line. Set
    // later, the window would still hold the old text and the comparison below would test
    // something else.
    exec(QStringLiteral("update MOVIMENTO1 set OBS = 'FURO DE 35 MM' where I_VENDAS = :P1"), {lines.value(0)});
    TF_Ordprod& w = window(order);
    ASSERT_TRUE(w.Qy_Movimento1().locate(QStringLiteral("I_VENDAS"), lines.value(0)));
    // The row is copied before the quantity is typed. Comparing it whole at the end catches a
    // write to a column this test does not name.
    const QVariantMap before = line(0);
    replaceText(w.RealEdit1(), QStringLiteral("1"));
    QList<QWidget*> passed;
    // Each widget is noted before its own Enter, so the list holds where the focus was and not
    // where it went. Eight presses are enough to go through both buttons; a field added to the tab
    // order may need more.
    for (int press = 0; press < 8; ++press) {
        passed << QApplication::focusWidget();
        pressKey(QApplication::focusWidget(), Qt::Key_Return);
    }
    EXPECT_TRUE(passed.contains(w.BitBtn(11)));
    EXPECT_TRUE(passed.contains(w.BitBtn(2)));
    EXPECT_EQ(line(0), before);
    EXPECT_EQ(line(0).value(QStringLiteral("OBS")).toString(), QStringLiteral("FURO DE 35 MM"));
}

// Two production orders are shown one after the other in the same fields: one finished, with both
// dates, and one with only a forecast of 1998. What the first leaves behind on the screen would
// show up in the second.
TEST_F(ProductionWindow, TheAreaShowsTheDatesOfEachProductionOrderAndAnOldForecastCountsAsNone) {
    const int order = addSaleOrder({{QStringLiteral("PISO"), QStringLiteral("1"), 1, 5, 100}});
    addMeasurer(QStringLiteral("JOAO MEDIDOR"));
    addMeasurer(QStringLiteral("PAULO MEDIDOR"));
    const int old = addProductionOrder(order, 1, {{QStringLiteral("DATA_PREVISAO"), QDate(1998, 12, 31)},
                                                  {QStringLiteral("MEDIDOR"), QStringLiteral("PAULO MEDIDOR")}});
    const int dated = addProductionOrder(order, 2, {{QStringLiteral("DATA_PREVISAO"), QDate(2024, 7, 1)},
                                                    {QStringLiteral("DATA_PRODUCAO"), QDate(2024, 6, 3)},
                                                    {QStringLiteral("FINAL"), QStringLiteral("1")}});
    TF_Ordprod& w = window(order);
    click(w.BitBtn(4));
    settle();
    // The area opens on the production order added last, not on the first. Its FINAL of '1' and
    // its production date go with the three buttons disabled below.
    EXPECT_EQ(w.Qy_Movpro().fieldByName(QStringLiteral("CODIGO")).asInteger(), dated);
    EXPECT_EQ(w.MaskEdit(5)->text(), QStringLiteral("01/07/2024"));
    EXPECT_EQ(w.MaskEdit(4)->text(), QStringLiteral("03/06/2024"));
    for (int n : {5, 6, 7})
        EXPECT_FALSE(w.BitBtn(n)->isEnabled()) << n;
    ASSERT_TRUE(w.Qy_Movpro().locate(QStringLiteral("CODIGO"), old));
    settle();
    // Nothing of the production order shown before stays in the fields.
    EXPECT_TRUE(w.MaskEdit(5)->isBlank());
    // With no production date stored, the field offers today's date. That is the date the click on
    // button 5 further down writes to DATA_PRODUCAO.
    EXPECT_EQ(w.MaskEdit(4)->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    for (int n : {5, 6, 7})
        EXPECT_TRUE(w.BitBtn(n)->isEnabled()) << n;
    EXPECT_EQ(w.DBLookupComboBox3()->displayText(), QStringLiteral("PAULO MEDIDOR"));
    // The old forecast is a forecast all the same: the order goes to production.
    click(w.BitBtn(5));
    settle();
    // The field showed the 1998 forecast as blank, yet the order was accepted: the check goes by
    // the stored DATA_PREVISAO. The next test has that column null and gets kNoForecast from the
    // same button.
    EXPECT_EQ(productionOrder(old).value(QStringLiteral("DATA_PRODUCAO")).toDate(), QDate::currentDate());
    // The measurer chosen goes to the sale order and the production order.
    w.DBLookupComboBox3()->setCurrentIndex(w.DBLookupComboBox3()->findText(QStringLiteral("JOAO MEDIDOR")));
    click(w.BitBtn(10));
    settle();
    EXPECT_EQ(productionOrder(old).value(QStringLiteral("MEDIDOR")).toString(), QStringLiteral("JOAO MEDIDOR"));
    EXPECT_EQ(committedValue(QStringLiteral("select MEDIDOR from MOVIMENTO where CODIGO = %1").arg(order)).toString(),
              QStringLiteral("JOAO MEDIDOR"));
    scripted.verify();
}

TEST_F(ProductionWindow, SendingRefusesAProductionOrderNotDatedAndAnOrderWithoutOneHasNothingToShow) {
    const int order = addSaleOrder({{QStringLiteral("PISO"), QStringLiteral("1"), 1, 5, 100}});
    TF_Ordprod& w = window(order);
    scripted.messages().expectMessage(QStringLiteral("Não possui ordem de produção"));
    click(w.BitBtn(4));
    settle();
    EXPECT_FALSE(w.Panel2()->isVisible());
    // No column is passed, so DATA_PREVISAO, DATA_PRODUCAO and FINAL are null. The refusals below
    // depend on that.
    const int po = addProductionOrder(order, 1);
    click(w.BitBtn(4));
    settle();
    struct Case { int button; QString message; };
    // Buttons 6 and 5 stop at the missing forecast, button 8 at the missing production date.
    // Button 6 has a second condition, reached only when the forecast is there, which is why it is
    // pressed again after the update below.
    const Case cases[] = {{6, kNoForecast}, {5, kNoForecast}, {8, kNoProductionDate}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        scripted.messages().expectMessage(c.message);
        click(w.BitBtn(c.button));
        settle();
        // Verified within the loop, so a message that did not come is reported under its own
        // button and is not made up for by the next case.
        scripted.verify();
    }
    exec(QStringLiteral("update MOVIPRO set DATA_PREVISAO = '2024-07-01' where CODIGO = :P1"), {po});
    scripted.messages().expectMessage(kNotInProduction);
    click(w.BitBtn(6));
    settle();
    const QVariantMap row = productionOrder(po);
    // The refused clicks must leave no trace: a date or a FINAL written before the check would
    // show here although the message was right.
    EXPECT_TRUE(row.value(QStringLiteral("DATA_PRODUCAO")).isNull());
    EXPECT_TRUE(row.value(QStringLiteral("FINAL")).isNull());
    EXPECT_TRUE(w.BitBtn(8)->isEnabled());
    scripted.verify();
}

TEST_F(ProductionWindow, RemovalTakesRight124AndAWholeProductionOrderGivesEveryItemBack) {
    const int order = addSaleOrder({{QStringLiteral("PISO"), QStringLiteral("1"), 1, 10, 500},
                                    {QStringLiteral("CUBA"), QStringLiteral("2"), 2, 0, 100}});
    TF_Ordprod& w = window(order);
    // One line is released with measures and one by quantity alone, so that the removal has to
    // give back both kinds. Button 3 then generates a single production order holding the two
    // items.
    release(0, QStringLiteral("4"), QStringLiteral("2"), QStringLiteral("1"));
    release(1, QStringLiteral("2"));
    click(w.BitBtn(3));
    settle();
    const int po = productionOrdersOf(order).value(0);
    click(w.BitBtn(4));
    settle();
    // The right is taken away after the order is generated, so only the removal meets the refusal.
    // Both grids are tried, since each has its own double click, and the two item lines must still
    // be there afterwards.
    denyPositions({kRemovalRight});
    scripted.messages().expectMessage(kRemovalRefused);
    doubleClickRow(w.DBGrid1(), 0);
    scripted.messages().expectMessage(kRemovalRefused);
    doubleClickRow(w.EvDBGrid3D2(), 0);
    EXPECT_EQ(itemLinesOf(po).size(), 2);
    grantAll();
    // With the right granted the question comes first, and "No" must remove nothing. The same
    // double click answered "Yes" then removes the production order with its items.
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a exclusão desta ordem de serviço?"), ui::Button::No);
    doubleClickRow(w.EvDBGrid3D2(), 0);
    EXPECT_EQ(itemLinesOf(po).size(), 2);
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a exclusão desta ordem de serviço?"), ui::Button::Yes);
    doubleClickRow(w.EvDBGrid3D2(), 0);
    EXPECT_TRUE(productionOrdersOf(order).isEmpty());
    EXPECT_TRUE(itemLinesOf(po).isEmpty());
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        const QVariantMap l = line(i);
        EXPECT_TRUE(l.value(QStringLiteral("OS")).isNull());
        // The balance returns to what was sold: 10 for the line with an area, and 2 for the line
        // without one, whose M2_SALDO counts its quantity instead of staying at 0.
        EXPECT_DOUBLE_EQ(l.value(QStringLiteral("M2_SALDO")).toDouble(), i == 0 ? 10 : 2);
        EXPECT_DOUBLE_EQ(l.value(QStringLiteral("QTDE_E")).toDouble(), 0);
        EXPECT_DOUBLE_EQ(l.value(QStringLiteral("QTDE_M2_E")).toDouble(), 0);
    }
    scripted.verify();
}

TEST_F(ProductionWindow, AnOrderWithoutValueOrDiscountHasNoDiscountShare) {
    // The two zeros at the end are the order's value and its discount. With both at zero a share
    // worked out by division would be 0 / 0, and the production order's VALOR would no longer be
    // the line's 150.
    const int order = addSaleOrder({{QStringLiteral("CUBA"), QStringLiteral("2"), 2, 0, 150}}, 0, 0);
    window(order);
    release(0, QStringLiteral("2"));
    click(production->BitBtn(3));
    settle();
    EXPECT_DOUBLE_EQ(productionOrder(productionOrdersOf(order).value(0)).value(QStringLiteral("VALOR")).toDouble(), 150);
    EXPECT_DOUBLE_EQ(operations::discountShare(0, 0), 0);
    // The share is taken on the value before the discount: 100 of 900 + 100 is 10 %. Taken on the
    // 900 alone it would come to 11.11 %.
    EXPECT_DOUBLE_EQ(operations::discountShare(900, 100), 10);
}

TEST_F(ProductionWindow, AValueBelowZeroIsRefusedAndNothingIsWritten) {
    const int order = addSaleOrder({{QStringLiteral("PISO"), QStringLiteral("1"), 1, 10, 500}});
    TF_Ordprod& w = window(order);
    replaceText(w.RealEdit2(), QStringLiteral("-1"));
    scripted.messages().expectMessage(QStringLiteral("Valor não pode ser menor que 0.00"));
    click(w.BitBtn(2));
    settle();
    // OS is still null, so the line was not marked as released: the refusal came before the write.
    EXPECT_TRUE(line(0).value(QStringLiteral("OS")).isNull());
    scripted.verify();
}

TEST_F(ProductionWindow, AWorkstationLateWithItsWriteChangesNothingTwice) {
    const int order = addSaleOrder({{QStringLiteral("PISO"), QStringLiteral("1"), 1, 10, 500},
                                    {QStringLiteral("CUBA"), QStringLiteral("2"), 2, 0, 100}});
    TF_Ordprod& w = window(order);
    release(0, QStringLiteral("4"), QStringLiteral("2"), QStringLiteral("1"));
    // Another workstation generates the production order while this window still shows the release.
    auto other = t.attachAnother();
    // These operations run on a connection of their own, so what they commit reaches the database
    // without the window being told. The window goes on showing the release as still to be
    // generated.
    operations::ProductionOrders elsewhere(*other);
    const int po = elsewhere.generate(order, QDate(2024, 6, 1)).codigo;
    scripted.messages().expectMessage(kNothingToGenerate);
    click(w.BitBtn(3));
    settle();
    EXPECT_EQ(productionOrdersOf(order), QList<int>{po});
    // An item removed at two workstations goes back to its line once.
    const int item = firstValue(*other, QStringLiteral("select CODIGO from MOVIPRO1 where N_VENDA = %1").arg(po)).toInt();
    elsewhere.removeItem(item);
    operations::ProductionOrders here(dm->IBDatabase1());
    EXPECT_THROW(here.removeItem(item), operations::OperationRefusal);
    // The balance is 10, the quantity sold. Had the late removal given the item back again, it
    // would be above that.
    EXPECT_DOUBLE_EQ(line(0).value(QStringLiteral("M2_SALDO")).toDouble(), 10);
    // A release another workstation made meanwhile is not made twice.
    elsewhere.release(order, lines[1], 1, 0, 0);
    // Refused although one of the two pieces sold is still free: the release made elsewhere has
    // not been generated yet. QTDE_E therefore stays at 1 and does not become 2.
    EXPECT_THROW(here.release(order, lines[1], 1, 0, 0), operations::OperationRefusal);
    EXPECT_DOUBLE_EQ(line(1).value(QStringLiteral("QTDE_E")).toDouble(), 1);
    scripted.verify();
}

TEST_F(ProductionWindow, SchedulingAnInstallationNeedsAnInstallationLineAndTheDrawingsOpenForTheOrder) {
    const int order = addSaleOrder({{QStringLiteral("PISO"), QStringLiteral("1"), 1, 10, 500}});
    addProductionOrder(order, 1);
    TF_Ordprod& w = window(order);
    click(w.BitBtn(4));
    settle();
    scripted.messages().expectMessage(QStringLiteral("Não existe coloção para ser agendada..."));
    click(w.BitBtn(12));
    settle();
    // TIPO_ITEM '4' makes this the installation line the first click missed. It is written behind
    // the window's back, and the second click on button 12 must find it.
    addRowWithKey(QStringLiteral("MOVIMENTO1"),
                  {{QStringLiteral("N_VENDAS"), order}, {QStringLiteral("TIPO_ITEM"), QStringLiteral("4")},
                   {QStringLiteral("DESCRICAO"), QStringLiteral("COLOCACAO")}},
                  QStringLiteral("I_VENDAS"), QStringLiteral("GEN_MOVIMENTO1_ID"));
    // The installation line is no line to release.
    w.Qy_Movimento1().reopen();
    EXPECT_EQ(w.Qy_Movimento1().recordCount(), 1);
    // The dialog is announced before the click, because a modal window holds the click until it is
    // closed.
    scripted.modal().expect(QStringLiteral("F_Agencol"));
    click(w.BitBtn(12));
    settle();
    EXPECT_FALSE(w.BitBtn(13)->isVisible());
    scripted.modal().expect(QStringLiteral("F_OsBS"));
    // The button is hidden, so a click could not reach it; its handler is called directly.
    w.BitBtn13Click();
    settle();
    scripted.verify();
}

TEST_F(ProductionWindow, TheListingByPeriodOfProductionReadsTheDatesTyped) {
    const int order = addSaleOrder({{QStringLiteral("PISO"), QStringLiteral("1"), 1, 10, 500}});
    // One production date in June, one in July and one missing. The listing by production leaves
    // the undated order out, which gives the count of 2 below.
    const int june = addProductionOrder(order, 1, {{QStringLiteral("DATA_PRODUCAO"), QDate(2024, 6, 3)}});
    addProductionOrder(order, 2, {{QStringLiteral("DATA_PRODUCAO"), QDate(2024, 7, 3)}});
    addProductionOrder(order, 3);
    TF_Ordprod& w = window(order);
    click(w.RadioButton(4));
    settle();
    EXPECT_EQ(w.Qy_Movpro().recordCount(), 2);
    click(w.CheckBox2());
    EXPECT_TRUE(w.MaskEdit(6)->isEnabled());
    replaceText(w.MaskEdit(6), QStringLiteral("01062024"));
    replaceText(w.MaskEdit(7), QStringLiteral("30062024"));
    // Going back to the first date takes the focus off the second, so both are complete when the
    // list is counted. From 1 to 30 June, 3 June is in and 3 July is out.
    focus(w.MaskEdit(6));
    settle();
    EXPECT_EQ(w.Qy_Movpro().recordCount(), 1);
    EXPECT_EQ(w.Qy_Movpro().fieldByName(QStringLiteral("CODIGO")).asInteger(), june);
    click(w.RadioButton(7));
    settle();
    // Changing to another listing keeps the period typed: the count stays at 1 until the check box
    // is cleared, which also empties and disables the dates.
    EXPECT_EQ(w.Qy_Movpro().recordCount(), 1);
    click(w.CheckBox2());
    EXPECT_TRUE(w.MaskEdit(6)->isBlank());
    EXPECT_FALSE(w.MaskEdit(7)->isEnabled());
}

} // namespace

// Each box is searched for anywhere in its column: it takes the column less the two "%", the
// order's number compared as text included.
TEST_F(ProductionWindow, TheSearchBoxesTakeTheLongestTextTheirColumnsCanBeSearchedFor) {
    production = std::make_unique<TF_Ordprod>();
    activate(production.get());
    settle();
    TF_Ordprod& w = *production;
    typeText(w.Edit1(), QString(60, QLatin1Char('W')));
    // Sixty letters are typed and 58 stay: with a "%" on each side the text searched for is 60
    // long again. The number box works the same way, 11 typed and 9 kept.
    EXPECT_EQ(w.Edit1()->text().size(), 58);
    click(w.RadioButton(2));
    typeText(w.Edit2(), QString(11, QLatin1Char('1')));
    EXPECT_EQ(w.Edit2()->text().size(), 9);
    // The longest number allowed is searched for without an error and finds nothing, as this test
    // adds no order.
    EXPECT_EQ(w.Qy_Movimento().recordCount(), 0);
}
