// The slab order window's search: every list holds slab documents only and, for a restricted
// seller, only his own; the lost mark of an order, the date change with its right and log line,
// and the list printout whose counts put a marked order with the lost documents.

#include "SearchFixture.h"

#include "order_printing/DocumentLoader.h"
#include "order_printing/U_Conspedd.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/Preview.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MaskEdit.h"
#include "shell/Session.h"
#include "shell/U_DM.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "support/QStringPrinter.h"

using namespace testsupport;
using searchtest::extra;

namespace {

// The fixture seeds four slab documents and two product documents with the same customer, site and
// architect, so a search that lost its slab condition would show up as extra numbers in the list.
// Tests add further rows and set rights before calling open, because the window fills its first
// list while opening. After that they drive it through choose, standOn and the families.
class SlabSearch : public searchtest::SearchFixture {
protected:
    void SetUp() override {
        const QString ana = QStringLiteral("ANA"), bia = QStringLiteral("BIA");
        const QString quote = QStringLiteral("1"), order = QStringLiteral("2");
        // ID "1" makes a document a slab document here: the product rows below go without it, and
        // later tests add slab rows with just this field. Both fields are inserted after the
        // caller's extras, so they win over an entry of the same name.
        auto slab = [](std::initializer_list<std::pair<const char*, QVariant>> more) {
            QVariantMap m = extra(more);
            m.insert(QStringLiteral("ID"), QStringLiteral("1"));
            m.insert(QStringLiteral("ARQUITETO"), QStringLiteral("ARQ UM"));
            return m;
        };
        addDocument({21, quote, QStringLiteral("JOSÉ PEDRA"), ana, 500, QDate(2024, 3, 1),
                     slab({{"OBRA", QStringLiteral("CASA PRAIA")}, {"ORC_ORIGEM", QStringLiteral("21")}})});
        // The origin 121 contains 21, so the origin search for "21" has to find this quote too:
        // the text is matched anywhere in the number, not as a whole.
        addDocument({22, quote, QStringLiteral("JOÃO MÁRMORE"), bia, 300, QDate(2024, 3, 2),
                     slab({{"OBRA", QStringLiteral("CASA PRAIA")}, {"ORC_ORIGEM", QStringLiteral("121")}})});
        addDocument({2103, order, QStringLiteral("JOSÉ PEDRA"), ana, 900, QDate(2024, 3, 3),
                     slab({{"OBRA", QStringLiteral("CASA PRAIA")}})});
        // Value 0 keeps this order out of the ordinary lists, although its number contains 21, its
        // date lies in March and its architect matches. The "Prejuízo" box is what brings it up.
        addDocument({2104, order, QStringLiteral("JOÃO GRANITO"), bia, 0, QDate(2024, 3, 4), slab({})});
        // Product documents that every list would find as well if it did not keep to slabs.
        addDocument({31, quote, QStringLiteral("JOSÉ PEDRA"), ana, 500, QDate(2024, 3, 5),
                     extra({{"OBRA", QStringLiteral("CASA PRAIA")}, {"ORC_ORIGEM", QStringLiteral("21")},
                            {"ARQUITETO", QStringLiteral("ARQ UM")}})});
        // The number 3121 contains 21 and the value is above zero, so nothing but the slab
        // condition keeps this order out of the number search.
        addDocument({3121, order, QStringLiteral("JOSÉ PEDRA"), bia, 700, QDate(2024, 3, 6),
                     extra({{"OBRA", QStringLiteral("CASA PRAIA")}, {"ARQUITETO", QStringLiteral("ARQ UM")}})});
        addRow(QStringLiteral("ARQUITETO"), {{QStringLiteral("CODIGO"), 1}, {QStringLiteral("DESCRICAO"), QStringLiteral("ARQ UM")}});
        for (const QString& s : {ana, bia})
            addRowWithKey(QStringLiteral("FUNCIONARIOS"),
                          {{QStringLiteral("NOME"), s}, {QStringLiteral("SETOR"), QStringLiteral("1")}, {QStringLiteral("DTADM"), QDate(2020, 1, 1)}},
                          QStringLiteral("CODIGO"), QStringLiteral("GEN_FUNCIONARIOS_ID"));
    }

    // The caller owns the window. Rows and restrictions meant to affect the opening list must be
    // in place before this call.
    std::unique_ptr<TF_Conspedd> open() {
        auto w = std::make_unique<TF_Conspedd>();
        activate(w.get());
        return w;
    }
    static void choose(TF_Consped& w, int radio) { click(w.RadioButton(radio)); }
    // The locate moves the dataset alone; gridClicked then lets the window react as it does to a
    // user's click. A failed ASSERT leaves this helper without the click but does not end the
    // calling test.
    void standOn(TF_Consped& w, int document) {
        ASSERT_TRUE(w.Qy_Movimento().locate(QStringLiteral("CODIGO"), document));
        w.gridClicked();
    }

    // Every search family of the window, the document type "Todos" chosen; what each lists.
    struct Family {
        const char* name;
        std::function<void(TF_Conspedd&)> search;
    };
    // The searches are run one after another on the same window, in this order, so each must also
    // undo the narrowing of the one before it.
    static QList<Family> families() {
        auto typed = [](int mode, int edit, const char* text) {
            // The closure copies mode, edit and the text pointer because it outlives the call that
            // makes it. The pointer stays valid since the texts are string literals.
            return [=](TF_Conspedd& w) {
                choose(w, mode);
                // Customer and site share box 1, number and origin share box 2, so the box is
                // emptied to keep the previous family's text out of this search.
                w.Edit(edit)->clear();
                typeText(w.Edit(edit), QString::fromUtf8(text));
            };
        };
        return {
            {"customer", typed(1, 1, "pedra")},
            {"site", typed(8, 1, "praia")},
            {"number", typed(2, 2, "21")},
            {"origin", typed(7, 2, "21")},
            {"period",
             [](TF_Conspedd& w) {
                 choose(w, 3);
                 // Just the digits are typed and the mask supplies the separators: 01032024 stands
                 // for 01/03/2024. Focus then goes to the grid so that the second date box is
                 // left, and settle lets the resulting events run before the list is read.
                 replaceText(w.MaskEdit1(), QStringLiteral("01032024"));
                 replaceText(w.MaskEdit2(), QStringLiteral("31032024"));
                 focus(w.EvDBGrid3D1());
                 settle();
             }},
            {"architect",
             [](TF_Conspedd& w) {
                 choose(w, 1);
                 // The key is set before the signal is emitted, so whatever answers keyChosen
                 // already finds the new architect in the box. The mode is the customer one, yet
                 // 22 is expected as well, so the "pedra" typed by the first family must no longer
                 // narrow the list.
                 w.DBLookupComboBox2()->setKeyValue(QStringLiteral("ARQ UM"));
                 emit w.DBLookupComboBox2()->keyChosen(QStringLiteral("ARQ UM"));
             }},
        };
    }
};

} // namespace

TEST_F(SlabSearch, EverySearchFindsSlabDocumentsAndNeverAProductDocument) {
    auto w = open();
    EXPECT_EQ(w->objectName(), QStringLiteral("F_Conspedd"));
    EXPECT_EQ(listed(*w), (QList<int>{21, 22}));   // the quotes at opening
    EXPECT_EQ(w->RadioButton(9), nullptr);         // no contract search, no delivery types
    EXPECT_EQ(w->RadioButton(10), nullptr);
    EXPECT_EQ(w->Acompanhamento1(), nullptr);
    // Orders alone are listed here, and 2104 is missing because it has no value. The next choice
    // adds the quotes and leaves it out for the same reason.
    choose(*w, 5);
    EXPECT_EQ(listed(*w), (QList<int>{2103}));
    choose(*w, 6);
    EXPECT_EQ(listed(*w), (QList<int>{21, 22, 2103}));
    // Worked from the seeded rows: "21" is contained in the numbers 21 and 2103 but not in 22,
    // while as an origin it is contained in 21 and 121, which are quotes 21 and 22. Order 2103 has
    // no origin, so that search leaves it out.
    const QMap<QString, QList<int>> expected = {
        {QStringLiteral("customer"), {21, 2103}}, {QStringLiteral("site"), {21, 22, 2103}},
        {QStringLiteral("number"), {21, 2103}},   {QStringLiteral("origin"), {21, 22}},
        {QStringLiteral("period"), {21, 22, 2103}}, {QStringLiteral("architect"), {21, 22, 2103}}};
    for (const Family& f : families()) {
        f.search(*w);
        EXPECT_EQ(listed(*w), expected.value(QString::fromLatin1(f.name))) << f.name;
    }
    // The seller filter, and "Prejuízo" switching to every document of no value.
    choose(*w, 1);
    // BIA has documents 22 and 2104; the second has no value, so 22 alone remains.
    w->DBLookupComboBox1()->setKeyValue(QStringLiteral("BIA"));
    emit w->DBLookupComboBox1()->keyChosen(QStringLiteral("BIA"));
    EXPECT_EQ(listed(*w), (QList<int>{22}));
    click(w->CheckBox1());
    // Checking the box moves the type choice to radio 6 without a click on it, which is what lets
    // an order appear after the customer search.
    EXPECT_TRUE(w->RadioButton(6)->isChecked());
    EXPECT_EQ(listed(*w), (QList<int>{2104}));
}

TEST_F(SlabSearch, ARestrictedSellerReachesNoOtherSellersSlabDocument) {
    // The restriction comes before open because the opening list must already be narrowed: 21 is
    // listed and BIA's quote 22 is not.
    becomeRestricted(QStringLiteral("ANA"));
    auto w = open();
    EXPECT_EQ(listed(*w), (QList<int>{21}));
    EXPECT_FALSE(w->DBLookupComboBox1()->isEnabled());
    choose(*w, 6);
    EXPECT_EQ(listed(*w), (QList<int>{21, 2103}));
    // These are the lists of the unrestricted test with 22 taken out, so each family is checked
    // for the seller condition as well as for its own.
    const QMap<QString, QList<int>> own = {
        {QStringLiteral("customer"), {21, 2103}}, {QStringLiteral("site"), {21, 2103}},
        {QStringLiteral("number"), {21, 2103}},   {QStringLiteral("origin"), {21}},
        {QStringLiteral("period"), {21, 2103}},   {QStringLiteral("architect"), {21, 2103}}};
    for (const Family& f : families()) {
        f.search(*w);
        EXPECT_EQ(listed(*w), own.value(QString::fromLatin1(f.name))) << f.name;
    }
    // Nor can another seller's document be loaded by its number.
    order_printing::DocumentLoader loader(DM()->IBDatabase1(), order_printing::DocumentKind::Slab);
    // The second argument limits the load to that seller's documents. Quote 22 is a slab document
    // with a value, so its seller is the reason it is refused.
    EXPECT_FALSE(loader.load(22, QStringLiteral("ANA")).has_value());
    EXPECT_TRUE(loader.load(21, QStringLiteral("ANA")).has_value());
    EXPECT_FALSE(loader.load(31, QStringLiteral("ANA")).has_value());   // a product document is no slab document
}

TEST_F(SlabSearch, AnOrderIsMarkedLostAtOnceAndThePrintoutCountsItWithTheLostDocuments) {
    {
        // The mark is committed over a second connection, and the block closes that connection
        // before the window opens and reads its list.
        auto other = t.attachAnother();
        db::Transaction tr(*other);
        db::Statement(tr, QStringLiteral("UPDATE MOVIMENTO SET OP = 'X' WHERE CODIGO = 22")).execute();
        tr.commit();
    }
    addDocument({2105, QStringLiteral("2"), QStringLiteral("C"), QStringLiteral("ANA"), 100, QDate(2024, 3, 5),
                 extra({{"ID", QStringLiteral("1")}})});
    auto w = open();
    // The opening list holds quotes, so all types must be chosen before the grid can stand on
    // order 2103.
    choose(*w, 6);
    standOn(*w, 2103);
    click(w->BitBtn(2));   // no question: the mark is set
    EXPECT_EQ(committedRow(QStringLiteral("MOVIMENTO"), QStringLiteral("CODIGO"), 2103).value(QStringLiteral("OP")).toString(),
              QStringLiteral("X"));
    // The grid must still stand on the marked order afterwards, or a second click would mark some
    // other document.
    EXPECT_EQ(w->Qy_Movimento().fieldByName(QStringLiteral("CODIGO")).asInteger(), 2103);

    report::Document doc;
    // The preview is modal, so its handler is scripted before the print action starts. It copies
    // the document out because the dialog is gone once the action returns.
    scripted.modal().expect(QStringLiteral("ReportPreview"),
                            [&](QDialog& d) { doc = dynamic_cast<report::PreviewDialog&>(d).document(); });
    w->Imprimir1()->trigger();
    ASSERT_EQ(doc.pageCount(), 1);
    const report::Page& page = doc.pages[0];
    // One open quote (500), two lost documents (a quote of 300, an order of 900), one open order (100).
    const QList<QPair<const char*, const char*>> figures = {
        {"QRNOrcamentos", "1"},        {"QRNOrcamentosPerc", "25,00%"},  {"QRNDescart", "2"},
        {"QRNDescartPerc", "50,00%"},  {"QRNPedidos", "1"},              {"QRNPedidosPerc", "25,00%"},
        {"QRTodos", "4"},              {"QRVlrOrcamentos", "500,00"},    {"QRVlrOrcamentosPerc", "27,78%"},
        {"QRVlrDescart", "1.200,00"},  {"QRVlrDescartPerc", "66,67%"},   {"QRVlrPedidos", "100,00"},
        {"QRVlrPedidosPerc", "5,56%"}, {"QRVlrTotal", "600,00"}};
    for (const auto& [name, value] : figures)
        EXPECT_EQ(page.find(QString::fromLatin1(name))->text(), QString::fromUtf8(value)) << name;
    const auto marks = page.findAll(QStringLiteral("QRMarca"));
    ASSERT_EQ(marks.size(), 4u);
    EXPECT_EQ(marks[2]->text(), QStringLiteral("X"));   // 2103, by number
    EXPECT_EQ(marks[2]->color, QColor(Qt::red));

    // Marking again clears it.
    standOn(*w, 2103);
    click(w->BitBtn(2));
    // Clearing puts the column back to NULL, not to an empty text, which isNull would not accept.
    EXPECT_TRUE(committedRow(QStringLiteral("MOVIMENTO"), QStringLiteral("CODIGO"), 2103).value(QStringLiteral("OP")).isNull());
}

TEST_F(SlabSearch, TheDateChangeNeedsItsRightAndRedatesTheDocumentAndItsItemsWithALogLine) {
    // The item carries a date of its own, equal to the document's, so the test can see that both
    // are moved.
    const int item = addItem(21, QStringLiteral("5"), 1, 2.5, {{QStringLiteral("DATA"), QDate(2024, 3, 1)}});
    // Position 50 is the right this action asks for. It is looked up at each use: after grantAll
    // the same open window lets the action through.
    denyPositions({50});
    auto w = open();
    standOn(*w, 21);
    scripted.messages().expectMessage(QStringLiteral("Usuário Não Autorizado..., Acesso Negado..."));
    w->AlterarData1()->trigger();
    EXPECT_FALSE(w->Panel5()->isVisible());

    grantAll();
    w->AlterarData1()->trigger();
    EXPECT_TRUE(w->Panel5()->isVisible());
    EXPECT_EQ(w->MaskEdit3()->text(), QStringLiteral("01/03/2024"));
    // A date that is no date writes nothing.
    replaceText(w->MaskEdit4(), QStringLiteral("31022024"));
    // The question is answered Yes before the date is found invalid: 31022024 is 31 February. Both
    // dialogs are therefore scripted ahead of the one click.
    scripted.messages().expectConfirmation(QStringLiteral("Confirma esta alteração?"), ui::Button::Yes);
    scripted.messages().expectMessage(QStringLiteral("Data inválida: informe a nova data como dd/mm/aaaa."));
    click(w->BitBtn9());
    EXPECT_EQ(committedRow(QStringLiteral("MOVIMENTO"), QStringLiteral("CODIGO"), 21).value(QStringLiteral("DATA")).toDate(),
              QDate(2024, 3, 1));

    // The panel is still open after the rejected date, so a new one can be typed without starting
    // the action again.
    replaceText(w->MaskEdit4(), QStringLiteral("15042024"));
    scripted.messages().expectConfirmation(QStringLiteral("Confirma esta alteração?"), ui::Button::Yes);
    click(w->BitBtn9());
    EXPECT_EQ(committedRow(QStringLiteral("MOVIMENTO"), QStringLiteral("CODIGO"), 21).value(QStringLiteral("DATA")).toDate(),
              QDate(2024, 4, 15));
    EXPECT_EQ(committedRow(QStringLiteral("MOVIMENTO1"), QStringLiteral("I_VENDAS"), item).value(QStringLiteral("DATA")).toDate(),
              QDate(2024, 4, 15));
    EXPECT_EQ(w->MaskEdit3()->text(), QStringLiteral("15/04/2024"));
    // One line in total: neither the refused attempt nor the invalid date leaves an entry in the
    // log.
    EXPECT_EQ(countWhere(QStringLiteral("ARQLOG"), QStringLiteral("CODUSU"), shell::currentUser().codigo.toInt()), 1);
}

TEST_F(SlabSearch, TheOpeningListHoldsQuotesOfAnyValueAndEachBoxTheLongestTextItsColumnCanBeSearchedFor) {
    // A quote of value 0 is what tells the two lists apart: the opening list shows it, and
    // choosing the quote type explicitly drops it.
    addDocument({23, QStringLiteral("1"), QStringLiteral("JOSÉ PEDRA"), QStringLiteral("ANA"), 0, QDate(2024, 3, 7),
                 extra({{"ID", QStringLiteral("1")}})});
    auto w = open();
    EXPECT_EQ(listed(*w), (QList<int>{21, 22, 23}));
    choose(*w, 4);   // "Orçamento" chosen: only those with a value
    EXPECT_EQ(listed(*w), (QList<int>{21, 22}));

    // Each search key's column, less the "%" on each side of the text searched for.
    const struct {
        int mode, edit, width;
        QChar filler;
    } boxes[] = {{1, 1, 60, u'W'}, {8, 1, 50, u'W'}, {2, 2, 11, u'1'}, {7, 2, 10, u'1'}};
    // Each box is given as many characters as its column is wide and must keep two fewer: of 60
    // typed, 58 stay, and with a "%" on either side the search text is 60 again. The list must
    // then come back empty, which shows that the longest text can still be searched for.
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.mode);
        choose(*w, b.mode);
        w->Edit(b.edit)->clear();
        typeText(w->Edit(b.edit), QString(b.width, b.filler));
        EXPECT_EQ(w->Edit(b.edit)->text().size(), b.width - 2);
        EXPECT_TRUE(listed(*w).isEmpty());
    }
}
