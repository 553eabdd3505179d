/*
 * Runs the data-bound controls against a real table and checks both directions: from the current
 * row to what the controls show, and from what the user types or clicks to the field and the
 * stored row. The fixture binds every control to the query q, while a second query, groups, feeds
 * the lookup list. Most tests call q.edit() first, because the controls take input only while the
 * dataset is being edited, then act on the window and read back the fields, or post and select the
 * row again. The lookup tests outside the fixture build their own table and use the combo without
 * a bound field.
 */
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLabel.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/Form.h"
#include "platform/ui/TextInput.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <QCalendarWidget>
#include <QClipboard>
#include <QGridLayout>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "support/QStringPrinter.h"

using namespace ui;
using testsupport::click;
using testsupport::focus;
using testsupport::typeText;

namespace {

// A customer window over a table of its own, every kind of bound control on it.
class Controls : public ::testing::Test {
protected:
    // The three customers cover different cases: Ana has every column filled, Bia has a negative
    // amount and no date, memo text or positive flag, and Caio has nothing but key and name. Tests
    // refer to them by row order, so a row inserted between them would shift the expectations.
    void SetUp() override {
        t.exec(QStringLiteral("CREATE TABLE UI_GRUPOS (CODIGO INTEGER NOT NULL PRIMARY KEY, DESCRICAO VARCHAR(30))"));
        t.exec(QStringLiteral("CREATE TABLE UI_CLI (CODIGO INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(12), "
                              "UF CHAR(2), ATIVO CHAR(1), TIPO CHAR(1), SALDO NUMERIC(15,2), NASC DATE, "
                              "OBS BLOB SUB_TYPE 1, GRUPO INTEGER)"));
        for (const char* sql : {"INSERT INTO UI_GRUPOS VALUES (10, 'Granitos')", "INSERT INTO UI_GRUPOS VALUES (20, 'Mármores')",
                                "INSERT INTO UI_GRUPOS VALUES (30, 'Quartzitos')",
                                "INSERT INTO UI_CLI VALUES (1, 'Ana', 'RN', 'S', '1', 1234.5, '10.05.1990', 'linha 1' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'linha 2', 20)",
                                "INSERT INTO UI_CLI VALUES (2, 'Bia', 'PE', 'N', '2', -3, NULL, NULL, 30)",
                                "INSERT INTO UI_CLI VALUES (3, 'Caio', NULL, NULL, NULL, NULL, NULL, NULL, NULL)"})
            t.exec(QString::fromUtf8(sql));

        window.setEnterKeys(EnterKeys::Full);
        auto* grid = new QGridLayout(&window);
        // The count is read before the widget goes in, so the controls land in rows 0, 1, 2 and so
        // on of column 0, in the order they are added.
        auto add = [&](QWidget* w) { grid->addWidget(w, grid->count(), 0); return w; };
        add(nome = new DbEdit(&window));
        add(saldo = new DbEdit(&window));
        add(nasc = new DbDateEdit(&window));
        add(ativo = new DbCheckBox(QStringLiteral("Ativo"), &window));
        add(tipo = new DbRadioGroup(QStringLiteral("Tipo"), &window));
        add(uf = new DbComboBox(&window));
        add(grupo = new DbLookupComboBox(&window));
        add(obs = new DbMemo(&window));
        add(saldoLabel = new DbLabel(&window));
        add(other = new QPushButton(QStringLiteral("Outro"), &window));
        // The second list holds the values stored in TIPO, so index and value differ by one: a row
        // with '2' shows button 1, and clicking button 0 writes "1".
        tipo->setItems({QStringLiteral("Física"), QStringLiteral("Jurídica")}, {QStringLiteral("1"), QStringLiteral("2")});
        uf->addItems({QStringLiteral("PE"), QStringLiteral("RN"), QStringLiteral("SP")});

        q.setSql(QStringLiteral("SELECT * FROM UI_CLI ORDER BY CODIGO"));
        // Sorted by description, the list holds Granitos (10), Mármores (20) and Quartzitos (30)
        // at indexes 0, 1 and 2. Tests that pick by index rely on this order.
        groups.setSql(QStringLiteral("SELECT * FROM UI_GRUPOS ORDER BY DESCRICAO"));
        groups.open();
        nome->setField(&q, QStringLiteral("NOME"));
        saldo->setField(&q, QStringLiteral("SALDO"));
        nasc->setField(&q, QStringLiteral("NASC"));
        ativo->setField(&q, QStringLiteral("ATIVO"));
        tipo->setField(&q, QStringLiteral("TIPO"));
        uf->setField(&q, QStringLiteral("UF"));
        grupo->setListSource(&groups, QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"));
        grupo->setField(&q, QStringLiteral("GRUPO"));
        obs->setField(&q, QStringLiteral("OBS"));
        saldoLabel->setField(&q, QStringLiteral("SALDO"));
        // The display format is set on a field of the open query and has to survive the close and
        // open that follow: 1234.5 is expected as "1.234,50" in the first test.
        q.open();
        q.fieldByName(QStringLiteral("SALDO")).setDisplayFormat(QStringLiteral("#,##0.00"));
        q.close();   // the window's formats are set before it shows the rows
        q.open();
        testsupport::activate(&window);
    }

    // Reads the first column of the first row through the same transaction as q, so posted changes
    // are seen without a commit. With no row it returns an empty QVariant, which makes a
    // comparison with an expected text fail instead of stopping the test.
    QVariant stored(const QString& sql) {
        db::Statement st(tr, sql);
        st.openCursor();
        return st.fetch() ? st.value(0) : QVariant();
    }

    // Tests fill this by position, so a member added or moved here must be added or moved in every
    // initialiser and in shown().
    struct Shown {
        QString nome, saldo, nasc;
        bool ativo;
        int tipo;
        QString uf, grupo, obs;
    };
    Shown shown() const {
        return {nome->text(),   saldo->text(), nasc->text(), ativo->isChecked(), tipo->itemIndex(),
                uf->currentText(), grupo->currentText(), obs->toPlainText()};
    }
    // Uses EXPECT, not ASSERT, so one run reports every control that differs; the text in where
    // tells which step of the test it was.
    static void expectShown(const Shown& s, const Shown& e, const char* where) {
        EXPECT_EQ(s.nome, e.nome) << where;
        EXPECT_EQ(s.saldo, e.saldo) << where;
        EXPECT_EQ(s.nasc, e.nasc) << where;
        EXPECT_EQ(s.ativo, e.ativo) << where;
        EXPECT_EQ(s.tipo, e.tipo) << where;
        EXPECT_EQ(s.uf, e.uf) << where;
        EXPECT_EQ(s.grupo, e.grupo) << where;
        EXPECT_EQ(s.obs, e.obs) << where;
    }

    // The order of these members matters. Each is built from the ones above it (tr from t, the
    // queries from tr), and destruction runs backwards, so window deletes its child controls while
    // the queries they are bound to still exist.
    testsupport::ScriptedUi scripted;
    testsupport::TestDatabase t;
    db::Transaction tr{t.db()};
    db::Query q{tr};
    db::Query groups{tr};
    Form window;
    DbEdit* nome;
    DbEdit* saldo;
    DbDateEdit* nasc;
    DbCheckBox* ativo;
    DbRadioGroup* tipo;
    DbComboBox* uf;
    DbLookupComboBox* grupo;
    DbMemo* obs;
    DbLabel* saldoLabel;
    QPushButton* other;
};

} // namespace

TEST_F(Controls, ShowTheCurrentRowAndFollowScrollingClosingAndReopening) {
    const Shown ana{"Ana", "1.234,50", "10/05/1990", true, 0, "RN", "Mármores", "linha 1\nlinha 2"};
    const Shown bia{"Bia", "-3,00", "  /  /    ", false, 1, "PE", "Quartzitos", ""};
    // A null flag shows unchecked just as 'N' does, a null TIPO selects no button (-1), and an
    // empty date still shows the slashes of its mask, with two, two and four blanks around them.
    const Shown caio{"Caio", "", "  /  /    ", false, -1, "", "", ""};
    const Shown none{"", "", "  /  /    ", false, -1, "", "", ""};
    expectShown(shown(), ana, "first row");
    EXPECT_EQ(saldoLabel->text(), QStringLiteral("1.234,50"));
    EXPECT_EQ(groups.fieldByName(QStringLiteral("CODIGO")).asInteger(), 20);   // the list follows the key
    q.next();
    expectShown(shown(), bia, "second row");
    q.next();
    expectShown(shown(), caio, "a row of nulls");
    q.close();
    expectShown(shown(), none, "closed");
    q.open();
    expectShown(shown(), ana, "reopened");
}

// A dataset tells its boxes of every change of state or row; a box that already shows the value
// is not set again, so what the user selected in it, or where the cursor stands, is kept.
TEST_F(Controls, ABoxAlreadyShowingTheValueIsLeftAlone) {
    q.next();   // Bia, without a birth date
    nome->selectAll();
    nasc->setCursorPosition(3);
    // Entering and cancelling an edit changes the dataset's state twice but no value, so neither
    // the selection in the name nor the cursor at 3 in the empty date may move.
    q.edit();
    q.cancel();
    EXPECT_EQ(nome->selectedText(), QStringLiteral("Bia"));
    EXPECT_EQ(nasc->cursorPosition(), 3);
    // Going back to Ana does change the values. Without this half, a control that never refreshed
    // at all would pass the test too.
    q.prior();
    EXPECT_EQ(nome->text(), QStringLiteral("Ana"));
    EXPECT_EQ(nasc->text(), QStringLiteral("10/05/1990"));
}

TEST_F(Controls, TypingAndClickingAreInertWhileTheDatasetBrowses) {
    typeText(nome, QStringLiteral("xyz"));
    click(ativo);
    click(tipo->button(1));
    focus(uf);
    typeText(uf, QStringLiteral("S"));
    grupo->showPopup();
    typeText(obs, QStringLiteral("texto"));
    expectShown(shown(), {"Ana", "1.234,50", "10/05/1990", true, 0, "RN", "Mármores", "linha 1\nlinha 2"}, "browsing");
    EXPECT_FALSE(grupo->view()->isVisible());
    // Input must not start an edit by itself; only a call such as q.edit() takes the dataset out
    // of Browse.
    EXPECT_EQ(q.state(), db::DatasetState::Browse);
    EXPECT_FALSE(nasc->isCalendarVisible());
    nasc->showCalendar();
    EXPECT_FALSE(nasc->isCalendarVisible());
}

TEST_F(Controls, WhatTheUserDoesWhileEditingGoesIntoTheRowAndIsPosted) {
    q.edit();
    testsupport::replaceText(nome, QStringLiteral("Ana Júlia"));
    testsupport::replaceText(saldo, QStringLiteral("2.500,75"));
    // Only the digits are typed, day first, and the mask supplies the slashes: 01022003 becomes 1
    // February 2003.
    testsupport::replaceText(nasc, QStringLiteral("01022003"));
    click(ativo);
    click(tipo->button(1));
    testsupport::replaceText(uf, QStringLiteral("SP"));
    grupo->setCurrentIndex(0);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the test
    // emits it to stand for the pick. Index 0 is key 10.
    emit grupo->activated(0);   // the user picks "Granitos"
    focus(obs);
    obs->moveCursor(QTextCursor::End);
    QTest::keyClick(obs, Qt::Key_Return);
    typeText(obs, QStringLiteral("linha 3"));
    focus(other);

    // The pick also moves the list's own query to the chosen row, so code reading other columns of
    // groups gets those of the new key.
    EXPECT_EQ(groups.fieldByName(QStringLiteral("DESCRICAO")).asString(), QStringLiteral("Granitos"));
    q.post();
    // In SQL a null operand makes the whole concatenation null, so this one comparison also proves
    // that none of the five columns was lost. The click turned ATIVO from 'S' to 'N'.
    EXPECT_EQ(stored(QStringLiteral("SELECT NOME || '|' || UF || '|' || ATIVO || '|' || TIPO || '|' || GRUPO FROM UI_CLI WHERE CODIGO = 1")).toString(),
              QStringLiteral("Ana Júlia|SP|N|2|10"));
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("SELECT SALDO FROM UI_CLI WHERE CODIGO = 1")).toDouble(), 2500.75);
    EXPECT_EQ(stored(QStringLiteral("SELECT NASC FROM UI_CLI WHERE CODIGO = 1")).toDateTime().date(), QDate(2003, 2, 1));
    // The box separates lines with "\n" alone, but the stored text has "\r\n" at each break, both
    // for the lines that were there and for the one added with Return.
    EXPECT_EQ(stored(QStringLiteral("SELECT OBS FROM UI_CLI WHERE CODIGO = 1")).toString(),
              QStringLiteral("linha 1\r\nlinha 2\r\nlinha 3"));
    // Back in browse, the amount is shown with its display format again.
    EXPECT_EQ(saldo->text(), QStringLiteral("2.500,75"));
    typeText(nome, QStringLiteral("!"));   // browsing again: inert
    EXPECT_EQ(nome->text(), QStringLiteral("Ana Júlia"));
}

TEST_F(Controls, TheFieldSizeLimitsTheBoxAndTheBoxCaseIsApplied) {
    q.edit();
    nome->setCharCase(CharCase::Upper);
    testsupport::replaceText(nome, QStringLiteral("joão da silva sauro"));
    // The limit counts characters, not bytes: these are 12 letters and spaces, though "Ã" takes
    // two bytes in UTF-8. The rest of the typed name is dropped.
    EXPECT_EQ(nome->text(), QStringLiteral("JOÃO DA SILV"));   // VARCHAR(12)
    EXPECT_EQ(q.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("JOÃO DA SILV"));
}

TEST_F(Controls, TypedNumbersFollowTheBrazilianRulesAndARefusedTypingLeavesTheFieldAsItWas) {
    struct Case {
        const char* typed;
        std::optional<double> stored;   // none: refused, the field keeps what it held
    };
    // The comma is the decimal mark and a point may only separate groups of three digits, so
    // "1.500" is 1500 while "1.5" is refused. "1e5", "NaN" and "inf" are forms that C's own number
    // parsing accepts, so they show that the text is checked more strictly than that.
    const Case cases[] = {
        {"1.500", 1500},     {"1,5", 1.5},  {"-2.345,67", -2345.67}, {"1.5", std::nullopt}, {"1e5", std::nullopt},
        {"NaN", std::nullopt}, {"inf", std::nullopt}, {"12x", std::nullopt}, {"1,5,", std::nullopt},
    };
    for (const Case& c : cases) {
        q.edit();
        testsupport::replaceText(saldo, QString::fromLatin1(c.typed));
        const db::Field& f = q.fieldByName(QStringLiteral("SALDO"));
        if (c.stored) {
            EXPECT_DOUBLE_EQ(f.asFloat(), *c.stored) << c.typed;
        } else {
            EXPECT_DOUBLE_EQ(f.asFloat(), 1234.5) << c.typed;   // not 12 from the keystrokes before the "x"
        }
        // Cancelling gives SALDO back its 1234.5 before the next case. The refused cases compare
        // against that amount, so they depend on it.
        q.cancel();
    }
}

TEST_F(Controls, EmptyBoxesWriteNull) {
    q.edit();
    for (QWidget* box : std::initializer_list<QWidget*>{nome, nasc}) {
        focus(box);
        testsupport::pressKey(box, Qt::Key_A, Qt::ControlModifier);
        testsupport::pressKey(box, Qt::Key_Delete);
    }
    // The focus moves away before the fields are read, so that the date, emptied last, has been
    // left as a user would leave it. What remains in it is the bare mask, which must count as null
    // and not as an invalid date.
    focus(other);
    EXPECT_TRUE(q.fieldByName(QStringLiteral("NOME")).isNull());
    EXPECT_TRUE(q.fieldByName(QStringLiteral("NASC")).isNull());
}

TEST_F(Controls, ADateThatDoesNotExistIsRefusedWhenTheBoxIsLeft) {
    q.edit();
    testsupport::replaceText(nasc, QStringLiteral("31022024"));
    // The expected message is registered before the focus moves, because leaving the box is what
    // raises it.
    scripted.messages().expectError(QStringLiteral("'31/02/2024' não é uma data válida."));
    other->setFocus(Qt::TabFocusReason);
    testsupport::settle();
    EXPECT_EQ(QApplication::focusWidget(), nasc);   // back to be corrected
    // The refused text stays out of the field, which still holds Ana's date from the table.
    EXPECT_EQ(q.fieldByName(QStringLiteral("NASC")).asDate(), QDate(1990, 5, 10));
    scripted.verify();

    // A day picked in the calendar is written at once.
    nasc->showCalendar();
    ASSERT_TRUE(nasc->isCalendarVisible());
    // QCalendarWidget emits activated when a day is double-clicked or Enter is pressed on it;
    // emitting it here stands for that. 2024 is a leap year, so 29 February is valid.
    emit nasc->calendar()->activated(QDate(2024, 2, 29));
    EXPECT_FALSE(nasc->isCalendarVisible());
    EXPECT_EQ(nasc->text(), QStringLiteral("29/02/2024"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("NASC")).asDate(), QDate(2024, 2, 29));
}

TEST_F(Controls, ReadOnlySetByTheWindowHoldsWhileEditing) {
    // Set before q.edit() on purpose: starting an edit makes bound boxes writable, and it must not
    // undo what the window itself asked for.
    nome->setReadOnly(true);
    obs->setReadOnly(true);
    q.edit();
    typeText(nome, QStringLiteral("zzz"));
    typeText(obs, QStringLiteral("zzz"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Ana"));
    EXPECT_EQ(obs->toPlainText(), QStringLiteral("linha 1\nlinha 2"));
    // Lifting the window's read-only in the middle of an edit takes effect at once, without a new
    // q.edit().
    nome->setReadOnly(false);
    testsupport::replaceText(nome, QStringLiteral("Ada"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Ada"));
    q.cancel();
    EXPECT_EQ(nome->text(), QStringLiteral("Ana"));
}

TEST_F(Controls, TheMemoRefusesForeignCharactersWithAMessage) {
    q.edit();
    focus(obs);
    obs->moveCursor(QTextCursor::End);
    // The paste keeps what the database can hold; only the emoji is left out.
    scripted.messages().expectWarning(foreignCharacterMessage(QStringLiteral("😀")));
    QApplication::clipboard()->setText(QStringLiteral(" ok 😀"));
    obs->paste();
    EXPECT_EQ(obs->toPlainText(), QStringLiteral("linha 1\nlinha 2 ok "));
    // One undo takes back the whole filtered paste, and so leaves the original text for the typing
    // that follows.
    obs->undo();
    EXPECT_EQ(obs->toPlainText(), QStringLiteral("linha 1\nlinha 2"));
    scripted.verify();
    scripted.messages().expectWarning(foreignCharacterMessage(QStringLiteral("Ł")));
    // Typed key by key, only "Ł" is refused, with one warning; the space, "ó" and "d" around it go
    // in, since WIN1252 has them.
    typeText(obs, QStringLiteral(" Łód"));
    EXPECT_EQ(obs->toPlainText(), QStringLiteral("linha 1\nlinha 2 ód"));
    q.post();
    EXPECT_EQ(stored(QStringLiteral("SELECT OBS FROM UI_CLI WHERE CODIGO = 1")).toString(),
              QStringLiteral("linha 1\r\nlinha 2 ód"));
}

TEST_F(Controls, AnAppendedRowTakesTheTypedKeyAndValues) {
    // A local widget inside the fixture's window: it is destroyed when the test body ends, before
    // window, and takes itself off its parent, so it is not deleted twice. The window is already
    // on screen, hence the explicit show() below.
    DbEdit codigo(&window);
    codigo.setField(&q, QStringLiteral("CODIGO"));
    window.layout()->addWidget(&codigo);
    codigo.show();
    q.append();
    expectShown(shown(), {"", "", "  /  /    ", false, -1, "", "", ""}, "new row");
    // CODIGO is NOT NULL and nothing else fills it here, so the post would fail without this typed
    // key.
    typeText(&codigo, QStringLiteral("7"));
    typeText(nome, QStringLiteral("Davi"));
    click(tipo->button(0));
    q.post();
    EXPECT_EQ(stored(QStringLiteral("SELECT NOME || TIPO FROM UI_CLI WHERE CODIGO = 7")).toString(), QStringLiteral("Davi1"));
}

TEST(LookupComboBox, UnboundItKeepsTheChosenKeyAndMovesItsList) {
    testsupport::ScriptedUi scripted;
    testsupport::TestDatabase t;
    t.exec(QStringLiteral("CREATE TABLE UI_FUNC (CODIGO INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(30))"));
    t.exec(QStringLiteral("INSERT INTO UI_FUNC VALUES (5, 'Rui')"));
    t.exec(QStringLiteral("INSERT INTO UI_FUNC VALUES (9, 'Eva')"));
    db::Transaction tr(t.db());
    db::Query list(tr, QStringLiteral("SELECT * FROM UI_FUNC ORDER BY NOME"));
    list.open();
    DbLookupComboBox box;
    box.setListSource(&list, QStringLiteral("CODIGO"), QStringLiteral("NOME"));
    // Opening the list puts its query on the first row, yet nothing counts as chosen until a key
    // is set or picked.
    EXPECT_EQ(box.currentIndex(), -1);
    QVariant chosen;
    QObject::connect(&box, &DbLookupComboBox::keyChosen, [&](const QVariant& k) { chosen = k; });
    // Sorted by name, Eva (9) is at index 0 and Rui (5) at index 1, so the key reported has to be
    // 5 and not the index.
    box.setCurrentIndex(1);
    emit box.activated(1);
    EXPECT_EQ(chosen.toInt(), 5);
    EXPECT_EQ(box.keyValue().toInt(), 5);
    EXPECT_EQ(list.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Rui"));
    box.setKeyValue(9);
    EXPECT_EQ(box.displayText(), QStringLiteral("Eva"));
    // A null key clears the choice, so the text goes empty instead of staying on Eva.
    box.setKeyValue(QVariant());
    EXPECT_EQ(box.displayText(), QString());
}

// A list whose rows are fetched as they are reached opens as high as ten rows (or all it has),
// not as high as the one row fetched when it was opened.
TEST(LookupComboBox, TheListOpensTenRowsHighOrAsHighAsAllItHas) {
    testsupport::ScriptedUi scripted;
    testsupport::TestDatabase t;
    t.exec(QStringLiteral("CREATE TABLE UI_CONTA (CODIGO INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(30))"));
    t.exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 40) DO BEGIN "
                          "INSERT INTO UI_CONTA VALUES (:I, 'CONTA ' || :I); I = I + 1; END END"));
    db::Transaction tr(t.db());
    // Forty rows must open ten high, and three rows must open with all three.
    for (const auto& [sql, rows] : {std::pair{QStringLiteral("SELECT * FROM UI_CONTA ORDER BY CODIGO"), 10},
                                    std::pair{QStringLiteral("SELECT * FROM UI_CONTA WHERE CODIGO <= 3"), 3}}) {
        SCOPED_TRACE(rows);
        db::Query list(tr, sql);
        list.open();
        // Declared after list, so the box, a child of window, is destroyed before the query it
        // reads from.
        QWidget window;
        auto* box = new DbLookupComboBox(&window);
        box->setListSource(&list, QStringLiteral("CODIGO"), QStringLiteral("NOME"));
        window.show();
        box->showPopup();
        QAbstractItemView* popup = box->view();
        ASSERT_TRUE(popup->isVisible());
        EXPECT_GE(popup->model()->rowCount(), rows);
        // A lower bound, not an exact height, since the popup's frame may add to the height of the
        // rows.
        EXPECT_GE(popup->height(), rows * popup->sizeHintForRow(0));
        box->hidePopup();
    }
}

TEST_F(Controls, AListOnlyComboShowsTheRowsValueAndWritesTheItemChosen) {
    uf->setEditable(false);
    EXPECT_EQ(uf->currentText(), QStringLiteral("RN"));
    // The last row is Caio, whose UF is null. A combo without an edit line cannot show an empty
    // text of its own, so it has to drop its selection.
    q.last();   // no value: nothing chosen
    EXPECT_EQ(uf->currentIndex(), -1);
    q.first();
    q.edit();
    uf->setCurrentIndex(2);
    // As with activated, Qt does not emit textActivated for setCurrentIndex, and without the
    // signal there would be no user choice to write to the field.
    emit uf->textActivated(uf->itemText(2));   // the user picks "SP"
    q.post();
    EXPECT_EQ(stored(QStringLiteral("SELECT UF FROM UI_CLI WHERE CODIGO = 1")).toString(), QStringLiteral("SP"));
}
