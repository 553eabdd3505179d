// The paid and payable bills report as a user runs it: grouped by chart entry with the bills of
// no entry under a heading of their own, so the grouped and the simple totals agree; a run needs
// a payment state.

#include "PayablesFixture.h"

#include "accounts_payables/U_Relctap.h"
#include "platform/report/Preview.h"
#include "support/ReportTexts.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace payablestest {
namespace {

using testsupport::activate;
using testsupport::click;
using testsupport::textsOf;

// Read when each case runs: a run that goes past midnight gets the day the report shows.
QDate reportDay() { return QDate::currentDate(); }

class PayablesReportTest : public PayablesFixture {
protected:
    PayablesReportTest() {
        addRow(QStringLiteral("TABDES"), {{QStringLiteral("CODIGO"), 1}, {QStringLiteral("DESCRI"), QStringLiteral("CHAPAS")},
                                          {QStringLiteral("PLCON"), QStringLiteral("5030")}});
        addRow(QStringLiteral("FORNECEDORES"), {{QStringLiteral("CODIGO"), 42}, {QStringLiteral("RAZAO"), QStringLiteral("PEDREIRA SUL")}});
        addBill(100, reportDay());
        partly_ = addBill(80, reportDay(), QStringLiteral("PEDREIRA SUL"), QStringLiteral("NF 2"));
        t.exec(QStringLiteral("update CONTASP set CREDI = 30 where CODIGO = %1").arg(partly_));
        addBill(45.5, reportDay(), QStringLiteral("PEDREIRA SUL"), QStringLiteral("NF 3"), QStringLiteral("5999"));   // no entry
        w = std::make_unique<TF_Relctap>();
        activate(w.get());
    }
    report::Document run() {
        report::Document doc;
        scripted.modal().expect(QStringLiteral("ReportPreview"),
                                [&](QDialog& d) { doc = dynamic_cast<report::PreviewDialog&>(d).document(); });
        click(w->BitBtn1());
        scripted.verify();
        return doc;
    }
    int partly_ = 0;
    std::unique_ptr<TF_Relctap> w;
};

TEST_F(PayablesReportTest, BillsOfNoChartEntryPrintUnderAHeadingOfTheirOwnSoBothLayoutsTotalAlike) {
    const report::Document grouped = run();
    EXPECT_EQ(textsOf(grouped, QStringLiteral("NOME")),
              (QStringList{QStringLiteral("CHAPAS"), QStringLiteral("CONTAS NÃO CLASSIFICADAS")}));
    EXPECT_EQ(textsOf(grouped, QStringLiteral("QRLabelDevido")), QStringList{QStringLiteral("225,50")});
    EXPECT_EQ(textsOf(grouped, QStringLiteral("QRLabelPago")), QStringList{QStringLiteral("30,00")});
    EXPECT_EQ(textsOf(grouped, QStringLiteral("QRLabelDiferenca")), QStringList{QStringLiteral("195,50")});
    // The sub-total starts again under each heading: 100,00, then 150,00, then 45,50.
    EXPECT_EQ(textsOf(grouped, QStringLiteral("SUBTOTAL")),
              (QStringList{QStringLiteral("100,00"), QStringLiteral("150,00"), QStringLiteral("45,50")}));
    EXPECT_EQ(textsOf(grouped, QStringLiteral("QRLabel1")).value(0),
              QStringLiteral("RELAÇÃO DE CONTAS A PAGAR NO PERÍODO DE ") + text::dateToStr(reportDay()) + QStringLiteral(" Até ")
                  + text::dateToStr(reportDay()));

    click(w->CheckBox2());   // "Simples"
    const report::Document simple = run();
    EXPECT_TRUE(textsOf(simple, QStringLiteral("NOME")).isEmpty());
    EXPECT_EQ(textsOf(simple, QStringLiteral("QRLabelDevido")), QStringList{QStringLiteral("225,50")});
    EXPECT_EQ(textsOf(simple, QStringLiteral("SUBTOTAL")).value(2), QStringLiteral("195,50"));
}

// The chart goes on past 9990 to 10000: its headings follow the codes' numbers.
TEST_F(PayablesReportTest, TheHeadingsFollowTheChartCodesAsNumbers) {
    addRow(QStringLiteral("TABDES"), {{QStringLiteral("CODIGO"), 2}, {QStringLiteral("DESCRI"), QStringLiteral("AREIA")},
                                      {QStringLiteral("PLCON"), QStringLiteral("10000")}});
    addBill(20, reportDay(), QStringLiteral("PEDREIRA SUL"), QStringLiteral("NF 4"), QStringLiteral("10000"));
    EXPECT_EQ(textsOf(run(), QStringLiteral("NOME")),
              (QStringList{QStringLiteral("CHAPAS"), QStringLiteral("AREIA"), QStringLiteral("CONTAS NÃO CLASSIFICADAS")}));
    click(w->CheckBox6());   // "Ordenar Plano por Descrição"
    EXPECT_EQ(textsOf(run(), QStringLiteral("NOME")),
              (QStringList{QStringLiteral("AREIA"), QStringLiteral("CHAPAS"), QStringLiteral("CONTAS NÃO CLASSIFICADAS")}));
}

TEST_F(PayablesReportTest, ARunWithoutAPaymentStateIsRefused) {
    click(w->RadioButton2());   // "Pagas", which chooses "Dt  Lançamento"
    EXPECT_TRUE(w->RadioButton7()->isChecked());
    click(w->RadioButton6());   // "Dt. Vencimento:" takes "Pagas" away
    EXPECT_FALSE(w->RadioButton1()->isChecked() || w->RadioButton2()->isChecked() || w->RadioButton3()->isChecked());
    scripted.messages().expectMessage(QStringLiteral("Escolha a situação das contas: A Pagar, Pagas ou Todas."));
    click(w->BitBtn1());
    scripted.verify();
    EXPECT_EQ(committedCount(QStringLiteral("X_RECTEMP")), 0);
}

} // namespace
} // namespace payablestest
