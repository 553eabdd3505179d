// Sales by product group: the period's items summed by group as bars, and the items printed under
// each group of the register.

#include "platform/db/Transaction.h"
#include "SalesFixture.h"

#include "platform/db/Query.h"
#include "platform/report/PageModel.h"
#include "reports/U_Relvenda.h"

#include <QCheckBox>
#include <QProgressBar>
#include <QPushButton>

#include "support/QStringPrinter.h"

using namespace testsupport;
using reportstest::march;

namespace {

class SalesByGroup : public reportstest::SalesFixture {
protected:
    void SetUp() override {
        seedSales();
        w = std::make_unique<TF_Relvenda>();
        activate(w.get());
        w->MaskEdit1()->setText(QStringLiteral("01/03/2024"));
        w->MaskEdit2()->setText(QStringLiteral("31/03/2024"));
    }
    std::unique_ptr<TF_Relvenda> w;
};

} // namespace

TEST_F(SalesByGroup, EachGroupSumsItsItemsAndKeepsItsLastItem) {
    click(w->BitBtn2());
    // Items without a group make one bar without a name; a group outside the register still counts.
    EXPECT_EQ(chartPoints(*w), (QStringList{"=800", "ACESSORIOS=300", "GRANITOS=1200", "MARMORES=2000", "OUTROS=90"}));
    db::Transaction tr(t.db());
    db::Query q(tr, QStringLiteral("SELECT DESCRICAO, DATA FROM X_MOVITEMP WHERE USUARIO = 1 AND VENDEDOR = 'GRANITOS'"));
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("DESCRICAO")).asString(), QStringLiteral("SOLEIRA: GRANITO PRETO"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("DATA")).asDate(), march(12));
    EXPECT_EQ(w->Gauge1()->value(), w->Gauge1()->maximum());

    const report::Document doc = printed(w->BitBtn3());
    EXPECT_TRUE(doc.pages[0].containsText(QStringLiteral("Vendas Por Grupo no Período de:  01/03/2024    Até   31/03/2024")));
    EXPECT_NE(doc.pages[0].find(QStringLiteral("DBChart1")), nullptr);
    // The groups of the register by code, the one without items in the period as a header alone.
    EXPECT_EQ(column(doc, "NOME"), (QStringList{"GRANITOS", "MARMORES", "ACESSORIOS", "PEDRAS"}));
    EXPECT_EQ(column(doc, "N_VENDAS"), (QStringList{"101", "103", "102", "103", "101"}));
    EXPECT_EQ(column(doc, "TOTAL_VISTA"), (QStringList{"700,00", "500,00", "500,00", "1.500,00", "300,00"}));
    EXPECT_EQ(column(doc, "ACUMULADO"), (QStringList{"700,00", "1.200,00", "500,00", "2.000,00", "300,00"}));
}

// A slab order returned to reservation is a quote again, its items still of TIPO '2': counted in no
// group, charted or printed.
TEST_F(SalesByGroup, ASlabOrderReturnedToReservationCountsNowhere) {
    addSlabOrderReturnedToReservation();
    click(w->BitBtn2());
    EXPECT_EQ(chartPoints(*w), (QStringList{"=800", "ACESSORIOS=300", "GRANITOS=1200", "MARMORES=2000", "OUTROS=90"}));
    const report::Document doc = printed(w->BitBtn3());
    EXPECT_EQ(column(doc, "N_VENDAS"), (QStringList{"101", "103", "102", "103", "101"}));
}

TEST_F(SalesByGroup, TheChosenGroupAloneIsChartedAndPrinted) {
    ASSERT_TRUE(w->Qy_Funcionario().locate(QStringLiteral("DESCRICAO"), QStringLiteral("MARMORES")));
    click(w->CheckBox1());
    click(w->BitBtn2());
    EXPECT_EQ(chartPoints(*w), QStringList{"MARMORES=2000"});
    const report::Document doc = printed(w->BitBtn3());
    EXPECT_EQ(column(doc, "NOME"), QStringList{"MARMORES"});
    EXPECT_EQ(column(doc, "DESCRICAO"), (QStringList{"PIA: MARMORE BRANCO", "MARMORE CARRARA"}));
}

TEST_F(SalesByGroup, PrintedBeforeARunItListsTheItemsUnderAnEmptyChart) {
    const report::Document doc = printed(w->BitBtn3());
    EXPECT_EQ(column(doc, "N_VENDAS").size(), 5);
    const report::Element* chart = doc.pages[0].find(QStringLiteral("DBChart1"));
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(w->chartDefinition().series.isEmpty());

    w->MaskEdit2()->setText(QStringLiteral("31/02/2024"));
    scripted.messages().expectMessage(reports::kInvalidPeriod);
    click(w->BitBtn3());
}
