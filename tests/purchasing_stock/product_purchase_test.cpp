// The product purchase window: an order with an occurrence, the supplier's open payables and
// occurrences shown when it is chosen, and an altered document that would lose all its items.

#include "PurchaseFixture.h"

#include "platform/db/Query.h"
#include "platform/report/PageModel.h"
#include "platform/report/Preview.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/Edit.h"
#include "platform/report/Painter.h"
#include "purchasing_stock/PurchasingWindows.h"
#include "purchasing_stock/U_Entrada.h"
#include "purchasing_stock/U_Entradad.h"
#include "shell/WindowRegistry.h"
#include "purchasing_stock/U_Pesqentrad.h"
#include "shell/TREdit.h"

#include <QDialog>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "support/QStringPrinter.h"

using namespace testsupport;
using ui::Button;

namespace {

// Seeds one supplier and one material, then opens the purchase window. Tests add payables,
// occurrences and documents of their own, and reach them through scripted searches.
class ProductPurchase : public purchasetest::PurchaseFixture {
protected:
    void SetUp() override {
        supplier = addSupplier(QStringLiteral("DISTRIBUIDORA CENTRO"));
        material = addMaterial(QStringLiteral("COLA PARA GRANITO"), 12, QStringLiteral("CL-9"), QStringLiteral("UN"));
        w = std::make_unique<TF_Entrada>();
        activate(w.get());
    }
    void TearDown() override { w.reset(); }

    // Scripts the search before the click that opens it, then has the window load the chosen
    // document. The state picks the radio button: 1 quotes, 2 approved quotes, 3 orders.
    void findDocument(int code, int state) {
        chooseDocument(QStringLiteral("F_Pesqentra"), code, state);
        click(w->BitBtn8);
    }
    // Adds a payable of the fixture's supplier. The tests use PC "0" for one still open and "1"
    // for a settled one. The supplier's code is stored as text here, but as a number in
    // addOccurrence.
    void addPayable(const QDate& due, const QString& pc) {
        addRowWithKey(QStringLiteral("CONTASP"),
                      {{QStringLiteral("CODFOR"), QString::number(supplier)}, {QStringLiteral("PRED"), due},
                       {QStringLiteral("PC"), pc}, {QStringLiteral("DEBIT"), 300.0}, {QStringLiteral("HIST"), QStringLiteral("NF 77")}},
                      QStringLiteral("CODIGO"), QStringLiteral("GEN_CONTASP_ID"));
    }
    // Adds an occurrence of the supplier. Document 0 stands for no document, and STATUS is left
    // out, so the occurrence counts as open.
    void addOccurrence(int document, const QString& text) {
        addRowWithKey(QStringLiteral("OCORRENCIAS"),
                      {{QStringLiteral("N_ENTRADA"), document}, {QStringLiteral("CODFOR"), supplier}, {QStringLiteral("TEXTO"), text}},
                      QStringLiteral("CODIGO"), QStringLiteral("GEN_OCORRENCIAS_ID"));
    }

    int supplier = 0;
    int material = 0;
    std::unique_ptr<TF_Entrada> w;
};

} // namespace

// Follows one order from the choice of supplier to the saved rows, its occurrence, the printout
// and the search list. Each stage relies on the state the one before left in the window.
TEST_F(ProductPurchase, AnOrderIsWrittenWithAnOccurrenceThatNeedsTheSavedDocument) {
    // The due date is counted from today, so the payable is overdue on whatever day the test runs.
    addPayable(QDate::currentDate().addDays(-3), QStringLiteral("0"));
    addOccurrence(0, QStringLiteral("ENTREGA ATRASADA NO ÚLTIMO PEDIDO"));
    setControle(QStringLiteral("CFFV"));
    // The window is opened again once the control value and the supplier's rows are stored. The
    // one from SetUp is destroyed when the new one takes its place.
    w = std::make_unique<TF_Entrada>();
    activate(w.get());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Manutenção de Orçamentos e Pedidos de Compra - [PRODUTOS]"));

    chooseInSearch(QStringLiteral("F_Pesqford"), QStringLiteral("CODIGO"), supplier);
    click(w->BitBtn4);
    EXPECT_TRUE(w->Panel4->isVisibleTo(w.get()));   // an unsettled payable due by the document's date
    EXPECT_EQ(w->Qy_Contasp().recordCount(), 1);
    EXPECT_TRUE(w->Panel5->isVisibleTo(w.get()));   // the supplier's open occurrence
    EXPECT_EQ(w->Qy_Ocorrencias().fieldByName(QStringLiteral("TEXTO")).asString(),
              QStringLiteral("ENTREGA ATRASADA NO ÚLTIMO PEDIDO"));

    // The document is not saved yet: an occurrence would belong to no document.
    scripted.messages().expectMessage(QStringLiteral("Grave o documento antes de registrar uma ocorrência."));
    click(w->BitBtn16);

    // The choice is scripted first, because the click on the next line opens the search.
    chooseInSearch(QStringLiteral("F_Pesqmatf"), QStringLiteral("CODIGO"), material);
    click(w->BitBtn1);
    EXPECT_DOUBLE_EQ(w->RealEdit1->Value(), 12.0);
    // The material brings its cost of 12 along. Replacing it by 10 shows that the typed price is
    // what counts: the total below is 30, not 36.
    w->RealEdit1->SetValue(10);
    w->RealEdit2->SetValue(3);
    // Called directly, once price and quantity are both set and before the item is added.
    w->measuresLeft();
    click(w->BitBtn3);
    EXPECT_DOUBLE_EQ(w->RealEdit8->Value(), 30.0);
    // Saving asks this question first. With the answer Yes the document is stored as an order,
    // which is the TIPO "2" checked further down.
    scripted.messages().expectConfirmation(QStringLiteral("Gravar este oçamento, já convertido em pedido?"), Button::Yes);
    click(w->BitBtn6);
    const int code = w->currentCode();
    // Everything after this looks rows up by the new code, so the test stops here if no document
    // was saved.
    ASSERT_GT(code, 0);
    // The document search lists the document's value as "Valor Total" shows it, and its quantity.
    EXPECT_DOUBLE_EQ(committedDocument(code).value(QStringLiteral("VALOR")).toDouble(), w->RealEdit4->Value());
    EXPECT_DOUBLE_EQ(committedDocument(code).value(QStringLiteral("VALOR")).toDouble(), 30.0);
    EXPECT_DOUBLE_EQ(committedDocument(code).value(QStringLiteral("QTDE")).toDouble(), 3.0);
    // ID "1" marks a product document, and the item checked below carries the same mark.
    EXPECT_EQ(committedDocument(code).value(QStringLiteral("ID")).toString(), QStringLiteral("1"));
    EXPECT_EQ(committedDocument(code).value(QStringLiteral("TIPO")).toString(), QStringLiteral("2"));
    const QList<QVariantMap> items = committedItems(code);
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].value(QStringLiteral("ID")).toString(), QStringLiteral("1"));
    // The item is counted in units, 3 of them, so its area stays null rather than zero.
    EXPECT_TRUE(items[0].value(QStringLiteral("QTDE_M2")).isNull());

    click(w->BitBtn18);   // "&Observações": the document's own occurrences, none yet
    EXPECT_TRUE(w->Panel5->isVisibleTo(w.get()));
    // The supplier's older occurrence belongs to document 0, so it no longer appears once the list
    // is limited to this document.
    EXPECT_EQ(w->Qy_Ocorrencias().recordCount(), 0);
    // The same button that was refused before now starts a new occurrence, because the document
    // has a code.
    click(w->BitBtn16);
    EXPECT_TRUE(w->BitBtn13->isEnabled());
    typeText(w->DBMemo1, QStringLiteral("Frete por conta do fornecedor"));
    click(w->BitBtn13);
    // The row must carry the document's code and the supplier's, and a null STATUS, which keeps it
    // among the open ones.
    EXPECT_EQ(countWhere(QStringLiteral("OCORRENCIAS"), QStringLiteral("N_ENTRADA = %1 AND STATUS IS NULL AND CODFOR = %2")
                                                            .arg(code)
                                                            .arg(supplier)),
              1);

    // The printout carries the document's first open occurrence and the product total.
    report::Document doc;
    // The handler copies the document out of the preview, so it can be examined after the dialog
    // has closed.
    scripted.modal().expect(QStringLiteral("ReportPreview"),
                            [&doc](QDialog& d) { doc = dynamic_cast<report::PreviewDialog&>(d).document(); });
    click(w->BitBtn19);
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.pages[0].find(QStringLiteral("QRLabelOcorrencia"))->text(), QStringLiteral("Frete por conta do fornecedor"));
    EXPECT_EQ(doc.pages[0].find(QStringLiteral("QRLabelTotal"))->text(), QStringLiteral("30,00"));

    // The search lists it with them.
    {
        TF_Pesqentra search;
        activate(&search);
        // The saved document is an order, so the list has to be switched to orders before it can
        // be found.
        click(search.RadioButton3);   // orders
        // Locating the document also moves the query to it, and currentRow() below then gives the
        // row to read in the grid's model.
        ASSERT_TRUE(search.Qy_MovEntrada().locate(QStringLiteral("CODIGO"), code));
        const QAbstractItemModel* listed = search.EvDBGrid3D1->model();
        const int row = search.Qy_MovEntrada().currentRow();
        EXPECT_EQ(listed->headerData(4, Qt::Horizontal).toString(), QStringLiteral("QTDE"));
        EXPECT_EQ(listed->index(row, 4).data().toString(), QStringLiteral("3,00"));
        EXPECT_EQ(listed->index(row, 6).data().toString(), QStringLiteral("30,00"));
        // The search was opened without being run as a modal dialog, so the test closes it itself.
        search.reject();
    }
}

// An occurrence stored before, on no document or another one, and altered while a document is
// shown, is saved on that document, as a new one is.
TEST_F(ProductPurchase, AnAlteredOccurrenceIsSavedOnTheDocumentShown) {
    // A quote with one item, so that a document of the same supplier is on screen when the
    // occurrence is altered.
    const int document = addDocument(true, QStringLiteral("1"), {}, supplier, QStringLiteral("DISTRIBUIDORA CENTRO"));
    addItem(document, material, 3, 10, 0, 0, supplier, true);
    // Starts on document 0, so finding it under the quote's code at the end proves that saving
    // moved it.
    addOccurrence(0, QStringLiteral("ENTREGA ATRASADA"));
    findDocument(document, 1);
    click(w->Bt_Alterar);
    chooseInSearch(QStringLiteral("F_Pesqford"), QStringLiteral("CODIGO"), supplier);
    click(w->SpeedButton1);   // the supplier again: its open occurrences are listed
    ASSERT_TRUE(w->Panel5->isVisibleTo(w.get()));
    ASSERT_EQ(w->Qy_Ocorrencias().recordCount(), 1);
    click(w->BitBtn15);   // "&Alterar"
    typeText(w->DBMemo1, QStringLiteral(" - COBRADO"));
    click(w->BitBtn13);   // "&Gravar"
    // Both words must be in one row: the typed text is added to the stored one, and a separate new
    // occurrence would not match.
    EXPECT_EQ(countWhere(QStringLiteral("OCORRENCIAS"),
                         QStringLiteral("N_ENTRADA = %1 AND TEXTO LIKE '%ATRASADA%' AND TEXTO LIKE '%COBRADO%'").arg(document)),
              1);
}

// Each payable misses one of the two conditions: the first is open but due in ten days, the second
// is overdue but settled. No occurrence is seeded, so the other panel has nothing to show either.
TEST_F(ProductPurchase, ASupplierWithoutPayablesOrOccurrencesHidesThePanels) {
    addPayable(QDate::currentDate().addDays(10), QStringLiteral("0"));   // not due yet
    addPayable(QDate::currentDate().addDays(-10), QStringLiteral("1"));  // settled
    chooseInSearch(QStringLiteral("F_Pesqford"), QStringLiteral("CODIGO"), supplier);
    click(w->BitBtn4);
    EXPECT_FALSE(w->Panel4->isVisibleTo(w.get()));
    EXPECT_FALSE(w->Panel5->isVisibleTo(w.get()));
}

// Removing items changes the window's working rows alone. The stored items must survive when
// saving is refused.
TEST_F(ProductPurchase, AnAlteredDocumentLeftWithoutItemsIsRefusedAndKeepsThem) {
    const int quote = addDocument(true, QStringLiteral("1"), {}, supplier, QStringLiteral("DISTRIBUIDORA CENTRO"));
    addItem(quote, material, 3, 10, 0, 0, supplier, true);
    addItem(quote, material, 1, 5, 0, 0, supplier, true);
    findDocument(quote, 1);
    // 3 x 10 + 1 x 5 = 35.
    EXPECT_DOUBLE_EQ(w->RealEdit8->Value(), 35.0);
    click(w->Bt_Alterar);
    // Each pass goes to the first row, selects it as a click in the grid would and removes it. The
    // next item is then the first, so two passes empty the list.
    for (int i = 0; i < 2; ++i) {
        w->tMovEntrada1().first();
        w->DBGrid1Click();
        click(w->BitBtn2);
    }
    EXPECT_EQ(w->tMovEntrada1().recordCount(), 0);
    EXPECT_DOUBLE_EQ(w->RealEdit8->Value(), 0.0);
    scripted.messages().expectMessage(QStringLiteral("Não possui itens a serem incluidos"));
    click(w->BitBtn6);
    // Read from the database, where both items are still stored although the window lists none.
    EXPECT_EQ(committedItems(quote).size(), 2);
    EXPECT_EQ(w->Modo(), QStringLiteral("2"));
}

// Creates both windows by their registered names, as a caller without access to their classes
// would, and checks the type and object name of each.
TEST_F(ProductPurchase, TheMainWindowOpensTheBuiltPurchaseWindows) {
    purchasing_stock::registerWindows();
    std::unique_ptr<QDialog> slab(shell::createWindow(QStringLiteral("TF_Entradad"), nullptr));
    std::unique_ptr<QDialog> product(shell::createWindow(QStringLiteral("TF_Entrada"), nullptr));
    // Empty entries replace the two factories, because the registry is not part of the fixture and
    // would carry them into later tests. The windows created above are not affected.
    shell::registerWindow(QStringLiteral("TF_Entradad"), {});
    shell::registerWindow(QStringLiteral("TF_Entrada"), {});
    EXPECT_NE(dynamic_cast<TF_Entradad*>(slab.get()), nullptr);
    EXPECT_NE(dynamic_cast<TF_Entrada*>(product.get()), nullptr);
    EXPECT_EQ(slab->objectName(), QStringLiteral("F_Entradad"));
    EXPECT_EQ(product->objectName(), QStringLiteral("F_Entrada"));
}

// Pictures of both purchase windows and of the printed document's preview, to look at. Written
// only when TARVO_SCREENSHOT_DIR names a folder.
TEST_F(ProductPurchase, Screenshots) {
    const QString dir = qEnvironmentVariable("TARVO_SCREENSHOT_DIR");
    // Comes before any seeding, so a run without the folder costs nothing beyond SetUp.
    if (dir.isEmpty())
        GTEST_SKIP() << "TARVO_SCREENSHOT_DIR not set";
    QDir().mkpath(dir);
    addPayable(QDate::currentDate().addDays(-3), QStringLiteral("0"));
    const int quote = addDocument(true, QStringLiteral("1"), {}, supplier, QStringLiteral("DISTRIBUIDORA CENTRO"));
    addItem(quote, material, 3, 10, 0, 0, supplier, true);
    // The second material is created inside the call, since nothing else in the test needs its
    // code.
    addItem(quote, addMaterial(QStringLiteral("DISCO DIAMANTADO 110MM"), 45, QStringLiteral("DD-110"), QStringLiteral("UN")), 2, 45, 0,
            0, supplier, true);
    addOccurrence(quote, QStringLiteral("Confirmar prazo de entrega antes de aprovar."));
    findDocument(quote, 1);
    click(w->BitBtn18);
    w->resize(1000, 760);
    // The new size has to take effect in the layout before the window is grabbed.
    settle();
    EXPECT_TRUE(w->grab().save(dir + QStringLiteral("/product-purchase.png")));

    const int slabSupplier = addSupplier(QStringLiteral("PEDREIRA SUL"));
    const int granite = addMaterial(QStringLiteral("GRANITO PRETO SÃO GABRIEL"), 180, QStringLiteral("GP-01"));
    // An approved document of TIPO "2" is an order, which is why the search below is scripted with
    // state 3.
    const int order = addDocument(false, QStringLiteral("2"), QStringLiteral("OK"), slabSupplier, QStringLiteral("PEDREIRA SUL"));
    addItem(order, granite, 12, 185, 3.05, 1.85, slabSupplier);
    addItem(order, addMaterial(QStringLiteral("MARMORE BRANCO PIGUÊS"), 260), 6, 270, 2.90, 1.70, slabSupplier);
    // Fills in the payment, user and freight columns, which addDocument does not take, so that the
    // pictures show them.
    t.exec(QStringLiteral("UPDATE ENTRADA SET PRAZO_PGTO = '30/60/90 DIAS', CONDI_PGTO = 'BOLETO', USUARIO = 'OPERADOR', "
                          "APROVADOR = 'GERENTE', VLR_FRETE = 350 WHERE CODIGO = %1").arg(order));
    // There is no WHERE, so the company data goes into every row of EMPRESA.
    t.exec(QStringLiteral("UPDATE EMPRESA SET ENDERECO = 'RUA DAS PEDRAS, 10', TELEFONE = '(11) 3333-4444', CEP = '01001-000', "
                          "BAIRRO = 'CENTRO', CIDADE = 'SAO PAULO', ESTADO = 'SP', EMAIL = 'compras@exemplo.com'"));
    TF_Entradad slab;
    activate(&slab);
    chooseDocument(QStringLiteral("F_Pesqentrad"), order, 3);
    click(slab.BitBtn8);
    slab.resize(1000, 640);
    settle();
    EXPECT_TRUE(slab.grab().save(dir + QStringLiteral("/slab-purchase.png")));

    // Saves two pictures from one preview: the dialog as it appears on screen, and the first page
    // drawn on its own by the renderer. It is scripted before the print button is clicked.
    scripted.modal().expect(QStringLiteral("ReportPreview"), [&dir](QDialog& d) {
        const report::Document doc = dynamic_cast<report::PreviewDialog&>(d).document();
        d.resize(900, 1000);
        settle();
        EXPECT_TRUE(d.grab().save(dir + QStringLiteral("/purchase-document-preview.png")));
        EXPECT_TRUE(report::renderPage(doc.pages.at(0), 96).save(dir + QStringLiteral("/purchase-document-page.png")));
    });
    click(slab.BitBtn19);
}
