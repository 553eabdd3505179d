// The purchase searches: each document search keeps to its own kind of document, lists by state,
// period and text, and only a double click chooses; the supplier and material searches likewise.

#include "PurchaseFixture.h"

#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MaskEdit.h"
#include "purchasing_stock/U_Pesqentrad.h"
#include "purchasing_stock/U_Pesqforc.h"
#include "purchasing_stock/U_Pesqmatfd.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>

#include "support/QStringPrinter.h"

using namespace testsupport;

namespace {

// Drives the search dialogs as a user would: documents, suppliers or materials are put in the
// database first, a dialog is activated, radio buttons and text boxes narrow its list, and the
// query behind the grid is compared with the expected rows. What a dialog hands over is read at
// the end, through chosenCode() for documents and chosenRow() for suppliers and materials. Leaving
// without a choice gives 0 or an empty row.
class PurchaseSearches : public purchasetest::PurchaseFixture {
protected:
    // fetchAll comes first so that rowCount covers the full result. The codes are sorted, so a
    // comparison says which rows are listed but nothing about their order on screen.
    static QList<int> listed(db::Query& q) {
        QList<int> codes;
        q.fetchAll();
        for (int row = 0; row < q.rowCount(); ++row)
            codes << q.valueAt(row, q.fieldByName(QStringLiteral("CODIGO")).index()).toInt();
        std::sort(codes.begin(), codes.end());
        return codes;
    }
};

} // namespace

TEST_F(PurchaseSearches, EachDocumentSearchListsItsOwnKindByState) {
    const int slabQuote = addDocument(false, QStringLiteral("1"));
    const int slabApproved = addDocument(false, QStringLiteral("1"), QStringLiteral("OK"));
    const int slabOrder = addDocument(false, QStringLiteral("2"), QStringLiteral("OK"));
    const int productQuote = addDocument(true, QStringLiteral("1"));
    const int productOrder = addDocument(true, QStringLiteral("2"), QStringLiteral("OK"));
    addItem(slabOrder, 7, 2, 100, 3, 2);

    TF_Pesqentrad slab;
    activate(&slab);
    EXPECT_EQ(slab.windowTitle(), QStringLiteral("Pesquisa de Orçamentos e Pedidos de Compra"));
    // No button has been pressed yet: the dialog opens on quotes without approval, and the
    // approved one appears only under RadioButton2.
    EXPECT_EQ(listed(slab.Qy_MovEntrada()), QList<int>{slabQuote});
    click(slab.RadioButton2);
    EXPECT_EQ(listed(slab.Qy_MovEntrada()), QList<int>{slabApproved});
    click(slab.RadioButton3);
    EXPECT_EQ(listed(slab.Qy_MovEntrada()), QList<int>{slabOrder});
    // The list stands on the newest document and shows its items.
    slab.Qy_MovEntrada().first();
    EXPECT_EQ(slab.Qy_MovEntrada().fieldByName(QStringLiteral("CODIGO")).asInteger(), slabOrder);
    EXPECT_EQ(slab.Qy_MovEntrada1().recordCount(), 1);

    TF_Pesqentra product;
    activate(&product);
    EXPECT_EQ(listed(product.Qy_MovEntrada()), QList<int>{productQuote});
    click(product.RadioButton3);
    EXPECT_EQ(listed(product.Qy_MovEntrada()), QList<int>{productOrder});
}

TEST_F(PurchaseSearches, TextFiltersOfOrdersListQuotesTooAndTheNumberMatchesAnywhere) {
    QList<int> codes;
    // Index 11 becomes code 12, the only order. The odd indexes, which are the even codes 2 to 12,
    // get PEDREIRA SUL.
    for (int i = 0; i < 13; ++i)
        codes << addDocument(false, i == 11 ? QStringLiteral("2") : QStringLiteral("1"), i == 11 ? QStringLiteral("OK") : QString(),
                             0, i % 2 ? QStringLiteral("PEDREIRA SUL") : QStringLiteral("MARMORES NORTE"));
    ASSERT_EQ(codes.last(), 13);   // the generator starts at 1 in a fresh database
    TF_Pesqentrad d;
    activate(&d);
    click(d.RadioButton3);
    EXPECT_EQ(listed(d.Qy_MovEntrada()), QList<int>{12});
    typeText(d.Edit1, QStringLiteral("1"));
    // RadioButton3 had listed 12 alone, but a typed number brings in quotes as well: 1 and 10 to
    // 13 all contain a 1.
    EXPECT_EQ(listed(d.Qy_MovEntrada()), (QList<int>{1, 10, 11, 12, 13}));
    // The key is added to the 1 already in the box, making 12. A lone 2 would have matched
    // document 2 as well.
    typeText(d.Edit1, QStringLiteral("2"));
    EXPECT_EQ(listed(d.Qy_MovEntrada()), QList<int>{12});

    click(d.RadioButton1);
    // Lower case finds PEDREIRA SUL, and the number typed earlier no longer narrows the list.
    typeText(d.Edit2, QStringLiteral("sul"));
    EXPECT_EQ(listed(d.Qy_MovEntrada()), (QList<int>{2, 4, 6, 8, 10}));   // 12 is the order
}

TEST_F(PurchaseSearches, ThePeriodListsByTheDocumentsEntryDateWithinTheState) {
    // One order inside the period, one order outside it and one quote inside it: the two unwanted
    // documents fail one condition apiece, so dropping either the date or the state check would
    // show.
    const int may = addDocument(false, QStringLiteral("2"), QStringLiteral("OK"), 0, QStringLiteral("A"), QDate(2024, 5, 10));
    addDocument(false, QStringLiteral("2"), QStringLiteral("OK"), 0, QStringLiteral("B"), QDate(2024, 7, 1));
    addDocument(false, QStringLiteral("1"), {}, 0, QStringLiteral("C"), QDate(2024, 5, 12));
    TF_Pesqentrad d;
    activate(&d);
    click(d.RadioButton3);
    d.MaskEdit1->setText(QStringLiteral("01/05/2024"));
    d.MaskEdit2->setText(QStringLiteral("31/05/2024"));
    d.listPeriod();
    EXPECT_EQ(listed(d.Qy_MovEntrada()), QList<int>{may});

    // The message is announced before the call that raises it. 31/02 does not exist, so the period
    // is refused although the text has the right shape.
    scripted.messages().expectMessage(QStringLiteral("Informe um período válido (dd/mm/aaaa)."));
    d.MaskEdit2->setText(QStringLiteral("31/02/2024"));
    d.listPeriod();
}

TEST_F(PurchaseSearches, OnlyADoubleClickChooses) {
    addDocument(false, QStringLiteral("1"));
    const int supplier = addSupplier(QStringLiteral("PEDREIRA SUL"), QStringLiteral("PEDRAS"));
    addMaterial(QStringLiteral("GRANITO PRETO"), 80, QStringLiteral("GP-01"));

    TF_Pesqentrad documents;
    activate(&documents);
    documents.close();
    EXPECT_EQ(documents.chosenCode(), 0);

    TF_Pesqforc closed;
    activate(&closed);
    closed.close();
    EXPECT_TRUE(closed.chosenRow().isEmpty());

    TF_Pesqforc suppliers;
    activate(&suppliers);
    click(suppliers.RadioButton2);
    typeText(suppliers.Edit1(), QStringLiteral("pedr"));
    // Qt's item views take mouse events on the viewport, and visualRect gives coordinates within
    // it, so the click lands in the middle of the cell.
    doubleClick(suppliers.DBGrid1()->viewport(), suppliers.DBGrid1()->visualRect(suppliers.DBGrid1()->model()->index(0, 1)).center());
    EXPECT_EQ(suppliers.chosenRow().value(QStringLiteral("CODIGO")).toInt(), supplier);
    EXPECT_EQ(suppliers.chosenRow().value(QStringLiteral("RAZAO")).toString(), QStringLiteral("PEDREIRA SUL"));

    TF_Pesqmatf materials;
    activate(&materials);
    EXPECT_EQ(materials.windowTitle(), QStringLiteral("Pesquisa de Produtos"));
    click(materials.RadioButton2);
    typeText(materials.Edit1(), QStringLiteral("gp-"));
    // The material is found by its GP-01, typed in lower case. With one row listed, the empty
    // choice below comes from the button and not from an empty list.
    EXPECT_EQ(materials.Query1().recordCount(), 1);
    click(materials.BitBtn1);   // "&Sair" hands nothing over
    EXPECT_TRUE(materials.chosenRow().isEmpty());
}

TEST_F(PurchaseSearches, EnterOnARowChoosesItAndSairStillCancels) {
    addSupplier(QStringLiteral("PEDREIRA SUL"), QStringLiteral("PEDRAS"));
    const int north = addSupplier(QStringLiteral("PEDREIRA NORTE"), QStringLiteral("NORTE"));
    const int granite = addMaterial(QStringLiteral("GRANITO PRETO"), 80, QStringLiteral("GP-01"));

    // The search box, Enter to the list, Enter on the row the list stands on.
    TF_Pesqforc suppliers;
    activate(&suppliers);
    typeText(suppliers.Edit1(), QStringLiteral("pedr"));
    pressKey(suppliers.Edit1(), Qt::Key_Return);
    // Asserted because the next key is sent to the grid directly; without this, Enter failing to
    // move the focus would go unnoticed.
    ASSERT_EQ(QApplication::focusWidget(), suppliers.DBGrid1());
    pressKey(suppliers.DBGrid1(), Qt::Key_Return);
    EXPECT_FALSE(suppliers.isVisible());
    EXPECT_EQ(suppliers.result(), QDialog::Accepted);
    EXPECT_EQ(suppliers.chosenRow().value(QStringLiteral("CODIGO")).toInt(), north);   // first by name

    TF_Pesqmatf materials;
    activate(&materials);
    focus(materials.DBGrid1());
    // Qt reports the keypad's Enter as Key_Enter, a different code from Key_Return, so both have
    // to choose.
    pressKey(materials.DBGrid1(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(materials.chosenRow().value(QStringLiteral("CODIGO")).toInt(), granite);

    // The document search likewise: Enter on the document the list stands on (the newest).
    const int quote = addDocument(false, QStringLiteral("1"));
    TF_Pesqentrad documents;
    activate(&documents);
    focus(documents.EvDBGrid3D1);
    pressKey(documents.EvDBGrid3D1, Qt::Key_Return);
    EXPECT_EQ(documents.chosenCode(), quote);

    TF_Pesqmatf left;
    activate(&left);
    // The same position from which Enter chose granite above, so only the button makes the
    // difference.
    focus(left.DBGrid1());
    click(left.BitBtn1);   // "&Sair" hands nothing over, whatever row the list stands on
    EXPECT_TRUE(left.chosenRow().isEmpty());
}
