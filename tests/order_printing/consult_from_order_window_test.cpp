// The order window's "&Consultar" with the real search: closing the search on a document shows it
// in the order window with its items in the user's work rows.

#include "../orders_products/OrderFixture.h"

#include "order_printing/U_Consped.h"
#include "order_printing/U_Conspedd.h"
#include "orders_products/U_Vendas.h"
#include "orders_products/U_Vendasd.h"
#include "orders_products/VendasVariables.h"
#include "shell/TREdit.h"
#include "platform/db/Query.h"
#include "platform/ui/Edit.h"
#include "shell/WindowRegistry.h"

#include <QPushButton>
#include <QRadioButton>

#include "support/QStringPrinter.h"

using namespace testsupport;

namespace {

// Drives the order window's search button from end to end. The constructor registers a factory
// under the name of the search window; a test then seeds a document and its items, scripts what
// happens inside the modal search, and clicks the button. When the search closes, the order window
// must hold the chosen document and the user's work rows must hold its items. The slab test takes
// the same path with the slab windows and registers their search itself.
class ConsultFromOrderWindow : public orderstest::OrderFixture {
protected:
    ConsultFromOrderWindow() { shell::registerWindow(QStringLiteral("TF_Consped"), [](QWidget* owner) { return new TF_Consped(owner); }); }
    // The registry lives outside the fixture, so an empty factory replaces this one and later
    // tests do not open the real search by accident.
    ~ConsultFromOrderWindow() override { shell::registerWindow(QStringLiteral("TF_Consped"), {}); }

    // Each item carries 100 in TOTAL_VISTA, so the two items the tests add come to the 200 given
    // to addDocument.
    void item(int document, const QString& description) {
        addRowWithKey(QStringLiteral("MOVIMENTO1"), {{QStringLiteral("N_VENDAS"), document}, {QStringLiteral("DESCRICAO"), description},
                                                     {QStringLiteral("TOTAL_VISTA"), 100}, {QStringLiteral("AMBIENTE"), QStringLiteral("COZINHA")}},
                      QStringLiteral("I_VENDAS"), QStringLiteral("GEN_MOVIMENTO1_ID"));
    }
};

} // namespace

TEST_F(ConsultFromOrderWindow, TheChosenDocumentIsShownWithItsItems) {
    const int mine = addDocument(QStringLiteral("1"), customer, QStringLiteral("OPERADOR"), 200);
    item(mine, QStringLiteral("PIA"));
    item(mine, QStringLiteral("SOLEIRA"));
    TF_Vendas& v = window();
    // The script has to be queued before the click below, because that click opens the dialog the
    // script acts on.
    scripted.modal().expect(QStringLiteral("F_Consped"), [&](QDialog& d) {
        auto& search = dynamic_cast<TF_Consped&>(d);
        EXPECT_EQ(search.Qy_Movimento().fieldByName(QStringLiteral("CODIGO")).asInteger(), mine);
        click(search.BitBtn(1));
    });
    click(v.BitBtn5());
    EXPECT_EQ(v.QY_MOVIMENTO().fieldByName(QStringLiteral("CODIGO")).asInteger(), mine);
    EXPECT_EQ(workItemCount(), 2);
    // The work rows were counted in the table above; here the window's own data set must show them
    // too. fetchAll comes first so that the count does not depend on how many rows have been read.
    v.tMovitemp().fetchAll();
    EXPECT_EQ(v.tMovitemp().recordCount(), 2);
}

TEST_F(ConsultFromOrderWindow, TheSlabWindowLoadsTheChosenSlabDocumentWithItsTotals) {
    // These variables are kept outside the window, so values left by an earlier test would
    // otherwise reach the new one.
    orders_products::resetVendasVariables();
    shell::registerWindow(QStringLiteral("TF_Conspedd"), [](QWidget* owner) { return new TF_Conspedd(owner); });
    const int slab = addDocument(QStringLiteral("2"), customer, QStringLiteral("OPERADOR"), 200, 10);
    // Stored as a save stores it: VALOR is what its items, discount and freight come to (an
    // unmarked document is shown by the VALOR it stored).
    exec(QStringLiteral("UPDATE MOVIMENTO SET ID = '1', IPI = 15, MAODEOBRA = 0, VALOR = 205 WHERE CODIGO = :P1"), {slab});
    item(slab, QStringLiteral("CHAPA 1"));
    item(slab, QStringLiteral("CHAPA 2"));
    // Same type, customer and seller as the slab document, but without the ID set above: the
    // search must tell the two apart by more than those three.
    const int product = addDocument(QStringLiteral("2"), customer, QStringLiteral("OPERADOR"), 300);
    TF_Vendasd v;
    activate(&v);
    scripted.modal().expect(QStringLiteral("F_Conspedd"), [&](QDialog& d) {
        auto& search = dynamic_cast<TF_Conspedd&>(d);
        click(search.RadioButton(5));   // "Pedido"
        search.Qy_Movimento().fetchAll();
        EXPECT_EQ(search.Qy_Movimento().recordCount(), 1);   // never the product order
        EXPECT_FALSE(search.Qy_Movimento().locate(QStringLiteral("CODIGO"), product));
        d.close();   // the close box loads like "&Retornar"
    });
    click(v.BitBtn5());
    EXPECT_EQ(v.QY_MOVIMENTO().fieldByName(QStringLiteral("CODIGO")).asInteger(), slab);
    EXPECT_EQ(v.Edit1()->text(), QString::number(slab));
    EXPECT_TRUE(v.RadioButton2()->isChecked());
    EXPECT_EQ(workItemCount(), 2);
    // The figures agree with the stored VALOR: two items of 100, less the 10 passed to
    // addDocument, plus the 15 in IPI, make 205.
    EXPECT_DOUBLE_EQ(v.RealEdit10()->Value(), 200);
    EXPECT_DOUBLE_EQ(v.RealEdit23()->Value(), 15);
    EXPECT_DOUBLE_EQ(v.RealEdit11()->Value(), 205);
    v.close();
    // The fixture's destructor only resets TF_Consped, so this test has to take back its own
    // registration.
    shell::registerWindow(QStringLiteral("TF_Conspedd"), {});
}
