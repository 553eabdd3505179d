// The goods receipts pressed twice in a row, as a fast clerk does (a second click, a double click,
// Space or the letter again): the receipt lands once. After it the quantities are empty, so the
// second press receives nothing, until the item is chosen again.

#include "PurchaseFixture.h"

#include "platform/db/Query.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Messages.h"
#include "purchasing_stock/InvoiceDataPage.h"
#include "purchasing_stock/U_Entra.h"
#include "purchasing_stock/U_Entrad.h"
#include "purchasing_stock/U_Estoque.h"
#include "shell/TREdit.h"

#include <QApplication>
#include <QFrame>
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

// Alt+C in the supplier panel and on the invoice page presses that part's "&Confirma", as the
// window captions them: the supplier panel's asks for the new supplier, the invoice page's writes
// the invoice data. The receipt's receives the slabs without a question: from the invoice page
// before "Lançar" (whose own "&Confirma" is not enabled yet), or with the supplier panel shown,
// the letter only brings the focus to it, once and again; from the items page, where it is the
// window's only "&Confirma" shown, it receives the batch.
TEST_F(ReceiptsPressedTwice, AltCInEachPartOfTheSlabReceiptPressesThatPartsConfirma) {
    const int granite = addMaterial(QStringLiteral("GRANITO PRETO"), 80);
    addSupplier(QStringLiteral("MARMORARIA NORTE"));
    const int order = addDocument(false, QStringLiteral("2"), QStringLiteral("OK"), supplier, QStringLiteral("PEDREIRA SUL"));
    addItem(order, granite, 5, 100, 3.0, 2.0, supplier);
    TF_Entrad w(order);
    activate(&w);
    clickRow(w.DBGrid2, 0);
    ASSERT_DOUBLE_EQ(w.RealEdit1->Value(), 5.0);
    auto batches = [&] { return countWhere(QStringLiteral("CONCHAPA"), QStringLiteral("ENTRADA = %1").arg(order)); };
    for (QPushButton* b : {w.BitBtn6, w.BitBtn8, w.TabSheet2->BitBtn2})
        EXPECT_EQ(b->text(), QStringLiteral("&Confirma"));

    // "Alterar Fornecedor", "NORTE" typed, Alt+C: the supplier question, not a receipt. From the
    // items page while the panel is shown, Alt+C twice only brings the focus to the "&Confirma"s.
    click(w.BitBtn7);
    typeText(w.Edit3, QStringLiteral("NORTE"));
    focus(w.RealEdit1);
    pressAltLetter(w.RealEdit1, 'c');
    EXPECT_EQ(QApplication::focusWidget(), w.BitBtn6);
    pressAltLetter(w.BitBtn6, 'c');
    EXPECT_EQ(QApplication::focusWidget(), w.BitBtn8);
    EXPECT_EQ(batches(), 0);
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a Alteração do Fornecedor?"), ui::Button::No);
    pressAltLetter(w.Edit3, 'c');
    scripted.verify();
    EXPECT_FALSE(w.Panel1->isVisible());
    EXPECT_EQ(batches(), 0);

    // "Dados da Nota", "Lançar", the carrier typed, Alt+C: the invoice data written, no receipt.
    bringIntoView(w.TabSheet2->BitBtn3);
    click(w.TabSheet2->BitBtn3);
    ui::DbEdit* carrier = w.TabSheet2->box(QStringLiteral("NOMETRANS"));
    replaceText(carrier, QStringLiteral("TRANSPORTES SUL"));
    pressAltLetter(carrier, 'c');
    scripted.verify();
    EXPECT_EQ(committedDocument(order).value(QStringLiteral("NOMETRANS")).toString(), QStringLiteral("TRANSPORTES SUL"));
    EXPECT_FALSE(w.TabSheet2->BitBtn2->isEnabled());
    EXPECT_EQ(batches(), 0);
    // The page's "&Confirma" disabled again: Alt+C would reach past it to the receipt's, and only
    // brings the focus there; pressed again from that button, it still receives nothing.
    pressAltLetter(carrier, 'c');
    EXPECT_EQ(QApplication::focusWidget(), w.BitBtn6);
    pressAltLetter(w.BitBtn6, 'c');
    EXPECT_EQ(QApplication::focusWidget(), w.BitBtn6);
    EXPECT_EQ(batches(), 0);

    // From the items page, 3 typed into "Qtde Chapas": Alt+C receives one batch of 3 slabs.
    bringIntoView(w.RealEdit1);
    replaceText(w.RealEdit1, QStringLiteral("3"));
    pressAltLetter(w.RealEdit1, 'c');
    scripted.verify();
    EXPECT_EQ(batches(), 1);
    EXPECT_EQ(countWhere(QStringLiteral("CHAPA"), QStringLiteral("ENTRADA IN (SELECT CODIGO FROM CONCHAPA WHERE ENTRADA = %1)").arg(order)),
              3);
}

// The clerk who takes Alt+C for the receipt: on the items page, the item chosen, from "Qtde
// Chapas" with the count typed, or from "&Confirma" where Enter from "Data da Entrada:" brought
// the focus, Alt+C receives one batch, its slabs numbered; the letter again receives nothing more.
TEST_F(ReceiptsPressedTwice, AltCOnTheSlabReceiptsItemsPageReceivesTheBatch) {
    const int granite = addMaterial(QStringLiteral("GRANITO PRETO"), 80);
    const struct {
        const char* from;
        bool byEnter;
    } ways[] = {{"\"Qtde Chapas\"", false}, {"\"&Confirma\" after Enter from \"Data da Entrada:\"", true}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.from);
        const int order = addDocument(false, QStringLiteral("2"), QStringLiteral("OK"), supplier, QStringLiteral("PEDREIRA SUL"));
        addItem(order, granite, 5, 100, 3.0, 2.0, supplier);
        TF_Entrad w(order);
        activate(&w);
        clickRow(w.DBGrid2, 0);
        replaceText(w.RealEdit1, QStringLiteral("4"));
        QWidget* from = w.RealEdit1;
        if (way.byEnter) {
            focus(w.MaskEdit1);
            pressKey(w.MaskEdit1, Qt::Key_Return);
            ASSERT_EQ(QApplication::focusWidget(), w.BitBtn6);
            from = w.BitBtn6;
        }
        pressAltLetter(from, 'c');
        pressAltLetter(QApplication::focusWidget(), 'c');
        scripted.verify();
        const QString batchesOfOrder = QStringLiteral("ENTRADA IN (SELECT CODIGO FROM CONCHAPA WHERE ENTRADA = %1)").arg(order);
        EXPECT_EQ(countWhere(QStringLiteral("CONCHAPA"), QStringLiteral("ENTRADA = %1 AND NCHAPA = 4").arg(order)), 1);
        EXPECT_EQ(countWhere(QStringLiteral("CONCHAPA"), QStringLiteral("ENTRADA = %1").arg(order)), 1);
        EXPECT_EQ(countWhere(QStringLiteral("CHAPA"), batchesOfOrder), 4);
        EXPECT_EQ(countWhere(QStringLiteral("CHAPA"), batchesOfOrder + QStringLiteral(" AND SEQU = '4/4' AND NUMERO <> ''")), 1);
    }
}

// Where one part holds two buttons with the letter and the first writes without a question, the
// letter only brings the focus to each in turn: stock maintenance's two "&Confirma".
TEST_F(ReceiptsPressedTwice, ALetterTwoButtonsShareOnlyMovesTheFocusWhereTheFirstWritesUnasked) {
    const int glue = addMaterial(QStringLiteral("COLA PARA GRANITO"), 12, {}, QStringLiteral("UN"));
    TF_Estoque stock;
    activate(&stock);
    ASSERT_TRUE(stock.Qy_Produtos().locate(QStringLiteral("CODIGO"), glue));
    const double before = this->stock(glue);
    replaceText(stock.RealEdit3(), QStringLiteral("5"));
    pressAltLetter(stock.RealEdit3(), 'c');
    EXPECT_EQ(QApplication::focusWidget(), stock.BitBtn5());
    pressAltLetter(stock.BitBtn5(), 'c');
    EXPECT_EQ(QApplication::focusWidget(), stock.BitBtn1());
    EXPECT_DOUBLE_EQ(this->stock(glue), before);
}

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

        // Its letter presses it from the items page, where it is the window's only "&Confirma".
        pressTwice(w.BitBtn6, way);
        scripted.verify();

        // Both presses arrived; the second found the count empty and received nothing.
        EXPECT_EQ(pressed.count(), 2);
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

        // Its letter presses it from the items, where it is the page's only "&Confirma" (the
        // settlement answers the letter from its own date only).
        pressTwice(w.BitBtn6, way);
        scripted.verify();

        // Both presses arrived; the second found the quantity empty and recorded nothing.
        EXPECT_EQ(confirmed.count(), 2);
        const QVariantMap received = item(units);
        EXPECT_DOUBLE_EQ(received.value(QStringLiteral("QTDE_ENTRADA")).toDouble(), 60);
        EXPECT_DOUBLE_EQ(received.value(QStringLiteral("VLR_ENTRADA")).toDouble(), 600);
        EXPECT_TRUE(w.RealEdit1->text().isEmpty());
        EXPECT_TRUE(w.RealEdit2->text().isEmpty());

        pressTwice(w.BitBtn4, hasAltLetter(w.BitBtn4) ? way : TwoPresses::Clicks);
        scripted.verify();
        EXPECT_DOUBLE_EQ(stock(glue), 60);
        // The posting reads the items again and offers nothing of its own.
        EXPECT_TRUE(w.RealEdit1->text().isEmpty());
        clickRow(w.DBGrid2, 0);
        EXPECT_DOUBLE_EQ(w.RealEdit1->Value(), 40);
    }
}
