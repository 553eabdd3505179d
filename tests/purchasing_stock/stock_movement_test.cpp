// The slab movement of a product with its running available balance from the opening balance,
// the adjustment of the available stock of slab products, and the physical and available stock by
// product with its positive filters, each with its printout.

#include "StockFixture.h"

#include "platform/db/Query.h"
#include "platform/report/PageModel.h"
#include "platform/report/Preview.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/MaskEdit.h"
#include "purchasing_stock/U_Movestoque.h"
#include "purchasing_stock/U_Movestoquel.h"
#include "purchasing_stock/U_Movestoquel1.h"

#include <QCheckBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include "support/QStringPrinter.h"

using namespace testsupport;

namespace {

// Checks stock figures against a small history worked out by hand: slabs and receipts come in,
// orders, deliveries and hand movements go out. The tests named SlabMovement mostly seed the
// shared history, whose dates are counted from this first day of the period, then run the movement
// or the adjustment. Those named StockByProduct add their own products, because they need costs
// and kinds the history lacks. A run is started by a button, its result is read from the window's
// query, and the printout is then taken from that same result. Messages and confirmations are
// scripted before the click that brings them up.
const QDate kDay1(2024, 3, 1);

// One class serves both groups of tests through the aliases below it; it seeds nothing by itself,
// so a test that needs the history must call seedHistory before it builds its window.
class StockMovementFixture : public stocktest::StockFixture {
protected:
    // A slab product with a slab and an order before the period, two slabs of 5.32 on day 1, one
    // order of two items of 1.50 on day 2 and an order of a customer that is gone on day 3.
    void seedHistory() {
        // The stored 99 is deliberately far from the 8.14 that slabs less orders give, so an
        // adjustment that did not run cannot pass for one that did.
        addProduct(10, QStringLiteral("GRANITO VERDE"), QStringLiteral("1"), {{QStringLiteral("SALDO_M2"), 99.0}});
        addProduct(20, QStringLiteral("COLA"), QStringLiteral("2"), {{QStringLiteral("SALDO_M2"), 15.0}});
        // This product has an order but no slab, which takes the adjustment below zero.
        addProduct(30, QStringLiteral("MARMORE SEM CHAPAS"), QStringLiteral("1"), {{QStringLiteral("SALDO_M2"), 4.0}});
        const int maria = addCustomer({{QStringLiteral("CLI_NOME"), QStringLiteral("MARIA")}, {QStringLiteral("CLI_TIPO"), 1},
                                        {QStringLiteral("CLI_CPF"), QStringLiteral("111.444.777-35")}});
        // Slab 2.0 x 1.0 gives 2.00 of opening entries. Its status is that of a sold slab, yet it
        // still counts as an entry: what leaves is taken from the orders, not from the status.
        addSlab(10, QStringLiteral("A1"), kDay1.addDays(-10), 2.0, 1.0, {{QStringLiteral("STATUS"), QStringLiteral("2")}});
        // Five days before the period, so its 0.5 goes into the opening row and gets no row of its
        // own.
        addOrderItem(500, kDay1.addDays(-5), 10, QString::number(maria), 0.5);
        addSlab(10, QStringLiteral("B1"), kDay1, 2.8, 1.9);
        // Each of the two slabs is 2.8 x 1.9 = 5.32; the status set on this one does not keep it
        // out of the entries.
        addSlab(10, QStringLiteral("B2"), kDay1, 2.8, 1.9, {{QStringLiteral("STATUS"), QStringLiteral("1")}});
        addSlab(11, QStringLiteral("OUTRA"), kDay1, 3.0, 2.0);                           // another product
        addOrderItem(501, kDay1.addDays(1), 10, QString::number(maria), 1.5);
        addOrderItem(501, kDay1.addDays(1), 10, QString::number(maria), 1.5);
        // No customer is added under this code, so the row must still appear, with a fixed text in
        // place of the name.
        addOrderItem(502, kDay1.addDays(2), 10, QStringLiteral("999"), 1.0);
        // If the quote were counted, its 7.0 would pull the closing balance from 8.14 down to
        // 1.14.
        addOrderItem(503, kDay1.addDays(1), 10, QString::number(maria), 7.0, {{QStringLiteral("TIPO"), QStringLiteral("1")}});   // a quote
        // It falls inside the period but belongs to product 30, so it must stay out of product
        // 10's rows; the adjustment test uses it.
        addOrderItem(504, kDay1.addDays(1), 30, QString::number(maria), 2.25);
    }
    // The dates go in as text, which lets a test enter a day that does not exist.
    static void setDates(ui::MaskEdit* from, ui::MaskEdit* to, const QString& a, const QString& b) {
        from->setText(a);
        to->setText(b);
    }
    struct Row {
        QString cliFor;
        double entrada, venda, dispo;
        QString kind;
    };
    // Copies the rows in the query's own order and leaves the cursor at the end, on which a later
    // check of the last order relies.
    static std::vector<Row> rowsOf(db::Query& q) {
        std::vector<Row> rows;
        for (q.first(); !q.eof(); q.next())
            rows.push_back({q.fieldByName(QStringLiteral("CLI_FOR")).asString(),
                            q.fieldByName(QStringLiteral("ENTRADA")).asFloat(),
                            q.fieldByName(QStringLiteral("VENDA")).asFloat(),
                            q.fieldByName(QStringLiteral("EST_DISPO")).asFloat(),
                            q.fieldByName(QStringLiteral("CV1")).asString()});
        return rows;
    }
};

using SlabMovement = StockMovementFixture;
using StockByProduct = StockMovementFixture;

} // namespace

TEST_F(SlabMovement, RunningBalanceStartsAtTheOpeningBalanceOfThePeriod) {
    seedHistory();
    TF_Movestoque w;
    activate(&w);
    // The run works on the product the list stands on, so the product is chosen before the button
    // is pressed.
    ASSERT_TRUE(w.Qy_Produtos().locate(QStringLiteral("CODIGO"), 10));
    setDates(w.MaskEdit1(), w.MaskEdit2(), QStringLiteral("01/03/2024"), QStringLiteral("31/03/2024"));
    click(w.executar());

    const std::vector<Row> rows = rowsOf(w.Qy_Movimento());
    // Each balance is the one above plus entries less sales: 2.0 - 0.5 = 1.5, + 5.32 = 6.82, +
    // 5.32 = 12.14, - 3.0 = 9.14, - 1.0 = 8.14. The last column tells the opening row (0), slabs
    // (1) and orders (4) apart.
    const struct { const char* cliFor; double entrada, venda, dispo; const char* kind; } expected[] = {
        {"SALDOS ANTERIORES", 2.0, 0.5, 1.5, "0"},
        {"B1", 5.32, 0, 6.82, "1"},
        {"B2", 5.32, 0, 12.14, "1"},
        {"MARIA", 0, 3.0, 9.14, "4"},   // one row per order, with the order's whole area
        {"CLIENTE NÃO LOCALIZADO", 0, 1.0, 8.14, "4"}};
    // The loop indexes both lists by the same i, so unequal lengths must stop the test here.
    ASSERT_EQ(rows.size(), std::size(expected));
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].cliFor, QString::fromUtf8(expected[i].cliFor)) << i;
        EXPECT_NEAR(rows[i].entrada, expected[i].entrada, 1e-9) << i;
        EXPECT_NEAR(rows[i].venda, expected[i].venda, 1e-9) << i;
        EXPECT_NEAR(rows[i].dispo, expected[i].dispo, 1e-9) << i;
        EXPECT_EQ(rows[i].kind, QString::fromLatin1(expected[i].kind)) << i;
    }
    // Reading the rows left the query at its end, so the field gives the last row's order, 502.
    EXPECT_EQ(w.Qy_Movimento().fieldByName(QStringLiteral("PV")).asString(), QStringLiteral("502"));
    EXPECT_EQ(w.ProgressBar1()->value(), w.ProgressBar1()->maximum());

    // Another user's rows are not touched by this user's run.
    EXPECT_EQ(committedCount(QStringLiteral("X_MOV_ESTOQUE2")), 5);

    const report::Document doc = printed(w.imprimir());
    ASSERT_EQ(doc.pageCount(), 1);
    const report::Page& page = doc.pages[0];
    EXPECT_TRUE(page.containsText(QStringLiteral("10 - GRANITO VERDE")));
    EXPECT_TRUE(page.containsText(QStringLiteral("Movimento ref. ao período de: 01/03/2024  Até  31/03/2024")));
    const auto balances = page.findAll(QStringLiteral("EST_DISPO"));
    ASSERT_EQ(balances.size(), 5u);
    EXPECT_EQ(balances[0]->text(), QStringLiteral("1,50"));
    EXPECT_EQ(balances[4]->text(), QStringLiteral("8,14"));
    // Index 1 is the row of slab B1, which has an entry and no sale.
    EXPECT_EQ(page.findAll(QStringLiteral("SAIDA"))[1]->text(), QStringLiteral("0,00"));   // empty prints zero
}

TEST_F(SlabMovement, BadDatesAndNothingToPrintAreTold) {
    seedHistory();
    TF_Movestoque w;
    activate(&w);
    // Nothing has been run yet, so printing is refused.
    scripted.messages().expectMessage(QStringLiteral("Não possui dados para serem impressos"));
    click(w.imprimir());
    // February has no 31st; the other date is valid, so the message can only come from the first.
    setDates(w.MaskEdit1(), w.MaskEdit2(), QStringLiteral("31/02/2024"), QStringLiteral("31/03/2024"));
    scripted.messages().expectMessage(QStringLiteral("Informe uma data válida (dd/mm/aaaa)."));
    click(w.executar());
    // The dates are checked before the query is opened, so a refused run leaves no result behind.
    EXPECT_FALSE(w.Qy_Movimento().isActive());
}

TEST_F(SlabMovement, TheAdjustmentSetsSlabProductsOnlyAfterAConfirmation) {
    seedHistory();
    // The role is taken before the window is built, so the window opens with the adjustment button
    // enabled.
    becomeAdministrator();
    TF_Movestoque w;
    activate(&w);
    ASSERT_TRUE(w.BitBtn4()->isEnabled());

    // Answering No must leave the stored balance as it was; the same press is then repeated with
    // Yes.
    scripted.messages().expectConfirmation(QString(), ui::Button::No);
    click(w.BitBtn4());
    EXPECT_DOUBLE_EQ(product(10)[QStringLiteral("SALDO_M2")].toDouble(), 99.0);

    scripted.messages().expectConfirmation(QString(), ui::Button::Yes);
    click(w.BitBtn4());
    // The adjustment takes the whole history, not a period: slab A1 and order 500 count as well,
    // while the quote does not. The result is 8.14, whatever the balance was before.
    EXPECT_NEAR(product(10)[QStringLiteral("SALDO_M2")].toDouble(), 2.0 + 5.32 + 5.32 - 0.5 - 3.0 - 1.0, 0.005);
    EXPECT_DOUBLE_EQ(product(20)[QStringLiteral("SALDO_M2")].toDouble(), 15.0);   // resale keeps its units
    // The old balance of 4.0 is replaced, not reduced: 0 - 2.25, where subtracting from it would
    // have given 1.75.
    EXPECT_DOUBLE_EQ(product(30)[QStringLiteral("SALDO_M2")].toDouble(), -2.25);  // no slab: minus its orders
    const QString tomorrow = QDate::currentDate().addDays(1).toString(QStringLiteral("dd/MM/yyyy"));
    // The adjustment also changes the window's own dates: both fields end on the day after today,
    // so a later run needs its period typed again.
    EXPECT_EQ(w.MaskEdit1()->text(), tomorrow);
    EXPECT_EQ(w.MaskEdit2()->text(), tomorrow);
}

TEST_F(SlabMovement, OnlyAnAdministratorAdjusts) {
    seedHistory();
    TF_Movestoque w;
    activate(&w);
    EXPECT_FALSE(w.BitBtn4()->isEnabled());
    scripted.messages().expectMessage(QStringLiteral("Usuário Não Autorizado..., Acesso Negado..."));
    // A disabled button sends no click, so the handler is called directly to show that it checks
    // the rights itself.
    w.ajusteClick();   // reached however the button is pressed
    EXPECT_DOUBLE_EQ(product(10)[QStringLiteral("SALDO_M2")].toDouble(), 99.0);
}

TEST_F(StockByProduct, PhysicalAndAvailableStockWithTheirValues) {
    // Cost and sale price differ so that the value columns reveal which was used: 75 units are
    // worth 750 at cost and 900 at sale price.
    addProduct(40, QStringLiteral("QUARTZO"), QStringLiteral("1"),
               {{QStringLiteral("CUSTO"), 10.0}, {QStringLiteral("VL_VENDA"), 12.0}});
    addProduct(41, QStringLiteral("SELANTE"), QStringLiteral("2"),
               {{QStringLiteral("CUSTO"), 3.0}, {QStringLiteral("VL_VENDA"), 5.0}});
    const QDate d(2024, 5, 10);
    addRowWithKey(QStringLiteral("ENTRADA1"), {{QStringLiteral("COD_PRO"), 40}, {QStringLiteral("DATA_ENTRADA"), d},
                                               {QStringLiteral("QTDE_ENTRADA"), 100.0}},
                  QStringLiteral("CODIGO"), QStringLiteral("GEN_ENTRADA1_ID"));
    // Dated 19 May, four days past the date asked for; if it counted, both stocks would be 50
    // higher.
    addRowWithKey(QStringLiteral("ENTRADA1"), {{QStringLiteral("COD_PRO"), 40}, {QStringLiteral("DATA_ENTRADA"), d.addDays(9)},
                                               {QStringLiteral("QTDE_ENTRADA"), 50.0}},   // after the date
                  QStringLiteral("CODIGO"), QStringLiteral("GEN_ENTRADA1_ID"));
    // An order lowers the available stock at once, here by 20, and leaves the physical stock
    // alone.
    addOrderItem(600, d, 40, QStringLiteral("1"), 20.0, {{QStringLiteral("TIPO_ITEM"), QStringLiteral("1")}});
    // A delivery lowers the physical stock, here by 15. Ordered and delivered differ so that the
    // two stocks cannot be mixed up.
    addRowWithKey(QStringLiteral("MOVENTREGA1"),
                  {{QStringLiteral("COD_PRODUTO"), QStringLiteral("40")}, {QStringLiteral("TIPO"), QStringLiteral("2")},
                   {QStringLiteral("TIPO_ITEM"), QStringLiteral("1")}, {QStringLiteral("DTENTREGA"), d},
                   {QStringLiteral("QTDE_M2"), 15.0}},
                  QStringLiteral("I_VENDAS"), QStringLiteral("GEN_MOVENTREGA1_ID"));
    // An outgoing hand movement with 5 in both quantities, so it lowers both stocks.
    addRow(QStringLiteral("MOVESTOQUE"), {{QStringLiteral("CODIGO"), 1}, {QStringLiteral("CODPRO"), 40},
                                          {QStringLiteral("DATA"), d}, {QStringLiteral("QTDE"), 5.0},
                                          {QStringLiteral("QTDE_F"), 5.0}, {QStringLiteral("IE"), QStringLiteral("S")}});
    // The resale product: sold by units, nothing received.
    addOrderItem(601, d, 41, QStringLiteral("1"), 0.0,
                 {{QStringLiteral("TIPO_ITEM"), QStringLiteral("2")}, {QStringLiteral("QTDE"), 3.0}});
    // An incoming movement with only QTDE_F filled: it raises the physical stock by 8 and leaves
    // the available at 0 - 3 = -3.
    addRow(QStringLiteral("MOVESTOQUE"), {{QStringLiteral("CODIGO"), 2}, {QStringLiteral("CODPRO"), 41},
                                          {QStringLiteral("DATA"), d}, {QStringLiteral("QTDE"), 0.0},
                                          {QStringLiteral("QTDE_F"), 8.0}, {QStringLiteral("IE"), QStringLiteral("E")}});

    TF_Movestoquel w;
    activate(&w);
    w.MaskEdit2()->setText(QStringLiteral("15/05/2024"));
    click(w.executar());
    db::Query& q = w.Qy_Movimento();
    ASSERT_EQ(q.recordCount(), 1);   // both filters on: the resale product's available stock is -3
    EXPECT_EQ(q.fieldByName(QStringLiteral("PV")).asString(), QStringLiteral("40"));
    // Available is 100 - 20 - 5 = 75 and physical is 100 - 15 - 5 = 80. In this result SAIDA and
    // ENTRADA hold their values at cost, 75 x 10 and 80 x 10.
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("EST_DISPO")).asFloat(), 75.0);
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("EST_FISICO")).asFloat(), 80.0);
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("SAIDA")).asFloat(), 750.0);
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("ENTRADA")).asFloat(), 800.0);
    EXPECT_TRUE(w.executar()->isEnabled());

    // With the available filter off, product 41 passes on its physical 8 although its available
    // stock is negative.
    click(w.CheckBox3());   // physical filter only, without computing again
    // Goes to the last row first, so that the count is taken with the result read to its end.
    q.last();
    ASSERT_EQ(q.recordCount(), 2);
    q.locate(QStringLiteral("PV"), QStringLiteral("41"));
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("EST_FISICO")).asFloat(), 8.0);
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("EST_DISPO")).asFloat(), -3.0);

    const report::Document doc = printed(w.imprimir());
    const report::Page& page = doc.pages.at(0);
    EXPECT_TRUE(page.containsText(QStringLiteral("Estoque dos Produtos com Valor de Custo")));
    EXPECT_TRUE(page.containsText(QStringLiteral("Movimento Realizado Até a Data: 15/05/2024")));
    EXPECT_EQ(page.find(QStringLiteral("EST_DISPO")), nullptr);   // the available columns are left out
    // The totals cover the rows now shown: 80 + 8 = 88 units, worth 80 x 10 + 8 x 3 = 824 at cost.
    EXPECT_EQ(page.find(QStringLiteral("TotalFisico"))->text(), QStringLiteral("88,00"));
    EXPECT_EQ(page.find(QStringLiteral("TotalVlrFisico"))->text(), QStringLiteral("824,00"));
    // The physical pair stands where the available pair stood.
    EXPECT_GT(page.find(QStringLiteral("EST_FISICO"))->rect.left(), 200.0);
}

TEST_F(StockByProduct, TitlesByKindAndValue) {
    // Both kinds together give the general title, one kind alone gives its own, and each comes in
    // a cost and a sale form. Neither kind is not among the cases, as the window then has an empty
    // list.
    const struct { bool raw, resale, cost; const char* title; } cases[] = {
        {true, true, true, "Estoque dos Produtos com Valor de Custo"},
        {true, true, false, "Estoque dos Produtos com Valor de Venda"},
        {true, false, true, "Estoque de Materia Prima com Valor de Custo"},
        {true, false, false, "Estoque de Materia Prima com Valor de Venda"},
        {false, true, true, "Estoque de Produtos de Revenda com Valor de Custo"},
        {false, true, false, "Estoque de Produtos de Revenda com Valor de Venda"}};
    for (const auto& c : cases) {
        TF_Movestoquel1::Choice choice;
        choice.rawMaterial = c.raw;
        choice.resale = c.resale;
        choice.atCost = c.cost;
        // The title is a static function of the choice, so no window is opened.
        EXPECT_EQ(TF_Movestoquel1::title(choice), QString::fromUtf8(c.title));
    }
}

TEST_F(StockByProduct, TheKindBoxesChooseTheList) {
    addProduct(1, QStringLiteral("A"), QStringLiteral("1"));
    addProduct(2, QStringLiteral("B"), QStringLiteral("2"));
    // A third kind that neither box covers, so the list starts at two products and not three.
    addProduct(3, QStringLiteral("C"), QStringLiteral("3"));
    TF_Movestoquel w;
    activate(&w);
    // Goes to the last row before counting, and answers 0 for an empty list without asking for its
    // count.
    auto count = [&w] {
        w.Qy_Produtos().last();
        return w.Qy_Produtos().isEmpty() ? 0 : w.Qy_Produtos().recordCount();
    };
    EXPECT_EQ(count(), 2);
    // Both boxes start ticked; each click takes one kind away, from 2 to 1 and then to 0.
    click(w.CheckBox4());
    EXPECT_EQ(count(), 1);
    click(w.CheckBox1());
    EXPECT_EQ(count(), 0);   // no kind: no list, nothing to compute
}
