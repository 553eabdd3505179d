// Changing received slabs through the receipt window: re-pricing a batch or every free slab of its
// material across documents, re-costing a document's batches or one batch, moving a document and
// its slabs to another supplier, each open to whoever may open the receipt and written to the
// activity log; and the supplier invoice's data typed on the page "Dados da Nota".

#include "PurchaseFixture.h"

#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "purchasing_stock/InvoiceDataPage.h"
#include "purchasing_stock/SlabReceipt.h"
#include "purchasing_stock/SlabValueChanges.h"
#include "purchasing_stock/U_Entrad.h"
#include "shell/Rights.h"
#include "shell/Session.h"
#include "shell/TREdit.h"
#include "shell/U_DM.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QPushButton>
#include <QTabWidget>

#include "support/QStringPrinter.h"

using namespace purchasing_stock;
using namespace testsupport;
using ui::Button;

namespace {

class SlabValueChangesTest : public purchasetest::PurchaseFixture {
protected:
    void SetUp() override {
        supplier = addSupplier(QStringLiteral("PEDREIRA SUL"));
        granite = addMaterial(QStringLiteral("GRANITO PRETO"), 80);
        marble = addMaterial(QStringLiteral("MARMORE BRANCO"), 120);
        order = addDocument(false, QStringLiteral("2"), QStringLiteral("OK"), supplier, QStringLiteral("PEDREIRA SUL"));
        graniteItem = addItem(order, granite, 5, 100, 2.8, 1.9, supplier);
        marbleItem = addItem(order, marble, 3, 150, 3.0, 2.0, supplier);
        other = addDocument(false, QStringLiteral("2"), QStringLiteral("OK"), supplier, QStringLiteral("PEDREIRA SUL"));
        otherGraniteItem = addItem(other, granite, 4, 100, 2.8, 1.9, supplier);
    }
    // A batch of the item, at cost 90 and sale price 180 in reais; returns the batch key.
    int receive(int document, int item, int slabs) {
        BatchReceipt r = slabBatch(document, item, slabs);
        r.lote = QStringLiteral("7");
        const auto batch = receiveBatch(DM()->IBDatabase1(), r);
        EXPECT_TRUE(batch.has_value());
        return batch ? batch->batch : 0;
    }
    // The committed slabs of a batch in batch order: price, cost, currency, status, supplier.
    struct Slab {
        double venda, custo;
        QString moeda, status;
        int codfor;
    };
    QList<Slab> slabs(int batch) {
        auto db = t.attachAnother();
        db::Transaction tr(*db);
        db::Statement st(tr, QStringLiteral("SELECT VL_VENDA, VL_CUSTO, MOEDA, STATUS, CODFOR FROM CHAPA WHERE ENTRADA = :B ORDER BY CODIGO"));
        st.bind(QStringLiteral("B"), batch);
        st.openCursor();
        QList<Slab> out;
        while (st.fetch())
            out << Slab{st.value(0).toDouble(), st.value(1).toDouble(), st.value(2).toString(), st.value(3).toString(),
                        st.value(4).toInt()};
        return out;
    }
    QVariantMap batchRow(int batch) { return committedRow(QStringLiteral("CONCHAPA"), QStringLiteral("CODIGO"), batch); }
    // The status of the nth slab of a batch (1 first), as a slab quote or order sets it.
    void setStatus(int batch, int nth, const char* status) {
        t.exec(QStringLiteral("UPDATE CHAPA SET STATUS = '%1' WHERE ENTRADA = %2 AND SEQU LIKE '%3/%'")
                   .arg(QString::fromLatin1(status)).arg(batch).arg(nth));
    }
    // The activity log as committed: every entry of every row, in order.
    QString activityLog() {
        auto db = t.attachAnother();
        db::Transaction tr(*db);
        db::Statement st(tr, QStringLiteral("SELECT TEXTO FROM ARQLOG ORDER BY CODIGO"));
        st.openCursor();
        QString all;
        while (st.fetch())
            all += st.value(0).toString();
        return all;
    }
    // The window on a document, the batch of that key under the batches grid's cursor.
    std::unique_ptr<TF_Entrad> open(int document, int batch = 0) {
        auto w = std::make_unique<TF_Entrad>(document);
        activate(w.get());
        if (batch) {
            EXPECT_TRUE(w->Qy_Conchapa().locate(QStringLiteral("CODIGO"), batch));
        }
        return w;
    }

    int supplier = 0, granite = 0, marble = 0, order = 0, graniteItem = 0, marbleItem = 0, other = 0, otherGraniteItem = 0;
};

} // namespace

TEST_F(SlabValueChangesTest, RePricingTakesEveryFreeSlabOfTheMaterialOrEverySlabOfTheBatch) {
    const int a = receive(order, graniteItem, 3);
    const int b = receive(other, otherGraniteItem, 2);
    const int m = receive(order, marbleItem, 2);
    setStatus(a, 2, "1");   // reserved by a quote
    setStatus(b, 1, "2");   // sold
    auto w = open(order, a);

    // Ticked: the free granite slabs of both documents, and the batch itself; the cost of zero is
    // not written.
    w->RealEdit5->SetValue(250);
    w->RealEdit6->SetValue(0);
    w->ComboBox1->setCurrentText(QStringLiteral("Dolar"));
    w->CheckBox1->setChecked(true);
    click(w->BitBtn5);
    EXPECT_FALSE(w->CheckBox1->isChecked());
    EXPECT_DOUBLE_EQ(batchRow(a).value(QStringLiteral("VL_VENDA")).toDouble(), 250.0);
    EXPECT_EQ(batchRow(a).value(QStringLiteral("MOEDA")).toString(), QStringLiteral("Dolar"));
    EXPECT_DOUBLE_EQ(batchRow(a).value(QStringLiteral("VL_CUSTO")).toDouble(), 90.0);
    struct Expect { int batch, nth; double venda; const char* moeda; };
    const Expect ticked[] = {{a, 0, 250, "Dolar"}, {a, 1, 180, "Real"},   // the reserved one keeps its price
                             {a, 2, 250, "Dolar"}, {b, 0, 180, "Real"},   // sold
                             {b, 1, 250, "Dolar"},                        // another document's free slab
                             {m, 0, 180, "Real"},  {m, 1, 180, "Real"}};  // another material
    for (const Expect& e : ticked) {
        const Slab s = slabs(e.batch).at(e.nth);
        EXPECT_DOUBLE_EQ(s.venda, e.venda) << e.batch << "/" << e.nth;
        EXPECT_EQ(s.moeda, QString::fromLatin1(e.moeda)) << e.batch << "/" << e.nth;
        EXPECT_DOUBLE_EQ(s.custo, 90.0);
    }
    // The other document's batch row keeps its own prices.
    EXPECT_DOUBLE_EQ(batchRow(b).value(QStringLiteral("VL_VENDA")).toDouble(), 180.0);

    // Not ticked: every slab of the selected batch, whatever its status, with the cost typed.
    w->RealEdit5->SetValue(300);
    w->RealEdit6->SetValue(95);
    w->ComboBox1->setCurrentText(QStringLiteral("Euro"));
    click(w->BitBtn5);
    for (const Slab& s : slabs(a)) {
        EXPECT_DOUBLE_EQ(s.venda, 300.0);
        EXPECT_DOUBLE_EQ(s.custo, 95.0);
        EXPECT_EQ(s.moeda, QStringLiteral("Euro"));
    }
    EXPECT_DOUBLE_EQ(slabs(b).at(1).venda, 250.0);
    EXPECT_EQ(activityLog().count(QStringLiteral("ALTERAÇÃO DE VALORES DE CHAPAS")), 2);
    EXPECT_TRUE(activityLog().contains(QStringLiteral("TODAS AS CHAPAS DISPONÍVEIS DO MATERIAL %1 = 3 CHAPA(S).").arg(granite)));
    EXPECT_TRUE(activityLog().contains(QStringLiteral("*OPERADOR - ")));

    // No sale price: nothing changes, nothing is logged, and the box is cleared all the same.
    w->RealEdit5->SetValue(0);
    w->CheckBox1->setChecked(true);
    click(w->BitBtn5);
    EXPECT_FALSE(w->CheckBox1->isChecked());
    // A currency the slab windows do not know is refused as the receipt refuses it.
    w->RealEdit5->SetValue(310);
    w->ComboBox1->setCurrentText(QStringLiteral("Libra"));
    scripted.messages().expectMessage(kWrongCurrency);
    click(w->BitBtn5);
    EXPECT_DOUBLE_EQ(slabs(a).at(0).venda, 300.0);
    EXPECT_EQ(activityLog().count(QStringLiteral("ALTERAÇÃO DE VALORES DE CHAPAS")), 2);
}

TEST_F(SlabValueChangesTest, ReCostingTheSelectedBatchOrEveryBatchOfTheDocument) {
    const int a = receive(order, graniteItem, 2);
    const int m = receive(order, marbleItem, 2);
    const int b = receive(other, otherGraniteItem, 1);
    auto w = open(order, m);

    // "Custo-Item" with zero: written as typed, on the selected batch and its slabs alone.
    w->RealEdit6->SetValue(0);
    scripted.messages().expectConfirmation(QStringLiteral("Confirma esta alteração?"), Button::Yes);
    click(w->BitBtn12);
    EXPECT_DOUBLE_EQ(batchRow(m).value(QStringLiteral("VL_CUSTO")).toDouble(), 0.0);
    for (const Slab& s : slabs(m))
        EXPECT_DOUBLE_EQ(s.custo, 0.0);
    EXPECT_DOUBLE_EQ(batchRow(a).value(QStringLiteral("VL_CUSTO")).toDouble(), 90.0);
    EXPECT_DOUBLE_EQ(slabs(a).at(0).custo, 90.0);

    // Answered No: nothing.
    w->RealEdit6->SetValue(77);
    scripted.messages().expectConfirmation(QStringLiteral("Confirma esta alteração?"), Button::No);
    click(w->BitBtn11);
    EXPECT_DOUBLE_EQ(batchRow(a).value(QStringLiteral("VL_CUSTO")).toDouble(), 90.0);

    // "Custo-Todos": every batch of this document and their slabs; the other document's stay.
    scripted.messages().expectConfirmation(QStringLiteral("Confirma esta alteração?"), Button::Yes);
    click(w->BitBtn11);
    for (int batch : {a, m}) {
        EXPECT_DOUBLE_EQ(batchRow(batch).value(QStringLiteral("VL_CUSTO")).toDouble(), 77.0);
        for (const Slab& s : slabs(batch))
            EXPECT_DOUBLE_EQ(s.custo, 77.0);
    }
    EXPECT_DOUBLE_EQ(batchRow(b).value(QStringLiteral("VL_CUSTO")).toDouble(), 90.0);
    EXPECT_DOUBLE_EQ(slabs(b).at(0).custo, 90.0);
    // Prices stay as they were.
    EXPECT_DOUBLE_EQ(slabs(a).at(0).venda, 180.0);

    // An empty cost is no zero: asked for, before the question.
    w->RealEdit6->clear();
    scripted.messages().expectMessage(QStringLiteral("Informe o valor de custo em \"Vlr. Custo\"."));
    click(w->BitBtn11);
    EXPECT_DOUBLE_EQ(batchRow(a).value(QStringLiteral("VL_CUSTO")).toDouble(), 77.0);

    const QString log = activityLog();
    EXPECT_TRUE(log.contains(QStringLiteral("ALTERAÇÃO DO CUSTO DAS CHAPAS - ENTRADA DE CHAPAS = %1 - VL. CUSTO = 0,00 - "
                                            "1 ENTRADA(S), 2 CHAPA(S).").arg(m)));
    EXPECT_TRUE(log.contains(QStringLiteral("ALTERAÇÃO DO CUSTO DE TODAS AS ENTRADAS DE CHAPAS - DOCUMENTO = %1 - VL. CUSTO = "
                                            "77,00 - 2 ENTRADA(S), 4 CHAPA(S).").arg(order)));
    EXPECT_EQ(log.count(QStringLiteral("ALTERAÇÃO DO CUSTO")), 2);
}

TEST_F(SlabValueChangesTest, MovingTheDocumentAndItsSlabsToAnotherSupplier) {
    const int a = receive(order, graniteItem, 2);
    const int m = receive(order, marbleItem, 1);
    const int b = receive(other, otherGraniteItem, 1);
    const int north = addSupplier(QStringLiteral("MARMORARIA DO NORTE E NORDESTE GRANITOS ESPECIAIS"));
    auto w = open(order);

    click(w->BitBtn7);
    ASSERT_TRUE(w->Panel1->isVisible());
    EXPECT_EQ(w->Qy_Fornec().recordCount(), 2);   // the whole register to begin with
    w->Edit3->setText(QStringLiteral("zzz"));
    EXPECT_TRUE(saysNothingFound(w.get()));
    // With nothing in the list the change is refused and the panel stays.
    scripted.messages().expectMessage(QStringLiteral("Escolha na lista o novo fornecedor."));
    click(w->BitBtn8);
    EXPECT_TRUE(w->Panel1->isVisible());

    w->Edit3->setText(QStringLiteral("nordeste"));
    ASSERT_EQ(w->Qy_Fornec().recordCount(), 1);
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a Alteração do Fornecedor?"), Button::Yes);
    click(w->BitBtn8);
    EXPECT_FALSE(w->Panel1->isVisible());
    EXPECT_FALSE(w->Qy_Fornec().isActive());

    const QString name = QStringLiteral("MARMORARIA DO NORTE E NORDESTE GRANITOS ESPECIAIS");
    EXPECT_EQ(committedDocument(order).value(QStringLiteral("COD_FOR")).toInt(), north);
    EXPECT_EQ(committedDocument(order).value(QStringLiteral("FORNECEDOR")).toString(), name.left(40));
    for (const QVariantMap& item : committedItems(order)) {
        EXPECT_EQ(item.value(QStringLiteral("COD_FOR")).toInt(), north);
        EXPECT_EQ(item.value(QStringLiteral("FORNECEDOR")).toString(), name.left(40));
    }
    for (int batch : {a, m}) {
        EXPECT_EQ(batchRow(batch).value(QStringLiteral("CODFOR")).toInt(), north);
        EXPECT_EQ(batchRow(batch).value(QStringLiteral("FORNECEDOR")).toString(), name);
        for (const Slab& s : slabs(batch))
            EXPECT_EQ(s.codfor, north);
    }
    // The other document and its slabs stay with their supplier.
    EXPECT_EQ(committedDocument(other).value(QStringLiteral("COD_FOR")).toInt(), supplier);
    EXPECT_EQ(batchRow(b).value(QStringLiteral("CODFOR")).toInt(), supplier);
    EXPECT_EQ(slabs(b).at(0).codfor, supplier);
    // The window shows the new supplier.
    EXPECT_EQ(w->Qy_MovEntrada().fieldByName(QStringLiteral("COD_FOR")).asInteger(), north);
    EXPECT_TRUE(activityLog().contains(QStringLiteral("ALTERAÇÃO DE FORNECEDOR - DOCUMENTO = %1 - DE %2-PEDREIRA SUL PARA %3-%4 - "
                                                      "2 ENTRADA(S), 3 CHAPA(S).")
                                           .arg(order).arg(supplier).arg(north).arg(name)));

    // Answered No, or closed: nothing changes and the panel goes away.
    click(w->BitBtn7);
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a Alteração do Fornecedor?"), Button::No);
    click(w->BitBtn8);
    EXPECT_FALSE(w->Panel1->isVisible());
    click(w->BitBtn7);
    click(w->BitBtn9);
    EXPECT_FALSE(w->Panel1->isVisible());
    EXPECT_EQ(committedDocument(order).value(QStringLiteral("COD_FOR")).toInt(), north);
    EXPECT_EQ(activityLog().count(QStringLiteral("ALTERAÇÃO DE FORNECEDOR")), 1);
}

TEST_F(SlabValueChangesTest, UsersWhoMayOpenTheReceiptMayChangeItsValuesWhateverTheirStoredRights) {
    const int a = receive(order, graniteItem, 2);
    // Rights as the users window saves them, with no position beyond its boxes: an ordinary user
    // and an administrator alike reach every change.
    for (const QString& master : {QStringLiteral("N"), QStringLiteral("S")}) {
        shell::setCurrentUser({QStringLiteral("00002"), QStringLiteral("ANA"), QString(140, QLatin1Char('S')), master});
        auto w = open(order, a);
        w->RealEdit5->SetValue(master == QLatin1String("N") ? 250 : 260);
        w->RealEdit6->SetValue(master == QLatin1String("N") ? 10 : 11);
        click(w->BitBtn5);
        scripted.messages().expectConfirmation(QStringLiteral("Confirma esta alteração?"), Button::Yes);
        click(w->BitBtn12);
        click(w->BitBtn7);
        EXPECT_TRUE(w->Panel1->isVisible());
        scripted.verify();
        for (const Slab& s : slabs(a)) {
            EXPECT_DOUBLE_EQ(s.venda, master == QLatin1String("N") ? 250.0 : 260.0) << master.toStdString();
            EXPECT_DOUBLE_EQ(s.custo, master == QLatin1String("N") ? 10.0 : 11.0) << master.toStdString();
        }
    }
}

TEST_F(SlabValueChangesTest, InvoiceDataIsSavedWithOneUpdateAndReadBack) {
    auto w = open(order);
    InvoiceDataPage& page = *w->TabSheet2;
    w->PageControl1->setCurrentWidget(&page);
    EXPECT_TRUE(page.BitBtn3->isEnabled());
    EXPECT_FALSE(page.BitBtn2->isEnabled());
    // Browsing, the boxes take no typing.
    typeText(page.box(QStringLiteral("NAT_OPER")), QStringLiteral("X"));
    EXPECT_TRUE(page.box(QStringLiteral("NAT_OPER"))->text().isEmpty());

    click(page.BitBtn3);
    EXPECT_FALSE(page.BitBtn3->isEnabled());
    EXPECT_TRUE(page.BitBtn2->isEnabled());
    const std::pair<const char*, QString> typed[] = {
        {"NAT_OPER", QStringLiteral("COMPRA PARA INDUSTRIALIZACAO")}, {"CFOP", QStringLiteral("1101")},
        {"DTEMISSAO", QStringLiteral("10062024")}, {"DTSAIDA", QStringLiteral("11062024")},
        {"VLICMS", QStringLiteral("180,5")}, {"VLNOTA", QStringLiteral("1234,56")}, {"UF", QStringLiteral("SPX")},
        {"PLACA", QStringLiteral("ABC1D23")}};
    for (const auto& [column, text] : typed)
        replaceText(page.box(QString::fromLatin1(column)), text);
    EXPECT_EQ(page.box(QStringLiteral("UF"))->text(), QStringLiteral("SP"));   // two letters at most
    click(page.BitBtn2);
    EXPECT_TRUE(page.BitBtn3->isEnabled());
    EXPECT_FALSE(page.BitBtn2->isEnabled());
    EXPECT_FALSE(w->Qy_MovEntrada().isEditing());

    const QVariantMap row = committedDocument(order);
    EXPECT_EQ(row.value(QStringLiteral("NAT_OPER")).toString(), QStringLiteral("COMPRA PARA INDUSTRIALIZACAO"));
    EXPECT_EQ(row.value(QStringLiteral("CFOP")).toString(), QStringLiteral("1101"));
    EXPECT_EQ(row.value(QStringLiteral("DTEMISSAO")).toDate(), QDate(2024, 6, 10));
    EXPECT_EQ(row.value(QStringLiteral("DTSAIDA")).toDate(), QDate(2024, 6, 11));
    EXPECT_DOUBLE_EQ(row.value(QStringLiteral("VLICMS")).toDouble(), 180.5);
    EXPECT_DOUBLE_EQ(row.value(QStringLiteral("VLNOTA")).toDouble(), 1234.56);
    EXPECT_EQ(row.value(QStringLiteral("UF")).toString(), QStringLiteral("SP"));
    // The rest of the row is as it was.
    EXPECT_EQ(row.value(QStringLiteral("FORNECEDOR")).toString(), QStringLiteral("PEDREIRA SUL"));
    EXPECT_EQ(row.value(QStringLiteral("TIPO")).toString(), QStringLiteral("2"));

    // Opened again, the page shows what was saved, amounts in the window's format.
    w.reset();
    auto again = open(order);
    EXPECT_EQ(again->TabSheet2->box(QStringLiteral("VLNOTA"))->text(), QStringLiteral("1.234,56"));
    EXPECT_EQ(again->TabSheet2->box(QStringLiteral("DTEMISSAO"))->text(), QStringLiteral("10/06/2024"));
    EXPECT_EQ(again->TabSheet2->box(QStringLiteral("CFOP"))->text(), QStringLiteral("1101"));
}

TEST_F(SlabValueChangesTest, BadInvoiceInputIsRefusedAndLosesNothing) {
    auto w = open(order);
    InvoiceDataPage& page = *w->TabSheet2;
    w->PageControl1->setCurrentWidget(&page);
    click(page.BitBtn3);
    typeText(page.box(QStringLiteral("NAT_OPER")), QStringLiteral("DEVOLUCAO"));
    // A date that does not exist, still in its box when "&Confirma" is clicked.
    replaceText(page.box(QStringLiteral("DTEMISSAO")), QStringLiteral("31022024"));
    scripted.messages().expectError(QStringLiteral("'31/02/2024' não é uma data válida."));
    click(page.BitBtn2);
    EXPECT_TRUE(scripted.messages().pending().isEmpty());
    EXPECT_TRUE(w->Qy_MovEntrada().isEditing());
    EXPECT_TRUE(page.BitBtn2->isEnabled());
    EXPECT_TRUE(committedDocument(order).value(QStringLiteral("NAT_OPER")).isNull());

    // Corrected in its box; a receipt through the window meanwhile keeps what is being typed, and
    // the invoice data then written leave the receipt's invoice number alone.
    replaceText(page.box(QStringLiteral("DTEMISSAO")), QStringLiteral("28022024"));
    ASSERT_TRUE(w->Qy_MovEntrada1().locate(QStringLiteral("CODIGO"), graniteItem));
    w->chooseItem();
    w->RealEdit1->SetValue(1);
    w->Edit1->setText(QStringLiteral("NF-55"));
    click(w->BitBtn6);
    EXPECT_EQ(w->Qy_Conchapa().recordCount(), 1);
    EXPECT_TRUE(w->Qy_MovEntrada().isEditing());
    EXPECT_EQ(page.box(QStringLiteral("NAT_OPER"))->text(), QStringLiteral("DEVOLUCAO"));

    click(page.BitBtn2);
    EXPECT_FALSE(w->Qy_MovEntrada().isEditing());
    const QVariantMap row = committedDocument(order);
    EXPECT_EQ(row.value(QStringLiteral("NAT_OPER")).toString(), QStringLiteral("DEVOLUCAO"));
    EXPECT_EQ(row.value(QStringLiteral("DTEMISSAO")).toDate(), QDate(2024, 2, 28));
    EXPECT_EQ(row.value(QStringLiteral("N_NOTA")).toString(), QStringLiteral("NF-55"));

    // The document deleted at another workstation while its data is typed: told, and kept in edit.
    click(page.BitBtn3);
    typeText(page.box(QStringLiteral("CFOP")), QStringLiteral("5102"));
    t.exec(QStringLiteral("DELETE FROM ENTRADA WHERE CODIGO = %1").arg(order));
    scripted.messages().expectMessage(QStringLiteral("Os dados da nota não foram gravados: o documento foi alterado ou "
                                                     "excluído em outra estação. Saia e abra a entrada de novo."));
    click(page.BitBtn2);
    EXPECT_TRUE(w->Qy_MovEntrada().isEditing());
    EXPECT_EQ(page.box(QStringLiteral("CFOP"))->text(), QStringLiteral("5102"));
}
