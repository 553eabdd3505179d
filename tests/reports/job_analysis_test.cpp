// The job analysis of order 101: its seven sections with their totals and the summary of its
// result; the orders to choose from and their searches.

#include "ShopYearFixture.h"

#include "platform/db/Query.h"
#include "platform/report/PageModel.h"
#include "platform/ui/DbGrid.h"
#include "reports/U_Relobra.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "support/QStringPrinter.h"

using namespace testsupport;

namespace {

class JobAnalysis : public reportstest::ShopYearFixture {
protected:
    void SetUp() override {
        seedYear();
        w = std::make_unique<TF_Relobra>();
        activate(w.get());
    }
    int current() { return w->Qy_Movimento().fieldByName(QStringLiteral("CODIGO")).asInteger(); }
    void choose(int order) {
        QTest::keyClicks(w->Edit1(), QString::number(order));
        ASSERT_EQ(current(), order);
    }
    std::unique_ptr<TF_Relobra> w;
};

} // namespace

TEST_F(JobAnalysis, TheSectionsAndTheResultOfOneOrder) {
    choose(101);
    const report::Document doc = printed(w->BitBtn1());
    ASSERT_GE(doc.pageCount(), 1);
    const report::Page& first = doc.pages[0];
    EXPECT_TRUE(first.containsText(QStringLiteral("RELATÓRIO ANALÍTICO DE OBRA")));
    EXPECT_TRUE(first.containsText(QStringLiteral("OBRA: 101 - COZINHA")));
    EXPECT_TRUE(first.containsText(QStringLiteral("CLIENTE: MARIA")));

    EXPECT_EQ(column(doc, "SaidasPRODUTO"), (QStringList{"5 - COLA", "99 - DISCO"}));
    EXPECT_EQ(column(doc, "SaidasVALOR"), (QStringList{"25,00", "0,00"}));   // not in the warehouse: 0
    EXPECT_EQ(column(doc, "EntradasTOTAL"), (QStringList{"320,00"}));
    EXPECT_EQ(column(doc, "ReceberSALDO"), (QStringList{"0,00", "700,00"}));
    EXPECT_EQ(column(doc, "PagarSALDO"), (QStringList{"50,00"}));
    EXPECT_EQ(column(doc, "ColocacoesHISTORICO"), (QStringList{"COLOCACAO - MARIA"}));
    EXPECT_EQ(column(doc, "ComissoesCOMISSAO_ARQ"), (QStringList{"30,00"}));   // the row of 0 is left out
    EXPECT_EQ(column(doc, "RTVENDEDOR"), (QStringList{"ARQ. ELISA"}));

    const struct { const char* item; const char* text; } totals[] = {
        {"SomaSaidas", "25,00"}, {"SomaEntradas", "320,00"}, {"SomaReceber", "700,00"}, {"SomaPagar", "50,00"},
        {"SomaColocacoes", "70,00"}, {"SomaComissoes", "30,00"}, {"SomaRT", "50,00"},
        // 3,5 m2 sold against 4 bought; fixed cost 20 x 3,5; result 1000 - (70 + 150 + 30 + 50 + 70).
        {"AreaVendida", "3,50"}, {"AreaComprada", "4,00"}, {"Diferenca", "-0,50"}, {"TotalMaterial", "320,00"},
        {"TotalVenda", "1.000,00"}, {"PercTotalVenda", "100,00 %"}, {"Despesas", "150,00"}, {"PercDespesas", "15,00 %"},
        {"Comissoes", "30,00"}, {"RT", "50,00"}, {"Colocacao", "70,00"}, {"CustoFixo", "70,00"},
        {"PercCustoFixo", "7,00 %"}, {"Resultado", "630,00"}, {"PercResultado", "63,00 %"}};
    for (const auto& s : totals)
        EXPECT_EQ(single(doc, s.item), QString::fromUtf8(s.text)) << s.item;

    // The preview runs the report again: the sums start from zero.
    EXPECT_EQ(single(printed(w->BitBtn1()), "SomaSaidas"), QStringLiteral("25,00"));
}

TEST_F(JobAnalysis, AnOrderWithNothingRecordedPrintsEverySectionWithZero) {
    choose(104);
    const report::Document doc = printed(w->BitBtn1());
    for (const char* heading : {"Relação de materiais retirados no almoxarifado", "Relação de materiais adquiridos para obra",
                                "Relação de Contas a Receber e Recebidas", "Relação de Contas a Pagar e Pagas",
                                "Relação de Colocações", "Comissões de Vendedor", "Demonstrativo de RT"})
        EXPECT_TRUE(doc.pages[0].containsText(QString::fromUtf8(heading))) << heading;
    EXPECT_EQ(single(doc, "SomaPagar"), QStringLiteral("0,00"));
    EXPECT_EQ(single(doc, "AreaVendida"), QStringLiteral("0,00"));      // services only
    EXPECT_EQ(single(doc, "Resultado"), QStringLiteral("800,00"));
}

TEST_F(JobAnalysis, TheListStartsOnTheLatestOrderAndSearchesOrdersOfAValue) {
    // The orders in the order of their numbers, the grid on the last.
    EXPECT_EQ(current(), 107);
    ui::DbGrid* grid = w->DBGrid1();
    const int last = grid->model()->rowCount() - 1;
    ASSERT_GT(last, 0);
    EXPECT_EQ(grid->currentIndex().row(), last);
    for (int row = 1; row <= last; ++row)
        EXPECT_LT(grid->queryModel()->value(row - 1, QStringLiteral("CODIGO")).toInt(),
                  grid->queryModel()->value(row, QStringLiteral("CODIGO")).toInt());
    // The latest order is worth nothing: its shares divide by nothing.
    EXPECT_EQ(single(printed(w->BitBtn1()), "PercResultado"), QStringLiteral("0,00 %"));

    QTest::keyClicks(w->Edit2(), QStringLiteral("mar"));
    QList<int> found;
    for (w->Qy_Movimento().first(); !w->Qy_Movimento().eof(); w->Qy_Movimento().next())
        found << current();
    EXPECT_EQ(found, (QList<int>{101}));   // 107 of MARIA is worth 0; 105 is a quote
}

// Every order is in the first list however many came after it, and the list still opens on the
// latest: order 107, worth 0 and so out of the searches, is reached by going up the list to its
// top as a user does (Ctrl+Home, the grid scrolled up), chosen with a click and printed.
TEST_F(JobAnalysis, AnOrderOfNoValueBehindAThousandLaterOnesIsReachedAtTheTopAndPrinted) {
    w.reset();
    t.exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 1100) DO BEGIN "
                          "INSERT INTO MOVIMENTO (CODIGO, TIPO, DATA, NOMCLI, OBRA, VALOR) "
                          "VALUES (1000 + :I, '2', '2024-06-01', 'CLIENTE ' || :I, 'OBRA ' || :I, 10); "
                          "I = I + 1; END END"));
    w = std::make_unique<TF_Relobra>();
    activate(w.get());
    ui::DbGrid* grid = w->DBGrid1();
    QAbstractItemModel* m = grid->model();
    EXPECT_EQ(current(), 2100);
    EXPECT_EQ(grid->currentIndex().row(), m->rowCount() - 1);
    EXPECT_TRUE(grid->viewport()->rect().contains(grid->visualRect(grid->currentIndex())));
    EXPECT_LT(w->Qy_Movimento().recordCount(), 1100);   // not every order read to open on the latest

    auto code = [&](int row) { return grid->queryModel()->value(row, QStringLiteral("CODIGO")).toInt(); };
    // Scrolled to the top, the grid reads the orders before and keeps showing the same ones.
    const int firstHeld = code(0);
    grid->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    settle();
    EXPECT_EQ(code(grid->rowAt(0)), firstHeld);
    EXPECT_LT(code(0), firstHeld);
    EXPECT_EQ(current(), 2100);   // the chosen order stays chosen
    pressKey(grid, Qt::Key_Home, Qt::ControlModifier);   // once: the first order of all
    ASSERT_EQ(code(0), 101);
    EXPECT_EQ(current(), 101);
    for (int row = 1; row < m->rowCount(); ++row)
        ASSERT_LT(code(row - 1), code(row)) << row;

    int row107 = -1;
    for (int row = 0; row < m->rowCount() && row107 < 0; ++row)
        if (code(row) == 107)
            row107 = row;
    ASSERT_GE(row107, 0);
    grid->scrollTo(m->index(row107, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->visualRect(m->index(row107, 1)).center());
    settle();
    ASSERT_EQ(current(), 107);
    const report::Document doc = printed(w->BitBtn1());
    ASSERT_GE(doc.pageCount(), 1);
    EXPECT_TRUE(doc.pages[0].containsText(QStringLiteral("OBRA: 107 - ")));
    EXPECT_EQ(single(doc, "TotalVenda"), QStringLiteral("0,00"));
    EXPECT_EQ(single(doc, "PercResultado"), QStringLiteral("0,00 %"));
}
