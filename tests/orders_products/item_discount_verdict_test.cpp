// A seller's own discount on an item is judged where it is typed, on the value it was typed on: a
// discount the entry line took stays taken when the architect is taken off or his percentage
// lowered afterwards, in a new quote and in a saved quote altered, though the change values the
// item again without his share (or with less of it).

#include "OrderFixture.h"

#include "orders_products/U_Vendas.h"
#include "orders_products/VendasVariables.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/Edit.h"
#include "shell/Session.h"
#include "shell/TREdit.h"

#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <functional>

#include "support/QStringPrinter.h"

using namespace testsupport;
using orders_products::vendasVariables;

namespace {

class ItemDiscountVerdict : public orderstest::OrderFixture {
protected:
    void SetUp() override {
        // Sellers may take up to the product's AD_DESCONTO off an item (CONTROLE position 3); the
        // architect's R.T. on every item (RT 'X'), added to its total (CL '0'), worked out by the
        // posting on the item less its own discount (position 27); no work address; no limit on the
        // architect's percentage and the ladder's last rung out of the way.
        QString controle(42, QLatin1Char('F'));
        controle[2] = QLatin1Char('V');
        controle[26] = QLatin1Char('V');
        controle[29] = QLatin1Char('V');
        exec(QStringLiteral("UPDATE PARAM SET PAR1 = 0, PAR2 = 0, CONTROLE = :P1, RT = 'X', CL = '0', IPI = 0, LIMIRT = 0, "
                            "LIMITE_C1 = 50, LIMITE_C2 = 50, LIMITE_C3 = 50, LIMITE_C4 = 50, LIMITE_C5 = 50"),
             {controle});
        const int floor = addProduct(QStringLiteral("PISO GRANITO"), QStringLiteral("1"), 100, 500);
        exec(QStringLiteral("UPDATE PRODUTOS SET AD_DESCONTO = 10 WHERE CODIGO = :P1"), {floor});
        addRowWithKey(QStringLiteral("ARQUITETO"), {{QStringLiteral("DESCRICAO"), QStringLiteral("ANA ARQUITETA")}},
                      QStringLiteral("CODIGO"), QStringLiteral("GEN_ARQUITETO_ID"));
    }

    // A new quote, the architect at his percentage, 100 m2 of the floor with the seller's own
    // percentage off, typed as the entry line takes it.
    void quoteOfTheFloor(const QString& architect, const QString& ownDiscount) {
        startNewDocument(QStringLiteral("cliente bom"));
        TF_Vendas& v = window();
        v.DBLookupComboBox1()->setKeyValue(QStringLiteral("BEATRIZ"));
        chooseArchitect(v, architect);
        scripted.modal().expect(QStringLiteral("F_Pespro"), [](QDialog& d) {
            click(d.findChild<QRadioButton*>(QStringLiteral("RadioButton4")));
            typeText(d.findChild<ui::Edit*>(QStringLiteral("Edit3")), QStringLiteral("PISO"));
        });
        click(v.cmdNovo());
        replaceText(v.Edit15(), QStringLiteral("SALA"));
        replaceText(v.RealEdit1(), QStringLiteral("100"));
        focus(v.RealEdit4());
        if (v.SpeedButton9()->text() != QLatin1String("%"))
            click(v.SpeedButton9());
        replaceText(v.RealEdit4(), ownDiscount);
        focus(v.Edit6());
        click(v.BitBtn13());
        scripted.verify();
    }
};

// A seller, the architect at 10 %, 100 m2 of floor at 100,00 (11.111,11 with his R.T., as its row
// will show it) and the seller's own -10,00 % or -9,50 % (the product allows 10): the entry line
// takes 1.111,11 or 1.055,56 off. The architect is then kept, taken off by Escape in the seller's box, or lowered to
// 5 %, in the new quote or after "Al&terar" of the quote saved with him. Each is saved as it stands,
// the item as the save builds it from its price, its discount and the architect as he then stands.
TEST_F(ItemDiscountVerdict, AnItemsDiscountTheEntryLineTookIsSavedWhateverTheArchitectBecomes) {
    ASSERT_NE(shell::currentUser().master, QStringLiteral("S"));
    enum class Change { Kept, TakenOff, Lowered };
    struct Case {
        const char* what;
        QString ownDiscount;
        bool savedFirst;                  // saved with the architect, then "Al&terar"
        Change change;
        double storedAmount, storedTotal; // the item's TOTAL_PRAZO and TOTAL_VISTA as stored
    };
    const Case cases[] = {
        {"-10 %, the architect kept", QStringLiteral("-10"), false, Change::Kept, -1111.11, 9876.54},
        {"-10 %, the architect taken off", QStringLiteral("-10"), false, Change::TakenOff, -1111.11, 8888.89},
        {"-10 %, his percentage lowered to 5 %", QStringLiteral("-10"), false, Change::Lowered, -1111.11, 9356.73},
        {"-9,50 %, the architect taken off", QStringLiteral("-9,5"), false, Change::TakenOff, -1055.56, 8944.44},
        {"-9,50 %, his percentage lowered to 5 %", QStringLiteral("-9,5"), false, Change::Lowered, -1055.56, 9415.2},
        {"-10 %, saved, altered, the architect kept", QStringLiteral("-10"), true, Change::Kept, -1111.11, 9876.54},
        {"-10 %, saved, altered, the architect taken off", QStringLiteral("-10"), true, Change::TakenOff, -1111.11, 8888.89},
        {"-10 %, saved, altered, his percentage lowered to 5 %", QStringLiteral("-10"), true, Change::Lowered, -1111.11, 9356.73},
        {"-9,50 %, saved, altered, the architect taken off", QStringLiteral("-9,5"), true, Change::TakenOff, -1055.56, 8944.44},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TF_Vendas& v = window();
        quoteOfTheFloor(QStringLiteral("10"), c.ownDiscount);
        ASSERT_DOUBLE_EQ(v.tMovitemp().fieldByName(QStringLiteral("TOTAL_PRAZO")).asFloat(), c.storedAmount);
        // A save refused: the next case starts from a window of its own.
        const auto saved = [&] {
            saveDocument();
            scripted.verify();
            if (vendasVariables().ModoDocumento.isEmpty())
                return true;
            ADD_FAILURE() << "not saved";
            closeWindow();
            orders_products::resetVendasVariables();
            return false;
        };
        if (c.savedFirst) {
            if (!saved())
                continue;
            click(v.BitBtn4());
            ASSERT_EQ(vendasVariables().ModoDocumento, QStringLiteral("2"));
        }
        if (c.change == Change::TakenOff)
            escapeTheArchitect(v);
        else if (c.change == Change::Lowered)
            chooseArchitect(v, QStringLiteral("5"));
        if (!saved())
            continue;
        const int quote = v.Edit1()->text().toInt();
        EXPECT_EQ(committedList(QStringLiteral("SELECT TOTAL_PRAZO, TOTAL_VISTA FROM MOVIMENTO1 WHERE N_VENDAS = :P1"), {quote}),
                  QStringList{QStringLiteral("%1|%2").arg(c.storedAmount).arg(c.storedTotal)});
    }
}

} // namespace
