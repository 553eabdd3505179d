// Receiving a product order: two confirmations before a posting both reach the stock, a posting
// moves only what was confirmed since the last one, the settlement adjusts every item or none, and
// the supplier invoice's data are typed on their page.

#include "PurchaseFixture.h"

#include "platform/db/Query.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/Edit.h"
#include "purchasing_stock/InvoiceDataPage.h"
#include "purchasing_stock/ProductReceipt.h"
#include "purchasing_stock/PurchasingWindows.h"
#include "purchasing_stock/U_Entra.h"
#include "purchasing_stock/U_Entrada.h"
#include "shell/WindowRegistry.h"
#include "shell/TREdit.h"
#include "shell/U_DM.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTabWidget>

#include "support/QStringPrinter.h"

using namespace testsupport;
using ui::Button;
namespace receipt = purchasing_stock::productreceipt;

namespace {

class ProductReceipt : public purchasetest::PurchaseFixture {
protected:
    void SetUp() override {
        supplier = addSupplier(QStringLiteral("DISTRIBUIDORA CENTRO"));
        glue = addMaterial(QStringLiteral("COLA PARA GRANITO"), 12, {}, QStringLiteral("UN"));
        disc = addMaterial(QStringLiteral("DISCO DIAMANTADO"), 45, {}, QStringLiteral("UN"));
        order = addDocument(true, QStringLiteral("2"), QStringLiteral("OK"), supplier, QStringLiteral("DISTRIBUIDORA CENTRO"));
        glueItem = addItem(order, glue, 100, 10, 0, 0, supplier, true);
        discItem = addItem(order, disc, 4, 45, 0, 0, supplier, true);
    }
    QVariantMap item(int code) { return committedRow(QStringLiteral("ENTRADA1"), QStringLiteral("CODIGO"), code); }
    double stock(int product) {
        return committedRow(QStringLiteral("PRODUTOS"), QStringLiteral("CODIGO"), product).value(QStringLiteral("SALDO_M2")).toDouble();
    }
    int supplier = 0, glue = 0, disc = 0, order = 0, glueItem = 0, discItem = 0;
};

} // namespace

TEST_F(ProductReceipt, TwoConfirmationsBeforeAPostingBothReachTheStockThroughTheWindow) {
    purchasing_stock::registerWindows();
    TF_Entrada w;
    activate(&w);
    w.loadDocument(order);
    ASSERT_TRUE(w.BitBtn11->isEnabled());
    scripted.modal().expect(QStringLiteral("F_Entra"), [this](QDialog& d) {
        auto& r = dynamic_cast<TF_Entra&>(d);
        ASSERT_TRUE(r.Qy_MovEntrada1().locate(QStringLiteral("CODIGO"), glueItem));
        r.chooseItem();
        EXPECT_DOUBLE_EQ(r.RealEdit1->Value(), 100.0);
        r.RealEdit1->SetValue(30);
        r.RealEdit2->SetValue(300);
        r.Edit2->setText(QStringLiteral("555"));
        click(r.BitBtn6);
        ASSERT_TRUE(r.Qy_MovEntrada1().locate(QStringLiteral("CODIGO"), glueItem));
        r.RealEdit1->SetValue(30);
        r.Edit2->clear();   // an empty customer order leaves the item's as it was
        click(r.BitBtn6);
        r.Edit1->setText(QStringLiteral("NF-500"));
        click(r.BitBtn4);
        click(r.BitBtn4);   // nothing new confirmed: no stock moves
    });
    click(w.BitBtn11);
    shell::registerWindow(QStringLiteral("TF_Entra"), {});
    EXPECT_DOUBLE_EQ(stock(glue), 60.0);
    EXPECT_DOUBLE_EQ(stock(disc), 0.0);
    const QVariantMap glueRow = item(glueItem);
    EXPECT_EQ(glueRow.value(QStringLiteral("ENTRADA")).toString(), QStringLiteral("OK"));   // 40 still open
    EXPECT_DOUBLE_EQ(glueRow.value(QStringLiteral("QTDE_ENTRADA")).toDouble(), 60.0);
    EXPECT_EQ(glueRow.value(QStringLiteral("N_PEDIDO")).toInt(), 555);
    EXPECT_EQ(committedDocument(order).value(QStringLiteral("N_NOTA")).toString(), QStringLiteral("NF-500"));
    EXPECT_TRUE(committedDocument(order).value(QStringLiteral("CONFIRMACAO")).isNull());

    // A later confirmation posts only itself.
    receipt::confirm(DM()->IBDatabase1(), order, glueItem, 40, 400, {});
    EXPECT_EQ(receipt::post(DM()->IBDatabase1(), order, QStringLiteral("NF-501"), QDate(2024, 7, 1)), 1);
    EXPECT_DOUBLE_EQ(stock(glue), 100.0);
}

// The fields show the item the cursor is on however it got there: an item reached with Page Down
// is received with its own open quantity, not the one of the item clicked before.
TEST_F(ProductReceipt, TheItemReachedWithTheKeysIsReceivedWithItsOwnQuantity) {
    purchasing_stock::registerWindows();
    TF_Entrada w;
    activate(&w);
    w.loadDocument(order);
    scripted.modal().expect(QStringLiteral("F_Entra"), [](QDialog& d) {
        auto& r = dynamic_cast<TF_Entra&>(d);
        clickRow(r.DBGrid2, 0);
        EXPECT_DOUBLE_EQ(r.RealEdit1->Value(), 100.0);
        pressKey(r.DBGrid2, Qt::Key_PageDown);
        EXPECT_DOUBLE_EQ(r.RealEdit1->Value(), 4.0);
        EXPECT_DOUBLE_EQ(r.RealEdit2->Value(), 45.0);   // the unit price less what was received (none)
        click(r.BitBtn6);
        click(r.BitBtn4);
    });
    click(w.BitBtn11);
    shell::registerWindow(QStringLiteral("TF_Entra"), {});
    EXPECT_DOUBLE_EQ(stock(disc), 4.0);
    EXPECT_DOUBLE_EQ(stock(glue), 0.0);
    EXPECT_DOUBLE_EQ(item(discItem).value(QStringLiteral("QTDE_ENTRADA")).toDouble(), 4.0);
    EXPECT_TRUE(item(glueItem).value(QStringLiteral("QTDE_ENTRADA")).isNull());
}

TEST_F(ProductReceipt, APostingOfAProductDeletedAtAnotherWorkstationMovesNoStock) {
    receipt::confirm(DM()->IBDatabase1(), order, glueItem, 30, 300, {});
    receipt::confirm(DM()->IBDatabase1(), order, discItem, 2, 90, {});
    t.exec(QStringLiteral("delete from PRODUTOS where CODIGO = %1").arg(disc));
    try {
        receipt::post(DM()->IBDatabase1(), order, QStringLiteral("NF-502"), QDate(2024, 7, 1));
        ADD_FAILURE() << "posted the stock of a product that is gone";
    } catch (const purchasing_stock::PurchaseRefusal& refusal) {
        EXPECT_EQ(refusal.text(), purchasing_stock::productGone(disc));
    }
    EXPECT_DOUBLE_EQ(stock(glue), 0.0);
    EXPECT_EQ(item(glueItem).value(QStringLiteral("ENTRADA")).toString(), QStringLiteral("X"));
    EXPECT_TRUE(committedDocument(order).value(QStringLiteral("N_NOTA")).isNull());
}

TEST_F(ProductReceipt, AQuantityTheStockCannotHoldIsRefusedByNameAndANegativeOneSaysWhyNothingWasReceived) {
    TF_Entra r(order);
    activate(&r);
    ASSERT_TRUE(r.Qy_MovEntrada1().locate(QStringLiteral("CODIGO"), glueItem));
    r.chooseItem();
    // Typing stops at the digits the product's stock holds.
    r.RealEdit1->clear();
    typeText(r.RealEdit1, QString(301, u'9'));
    EXPECT_EQ(r.RealEdit1->text(), QString(7, u'9'));

    // A value that reached the box otherwise is refused before anything is written.
    r.RealEdit1->SetValue(1e308);
    scripted.messages().expectMessage(
        QStringLiteral("O valor de Qtde Entrada é grande demais para o campo (até 7 algarismos antes da vírgula)."));
    click(r.BitBtn6);
    scripted.verify();
    EXPECT_TRUE(item(glueItem).value(QStringLiteral("ENTRADA")).isNull());

    // A negative quantity records no receipt and says so; the customer order is kept.
    r.RealEdit1->SetValue(-5);
    r.Edit2->setText(QStringLiteral("777"));
    scripted.messages().expectMessage(QStringLiteral(
        "Nenhuma entrada foi registrada: a Qtde Entrada deve ser maior que zero. O N. Pedido foi gravado."));
    click(r.BitBtn6);
    scripted.verify();
    QVariantMap row = item(glueItem);
    EXPECT_TRUE(row.value(QStringLiteral("ENTRADA")).isNull());
    EXPECT_EQ(row.value(QStringLiteral("N_PEDIDO")).toInt(), 777);

    // The document is posted as usual afterwards.
    ASSERT_TRUE(r.Qy_MovEntrada1().locate(QStringLiteral("CODIGO"), glueItem));
    r.RealEdit1->SetValue(30);
    click(r.BitBtn6);
    click(r.BitBtn4);
    EXPECT_DOUBLE_EQ(stock(glue), 30.0);
}

TEST_F(ProductReceipt, TheSettlementAdjustsEveryItemOrNone) {
    receipt::confirm(DM()->IBDatabase1(), order, glueItem, 90, 900, {});
    receipt::confirm(DM()->IBDatabase1(), order, discItem, 3, 135, {});
    receipt::post(DM()->IBDatabase1(), order, {}, QDate(2024, 7, 1));
    ASSERT_TRUE(receipt::totalsDiffer(DM()->IBDatabase1(), order));
    receipt::settle(DM()->IBDatabase1(), order, QDate(2024, 7, 2), true);
    EXPECT_DOUBLE_EQ(item(glueItem).value(QStringLiteral("QTDE")).toDouble(), 90.0);
    EXPECT_DOUBLE_EQ(item(discItem).value(QStringLiteral("QTDE")).toDouble(), 3.0);
    EXPECT_FALSE(receipt::totalsDiffer(DM()->IBDatabase1(), order));
    EXPECT_EQ(committedDocument(order).value(QStringLiteral("CONFIRMACAO")).toString(), QStringLiteral("1"));
    EXPECT_EQ(committedDocument(order).value(QStringLiteral("DATA_CONFIRMACAO")).toDate(), QDate(2024, 7, 2));
    // A settled order is not settled twice.
    EXPECT_THROW(receipt::settle(DM()->IBDatabase1(), order, QDate(2024, 7, 3), false), purchasing_stock::PurchaseRefusal);

    const int other = addDocument(true, QStringLiteral("2"), QStringLiteral("OK"), supplier);
    const int open = addItem(other, glue, 10, 10, 0, 0, supplier, true);
    receipt::confirm(DM()->IBDatabase1(), other, open, 4, 40, {});
    receipt::settle(DM()->IBDatabase1(), other, QDate(2024, 7, 2), false);
    EXPECT_DOUBLE_EQ(item(open).value(QStringLiteral("QTDE")).toDouble(), 10.0);
}

TEST_F(ProductReceipt, TheSettlementFromTheWindowAsksAboutTheDifference) {
    TF_Entra r(order);
    activate(&r);
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a Liquidação Pedido?"), Button::No);
    click(r.BitBtn1);
    EXPECT_TRUE(committedDocument(order).value(QStringLiteral("CONFIRMACAO")).isNull());
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a Liquidação Pedido?"), Button::Yes);
    scripted.messages().expectConfirmation(
        QStringLiteral("Valor orçado esta diferente do valor de compra, Deseja fazer o ajuste da diferença?"), Button::No);
    click(r.BitBtn1);
    EXPECT_EQ(committedDocument(order).value(QStringLiteral("CONFIRMACAO")).toString(), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(item(glueItem).value(QStringLiteral("QTDE")).toDouble(), 100.0);

    scripted.messages().expectMessage(QStringLiteral("N. Pedido deve ser um número inteiro."));
    ASSERT_TRUE(r.Qy_MovEntrada1().locate(QStringLiteral("CODIGO"), discItem));
    r.RealEdit1->SetValue(1);
    r.Edit2->setText(QStringLiteral("12A"));
    click(r.BitBtn6);
    EXPECT_TRUE(item(discItem).value(QStringLiteral("QTDE_ENTRADA")).isNull());
}

// A refusal puts the focus on the entry it names: a date that is no date refuses the posting and
// the settlement, a customer order that is no number the confirmation; mended, the posting goes
// through.
TEST_F(ProductReceipt, ARefusalPutsTheFocusOnTheEntryItNames) {
    TF_Entra w(order);
    activate(&w);
    receipt::confirm(DM()->IBDatabase1(), order, glueItem, 10, 100, {});
    bringIntoView(w.BitBtn4);
    replaceText(w.MaskEdit3, QStringLiteral("31022026"));
    replaceText(w.MaskEdit1, QStringLiteral("31022026"));
    scripted.messages().expectMessage(QStringLiteral("Data da Entrada inválida."));
    click(w.BitBtn4);
    scripted.verify();
    EXPECT_EQ(QApplication::focusWidget(), w.MaskEdit1);

    scripted.messages().expectConfirmation(QStringLiteral("Confirma a Liquidação Pedido?"), Button::Yes);
    scripted.messages().expectConfirmation(
        QStringLiteral("Valor orçado esta diferente do valor de compra, Deseja fazer o ajuste da diferença?"), Button::No);
    scripted.messages().expectMessage(QStringLiteral("Data da Liquidação inválida."));
    click(w.BitBtn1);
    scripted.verify();
    EXPECT_EQ(QApplication::focusWidget(), w.MaskEdit3);
    EXPECT_TRUE(committedDocument(order).value(QStringLiteral("CONFIRMACAO")).isNull());

    clickRow(w.DBGrid2, 1);
    replaceText(w.Edit2, QStringLiteral("12A"));
    focus(w.RealEdit1);
    scripted.messages().expectMessage(QStringLiteral("N. Pedido deve ser um número inteiro."));
    click(w.BitBtn6);
    scripted.verify();
    EXPECT_EQ(QApplication::focusWidget(), w.Edit2);
    EXPECT_TRUE(item(discItem).value(QStringLiteral("QTDE_ENTRADA")).isNull());

    replaceText(w.MaskEdit1, QDate::currentDate().toString(QStringLiteral("ddMMyyyy")));
    click(w.BitBtn4);
    EXPECT_DOUBLE_EQ(stock(glue), 10.0);
}

// The product receipt's "Dados da Nota" is the slab receipt's page: typed into the document row
// and written with its commit, while a posting meanwhile keeps what is being typed.
TEST_F(ProductReceipt, TheInvoiceDataPageWritesTheDocumentRow) {
    TF_Entra w(order);
    activate(&w);
    bringIntoView(w.TabSheet2->BitBtn3);
    click(w.TabSheet2->BitBtn3);
    typeText(w.TabSheet2->box(QStringLiteral("CFOP")), QStringLiteral("2102"));
    typeText(w.TabSheet2->box(QStringLiteral("VLFRETE")), QStringLiteral("35,9"));
    receipt::confirm(DM()->IBDatabase1(), order, glueItem, 10, 100, {});
    bringIntoView(w.BitBtn4);
    replaceText(w.Edit1, QStringLiteral("NF-700"));
    click(w.BitBtn4);
    bringIntoView(w.TabSheet2->box(QStringLiteral("CFOP")));
    EXPECT_EQ(w.TabSheet2->box(QStringLiteral("CFOP"))->text(), QStringLiteral("2102"));
    click(w.TabSheet2->BitBtn2);
    EXPECT_FALSE(w.Qy_MovEntrada().isEditing());
    const QVariantMap row = committedDocument(order);
    EXPECT_EQ(row.value(QStringLiteral("CFOP")).toString(), QStringLiteral("2102"));
    EXPECT_DOUBLE_EQ(row.value(QStringLiteral("VLFRETE")).toDouble(), 35.9);
    EXPECT_EQ(row.value(QStringLiteral("N_NOTA")).toString(), QStringLiteral("NF-700"));
    EXPECT_DOUBLE_EQ(stock(glue), 10.0);
}

// "Lançar as Entradas" and "&Sair" stand outside the pages: from "Dados da Nota" Tab reaches
// "Lançar as Entradas" without turning back to "Entrada", Space posts what was confirmed, and Alt+S
// closes the window. The page shows one "&Confirma", its own, which waits for "Lançar": Alt+C
// does nothing there.
TEST_F(ProductReceipt, TheButtonsOutsideThePagesAreReachedFromTheInvoiceData) {
    TF_Entra w(order);
    activate(&w);
    receipt::confirm(DM()->IBDatabase1(), order, glueItem, 10, 100, {});
    ui::DbEdit* lastBox = w.TabSheet2->box(QStringLiteral("CLASSFISCAL"));
    bringIntoView(lastBox);
    focus(lastBox);
    for (int tab = 0; tab < 10 && QApplication::focusWidget() != w.BitBtn4; ++tab)
        pressKey(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w.BitBtn4);
    EXPECT_EQ(w.PageControl1->currentWidget(), w.TabSheet2);
    pressKey(w.BitBtn4, Qt::Key_Space);
    EXPECT_DOUBLE_EQ(stock(glue), 10.0);

    focus(lastBox);
    int confirms = 0;
    for (QPushButton* b : w.findChildren<QPushButton*>())
        confirms += b->isVisible() && b->text() == QLatin1String("&Confirma") ? 1 : 0;
    EXPECT_EQ(confirms, 1);
    EXPECT_FALSE(w.BitBtn6->isVisible());
    pressAltLetter(lastBox, QLatin1Char('c'));
    EXPECT_EQ(QApplication::focusWidget(), lastBox);
    EXPECT_DOUBLE_EQ(item(glueItem).value(QStringLiteral("QTDE_ENTRADA")).toDouble(), 10.0);

    focus(lastBox);
    pressAltLetter(lastBox, QLatin1Char('s'));
    EXPECT_FALSE(w.isVisible());
    scripted.verify();
}

// On "Entrada" the receipt's "&Confirma" is the page's only one: Alt+C from the item's boxes, typed
// or not, receives the item typed, as a click does, and never settles the order. The settlement asks
// first, pressed from its own date by the letter (or by a click); answered No, nothing is settled.
TEST_F(ProductReceipt, AltCFromTheItemReceivesItAndTheSettlementAnswersFromItsDate) {
    TF_Entra w(order);
    activate(&w);
    clickRow(w.DBGrid2, 0);
    ASSERT_TRUE(w.Qy_MovEntrada1().locate(QStringLiteral("CODIGO"), glueItem));
    int confirms = 0;
    for (QPushButton* b : w.findChildren<QPushButton*>())
        confirms += b->isVisible() && b->text() == QLatin1String("&Confirma") ? 1 : 0;
    EXPECT_EQ(confirms, 1);
    replaceText(w.RealEdit1, QStringLiteral("5"));
    pressAltLetter(w.RealEdit1, QLatin1Char('c'));
    EXPECT_DOUBLE_EQ(item(glueItem).value(QStringLiteral("QTDE_ENTRADA")).toDouble(), 5.0);
    EXPECT_TRUE(committedDocument(order).value(QStringLiteral("CONFIRMACAO")).isNull());
    scripted.verify();

    // Again from the box (emptied by the receipt): nothing more is received, nothing asked.
    pressAltLetter(w.RealEdit1, QLatin1Char('c'));
    EXPECT_DOUBLE_EQ(item(glueItem).value(QStringLiteral("QTDE_ENTRADA")).toDouble(), 5.0);
    scripted.verify();

    focus(w.MaskEdit3);
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a Liquidação Pedido?"), Button::No);
    pressAltLetter(w.MaskEdit3, QLatin1Char('c'));
    scripted.verify();
    EXPECT_TRUE(committedDocument(order).value(QStringLiteral("CONFIRMACAO")).isNull());
}

// Back from the receipt, however it was left ("&Sair" clicked, or Alt+S from the last box of "Dados
// da Nota"), the purchase window offers the order as it now stands: "&En&trada" again while the order
// is open, not after the receipt settled it.
TEST_F(ProductReceipt, BackFromTheReceiptTheOrderIsOfferedAsItNowStands) {
    purchasing_stock::registerWindows();
    struct Case {
        const char* how;
        bool byLetter;
        bool settles;
    };
    const Case cases[] = {{"Alt+S from Dados da Nota", true, false},
                          {"\"&Sair\" clicked", false, false},
                          {"Alt+S after the settlement", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        TF_Entrada w;
        activate(&w);
        w.loadDocument(order);
        ASSERT_TRUE(w.BitBtn11->isEnabled());
        scripted.modal().expect(QStringLiteral("F_Entra"), [this, &c](QDialog& d) {
            auto& r = dynamic_cast<TF_Entra&>(d);
            if (c.settles) {
                scripted.messages().expectConfirmation(QStringLiteral("Confirma a Liquidação Pedido?"), Button::Yes);
                scripted.messages().expectConfirmation(
                    QStringLiteral("Valor orçado esta diferente do valor de compra, Deseja fazer o ajuste da diferença?"), Button::No);
                click(r.BitBtn1);
            }
            if (!c.byLetter) {
                click(r.BitBtn10);
                return;
            }
            ui::DbEdit* lastBox = r.TabSheet2->box(QStringLiteral("CLASSFISCAL"));
            bringIntoView(lastBox);
            focus(lastBox);
            pressAltLetter(lastBox, QLatin1Char('s'));
            EXPECT_FALSE(r.isVisible());
        });
        click(w.BitBtn11);
        scripted.verify();
        EXPECT_EQ(w.BitBtn11->isEnabled(), !c.settles);
        EXPECT_EQ(w.Edit1->text(), QString::number(order));
    }
    shell::registerWindow(QStringLiteral("TF_Entra"), {});
}
