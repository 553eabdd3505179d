// The sellers' and the architects' analyses: a bar per name the orders carry, each person's ledger
// rows of the period (by their date or by their release), each person's orders, and the twins'
// differences.

#include "platform/db/Transaction.h"
#include "SalesFixture.h"

#include "platform/db/Query.h"
#include "platform/report/PageModel.h"
#include "platform/report/Preview.h"
#include "reports/U_Relarqui.h"
#include "reports/U_Relcomi.h"
#include "support/FirstValue.h"

#include <QCheckBox>
#include <QProgressBar>
#include <QPushButton>

#include "support/QStringPrinter.h"

using namespace testsupport;
using reportstest::march;

namespace {

// Seeds orders and two commission ledgers, then drives the sellers' and the architects' windows
// over March 2024. run() types the period and starts the calculation, which fills the chart and
// the work table X_MOVITEMP1; orderRows() reads that table back, and BitBtn3 prints. The check
// boxes choose between runs of the print what is listed: by the row's date or its release, one
// person or all, ledger rows or orders. Most expected numbers follow from the rows added in SetUp,
// so a change there shifts several tests.
class CommissionAnalysis : public reportstest::SalesFixture {
protected:
    void SetUp() override {
        seedSales();
        const QString sellers = QStringLiteral("COMISSOES");
        // DATA_PGTO is the release date. A row added without it counts as not released and can
        // appear only in a list by the row's own date.
        auto released = [](QDate day) { return QVariantMap{{QStringLiteral("DATA_PGTO"), day}}; };
        auto customer = [](const char* name, QVariantMap more = {}) {
            more.insert(QStringLiteral("NOMCLI"), QString::fromLatin1(name));
            return more;
        };
        addCommission(sellers, QStringLiteral("1"), march(5), 15, customer("MARIA", released(march(10))));
        addCommission(sellers, QStringLiteral("1"), march(5), 15, customer("MARIA"));   // not released
        addCommission(sellers, QStringLiteral("1"), march(15), 20,
                      {{QStringLiteral("TIPO"), QStringLiteral("0")}, {QStringLiteral("DATA_PGTO"), march(15)}});   // a payment
        // Dated in March but released in April: in the list by date, out of the list by release.
        addCommission(sellers, QStringLiteral("1"), march(12), 60, customer("PEDRO", released(QDate(2024, 4, 2))));
        // The reverse case: dated in February and released in March, so only the list by release
        // shows it.
        addCommission(sellers, QStringLiteral("1"), QDate(2024, 2, 25), 7, customer("MARIA", released(march(6))));
        addCommission(sellers, QStringLiteral("2"), march(5), 15, customer("JOSE", released(march(20))));
        const QString architects = QStringLiteral("COMIARQ");
        // Only order 103 goes to ARQ. FABIO; any other number passed here goes to ARQ. ELISA.
        auto sale = [](int order, double value, QVariantMap more = {}) {
            more.insert(QStringLiteral("C_VENDA"), order);
            more.insert(QStringLiteral("VALOR"), value);
            more.insert(QStringLiteral("ARQUITETO"), order == 103 ? QStringLiteral("ARQ. FABIO") : QStringLiteral("ARQ. ELISA"));
            return more;
        };
        addCommission(architects, QStringLiteral("1"), march(5), 50, sale(101, 1000, released(march(9))));
        addCommission(architects, QStringLiteral("1"), march(20), 40, sale(104, 800, released(march(25))));
        addCommission(architects, QStringLiteral("2"), march(12), 100, sale(103, 2000));
        // An architect with no ledger row, to show that the print still gives the name a header.
        insert(QStringLiteral("ARQUITETO"), {{QStringLiteral("CODIGO"), 3}, {QStringLiteral("DESCRICAO"), QStringLiteral("ARQ. GUSTAVO")}});
    }
    // Both windows name these controls alike, so one template serves the two without a common base
    // class.
    template <class Window>
    void run(Window& w) {
        w.MaskEdit1()->setText(QStringLiteral("01/03/2024"));
        w.MaskEdit2()->setText(QStringLiteral("31/03/2024"));
        click(w.BitBtn2());
    }
    // The customer's name sits in DESCRICAO after the sellers' run and in DESCRICAO1 after the
    // architects'. A column name cannot be a bound parameter, so it is put into the text of the
    // query.
    QStringList orderRows(const char* customerColumn) {
        db::Transaction tr(t.db());
        db::Query q(tr, QStringLiteral("SELECT N_VENDAS, %1 FROM X_MOVITEMP1 WHERE USUARIO = 1 ORDER BY N_VENDAS")
                            .arg(QString::fromLatin1(customerColumn)));
        QStringList out;
        for (q.open(); !q.eof(); q.next())
            out << q.field(0).asString() + QLatin1Char(' ') + q.field(1).asString();
        return out;
    }
};

} // namespace

TEST_F(CommissionAnalysis, SellersMakeABarEachAndPrintingWaitsForARun) {
    insert(QStringLiteral("X_MOVITEMP1"), {{QStringLiteral("COD1"), 900}});   // a row of nobody
    TF_Relcomi w;
    activate(&w);
    EXPECT_FALSE(w.BitBtn3()->isEnabled());
    EXPECT_TRUE(w.CheckBox3()->isChecked());
    run(w);
    EXPECT_TRUE(w.BitBtn3()->isEnabled());
    // Names differing in any letter are bars of their own; the orders' values, not the ledger's.
    EXPECT_EQ(chartPoints(w), (QStringList{"ANA=3000", "BRUNO=500", "CARLA=800", "ana=0"}));
    // Order 107 is the one behind the bar "ana" with value 0. ANA's 3000 is 1000 from order 101
    // plus 2000 from 103. Order 104 has no customer, which leaves its name blank here.
    EXPECT_EQ(orderRows("DESCRICAO"), (QStringList{"101 MARIA", "102 JOSE", "103 PEDRO", "104 ", "107 MARIA"}));
    // The sellers' run also clears rows that carry no user; the architects' run leaves them, as
    // its own test shows.
    EXPECT_EQ(firstValue(t.db(), QStringLiteral("SELECT COUNT(*) FROM X_MOVITEMP1 WHERE USUARIO IS NULL")).toInt(), 0);
    EXPECT_EQ(w.Gauge1()->value(), w.Gauge1()->maximum());

    // The two bases toggle each other: exactly one is ticked.
    click(w.CheckBox2());
    EXPECT_FALSE(w.CheckBox3()->isChecked());
    click(w.CheckBox2());
    EXPECT_TRUE(w.CheckBox3()->isChecked());
}

TEST_F(CommissionAnalysis, SellersRowsPrintByTheirDateOrByTheirRelease) {
    TF_Relcomi w;
    activate(&w);
    run(w);
    const report::Document gross = printed(w.BitBtn3());
    ASSERT_GE(gross.pageCount(), 1);
    EXPECT_TRUE(gross.pages[0].containsText(QStringLiteral("Comissão Bruta Sobre Vendas no Período de:  01/03/2024    Até   31/03/2024")));
    const report::Element* chart = gross.pages[0].find(QStringLiteral("DBChart1"));
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->band, QStringLiteral("TitleBand1"));
    // Sellers of the register by code (the measurer is not one); payments and other months left out.
    EXPECT_EQ(column(gross, "NOME"), (QStringList{"ANA", "BRUNO", "CARLA"}));
    EXPECT_EQ(column(gross, "NOMCLI"), (QStringList{"MARIA", "MARIA", "PEDRO", "JOSE"}));
    EXPECT_EQ(column(gross, "COMISSAO_ARQ"), (QStringList{"15,00", "15,00", "60,00", "15,00"}));
    // The running total starts again with each seller: 15, 15 + 15 = 30, 30 + 60 = 90 for ANA,
    // then 15 for BRUNO. The grand total below is 90 + 15 = 105.
    EXPECT_EQ(column(gross, "ACUMULADO"), (QStringList{"15,00", "30,00", "90,00", "15,00"}));
    EXPECT_EQ(single(gross, "TotalComissao"), QStringLiteral("105,00"));

    click(w.CheckBox2());   // "Comissão Liquida": released in the period, whatever their date
    const report::Document net = printed(w.BitBtn3());
    EXPECT_TRUE(net.pages[0].containsText(QStringLiteral("Comissão Líquida Sobre Vendas no Período de:")));
    // ANA keeps the 7 released on 6 March and the 15 released on 10 March; her unreleased 15 and
    // the 60 released in April drop out. With BRUNO's 15 the total is 22 + 15 = 37.
    EXPECT_EQ(column(net, "COMISSAO_ARQ"), (QStringList{"7,00", "15,00", "15,00"}));
    EXPECT_EQ(column(net, "ACUMULADO"), (QStringList{"7,00", "22,00", "15,00"}));
    EXPECT_EQ(single(net, "TotalComissao"), QStringLiteral("37,00"));
}

TEST_F(CommissionAnalysis, TheChosenSellerAloneAndTheOrdersOfEachSeller) {
    TF_Relcomi w;
    activate(&w);
    run(w);
    // The chosen seller is the current row of this query, so it must stand on BRUNO before the
    // print.
    ASSERT_TRUE(w.Qy_Funcionario().locate(QStringLiteral("NOME"), QStringLiteral("BRUNO")));
    click(w.CheckBox1());
    const report::Document alone = printed(w.BitBtn3());
    EXPECT_EQ(alone.pages[0].find(QStringLiteral("DBChart1")), nullptr);
    EXPECT_EQ(column(alone, "NOME"), QStringList{"BRUNO"});
    EXPECT_EQ(column(alone, "COMISSAO_ARQ"), QStringList{"15,00"});

    // Unticked again, or the orders below would be BRUNO's alone.
    click(w.CheckBox1());
    click(w.CheckBox4());   // "Por Valor Vendido"
    const report::Document orders = printed(w.BitBtn3());
    EXPECT_TRUE(orders.pages[0].containsText(QStringLiteral("Vendas no Período de: 01/03/2024    Até   31/03/2024")));
    EXPECT_NE(orders.pages[0].find(QStringLiteral("DBChart1")), nullptr);
    // "ana" is no employee's name: her order is charted but printed under nobody.
    EXPECT_EQ(column(orders, "N_VENDAS"), (QStringList{"101", "103", "102", "104"}));
    EXPECT_EQ(column(orders, "CLIENTE"), (QStringList{"MARIA", "PEDRO", "JOSE"}));   // 104's customer is none
    EXPECT_EQ(column(orders, "ACUMULADO"), (QStringList{"1.000,00", "3.000,00", "500,00", "800,00"}));
}

TEST_F(CommissionAnalysis, ArchitectsAreTheTwinWithTheirOwnLedgerAndNames) {
    insert(QStringLiteral("X_MOVITEMP1"), {{QStringLiteral("COD1"), 900}});   // a row of nobody: kept here
    TF_Relarqui w;
    activate(&w);
    EXPECT_EQ(w.CheckBox3()->text(), QStringLiteral("Relação de R.T."));
    // With CheckBox2 hidden there is no pair to toggle here: CheckBox3 alone decides between the
    // row's date and its release.
    EXPECT_FALSE(w.CheckBox2()->isVisible());
    EXPECT_EQ(w.CheckBox1()->text(), QStringLiteral("Somente do Arquiteto Informado"));
    run(w);
    // Orders without an architect (none and empty alike) are one bar without a name.
    EXPECT_EQ(chartPoints(w), (QStringList{"=500", "ARQ. ELISA=1800", "ARQ. FABIO=2000"}));
    // Unlike the sellers' run, this one writes a text for the missing customer of order 104, and
    // the print at the end shows it.
    EXPECT_EQ(orderRows("DESCRICAO1"), (QStringList{"101 MARIA", "102 JOSE", "103 PEDRO", "104 Cliente não localizado",
                                                     "107 MARIA"}));
    EXPECT_EQ(firstValue(t.db(), QStringLiteral("SELECT COUNT(*) FROM X_MOVITEMP1 WHERE USUARIO IS NULL")).toInt(), 1);

    report::Document doc;
    // The handler runs while the click below is still inside the modal preview. It checks the
    // window's buttons and copies the document out, because the dialog may be gone once the click
    // returns.
    scripted.modal().expect(QStringLiteral("ReportPreview"), [&](QDialog& d) {
        EXPECT_FALSE(d.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(d.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        doc = dynamic_cast<report::PreviewDialog&>(d).document();
    });
    click(w.BitBtn3());
    EXPECT_TRUE(doc.pages[0].containsText(QStringLiteral("Analítico Por Arquiteto No Período de:  01/03/2024")));
    // Every architect of the register, the one without rows as a header alone.
    EXPECT_EQ(column(doc, "NOME"), (QStringList{"ARQ. ELISA", "ARQ. FABIO", "ARQ. GUSTAVO"}));
    EXPECT_EQ(column(doc, "C_VENDA"), (QStringList{"101", "104", "103"}));
    EXPECT_EQ(column(doc, "VALOR"), (QStringList{"1.000,00", "800,00", "2.000,00"}));
    // ELISA's rows add up to 50 + 40 = 90 and FABIO starts again at 100, which gives the 190
    // below.
    EXPECT_EQ(column(doc, "ACUMULADO"), (QStringList{"50,00", "90,00", "100,00"}));
    EXPECT_EQ(single(doc, "TotalComissao"), QStringLiteral("190,00"));

    // Clearing "Relação de R.T." lists by the release date: FABIO's row was never released.
    click(w.CheckBox3());
    EXPECT_EQ(column(printed(w.BitBtn3()), "C_VENDA"), (QStringList{"101", "104"}));

    click(w.CheckBox4());
    const report::Document orders = printed(w.BitBtn3());
    // The order of the names follows the architects: 101 and 104 for ELISA, then 103 for FABIO.
    // Order 102 has no architect and so no line, though the chart shows its value.
    EXPECT_EQ(column(orders, "CLIENTE"), (QStringList{"MARIA", "Cliente não localizado", "PEDRO"}));
}
