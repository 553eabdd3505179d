// The two printouts of the order window's pop-up menu, as a user prints them: the sale summary of
// the items shown and the delivery manifest of an order, which never goes out with another
// customer's name and address.

#include "OrderFixture.h"

#include "order_printing/DocumentLoader.h"
#include "orders_products/OrderPrintForms.h"
#include "orders_products/U_Vendas.h"
#include "orders_products/VendasVariables.h"
#include "platform/report/Preview.h"
#include "platform/report/Report.h"

#include <QAction>
#include <QPushButton>

#include "support/QStringPrinter.h"
#include "support/ReportLayout.h"
#include "support/ReportTexts.h"

using namespace testsupport;
using orders_products::vendasVariables;

namespace {

// Runs two pop-up menu commands of the order window against stored documents and reads the pages
// back from the preview dialog. A test stores a document with addDocumentWithItems(), brings it
// into the window with consult(), then calls printed() on the command. Dialogs and messages are
// queued in scripted before the click or trigger that raises them, and verify() follows the
// command. Besides the page texts, the tests count the rows the commands leave in the user's work
// tables.
class OrderWindowPrintouts : public orderstest::OrderFixture {
protected:
    // A stored document of the customer with a granite slab and a sink in two rooms.
    int addDocumentWithItems(const QString& tipo, int cust) {
        const int granite = addProduct(QStringLiteral("GRANITO PRETO"), QStringLiteral("1"), 200);
        const int sink = addProduct(QStringLiteral("CUBA INOX"), QStringLiteral("2"), 150);
        const int document = addDocument(tipo, cust, QStringLiteral("OPERADOR"), 650, 0);
        auto item = [&](int product, const QString& description, const QString& line, const QString& room, double total) {
            addRowWithKey(QStringLiteral("MOVIMENTO1"),
                          {{QStringLiteral("N_VENDAS"), document}, {QStringLiteral("COD_PRODUTO"), QString::number(product)},
                           {QStringLiteral("DESCRICAO"), description}, {QStringLiteral("TIPO_ITEM"), line},
                           {QStringLiteral("QTDE"), 1.0}, {QStringLiteral("QTDE_M2"), 2.0}, {QStringLiteral("TOTAL_VISTA"), total},
                           {QStringLiteral("AMBIENTE"), room}, {QStringLiteral("COMPRIMENTO"), 2.0}, {QStringLiteral("LARGURA"), 1.0}},
                          QStringLiteral("I_VENDAS"), QStringLiteral("GEN_MOVIMENTO1_ID"));
        };
        // COZINHA is stored before BANHEIRO, so the manifest test can tell sorting by room from
        // the order of entry. The two totals, 400 and 250, add up to the 650 stored on the
        // document.
        item(granite, QStringLiteral("GRANITO PRETO"), QStringLiteral("1"), QStringLiteral("COZINHA"), 400);
        item(sink, QStringLiteral("CUBA INOX"), QStringLiteral("2"), QStringLiteral("BANHEIRO"), 250);
        return document;
    }
    void consult(int document) {
        scripted.modal().expect(QStringLiteral("F_Consped"), [this, document](QDialog&) {
            // The loader has to run before openStoredDocument(). If it fails, the ASSERT leaves
            // just this handler, and the window is never positioned on the document.
            ASSERT_TRUE(order_printing::DocumentLoader(dm->IBDatabase1()).load(document));
            w->openStoredDocument(document);
        });
        click(window().BitBtn5());
    }
    // Runs the menu command and returns the pages the preview showed.
    report::Document printed(QAction* command) {
        report::Document doc;
        // The pages are copied while the dialog is open, because the caller needs them after it
        // has closed. Casting to a reference makes a dialog of another class throw instead of
        // yielding a null pointer.
        scripted.modal().expect(QStringLiteral("ReportPreview"),
                                [&](QDialog& d) { doc = dynamic_cast<report::PreviewDialog&>(d).document(); });
        command->trigger();
        scripted.verify();
        return doc;
    }
    int userRows(const QString& table) {
        // The table name goes into the SQL text because a bound parameter can stand for a value
        // but not for a table.
        return committedValue(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE USUARIO = 1").arg(table)).toInt();
    }
};

} // namespace

TEST_F(OrderWindowPrintouts, TheSummaryOfTheItemsShownNeedsItemsAndRight107) {
    // No document has been consulted yet, so the command stops at its message and TipoResumo stays
    // empty. After the successful print below it is "1".
    TF_Vendas& v = window();
    scripted.messages().expectMessage(QStringLiteral("Não possui orçamento ou pedido para impressão do resumo..."));
    v.ImpressodoResumo1()->trigger();
    scripted.verify();
    EXPECT_TRUE(vendasVariables().TipoResumo.isEmpty());

    const int order = addDocumentWithItems(QStringLiteral("2"), customer);
    consult(order);
    const report::Document doc = printed(v.ImpressodoResumo1());
    EXPECT_EQ(vendasVariables().TipoResumo, QStringLiteral("1"));
    ASSERT_EQ(doc.pageCount(), 1);
    const report::Page& page = doc.pages[0];
    EXPECT_EQ(page.find(QStringLiteral("QRTipo"))->text(), QStringLiteral("PEDIDO"));
    EXPECT_EQ(page.find(QStringLiteral("QRNumero"))->text(), QStringLiteral("Numero.: %1").arg(order));
    EXPECT_EQ(page.find(QStringLiteral("QRCliente"))->text(), QStringLiteral("Nome do Cliente: Marmoraria Cliente Bom"));
    EXPECT_EQ(testsupport::textsOf(doc, QStringLiteral("QRGrupo")), (QStringList{QStringLiteral("MATERIA PRIMA"), QStringLiteral("PRODUTOS DE REVENDA")}));
    EXPECT_EQ(testsupport::textsOf(doc, QStringLiteral("QRDescricao")), (QStringList{QStringLiteral("GRANITO PRETO"), QStringLiteral("CUBA INOX")}));
    EXPECT_NE(page.find(QStringLiteral("QRResultado")), nullptr);   // the full summary

    // Without the right the summary rows are built and nothing is shown.
    exec(QStringLiteral("DELETE FROM X_MOVITEMP1"));
    denyPositions({107});
    scripted.messages().expectMessage(QStringLiteral("Usuário não atuorizado..."));
    v.ImpressodoResumo1()->trigger();
    scripted.verify();
    // The work table was emptied just before, so these two rows come from the refused run and not
    // from the earlier print. The right is therefore checked after the rows are built.
    EXPECT_EQ(userRows(QStringLiteral("X_MOVITEMP1")), 2);
}

TEST_F(OrderWindowPrintouts, TheManifestOfAnOrderWithItsOwnCustomerOnly) {
    exec(QStringLiteral("UPDATE PARAM SET ROMANEIO = '0'"));
    EXPECT_FALSE(window().ImpressodeRomaneiosemordemdeproduo1()->isVisible());
    // The window is closed before the parameter changes, so that window() below opens one that
    // reads ROMANEIO as '1'.
    closeWindow();
    exec(QStringLiteral("UPDATE PARAM SET ROMANEIO = '1'"));
    TF_Vendas& v = window();
    EXPECT_TRUE(v.ImpressodeRomaneiosemordemdeproduo1()->isVisible());

    // A quote has no manifest and its rooms are left as they were.
    const int quote = addDocumentWithItems(QStringLiteral("1"), customer);
    consult(quote);
    scripted.messages().expectMessage(QStringLiteral("Não se trada de pedido, romaneio cancelado"));
    v.ImpressodeRomaneiosemordemdeproduo1()->trigger();
    scripted.verify();
    // The refusal comes before the rooms are written. The order further down leaves two rows here,
    // one for each of its rooms.
    EXPECT_EQ(userRows(QStringLiteral("X_AMBIENTE")), 0);

    const int order = addDocumentWithItems(QStringLiteral("2"), customer);
    consult(order);
    const report::Document doc = printed(v.ImpressodeRomaneiosemordemdeproduo1());
    ASSERT_GE(doc.pageCount(), 1);
    EXPECT_EQ(testsupport::layoutFaults(doc), QStringList());
    EXPECT_EQ(doc.pages[0].find(QStringLiteral("QRNome"))->text(), QStringLiteral("Nome do Cliente: Marmoraria Cliente Bom"));
    EXPECT_EQ(doc.pages[0].find(QStringLiteral("QRNumero"))->text(), QStringLiteral("Numero.: %1").arg(order));
    // Rooms are printed alphabetically, not in the order in which the items were stored.
    EXPECT_EQ(testsupport::textsOf(doc, QStringLiteral("QRAmbiente")), (QStringList{QStringLiteral("BANHEIRO"), QStringLiteral("COZINHA")}));
    EXPECT_EQ(userRows(QStringLiteral("X_AMBIENTE")), 2);

    // The order's customer is no longer in the register: refused, nothing printed.
    const int orphan = addDocumentWithItems(QStringLiteral("2"), customer + 1000);
    // The document stores a customer code 1000 above the existing one, which matches no customer
    // here. No preview is queued, since the command must end at the message.
    consult(orphan);
    scripted.messages().expectMessage(orders_products::kManifestCustomerNotFound);
    v.ImpressodeRomaneiosemordemdeproduo1()->trigger();
    scripted.verify();
}

TEST_F(OrderWindowPrintouts, TheManifestPrintsTheItemsStoredWithoutARoom) {
    exec(QStringLiteral("UPDATE PARAM SET ROMANEIO = '1'"));
    const int order = addDocumentWithItems(QStringLiteral("2"), customer);
    // The room is cleared before consult(), because the loader reads the stored items at that
    // point.
    exec(QStringLiteral("UPDATE MOVIMENTO1 SET AMBIENTE = NULL WHERE N_VENDAS = :P1 AND DESCRICAO = 'CUBA INOX'"), {order});
    consult(order);
    const report::Document doc = printed(window().ImpressodeRomaneiosemordemdeproduo1());
    // The item without a room comes first, ahead of the one in COZINHA. If the manifest were built
    // from named rooms alone, the sink would be missing and goods would leave without being
    // listed.
    EXPECT_EQ(testsupport::textsOf(doc, QStringLiteral("QRDescricao")),
              (QStringList{QStringLiteral("CUBA INOX"), QStringLiteral("GRANITO PRETO")}));
}
