// What the order search does to its current document: loading it into the work rows, the lost
// mark, the comment, the product exchange, the follow-up log and the list printout.

#include "SearchFixture.h"

#include "order_printing/DocumentLoader.h"
#include "order_printing/ListSummary.h"
#include "order_printing/SearchActions.h"
#include "order_printing/U_Acompanhamento.h"
#include "order_printing/U_Consped.h"
#include "order_printing/U_Conspedd.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/Preview.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MaskEdit.h"
#include "shell/TREdit.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "support/QStringPrinter.h"

using namespace testsupport;
using order_printing::SearchActions;

namespace {

// Shared helpers for checking what the search leaves in the database. They read back committed
// data, so an action that changes rows but does not commit them fails the test.
class SearchActionsTest : public searchtest::SearchFixture {
protected:
    // A new object for each call, so nothing carries over between actions. A test that asks for
    // something after the exchange, such as the unreturned items, has to keep one object instead.
    SearchActions actions() { return SearchActions(dm->IBDatabase1()); }
    // A null column comes back as empty text here, the same as a blank one. Where null itself
    // matters, the tests ask the row's value directly.
    QString column(const QString& table, const QString& key, int value, const QString& name) {
        return committedRow(table, key, value).value(name).toString();
    }
    // The user's work rows, ordered as loaded.
    QList<QVariantMap> workRows() {
        // A second attachment sees only what the loader committed. It is declared before the
        // transaction so that it outlives it.
        auto other = t.attachAnother();
        db::Transaction tr(*other);
        // Ordering by the key makes the first row the first item loaded, which the checks on
        // individual rows depend on.
        db::Statement st(tr, QStringLiteral("SELECT * FROM X_MOVITEMP WHERE USUARIO = 1 ORDER BY COD1"));
        st.openCursor();
        QList<QVariantMap> rows;
        while (st.fetch()) {
            rows << st.rowValues();
        }
        return rows;
    }
};

} // namespace

// Loading replaces the rows of user 1, leaves those of other users alone, and returns a header
// whose totals are worked out again from the items and the document's extra amounts.
TEST_F(SearchActionsTest, LoadingCopiesTheItemsIntoTheUsersWorkRowsAndGivesTheHeader) {
    // The document's own total is 0, so the grand total expected below can only come from the
    // other amounts and the items.
    addDocument({40, QStringLiteral("1"), QStringLiteral("JOSÉ"), QStringLiteral("ANA"), 0, QDate(2024, 5, 6),
                 {{QStringLiteral("IPI"), -3}, {QStringLiteral("MAODEOBRA"), 50}, {QStringLiteral("DESCONTO"), 20},
                  {QStringLiteral("ENGENHEIRO"), QStringLiteral("obra@x.com")}, {QStringLiteral("CODCLI"), QStringLiteral("77")}}});
    // OS and TIPO_ITEM get different values on purpose: they land in the work row's TIPO_ITEM and
    // LINHA, so a swap would show. GRUPO is 40 characters long to show that it is cut to 30.
    addItem(40, QStringLiteral("10"), 2, 3.5, {{QStringLiteral("OS"), QStringLiteral("G")}, {QStringLiteral("TIPO_ITEM"), QStringLiteral("1")},
                                               {QStringLiteral("TOTAL_VISTA"), 100.10}, {QStringLiteral("GRUPO"), QString(40, QLatin1Char('G'))}});
    addItem(40, QStringLiteral("11"), 1, 0, {{QStringLiteral("TOTAL_VISTA"), 0.20}});
    addDocument(41, QStringLiteral("2"));
    // Rows the user had and rows of another user.
    addRow(QStringLiteral("X_MOVITEMP"), {{QStringLiteral("COD1"), 9001}, {QStringLiteral("USUARIO"), 1}});
    // The row of user 2 must still be there after the load, while row 9001 of user 1 must be gone,
    // which the count of exactly two rows proves.
    addRow(QStringLiteral("X_MOVITEMP"), {{QStringLiteral("COD1"), 9002}, {QStringLiteral("USUARIO"), 2}});

    const auto h = order_printing::DocumentLoader(dm->IBDatabase1()).load(40);
    ASSERT_TRUE(h);
    EXPECT_TRUE(h->quote);
    EXPECT_EQ(h->nomcli, QStringLiteral("JOSÉ"));
    EXPECT_EQ(h->email, QStringLiteral("obra@x.com"));
    EXPECT_DOUBLE_EQ(h->totalVendas, 100.30);
    EXPECT_DOUBLE_EQ(h->ipi, 0);                   // a negative IPI shows 0 and adds nothing
    // The negative IPI must stay out of the sum as well as out of the display; adding it would
    // give 127.30.
    EXPECT_DOUBLE_EQ(h->totalGeral, 130.30);       // 0 + 50 - 20 + 100.30
    const auto rows = workRows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].value(QStringLiteral("COD_PRODUTO")).toString(), QStringLiteral("10"));
    EXPECT_EQ(rows[0].value(QStringLiteral("TIPO_ITEM")).toString(), QStringLiteral("G"));   // from OS
    EXPECT_EQ(rows[0].value(QStringLiteral("LINHA")).toString(), QStringLiteral("1"));       // from TIPO_ITEM
    EXPECT_DOUBLE_EQ(rows[0].value(QStringLiteral("QTDE_M2")).toDouble(), 3.5);
    EXPECT_EQ(rows[0].value(QStringLiteral("GRUPO")).toString(), QString(30, QLatin1Char('G')));
    // The copied rows do not carry the number of the document they came from.
    EXPECT_TRUE(rows[0].value(QStringLiteral("N_VENDAS")).isNull());
    EXPECT_EQ(countWhere(QStringLiteral("X_MOVITEMP"), QStringLiteral("USUARIO"), 2), 1);

    // An order without items: no work rows, the order's totals.
    const auto order = order_printing::DocumentLoader(dm->IBDatabase1()).load(41);
    ASSERT_TRUE(order);
    EXPECT_FALSE(order->quote);
    // The two rows of document 40 are cleared even though document 41 brings none of its own, so
    // no items of an earlier document stay behind.
    EXPECT_TRUE(workRows().isEmpty());
    // Another seller's document is not loaded for a restricted user; a slab document never.
    EXPECT_FALSE(order_printing::DocumentLoader(dm->IBDatabase1()).load(40, QStringLiteral("BIA")));
    // Document 41 loaded a moment ago; the ID of 1 is the only change, so it alone causes the
    // refusal.
    t.exec(QStringLiteral("UPDATE MOVIMENTO SET ID = '1' WHERE CODIGO = 41"));
    EXPECT_FALSE(order_printing::DocumentLoader(dm->IBDatabase1()).load(41));
}

// The button both closes the search and loads the document it stands on, and the caller then reads
// the result from loaded(). With no document, the button refuses and closing the window leaves
// loaded() empty.
TEST_F(SearchActionsTest, ClosingTheSearchLoadsTheCurrentDocument) {
    addDocument(50, QStringLiteral("1"), QStringLiteral("MARIA"));
    addItem(50, QStringLiteral("10"), 1, 1);
    {
        TF_Consped w;
        activate(&w);
        click(w.BitBtn(1));
        // An assertion, because the next line reads through the result and needs it to be there.
        ASSERT_TRUE(w.loaded());
        EXPECT_EQ(w.loaded()->codigo, 50);
    }
    EXPECT_EQ(workRows().size(), 1);
    // With the documents gone, a newly opened window has nothing to stand on.
    t.exec(QStringLiteral("DELETE FROM MOVIMENTO"));
    TF_Consped empty;
    activate(&empty);
    scripted.messages().expectMessage(QStringLiteral("É Necessario Ter Pelo Menos um Item Selecionado..."));
    click(empty.BitBtn(1));
    // The refused button leaves the window open; closing it is a separate step with a message of
    // its own.
    EXPECT_TRUE(empty.isVisible());
    scripted.messages().expectMessage(QStringLiteral("Não possui dados..."));
    empty.close();
    EXPECT_FALSE(empty.loaded());
}

// The mark is the value X in the document's OP column. The action is tested first on its own, then
// through the window, which adds the confirmation and has to show the new state.
TEST_F(SearchActionsTest, TheLostMarkIsForQuotesOnlyAndIsConfirmed) {
    addDocument(60, QStringLiteral("1"));
    addDocument(61, QStringLiteral("2"));
    EXPECT_EQ(actions().toggleLost(60), SearchActions::LostMark::Marked);
    EXPECT_EQ(column(QStringLiteral("MOVIMENTO"), QStringLiteral("CODIGO"), 60, QStringLiteral("OP")), QStringLiteral("X"));
    // The same call clears the mark again and writes null rather than blank text.
    EXPECT_EQ(actions().toggleLost(60), SearchActions::LostMark::Cleared);
    EXPECT_TRUE(committedRow(QStringLiteral("MOVIMENTO"), QStringLiteral("CODIGO"), 60).value(QStringLiteral("OP")).isNull());
    EXPECT_EQ(actions().toggleLost(61), SearchActions::LostMark::NotAQuote);
    EXPECT_TRUE(committedRow(QStringLiteral("MOVIMENTO"), QStringLiteral("CODIGO"), 61).value(QStringLiteral("OP")).isNull());
    // A document that does not exist has an outcome of its own, separate from the refusal of an
    // order.
    EXPECT_EQ(actions().toggleLost(404), SearchActions::LostMark::Gone);

    TF_Consped w;
    activate(&w);   // the quotes, on 60
    // Answering No must leave the column as it was; the same click with Yes then sets it.
    scripted.messages().expectConfirmation(QStringLiteral("Considerar este orçamento como perdido?"), ui::Button::No);
    click(w.BitBtn(2));
    EXPECT_TRUE(committedRow(QStringLiteral("MOVIMENTO"), QStringLiteral("CODIGO"), 60).value(QStringLiteral("OP")).isNull());
    scripted.messages().expectConfirmation(QStringLiteral("Considerar este orçamento como perdido?"), ui::Button::Yes);
    click(w.BitBtn(2));
    EXPECT_EQ(column(QStringLiteral("MOVIMENTO"), QStringLiteral("CODIGO"), 60, QStringLiteral("OP")), QStringLiteral("X"));
    // The window's own dataset must show the mark too, without the user having to search again.
    EXPECT_EQ(w.Qy_Movimento().fieldByName(QStringLiteral("OP")).asString(), QStringLiteral("X"));
    click(w.RadioButton(5));
    // Only a message is scripted here, no question: an order is turned down before the user is
    // asked to confirm.
    scripted.messages().expectMessage(QStringLiteral("Somente orçamentos podem ser marcados como perdidos."));
    click(w.BitBtn(2));

    // The comment changes only its own column.
    click(w.RadioButton(4));
    // Opens the comment panel for document 60, which is marked as lost by now; that makes it
    // possible to see below whether saving the comment disturbs the mark.
    click(w.BitBtn(5));
    EXPECT_TRUE(w.Panel2()->isVisible());
    replaceText(w.Edit(3), QStringLiteral("CLIENTE VIAJOU"));
    click(w.BitBtn(3));
    const QVariantMap row = committedRow(QStringLiteral("MOVIMENTO"), QStringLiteral("CODIGO"), 60);
    EXPECT_EQ(row.value(QStringLiteral("COMENTARIO")).toString(), QStringLiteral("CLIENTE VIAJOU"));
    EXPECT_EQ(row.value(QStringLiteral("OP")).toString(), QStringLiteral("X"));
    EXPECT_EQ(row.value(QStringLiteral("NOMCLI")).toString(), QStringLiteral("CLIENTE"));
}

// An exchange gives the area back to the old product, takes it from the new one and rewrites the
// item. The refusals are checked on the action itself, the complete exchange through the window.
TEST_F(SearchActionsTest, TheProductExchangeMovesBothStocksAndTheItemTogether) {
    addProduct(10, QStringLiteral("1"), 100, QStringLiteral("GRANITO CINZA"));
    addProduct(20, QStringLiteral("1"), 30, QStringLiteral("GRANITO PRETO"));
    addDocument(70, QStringLiteral("2"));
    addDocument(71, QStringLiteral("1"));
    const int item = addItem(70, QStringLiteral("10"), 2, 3.25, {{QStringLiteral("DESCRICAO"), QStringLiteral("GRANITO CINZA")}});
    const int quoteItem = addItem(71, QStringLiteral("10"), 1, 1);

    // The codes refused are an empty one, a number that is not registered and one that is not a
    // number. All three give the same outcome and must leave both the item and the stock
    // untouched.
    struct Case { QString code; SearchActions::Exchange outcome; };
    const Case refused[] = {{QString(), SearchActions::Exchange::UnknownProduct},
                            {QStringLiteral("99"), SearchActions::Exchange::UnknownProduct},
                            {QStringLiteral("ABC"), SearchActions::Exchange::UnknownProduct}};
    for (const Case& c : refused) {
        EXPECT_EQ(actions().exchangeProduct(item, c.code, QStringLiteral("X")), c.outcome) << c.code.toStdString();
        EXPECT_EQ(column(QStringLiteral("MOVIMENTO1"), QStringLiteral("I_VENDAS"), item, QStringLiteral("COD_PRODUTO")), QStringLiteral("10"));
        EXPECT_DOUBLE_EQ(stock(10), 100);
    }
    // Product 20 exists, so the refusal here comes from the document being a quote and not from
    // the code.
    EXPECT_EQ(actions().exchangeProduct(quoteItem, QStringLiteral("20"), QStringLiteral("X")), SearchActions::Exchange::NotAnOrder);
    EXPECT_DOUBLE_EQ(stock(20), 30);

    // The exchange is offered to administrators, so the rights are given before the window is
    // created.
    becomeAdministrator();
    TF_Consped w;
    activate(&w);
    click(w.RadioButton(5));
    ASSERT_TRUE(w.AlterarPedido1()->isVisible());
    w.AlterarPedido1()->trigger();
    EXPECT_TRUE(w.Panel3()->isVisible());
    EXPECT_EQ(w.Edit(4)->text(), QStringLiteral("10"));
    // The area the item took goes back to its product; nothing is taken before a product is chosen.
    EXPECT_DOUBLE_EQ(w.RealEdit1()->Value(), 3.25);
    EXPECT_DOUBLE_EQ(w.RealEdit2()->Value(), 0);
    // The answer to the product search is scripted before the click that opens it. Typing part of
    // the description finds product 20, and closing the dialog brings it back to the panel.
    scripted.modal().expect(QStringLiteral("F_Pesqprod1"), [](QDialog& d) {
        auto* box = d.findChild<ui::Edit*>(QStringLiteral("Edit1"));
        typeText(box, QStringLiteral("preto"));
        d.close();
    });
    click(w.BitBtn(8));
    EXPECT_EQ(w.Edit(6)->text(), QStringLiteral("20"));
    EXPECT_EQ(w.Edit(7)->text(), QStringLiteral("GRANITO PRETO"));
    EXPECT_DOUBLE_EQ(w.RealEdit2()->Value(), 3.25);
    scripted.messages().expectConfirmation(QStringLiteral("Confirma esta alteração?"), ui::Button::Yes);
    click(w.BitBtn(6));
    // 100 + 3.25 for the old product and 30 - 3.25 for the new one; the item keeps its area and
    // changes only its product.
    EXPECT_DOUBLE_EQ(stock(10), 103.25);
    EXPECT_DOUBLE_EQ(stock(20), 26.75);
    const QVariantMap changed = committedRow(QStringLiteral("MOVIMENTO1"), QStringLiteral("I_VENDAS"), item);
    EXPECT_EQ(changed.value(QStringLiteral("COD_PRODUTO")).toString(), QStringLiteral("20"));
    EXPECT_EQ(changed.value(QStringLiteral("DESCRICAO")).toString(), QStringLiteral("GRANITO PRETO"));
    EXPECT_DOUBLE_EQ(changed.value(QStringLiteral("QTDE_M2")).toDouble(), 3.25);
    // The panel now offers the item as it stands, with no product to exchange it for: "Gravar"
    // pressed again exchanges nothing.
    EXPECT_EQ(w.Edit(4)->text(), QStringLiteral("20"));
    EXPECT_TRUE(w.Edit(6)->text().isEmpty());
    EXPECT_DOUBLE_EQ(w.RealEdit1()->Value(), 3.25);
    scripted.messages().expectConfirmation(QStringLiteral("Confirma esta alteração?"), ui::Button::Yes);
    scripted.messages().expectMessage(QStringLiteral("Produto não cadastrado! Escolha um produto existente para a troca."));
    click(w.BitBtn(6));
    scripted.verify();
    // The second attempt must not move the 3.25 again, although the user confirmed it.
    EXPECT_DOUBLE_EQ(stock(10), 103.25);
    EXPECT_DOUBLE_EQ(stock(20), 26.75);
    click(w.BitBtn(7));
    EXPECT_FALSE(w.Panel3()->isVisible());
    // The grid must be usable again once the panel is closed.
    EXPECT_TRUE(w.EvDBGrid3D1()->isEnabled());
}

// The exchange panel shows, for each kind of item, what the exchange then moves: given back to the
// item's product what its posting took (recorded with the item), taken from the product typed what
// the posting would have taken for the item by that product's line. An item sold by area moves its
// area, a resale item its units, a service, labour and a slab document's item nothing (the slab
// carries its material's stock).
TEST_F(SearchActionsTest, TheExchangePanelShowsWhatTheExchangeMovesForEachKindOfItem) {
    const struct {
        const char* kind;
        bool slabDocument;
        const char* line;         // the item's product's line
        double qtde, qtdeM2;
        double took;              // what the item's posting recorded (BAIXA_SALDO)
        const char* newLine;      // the line of the product it is exchanged for
        double shownBack, shownTaken;
    } cases[] = {
        {"an item sold by area", false, "1", 3, 4.096, 4.10, "1", 4.10, 4.10},
        {"an item sold by area, for a resale product", false, "1", 3, 4.096, 4.10, "2", 4.10, 3},
        {"a resale item", false, "2", 3, 0, 3, "2", 3, 3},
        {"a service", false, "3", 2, 3.6, 0, "3", 0, 0},
        {"a service, for a product sold by area", false, "3", 2, 3.6, 0, "1", 0, 3.60},
        {"labour", false, "4", 4, 0, 0, "4", 0, 0},
        {"a slab document's item", true, "1", 1, 5.4, 0, "1", 0, 0},
    };
    becomeAdministrator();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Every case uses the same codes 10, 20 and 70, so the rows of the previous case have to
        // go first.
        for (const char* table : {"MOVIMENTO", "MOVIMENTO1", "PRODUTOS"})
            t.exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
        addProduct(10, QString::fromLatin1(c.line), 100, QStringLiteral("ANTIGO"));
        addProduct(20, QString::fromLatin1(c.newLine), 100, QStringLiteral("NOVO"));
        // As this version's posting leaves an order: the setting it was posted under, what each
        // item took.
        searchtest::Document d;
        d.codigo = 70;
        d.more = extra({{"ESTOQUE_NFE", QStringLiteral("0")}});
        if (c.slabDocument)
            d.more.insert(QStringLiteral("ID"), QStringLiteral("1"));
        addDocument(d);
        addItem(70, QStringLiteral("10"), c.qtde, c.qtdeM2,
                extra({{"TIPO_ITEM", QString::fromLatin1(c.line)}, {"BAIXA_SALDO", c.took},
                       {"BAIXA_PREV", QString::fromLatin1(c.line) == QLatin1String("1") ? c.took : 0.0},
                       {"ID", c.slabDocument ? QVariant(QStringLiteral("1")) : QVariant()}}));
        // Slab documents are exchanged through their own window. It is held as the general one, so
        // the same steps run for both kinds.
        std::unique_ptr<TF_Consped> w = c.slabDocument ? std::make_unique<TF_Conspedd>() : std::make_unique<TF_Consped>();
        activate(w.get());
        click(w->RadioButton(5));
        ASSERT_TRUE(w->AlterarPedido1()->isVisible());
        w->AlterarPedido1()->trigger();
        ASSERT_TRUE(w->Panel3()->isVisible());
        EXPECT_DOUBLE_EQ(w->RealEdit1()->Value(), c.shownBack);
        // Nothing is shown as taken while no product has been entered, whatever the kind of item.
        EXPECT_DOUBLE_EQ(w->RealEdit2()->Value(), 0);
        typeText(w->Edit(6), QStringLiteral("20"));
        replaceText(w->Edit(7), QStringLiteral("NOVO"));
        EXPECT_DOUBLE_EQ(w->RealEdit2()->Value(), c.shownTaken);
        scripted.messages().expectConfirmation(QStringLiteral("Confirma esta alteração?"), ui::Button::Yes);
        click(w->BitBtn(6));
        scripted.verify();
        // It moved what it showed, and the item records what it took from the new product.
        EXPECT_NEAR(stock(10), 100 + c.shownBack, 1e-9);
        EXPECT_NEAR(stock(20), 100 - c.shownTaken, 1e-9);
        // Each case has a single item, so the order number is enough to find it.
        const QVariantMap item = committedRow(QStringLiteral("MOVIMENTO1"), QStringLiteral("N_VENDAS"), 70);
        EXPECT_EQ(item.value(QStringLiteral("COD_PRODUTO")).toString(), QStringLiteral("20"));
        // The record now describes the new product. In the case of 4.10 given back and 3 taken it
        // must read 3, the amount a later exchange would have to give back.
        EXPECT_NEAR(item.value(QStringLiteral("BAIXA_SALDO")).toDouble(), c.shownTaken, 1e-9);
    }
}

// What the panel showed is what the exchange moves: a product's line changed at another workstation
// after the panel showed the figures writes nothing and shows the figures again; "Gravar" then
// moves those.
TEST_F(SearchActionsTest, AnExchangeWhoseFiguresChangedSinceShownWritesNothingUntilShownAgain) {
    addProduct(10, QStringLiteral("2"), 100, QStringLiteral("CUBA"));
    addProduct(20, QStringLiteral("2"), 100, QStringLiteral("OUTRA CUBA"));
    searchtest::Document d;
    d.codigo = 70;
    d.more = extra({{"ESTOQUE_NFE", QStringLiteral("0")}});
    addDocument(d);
    const int item = addItem(70, QStringLiteral("10"), 3, 0,
                             extra({{"TIPO_ITEM", QStringLiteral("2")}, {"BAIXA_SALDO", 3.0}, {"BAIXA_PREV", 0.0}}));
    becomeAdministrator();
    TF_Consped w;
    activate(&w);
    click(w.RadioButton(5));
    w.AlterarPedido1()->trigger();
    typeText(w.Edit(6), QStringLiteral("20"));
    replaceText(w.Edit(7), QStringLiteral("OUTRA CUBA"));
    ASSERT_DOUBLE_EQ(w.RealEdit2()->Value(), 3);
    // The change is made behind the window's back. As a service, product 20 takes no stock, so the
    // 3 shown for it no longer holds.
    t.exec(QStringLiteral("UPDATE PRODUTOS SET LINHA = '3' WHERE CODIGO = 20"));

    scripted.messages().expectConfirmation(QStringLiteral("Confirma esta alteração?"), ui::Button::Yes);
    scripted.messages().expectMessage(QStringLiteral("O item ou os produtos foram alterados em outra estação depois de "
                                                     "mostrados aqui. Nada foi gravado: confira as quantidades e grave de novo."));
    click(w.BitBtn(6));
    scripted.verify();
    // Neither stock moves, not even the old product's return of 3, which had not changed: the
    // exchange is written as a whole or not at all.
    EXPECT_DOUBLE_EQ(stock(10), 100);
    EXPECT_DOUBLE_EQ(stock(20), 100);
    EXPECT_EQ(column(QStringLiteral("MOVIMENTO1"), QStringLiteral("I_VENDAS"), item, QStringLiteral("COD_PRODUTO")), QStringLiteral("10"));
    // The panel has worked the figure out again by itself, with product 20 still entered, so the
    // user can check it and save without typing the code a second time.
    EXPECT_DOUBLE_EQ(w.RealEdit2()->Value(), 0);

    scripted.messages().expectConfirmation(QStringLiteral("Confirma esta alteração?"), ui::Button::Yes);
    click(w.BitBtn(6));
    scripted.verify();
    // Only the return takes place, 100 + 3; product 20 stays at 100 because the figure shown for
    // it was 0.
    EXPECT_DOUBLE_EQ(stock(10), 103);
    EXPECT_DOUBLE_EQ(stock(20), 100);
    EXPECT_EQ(column(QStringLiteral("MOVIMENTO1"), QStringLiteral("I_VENDAS"), item, QStringLiteral("COD_PRODUTO")), QStringLiteral("20"));
}

// The item's old product removed from the register, long ago or at another workstation after the
// panel showed it: the exchange goes on, the new product gives the quantity, and the window names
// the item whose stock had nowhere to go back to.
TEST_F(SearchActionsTest, TheExchangeOfAnItemWhoseProductIsGoneGoesOnAndNamesIt) {
    addProduct(10, QStringLiteral("1"), 100, QStringLiteral("GRANITO CINZA"));
    addProduct(20, QStringLiteral("1"), 30, QStringLiteral("GRANITO PRETO"));
    addDocument(70, QStringLiteral("2"));
    // The description is stored with the item too, so there is still a name to show once the
    // product's row is gone.
    const int item = addItem(70, QStringLiteral("10"), 2, 3.25, {{QStringLiteral("DESCRICAO"), QStringLiteral("GRANITO CINZA")}});
    becomeAdministrator();
    TF_Consped w;
    activate(&w);
    click(w.RadioButton(5));
    w.AlterarPedido1()->trigger();
    ASSERT_EQ(w.Edit(4)->text(), QStringLiteral("10"));
    replaceText(w.Edit(6), QStringLiteral("20"));
    replaceText(w.Edit(7), QStringLiteral("GRANITO PRETO"));
    // Removed after the panel was filled, so the exchange only meets the missing product when it
    // is saved.
    t.exec(QStringLiteral("DELETE FROM PRODUTOS WHERE CODIGO = 10"));

    scripted.messages().expectConfirmation(QStringLiteral("Confirma esta alteração?"), ui::Button::Yes);
    // The message gives code, description, quantity and area, which is what the user needs to
    // correct the stock by hand.
    scripted.messages().expectMessage(QStringLiteral("O estoque deste item não foi devolvido, pois o produto dele não está "
                                                     "mais no cadastro:\n10 GRANITO CINZA (qtde 2,00; m2 3,25)"));
    click(w.BitBtn(6));
    scripted.verify();
    // The new product still gives its share, 30 - 3.25, even though nothing could go back to the
    // old one.
    EXPECT_DOUBLE_EQ(stock(20), 26.75);
    const QVariantMap changed = committedRow(QStringLiteral("MOVIMENTO1"), QStringLiteral("I_VENDAS"), item);
    EXPECT_EQ(changed.value(QStringLiteral("COD_PRODUTO")).toString(), QStringLiteral("20"));
    EXPECT_EQ(changed.value(QStringLiteral("DESCRICAO")).toString(), QStringLiteral("GRANITO PRETO"));
}

// A slab item whose slab had no product is stored with the product "0": it names no product, so
// exchanging it moves no stock of its own and says nothing of it.
TEST_F(SearchActionsTest, AnItemNamingNoProductIsExchangedWithoutAWord) {
    addProduct(20, QStringLiteral("2"), 30, QStringLiteral("CUBA"));
    addDocument(70, QStringLiteral("2"));
    const int item = addItem(70, QStringLiteral("0"), 2, 0);
    // One object is kept for both calls, because the list of unreturned items is asked from the
    // object that made the exchange.
    SearchActions exchange = actions();
    EXPECT_EQ(exchange.exchangeProduct(item, QStringLiteral("20"), QStringLiteral("CUBA")), SearchActions::Exchange::Done);
    // Code 0 must not be reported like a product that has been removed: there was never a stock
    // for it to go back to.
    EXPECT_TRUE(exchange.unreturned().isEmpty());
    // Product 20 is a resale product, so the item's 2 units are taken: 30 - 2.
    EXPECT_DOUBLE_EQ(stock(20), 28);
    EXPECT_EQ(column(QStringLiteral("MOVIMENTO1"), QStringLiteral("I_VENDAS"), item, QStringLiteral("COD_PRODUTO")), QStringLiteral("20"));
}

// The right is checked twice: the menu entry is hidden, and triggering it in spite of that ends in
// a message with the panel still closed.
TEST_F(SearchActionsTest, TheExchangeIsForAdministrators) {
    addDocument(70, QStringLiteral("2"));
    addItem(70, QStringLiteral("10"), 1, 1);
    TF_Consped w;
    activate(&w);
    click(w.RadioButton(5));
    EXPECT_FALSE(w.AlterarPedido1()->isVisible());
    scripted.messages().expectMessage(QStringLiteral("Lançamento não autorizado..."));
    w.AlterarPedido1()->trigger();
    EXPECT_FALSE(w.Panel3()->isVisible());
}

// Each entry is added to the end of one text per document, with the user's name, the time and a
// closing full stop. The call returns the whole log, so the result of the second call begins with
// that of the first.
TEST_F(SearchActionsTest, TheFollowUpLogGrowsLineByLine) {
    addDocument(80, QStringLiteral("1"));
    const QString first = actions().appendFollowUp(80, QStringLiteral("ANA"), QStringLiteral("ligou"));
    EXPECT_TRUE(first.startsWith(QStringLiteral(" - ANA - "))) << first.toStdString();
    EXPECT_TRUE(first.endsWith(QStringLiteral(" - ligou."))) << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral(" hr: ")));
    const QString both = actions().appendFollowUp(80, QStringLiteral("BIA"), QStringLiteral("visitou"));
    EXPECT_TRUE(both.startsWith(first));
    EXPECT_TRUE(both.endsWith(QStringLiteral(" - visitou.")));
    // The second entry extends the existing row instead of adding another one for the same
    // document.
    EXPECT_EQ(countWhere(QStringLiteral("BOLETIM"), QStringLiteral("PEDIDO"), 80), 1);
    const QVariantMap row = committedRow(QStringLiteral("BOLETIM"), QStringLiteral("PEDIDO"), 80);
    EXPECT_EQ(row.value(QStringLiteral("CPD")).toInt(), 9);
    // What the call returned is exactly what was stored, so a caller can show it without reading
    // the row again.
    EXPECT_EQ(row.value(QStringLiteral("TEXTO")).toString(), both);

    // The window opens with the stored log and adds to it through its button; the text typed stays
    // in the entry box afterwards.
    TF_Acompanhamento w(80);
    activate(&w);
    EXPECT_EQ(w.Memo2()->toPlainText(), both);
    typeText(w.Memo1(), QStringLiteral("fechou"));
    click(w.BitBtn1());
    EXPECT_TRUE(w.Memo2()->toPlainText().endsWith(QStringLiteral(" - fechou.")));
    EXPECT_EQ(w.Memo1()->toPlainText(), QStringLiteral("fechou"));
}

// A document falls into exactly one group: orders, lost quotes or open quotes. The shares are
// percentages of the number of documents, not of their value.
TEST(ListSummary, EachDocumentIsCountedOnce) {
    struct Row { const char* tipo; const char* op; double valor; };
    // The total leaves lost quotes out: in the first case 10 + 20 + 40 = 70 without the 30, and in
    // the second, where everything is lost, it is 0.
    struct Case { QList<Row> rows; int open, lost, orders; double openShare, lostShare, ordersShare, total; };
    const Case cases[] = {
        // two quotes, one of them lost, and two orders: 25 / 25 / 50
        {{{"1", "", 10}, {"1", "X", 30}, {"2", "", 20}, {"2", "", 40}}, 1, 1, 2, 25, 25, 50, 70},
        // every document a lost quote
        {{{"1", "X", 10}, {"1", "X", 10}}, 0, 2, 0, 0, 100, 0, 0},
        // nothing: no share divides by zero
        {{}, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        order_printing::ListSummary s;
        for (const Row& r : c.rows)
            s.add(QString::fromLatin1(r.tipo), QString::fromLatin1(r.op), r.valor);
        EXPECT_EQ(s.openQuotes(), c.open);
        EXPECT_EQ(s.lost(), c.lost);
        EXPECT_EQ(s.orders(), c.orders);
        EXPECT_DOUBLE_EQ(s.openQuotesShare(), c.openShare);
        EXPECT_DOUBLE_EQ(s.lostShare(), c.lostShare);
        EXPECT_DOUBLE_EQ(s.ordersShare(), c.ordersShare);
        EXPECT_DOUBLE_EQ(s.totalValue(), c.total);
    }
}

// The five documents differ in type, mark and value so that each option of the printout selects a
// set that can be recognised: 91 is marked as lost and 94 has no value.
TEST_F(SearchActionsTest, TheListPrintoutLeavesMarkedDocumentsOutWhenAsked) {
    addDocument({90, QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("ANA"), 10, QDate(2024, 4, 1)});
    addDocument({91, QStringLiteral("1"), QStringLiteral("B"), QStringLiteral("ANA"), 30, QDate(2024, 4, 2),
                 {{QStringLiteral("OP"), QStringLiteral("X")}}});
    addDocument({92, QStringLiteral("2"), QStringLiteral("C"), QStringLiteral("ANA"), 20, QDate(2024, 4, 3)});
    addDocument({93, QStringLiteral("2"), QStringLiteral("D"), QStringLiteral("ANA"), 40, QDate(2024, 4, 4)});
    addDocument({94, QStringLiteral("1"), QStringLiteral("E"), QStringLiteral("ANA"), 0, QDate(2024, 4, 5)});
    TF_Consped w;
    activate(&w);
    click(w.RadioButton(6));   // every document of value: 25 / 25 / 50
    // Declared outside the handler, which copies the preview's document into it so that the pages
    // can still be examined after the dialog has closed.
    report::Document doc;
    scripted.modal().expect(QStringLiteral("ReportPreview"),
                            [&](QDialog& d) { doc = dynamic_cast<report::PreviewDialog&>(d).document(); });
    w.Imprimir1()->trigger();
    ASSERT_EQ(doc.pageCount(), 1);
    const report::Page& page = doc.pages[0];
    EXPECT_EQ(page.find(QStringLiteral("QRNOrcamentos"))->text(), QStringLiteral("1"));
    EXPECT_EQ(page.find(QStringLiteral("QRNOrcamentosPerc"))->text(), QStringLiteral("25,00%"));
    EXPECT_EQ(page.find(QStringLiteral("QRNDescartPerc"))->text(), QStringLiteral("25,00%"));
    EXPECT_EQ(page.find(QStringLiteral("QRNPedidosPerc"))->text(), QStringLiteral("50,00%"));
    EXPECT_EQ(page.find(QStringLiteral("QRTodos"))->text(), QStringLiteral("4"));
    // 10 + 20 + 40: the 30 of the lost quote 91 is left out, although the document is listed and
    // counted among the 4.
    EXPECT_EQ(page.find(QStringLiteral("QRVlrTotal"))->text(), QStringLiteral("70,00"));
    const auto marks = page.findAll(QStringLiteral("QRMarca"));
    // Asserted before the marks are read by position. The second belongs to the lost quote 91 and
    // the third to the order 92.
    ASSERT_EQ(marks.size(), 4u);
    EXPECT_EQ(marks[1]->text(), QStringLiteral("X"));
    EXPECT_EQ(marks[1]->color, QColor(Qt::red));
    EXPECT_EQ(marks[2]->text(), QStringLiteral("P"));

    // Leaving the marked ones out needs "Todos" and "Data"; with "Prejuízo" it keeps the unmarked
    // documents of no value.
    click(w.CheckBox2());
    EXPECT_TRUE(w.RadioButton(3)->isChecked());
    // The period, 1 to 30 April 2024, covers all five documents, so the differences below come
    // from the options and not from the dates.
    replaceText(w.MaskEdit1(), QStringLiteral("01042024"));
    replaceText(w.MaskEdit2(), QStringLiteral("30042024"));
    // Moves the focus out of the date box and lets pending events finish before the list is
    // printed.
    focus(w.EvDBGrid3D1());
    settle();
    scripted.modal().expect(QStringLiteral("ReportPreview"),
                            [&](QDialog& d) { doc = dynamic_cast<report::PreviewDialog&>(d).document(); });
    w.Imprimir1()->trigger();
    // Again four, but not the same four as before: 94 has come in and 91 has gone. The count of
    // lost quotes, now 0, tells the two lists apart.
    EXPECT_EQ(doc.pages[0].findAll(QStringLiteral("QRMarca")).size(), 4u);   // 90, 92, 93, 94
    EXPECT_EQ(doc.pages[0].find(QStringLiteral("QRNDescart"))->text(), QStringLiteral("0"));
    click(w.CheckBox1());   // "Prejuízo" selects "Todos" again
    scripted.modal().expect(QStringLiteral("ReportPreview"),
                            [&](QDialog& d) { doc = dynamic_cast<report::PreviewDialog&>(d).document(); });
    w.Imprimir1()->trigger();
    EXPECT_EQ(doc.pages[0].findAll(QStringLiteral("QRMarca")).size(), 1u);   // 94
    click(w.RadioButton(4));
    scripted.messages().expectMessage(
        QStringLiteral("Para emissão deste relatório, é necessário que as opções TODOS e DATA, estejam marcadas"));
    w.Imprimir1()->trigger();
}
