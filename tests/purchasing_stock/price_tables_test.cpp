// The price and cost tables: the product list by group, supplier or brand (names bound, an
// apostrophe included) and line, in the chosen order, and the four printouts with their columns.

#include "StockFixture.h"

#include "platform/db/Query.h"
#include "platform/report/PageModel.h"
#include "platform/report/Preview.h"
#include "purchasing_stock/U_Precos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include "support/QStringPrinter.h"

using namespace testsupport;

namespace {

// The apostrophe is deliberate test data: a filter that pasted the name into its SQL text would
// end the literal too early.
const QString kGroup = QStringLiteral("PIA D'AGUA");

class PriceTables : public stocktest::StockFixture {
protected:
    void SetUp() override {
        addRow(QStringLiteral("GRUPOS"), {{QStringLiteral("CODIGO"), 1}, {QStringLiteral("DESCRICAO"), kGroup}});
        addRow(QStringLiteral("GRUPOS"), {{QStringLiteral("CODIGO"), 2}, {QStringLiteral("DESCRICAO"), QStringLiteral("SOLEIRAS")}});
        addRow(QStringLiteral("FORNECEDORES"), {{QStringLiteral("CODIGO"), 1}, {QStringLiteral("RAZAO"), QStringLiteral("O'BRIEN PEDRAS")}});
        addRow(QStringLiteral("MARCAS"), {{QStringLiteral("CODIGO"), 1}, {QStringLiteral("DESCRICAO"), QStringLiteral("MARCA X")}});
        // The one product with ORIGEM "2", whose cost the cost table converts from dollars. The
        // others keep their cost in reais.
        product(1, "C GRANITO", "1", kGroup, "O'BRIEN PEDRAS", "MARCA X", {{QStringLiteral("ORIGEM"), QStringLiteral("2")}});
        product(2, "A MARMORE", "1", QStringLiteral("SOLEIRAS"), "O'BRIEN PEDRAS", "", {});
        product(3, "B COLA", "2", kGroup, "", "MARCA X", {});
        product(4, "D INSTALACAO", "4", kGroup, "", "", {});
        product(5, "E SERVICO", "3", QStringLiteral("SOLEIRAS"), "", "", {});
        addQuote(QStringLiteral("DOLAR"), QDate(2024, 1, 1), 4.0);
        // The later of the two quotes is the one that counts: a cost of 10 becomes 50 at 5.0,
        // where the older quote would give 40.
        addQuote(QStringLiteral("DOLAR"), QDate(2024, 6, 1), 5.0);
        w = std::make_unique<TF_Precos>();
        activate(w.get());
    }
    // Closes the window while the fixture and its database still exist.
    void TearDown() override { w.reset(); }
    // Adds a product with the same cost, taxes, balance and price as the others, so that expected
    // figures differ between products by ORIGEM alone. Inside this class it hides the base
    // fixture's product(int), which reads a row back.
    void product(int code, const char* name, const char* line, const QString& group, const char* supplier,
                 const char* brand, QVariantMap extra) {
        extra.insert(QStringLiteral("GRUPO"), group);
        extra.insert(QStringLiteral("C_FABRICANTE"), QStringLiteral("F%1").arg(code));
        // An empty supplier or brand leaves its column out of the row instead of storing an empty
        // text.
        if (*supplier)
            extra.insert(QStringLiteral("FORNECEDOR"), QString::fromLatin1(supplier));
        if (*brand)
            extra.insert(QStringLiteral("MARCA"), QString::fromLatin1(brand));
        extra.insert(QStringLiteral("CUSTO"), 10.0);
        extra.insert(QStringLiteral("FRETE"), 1.0);
        extra.insert(QStringLiteral("IPI"), 10.0);
        extra.insert(QStringLiteral("ICMS_D"), 20.0);
        extra.insert(QStringLiteral("SALDO_M2"), 2.0);
        extra.insert(QStringLiteral("VL_VENDA"), 30.0);
        extra.insert(QStringLiteral("PERDA"), 5.0);
        addProduct(code, QString::fromLatin1(name), QString::fromLatin1(line), extra);
    }
    // Reads the names from the window's own query, in its current order. The walk moves the
    // query's cursor and leaves it at the end.
    QStringList listed() {
        QStringList names;
        db::Query& q = w->Qy_Produtos();
        for (q.first(); !q.eof(); q.next())
            names << q.fieldByName(QStringLiteral("DESCRICAO")).asString();
        return names;
    }
    void choose(QComboBox* drop, const QString& name) {
        // Qt emits activated() for a choice made by the user and not for setCurrentIndex(), so the
        // signal is sent by hand to make the window react. A name that is not in the list gives
        // index -1, which clears the choice.
        drop->setCurrentIndex(drop->findText(name));
        emit drop->activated(drop->currentIndex());
    }
    std::unique_ptr<TF_Precos> w;
};

} // namespace

// Walks through the filters in sequence, each step starting from the state the one before left:
// group, line, group with line, supplier with line, and line alone.
TEST_F(PriceTables, NamesWithAnApostropheFilterAsValues) {
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("A MARMORE"), QStringLiteral("B COLA"), QStringLiteral("C GRANITO"),
                                     QStringLiteral("D INSTALACAO"), QStringLiteral("E SERVICO")}));   // lines below 5
    choose(w->DBLookupComboBox1(), kGroup);
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("B COLA"), QStringLiteral("C GRANITO"), QStringLiteral("D INSTALACAO")}));
    click(w->RadioButton3());   // a line clears the drop-downs
    EXPECT_EQ(w->DBLookupComboBox1()->currentIndex(), -1);
    choose(w->DBLookupComboBox1(), kGroup);
    EXPECT_EQ(listed(), QStringList{QStringLiteral("C GRANITO")});
    choose(w->DBLookupComboBox2(), QStringLiteral("O'BRIEN PEDRAS"));   // clears the group
    EXPECT_EQ(w->DBLookupComboBox1()->currentIndex(), -1);
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("A MARMORE"), QStringLiteral("C GRANITO")}));

    // The new order shows up at the next change of filter, here the Escape key below, so the list
    // is compared once before and once after it.
    click(w->order(0));   // no effect of its own
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("A MARMORE"), QStringLiteral("C GRANITO")}));
    pressKey(w->DBLookupComboBox2(), Qt::Key_Escape);   // every raw material, now by maker's code
    EXPECT_EQ(w->DBLookupComboBox2()->currentIndex(), -1);
    // The maker's codes are F1 for C GRANITO and F2 for A MARMORE, which reverses the order by
    // name.
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("C GRANITO"), QStringLiteral("A MARMORE")}));
}

// Choosing report 3 changes the page, the line and the drop-downs together, and going back to the
// raw material line unchecks all four reports.
TEST_F(PriceTables, TheResaleSheetChoosesItsLineAndRawMaterialLeavesNoReport) {
    choose(w->DBLookupComboBox3(), QStringLiteral("MARCA X"));
    click(w->reportChoice(3));
    EXPECT_EQ(w->PageControl1()->currentIndex(), 3);
    EXPECT_TRUE(w->RadioButton4()->isChecked());
    EXPECT_EQ(w->DBLookupComboBox3()->currentIndex(), -1);
    EXPECT_EQ(listed(), QStringList{QStringLiteral("B COLA")});
    const report::Document doc = printed(w->SpeedButton5());
    EXPECT_TRUE(doc.pages[0].containsText(QStringLiteral("Controle de Produtos de Revenda")));
    // The quantity is a blank to be filled in by hand, although the product has a balance of 2.
    EXPECT_EQ(column(doc, "QUANTIDADE"), QStringList{QStringLiteral("|__________|")});

    click(w->RadioButton3());
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(w->reportChoice(i)->isChecked()) << i;
    click(w->SpeedButton5());   // nothing chosen, nothing previewed
}

// Switching off box 1 must remove the maker's code together with its heading, while the prices of
// all five products stay.
TEST_F(PriceTables, ThePriceListLeavesOutTheColumnsSwitchedOff) {
    click(w->box(1));
    const report::Document doc = printed(w->SpeedButton5());
    EXPECT_DOUBLE_EQ(doc.paperSize.width(), 215.9);   // Letter
    EXPECT_TRUE(column(doc, "C_FABRICANTE").isEmpty());
    EXPECT_TRUE(doc.pages[0].findText(QStringLiteral("Nº Fabricante")) == nullptr);
    EXPECT_EQ(column(doc, "VL_VENDA").size(), 5);
    EXPECT_EQ(column(doc, "VL_VENDA")[0], QStringLiteral("30,00"));
}

TEST_F(PriceTables, TheCompleteSheetNamesLabourCostsAsSuch) {
    click(w->reportChoice(1));
    const report::Document doc = printed(w->SpeedButton5());
    // The longer caption wraps in its place rather than losing its end.
    EXPECT_EQ(column(doc, "LabelCusto").join(QLatin1Char('|')).replace(QLatin1Char('\n'), QLatin1Char(' ')),
              (QStringList{QStringLiteral("Custo Unitário:"), QStringLiteral("Custo Unitário:"), QStringLiteral("Custo Unitário:"),
                           QStringLiteral("Custo Colocação:"), QStringLiteral("Custo Unitário:")}).join(QLatin1Char('|')));
    EXPECT_EQ(column(doc, "LabelPerda")[3], QStringLiteral("Custo:"));
    EXPECT_EQ(column(doc, "V_PERDA")[0], QStringLiteral("5,00"));
}

// Follows two products with the same stored figures, one in reais and one in dollars, through the
// unit cost, the total per product and the totals of the report.
TEST_F(PriceTables, TheCostTableConvertsDollarCostsAndTotalsTheTaxesIn) {
    click(w->RadioButton3());   // A MARMORE (reais), C GRANITO (dollars)
    click(w->reportChoice(2));
    const report::Document doc = printed(w->SpeedButton5());
    // A MARMORE keeps its 10.00, and C GRANITO becomes 10 x 5.0 = 50.00 at the latest quote.
    EXPECT_EQ(column(doc, "CUSTO_UN"), (QStringList{QStringLiteral("10,00"), QStringLiteral("50,00")}));
    // (u + freight 1 + IPI 1 + ICMS 2) x balance 2, the taxes on the stored cost
    EXPECT_EQ(column(doc, "CUSTO_TOTAL"), (QStringList{QStringLiteral("28,00"), QStringLiteral("108,00")}));
    EXPECT_TRUE(column(doc, "IPI").isEmpty());
    // Both products enter with their stored cost of 10, the dollar one unconverted: 10 x 2 + 10 x
    // 2 = 40.
    EXPECT_EQ(column(doc, "TotalCusto"), QStringList{QStringLiteral("40,00")});   // stored cost x balance
    // The sum of the two totals above, 28 + 108, so here the converted cost does count.
    EXPECT_EQ(column(doc, "TotalGeral"), QStringList{QStringLiteral("136,00")});
}
