// Receiving slab batches of an order: numbered free slabs, the material's stock in m², an item
// complete only by its own receipts, refusals before anything is written, and a receipt that fails
// midway leaving nothing.

#include "PurchaseFixture.h"

#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "purchasing_stock/InvoiceDataPage.h"
#include "purchasing_stock/PurchasingWindows.h"
#include "purchasing_stock/SlabReceipt.h"
#include "purchasing_stock/U_Entrad.h"
#include "purchasing_stock/U_Entradad.h"
#include "shell/WindowRegistry.h"
#include "shell/TREdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include "shell/U_DM.h"

#include "support/QStringPrinter.h"

using namespace purchasing_stock;
using namespace testsupport;

namespace {

// Sets up one order with two items for the tests to receive against: granite, 5 slabs of 2.80 ×
// 1.90 at 100, and marble, 3 slabs of 3.00 × 2.00 at 150. The two differ in count, measures and
// price, so a value taken from the wrong item gives a wrong number. Tests either call
// receiveBatch() directly or drive the TF_Entrad window, then judge the result by the committed
// rows of item, batch, slab, material and order.
class SlabReceiptTest : public purchasetest::PurchaseFixture {
protected:
    // The order of calls matters: items need the codes of the order, the material and the
    // supplier, so those are added first. The expected areas and totals in the tests below are
    // worked out from these figures.
    void SetUp() override {
        supplier = addSupplier(QStringLiteral("PEDREIRA SUL"));
        granite = addMaterial(QStringLiteral("GRANITO PRETO"), 80);
        marble = addMaterial(QStringLiteral("MARMORE BRANCO"), 120);
        order = addDocument(false, QStringLiteral("2"), QStringLiteral("OK"), supplier, QStringLiteral("PEDREIRA SUL"));
        graniteItem = addItem(order, granite, 5, 100, 2.8, 1.9, supplier);
        marbleItem = addItem(order, marble, 3, 150, 3.0, 2.0, supplier);
    }
    // A receipt that is valid as it stands, so a test changes just the field it is about. The
    // batch number and the date are not set here and come from slabBatch(); the first test expects
    // them as 77 and 20 June 2024.
    BatchReceipt receipt(int item, int slabs, double comp, double altura) {
        BatchReceipt r = slabBatch(order, item, slabs);
        r.comp = comp;
        r.altura = altura;
        r.vlNota = 1000;
        r.nota = QStringLiteral("NF-123");
        return r;
    }
    // The item's ENTRADA column tells how far it has been received: null before a first receipt,
    // "X" while slabs are still due, "OK" once its own count is reached.
    QVariantMap item(int code) { return committedRow(QStringLiteral("ENTRADA1"), QStringLiteral("CODIGO"), code); }
    // Balance in m², not in slabs. A null balance reads as 0.0 here, so a material without
    // receipts compares equal to zero.
    double stock(int product) {
        return committedRow(QStringLiteral("PRODUTOS"), QStringLiteral("CODIGO"), product).value(QStringLiteral("SALDO_M2")).toDouble();
    }

    // Database codes of the rows made in SetUp(); the tests use them both to build receipts and to
    // find the rows again.
    int supplier = 0, granite = 0, marble = 0, order = 0, graniteItem = 0, marbleItem = 0;
};

} // namespace

// The number has a fixed width of nine digits, so 999999999 is the last key that fits. A key of
// ten digits gives an empty string and is not cut short; 0 is no key and gives an empty string
// too.
TEST(SlabNumbers, TheKeyPaddedToNineDigits) {
    EXPECT_EQ(slabNumber(7), QStringLiteral("000000007"));
    EXPECT_EQ(slabNumber(42), QStringLiteral("000000042"));
    EXPECT_EQ(slabNumber(12345), QStringLiteral("000012345"));
    EXPECT_EQ(slabNumber(999999999), QStringLiteral("999999999"));
    EXPECT_TRUE(slabNumber(1000000000).isEmpty());
    EXPECT_TRUE(slabNumber(0).isEmpty());
}

TEST_F(SlabReceiptTest, TwoBatchesOfATwoItemOrderNumberTheSlabsAndRaiseStockByArea) {
    // The next value the generator hands out is 101, which lets the test name the slab numbers
    // outright and look the slabs up by code as 100 + i.
    t.exec(QStringLiteral("SET GENERATOR GEN_CHAPA_ID TO 100"));
    const auto first = receiveBatch(DM()->IBDatabase1(), receipt(graniteItem, 3, 2.8, 1.9));
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->numbers, (QStringList{"000000101", "000000102", "000000103"}));
    // Three granite slabs of five: the marble item's slabs do not complete it.
    EXPECT_FALSE(first->itemComplete);
    // 3 of 5 received: the item is marked as begun, not as complete.
    EXPECT_EQ(item(graniteItem).value(QStringLiteral("ENTRADA")).toString(), QStringLiteral("X"));
    EXPECT_NEAR(stock(granite), 15.96, 0.005);   // 3 × 2.80 × 1.90 m²

    // The batch row holds both the area of one slab, 2.80 × 1.90 = 5.32 m², and that of the whole
    // batch, 3 × 5.32 = 15.96 m². The second figure is the one the stock rises by.
    const QVariantMap batch = committedRow(QStringLiteral("CONCHAPA"), QStringLiteral("CODIGO"), first->batch);
    EXPECT_EQ(batch.value(QStringLiteral("NCHAPA")).toInt(), 3);
    EXPECT_NEAR(batch.value(QStringLiteral("QTDE_M2")).toDouble(), 5.32, 1e-9);
    EXPECT_NEAR(batch.value(QStringLiteral("TOTAL_M2")).toDouble(), 15.96, 1e-9);
    EXPECT_EQ(batch.value(QStringLiteral("LOTE")).toString(), QStringLiteral("77"));
    for (int i = 1; i <= 3; ++i) {
        const QVariantMap slab = committedRow(QStringLiteral("CHAPA"), QStringLiteral("CODIGO"), 100 + i);
        // SEQU is the slab's place within its batch, so the three read 1/3, 2/3 and 3/3.
        EXPECT_EQ(slab.value(QStringLiteral("SEQU")).toString(), QStringLiteral("%1/3").arg(i));
        EXPECT_EQ(slab.value(QStringLiteral("STATUS")).toString(), QStringLiteral("0"));
        // In CHAPA the ENTRADA column holds the batch's code. The column of the same name in
        // CONCHAPA holds the order's code, and in ENTRADA1 it is the receipt mark, so the three
        // must not be mixed up.
        EXPECT_EQ(slab.value(QStringLiteral("ENTRADA")).toInt(), first->batch);
        EXPECT_EQ(slab.value(QStringLiteral("NLOTE")).toInt(), 77);
        EXPECT_EQ(slab.value(QStringLiteral("DESCRICAO")).toString(), QStringLiteral("GRANITO PRETO"));
    }

    // The whole marble item arrives: it is complete, the granite item is not.
    const auto second = receiveBatch(DM()->IBDatabase1(), receipt(marbleItem, 3, 3.0, 2.0));
    ASSERT_TRUE(second.has_value());
    EXPECT_TRUE(second->itemComplete);
    EXPECT_EQ(item(marbleItem).value(QStringLiteral("ENTRADA")).toString(), QStringLiteral("OK"));
    EXPECT_EQ(item(graniteItem).value(QStringLiteral("ENTRADA")).toString(), QStringLiteral("X"));
    // 3 × 3.00 × 2.00 = 18 m², booked to the marble alone.
    EXPECT_NEAR(stock(marble), 18.0, 0.005);

    // The rest of the granite completes its own item.
    const auto third = receiveBatch(DM()->IBDatabase1(), receipt(graniteItem, 2, 2.8, 1.9));
    ASSERT_TRUE(third.has_value());
    EXPECT_TRUE(third->itemComplete);
    // Receipts of one item add up: 3 + 2 slabs make 5, and two invoice values of 1000 make 2000. A
    // receipt that overwrote the earlier figures would leave 2 and 1000.
    EXPECT_DOUBLE_EQ(item(graniteItem).value(QStringLiteral("QTDE_ENTRADA")).toDouble(), 5.0);
    EXPECT_DOUBLE_EQ(item(graniteItem).value(QStringLiteral("VLR_ENTRADA")).toDouble(), 2000.0);
    // 15.96 m² from the first batch plus 2 × 5.32 = 10.64 m² from this one.
    EXPECT_NEAR(stock(granite), 26.6, 0.005);
    // Receiving also writes to the order itself, which takes the invoice number and the date of
    // the receipt.
    EXPECT_EQ(committedDocument(order).value(QStringLiteral("N_NOTA")).toString(), QStringLiteral("NF-123"));
    EXPECT_EQ(committedDocument(order).value(QStringLiteral("DATA_MOVIMENTO")).toDate(), QDate(2024, 6, 20));
    // 3 granite, 3 marble and 2 granite slabs: one CHAPA row for each slab, not for each batch.
    EXPECT_EQ(committedCount(QStringLiteral("CHAPA")), 8);
}

TEST_F(SlabReceiptTest, RefusalsWriteNothing) {
    // One way to spoil a valid receipt, with the exact text the refusal must carry.
    struct Case {
        const char* what;
        std::function<void(BatchReceipt&)> spoil;
        QString message;
    };
    const Case cases[] = {
        {"currency", [](BatchReceipt& r) { r.moeda = QStringLiteral("real"); }, kWrongCurrency},
        {"batch number", [](BatchReceipt& r) { r.lote = QStringLiteral("7A"); }, QStringLiteral("N.Lote deve ser um número inteiro.")},
        {"date", [](BatchReceipt& r) { r.data = QDate(); }, QStringLiteral("Data da Entrada inválida.")},
        {"height", [](BatchReceipt& r) { r.altura = 0; }, QStringLiteral("Informe o comprimento e a altura das chapas.")},
        {"more than ordered", [](BatchReceipt& r) { r.slabs = 6; }, kMoreThanOrdered},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so the field spoiled before is good again and the refusal can
        // come only from the present one. The last case asks for 6 slabs where 5 were ordered.
        BatchReceipt r = receipt(graniteItem, 2, 2.8, 1.9);
        c.spoil(r);
        // Caught by hand because the text is compared as well as the type. An exception of another
        // type is not caught here and fails the test.
        try {
            receiveBatch(DM()->IBDatabase1(), r);
            ADD_FAILURE() << c.what << ": received";
        } catch (const PurchaseRefusal& refusal) {
            EXPECT_EQ(refusal.text(), c.message) << c.what;
        }
    }
    // No slabs is not a refusal: the call returns an empty result without throwing. The checks
    // that follow cover this call together with the five refused ones.
    EXPECT_FALSE(receiveBatch(DM()->IBDatabase1(), receipt(graniteItem, 0, 2.8, 1.9)).has_value());
    EXPECT_EQ(committedCount(QStringLiteral("CONCHAPA")), 0);
    EXPECT_TRUE(item(graniteItem).value(QStringLiteral("ENTRADA")).isNull());

    // An empty batch number is batch 0.
    const auto batch = receiveBatch(DM()->IBDatabase1(), [&] {
        BatchReceipt r = receipt(graniteItem, 1, 2.8, 1.9);
        r.lote.clear();
        return r;
    }());
    ASSERT_TRUE(batch.has_value());
    EXPECT_EQ(committedRow(QStringLiteral("CONCHAPA"), QStringLiteral("CODIGO"), batch->batch).value(QStringLiteral("LOTE")).toString(),
              QStringLiteral("0"));
    // The item's N_PEDIDO takes the batch number as an integer, hence 0 for an empty one.
    EXPECT_EQ(item(graniteItem).value(QStringLiteral("N_PEDIDO")).toInt(), 0);
}

TEST_F(SlabReceiptTest, AMaterialDeletedAtAnotherWorkstationIsNotReceived) {
    // The order's item still names the granite by code, so the receipt finds an item whose
    // material no longer exists. It must stop before the batch or its slabs are written, as there
    // is no balance left to raise.
    t.exec(QStringLiteral("delete from PRODUTOS where CODIGO = %1").arg(granite));
    try {
        receiveBatch(DM()->IBDatabase1(), receipt(graniteItem, 3, 2.8, 1.9));
        ADD_FAILURE() << "slabs received into a material that is gone";
    } catch (const PurchaseRefusal& refusal) {
        EXPECT_EQ(refusal.text(), productGone(granite));
    }
    EXPECT_EQ(committedCount(QStringLiteral("CHAPA")), 0);
    EXPECT_EQ(committedCount(QStringLiteral("CONCHAPA")), 0);
    EXPECT_TRUE(item(graniteItem).value(QStringLiteral("QTDE_ENTRADA")).isNull());
}

TEST_F(SlabReceiptTest, AReceiptFailingMidwayLeavesNothing) {
    // The exception has to exist before the trigger that raises it is created.
    t.exec(QStringLiteral("CREATE EXCEPTION E_CHAPA_RECUSADA 'Chapa recusada'"));
    // The trigger lets slabs 1/3 and 2/3 in and fails on 3/3, so the receipt breaks off with part
    // of its rows already inserted. The checks below pass only if batch, slabs, item, stock and
    // order are undone as one transaction.
    t.exec(QStringLiteral("CREATE TRIGGER T_CHAPA_FALHA FOR CHAPA BEFORE INSERT AS BEGIN "
                          "IF (NEW.SEQU = '3/3') THEN EXCEPTION E_CHAPA_RECUSADA; END"));
    // A failure in the database reaches the caller as db::Error; PurchaseRefusal is kept for
    // receipts turned down by a rule.
    EXPECT_THROW(receiveBatch(DM()->IBDatabase1(), receipt(graniteItem, 3, 2.8, 1.9)), db::Error);
    EXPECT_EQ(committedCount(QStringLiteral("CHAPA")), 0);
    EXPECT_EQ(committedCount(QStringLiteral("CONCHAPA")), 0);
    EXPECT_TRUE(item(graniteItem).value(QStringLiteral("QTDE_ENTRADA")).isNull());
    EXPECT_DOUBLE_EQ(stock(granite), 0.0);
    EXPECT_TRUE(committedDocument(order).value(QStringLiteral("N_NOTA")).isNull());
}

TEST_F(SlabReceiptTest, ThePurchaseWindowOpensTheReceiptOfItsOrder) {
    purchasing_stock::registerWindows();
    TF_Entradad w;
    activate(&w);
    w.loadDocument(order);
    ASSERT_TRUE(w.BitBtn11->isEnabled());
    // Queued before the click that opens the dialog, because a modal dialog holds up the caller
    // until it closes. The steps in the lambda run while that click is still under way.
    scripted.modal().expect(QStringLiteral("F_Entrad"), [this](QDialog& d) {
        auto& receipt = dynamic_cast<TF_Entrad&>(d);
        EXPECT_EQ(receipt.Qy_MovEntrada1().recordCount(), 2);
        // Moving the cursor and then calling chooseItem() fills the fields from the marble item.
        ASSERT_TRUE(receipt.Qy_MovEntrada1().locate(QStringLiteral("CODIGO"), marbleItem));
        receipt.chooseItem();
        EXPECT_DOUBLE_EQ(receipt.RealEdit1->Value(), 3.0);   // still to receive
        EXPECT_DOUBLE_EQ(receipt.RealEdit3->Value(), 3.0);
        EXPECT_DOUBLE_EQ(receipt.RealEdit2->Value(), 2700.0);   // 2 × 3 × 3 slabs × 150
        // 4 slabs against 3 ordered. slabsLeft() only warns and leaves the count in place, so the
        // button has to refuse it again with its own message.
        receipt.RealEdit1->SetValue(4);
        scripted.messages().expectMessage(QStringLiteral("Entrada maior que quantidade do pedido, VERIFIQUE!!!"));
        receipt.slabsLeft();
        scripted.messages().expectMessage(kMoreThanOrdered);
        click(receipt.BitBtn6);
        receipt.RealEdit1->SetValue(3);
        receipt.Edit1->setText(QStringLiteral("NF-9"));
        click(receipt.BitBtn6);
        // Two presses but one batch: the refused one added nothing.
        EXPECT_EQ(receipt.Qy_Conchapa().recordCount(), 1);
    });
    click(w.BitBtn11);
    // Puts an empty entry under the window's name. It has to come after the click, which needs the
    // real one to open the dialog.
    shell::registerWindow(QStringLiteral("TF_Entrad"), {});
    EXPECT_EQ(item(marbleItem).value(QStringLiteral("ENTRADA")).toString(), QStringLiteral("OK"));
    EXPECT_EQ(committedCount(QStringLiteral("CHAPA")), 3);
    EXPECT_NEAR(stock(marble), 18.0, 0.005);
    EXPECT_EQ(committedDocument(order).value(QStringLiteral("N_NOTA")).toString(), QStringLiteral("NF-9"));
}

// The fields show the item the cursor is on however it got there: an item reached with the keys is
// received with its own count and measures, never with those of the item clicked before.
TEST_F(SlabReceiptTest, TheItemReachedWithTheKeysIsReceivedWithItsOwnCountAndMeasures) {
    // An order of its own, with 3 granite and 5 marble slabs, so that count, length and height all
    // change between the two rows.
    const int order2 = addDocument(false, QStringLiteral("2"), QStringLiteral("OK"), supplier, QStringLiteral("PEDREIRA SUL"));
    const int first = addItem(order2, granite, 3, 100, 2.8, 1.9, supplier);
    const int second = addItem(order2, marble, 5, 150, 3.0, 2.0, supplier);
    purchasing_stock::registerWindows();
    TF_Entradad w;
    activate(&w);
    w.loadDocument(order2);
    scripted.modal().expect(QStringLiteral("F_Entrad"), [](QDialog& d) {
        auto& receipt = dynamic_cast<TF_Entrad&>(d);
        clickRow(receipt.DBGrid2, 0);
        EXPECT_DOUBLE_EQ(receipt.RealEdit1->Value(), 3.0);
        pressKey(receipt.DBGrid2, Qt::Key_Down);
        EXPECT_DOUBLE_EQ(receipt.RealEdit1->Value(), 5.0);
        EXPECT_DOUBLE_EQ(receipt.RealEdit3->Value(), 3.0);
        EXPECT_DOUBLE_EQ(receipt.RealEdit4->Value(), 2.0);
        EXPECT_DOUBLE_EQ(receipt.RealEdit2->Value(), 4500.0);   // 3 × 2 × 5 slabs × 150
        click(receipt.BitBtn6);
        // After the receipt the count is empty until an item is chosen again: a second press
        // receives nothing more.
        EXPECT_TRUE(receipt.RealEdit1->text().isEmpty());
        click(receipt.BitBtn6);
        EXPECT_EQ(receipt.Qy_Conchapa().recordCount(), 1);
        // Back on the granite, its full count of 3 and its own length show again, since the
        // receipt went to the marble alone.
        pressKey(receipt.DBGrid2, Qt::Key_Up);
        EXPECT_DOUBLE_EQ(receipt.RealEdit1->Value(), 3.0);
        EXPECT_DOUBLE_EQ(receipt.RealEdit3->Value(), 2.8);
    });
    click(w.BitBtn11);
    shell::registerWindow(QStringLiteral("TF_Entrad"), {});
    EXPECT_TRUE(item(first).value(QStringLiteral("QTDE_ENTRADA")).isNull());
    EXPECT_DOUBLE_EQ(item(second).value(QStringLiteral("QTDE_ENTRADA")).toDouble(), 5.0);
    const QVariantMap batch = committedRow(QStringLiteral("CONCHAPA"), QStringLiteral("ENTRADA"), order2);
    EXPECT_EQ(batch.value(QStringLiteral("CODPRO")).toInt(), marble);
    EXPECT_DOUBLE_EQ(batch.value(QStringLiteral("NCHAPA")).toDouble(), 5.0);
    EXPECT_DOUBLE_EQ(batch.value(QStringLiteral("COMP")).toDouble(), 3.0);
    EXPECT_DOUBLE_EQ(batch.value(QStringLiteral("ALTURA")).toDouble(), 2.0);
    // The measures are copied to each slab as well as to the batch, so five rows must match.
    EXPECT_EQ(countWhere(QStringLiteral("CHAPA"), QStringLiteral("CODPRO = %1 AND COMP = 3 AND ALTURA = 2").arg(marble)), 5);
    EXPECT_NEAR(stock(marble), 30.0, 0.005);
    EXPECT_DOUBLE_EQ(stock(granite), 0.0);
}

// A receipt by keys alone: the item chosen, the fields left with Enter up to "Data da Entrada:",
// where Enter goes on to "&Confirma" (not to the check box that re-prices every free slab of the
// material), and Space receives the batch.
TEST_F(SlabReceiptTest, EnterFromTheReceiptDateGoesToConfirmaAndSpaceReceives) {
    TF_Entrad w(order);
    // The window has to be active, as QApplication::focusWidget() gives null while no window of
    // the application has the focus.
    activate(&w);
    clickRow(w.DBGrid2, 0);
    focus(w.MaskEdit1);
    pressKey(w.MaskEdit1, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.BitBtn6);
    EXPECT_NE(QApplication::focusWidget(), w.CheckBox1);
    // Space presses whichever button has the focus. Had Enter gone to the check box, this key
    // would have ticked it and received nothing.
    pressKey(w.BitBtn6, Qt::Key_Space);
    EXPECT_EQ(countWhere(QStringLiteral("CONCHAPA"), QStringLiteral("ENTRADA = %1").arg(order)), 1);
    EXPECT_FALSE(w.CheckBox1->isChecked());
}

// A refused receipt leaves the focus on the entry its message names, its page turned by its tab
// when "&Confirma" was pressed from the invoice page; mended, the batch is received.
TEST_F(SlabReceiptTest, ARefusalPutsTheFocusOnTheEntryItNames) {
    TF_Entrad w(order);
    activate(&w);
    clickRow(w.DBGrid2, 0);
    // Digits alone, as they are typed into the masked date box. The wrong date in the table,
    // 31022026, is 31 February.
    const QString today = QDate::currentDate().toString(QStringLiteral("ddMMyyyy"));
    const QString more = QStringLiteral("Entrada maior que quantidade do pedido, VERIFIQUE!!!");
    // Each case types a wrong value, expects its message, then types the right one, so one field
    // at a time is bad and the form is whole again for the next case.
    const struct {
        const char* what;
        QWidget* box;
        QString wrong;
        QString right;
        QString message;
        QString onLeaving;   // the warning leaving the box with the wrong value gives first
    } cases[] = {
        {"a batch that is no number", w.Edit2, QStringLiteral("7A"), QStringLiteral("7"),
         QStringLiteral("N.Lote deve ser um número inteiro."), {}},
        {"no date", w.MaskEdit1, QStringLiteral("31022026"), today, QStringLiteral("Data da Entrada inválida."), {}},
        {"no length", w.RealEdit3, QStringLiteral("0"), QStringLiteral("2,80"),
         QStringLiteral("Informe o comprimento e a altura das chapas."), {}},
        {"no height", w.RealEdit4, QStringLiteral("0"), QStringLiteral("1,90"),
         QStringLiteral("Informe o comprimento e a altura das chapas."), {}},
        {"a currency of none of the three", w.ComboBox1, QStringLiteral("Peso"), QStringLiteral("Real"),
         QStringLiteral("Verifique a Moeda"), {}},
        {"more slabs than ordered", w.RealEdit1, QStringLiteral("9"), QStringLiteral("2"), kMoreThanOrdered, more},
        {"a negative cost", w.RealEdit6, QStringLiteral("-5"), QStringLiteral("90"),
         QStringLiteral("Valores de custo, venda e nota devem ser números não negativos."), {}},
        {"a negative sale price", w.RealEdit5, QStringLiteral("-5"), QStringLiteral("180"),
         QStringLiteral("Valores de custo, venda e nota devem ser números não negativos."), {}},
        {"a negative invoice value", w.RealEdit2, QStringLiteral("-5"), QStringLiteral("1000"),
         QStringLiteral("Valores de custo, venda e nota devem ser números não negativos."), {}},
    };
    // The second pass presses "&Confirma" while the invoice page is showing, so the refusal must
    // also turn back to the page of the box it names.
    for (const bool fromInvoicePage : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << (fromInvoicePage ? ", from the invoice page" : ""));
            replaceText(c.box, c.wrong);
            // This warning comes when the focus leaves the count box, thus before the refusal, and
            // is queued first for that reason.
            if (!c.onLeaving.isEmpty())
                scripted.messages().expectMessage(c.onLeaving);
            if (fromInvoicePage)
                bringIntoView(w.TabSheet2->BitBtn3);
            scripted.messages().expectMessage(c.message);
            click(w.BitBtn6);
            // Checked in each round, so a message that failed to appear is reported under the case
            // it belongs to.
            scripted.verify();
            EXPECT_EQ(QApplication::focusWidget(), c.box);
            // The tab bar marks the page the box is on, and a click on the other tab shows that one
            // (after the mended value is typed).
            EXPECT_EQ(w.PageControl1->currentIndex(), 0);
            EXPECT_EQ(w.PageControl1->tabBar()->currentIndex(), 0);
            EXPECT_TRUE(c.box->isVisible());
            replaceText(c.box, c.right);
            bringIntoView(w.TabSheet2->BitBtn3);
            EXPECT_TRUE(w.TabSheet2->BitBtn3->isVisible());
            bringIntoView(c.box);
        }
        EXPECT_EQ(committedCount(QStringLiteral("CONCHAPA")), 0);
    }
    // With all fields mended, the same window receives the batch, here 2 slabs.
    click(w.BitBtn6);
    EXPECT_EQ(countWhere(QStringLiteral("CONCHAPA"), QStringLiteral("ENTRADA = %1").arg(order)), 1);
}

// The batch keeps its number as typed; a count of zero or less stops without a word, whatever the
// measures hold, as nothing is received.
TEST_F(SlabReceiptTest, TheBatchKeepsItsTypedNumberAndNoSlabsStopsSilently) {
    TF_Entrad w(order);
    activate(&w);
    clickRow(w.DBGrid2, 0);
    replaceText(w.RealEdit1, QStringLiteral("0"));
    replaceText(w.RealEdit4, QStringLiteral("0"));   // no height either: not asked for
    click(w.BitBtn6);
    scripted.verify();
    EXPECT_EQ(committedCount(QStringLiteral("CONCHAPA")), 0);
    EXPECT_TRUE(item(graniteItem).value(QStringLiteral("ENTRADA")).isNull());

    replaceText(w.RealEdit1, QStringLiteral("2"));
    replaceText(w.RealEdit4, QStringLiteral("1,90"));
    // The batch keeps the text "007", while the slabs' NLOTE and the item's N_PEDIDO are numbers
    // and hold 7. The entry box also still shows "007" after the receipt.
    replaceText(w.Edit2, QStringLiteral("007"));
    click(w.BitBtn6);
    const QVariantMap batch = committedRow(QStringLiteral("CONCHAPA"), QStringLiteral("ENTRADA"), order);
    EXPECT_EQ(batch.value(QStringLiteral("LOTE")).toString(), QStringLiteral("007"));
    EXPECT_EQ(countWhere(QStringLiteral("CHAPA"), QStringLiteral("NLOTE = 7")), 2);
    EXPECT_EQ(item(graniteItem).value(QStringLiteral("N_PEDIDO")).toInt(), 7);
    EXPECT_EQ(w.Edit2->text(), QStringLiteral("007"));
}

// A picture of the slab receipt window with one batch received, to look at. Written only when
// TARVO_SCREENSHOT_DIR names a folder.
TEST_F(SlabReceiptTest, Screenshots) {
    const QString dir = qEnvironmentVariable("TARVO_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "TARVO_SCREENSHOT_DIR not set";
    // Received before the window is built, so the picture shows a batch in the list and an item
    // with 2 of its 5 slabs still due.
    ASSERT_TRUE(receiveBatch(DM()->IBDatabase1(), receipt(graniteItem, 3, 2.8, 1.9)).has_value());
    TF_Entrad w(order);
    activate(&w);
    ASSERT_TRUE(w.Qy_MovEntrada1().locate(QStringLiteral("CODIGO"), graniteItem));
    w.chooseItem();
    w.Edit2->setText(QStringLiteral("78"));
    w.resize(1000, 660);
    settle();
    // The folder must exist already: save() does not create it and returns false if the file
    // cannot be written.
    EXPECT_TRUE(w.grab().save(dir + QStringLiteral("/slab-receipt.png")));
    // The supplier invoice's page, its data being typed.
    w.PageControl1->setCurrentWidget(w.TabSheet2);
    // Pressed before the boxes are filled in, as it starts the typing of the invoice's data.
    click(w.TabSheet2->BitBtn3);
    replaceText(w.TabSheet2->box(QStringLiteral("NAT_OPER")), QStringLiteral("COMPRA PARA COMERCIALIZACAO"));
    replaceText(w.TabSheet2->box(QStringLiteral("CFOP")), QStringLiteral("1102"));
    replaceText(w.TabSheet2->box(QStringLiteral("DTEMISSAO")), QStringLiteral("18062024"));
    replaceText(w.TabSheet2->box(QStringLiteral("VLNOTA")), QStringLiteral("4788"));
    replaceText(w.TabSheet2->box(QStringLiteral("UF")), QStringLiteral("ES"));
    settle();
    EXPECT_TRUE(w.grab().save(dir + QStringLiteral("/slab-receipt-invoice.png")));
}
