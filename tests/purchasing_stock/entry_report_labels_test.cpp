// The goods entry report of a period (every material or the one selected) with its totals, and
// the loose price labels of a product picked in its own search.

#include "StockFixture.h"

#include "platform/db/Query.h"
#include "platform/report/PageModel.h"
#include "platform/report/Preview.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MaskEdit.h"
#include "purchasing_stock/U_Impetio.h"
#include "purchasing_stock/U_Relsai.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include "support/QStringPrinter.h"

using namespace testsupport;

namespace {

class EntryReport : public stocktest::StockFixture {
protected:
    void SetUp() override {
        addProduct(7, QStringLiteral("GRANITO PRETO"), QStringLiteral("1"));
        addProduct(8, QStringLiteral("COLA"), QStringLiteral("2"));
        addRow(QStringLiteral("ENTRADA"), {{QStringLiteral("CODIGO"), 1}, {QStringLiteral("N_NOTA"), QStringLiteral("4455")},
                                           {QStringLiteral("CFOP"), QStringLiteral("1102")}, {QStringLiteral("VLICMS"), 12.0},
                                           {QStringLiteral("FORNECEDOR"), QStringLiteral("PEDREIRA SUL")}});
        item(1, 7, "GRANITO PRETO", QDate(2024, 7, 2), 12.5, 80.0);
        item(1, 8, "COLA", QDate(2024, 7, 3), 2, 10.0);
        item(1, 7, "GRANITO PRETO", QDate(2024, 8, 3), 1, 1.0);   // after the period
    }
    // Writes one item row under a generated key. The product's name is stored in the item itself,
    // so it has to be passed along with the code.
    void item(int document, int product, const char* name, QDate date, double quantity, double value) {
        addRowWithKey(QStringLiteral("ENTRADA1"),
                      {{QStringLiteral("N_ENTRADA"), document}, {QStringLiteral("COD_PRO"), product},
                       {QStringLiteral("PRODUTO"), QString::fromLatin1(name)}, {QStringLiteral("DATA_MOVIMENTO"), date},
                       {QStringLiteral("QTDE"), quantity}, {QStringLiteral("VALOR"), value}},
                      QStringLiteral("CODIGO"), QStringLiteral("GEN_ENTRADA1_ID"));
    }
};

using LooseLabelsTest = EntryReport;

} // namespace

// Prints the same period twice, first for both materials and then narrowed to one, and ends with a
// product code that does not exist.
TEST_F(EntryReport, ItemsOfThePeriodWithTheirDocumentAndTotals) {
    TF_Relsai w;
    activate(&w);
    w.MaskEdit1()->setText(QStringLiteral("01/07/2024"));
    w.MaskEdit2()->setText(QStringLiteral("31/07/2024"));
    report::Document doc = printed(w.BitBtn3());
    EXPECT_EQ(column(doc, "MATERIAL"), (QStringList{QStringLiteral("7 - GRANITO PRETO"), QStringLiteral("8 - COLA")}));
    // 12.5 x 80.00 = 1,000.00, the value of the first item.
    EXPECT_EQ(column(doc, "TOTAL")[0], QStringLiteral("1.000,00"));
    EXPECT_EQ(column(doc, "N_NOTA")[0], QStringLiteral("4455"));
    // The seeded rows give no unit for the product or for the item, and M2 is expected all the
    // same.
    EXPECT_EQ(column(doc, "UN")[1], QStringLiteral("M2"));
    // 12.5 + 2 = 14.5 and 1,000 + 20 = 1,020. The August item would make them 15.5 and 1,021, so
    // the totals also prove that the period is applied.
    EXPECT_EQ(column(doc, "TotalQtde"), QStringList{QStringLiteral("14,50")});
    EXPECT_EQ(column(doc, "TotalValor"), QStringList{QStringLiteral("1.020,00")});
    EXPECT_TRUE(doc.pages[0].containsText(QStringLiteral("Relatório de Entrada do período de: 01/07/2024  Até  31/07/2024")));

    // Part of the name in lower case is enough to reach GRANITO PRETO. The period typed above
    // stays in force for the second printout.
    typeText(w.Edit2(), QStringLiteral("pret"));   // raw materials only
    click(w.CheckBox1());
    doc = printed(w.BitBtn3());
    EXPECT_EQ(column(doc, "MATERIAL"), QStringList{QStringLiteral("7 - GRANITO PRETO")});

    // Product 99 is not seeded. The message is scripted first because the Enter key brings it up,
    // and the box is expected to be emptied afterwards.
    scripted.messages().expectMessage(QStringLiteral("Produto Não Encontrado..."));
    typeText(w.Edit1(), QStringLiteral("99"));
    pressKey(w.Edit1(), Qt::Key_Return);   // Enter leaves the box
    EXPECT_TRUE(w.Edit1()->text().isEmpty());
}

// July has no day 32. The button is clicked directly rather than through printed(), because a
// message is expected here and no preview.
TEST_F(EntryReport, ADateThatIsNoDateIsTold) {
    TF_Relsai w;
    activate(&w);
    w.MaskEdit1()->setText(QStringLiteral("32/07/2024"));
    w.MaskEdit2()->setText(QStringLiteral("31/07/2024"));
    scripted.messages().expectMessage(QStringLiteral("Informe uma data válida (dd/mm/aaaa)."));
    click(w.BitBtn3());
}

TEST_F(LooseLabelsTest, ThreeBandsOfTwoAlikeLabelsWithTheEditedText) {
    // The shared set-up gives no sale price, so it is written before the window opens and the
    // product is picked.
    t.exec(QStringLiteral("UPDATE PRODUTOS SET VL_VENDA = 123.4 WHERE CODIGO = 7"));
    TF_Impetio w;
    activate(&w);
    // No product has been picked yet, so printing must end in this message.
    scripted.messages().expectMessage(QStringLiteral("Escolha o produto pela Pesquisa de Produtos antes de imprimir."));
    click(w.BitBtn31());

    // The search is narrowed to the one seeded name containing "preto" and then accepted, which
    // hands product 7 back to the window.
    scripted.modal().expect(QStringLiteral("F_Pesqproe"), [](QDialog& d) {
        auto& search = dynamic_cast<TF_Pesqproe&>(d);
        typeText(search.Edit1(), QStringLiteral("preto"));
        d.accept();
    });
    click(w.BitBtn1());
    EXPECT_EQ(w.Label1()->text(), QStringLiteral("7"));
    EXPECT_EQ(w.Memo1()->toPlainText(), QStringLiteral("7\nGRANITO PRETO"));
    EXPECT_EQ(w.lblValor()->text(), QStringLiteral("123,40"));

    // The text proposed from the product is replaced, so the labels must show what the memo holds
    // and not the product's description.
    w.Memo1()->setPlainText(QStringLiteral("OFERTA"));
    w.edtQuantidade()->setValue(3);
    click(w.chkComValor());
    const report::Document doc = printed(w.BitBtn31());
    // A quantity of 3 gives three pages, each with two columns, so six labels in all. The
    // assertion stops the test here if the count is wrong.
    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_NEAR(doc.paperSize.width(), 103, 0.01);
    for (const report::Page& p : doc.pages) {
        for (const char* item : {"relEtiqTextoCol1", "relEtiqTextoCol2"})
            EXPECT_EQ(p.find(QString::fromLatin1(item))->text(), QStringLiteral("OFERTA"));
        EXPECT_EQ(p.find(QStringLiteral("relEtiqValorCol2"))->text(), QStringLiteral("R$ 123,40"));
        // Checks that a barcode is drawn, whatever its bars encode.
        EXPECT_FALSE(p.find(QStringLiteral("relEtiqBarcodeCol1"))->bars.empty());
    }
}
