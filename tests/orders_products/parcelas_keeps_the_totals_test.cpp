// "Parcelas" generates the instalments from the totals the window shows and changes none of them:
// an item entered after "Al&terar" of a saved quote is valued as the items stored with it are, so
// the discount measured on "Total de Vendas:" at its exit is measured on the same total at the save.

#include "OrderFixture.h"

#include "orders_products/U_Vendas.h"
#include "orders_products/VendasVariables.h"
#include "platform/text/Format.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MaskEdit.h"
#include "shell/PasswordHash.h"
#include "shell/TREdit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "support/QStringPrinter.h"

using namespace testsupport;
using orders_products::vendasVariables;

namespace {

class ParcelasKeepsTheTotals : public orderstest::OrderFixture {
protected:
    void SetUp() override {
        // Sellers may take up to the product's AD_DESCONTO off an item (CONTROLE position 3); the
        // architect's R.T. on every item (RT 'X'), added to its total (CL '0'), worked out on the item
        // less its own discount (position 27); no work address, no interest; the ladder's last rung
        // at 10 %.
        QString controle(42, QLatin1Char('F'));
        controle[2] = QLatin1Char('V');
        controle[26] = QLatin1Char('V');
        controle[29] = QLatin1Char('V');
        exec(QStringLiteral("UPDATE PARAM SET PAR1 = 0, PAR2 = 0, CONTROLE = :P1, RT = 'X', CL = '0', IPI = 0, LIMIRT = 0, "
                            "LIMITE_C1 = 2, LIMITE_C2 = 4, LIMITE_C3 = 6, LIMITE_C4 = 8, LIMITE_C5 = 10, REDUTOR_1 = 0, "
                            "REDUTOR_2 = 0, REDUTOR_3 = 0, REDUTOR_4 = 0, REDUTOR_5 = 50"),
             {controle});
        const int floor = addProduct(QStringLiteral("PISO GRANITO"), QStringLiteral("1"), 100, 500);
        exec(QStringLiteral("UPDATE PRODUTOS SET AD_DESCONTO = 10 WHERE CODIGO = :P1"), {floor});
        exec(QStringLiteral("INSERT INTO TABDESH (CODIGO, DESCRI) VALUES (7, 'BOLETO')"));
        exec(QStringLiteral("INSERT INTO USUARIOS (CODIGO, NOME, SENHA, LIBERA, MASTER) VALUES ('00007', 'CHEFE', :P1, '', 'S')"),
             {shell::hashPassword(QStringLiteral("SEG123"))});
        addRowWithKey(QStringLiteral("ARQUITETO"), {{QStringLiteral("DESCRICAO"), QStringLiteral("ANA ARQUITETA")}},
                      QStringLiteral("CODIGO"), QStringLiteral("GEN_ARQUITETO_ID"));
    }

    // The floor entered as a seller enters it: its area, and his own percentage off typed in "%".
    void enterFloor(const QString& area, const QString& ownDiscount) {
        TF_Vendas& v = window();
        scripted.modal().expect(QStringLiteral("F_Pespro"), [](QDialog& d) {
            click(d.findChild<QRadioButton*>(QStringLiteral("RadioButton4")));
            typeText(d.findChild<ui::Edit*>(QStringLiteral("Edit3")), QStringLiteral("PISO"));
        });
        click(v.cmdNovo());
        replaceText(v.Edit15(), QStringLiteral("SALA"));
        replaceText(v.RealEdit1(), area);
        focus(v.RealEdit4());
        if (v.SpeedButton9()->text() != QLatin1String("%"))
            click(v.SpeedButton9());
        replaceText(v.RealEdit4(), ownDiscount);
        focus(v.Edit6());
        click(v.BitBtn13());
        scripted.verify();
    }

    // The sum of the work rows' totals as the grid shows them, in cents.
    long long rowsTotal() {
        long long sum = 0;
        for (const orderstest::Item& i : workItems(false))
            sum += orderstest::cents(i.total);
        return sum;
    }
};

// A quote of 10 m2 of floor at 100,00 with the architect's 1 %, saved; "Al&terar", 100 m2 more with
// the seller's own -10 %. "Valor do Desc.:" typed at the last rung of "Total de Vendas:" as shown
// (nobody asked), or at 11 % of it, released by the supervisor at its exit. "Pedido", "A Prazo",
// "Parcelas": "Total de Vendas:" and "Desconto (%)" stay as they were, the sum of the rows as the
// grid shows them; the instalments generated from "Total Geral:" save at once, nobody asked again,
// and the order stores the items and the total the window showed.
TEST_F(ParcelasKeepsTheTotals, AnItemAddedToAnAlteredQuoteIsValuedAsTheSaveValuesItSoParcelasMovesNoTotal) {
    struct Case {
        const char* what;
        long long percent;   // of "Total de Vendas:", in hundredths
        bool released;       // asked at the exit and released there
    };
    const Case cases[] = {
        {"a discount at the last rung", 1000, false},
        {"a discount of 11 %, released at its exit", 1100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TF_Vendas& v = window();
        startNewDocument(QStringLiteral("cliente bom"));
        v.DBLookupComboBox1()->setKeyValue(QStringLiteral("BEATRIZ"));
        chooseArchitect(v, QStringLiteral("1"));
        enterFloor(QStringLiteral("10"), QStringLiteral("0"));
        saveDocument();
        scripted.verify();
        ASSERT_TRUE(vendasVariables().ModoDocumento.isEmpty());
        const int quote = v.Edit1()->text().toInt();
        click(v.BitBtn4());
        ASSERT_EQ(vendasVariables().ModoDocumento, QStringLiteral("2"));
        enterFloor(QStringLiteral("100"), QStringLiteral("-10"));

        const long long sales = orderstest::cents(v.RealEdit10()->Value());
        EXPECT_EQ(sales, rowsTotal());
        const long long discount = orderstest::percentOf(sales, c.percent);
        typeDiscountAsAUser(v, orderstest::money(discount), c.released ? AskedAtEntry : NobodyAsked);
        const QString percentShown = v.RealEdit9()->text().trimmed();

        click(v.RadioButton2());
        click(v.RadioButton4());
        click(v.Button1());
        ASSERT_TRUE(v.Panel4()->isVisible());
        EXPECT_EQ(orderstest::cents(v.RealEdit10()->Value()), sales);
        EXPECT_EQ(v.RealEdit9()->text().trimmed(), percentShown);
        EXPECT_EQ(orderstest::cents(v.RealEdit11()->Value()), sales - discount);
        replaceText(v.RealEdit15(), QStringLiteral("0"));
        v.RealEdit15()->OnExit();
        replaceText(v.RealEdit14(), QStringLiteral("2"));
        v.RealEdit14()->OnExit();
        v.MaskEdit2()->setText(text::dateToStr(QDate::currentDate().addDays(30)));
        click(v.BitBtn8());
        v.ComboBox2()->setCurrentIndex(v.ComboBox2()->findText(QStringLiteral("BOLETO")));
        click(v.BitBtn10());
        ASSERT_FALSE(v.Panel4()->isVisible());
        EXPECT_EQ(orderstest::cents(v.RealEdit10()->Value()), sales);

        saveDocument();
        scripted.verify();
        if (!vendasVariables().ModoDocumento.isEmpty()) {
            ADD_FAILURE() << "not saved";
            // The next case starts from a window of its own.
            closeWindow();
            orders_products::resetVendasVariables();
            continue;
        }
        EXPECT_EQ(orderstest::cents(committedValue(QStringLiteral("SELECT SUM(TOTAL_VISTA) FROM MOVIMENTO1 WHERE N_VENDAS = %1")
                                                       .arg(quote)).toDouble()),
                  sales);
        EXPECT_EQ(orderstest::cents(committedValue(QStringLiteral("SELECT VALOR FROM MOVIMENTO WHERE CODIGO = %1").arg(quote))
                                        .toDouble()),
                  sales - discount);
    }
}

} // namespace
