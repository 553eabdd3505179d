// The quote and order search: what each list holds, for a user who sees every seller and for one
// who sees only their own documents, and loading the chosen document into the work rows.

#include "SearchFixture.h"

#include "order_printing/U_Consped.h"
#include "platform/db/Query.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MaskEdit.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "support/QStringPrinter.h"

using namespace testsupport;
using searchtest::extra;

namespace {

// Checks which documents the search window lists for a given user, list type and search key, and
// what it shows for the chosen row. Each test starts from the same seeded documents, sets the
// user's rights if needed, opens the window and works its radio buttons. Buttons 4, 5, 6, 10 and
// 11 choose the list, while 1, 2, 3, 7, 8 and 9 choose what to search by. The list comes first,
// because a search runs within it. Most tests then compare the codes in the grid with the expected
// ones.
class OrderSearch : public searchtest::SearchFixture {
protected:
    void SetUp() override {
        const QString ana = QStringLiteral("ANA"), bia = QStringLiteral("BIA");
        const QString quote = QStringLiteral("1"), order = QStringLiteral("2");
        // Each of ANA's documents has a twin of BIA's that every search would find as well.
        addDocument({12, quote, QStringLiteral("JOSÉ PEDRA"), ana, 500, QDate(2024, 3, 1),
                     extra({{"OBRA", QStringLiteral("CASA PRAIA")}, {"ORC_ORIGEM", QStringLiteral("12")}, {"ARQUITETO", QStringLiteral("ARQ UM")}})});
        // Both this number and its origin contain "12", so a search for 12 would also bring up
        // this row if the seller filter were missing.
        addDocument({112, quote, QStringLiteral("JOSÉ MÁRMORE"), bia, 300, QDate(2024, 3, 2),
                     extra({{"OBRA", QStringLiteral("CASA CAMPO")}, {"ORC_ORIGEM", QStringLiteral("112")}, {"ARQUITETO", QStringLiteral("ARQ UM")}})});
        addDocument({1203, order, QStringLiteral("JOSÉ PEDRA"), ana, 900, QDate(2024, 3, 3),
                     extra({{"CONTRATO", 7120}, {"OBRA", QStringLiteral("CASA PRAIA")}, {"ARQUITETO", QStringLiteral("ARQ UM")}})});
        // The one seeded order with FINAL and ROMANEIO set: it makes up the delivered list and is
        // the row left uncoloured in the colour test.
        addDocument({1204, order, QStringLiteral("JOSÉ GRANITO"), bia, 800, QDate(2024, 3, 4),
                     extra({{"CONTRATO", 7121}, {"OBRA", QStringLiteral("CASA SERRA")}, {"ARQUITETO", QStringLiteral("ARQ UM")},
                            {"FINAL", QStringLiteral("1")}, {"ROMANEIO", QStringLiteral("1")}})});
        // Its value of 0 keeps it out of the ordinary lists; ticking the check box brings it up.
        addDocument({1205, order, QStringLiteral("JOSÉ GRANITO"), bia, 0, QDate(2024, 3, 5),
                     extra({{"CONTRATO", 7122}, {"ARQUITETO", QStringLiteral("ARQ UM")}})});
        // A slab order: never in the products search.
        addDocument({1206, order, QStringLiteral("JOSÉ CHAPA"), ana, 700, QDate(2024, 3, 6),
                     extra({{"ID", QStringLiteral("1")}, {"CONTRATO", 7123}, {"ARQUITETO", QStringLiteral("ARQ UM")}})});
        addRow(QStringLiteral("ARQUITETO"), {{QStringLiteral("CODIGO"), 1}, {QStringLiteral("DESCRICAO"), QStringLiteral("ARQ UM")},
                                             {QStringLiteral("TELEFONE"), QStringLiteral("3333-1111")}});
        for (const QString& s : {ana, bia})
            addRowWithKey(QStringLiteral("FUNCIONARIOS"), {{QStringLiteral("NOME"), s}, {QStringLiteral("SETOR"), QStringLiteral("1")}, {QStringLiteral("DTADM"), QDate(2020, 1, 1)}},
                          QStringLiteral("CODIGO"), QStringLiteral("GEN_FUNCIONARIOS_ID"));
    }

    // Hands the window to the caller, who keeps it alive for the test. It opens on the quotes.
    std::unique_ptr<TF_Consped> open() {
        auto w = std::make_unique<TF_Consped>();
        activate(w.get());
        return w;
    }
    static void choose(TF_Consped& w, int radio) { click(w.RadioButton(radio)); }
    // The dates are typed as bare digits, day first: "01032024" is 1 March 2024. Moving the focus
    // to the grid leaves the second date, which is what lists the period, so it must come after
    // both dates are in.
    static void typePeriod(TF_Consped& w, const QString& from, const QString& to) {
        choose(w, 3);
        replaceText(w.MaskEdit1(), from);
        replaceText(w.MaskEdit2(), to);
        focus(w.EvDBGrid3D1());
        settle();
    }
};

} // namespace

TEST_F(OrderSearch, EveryListOfARestrictedUserHoldsOnlyTheirOwnDocuments) {
    // Has to come before open(): the seller box is expected to be locked on ANA as soon as the
    // window is up.
    becomeRestricted(QStringLiteral("ANA"));
    auto w = open();
    EXPECT_EQ(listed(*w), (QList<int>{12}));
    EXPECT_FALSE(w->DBLookupComboBox1()->isEnabled());
    EXPECT_EQ(w->DBLookupComboBox1()->keyValue().toString(), QStringLiteral("ANA"));

    choose(*w, 6);   // Todos
    // 1206 is ANA's as well, but as a slab order it stays out.
    EXPECT_EQ(listed(*w), (QList<int>{12, 1203}));
    struct Case { int mode; int editNumber; QString typed; QList<int> own; };
    // Each text also fits documents of BIA, so only the seller filter can give these results. The
    // origin search finds 12 alone because 1203 has no origin number.
    const Case cases[] = {
        {1, 1, QStringLiteral("josé"), {12, 1203}},        // customer
        {8, 1, QStringLiteral("casa"), {12, 1203}},        // site
        {2, 2, QStringLiteral("12"), {12, 1203}},          // number
        {7, 2, QStringLiteral("12"), {12}},                // origin number
    };
    for (const Case& c : cases) {
        choose(*w, c.mode);
        // Two modes share each box, so the text of the previous case has to go first.
        w->Edit(c.editNumber)->clear();
        typeText(w->Edit(c.editNumber), c.typed);
        EXPECT_EQ(listed(*w), c.own) << "mode " << c.mode;
    }
    // The contract search is refused unless orders are selected, hence this order of clicks. "712"
    // fits all four contracts, but of ANA's two one is a slab order, which leaves 1203.
    choose(*w, 5);   // Pedidos, then the contract
    choose(*w, 9);
    w->Edit(2)->clear();
    typeText(w->Edit(2), QStringLiteral("712"));
    EXPECT_EQ(listed(*w), (QList<int>{1203}));

    choose(*w, 6);
    typePeriod(*w, QStringLiteral("01032024"), QStringLiteral("31032024"));
    EXPECT_EQ(listed(*w), (QList<int>{12, 1203}));

    w->DBLookupComboBox2()->setKeyValue(QStringLiteral("ARQ UM"));
    // The signal is sent by hand to stand for a user picking the name, since the key was set from
    // code.
    emit w->DBLookupComboBox2()->keyChosen(QStringLiteral("ARQ UM"));
    EXPECT_EQ(listed(*w), (QList<int>{12, 1203}));
}

TEST_F(OrderSearch, AnUnrestrictedUserSeesEverySellersProductDocuments) {
    auto w = open();
    EXPECT_EQ(listed(*w), (QList<int>{12, 112}));
    EXPECT_EQ(w->Qy_Movimento().fieldByName(QStringLiteral("CODIGO")).asInteger(), 112);   // on the last one
    struct Case { int type; bool loss; QList<int> codes; };
    const Case cases[] = {
        {5, false, {1203, 1204}},
        {6, false, {12, 112, 1203, 1204}},
        {10, false, {1203}},          // to deliver: not wholly delivered
        {11, false, {1204}},          // delivered
        {6, true, {1205}},            // value zero or less
    };
    for (const Case& c : cases) {
        // A click flips the box, so it is made only when the state differs from the one the case
        // needs.
        if (w->CheckBox1()->isChecked() != c.loss)
            click(w->CheckBox1());
        choose(*w, c.type);
        EXPECT_EQ(listed(*w), c.codes) << "type " << c.type;
    }
    click(w->CheckBox1());   // cleared: back on the quotes
    EXPECT_TRUE(w->RadioButton(4)->isChecked());

    // Number "12" with "Todos": 12, 112 and 1203 but never the slab order; "A Entregar" means the
    // same in a text search as in its list.
    choose(*w, 6);
    choose(*w, 2);
    typeText(w->Edit(2), QStringLiteral("12"));
    // 112 shows that the number matches anywhere, not just at its start. 1205 also contains "12"
    // but has no value and is not listed.
    EXPECT_EQ(listed(*w), (QList<int>{12, 112, 1203, 1204}));
    choose(*w, 10);
    choose(*w, 1);
    typeText(w->Edit(1), QStringLiteral("JOSÉ"));
    // 1205 appears here although the plain list of the same type leaves it out for its zero value;
    // 1204 is missing because it is delivered.
    EXPECT_EQ(listed(*w), (QList<int>{1203, 1205}));

    // The seller filter, and a name with a quote is only a name.
    w->DBLookupComboBox1()->setKeyValue(QStringLiteral("BIA"));
    choose(*w, 4);
    w->DBLookupComboBox1()->setKeyValue(QStringLiteral("BIA"));
    emit w->DBLookupComboBox1()->keyChosen(QStringLiteral("BIA"));
    // BIA's other documents are orders, so her one quote remains.
    EXPECT_EQ(listed(*w), (QList<int>{112}));
    w->DBLookupComboBox2()->setKeyValue(QStringLiteral("O'HARA"));
    emit w->DBLookupComboBox2()->keyChosen(QStringLiteral("O'HARA"));
    EXPECT_EQ(listed(*w), (QList<int>{}));

    // "Contrato" only with "Pedidos".
    scripted.messages().expectMessage(QStringLiteral("Não se trata de pedido"));
    // Quotes are still selected from the steps above, which is what brings up the message.
    choose(*w, 9);
}

TEST_F(OrderSearch, EnterGoesFromDateToDateAndLeavingTheLastListsThePeriod) {
    auto w = open();
    choose(*w, 6);   // Todos
    choose(*w, 3);   // Data
    focus(w->MaskEdit1());
    replaceText(w->MaskEdit1(), QStringLiteral("01032024"));
    pressKey(w->MaskEdit1(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->MaskEdit2());
    replaceText(w->MaskEdit2(), QStringLiteral("03032024"));
    pressKey(w->MaskEdit2(), Qt::Key_Return);
    settle();
    // Return in the second date must move the focus away, because leaving that box is what starts
    // the search.
    EXPECT_NE(QApplication::focusWidget(), w->MaskEdit2());
    // Both ends count: 12 is dated 1 March and 1203 is dated 3 March, while 1204, a day later, is
    // out.
    EXPECT_EQ(listed(*w), (QList<int>{12, 112, 1203}));
}

TEST_F(OrderSearch, RowColoursAndContactLine) {
    QVariantMap customer = registerstest::person(QStringLiteral("JOSÉ PEDRA"), QStringLiteral("111.111.111-11"));
    customer.insert(QStringLiteral("CLI_TELEFONE"), QStringLiteral("9999-0000"));
    addCustomer(customer);
    // The customer was just added and the test does not hold its number, so the document is linked
    // to the highest one.
    t.exec(QStringLiteral("UPDATE MOVIMENTO SET CODCLI = (SELECT MAX(CLI_NUMERO) FROM CLIENTES), COLOCADOR = 'RADIO', "
                          "COMENTARIO = 'LIGAR' WHERE CODIGO = 1203"));
    // One item carries OS "G" and the next has none, so the item grid has a coloured and a plain
    // row to compare.
    addItem(1203, QStringLiteral("10"), 1, 2, {{QStringLiteral("OS"), QStringLiteral("G")}});
    addItem(1203, QStringLiteral("11"), 1, 2);
    auto w = open();
    choose(*w, 5);
    auto* model = w->EvDBGrid3D1()->queryModel();
    // 1203 has no manifest: yellow up to "OBRA"; 1204 has one.
    EXPECT_EQ(model->data(model->index(0, 0), Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
    // Columns 8 and 9 are checked as a pair to fix exactly where the colour ends.
    EXPECT_EQ(model->data(model->index(0, 8), Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
    EXPECT_NE(model->data(model->index(0, 9), Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
    EXPECT_NE(model->data(model->index(1, 0), Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
    w->Qy_Movimento().first();
    // The cursor was moved from code, not by a click, so the click handler is called to fill the
    // labels for that row.
    w->gridClicked();
    EXPECT_EQ(w->Label(13)->text(), QStringLiteral("JOSÉ PEDRA"));
    EXPECT_EQ(w->Label(15)->text(), QStringLiteral("9999-0000"));
    EXPECT_EQ(w->Label(9)->text(), QStringLiteral("ARQ UM"));
    // The document holds just the name "ARQ UM"; the telephone comes from the seeded ARQUITETO row
    // with that description.
    EXPECT_EQ(w->Label(10)->text(), QStringLiteral("3333-1111"));
    EXPECT_EQ(w->Label(27)->text(), QStringLiteral("Marketing"));
    EXPECT_EQ(w->Label(28)->text(), QStringLiteral("RADIO"));
    EXPECT_EQ(w->Edit(3)->text(), QStringLiteral("LIGAR"));
    auto* items = w->DBGrid2()->queryModel();
    ASSERT_EQ(items->rowCount(), 2);
    // Same edge check for the items: coloured up to column 6, plain from column 7.
    EXPECT_EQ(items->data(items->index(0, 6), Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
    EXPECT_NE(items->data(items->index(0, 7), Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
    EXPECT_NE(items->data(items->index(1, 0), Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
}
