// The goods receipts pressed twice in a row, as a fast clerk does (a second click, a double click,
// Space or the letter again): the receipt lands once. After it the quantities are empty, so the
// second press receives nothing, until the item is chosen again.

#include "PurchaseFixture.h"

#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "purchasing_stock/U_Entra.h"
#include "purchasing_stock/U_Entrad.h"
#include "shell/TREdit.h"

#include <QPushButton>
#include <QSignalSpy>

#include "support/PressTwice.h"
#include "support/QStringPrinter.h"

using namespace testsupport;

namespace {

class ReceiptsPressedTwice : public purchasetest::PurchaseFixture {
protected:
    void SetUp() override { supplier = addSupplier(QStringLiteral("PEDREIRA SUL")); }

    QVariantMap item(int code) { return committedRow(QStringLiteral("ENTRADA1"), QStringLiteral("CODIGO"), code); }
    double stock(int product) {
        return committedRow(QStringLiteral("PRODUTOS"), QStringLiteral("CODIGO"), product).value(QStringLiteral("SALDO_M2")).toDouble();
    }

    int supplier = 0;
};

} // namespace

// An order item of 5 slabs of 3,00 × 2,00; 3 arrive at 2,90 × 1,95.
TEST_F(ReceiptsPressedTwice, ASlabReceiptPressedTwiceReceivesOneBatch) {
    const int granite = addMaterial(QStringLiteral("GRANITO PRETO"), 80);
    for (const TwoPresses way : kTwoPresses) {
        SCOPED_TRACE(describe(way));
        const int order = addDocument(false, QStringLiteral("2"), QStringLiteral("OK"), supplier, QStringLiteral("PEDREIRA SUL"));
        const int slabs = addItem(order, granite, 5, 100, 3.0, 2.0, supplier);
        TF_Entrad w(order);
        activate(&w);
        clickRow(w.DBGrid2, 0);
        ASSERT_DOUBLE_EQ(w.RealEdit1->Value(), 5.0);
        replaceText(w.RealEdit1, QStringLiteral("3"));
        replaceText(w.RealEdit3, QStringLiteral("2,90"));
        replaceText(w.RealEdit4, QStringLiteral("1,95"));
        QSignalSpy pressed(w.BitBtn6, &QPushButton::clicked);

        pressTwice(w.BitBtn6, way);
        scripted.verify();

        EXPECT_GE(pressed.count(), 1);
        EXPECT_EQ(countWhere(QStringLiteral("CONCHAPA"), QStringLiteral("ENTRADA = %1").arg(order)), 1);
        EXPECT_EQ(countWhere(QStringLiteral("CHAPA"), QStringLiteral("ENTRADA IN (SELECT CODIGO FROM CONCHAPA WHERE ENTRADA = %1)")
                                                          .arg(order)),
                  3);
        EXPECT_DOUBLE_EQ(item(slabs).value(QStringLiteral("QTDE_ENTRADA")).toDouble(), 3.0);
        // Nothing is offered until the item is chosen again; then the two slabs still open are.
        EXPECT_TRUE(w.RealEdit1->text().isEmpty());
        EXPECT_TRUE(w.RealEdit2->text().isEmpty());
        clickRow(w.DBGrid2, 0);
        EXPECT_DOUBLE_EQ(w.RealEdit1->Value(), 2.0);
        EXPECT_DOUBLE_EQ(w.RealEdit3->Value(), 3.0);
    }
}

// An order item of 100 units; 60 arrive for 600,00. "&Confirma" and then "Lançar as Entradas" are
// each pressed twice: the stock rises by the 60 that arrived.
TEST_F(ReceiptsPressedTwice, AProductReceiptAndItsPostingPressedTwiceMoveWhatArrivedOnce) {
    for (const TwoPresses way : kTwoPresses) {
        SCOPED_TRACE(describe(way));
        const int glue = addMaterial(QStringLiteral("COLA PARA GRANITO %1").arg(int(way)), 12, {}, QStringLiteral("UN"));
        const int order = addDocument(true, QStringLiteral("2"), QStringLiteral("OK"), supplier, QStringLiteral("PEDREIRA SUL"));
        const int units = addItem(order, glue, 100, 1000, 0, 0, supplier, true);
        TF_Entra w(order);
        activate(&w);
        clickRow(w.DBGrid2, 0);
        ASSERT_DOUBLE_EQ(w.RealEdit1->Value(), 100.0);
        replaceText(w.RealEdit1, QStringLiteral("60"));
        replaceText(w.RealEdit2, QStringLiteral("600"));
        QSignalSpy confirmed(w.BitBtn6, &QPushButton::clicked);

        pressTwice(w.BitBtn6, way);
        scripted.verify();

        // "&Confirma a Liquidação do Pedido" shares the letter: the letter may not reach "&Confirma".
        if (way != TwoPresses::AltLetter)
            EXPECT_GE(confirmed.count(), 1);
        const int expected = confirmed.count() > 0 ? 60 : 0;
        const QVariantMap received = item(units);
        EXPECT_DOUBLE_EQ(received.value(QStringLiteral("QTDE_ENTRADA")).toDouble(), expected);
        EXPECT_DOUBLE_EQ(received.value(QStringLiteral("VLR_ENTRADA")).toDouble(), expected * 10);
        EXPECT_EQ(w.RealEdit1->text().isEmpty(), expected > 0);
        EXPECT_EQ(w.RealEdit2->text().isEmpty(), expected > 0);

        pressTwice(w.BitBtn4, hasAltLetter(w.BitBtn4) ? way : TwoPresses::Clicks);
        scripted.verify();
        EXPECT_DOUBLE_EQ(stock(glue), expected);
        // The posting reads the items again and offers nothing of its own.
        EXPECT_EQ(w.RealEdit1->text().isEmpty(), expected > 0);
        clickRow(w.DBGrid2, 0);
        EXPECT_DOUBLE_EQ(w.RealEdit1->Value(), 100.0 - expected);
    }
}
