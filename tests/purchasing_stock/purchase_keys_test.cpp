// The purchase windows and their goods receipts as a clerk drives them by keys: the letters of a
// loaded order, Enter and the arrows in the receipts' number boxes and elsewhere, the refusals of a
// save with the focus on their box, and the order's grid in a receipt showing its receipt.

#include "PurchaseFixture.h"

#include "platform/db/Query.h"
#include "platform/ui/AltLetters.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MaskEdit.h"
#include "purchasing_stock/PurchasingWindows.h"
#include "purchasing_stock/U_Entra.h"
#include "purchasing_stock/U_Entrad.h"
#include "purchasing_stock/U_Entrada.h"
#include "purchasing_stock/U_Entradad.h"
#include "shell/TREdit.h"
#include "shell/WindowRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>
#include <vector>

#include "support/QStringPrinter.h"

using namespace testsupport;
using ui::Button;

namespace {

class PurchaseKeys : public purchasetest::PurchaseFixture {
protected:
    void SetUp() override {
        supplier = addSupplier(QStringLiteral("PEDREIRA SUL"));
        granite = addMaterial(QStringLiteral("GRANITO PRETO"), 80);
        glue = addMaterial(QStringLiteral("COLA PARA GRANITO"), 12, {}, QStringLiteral("UN"));
        slabOrder = addDocument(false, QStringLiteral("2"), QStringLiteral("OK"), supplier, QStringLiteral("PEDREIRA SUL"));
        slabItem = addItem(slabOrder, granite, 5, 100, 2.8, 1.9, supplier);
        productOrder = addDocument(true, QStringLiteral("2"), QStringLiteral("OK"), supplier, QStringLiteral("PEDREIRA SUL"));
        productItem = addItem(productOrder, glue, 100, 10, 0, 0, supplier, true);
        purchasing_stock::registerWindows();
    }
    void TearDown() override {
        // The receipts registered again without a maker: a receipt a test did not expect fails it.
        shell::registerWindow(QStringLiteral("TF_Entra"), {});
        shell::registerWindow(QStringLiteral("TF_Entrad"), {});
    }

    // The two purchase windows, each with its searches and a material it buys.
    struct PurchaseWindowCase {
        const char* window;
        std::function<std::unique_ptr<purchasing_stock::PurchaseWindow>()> make;
        const char* supplierSearch;
        const char* materialSearch;
        int material;
        bool slab;
    };
    std::vector<PurchaseWindowCase> purchaseWindows() const {
        return {{"slabs", [] { return std::make_unique<TF_Entradad>(); }, "F_Pesqforc", "F_Pesqmatfd", granite, true},
                {"products", [] { return std::make_unique<TF_Entrada>(); }, "F_Pesqford", "F_Pesqmatf", glue, false}};
    }
    // The window shown with a new document of the supplier ("&Incluir").
    std::unique_ptr<purchasing_stock::PurchaseWindow> newDocument(const PurchaseWindowCase& c) {
        std::unique_ptr<purchasing_stock::PurchaseWindow> w = c.make();
        activate(w.get());
        chooseInSearch(QString::fromLatin1(c.supplierSearch), QStringLiteral("CODIGO"), supplier);
        click(w->BitBtn4);
        return w;
    }
    // "+ Item" with the window's material chosen, the focus in the item's price.
    void startItem(purchasing_stock::PurchaseWindow& w, const PurchaseWindowCase& c) {
        chooseInSearch(QString::fromLatin1(c.materialSearch), QStringLiteral("CODIGO"), c.material);
        click(w.BitBtn1);
        activate(&w);
    }

    int supplier = 0, granite = 0, glue = 0, slabOrder = 0, slabItem = 0, productOrder = 0, productItem = 0;
};

} // namespace

// "&En&trada" answers Alt+T, its last "&", and opens the receipt of the order loaded; Alt+E is
// "&Excluir"'s alone and asks the deletion (answered No here: nothing is deleted). Both purchase
// windows.
TEST_F(PurchaseKeys, AltTReceivesAndAltEAsksTheDeletionOfTheOrderLoaded) {
    const struct {
        const char* window;
        std::function<std::unique_ptr<purchasing_stock::PurchaseWindow>()> make;
        int order;
        const char* receipt;
    } cases[] = {
        {"slabs", [] { return std::make_unique<TF_Entradad>(); }, slabOrder, "F_Entrad"},
        {"products", [] { return std::make_unique<TF_Entrada>(); }, productOrder, "F_Entra"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        std::unique_ptr<purchasing_stock::PurchaseWindow> w = c.make();
        activate(w.get());
        w->loadDocument(c.order);
        ASSERT_TRUE(w->BitBtn11->isEnabled());
        ASSERT_TRUE(w->BitBtn5->isEnabled());
        focus(w->MaskEdit1);
        bool received = false;
        scripted.modal().expect(QString::fromLatin1(c.receipt), [&received](QDialog&) { received = true; });
        pressAltLetter(w->MaskEdit1, 't');
        scripted.verify();
        EXPECT_TRUE(received);

        activate(w.get());
        focus(w->MaskEdit1);
        scripted.messages().expectConfirmation(QStringLiteral("Confirma a exclusão?"), Button::No);
        pressAltLetter(w->MaskEdit1, 'e');
        scripted.verify();
        EXPECT_EQ(countWhere(QStringLiteral("ENTRADA"), QStringLiteral("CODIGO = %1").arg(c.order)), 1);
    }
}

// "&Incluir" and "&Alterar" by their letters put the focus in the document's first box, its date,
// so that what is typed next lands there: a new document once its supplier is chosen, an approved
// quote loaded for a change. Both purchase windows.
TEST_F(PurchaseKeys, IncludeAndAlterByTheirLettersPutTheFocusInTheDocumentsDate) {
    for (const PurchaseWindowCase& c : purchaseWindows()) {
        SCOPED_TRACE(c.window);
        const int quote = addDocument(!c.slab, QStringLiteral("1"), QStringLiteral("OK"), supplier, QStringLiteral("PEDREIRA SUL"));
        std::unique_ptr<purchasing_stock::PurchaseWindow> w = c.make();
        activate(w.get());
        focus(w->MaskEdit1);
        chooseInSearch(QString::fromLatin1(c.supplierSearch), QStringLiteral("CODIGO"), supplier);
        pressAltLetter(w->MaskEdit1, 'i');
        scripted.verify();
        activate(w.get());
        EXPECT_EQ(QApplication::focusWidget(), w->MaskEdit1);
        EXPECT_EQ(w->Edit2->text(), QString::number(supplier));

        w = c.make();
        activate(w.get());
        w->loadDocument(quote);
        ASSERT_TRUE(w->Bt_Alterar->isEnabled());
        focus(w->DBGrid1);
        pressAltLetter(w->DBGrid1, 'a');
        EXPECT_FALSE(w->Bt_Alterar->isEnabled());   // the document is being altered
        EXPECT_EQ(QApplication::focusWidget(), w->MaskEdit1);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("01062024"));
        EXPECT_EQ(w->MaskEdit1->text(), QStringLiteral("01/06/2024"));
    }
}

// "&En&trada" is drawn with the letter that answers it, T, underlined and no other: the button
// shows what a caption marking T alone shows, not the E a clerk would press for "&Excluir". Its
// caption and its letter stay the window's. Both purchase windows.
TEST_F(PurchaseKeys, EntradaUnderlinesOnlyTheLetterThatAnswersIt) {
    const struct {
        const char* window;
        std::function<std::unique_ptr<purchasing_stock::PurchaseWindow>()> make;
        int order;
    } cases[] = {
        {"slabs", [] { return std::make_unique<TF_Entradad>(); }, slabOrder},
        {"products", [] { return std::make_unique<TF_Entrada>(); }, productOrder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        std::unique_ptr<purchasing_stock::PurchaseWindow> w = c.make();
        activate(w.get());
        w->loadDocument(c.order);
        focus(w->MaskEdit1);
        QPushButton* entrada = w->BitBtn11;
        ASSERT_TRUE(entrada->isEnabled());
        const QString caption = entrada->text();
        EXPECT_EQ(caption, QStringLiteral("&En&trada"));
        EXPECT_EQ(ui::AltLetters::letterOf(caption), QLatin1Char('T'));
        settle();
        const QImage shown = entrada->grab().toImage();
        // The same button drawn with another caption, then given its own back.
        auto drawnAs = [&](const QString& other) {
            entrada->setText(other);
            settle();
            const QImage drawn = entrada->grab().toImage();
            entrada->setText(caption);
            settle();
            return drawn;
        };
        EXPECT_TRUE(shown == drawnAs(QStringLiteral("En&trada"))) << "not drawn as a caption marking T alone";
        EXPECT_FALSE(shown == drawnAs(QStringLiteral("Entrada"))) << "the T is not underlined";
        EXPECT_FALSE(shown == drawnAs(QStringLiteral("&Entrada"))) << "drawn as a caption marking E";
        EXPECT_TRUE(entrada->grab().toImage() == shown) << "the caption given back is drawn as before";
    }
}

// In the receipts a number box is a memo to the window: Enter, Down and Up stay in it and type
// nothing. From their other boxes Enter moves on.
TEST_F(PurchaseKeys, EnterAndTheArrowsStayInTheReceiptsNumberBoxesAndEnterLeavesTheOthers) {
    TF_Entrad slabs(slabOrder);
    TF_Entra products(productOrder);
    const struct {
        const char* window;
        ui::Form* form;
        QList<QWidget*> stays;
        QList<QWidget*> movesOn;
    } cases[] = {
        {"slabs", &slabs,
         {slabs.RealEdit1, slabs.RealEdit3, slabs.RealEdit4, slabs.RealEdit5, slabs.RealEdit6, slabs.RealEdit2},
         {slabs.ComboBox1, slabs.Edit2, slabs.Edit1, slabs.MaskEdit1}},
        {"products", &products, {products.RealEdit1, products.RealEdit2},
         {products.Edit1, products.MaskEdit1, products.Edit2, products.MaskEdit3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        activate(c.form);
        for (QWidget* box : c.stays) {
            SCOPED_TRACE(box->objectName().toStdString());
            bringIntoView(box);
            replaceText(box, QStringLiteral("3"));
            for (const int key : {Qt::Key_Return, Qt::Key_Down, Qt::Key_Up, Qt::Key_Return}) {
                pressKey(box, key);
                EXPECT_EQ(QApplication::focusWidget(), box) << key;
            }
            EXPECT_EQ(static_cast<TRealEdit*>(box)->text(), QStringLiteral("3"));
        }
        for (QWidget* box : c.movesOn) {
            SCOPED_TRACE(box->objectName().toStdString());
            bringIntoView(box);
            focus(box);
            pressKey(box, Qt::Key_Return);
            EXPECT_NE(QApplication::focusWidget(), box);
        }
    }
}

// Outside the receipts a number box is left by Enter as any box: the purchase item's price ("Custo
// Unitário", "Custo") moves on to "Qtde:".
TEST_F(PurchaseKeys, EnterLeavesThePurchaseItemsPrice) {
    for (const PurchaseWindowCase& c : purchaseWindows()) {
        SCOPED_TRACE(c.window);
        std::unique_ptr<purchasing_stock::PurchaseWindow> w = newDocument(c);
        startItem(*w, c);
        ASSERT_EQ(QApplication::focusWidget(), w->RealEdit1);
        replaceText(w->RealEdit1, QStringLiteral("15"));
        pressKey(w->RealEdit1, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), w->RealEdit2);
        EXPECT_EQ(w->RealEdit1->text().trimmed(), QStringLiteral("15,00"));
    }
}

// A letter pressed from the box whose exit refuses the item presses nothing, as a click would not:
// a first item confirmed with "OK", a second typed with 0 in its last measure ("Altura" of a slab,
// "Qtde:" of a product) and Alt+G. Leaving the box says "Quantidade Invalida" and puts the cursor
// in "Qtde:"; "&Gravar" is not pressed: nothing is stored and the document is still being edited.
TEST_F(PurchaseKeys, ALetterFromAMeasureItsExitRefusesSavesNothing) {
    for (const PurchaseWindowCase& c : purchaseWindows()) {
        SCOPED_TRACE(c.window);
        const int documents = countWhere(QStringLiteral("ENTRADA"), QStringLiteral("1 = 1"));
        std::unique_ptr<purchasing_stock::PurchaseWindow> w = newDocument(c);
        // The item as typed, its last box left by the letter or by Tab.
        auto typeItem = [&](const QString& last, std::function<void(QWidget*)> leave) {
            startItem(*w, c);
            replaceText(w->RealEdit1, QStringLiteral("100"));
            if (c.slab) {
                replaceText(w->RealEdit2, QStringLiteral("2"));
                replaceText(w->RealEdit9, QStringLiteral("3"));
            }
            TRealEdit* lastBox = c.slab ? w->RealEdit10 : w->RealEdit2;
            replaceText(lastBox, last);
            leave(lastBox);
        };
        typeItem(QStringLiteral("2"), [](QWidget* box) { pressKey(box, Qt::Key_Tab); });
        click(w->BitBtn3);   // "OK"
        ASSERT_TRUE(w->BitBtn6->isEnabled());

        scripted.messages().expectMessage(QStringLiteral("Quantidade Invalida"));
        typeItem(QStringLiteral("0"), [](QWidget* box) { pressAltLetter(box, QLatin1Char('g')); });
        scripted.verify();
        EXPECT_EQ(QApplication::focusWidget(), w->RealEdit2);
        EXPECT_EQ(countWhere(QStringLiteral("ENTRADA"), QStringLiteral("1 = 1")), documents) << "\"&Gravar\" was pressed";
        EXPECT_TRUE(w->BitBtn6->isEnabled()) << "the document is no longer being edited";
    }
}

// A save refused for its supplier or its date puts the focus where the user mends it: the
// supplier's search (its boxes are written by the search only), or the date.
TEST_F(PurchaseKeys, ASaveRefusedForItsSupplierOrDateLeavesTheFocusWhereItIsMended) {
    TF_Entrada w;
    activate(&w);
    closeSearch(QStringLiteral("F_Pesqford"));
    click(w.BitBtn4);
    activate(&w);
    focus(w.Edit4);
    scripted.messages().expectMessage(QStringLiteral("Escolha o fornecedor do documento."));
    click(w.BitBtn6);
    scripted.verify();
    EXPECT_EQ(QApplication::focusWidget(), w.SpeedButton1);

    chooseInSearch(QStringLiteral("F_Pesqford"), QStringLiteral("CODIGO"), supplier);
    pressKey(w.SpeedButton1, Qt::Key_Space);
    activate(&w);
    replaceText(w.MaskEdit1, QStringLiteral("31022026"));
    focus(w.Edit4);
    scripted.messages().expectMessage(QStringLiteral("Data do Orçamento inválida."));
    click(w.BitBtn6);
    scripted.verify();
    EXPECT_EQ(QApplication::focusWidget(), w.MaskEdit1);
    EXPECT_EQ(committedCount(QStringLiteral("ENTRADA")), 2);   // the two orders of the fixture only
}

// A click, a column entered or a key let go in the order's grid shows its receipt again in "Data
// da Entrada:" and "N. da Nota:"; the slab receipt reads the order's batches again too.
TEST_F(PurchaseKeys, TheOrdersGridShowsItsReceiptOnAClickAColumnAndAKeyLetGo) {
    for (const int order : {slabOrder, productOrder})
        t.exec(QStringLiteral("UPDATE ENTRADA SET N_NOTA = 'NF-9' WHERE CODIGO = %1").arg(order));
    TF_Entrad slabs(slabOrder);
    TF_Entra products(productOrder);
    const struct {
        const char* window;
        ui::Form* form;
        ui::DbGrid* grid;
        ui::MaskEdit* date;
        ui::Edit* invoice;
    } windows[] = {
        {"slabs", &slabs, slabs.EvDBGrid3D1, slabs.MaskEdit1, slabs.Edit1},
        {"products", &products, products.EvDBGrid3D1, products.MaskEdit1, products.Edit1},
    };
    const struct {
        const char* how;
        std::function<void(ui::DbGrid*)> takeUp;
    } ways[] = {
        {"a click", [](ui::DbGrid* g) { clickRow(g, 0, 2); }},
        {"a column entered", [](ui::DbGrid* g) { g->setCurrentIndex(g->model()->index(0, 4)); }},
        {"a key let go", [](ui::DbGrid* g) { pressKey(g, Qt::Key_Home); }},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.window);
        activate(w.form);
        EXPECT_EQ(w.date->text(), QStringLiteral("10/05/2024"));
        EXPECT_EQ(w.invoice->text(), QStringLiteral("NF-9"));
        for (const auto& way : ways) {
            SCOPED_TRACE(way.how);
            replaceText(w.date, QStringLiteral("01012020"));
            replaceText(w.invoice, QStringLiteral("OUTRA"));
            focus(w.grid);
            way.takeUp(w.grid);
            EXPECT_EQ(w.date->text(), QStringLiteral("10/05/2024"));
            EXPECT_EQ(w.invoice->text(), QStringLiteral("NF-9"));
        }
    }
    // A batch received at another workstation shows once the order is taken up again.
    addRowWithKey(QStringLiteral("CONCHAPA"),
                  {{QStringLiteral("ENTRADA"), slabOrder}, {QStringLiteral("CODPRO"), granite}, {QStringLiteral("NCHAPA"), 2},
                   {QStringLiteral("LOTE"), QStringLiteral("8")}},
                  QStringLiteral("CODIGO"), QStringLiteral("GEN_CONCHAPA_ID"));
    EXPECT_EQ(slabs.EvDBGrid3D2->model()->rowCount(), 0);
    clickRow(slabs.EvDBGrid3D1, 0);
    EXPECT_EQ(slabs.EvDBGrid3D2->model()->rowCount(), 1);
}
