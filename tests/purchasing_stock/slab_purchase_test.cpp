// The slab purchase window as a user works it: a quote written, approved, converted, printed and
// deleted, each step with and without its right; saves refused or failing midway; altering.

#include "PurchaseFixture.h"

#include "platform/db/Query.h"
#include "platform/report/PageModel.h"
#include "platform/report/Preview.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "purchasing_stock/U_Entrada.h"
#include "purchasing_stock/U_Entradad.h"
#include "purchasing_stock/U_Pesqentrad.h"
#include "shell/TREdit.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <utility>

#include "support/QStringPrinter.h"

using namespace testsupport;
using ui::Button;

namespace {

// The refusal for approving (right 54) and deleting (right 125). Converting without right 55
// answers with another text, written out in its test.
const QString kRefusal = QStringLiteral("Usuário Não Autorizado..., Acesso Negado...");

// Drives the window as a user would: startDocument() opens a new document, addSlabs() or
// typeSlabs() fills an item, saveTheItem() stores it, and findDocument() loads it again. Results
// are read from the window's boxes and from the committed rows, so what is shown and what is
// stored are checked apart.
class SlabPurchase : public purchasetest::PurchaseFixture {
protected:
    void SetUp() override {
        supplier = addSupplier(QStringLiteral("PEDREIRA SUL"));
        material = addMaterial(QStringLiteral("GRANITO PRETO"), 80, QStringLiteral("GP-01"));
        // The window is held by a pointer so that a test can replace it, as the one about the
        // order option does after changing the parameters.
        w = std::make_unique<TF_Entradad>();
        activate(w.get());
    }
    void TearDown() override { w.reset(); }

    // "&Incluir" with the supplier chosen in its search.
    void startDocument() {
        // The answer to a search is arranged before the click that opens it; the same holds for
        // messages and confirmations throughout these tests.
        chooseInSearch(QStringLiteral("F_Pesqforc"), QStringLiteral("CODIGO"), supplier);
        click(w->BitBtn4);
    }
    // "+ Item", the measures typed and "OK".
    void addSlabs(double qtde, double comp, double altura, double price) {
        chooseInSearch(QStringLiteral("F_Pesqmatfd"), QStringLiteral("CODIGO"), material);
        click(w->BitBtn1);
        // The values go in after "+ Item", because that click fills the price and a quantity of 1
        // by itself. SetValue() does not leave a box as a user does, so measuresLeft() is called
        // by hand before "OK".
        w->RealEdit1->SetValue(price);
        w->RealEdit2->SetValue(qtde);
        w->RealEdit9->SetValue(comp);
        w->RealEdit10->SetValue(altura);
        w->measuresLeft();
        click(w->BitBtn3);
    }
    // "+ Item" with the material chosen, its price and measures typed, each box left by Tab as a
    // user leaves it (leaving "Altura" computes "Total").
    void typeSlabs(const QString& qtde, const QString& comp, const QString& altura) {
        // Goes through real text and key presses, so the rounding of each box is part of what is
        // tested. It stops before "OK", which lets a test read "Total" as it stands at that
        // moment.
        chooseInSearch(QStringLiteral("F_Pesqmatfd"), QStringLiteral("CODIGO"), material);
        click(w->BitBtn1);
        replaceText(w->RealEdit1, QStringLiteral("100"));
        pressKey(w->RealEdit1, Qt::Key_Tab);
        // The height comes last, since leaving it computes the total from the quantity and the
        // length already in their boxes.
        for (TRealEdit* box : {w->RealEdit2, w->RealEdit9, w->RealEdit10}) {
            replaceText(box, box == w->RealEdit2 ? qtde : box == w->RealEdit9 ? comp : altura);
            pressKey(box, Qt::Key_Tab);
        }
    }
    // "&Gravar" of a document of one item: its number and its item as committed.
    std::pair<int, QVariantMap> saveTheItem() {
        click(w->BitBtn6);   // "&Gravar"
        const int code = w->currentCode();
        // A method that returns a value cannot use ASSERT. With no item stored, value(0) gives an
        // empty map, so the caller's comparison fails instead of reading past the list.
        EXPECT_GT(code, 0);
        const QList<QVariantMap> items = committedItems(code);
        EXPECT_EQ(items.size(), 1);
        return {code, items.value(0)};
    }
    // "&Pesquisa" choosing the document among those of the state (see chooseDocument).
    void findDocument(int code, int state = 0) {
        // The tests pass 0 for a quote not yet approved, 2 for an approved one and 3 for an order,
        // settled or not. A document has to be looked for under its current state, so the number
        // changes as the document moves on.
        chooseDocument(QStringLiteral("F_Pesqentrad"), code, state);
        click(w->BitBtn8);
    }
    // A NULL column and a missing document both come back as an empty string. Where the difference
    // matters, the tests ask isNull() or isEmpty() on the committed row instead.
    QString column(int code, const char* name) { return committedDocument(code).value(QString::fromLatin1(name)).toString(); }

    int supplier = 0;
    int material = 0;
    std::unique_ptr<TF_Entradad> w;
};

} // namespace

TEST_F(SlabPurchase, EachStepShowsTheDocumentAsStoredAndOpensTheNextWithoutASearch) {
    startDocument();
    addSlabs(2, 3, 2, 100);
    click(w->BitBtn6);   // "&Gravar"
    const int code = w->currentCode();
    ASSERT_GT(code, 0);
    // For each state, next is the button that must be open and done the one that must be closed.
    // In the first row the closed one is the conversion, which is not possible yet because the
    // quote is not approved.
    const struct {
        const char* status;
        QPushButton* next;
        QPushButton* done;
    } steps[] = {{"ORÇAMENTO", w->BitBtn9, w->BitBtn12},
                 {"ORÇAMENTO APROVADO", w->BitBtn12, w->BitBtn9},
                 {"PEDIDO", w->BitBtn11, w->BitBtn12}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.status);
        EXPECT_EQ(w->Label3->text(), QString::fromUtf8(step.status));
        EXPECT_EQ(w->Edit1->text(), QString::number(code));
        // 2 slabs of 3 x 2 at 100 are 12 m² and 1200, and no step may change that total.
        EXPECT_DOUBLE_EQ(w->RealEdit8->Value(), 1200.0);
        EXPECT_TRUE(step.next->isEnabled());
        EXPECT_FALSE(step.done->isEnabled());
        // Each round ends by pressing the button that leads to the next row. The document is not
        // searched for in between, so the next round checks what the window shows by itself. In
        // the last row receiving is only checked to be open, not started.
        if (step.next == w->BitBtn9) {
            scripted.messages().expectConfirmation(QStringLiteral("Confirma a aprovação deste orçamento?"), Button::Yes);
            click(w->BitBtn9);
        } else if (step.next == w->BitBtn12) {
            scripted.messages().expectConfirmation(QStringLiteral("Confirma converter este orçamento em pedido?"), Button::Yes);
            click(w->BitBtn12);
        }
    }
    EXPECT_EQ(column(code, "TIPO"), QStringLiteral("2"));
}

TEST_F(SlabPurchase, AQuoteIsWrittenApprovedConvertedPrintedAndDeletedEachWithItsRight) {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Manutenção do Orçamento/Pedido de Compra - [CHAPAS]"));
    EXPECT_FALSE(w->BitBtn6->isEnabled());
    startDocument();
    EXPECT_EQ(w->Edit2->text(), QString::number(supplier));
    EXPECT_EQ(w->Edit3->text(), QStringLiteral("PEDREIRA SUL"));
    // Mode "1" is a new document being written, "2" one being altered, and an empty mode neither
    // of them.
    EXPECT_EQ(w->Modo(), QStringLiteral("1"));

    chooseInSearch(QStringLiteral("F_Pesqmatfd"), QStringLiteral("CODIGO"), material);
    click(w->BitBtn1);
    EXPECT_EQ(w->Edit6->text(), QStringLiteral("GRANITO PRETO"));
    EXPECT_DOUBLE_EQ(w->RealEdit1->Value(), 80.0);   // never bought from this supplier: the cost
    EXPECT_DOUBLE_EQ(w->RealEdit2->Value(), 1.0);
    w->RealEdit1->SetValue(100);
    w->RealEdit2->SetValue(2);
    // A length of 0 must be refused as soon as the measures are left. With the length corrected to
    // 3, the same call gives 2 x 3 x 2 = 12 m², which at 100 makes the 1200 below.
    w->RealEdit9->SetValue(0);
    w->RealEdit10->SetValue(2);
    scripted.messages().expectMessage(QStringLiteral("Quantidade Invalida"));
    w->measuresLeft();
    w->RealEdit9->SetValue(3);
    w->measuresLeft();
    EXPECT_DOUBLE_EQ(w->RealEdit11->Value(), 12.0);
    click(w->BitBtn3);
    EXPECT_DOUBLE_EQ(w->RealEdit8->Value(), 1200.0);
    EXPECT_DOUBLE_EQ(w->RealEdit4->Value(), 1200.0);
    w->Edit4->setText(QStringLiteral("30/60 DIAS"));

    click(w->BitBtn6);
    const int code = w->currentCode();
    ASSERT_GT(code, 0);
    EXPECT_EQ(w->Edit1->text(), QString::number(code));
    EXPECT_EQ(column(code, "TIPO"), QStringLiteral("1"));
    // These two are checked with isNull() because column() would return the same empty string for
    // a stored empty value.
    EXPECT_TRUE(committedDocument(code).value(QStringLiteral("ID")).isNull());
    EXPECT_TRUE(committedDocument(code).value(QStringLiteral("N_ENTRADA")).isNull());
    EXPECT_EQ(column(code, "USUARIO"), QStringLiteral("OPERADOR"));
    EXPECT_EQ(column(code, "PRAZO_PGTO"), QStringLiteral("30/60 DIAS"));
    const QList<QVariantMap> items = committedItems(code);
    ASSERT_EQ(items.size(), 1);
    EXPECT_DOUBLE_EQ(items[0].value(QStringLiteral("QTDE_M2")).toDouble(), 12.0);
    EXPECT_EQ(items[0].value(QStringLiteral("PLCON_D")).toString(),
              QStringLiteral("COMPRA DE MATERIA-PRIMA PARA REVENDA E PRODUCAO PROPRIA"));   // whole, through the work rows
    EXPECT_EQ(items[0].value(QStringLiteral("N_FABRICANTE")).toString(), QStringLiteral("GP-01"));

    // Approve: right 54.
    findDocument(code);
    EXPECT_EQ(w->Label3->text(), QStringLiteral("ORÇAMENTO"));
    EXPECT_DOUBLE_EQ(w->RealEdit8->Value(), 1200.0);
    ASSERT_TRUE(w->BitBtn9->isEnabled());
    EXPECT_FALSE(w->BitBtn12->isEnabled());
    // No confirmation is arranged here, only the refusal, so the right has to be checked before
    // the question is asked. The column still being NULL shows that nothing was written.
    denyPositions({54});
    scripted.messages().expectMessage(kRefusal);
    click(w->BitBtn9);
    EXPECT_TRUE(committedDocument(code).value(QStringLiteral("APROVADO")).isNull());
    grantAll();
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a aprovação deste orçamento?"), Button::Yes);
    click(w->BitBtn9);
    EXPECT_EQ(column(code, "APROVADO"), QStringLiteral("OK"));
    EXPECT_EQ(column(code, "APROVADOR"), QStringLiteral("OPERADOR"));
    EXPECT_FALSE(w->BitBtn9->isEnabled());

    // Convert: right 55, the items of this document only.
    const int other = addDocument(false, QStringLiteral("1"), QStringLiteral("OK"), supplier);
    addItem(other, material, 1, 10, 1, 1, supplier);
    // The document has been approved, so the search now finds it under state 2, and under 3 once
    // it is an order.
    findDocument(code, 2);
    EXPECT_EQ(w->Label3->text(), QStringLiteral("ORÇAMENTO APROVADO"));
    ASSERT_TRUE(w->BitBtn12->isEnabled());
    denyPositions({55});
    scripted.messages().expectMessage(QStringLiteral("Usuario Não Autorizado"));
    click(w->BitBtn12);
    EXPECT_EQ(column(code, "TIPO"), QStringLiteral("1"));
    grantAll();
    scripted.messages().expectConfirmation(QStringLiteral("Confirma converter este orçamento em pedido?"), Button::Yes);
    click(w->BitBtn12);
    EXPECT_EQ(column(code, "TIPO"), QStringLiteral("2"));
    // TIPO is kept in the document and in each of its items, and the conversion has to change
    // both.
    EXPECT_EQ(committedItems(code)[0].value(QStringLiteral("TIPO")).toString(), QStringLiteral("2"));
    EXPECT_EQ(committedItems(other)[0].value(QStringLiteral("TIPO")).toString(), QStringLiteral("1"));

    // Print: the page model of the preview.
    findDocument(code, 3);
    EXPECT_EQ(w->Label3->text(), QStringLiteral("PEDIDO"));
    EXPECT_TRUE(w->BitBtn11->isEnabled());
    report::Document doc;
    // The document is copied out of the dialog, which no longer exists when the checks below run.
    scripted.modal().expect(QStringLiteral("ReportPreview"),
                            [&doc](QDialog& d) { doc = dynamic_cast<report::PreviewDialog&>(d).document(); });
    click(w->BitBtn19);
    ASSERT_EQ(doc.pageCount(), 1);
    const report::Page& page = doc.pages[0];
    EXPECT_EQ(page.find(QStringLiteral("QRLabelTitulo"))->text(), QStringLiteral("PEDIDO - N. %1").arg(code));
    EXPECT_EQ(page.find(QStringLiteral("QRLabelFornecedor"))->text(), QStringLiteral("Fornecedor: %1 - PEDREIRA SUL").arg(supplier));
    EXPECT_EQ(page.find(QStringLiteral("QRLabelQtde"))->text(), QStringLiteral("2,00"));
    EXPECT_EQ(page.find(QStringLiteral("QRLabelUnit"))->text(), QStringLiteral("100,00"));
    EXPECT_EQ(page.find(QStringLiteral("QRLabelTotal"))->text(), QStringLiteral("1.200,00"));
    EXPECT_EQ(page.find(QStringLiteral("QRLabelTotalGeral"))->text(), QStringLiteral("1.200,00"));
    EXPECT_EQ(page.find(QStringLiteral("QRLabelElaborador"))->text(), QStringLiteral("Elaborador por: OPERADOR"));
    // The name in this line is that of the user who approved the quote, stored in APROVADOR by the
    // earlier step.
    EXPECT_EQ(page.find(QStringLiteral("QRLabelAutorizado"))->text(), QStringLiteral("Autorizado por: OPERADOR"));

    // Delete: right 125.
    EXPECT_TRUE(w->BitBtn5->isEnabled());
    denyPositions({125});
    scripted.messages().expectMessage(kRefusal);
    click(w->BitBtn5);
    EXPECT_FALSE(committedDocument(code).isEmpty());
    grantAll();
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a exclusão?"), Button::Yes);
    click(w->BitBtn5);
    EXPECT_TRUE(committedDocument(code).isEmpty());
    EXPECT_TRUE(committedItems(code).isEmpty());
    // After the deletion the window is empty as well: no item rows and no current document, so a
    // following step cannot act on the deleted one.
    EXPECT_EQ(w->tMovEntrada1().recordCount(), 0);
    EXPECT_EQ(w->currentCode(), 0);
}

// "Total" shows on leaving "Altura" the area "OK" stores, each measure as its box shows it: 3 slabs
// of 2,85 × 1,93 at 100,00 show 16,50 m² and the products total 1.650,00, and the document found
// again totals the same (not 1.650,15); 2 slabs of 3,125 × 1,875 are 2 of 3,13 × 1,88, 11,77 m²
// (11,74 with the height read as typed, 11,72 with both); 2,006 slabs of 1,204 × 1,004 are 2,01 of
// 1,20 × 1,00, 2,41 m² (2,42 as typed).
TEST_F(SlabPurchase, TheAreaIsStoredAsTheWindowShowsItSoTheDocumentFoundAgainTotalsTheSame) {
    // With a price of 100, each hundredth of a square metre is worth 1,00 in the products total,
    // so an area stored with more decimals than shown becomes visible there: 16,5015 would give
    // 1.650,15.
    const struct {
        QString qtde, comp, altura;
        QString total, products;
        double stored;
    } cases[] = {
        {QStringLiteral("3"), QStringLiteral("2,85"), QStringLiteral("1,93"), QStringLiteral("16,50"),
         QStringLiteral("1.650,00"), 16.5},
        {QStringLiteral("2"), QStringLiteral("3,125"), QStringLiteral("1,875"), QStringLiteral("11,77"),
         QStringLiteral("1.177,00"), 11.77},
        {QStringLiteral("2,006"), QStringLiteral("1,204"), QStringLiteral("1,004"), QStringLiteral("2,41"),
         QStringLiteral("241,00"), 2.41},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.comp.toStdString() + " x " + c.altura.toStdString());
        startDocument();
        typeSlabs(c.qtde, c.comp, c.altura);
        // The total is read at three moments: after Tab, after "OK", and through the products
        // total once the document is loaded again. The first two come from the typed measures, the
        // last from the stored row.
        EXPECT_EQ(w->RealEdit11->text().trimmed(), c.total);
        click(w->BitBtn3);
        EXPECT_EQ(w->RealEdit11->text().trimmed(), c.total);
        EXPECT_EQ(w->RealEdit8->text().trimmed(), c.products);
        const auto [code, item] = saveTheItem();
        EXPECT_DOUBLE_EQ(item.value(QStringLiteral("QTDE_M2")).toDouble(), c.stored);
        findDocument(code);
        // Compared as text, since the point is what the user reads; a comparison of numbers would
        // let a different rounding in the box pass unnoticed or fail for digits not shown.
        EXPECT_EQ(w->RealEdit8->text().trimmed(), c.products);
        EXPECT_EQ(w->RealEdit4->text().trimmed(), c.products);
    }
}

// A measure changed after "Total" was shown: leaving the box that changed shows the "Total" that
// "OK" stores, whichever box it is. 2 slabs of 3,00 × 2,00 show 12,00 m²; the slabs typed again as
// 3, or the length as 2,505, and the box left: "Total" shows 18,00 (3 × 3,00 × 2,00) and 10,04 m²
// (2 × 2,51 × 2,00) before "OK", which stores them.
TEST_F(SlabPurchase, AMeasureChangedAfterTheTotalShowsTheTotalOkStoresOnceItsBoxIsLeft) {
    // The height is not in the table because typeSlabs() leaves it last and so already checks that
    // case. Each entry picks its box from the window it is given.
    const struct {
        const char* what;
        std::function<TRealEdit*(TF_Entradad&)> box;
        QString typed;
        QString total;
        double stored;
    } cases[] = {
        {"the slabs", [](TF_Entradad& e) { return e.RealEdit2; }, QStringLiteral("3"), QStringLiteral("18,00"), 18},
        {"the length", [](TF_Entradad& e) { return e.RealEdit9; }, QStringLiteral("2,505"), QStringLiteral("10,04"), 10.04},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startDocument();
        typeSlabs(QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("2"));
        ASSERT_EQ(w->RealEdit11->text().trimmed(), QStringLiteral("12,00"));
        TRealEdit* changed = c.box(*w);
        // Only this one box is typed in and left; the height is not visited again. The new total
        // therefore has to come from leaving the changed box: 2,505 becomes 2,51 and 2 x 2,51 x
        // 2,00 gives 10,04.
        replaceText(changed, c.typed);
        pressKey(changed, Qt::Key_Tab);
        EXPECT_EQ(w->RealEdit11->text().trimmed(), c.total) << "\"Total\" once the changed box was left";
        click(w->BitBtn3);
        EXPECT_EQ(w->RealEdit11->text().trimmed(), c.total);
        EXPECT_DOUBLE_EQ(saveTheItem().second.value(QStringLiteral("QTDE_M2")).toDouble(), c.stored);
    }
}

// From "Qtde:" Tab goes through the rest of the item's boxes to "OK", in both purchase windows,
// and Space there confirms the item.
TEST_F(SlabPurchase, TabFromTheQuantityReachesOkThroughTheItemsBoxes) {
    const int product = addMaterial(QStringLiteral("COLA PARA GRANITO"), 12, QStringLiteral("CL-9"), QStringLiteral("UN"));
    // The same walk runs on both windows through their common base class. They differ in their
    // supplier and material searches and in the material chosen. An ASSERT failing in here ends
    // only this walk, and the other window is still tried.
    auto item = [&](purchasing_stock::PurchaseWindow& window, const QString& supplierSearch, const QString& materialSearch,
                    int chosen) {
        activate(&window);
        chooseInSearch(supplierSearch, QStringLiteral("CODIGO"), supplier);
        click(window.BitBtn4);
        chooseInSearch(materialSearch, QStringLiteral("CODIGO"), chosen);
        click(window.BitBtn1);
        // The search took the activation with it, and focusWidget() only reports a widget of the
        // active window.
        activate(&window);   // back from the search
        ASSERT_EQ(QApplication::focusWidget(), window.RealEdit1);
        pressKey(window.RealEdit1, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), window.RealEdit2);   // "Qtde:"
        const QList<QWidget*> itemBoxes{window.RealEdit9, window.RealEdit10, window.RealEdit11, window.Edit7};
        // Five presses are enough for the quantity and the four boxes after it. A window may skip
        // some of them and reach "OK" sooner, but focus on anything else fails at the check below.
        for (int press = 0; press < 5 && QApplication::focusWidget() != window.BitBtn3; ++press) {
            QWidget* from = QApplication::focusWidget();
            ASSERT_TRUE(from == window.RealEdit2 || itemBoxes.contains(from)) << from->objectName().toStdString();
            // Length and height need a value, since a total of 0 would make the last check of the
            // walk fail.
            if (from == window.RealEdit9 || from == window.RealEdit10)
                replaceText(from, QStringLiteral("2"));
            pressKey(from, Qt::Key_Tab);
        }
        ASSERT_EQ(QApplication::focusWidget(), window.BitBtn3);
        // Space is what presses a focused button in Qt, so the item is confirmed without the
        // mouse.
        QTest::keyClick(window.BitBtn3, Qt::Key_Space);
        EXPECT_GT(window.RealEdit8->Value(), 0);   // the item confirmed
    };
    item(*w, QStringLiteral("F_Pesqforc"), QStringLiteral("F_Pesqmatfd"), material);
    TF_Entrada products;
    item(products, QStringLiteral("F_Pesqford"), QStringLiteral("F_Pesqmatf"), product);
}

TEST_F(SlabPurchase, ASaveWithoutItemsIsRefusedAndWritesNothing) {
    startDocument();
    // The refusal has to come before the document row is inserted, which the count of 0 below
    // confirms.
    scripted.messages().expectMessage(QStringLiteral("Não possui itens a serem incluidos"));
    click(w->BitBtn6);
    EXPECT_EQ(committedCount(QStringLiteral("ENTRADA")), 0);
    EXPECT_EQ(w->Modo(), QStringLiteral("1"));   // the user goes on writing the document
    EXPECT_TRUE(w->BitBtn6->isEnabled());
}

TEST_F(SlabPurchase, ANewDocumentGoesStraightToOrderOnlyWhenTheOptionIsOnAndTheUserSaysYes) {
    struct Case {
        const char* controle;
        Button answer;   // None: no question
        const char* tipo;
    };
    // The two option strings differ only in the fourth character, so that one alone decides
    // whether the question appears.
    const Case cases[] = {{"CFFV", Button::Yes, "2"}, {"CFFV", Button::No, "1"}, {"CFFF", Button::None, "1"}};
    for (const Case& c : cases) {
        setControle(QString::fromLatin1(c.controle));
        // The window is built anew after the parameters were changed, so it opens with the option
        // of this case already in place.
        w = std::make_unique<TF_Entradad>();
        activate(w.get());
        startDocument();
        addSlabs(1, 2, 1, 50);
        if (c.answer != Button::None)
            scripted.messages().expectConfirmation(QStringLiteral("Gravar este oçamento, já convertido em pedido?"), c.answer);
        click(w->BitBtn6);
        const int code = w->currentCode();
        ASSERT_GT(code, 0) << c.controle;
        EXPECT_EQ(column(code, "TIPO"), QString::fromLatin1(c.tipo)) << c.controle;
        EXPECT_EQ(committedItems(code)[0].value(QStringLiteral("TIPO")).toString(), QString::fromLatin1(c.tipo));
        const bool order = QLatin1String(c.tipo) == QLatin1String("2");
        // Saying yes also approves: the new order carries OK and the user's name without the
        // separate approval step. In the other two cases both columns come back empty.
        EXPECT_EQ(column(code, "APROVADO"), order ? QStringLiteral("OK") : QString());
        EXPECT_EQ(column(code, "APROVADOR"), order ? QStringLiteral("OPERADOR") : QString());
        scripted.verify();
    }
}

TEST_F(SlabPurchase, AnOrderIsNotAlteredAndAnApprovedQuoteStaysApprovedWhenAltered) {
    const int order = addDocument(false, QStringLiteral("2"), QStringLiteral("OK"), supplier, QStringLiteral("PEDREIRA SUL"));
    addItem(order, material, 1, 10, 1, 1, supplier);
    // An order can be found and opened like a quote; it is "Alterar" that refuses it, and the mode
    // stays empty because altering never begins.
    findDocument(order, 3);
    scripted.messages().expectMessage(QStringLiteral("Trata-se de Pedido, não pode ser alterado"));
    click(w->Bt_Alterar);
    EXPECT_TRUE(w->Modo().isEmpty());

    const int quote = addDocument(false, QStringLiteral("1"), QStringLiteral("OK"), supplier, QStringLiteral("PEDREIRA SUL"));
    addItem(quote, material, 2, 100, 3, 2, supplier);
    addItem(quote, material, 1, 50, 2, 1, supplier);
    findDocument(quote, 2);
    EXPECT_DOUBLE_EQ(w->RealEdit8->Value(), 1300.0);   // 2 × 3 × 2 × 100 + 1 × 2 × 1 × 50
    click(w->Bt_Alterar);
    EXPECT_EQ(w->Modo(), QStringLiteral("2"));
    EXPECT_FALSE(w->BitBtn2->isEnabled());
    // The cursor is placed on the first item, the one worth 1200, so it is the one "- Item"
    // removes. What remains is 1 x 2 x 1 x 50 = 100.
    w->tMovEntrada1().first();
    w->DBGrid1Click();   // a click on the grid opens "- Item" while altering
    ASSERT_TRUE(w->BitBtn2->isEnabled());
    click(w->BitBtn2);
    EXPECT_DOUBLE_EQ(w->RealEdit8->Value(), 100.0);
    click(w->BitBtn6);
    EXPECT_EQ(column(quote, "APROVADO"), QStringLiteral("OK"));
    EXPECT_EQ(column(quote, "TIPO"), QStringLiteral("1"));
    EXPECT_EQ(committedDocument(quote).value(QStringLiteral("N_ENTRADA")).toInt(), quote);
    ASSERT_EQ(committedItems(quote).size(), 1);
    // The price of 50 tells that the remaining row is the second item and not the first, which was
    // at 100.
    EXPECT_DOUBLE_EQ(committedItems(quote)[0].value(QStringLiteral("VALOR")).toDouble(), 50.0);
}

TEST_F(SlabPurchase, ASaveFailingMidwayLeavesNothingAndKeepsWhatWasTyped) {
    t.exec(QStringLiteral("CREATE EXCEPTION E_ITEM_RECUSADO 'Item recusado'"));
    // The trigger refuses an item with a quantity of 7 and lets others through. The failure thus
    // comes after the document and its first item were written, and the counts of 0 show that
    // these were rolled back with it.
    t.exec(QStringLiteral("CREATE TRIGGER T_ENTRADA1_FALHA FOR ENTRADA1 BEFORE INSERT AS BEGIN "
                          "IF (NEW.QTDE = 7) THEN EXCEPTION E_ITEM_RECUSADO; END"));
    startDocument();
    addSlabs(1, 2, 1, 50);
    addSlabs(7, 2, 1, 50);   // the second item is refused by the database
    scripted.messages().expectError(QStringLiteral("Houve erro na gravação!"));
    click(w->BitBtn6);
    EXPECT_EQ(committedCount(QStringLiteral("ENTRADA")), 0);
    EXPECT_EQ(committedCount(QStringLiteral("ENTRADA1")), 0);
    EXPECT_EQ(w->Modo(), QStringLiteral("1"));
    // Both items are still in the window, worth 1 x 2 x 1 x 50 = 100 and 7 x 2 x 1 x 50 = 700, so
    // the user can correct the document and save again.
    EXPECT_EQ(w->tMovEntrada1().recordCount(), 2);
    EXPECT_DOUBLE_EQ(w->RealEdit8->Value(), 800.0);
}

TEST_F(SlabPurchase, ReceivingTellsWhyAQuoteCannotBeReceived) {
    const int quote = addDocument(false, QStringLiteral("1"), {}, supplier);
    const int approved = addDocument(false, QStringLiteral("1"), QStringLiteral("OK"), supplier);
    const int settled = addDocument(false, QStringLiteral("2"), QStringLiteral("OK"), supplier);
    // CONFIRMACAO '1' is what makes an order a settled one. It is set directly in the table, so
    // the test does not have to go through a receipt.
    t.exec(QStringLiteral("UPDATE ENTRADA SET CONFIRMACAO = '1' WHERE CODIGO = %1").arg(settled));
    findDocument(quote);
    // The button is closed for a quote; its handler refuses by itself all the same.
    scripted.messages().expectMessage(QStringLiteral("Orçamento Não Aprovado"));
    // The handler is called directly because a click on a disabled button does nothing in Qt. The
    // three documents cover its refusals in turn: not approved, approved but not converted, and
    // already settled.
    w->BitBtn11Click();
    findDocument(approved, 2);
    scripted.messages().expectMessage(QStringLiteral("O Orçamento não foi convertido em pedido"));
    w->BitBtn11Click();
    findDocument(settled, 3);
    EXPECT_EQ(w->Label3->text(), QStringLiteral("PEDIDO LIQUIDADO"));
    // A settled order allows no further step: converting, approving, altering, deleting and
    // receiving are all closed.
    for (QPushButton* b : {w->BitBtn12, w->BitBtn9, w->Bt_Alterar, w->BitBtn5, w->BitBtn11})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    scripted.messages().expectMessage(QStringLiteral("Pedido Liquidado"));
    w->BitBtn11Click();
}
