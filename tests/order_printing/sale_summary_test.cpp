// The sale summary: its lines per product line and the analysis of what the sale costs and leaves.

#include "SearchFixture.h"

#include "order_printing/SaleAnalysis.h"
#include "order_printing/U_Resumo.h"
#include "orders_products/PrintWorkTables.h"
#include "platform/db/Transaction.h"
#include "platform/report/Preview.h"
#include "platform/report/Report.h"
#include "support/ScriptedUi.h"

#include <QDir>

#include "support/QStringPrinter.h"
#include "support/ReportTexts.h"

using order_printing::ProductCosts;
using order_printing::SaleAnalysis;
using order_printing::SummaryLine;

// One sale is built from six lines so that each figure isolates one rule: lines are grouped by
// their product line code, and raw material is costed by area while resale, services and labour
// are costed by quantity. The expected values are mostly written as sums, so a changed rule shows
// which term moved.
TEST(SaleAnalysis, CostsTaxesAndResultPerLine) {
    SaleAnalysis a(10, 5, 6);   // 10 % discount, dollar 5, euro 6
    // Raw material in dollars: 2 m2 at cost 20 (100 in reais), IPI 10 %, the line's loss 5 %, polishing 3.
    a.add({QStringLiteral("1"), 1, 2, 1000, 20, 4, 5, ProductCosts{QStringLiteral("2"), 0, 8, 10, 12, 3}});
    // Raw material whose line has no loss: the product's 8 % counts; origin "9" costs nothing.
    a.add({QStringLiteral("1"), 1, 1, 500, 50, 0, 0, ProductCosts{QStringLiteral("9"), 0, 8, 0, 0, 0}});
    // Resale, service and labour lines carry their unit cost in the product's record, not in the
    // line: 3 x 40 gives the resale cost of 120 and 2 x 15 the services cost of 30.
    a.add({QStringLiteral("2"), 3, 0, 300, 0, 2, 0, ProductCosts{QStringLiteral("1"), 40, 0, 0, 10, 0}});
    a.add({QStringLiteral("3"), 2, 0, 200, 0, 0, 0, ProductCosts{QStringLiteral("1"), 15, 0, 0, 5, 0}});
    a.add({QStringLiteral("4"), 2, 0, 100, 0, 0, 0, ProductCosts{QStringLiteral("1"), 10, 5, 0, 5, 0}});
    a.add({QStringLiteral("2"), 1, 0, 50, 0, 0, 0, std::nullopt});   // no longer registered: its sale only
    EXPECT_DOUBLE_EQ(a.sale(1), 1500);
    // The unregistered line counts here, 300 + 50, yet adds nothing to the resale cost, freight or
    // taxes checked below.
    EXPECT_DOUBLE_EQ(a.sale(2), 350);
    EXPECT_DOUBLE_EQ(a.saleAll(), 2150);
    EXPECT_DOUBLE_EQ(a.m2Raw(), 3);
    // Both lines use the product's 8 % here. The 5 % on the first line affects only its cost, so
    // area with loss and raw cost follow different rules and must not share one percentage.
    EXPECT_DOUBLE_EQ(a.m2RawLoss(), 2 * 1.08 + 1 * 1.08);
    EXPECT_DOUBLE_EQ(a.rawCost(), 2 * (100 + 10 + 5 + 3) + 1 * 0);   // 236
    // Freight is per m2 for raw material, 2 m2 x 4, and per unit for resale, 3 units x 2, which
    // gives 14.
    EXPECT_DOUBLE_EQ(a.freight(), 2 * 4 + 3 * 2);
    EXPECT_DOUBLE_EQ(a.resaleCost(), 120);
    EXPECT_DOUBLE_EQ(a.servicesCost(), 30);
    // Labour comes to 2 x (10 + 5), so an extra 5 per unit joins the cost of 10; the service
    // line's own 5 leaves its cost at 2 x 15.
    EXPECT_DOUBLE_EQ(a.labourCost(), 30);
    // Tax is taken after the 10 % discount: 1000 becomes 900, and 12 % of that is 108. The second
    // raw line has a rate of 0 and adds nothing.
    EXPECT_DOUBLE_EQ(a.taxRaw(), 1000 * 0.9 * 0.12);
    EXPECT_DOUBLE_EQ(a.taxResale(), 300 * 0.9 * 0.10);
    // The last two terms are services, 5 % of 200, and labour, 5 % of 100. Both are taxed on the
    // full sale; with the discount applied they would be 9 and 4.50.
    EXPECT_DOUBLE_EQ(a.taxes(), 108 + 27 + 10 + 5);
    // V = commission 50 + raw 236 + taxes 150 + services 30 + freight 14 + R.T. 20 + labour 30 + resale 120
    EXPECT_DOUBLE_EQ(a.costWorkedOut(50, 20), 650);
    // The last argument is a further cost on top of the 650: 2000 - 650 - 100 = 1250, and 1250 /
    // 2000 is the 62.5 % below.
    EXPECT_DOUBLE_EQ(a.result(2000, 50, 20, 100), 1250);
    EXPECT_DOUBLE_EQ(a.resultPercent(2000, 50, 20, 100), 62.5);
    EXPECT_DOUBLE_EQ(a.resultPercent(0, 50, 20, 100), 0);   // a sale of nothing
}

// A raw line is costed only once the raw material has a sale, which makes the result depend on the
// order in which lines are added.
TEST(SaleAnalysis, RawMaterialSoldForNothingSoFarCarriesNoCost) {
    SaleAnalysis a(0, 1, 1);
    a.add({QStringLiteral("1"), 1, 2, 0, 10, 3, 0, ProductCosts{QStringLiteral("1"), 0, 0, 0, 0, 0}});
    EXPECT_DOUBLE_EQ(a.rawCost(), 0);
    EXPECT_DOUBLE_EQ(a.freight(), 0);
    a.add({QStringLiteral("1"), 1, 1, 100, 10, 3, 0, ProductCosts{QStringLiteral("1"), 0, 0, 0, 0, 0}});
    // Only the second line counts, 1 m2 x 10. The first line's 2 x 10 is not made up for later,
    // otherwise this would be 30, and its freight stays out in the same way.
    EXPECT_DOUBLE_EQ(a.rawCost(), 10);
    EXPECT_DOUBLE_EQ(a.freight(), 3);
}

namespace {

// Fills the work rows of user 1, lets the summary tables be built from them, and gives the tests a
// header whose totals agree with those rows.
class SaleSummary : public searchtest::SearchFixture {
protected:
    // The key COD1 comes from the generator, so the same product can be added twice as separate
    // rows, which the merging check relies on.
    void item(const QString& code, const QString& line, double qtde, double m2, double total, double cost) {
        addRowWithKey(QStringLiteral("X_MOVITEMP"),
                      {{QStringLiteral("USUARIO"), 1}, {QStringLiteral("AMBIENTE"), QStringLiteral("SALA")}, {QStringLiteral("COD_PRODUTO"), code},
                       {QStringLiteral("LINHA"), line}, {QStringLiteral("QTDE"), qtde}, {QStringLiteral("QTDE_M2"), m2},
                       {QStringLiteral("TOTAL_VISTA"), total}, {QStringLiteral("PR_CUSTO"), cost}, {QStringLiteral("UM"), QStringLiteral("UN")}},
                      QStringLiteral("COD1"), QStringLiteral("GEN_X_MOVITEMP_ID"));
    }
    void seed() {
        // The settings reappear in the printed figures: the limit of 5 turns the 8.33 % discount
        // red, and I3 = 6 gives the third financing figure, 6 % of 1100 = 66.
        t.exec(QStringLiteral("UPDATE EMPRESA SET NOME = 'MARMORARIA'"));
        t.exec(QStringLiteral("UPDATE PARAM SET LIMITE_C5 = 5, INDICE_COLOCACAO = 10"));
        t.exec(QStringLiteral("UPDATE TAB_FINANCA SET I1 = 2, I2 = 4, I3 = 6, I4 = 8, I5 = 10, I6 = 12"));
        addRow(QStringLiteral("PRODUTOS"), {{QStringLiteral("CODIGO"), 10}, {QStringLiteral("DESCRICAO"), QStringLiteral("GRANITO PRETO")},
                                            {QStringLiteral("LINHA"), QStringLiteral("1")}, {QStringLiteral("ORIGEM"), QStringLiteral("1")},
                                            {QStringLiteral("PERDA"), 10}});
        addRow(QStringLiteral("PRODUTOS"), {{QStringLiteral("CODIGO"), 20}, {QStringLiteral("DESCRICAO"), QStringLiteral("CUBA")},
                                            {QStringLiteral("LINHA"), QStringLiteral("2")}, {QStringLiteral("CUSTO"), 40}});
        // Two rows of the same granite, 600 and 300, must print as one line of 900 with 3 m2.
        item(QStringLiteral("10"), QStringLiteral("1"), 1, 2, 600, 100);
        item(QStringLiteral("10"), QStringLiteral("1"), 1, 1, 300, 100);
        item(QStringLiteral("20"), QStringLiteral("2"), 2, 0, 200, 0);
        item(QStringLiteral("X9"), QStringLiteral("2"), 1, 0, 100, 0);   // a code that names nothing
        // The summary rows are built after the items are in, and committed because each test reads
        // them through a transaction of its own.
        db::Transaction tr(dm->IBDatabase1());
        orders_products::PrintWorkTables(tr).MontaResumo();
        tr.commit();
    }
    // The totals fit the seeded items: 1200 less 100 is 1100, and 100 / 1200 is 8.33 %. Commission
    // and R.T. are zero, so the worked out cost is just 330 + 80 = 410.
    ResumoHeader header() {
        ResumoHeader h;
        h.numero = QStringLiteral("1203");
        h.data = QStringLiteral("01/03/2024");
        h.cliente = QStringLiteral("JOSÉ PEDRA");
        h.totalGeral = 1100;
        h.desconto = 100;
        h.descontoPercent = 8.33;
        h.comissaoText = QStringLiteral("0,00");
        h.totalRTText = QStringLiteral("0,00");
        h.descontoItens = 8.33;
        return h;
    }
};

} // namespace

TEST_F(SaleSummary, LinesPerProductLineAndTheAnalysis) {
    seed();
    db::Transaction tr(dm->IBDatabase1());
    TF_Resumo summary(header(), tr);
    const report::Document doc = summary.run();
    // Stops the test here if there is no page, since the next line takes the first one.
    ASSERT_EQ(doc.pageCount(), 1);
    const report::Page& page = doc.pages[0];
    EXPECT_EQ(testsupport::textsOf(doc, QStringLiteral("QRGrupo")), (QStringList{QStringLiteral("MATERIA PRIMA"), QStringLiteral("PRODUTOS DE REVENDA")}));
    EXPECT_EQ(testsupport::textsOf(doc, QStringLiteral("QRM2")), QStringList{QStringLiteral("M2")});   // raw material only
    // The item with code X9 yields no description, but its 100,00 still appears among the values
    // and in the sale of its product line.
    EXPECT_EQ(testsupport::textsOf(doc, QStringLiteral("QRDescricao")), (QStringList{QStringLiteral("GRANITO PRETO"), QStringLiteral("CUBA")}));
    EXPECT_EQ(testsupport::textsOf(doc, QStringLiteral("QRQtdeM2")), QStringList{QStringLiteral("3")});
    // The area including the product's loss of 10 %: 3 x 1.10.
    EXPECT_EQ(testsupport::textsOf(doc, QStringLiteral("QRQtdeM2P")), QStringList{QStringLiteral("3,3")});
    EXPECT_EQ(testsupport::textsOf(doc, QStringLiteral("QRValor")), (QStringList{QStringLiteral("900,00"), QStringLiteral("200,00"), QStringLiteral("100,00")}));
    EXPECT_EQ(page.find(QStringLiteral("QRVenda1"))->text(), QStringLiteral("900,00"));
    EXPECT_EQ(page.find(QStringLiteral("QRVenda2"))->text(), QStringLiteral("300,00"));
    EXPECT_EQ(page.find(QStringLiteral("QRSubTotal"))->text(), QStringLiteral("1.200,00"));
    EXPECT_EQ(page.find(QStringLiteral("QRDesconto"))->color, QColor(Qt::red));   // above the 5 % limit
    // The 8.33 % is shown without decimals.
    EXPECT_EQ(page.find(QStringLiteral("QRDescontoItens"))->text(), QStringLiteral("C/Desc de 8%"));
    EXPECT_EQ(page.find(QStringLiteral("QRMateriaPrima"))->text(), QStringLiteral("330,00"));   // 3 m2 at 100 plus 10 % loss
    // 2 units at the registered cost of 40; the item X9 has no registered cost to add.
    EXPECT_EQ(page.find(QStringLiteral("QRCustoRevenda"))->text(), QStringLiteral("80,00"));
    EXPECT_EQ(page.find(QStringLiteral("QRCustoFixo"))->text(), QStringLiteral("30,00"));
    EXPECT_EQ(page.find(QStringLiteral("QRResultado"))->text(), QStringLiteral("660,00"));      // 1100 - (410 + 30)
    // The gain is a percentage of the grand total: 660 / 1100.
    EXPECT_EQ(page.find(QStringLiteral("QRGanho"))->text(), QStringLiteral("60,00"));
    EXPECT_EQ(page.find(QStringLiteral("QRFinanc3"))->text(), QStringLiteral("66,00"));
    EXPECT_EQ(page.find(QStringLiteral("QRTotalFinanc3"))->text(), QStringLiteral("Total: 1.166,00"));

    // The simple summary has no analysis.
    ResumoHeader simple = header();
    simple.full = false;
    TF_Resumo plain(simple, tr);
    // A null element means the analysis was not printed at all, rather than printed with empty
    // figures.
    EXPECT_EQ(plain.run().pages[0].find(QStringLiteral("QRResultado")), nullptr);
}

// A picture of the summary in the preview, to look at. Written only when TARVO_SCREENSHOT_DIR names
// a folder.
TEST_F(SaleSummary, Screenshot) {
    const QString dir = qEnvironmentVariable("TARVO_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "TARVO_SCREENSHOT_DIR not set";
    // Saving an image does not create folders, so the folder has to exist before the picture is
    // written.
    QDir().mkpath(dir);
    seed();
    db::Transaction tr(dm->IBDatabase1());
    TF_Resumo summary(header(), tr);
    // The dialog is declared after the summary and the transaction, so it is destroyed before the
    // two objects its report comes from.
    report::PreviewDialog preview(summary.report());
    preview.resize(1000, 900);
    testsupport::activate(&preview);
    // Lets pending events run so that the window is drawn before it is grabbed.
    testsupport::settle();
    EXPECT_TRUE(preview.grab().save(dir + QStringLiteral("/summary-preview.png")));
}
