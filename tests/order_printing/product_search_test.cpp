// The product and service search: what each line filter and search lists under option 11 and
// right 131, the picture, the cost panel behind an administrator's password, the orders of a
// product, and what it writes into the order window's entry line.

#include "../orders_products/OrderFixture.h"

#include "order_printing/ProductEntryPrice.h"
#include "order_printing/U_Pespro.h"
#include "orders_products/U_Vendas.h"
#include "orders_products/VendasVariables.h"
#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "registers/ProductPicture.h"
#include "shell/CallerFlags.h"
#include "shell/PasswordHash.h"
#include "shell/TREdit.h"
#include "shell/WindowRegistry.h"
#include "platform/ui/Modal.h"

#include <QAction>
#include <QBuffer>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include "platform/ui/DbComboBox.h"
#include <QRadioButton>
#include <QToolButton>

#include "support/QStringPrinter.h"

using namespace testsupport;

namespace {

// Fixture for the search window. Each test starts with five products, one slab, three resale items
// and one service, and with right 131 denied, so a test that needs other rights must set them
// before it opens a window. The window is driven through its controls, and its result is read from
// its own queries or from the order window.
class ProductSearch : public orderstest::OrderFixture {
protected:
    void SetUp() override {
        // A test that loops over rights calls grantAll() first, because this denial would
        // otherwise still hold in its first round.
        denyPositions({131});   // the separate set is for the cases that say so
        slab = addProduct(QStringLiteral("GRANITO CINZA"), QStringLiteral("1"), 200, 0);
        sink = addProduct(QStringLiteral("CUBA INOX"), QStringLiteral("2"), 150);
        // This is the product that the option 11 cases treat as the separate set. It shares the
        // word CUBA with the sink so that one search text can match both.
        special = addProduct(QStringLiteral("CUBA ESPECIAL"), QStringLiteral("2"), 900, 3, QStringLiteral("999999"));
        tap = addProduct(QStringLiteral("TORNEIRA"), QStringLiteral("2"), 80, 3, QStringLiteral("T-100"));
        service = addProduct(QStringLiteral("INSTALACAO"), QStringLiteral("3"), 50);
    }
    // The walk keeps the query's order, so comparisons with this list check sorting as well as
    // content. It leaves the cursor past the last row; a test that needs a current product must
    // locate it afterwards.
    static QStringList listed(TF_Pespro& s) {
        QStringList out;
        db::Query& q = s.Qy_Produtos();
        for (q.first(); !q.eof(); q.next())
            out << q.fieldByName(QStringLiteral("DESCRICAO")).asString();
        return out;
    }
    // The search opened on its own, as the main window's toolbar does.
    std::unique_ptr<TF_Pespro> standalone() {
        // The caller flags are shared state outside the window, so they are set before it is built
        // and activated. A test that opens the search in another way has to set them itself.
        shell::callerFlags().PesquisaAvulsa = QStringLiteral("1");
        shell::callerFlags().OrigemPespro = QStringLiteral("2");
        auto s = std::make_unique<TF_Pespro>(nullptr);
        activate(s.get());
        settle();
        return s;
    }

    // Keys of the rows added in SetUp, used as CODIGO in updates, locates and code searches.
    int slab = 0, sink = 0, special = 0, tap = 0, service = 0;
};

} // namespace

// Each round checks three lists in turn: the one the window opens with, the one after the
// all-lines button, and the one after typing a description. With option 11 on and the right
// denied, CUBA ESPECIAL is missing from all three; with both on, it is the only product in each.
TEST_F(ProductSearch, LineFiltersAndSearchesByOption11AndRight131) {
    const QStringList allResale{QStringLiteral("CUBA ESPECIAL"), QStringLiteral("CUBA INOX"), QStringLiteral("TORNEIRA")};
    struct Case {
        bool option11;
        bool right131;
        QStringList opening, allItems, searchCuba;
    };
    const Case cases[] = {
        {false, false, allResale,
         {QStringLiteral("CUBA ESPECIAL"), QStringLiteral("CUBA INOX"), QStringLiteral("GRANITO CINZA"), QStringLiteral("INSTALACAO"), QStringLiteral("TORNEIRA")},
         {QStringLiteral("CUBA ESPECIAL"), QStringLiteral("CUBA INOX")}},
        {true, false, {QStringLiteral("CUBA INOX"), QStringLiteral("TORNEIRA")},
         {QStringLiteral("CUBA INOX"), QStringLiteral("GRANITO CINZA"), QStringLiteral("INSTALACAO"), QStringLiteral("TORNEIRA")},
         {QStringLiteral("CUBA INOX")}},
        {true, true, {QStringLiteral("CUBA ESPECIAL")}, {QStringLiteral("CUBA ESPECIAL")}, {QStringLiteral("CUBA ESPECIAL")}},
        // Right 131 without the option: the separate set after a line click, everything else otherwise.
        {false, true, allResale, {QStringLiteral("CUBA ESPECIAL")}, {QStringLiteral("CUBA ESPECIAL"), QStringLiteral("CUBA INOX")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "option " << c.option11 << " right " << c.right131);
        // Rights carry over from the round before, so everything is granted again before 131 is
        // taken away where the case asks for it.
        grantAll();
        if (!c.right131)
            denyPositions({131});
        // The options are read by position in CONTROLE: a V as the eleventh character turns option
        // 11 on, an F leaves it off. It is written before the window is created so that the
        // opening list already follows it.
        exec(QStringLiteral("UPDATE PARAM SET CONTROLE = '%1'").arg(c.option11 ? QStringLiteral("FFFFFFFFFFV") : QStringLiteral("FFFFFFFFFFF")));
        auto s = standalone();
        EXPECT_EQ(listed(*s), c.opening);
        click(s->RadioButton4());
        EXPECT_EQ(listed(*s), c.allItems);
        // Typed in lower case against descriptions stored in capitals, so the match must ignore
        // case.
        typeText(s->Edit3(), QStringLiteral("cuba"));
        EXPECT_EQ(listed(*s), c.searchCuba);
        // Right 131 also closes the search by product code, whatever option 11 says.
        EXPECT_EQ(s->Edit2()->isEnabled(), !c.right131);
        s->close();
    }
}

TEST_F(ProductSearch, ManufacturerCodeAndProductCodeSearches) {
    auto s = standalone();
    // A lower-case beginning is enough to find T-100.
    typeText(s->Edit6(), QStringLiteral("t-1"));
    EXPECT_EQ(listed(*s), QStringList{QStringLiteral("TORNEIRA")});
    typeText(s->Edit6(), QStringLiteral("x"));
    EXPECT_TRUE(listed(*s).isEmpty());
    EXPECT_TRUE(saysNothingFound(s.get()));

    // The failed search left the list empty; choosing a line fills it again, so that the code
    // search has rows to look in.
    click(s->RadioButton2());
    typeText(s->Edit2(), QString::number(sink));
    // Called directly in place of the focus leaving the field, which is when the code is looked
    // up.
    s->codeExit();
    EXPECT_EQ(s->Qy_Produtos().fieldByName(QStringLiteral("CODIGO")).asInteger(), sink);
    // The message has to be announced before codeExit() raises it.
    scripted.messages().expectMessage(QStringLiteral("Produto Não Encontrado..."));
    replaceText(s->Edit2(), QString::number(service));   // not in the resale list
    s->codeExit();
    EXPECT_TRUE(s->Edit2()->text().isEmpty());
}

TEST_F(ProductSearch, PictureOfTheCurrentProductDecodedInMemory) {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    // Stored before the search opens, so that its query reads the row with the picture already
    // there.
    exec(QStringLiteral("UPDATE PRODUTOS SET IMAGEM = :P1 WHERE CODIGO = :P2"), {jpeg, sink});
    auto s = standalone();
    s->Qy_Produtos().locate(QStringLiteral("CODIGO"), sink);
    EXPECT_TRUE(s->Image1()->hasPicture());
    // Moving to a product without a picture must clear the one shown for the sink.
    s->Qy_Produtos().locate(QStringLiteral("CODIGO"), tap);
    EXPECT_FALSE(s->Image1()->hasPicture());
}

TEST_F(ProductSearch, CostPanelOnlyForAnAdministratorsPassword) {
    exec(QStringLiteral("UPDATE PRODUTOS SET CUSTO = 60, FRETE = 4.5, GANHO_LIQ = 33.25, ORIGEM = '1' WHERE CODIGO = :P1"), {sink});
    // Passwords are stored hashed, while the test types them in plain form. MASTER is what
    // separates the two users: S opens the costs, N does not, even with a correct password.
    exec(QStringLiteral("INSERT INTO USUARIOS (CODIGO, NOME, SENHA, LIBERA, MASTER) VALUES ('00007', 'CHEFE', :P1, '', 'S')"),
         {shell::hashPassword(QStringLiteral("seg123"))});
    exec(QStringLiteral("INSERT INTO USUARIOS (CODIGO, NOME, SENHA, LIBERA, MASTER) VALUES ('00008', 'VENDEDOR', :P1, '', 'N')"),
         {shell::hashPassword(QStringLiteral("ven456"))});
    auto s = standalone();
    s->Qy_Produtos().locate(QStringLiteral("CODIGO"), sink);
    struct Case { QString typed; bool shown; };
    // The administrator comes last because the panel stays open once shown; the refusals before it
    // must each find it still hidden.
    for (const Case& c : {Case{QStringLiteral("ven456"), false}, Case{QStringLiteral("errada"), false}, Case{QString(), false},
                          Case{QStringLiteral("seg123"), true}}) {
        s->ComposicaoCusto()->trigger();
        EXPECT_TRUE(s->Panel4()->isVisible());
        s->Edit4()->setText(c.typed);
        // Leaving the field ends the prompt either way: Panel4 is hidden and the typed text
        // erased, whether or not the password was accepted.
        s->passwordExit();
        EXPECT_FALSE(s->Panel4()->isVisible());
        EXPECT_TRUE(s->Edit4()->text().isEmpty());
        EXPECT_EQ(s->Panel3()->isVisible(), c.shown) << c.typed.toStdString();
    }
    EXPECT_EQ(s->costLabel(QStringLiteral("CUSTO"))->text(), QStringLiteral("60,00"));
    EXPECT_EQ(s->costLabel(QStringLiteral("FRETE"))->text(), QStringLiteral("4,50"));
    EXPECT_EQ(s->costLabel(QStringLiteral("GANHO_LIQ"))->text(), QStringLiteral("33,25"));
    EXPECT_EQ(s->findChild<QLabel*>(QStringLiteral("Label18"))->text(), QStringLiteral("R$"));
}

TEST_F(ProductSearch, OrdersOfTheProductOldestFirstOnTheNewest) {
    // Writes an item row directly, without posting an order. TIPO is 2 for an order and 1 for a
    // quote.
    auto item = [this](int document, const char* tipo, const QDate& day, const QString& product, const QString& seller) {
        addRowWithKey(QStringLiteral("MOVIMENTO1"),
                      {{QStringLiteral("N_VENDAS"), document}, {QStringLiteral("TIPO"), QString::fromLatin1(tipo)}, {QStringLiteral("DATA"), day},
                       {QStringLiteral("COD_PRODUTO"), product}, {QStringLiteral("VENDEDOR"), seller}, {QStringLiteral("DESCRICAO"), QStringLiteral("CUBA")}},
                      QStringLiteral("I_VENDAS"), QStringLiteral("GEN_MOVIMENTO1_ID"));
    };
    // Order 11, of May, goes in before order 10, of January, so the expected 10, 11 cannot come
    // from the order of insertion.
    item(11, "2", QDate(2024, 5, 1), QString::number(sink), QStringLiteral("OPERADOR"));
    item(10, "2", QDate(2024, 1, 1), QString::number(sink), QStringLiteral("BEATRIZ"));
    item(12, "1", QDate(2024, 6, 1), QString::number(sink), QStringLiteral("OPERADOR"));   // a quote
    item(13, "2", QDate(2024, 7, 1), QString::number(tap), QStringLiteral("OPERADOR"));    // another product
    for (bool restricted : {false, true}) {
        grantAll();
        if (restricted)
            denyPositions({76});
        auto s = standalone();
        s->Qy_Produtos().locate(QStringLiteral("CODIGO"), sink);
        // The menu is never shown, so its signal is raised by hand to have the caption take the
        // current product's number.
        s->PopupMenu1()->aboutToShow();
        EXPECT_EQ(s->RelacaoPedidos()->text(), QStringLiteral("Relação de Pedidos do Produto n. %1").arg(sink));
        s->RelacaoPedidos()->trigger();
        EXPECT_TRUE(s->Panel5()->isVisible());
        QList<int> documents;
        db::Query& q = s->Qy_Movimento1();
        // Read before the loop below moves the cursor. Record numbers count from 1, so a position
        // equal to the number of rows is the last, newest order: 2 of 2, or 1 of 1 when
        // restricted.
        const int current = q.recNo();
        for (q.first(); !q.eof(); q.next())
            documents << q.fieldByName(QStringLiteral("N_VENDAS")).asInteger();
        // A user held to his own documents sees only the orders he sold.
        EXPECT_EQ(documents, restricted ? QList<int>{11} : (QList<int>{10, 11}));
        EXPECT_EQ(current, documents.size());
        s->closeOrders();
        EXPECT_FALSE(s->Panel5()->isVisible());
        s->close();
    }
}

TEST_F(ProductSearch, StandaloneSearchWritesNothingBack) {
    window();
    shell::callerFlags().PesquisaAvulsa = QStringLiteral("1");
    // The choosing test uses this same origin and does fill Edit3, so here it is the standalone
    // flag that must keep the order window untouched.
    shell::callerFlags().OrigemPespro = QStringLiteral("1");
    TF_Pespro s(w.get());
    activate(&s);
    settle();
    s.close();
    EXPECT_TRUE(w->Edit3()->text().isEmpty());
}

TEST(ProductEntryPrice, TheServiceGroupsIndexRaisesThePriceOrIsTheSurcharge) {
    struct Case {
        const char* linha;
        const char* indSer;
        double index;
        const char* unit;
        double price;
        std::optional<double> surcharge;
        std::optional<bool> button;
    };
    const Case cases[] = {
        {"1", "1", 10, "ML", 20, 0.0, true},      // a share of the price per linear metre
        {"1", "1", 10, "M2", 220, std::nullopt, true},
        {"1", "1", 0, "ML", 200, std::nullopt, true},
        {"1", "0", 10, "ML", 200, 10.0, true},
        {"2", "1", 10, "ML", 200, 0.0, std::nullopt},
        {"2", "0", 10, "M2", 200, 10.0, std::nullopt},
        {"", "0", 7, "M2", 200, 7.0, std::nullopt},
    };
    for (const Case& c : cases) {
        const order_printing::EntryPrice e =
            order_printing::entryPrice(QString::fromLatin1(c.linha), QString::fromLatin1(c.indSer), 200, c.index, QString::fromLatin1(c.unit));
        EXPECT_DOUBLE_EQ(e.price, c.price) << c.linha << c.indSer << c.unit;
        EXPECT_EQ(e.surcharge, c.surcharge) << c.linha << c.indSer << c.unit;
        EXPECT_EQ(e.surchargeButtonEnabled, c.button) << c.linha << c.indSer << c.unit;
    }
}

TEST_F(ProductSearch, ChoosingWithIndSerAndAnAlteredItemKeepsItsQuantity) {
    const int group = addServiceGroup(QStringLiteral("POLIMENTO"), 10, QStringLiteral("ML"));
    exec(QStringLiteral("UPDATE PARAM SET IND_SER = '1', CONTROLE = 'FFFFFFFFFFFFFFFFFFFF'"));
    startNewDocument(QStringLiteral("cliente bom"));
    TF_Vendas& v = window();
    v.DBLookupComboBox1()->setKeyValue(QStringLiteral("BEATRIZ"));
    // The work row being altered carries its service group, which the search opens on.
    addWorkItem(QStringLiteral("ITEM"), 10);
    // The work row was added behind the window's back, so the items are reopened before the row
    // can be edited through its table.
    v.reopenItems();
    v.tMovitemp().edit();
    v.tMovitemp().fieldByName(QStringLiteral("ITEM_SERV")).setValue(group);
    v.tMovitemp().post();
    orders_products::vendasVariables().ModoItem = QStringLiteral("3");
    // Registered before execModal(), which blocks until the dialog closes. The handler switches to
    // the slab line first, since the resale list does not hold the slab and locate would not find
    // it.
    scripted.modal().expect(QStringLiteral("F_Pespro"), [this](QDialog& d) {
        auto& s = static_cast<TF_Pespro&>(d);
        click(s.RadioButton1());
        s.Qy_Produtos().locate(QStringLiteral("CODIGO"), slab);
    });
    // A quantity other than 1, so that the 1 expected below can only come from the choice.
    v.RealEdit1()->SetValue(3.5);
    shell::callerFlags().OrigemPespro = QStringLiteral("1");
    std::unique_ptr<QDialog> s(shell::createWindow(QStringLiteral("TF_Pespro"), &v));
    ui::execModal(*s);
    EXPECT_EQ(v.Edit3()->text(), QStringLiteral("GRANITO CINZA"));
    // The slab costs 200 and the group's index is 10 per ML, so the price becomes 20 and the
    // surcharge 0, as in the first case of the price table.
    EXPECT_DOUBLE_EQ(v.RealEdit5()->Value(), 20);
    EXPECT_DOUBLE_EQ(v.RealEdit4()->Value(), 0);
    EXPECT_EQ(v.Label69()->text(), QString::number(group));
    EXPECT_EQ(v.Edit17()->text(), QStringLiteral("ML"));
    EXPECT_DOUBLE_EQ(v.RealEdit1()->Value(), 1);   // a slab: quantity 1 whatever was there
    EXPECT_EQ(v.SpeedButton9()->text(), QStringLiteral("%"));   // position 8 holds "F"
}
