// The purchase windows and their goods receipts as a clerk drives them by keys.

#include "PurchaseFixture.h"

#include "platform/db/Query.h"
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
#include <QPushButton>
#include <QToolButton>

#include <functional>
#include <memory>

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

    int supplier = 0, granite = 0, glue = 0, slabOrder = 0, slabItem = 0, productOrder = 0, productItem = 0;
};

} // namespace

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
