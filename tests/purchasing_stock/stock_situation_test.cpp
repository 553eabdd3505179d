// The stock situation: products of a line by the sign of their balance, valued at sale price or at
// cost, or printed as a counting sheet.

#include "StockFixture.h"

#include "platform/db/Query.h"
#include "platform/report/PageModel.h"
#include "platform/report/Preview.h"
#include "purchasing_stock/U_Relestoque.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include "support/QStringPrinter.h"

using namespace testsupport;

namespace {

// Checks which products the stock situation printout lists, how it values them and which title it
// carries. SetUp stores six products that differ in line and in the sign of their balance, then
// opens the window. Each test sets the window's buttons, prints through BitBtn1 and reads columns,
// totals and titles from the resulting document, so the expected figures all depend on the seed.
class StockSituation : public stocktest::StockFixture {
protected:
    void SetUp() override {
        // Cost and sale price are the same for each product made here, so a printed value follows
        // from the balance alone: 10 at the sale price of 15 gives 150,00.
        auto product = [this](int code, const char* name, const char* line, double balance) {
            addProduct(code, QString::fromLatin1(name), QString::fromLatin1(line),
                       {{QStringLiteral("SALDO_M2"), balance}, {QStringLiteral("SALDO_MINIMO"), 1.0},
                        {QStringLiteral("CUSTO"), 10.0}, {QStringLiteral("VL_VENDA"), 15.0}});
        };
        product(1, "A GRANITO", "1", 10);
        product(2, "B MARMORE", "1", -2);
        product(3, "C COLA", "2", 0);
        product(4, "D SERVICO", "3", 5);
        product(5, "E MAO DE OBRA", "4", 3);
        // Stored with addRow so that the line can be left out, which addProduct takes as an
        // argument.
        addRow(QStringLiteral("PRODUTOS"), {{QStringLiteral("CODIGO"), 6}, {QStringLiteral("DESCRICAO"), QStringLiteral("F SEM LINHA")},
                                            {QStringLiteral("SALDO_M2"), 1.0}});
        w = std::make_unique<TF_Relestoque>();
        activate(w.get());
    }
    // Destroys the window while the fixture object is still whole.
    void TearDown() override { w.reset(); }
    std::unique_ptr<TF_Relestoque> w;
};

} // namespace

TEST_F(StockSituation, AllLinesButServicesAndNegativeBalancesLowerTheTotals) {
    const report::Document doc = printed(w->BitBtn1());
    // Lines 1, 2 and 4; neither the services nor a product without a line.
    EXPECT_EQ(column(doc, "CODIGO"), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                                  QStringLiteral("5")}));
    EXPECT_EQ(column(doc, "VALOR"), (QStringList{QStringLiteral("150,00"), QStringLiteral("-30,00"),
                                                 QStringLiteral("0,00"), QStringLiteral("45,00")}));
    // 10 - 2 + 0 + 3 = 11. Counting the service (5) or the product without a line (1) would raise
    // it to 16 or 12.
    EXPECT_EQ(single(doc, "TotalSaldo"), QStringLiteral("11,00"));
    EXPECT_EQ(single(doc, "TotalValor"), QStringLiteral("165,00"));
    EXPECT_TRUE(doc.pages[0].containsText(QStringLiteral("Situação do estoque")));
    EXPECT_TRUE(doc.pages[0].containsText(QStringLiteral("VALOR DE VENDA")));
}

TEST_F(StockSituation, FiltersAndTitlesByLineAndSign) {
    // The first two numbers are indexes into the button arrays below. {0, 2} clicks RadioButton1
    // and RadioButton8 and leaves only product 2, whose balance is -2.
    const struct { int line, sign; QStringList codes; const char* title; } cases[] = {
        {0, 0, {QStringLiteral("1")}, "Situação do estoque de materia prima, com saldo positivo"},
        {0, 2, {QStringLiteral("2")}, "Situação do estoque de materia prima, com saldo netativo"},
        {1, 1, {QStringLiteral("3")}, "Situação do estoque de insumos, com saldo zerado"},
        {2, 2, {QStringLiteral("2")}, "Situação do estoque, com saldo negativo"},
    };
    QRadioButton* lines[] = {w->RadioButton1(), w->RadioButton2(), w->RadioButton4()};
    QRadioButton* signs[] = {w->RadioButton6(), w->RadioButton7(), w->RadioButton8(), w->RadioButton9()};
    // One window serves every case, so each pass clicks both a line and a sign instead of relying
    // on the choice left by the previous one.
    for (const auto& c : cases) {
        click(lines[c.line]);
        click(signs[c.sign]);
        const report::Document doc = printed(w->BitBtn1());
        EXPECT_EQ(column(doc, "CODIGO"), c.codes) << c.title;
        EXPECT_EQ(single(doc, "QRLabelTitulo"), QString::fromUtf8(c.title));
    }
    click(w->RadioButton2());
    click(w->RadioButton8());
    // The expected message is registered before the click that raises it.
    scripted.messages().expectMessage(QStringLiteral("Não há itens a serem impressos"));
    click(w->BitBtn1());
}

TEST_F(StockSituation, ACountingSheetAtCostKeepsItsCaptionAndTotalsZero) {
    click(w->CheckBox1());
    click(w->CheckBox3());
    const report::Document doc = printed(w->BitBtn1());
    EXPECT_TRUE(doc.pages[0].containsText(QStringLiteral("VALOR DE CUSTO")));
    // The balance column holds a blank to write the count in, in place of the stored 10,00.
    EXPECT_EQ(column(doc, "SALDO_M2").first(), QStringLiteral("|________|"));
    EXPECT_TRUE(column(doc, "VALOR").isEmpty());   // no value printed on any line
    // The totals stay at zero although the stored balances of the listed products add up to 11.
    EXPECT_EQ(single(doc, "TotalSaldo"), QStringLiteral("0,00"));
    EXPECT_EQ(single(doc, "TotalValor"), QStringLiteral("0,00"));
}
