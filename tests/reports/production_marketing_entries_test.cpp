// The production analysis from either source, the marketing statistics of a period and the list of
// credit and debit entries.

#include "ShopYearFixture.h"

#include "platform/chart/ChartDefinition.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/report/PageModel.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbGrid.h"
#include "reports/U_Relan.h"
#include "reports/U_Relprodu.h"
#include "reports/U_Relvendam.h"
#include "support/FirstValue.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "support/QStringPrinter.h"

using namespace testsupport;

namespace {

// The window is created by run() and not by SetUp, so a test can still change the parameters and
// the orders before it opens.
class ProductionAnalysis : public reportstest::ShopYearFixture {
protected:
    void SetUp() override { seedYear(); }
    void run() {
        w = std::make_unique<TF_Relprodu>();
        activate(w.get());
        w->MaskEdit1()->setText(QStringLiteral("01/03/2024"));
        w->MaskEdit2()->setText(QStringLiteral("31/03/2024"));
        click(w->BitBtn2());
    }
    // Each service as "code quantity unit", in the order the window lists them. It walks the
    // window's own query, so the cursor ends past the last row. QString::number writes the
    // quantity with a point and no trailing zeros (5.5, 6), unlike the labels, which show "5,50".
    QStringList services() {
        QStringList out;
        db::Query& q = w->tMovitemp2();
        for (q.first(); !q.eof(); q.next())
            out << q.fieldByName(QStringLiteral("COD_PRODUTO")).asString() + QLatin1Char(' ') +
                       QString::number(q.fieldByName(QStringLiteral("QTDE")).asFloat()) + QLatin1Char(' ') +
                       q.fieldByName(QStringLiteral("UM")).asString();
        return out;
    }
    // The labels are not taken in the order of their numbers: Label9 comes before Label7. The
    // first value is the area, the second the running metres and the last the units counted by
    // piece.
    QStringList totals() const {
        return {w->Label4()->text(), w->Label5()->text(), w->Label9()->text(), w->Label7()->text()};
    }
    std::unique_ptr<TF_Relprodu> w;
};

} // namespace

TEST_F(ProductionAnalysis, ProductionOrdersSentToDeliveryAccumulateByProduct) {
    run();
    // Product 10 (2,5 m2) and the unregistered 70 (1 m2, "M2") by area; the rodabancada of both
    // orders in one row (4 + 1,5 ML); the order not sent and the kind '2' item count nothing.
    EXPECT_EQ(totals(), (QStringList{"3,50", "5,50", "0,00", "0,00"}));
    EXPECT_EQ(services(), (QStringList{"60 5.5 ML"}));
    // Three products were accumulated, 10, 70 and 60, but the services list only 60: the two
    // measured by area appear in the area total alone.
    EXPECT_EQ(firstValue(t.db(), QStringLiteral("SELECT COUNT(*) FROM X_MOVITEMP WHERE USUARIO = 1")).toInt(), 3);
    EXPECT_FALSE(w->BitBtn2()->isEnabled());   // until the period is left again
    // The button comes back when a period field loses the focus. The first call puts the focus in
    // one field and the second takes it away, so both are needed.
    w->MaskEdit2()->setFocus();
    w->MaskEdit1()->setFocus();
    EXPECT_TRUE(w->BitBtn2()->isEnabled());
}

TEST_F(ProductionAnalysis, DeliveredDeliveryOrdersListEveryServiceWithItsUnit) {
    // This switches the source from production orders to delivery orders. It is set before run()
    // creates the window, as is the changed description below.
    t.exec(QStringLiteral("UPDATE PARAM SET ENTREGA = '1'"));
    t.exec(QStringLiteral("UPDATE MOVENTREGA1 SET DESCRICAO = '.,RODABANCADA RETA' WHERE COD_PRODUTO = '60'"));
    run();
    EXPECT_EQ(totals(), (QStringList{"3,00", "6,00", "0,00", "2,00"}));
    EXPECT_EQ(services(), (QStringList{"60 6 ML", "40 2 UN"}));   // by description: ".,R..." before "I..."
    const report::Document doc = printed(w->BitBtn3());
    // The leading ".," serves to bring the service to the front of the sort and is dropped in
    // print, so the report shows the plain description in the same order as the list.
    EXPECT_EQ(column(doc, "DESCRICAO"), (QStringList{"RODABANCADA RETA", "INSTALACAO"}));
    EXPECT_EQ(column(doc, "QTDE"), (QStringList{"6,00", "2,00"}));
    EXPECT_TRUE(doc.pages[0].containsText(QStringLiteral("Relatório no Período de: 01/03/2024   Até   31/03/2024")));
    EXPECT_TRUE(doc.pages[0].containsText(QStringLiteral("Outros....... (UN, PC, CX...): 2,00")));
}

// The window is opened here by hand because run() always asks for March.
TEST_F(ProductionAnalysis, APeriodWithoutOrdersGivesZeros) {
    w = std::make_unique<TF_Relprodu>();
    activate(w.get());
    w->MaskEdit1()->setText(QStringLiteral("01/01/2021"));
    w->MaskEdit2()->setText(QStringLiteral("31/01/2021"));
    click(w->BitBtn2());
    EXPECT_EQ(totals(), (QStringList{"0,00", "0,00", "0,00", "0,00"}));
    EXPECT_TRUE(services().isEmpty());
}

namespace {

class MarketingStatistics : public reportstest::ShopYearFixture {
protected:
    void SetUp() override {
        seedYear();
        // The modality is inserted before the window opens, as the grid is checked for its single
        // row before any period is entered.
        insert(QStringLiteral("AMBIENTES"), {{QStringLiteral("CODIGO"), 1}, {QStringLiteral("DESCRICAO"), QStringLiteral("INDICACAO")}});
        w = std::make_unique<TF_Relvendam>();
        activate(w.get());
    }
    std::unique_ptr<TF_Relvendam> w;
};

} // namespace

TEST_F(MarketingStatistics, DocumentsCountedPerModalityWithTheirShares) {
    EXPECT_EQ(w->DBGrid1()->model()->rowCount(), 1);
    w->MaskEdit1()->setText(QStringLiteral("01/03/2024"));
    w->MaskEdit2()->setText(QStringLiteral("31/03/2024"));
    click(w->BitBtn2());
    // Quotes count too (105); an empty modality is one of its own; documents with none are out.
    db::Transaction tr(t.db());
    // The work table lends its columns to other meanings here: VENDEDOR holds the modality,
    // N_VENDAS the number of documents and TOTAL_VISTA their share in percent. With four
    // documents, one gives 25.00 and two give 50.00.
    db::Query q(tr, QStringLiteral("SELECT VENDEDOR, N_VENDAS, TOTAL_VISTA FROM X_MOVITEMP WHERE USUARIO = 1 ORDER BY DESCRICAO"));
    q.open();
    QStringList rows;
    for (; !q.eof(); q.next())
        rows << q.fieldByName(QStringLiteral("VENDEDOR")).asString() + QLatin1Char('=') +
                    QString::number(q.fieldByName(QStringLiteral("N_VENDAS")).asInteger()) + QLatin1Char('/') +
                    QString::number(q.fieldByName(QStringLiteral("TOTAL_VISTA")).asFloat(), 'f', 2);
    EXPECT_EQ(rows, (QStringList{"=1/25.00", "INDICACAO=2/50.00", "INTERNET=1/25.00"}));
    EXPECT_EQ(w->Label3()->text(), QStringLiteral("4"));
    ASSERT_EQ(w->chartDefinition().series.size(), 1);
    EXPECT_TRUE(w->chartDefinition().series[0].colorEachPoint);
    // One point for each modality, the empty one included.
    EXPECT_EQ(w->chartDefinition().series[0].points.size(), 3);

    const report::Document doc = printed(w->BitBtn3());
    EXPECT_TRUE(doc.pages[0].containsText(QStringLiteral("Estatística de Marketing no Período de:  01/03/2024    Até   31/03/2024")));
    EXPECT_EQ(single(doc, "QRLabelTotal"), QStringLiteral("TOTAL....: 4"));   // the count, not 0
    EXPECT_NE(doc.pages[0].find(QStringLiteral("DBChart1")), nullptr);

    // The same window is run again on a period without documents. The count must fall back to 0
    // and the chart must lose its series altogether, so nothing of March stays on screen.
    w->MaskEdit1()->setText(QStringLiteral("01/01/2021"));
    w->MaskEdit2()->setText(QStringLiteral("31/01/2021"));
    click(w->BitBtn2());
    EXPECT_EQ(w->Label3()->text(), QStringLiteral("0"));
    EXPECT_TRUE(w->chartDefinition().series.isEmpty());
}

namespace {

// The period is given to these fields as dates and not as typed text, unlike in the windows above.
class EntriesList : public reportstest::ShopYearFixture {
protected:
    void SetUp() override {
        seedYear();
        w = std::make_unique<TF_Relan>();
        activate(w.get());
        w->MaskEdit1()->setDate(reportstest::kMarch1);
        w->MaskEdit2()->setDate(reportstest::kMarch31);
    }
    std::unique_ptr<TF_Relan> w;
};

} // namespace

TEST_F(EntriesList, CreditsThenDebitsWithTheirTotals) {
    EXPECT_TRUE(w->both()->isChecked());
    EXPECT_FALSE(w->GroupBox2()->isEnabled());
    const report::Document doc = printed(w->BitBtn1());
    EXPECT_TRUE(doc.pages[0].containsText(
        QStringLiteral("Relação de Lançamentos de Créditos e Débitos no Período de: 01/03/2024 Até 31/03/2024")));
    // A reversal (the third line) names no history or cheque.
    EXPECT_EQ(column(doc, "HIST"), (QStringList{"ENTRADA PEDIDO 101", "PEDIDO 102", "CHAPAS"}));
    EXPECT_EQ(column(doc, "N_CHEQUE"), (QStringList{"123"}));
    // One value for each of the four entries, though only three have a history. The credits add up
    // to 300 + 1000 - 100 = 1200, the reversal being subtracted; the last entry is the debit,
    // which shows 0,00 in this column and counts its 400 in SomaDebito.
    EXPECT_EQ(column(doc, "VALOR_PA"), (QStringList{"300,00", "1.000,00", "-100,00", "0,00"}));
    EXPECT_EQ(single(doc, "SomaCredito"), QStringLiteral("1.200,00"));
    EXPECT_EQ(single(doc, "SomaDebito"), QStringLiteral("400,00"));
}

TEST_F(EntriesList, OneCustomersCreditsAndNothingToPrint) {
    click(w->credits());
    EXPECT_TRUE(w->GroupBox2()->isEnabled());
    EXPECT_FALSE(w->GroupBox3()->isEnabled());
    click(w->CheckBox1());
    // Part of the name in small letters is enough to reach customer 2, and the print is then
    // limited to that customer's credits.
    QTest::keyClicks(w->Edit1(), QStringLiteral("jos"));
    const report::Document doc = printed(w->BitBtn1());
    EXPECT_TRUE(doc.pages[0].containsText(QStringLiteral("Cliente : 2 - JOSE")));
    EXPECT_EQ(column(doc, "VALOR_PA"), (QStringList{"1.000,00"}));
    EXPECT_EQ(single(doc, "SomaDebito"), QStringLiteral("0,00"));

    // Going over to the debits also clears the customer choice made for the credits, so the old
    // filter does not stay ticked.
    click(w->debits());
    EXPECT_FALSE(w->CheckBox1()->isChecked());
    w->MaskEdit1()->setDate(QDate(2021, 1, 1));
    w->MaskEdit2()->setDate(QDate(2021, 1, 31));
    // The message has to be announced before the click, because it comes up while the click is
    // still being handled.
    scripted.messages().expectMessage(reports::kNothingToPrint);
    click(w->BitBtn1());
}
