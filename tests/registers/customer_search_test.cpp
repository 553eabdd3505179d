// The customer search opened from the register: the list narrows at each key typed, and what it
// stands on when it closes is the record the register shows.

#include "RegisterFixture.h"

#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MaskEdit.h"
#include "registers/FieldEdits.h"
#include "registers/U_Clientes.h"
#include "registers/U_Pesqcli.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QTest>
#include <QToolButton>

#include "support/QStringPrinter.h"

using namespace testsupport;
using registerstest::person;

namespace {

// Opens the customer search from a register window and checks both sides: the list inside the
// dialog and the record the register holds afterwards. Each test queues a handler for the dialog
// F_Pesqcli and then clicks bt_pesquisa; the handler runs during that click, so it has to be
// queued first, and the checks after the click see the register with the dialog gone. SetUp stores
// the customers before it builds the window and keeps their numbers, which the tests compare with
// CLI_NUMERO of the register's query.
class CustomerSearch : public registerstest::RegisterFixture {
protected:
    void SetUp() override {
        // Stored as João, Maria, Joana, which is not name order, so a list reading Joana, João,
        // Maria must have been sorted.
        joao = addCustomer(phone(person(QStringLiteral("João Silva"), QStringLiteral("111.111.111-11")), QStringLiteral("3333-0001")));
        maria = addCustomer(phone(person(QStringLiteral("Maria Souza"), QStringLiteral("529.982.247-25")), QStringLiteral("3333-0002")));
        joana = addCustomer(phone(person(QStringLiteral("Joana Prado"), QStringLiteral("123.456.789-09")), QStringLiteral("3333-0003")));
        w = std::make_unique<TF_Clientes>();
        activate(w.get());
    }
    // googletest runs TearDown before the fixture's destructors, so the window is destroyed while
    // the base fixture still stands.
    void TearDown() override { w.reset(); }

    // Works on its own copy of the row and derives the mobile number from the telephone:
    // "3333-0002" gives "93333-0002", so the two columns cannot be confused in the list.
    static QVariantMap phone(QVariantMap row, const QString& number) {
        row.insert(QStringLiteral("CLI_TELEFONE"), number);
        row.insert(QStringLiteral("CLI_CELULAR"), QStringLiteral("9") + number);
        return row;
    }
    static ui::Edit* searchBox(QDialog& d) { return d.findChild<ui::Edit*>(QStringLiteral("Edit1")); }
    static ui::DbGrid* grid(QDialog& d) { return d.findChild<ui::DbGrid*>(QStringLiteral("DBGrid1")); }
    // Reads column 1, the one headed NOME, from the model rather than from the painted grid, so
    // rows scrolled out of sight count as well.
    static QStringList listedNames(QDialog& d) {
        QStringList names;
        auto* g = grid(d);
        for (int r = 0; r < g->model()->rowCount(); ++r)
            names << g->model()->index(r, 1).data().toString();
        return names;
    }
    // Asks the register's query for its current record, so the answer does not depend on what the
    // boxes display.
    int shownNumber() const { return static_cast<int>(w->Query1().fieldByName(QStringLiteral("CLI_NUMERO")).asInteger()); }

    int joao = 0, maria = 0, joana = 0;
    std::unique_ptr<TF_Clientes> w;
};

} // namespace

TEST_F(CustomerSearch, ListsTheWholeTableByNameAndNarrowsByAnyPartOfTheName) {
    struct Case { QString typed; QStringList names; };
    // "a p" spans the end of Joana and the start of Prado, so it matches in the middle of the name
    // and across the space; "SOUZA" and "JOÃO" check that case is ignored, for accented letters
    // too.
    const Case cases[] = {
        {QStringLiteral("jo"), {QStringLiteral("Joana Prado"), QStringLiteral("João Silva")}},
        {QStringLiteral("SOUZA"), {QStringLiteral("Maria Souza")}},
        {QStringLiteral("joão"), {QStringLiteral("João Silva")}},    // accented letters whatever their case
        {QStringLiteral("JOÃO"), {QStringLiteral("João Silva")}},
        {QStringLiteral("a p"), {QStringLiteral("Joana Prado")}},
        {QStringLiteral("a"), {QStringLiteral("Joana Prado"), QStringLiteral("João Silva"), QStringLiteral("Maria Souza")}},
    };
    scripted.modal().expect(QStringLiteral("F_Pesqcli"), [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Pesquisa de Clientes"));
        auto* g = grid(d);
        QStringList titles;
        for (int c = 0; c < g->model()->columnCount(); ++c)
            titles << g->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(titles, (QStringList{QStringLiteral("NÚMERO"), QStringLiteral("NOME"), QStringLiteral("TELEFONE"),
                                       QStringLiteral("CELULAR")}));
        EXPECT_EQ(listedNames(d), (QStringList{QStringLiteral("Joana Prado"), QStringLiteral("João Silva"),
                                               QStringLiteral("Maria Souza")}));
        // Row 2 is Maria Souza, third by name, so her numbers show that the telephone columns
        // follow the sorted row.
        EXPECT_EQ(g->model()->index(2, 2).data().toString(), QStringLiteral("3333-0002"));
        EXPECT_EQ(g->model()->index(2, 3).data().toString(), QStringLiteral("93333-0002"));
        for (const Case& c : cases) {
            // Each case replaces the text of the one before; appended, "jo" and "SOUZA" would
            // search for "joSOUZA" and find nothing.
            replaceText(searchBox(d), c.typed);
            EXPECT_EQ(listedNames(d), c.names) << c.typed.toStdString();
        }
        // The search text reaches the database as a value, never as part of the statement.
        replaceText(searchBox(d), QStringLiteral("'"));
        // No stored name holds an apostrophe, so an empty list is the right answer. Spliced into
        // the SQL text, the quote would break the string literal and end in an engine error
        // instead.
        EXPECT_TRUE(listedNames(d).isEmpty());
        EXPECT_TRUE(saysNothingFound(&d));
    });
    click(w->bt_pesquisa());
}

TEST_F(CustomerSearch, TheRowDoubleClickedIsShownWithItsDateAndSeller) {
    scripted.modal().expect(QStringLiteral("F_Pesqcli"), [&](QDialog& d) {
        auto* g = grid(d);
        // An item view receives its mouse events on the viewport, and visualRect answers in
        // viewport coordinates, so both the target and the point are taken from there.
        doubleClick(g->viewport(), g->visualRect(g->model()->index(2, 1)).center());   // Maria Souza
        EXPECT_FALSE(d.isVisible());   // the double click closed it
    });
    click(w->bt_pesquisa());
    EXPECT_EQ(shownNumber(), maria);
    EXPECT_EQ(w->DBEdit6()->text(), QStringLiteral("Maria Souza"));
    EXPECT_EQ(w->MaskEdit1()->text(), QStringLiteral("04/05/2020"));
    EXPECT_EQ(w->Edit1()->text(), QStringLiteral("CARLOS"));
    EXPECT_TRUE(w->bt_alterar()->isEnabled());
    EXPECT_TRUE(w->bt_excluir()->isEnabled());
    EXPECT_TRUE(w->SpeedButton3()->isEnabled());
}

TEST_F(CustomerSearch, ClosingWithoutChoosingShowsTheRowTheGridStandsOn) {
    scripted.modal().expect(QStringLiteral("F_Pesqcli"), [](QDialog& d) {
        // Of the three names "silva" is found in João Silva alone, so the grid has one row to
        // stand on when the dialog closes.
        typeText(searchBox(d), QStringLiteral("silva"));
    });   // then closed by its close box
    click(w->bt_pesquisa());
    EXPECT_EQ(shownNumber(), joao);

    // Then alter: the row the grid pointed at is the one altered.
    click(w->bt_alterar());
    // The Edit state shows that an existing record was opened for change; an inclusion would put
    // the query in Insert.
    EXPECT_EQ(w->Query1().state(), db::DatasetState::Edit);
    EXPECT_EQ(w->DBEdit6()->text(), QStringLiteral("João Silva"));
}

TEST_F(CustomerSearch, AnEmptyListIsToldInTheWindowAndTheRegisterStaysWhereItWas) {
    scripted.modal().expect(QStringLiteral("F_Pesqcli"), [](QDialog& d) {
        typeText(searchBox(d), QStringLiteral("prado"));
        doubleClick(grid(d)->viewport(), grid(d)->visualRect(grid(d)->model()->index(0, 1)).center());
    });
    click(w->bt_pesquisa());
    // The second half proves nothing unless the register stands on a known record first, hence an
    // assertion that ends the test.
    ASSERT_EQ(shownNumber(), joana);

    scripted.modal().expect(QStringLiteral("F_Pesqcli"), [](QDialog& d) {
        // No name holds an "x", so the list is empty after the first key already. The box must
        // still end up with "xy": telling the user so must not cost the second key.
        typeKeyByKey(searchBox(d), QStringLiteral("xy"));
        EXPECT_EQ(searchBox(d)->text(), QStringLiteral("xy"));
        EXPECT_TRUE(saysNothingFound(&d));
    });
    click(w->bt_pesquisa());
    EXPECT_EQ(shownNumber(), joana);
    EXPECT_EQ(w->DBEdit6()->text(), QStringLiteral("Joana Prado"));
}

TEST_F(CustomerSearch, ALongPastedTextIsCutToWhatTheNameColumnCanMatchWithoutAnEngineError) {
    scripted.modal().expect(QStringLiteral("F_Pesqcli"), [](QDialog& d) {
        // The pasted text has 211 characters, 11 of "João Silva " and 200 of "x". The 58 that
        // remain still hold 47 of the "x", so no name matches.
        QApplication::clipboard()->setText(QStringLiteral("João Silva ") + QString(200, u'x'));
        focus(searchBox(d));
        pressKey(searchBox(d), Qt::Key_V, Qt::ControlModifier);
        // Sixty characters of name, less the two "%" around the text.
        EXPECT_EQ(searchBox(d)->text().size(), 58);
        EXPECT_TRUE(saysNothingFound(&d));
        d.close();
    });
    click(w->bt_pesquisa());
    scripted.verify();   // no error box with the engine's text
}

TEST_F(CustomerSearch, ACustomerSavedAtAnotherWorkstationMeanwhileIsFound) {
    scripted.modal().expect(QStringLiteral("F_Pesqcli"), [](QDialog& d) {
        typeText(searchBox(d), QStringLiteral("maria"));
    });
    click(w->bt_pesquisa());   // the register's query is open from here on
    // Stored after the first search has opened the register's query, so that query's earlier
    // result cannot contain this row; the second search has to make the register read again.
    const int late = addCustomer(person(QStringLiteral("Rafael Nunes"), QStringLiteral("987.654.321-00")));
    scripted.modal().expect(QStringLiteral("F_Pesqcli"), [](QDialog& d) {
        typeText(searchBox(d), QStringLiteral("rafael"));
    });
    click(w->bt_pesquisa());
    EXPECT_EQ(shownNumber(), late);
    EXPECT_EQ(w->DBEdit6()->text(), QStringLiteral("Rafael Nunes"));
}

TEST_F(CustomerSearch, KeysTypedWhileASearchRunsAreSearchedTogetherOnce) {
    scripted.modal().expect(QStringLiteral("F_Pesqcli"), [](QDialog& d) {
        auto* search = dynamic_cast<TF_Pesqcli*>(&d);
        // The cast reaches the dialog's own query. A failing ASSERT here returns from the lambda,
        // not from the test.
        ASSERT_NE(search, nullptr);
        int opened = 0;
        search->Query1().afterOpen = [&opened](db::Query&) { ++opened; };
        // Three keys wait in the queue, as they do behind a search that runs: one search follows.
        focus(searchBox(d));
        // Without a delay, keyClicks delivers the keys without going back to the event loop. A
        // search that waits for the loop has not run yet, so the count is 0 until settle() and
        // then 1, not 3.
        QTest::keyClicks(searchBox(d), QStringLiteral("sou"));
        EXPECT_EQ(opened, 0);
        settle();
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(listedNames(d), QStringList{QStringLiteral("Maria Souza")});

        // Typed and closed at once: the text typed last chooses.
        pressKey(searchBox(d), Qt::Key_A, Qt::ControlModifier);
        // Ctrl+A makes this replace "sou". No settle() follows, so the list still shows Maria
        // Souza when the dialog closes; the register must nevertheless land on Joana, which means
        // closing may not drop the search still waiting.
        QTest::keyClicks(searchBox(d), QStringLiteral("prado"));
        d.close();
    });
    click(w->bt_pesquisa());
    EXPECT_EQ(shownNumber(), joana);
}
