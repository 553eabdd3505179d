#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ExitHandler.h"
#include "platform/ui/FocusColour.h"
#include "platform/ui/Form.h"
#include "platform/ui/KeyRules.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "support/QStringPrinter.h"

#include <stdexcept>

using namespace ui;
using testsupport::pressKey;

namespace {

// A window with one control of each kind, in tab order.
class KeyWindow : public Form {
public:
    KeyWindow() {
        setObjectName(QStringLiteral("F_Teclas"));
        auto* layout = new QVBoxLayout(this);
        for (QWidget* w : std::initializer_list<QWidget*>{edit1 = new Edit(this), combo = new QComboBox(this),
                                                           check = new QCheckBox(QStringLiteral("Ativo"), this),
                                                           memo = new QPlainTextEdit(this), edit2 = new Edit(this),
                                                           button = commandButton(this, "BitBtn1", QStringLiteral("&Grava"))})
            layout->addWidget(w);
        combo->addItems({QStringLiteral("NORMAL"), QStringLiteral("ESPECIAL")});
        connect(button, &QPushButton::clicked, this, [this] { ++clicks; });
        connect(edit1, &QLineEdit::returnPressed, this, [this] { ++returns; });
    }
    QWidget* byName(const char* name) const {
        const QString n = QString::fromLatin1(name);
        if (n == "edit1") return edit1;
        if (n == "combo") return combo;
        if (n == "check") return check;
        if (n == "memo") return memo;
        if (n == "edit2") return edit2;
        return button;
    }
    Edit* edit1;
    QComboBox* combo;
    QCheckBox* check;
    QPlainTextEdit* memo;
    Edit* edit2;
    QPushButton* button;
    int clicks = 0;
    int returns = 0;
};

struct KeyCase {
    EnterKeys mode;
    const char* from;
    int key;
    const char* to;
};

class FormKeys : public ::testing::TestWithParam<KeyCase> {};

} // namespace

TEST_P(FormKeys, EnterAndArrowsMoveBetweenControlsAsTheWindowAsks) {
    const KeyCase& c = GetParam();
    testsupport::ScriptedUi scripted;
    KeyWindow w;
    w.setEnterKeys(c.mode);
    testsupport::focus(w.byName(c.from));
    pressKey(w.byName(c.from), c.key);
    EXPECT_EQ(QApplication::focusWidget(), w.byName(c.to))
        << c.from << " -> " << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
}

INSTANTIATE_TEST_SUITE_P(
    Keys, FormKeys,
    ::testing::Values(KeyCase{EnterKeys::Full, "edit1", Qt::Key_Return, "combo"},
                      KeyCase{EnterKeys::Full, "edit1", Qt::Key_Enter, "combo"},
                      KeyCase{EnterKeys::Full, "combo", Qt::Key_Down, "check"},
                      KeyCase{EnterKeys::Full, "check", Qt::Key_Up, "combo"},
                      KeyCase{EnterKeys::Full, "check", Qt::Key_Return, "memo"},
                      KeyCase{EnterKeys::Full, "memo", Qt::Key_Return, "memo"},   // a memo keeps its keys
                      KeyCase{EnterKeys::Full, "memo", Qt::Key_Down, "memo"},
                      KeyCase{EnterKeys::Full, "edit2", Qt::Key_Up, "memo"},
                      KeyCase{EnterKeys::EnterOnly, "edit1", Qt::Key_Return, "combo"},
                      KeyCase{EnterKeys::EnterOnly, "edit1", Qt::Key_Down, "edit1"},
                      KeyCase{EnterKeys::None, "edit1", Qt::Key_Return, "edit1"}));

// Keys move, they never write: in every window Enter on a focused button moves on as Tab does, and
// no button is pressed by Enter, not even the one a dialog takes for its default; a click, Space
// or the Alt letter presses it.
TEST(Form, EnterMovesOnFromButtonsAndPressesNone) {
    for (const EnterKeys keys : {EnterKeys::None, EnterKeys::EnterOnly, EnterKeys::Full}) {
        SCOPED_TRACE(static_cast<int>(keys));
        testsupport::ScriptedUi scripted;
        KeyWindow w;
        w.setEnterKeys(keys);
        // A dialog's own button, which the dialog makes its default, and a tool button.
        auto* plain = new QPushButton(QStringLiteral("&Sair"), &w);
        auto* tool = new QToolButton(&w);
        tool->setText(QStringLiteral("OK"));
        tool->setFocusPolicy(Qt::StrongFocus);
        w.layout()->addWidget(plain);
        w.layout()->addWidget(tool);
        int others = 0;
        QObject::connect(plain, &QPushButton::clicked, [&] { ++others; });
        QObject::connect(tool, &QToolButton::clicked, [&] { ++others; });
        testsupport::activate(&w);

        testsupport::focus(w.button);
        pressKey(w.button, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), plain);
        pressKey(plain, Qt::Key_Enter);
        EXPECT_EQ(QApplication::focusWidget(), tool);
        pressKey(tool, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), w.edit1);
        // Enter in a box that keeps it, or in any box of a window without Enter keys.
        setOwnKeys(w.edit2);
        testsupport::focus(w.edit2);
        pressKey(w.edit2, Qt::Key_Return);
        testsupport::focus(w.check);
        pressKey(w.check, Qt::Key_Return);
        EXPECT_FALSE(w.check->isChecked());
        EXPECT_EQ(w.clicks + others, 0);

        pressKey(w.button, Qt::Key_Space);
        EXPECT_EQ(w.clicks, 1);
    }
}

TEST(Form, AControlMayKeepItsOwnEnterAndAMemoItsLines) {
    testsupport::ScriptedUi scripted;
    KeyWindow w;
    w.setEnterKeys(EnterKeys::Full);
    setOwnKeys(w.edit1);
    testsupport::focus(w.edit1);
    pressKey(w.edit1, Qt::Key_Return);
    EXPECT_EQ(w.returns, 1);
    EXPECT_EQ(QApplication::focusWidget(), w.edit1);

    testsupport::focus(w.memo);
    testsupport::typeText(w.memo, QStringLiteral("a"));
    pressKey(w.memo, Qt::Key_Return);
    testsupport::typeText(w.memo, QStringLiteral("b"));
    EXPECT_EQ(w.memo->toPlainText(), QStringLiteral("a\nb"));
}

TEST(Form, EscapeDoesNotCloseTheWindow) {
    testsupport::ScriptedUi scripted;
    KeyWindow w;
    testsupport::focus(w.edit1);
    pressKey(w.edit1, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
}

TEST(Form, TheFocusedInputControlTakesTheFocusColoursAndGivesThemBack) {
    testsupport::ScriptedUi scripted;
    KeyWindow w;
    QPalette own = w.edit2->palette();
    own.setColor(QPalette::Base, Qt::yellow);
    w.edit2->setPalette(own);
    const QColor plainBase = w.edit1->palette().color(QPalette::Base);

    struct Step {
        QWidget* focused;
        QWidget* control;
        QColor base;
    };
    testsupport::focus(w.edit1);
    EXPECT_EQ(w.edit1->palette().color(QPalette::Base), FocusColour::background());
    EXPECT_EQ(w.edit1->palette().color(QPalette::Text), FocusColour::text());
    testsupport::focus(w.edit2);
    EXPECT_EQ(w.edit1->palette().color(QPalette::Base), plainBase);
    EXPECT_FALSE(w.edit1->testAttribute(Qt::WA_SetPalette));
    EXPECT_EQ(w.edit2->palette().color(QPalette::Base), FocusColour::background());
    testsupport::focus(w.combo);
    EXPECT_EQ(w.edit2->palette().color(QPalette::Base), QColor(Qt::yellow));
    EXPECT_EQ(w.combo->palette().color(QPalette::Button), FocusColour::background());
    EXPECT_EQ(w.combo->palette().color(QPalette::ButtonText), FocusColour::text());
    testsupport::focus(w.button);   // not an input control
    EXPECT_NE(w.button->palette().color(QPalette::Button), FocusColour::background());
    EXPECT_NE(w.combo->palette().color(QPalette::Button), FocusColour::background());
}

TEST(Form, AWindowIsFoundByNameWhileItExists) {
    testsupport::ScriptedUi scripted;
    auto* first = new Form;
    first->setObjectName(QStringLiteral("frmPagar"));
    EXPECT_EQ(Form::find(QStringLiteral("frmPagar")), first);
    EXPECT_TRUE(Form::bringToFrontIfOpen(QStringLiteral("frmPagar")));
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(Form::bringToFrontIfOpen(QStringLiteral("frmCentroCusto")));
    delete first;
    EXPECT_EQ(Form::find(QStringLiteral("frmPagar")), nullptr);
}

TEST(Form, ShowModalOpensThroughTheModalHost) {
    testsupport::ScriptedUi scripted;
    Form w;
    w.setObjectName(QStringLiteral("TF_Empresa"));
    scripted.modal().expect(QStringLiteral("TF_Empresa"), [](QDialog& d) { d.accept(); });
    EXPECT_EQ(w.showModal(), QDialog::Accepted);
}

TEST(Guarded, AnErrorEscapingAHandlerIsShownAndEndsTheHandler) {
    testsupport::ScriptedUi scripted;
    testsupport::TestDatabase t;
    t.exec(QStringLiteral("CREATE TABLE UI_T (ID INTEGER NOT NULL PRIMARY KEY)"));
    t.exec(QStringLiteral("INSERT INTO UI_T VALUES (1)"));
    db::Transaction tr(t.db());
    db::Query q(tr, QStringLiteral("INSERT INTO UI_T VALUES (1)"));

    Form w;
    auto* button = new QPushButton(QStringLiteral("&Grava"), &w);
    int reached = 0;
    w.connectGuarded(button, &QPushButton::clicked, [&] {
        q.execSql();   // the key is already there
        ++reached;
    });
    w.show();
    scripted.messages().expectError();
    testsupport::click(button);
    EXPECT_EQ(reached, 0);
    ASSERT_EQ(scripted.messages().requests().size(), 1);
    // Said for the user; the engine's text kept behind it for support.
    EXPECT_EQ(scripted.messages().requests()[0].text, QStringLiteral("Já existe um registro com este código ou chave. Informe outro."));
    EXPECT_TRUE(scripted.messages().requests()[0].detail.contains(QStringLiteral("PRIMARY or UNIQUE KEY")))
        << scripted.messages().requests()[0].detail.toStdString();
    scripted.verify();

    scripted.messages().expectError(QStringLiteral("falhou"));
    EXPECT_FALSE(runGuarded([] { throw std::runtime_error("falhou"); }));
    EXPECT_FALSE(runGuarded([] { throw db::Abort(); }));   // silent
    EXPECT_TRUE(runGuarded([] {}));
}

// Enter moves on from a list as from any control; a search window's list, which chooses its row
// with Enter, and a cell being typed in keep it.
TEST(Form, EnterMovesOnFromAListUnlessEnterChoosesItsRow) {
    testsupport::ScriptedUi scripted;
    KeyWindow w;
    w.setEnterKeys(EnterKeys::EnterOnly);
    auto* model = new QStandardItemModel(2, 1, &w);
    auto* list = new QTableView(&w);
    list->setModel(model);
    w.layout()->addWidget(list);
    QWidget::setTabOrder(w.edit2, list);
    testsupport::activate(&w);
    testsupport::focus(list);
    list->setCurrentIndex(model->index(0, 0));
    pressKey(list, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.button);
    EXPECT_EQ(keys::controlOf(list), keys::Control::List);

    keys::setEnterJob(list, keys::EnterJob::ChoosesRow);
    testsupport::focus(list);
    pressKey(list, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), list);
}

// Tab and Shift+Tab leave a grid and a memo as they leave a box: the grid's current cell stays where
// it was, and the memo types no tab; read-only or not.
TEST(Form, TabAndShiftTabLeaveAGridAndAMemo) {
    testsupport::ScriptedUi scripted;
    KeyWindow w;
    auto* model = new QStandardItemModel(2, 3, &w);
    auto* grid = new QTableView(&w);
    grid->setModel(model);
    w.layout()->addWidget(grid);
    QWidget::setTabOrder(w.check, grid);
    QWidget::setTabOrder(grid, w.memo);
    testsupport::activate(&w);
    grid->setCurrentIndex(model->index(0, 0));
    struct Case {
        QWidget* from;
        bool forward;
        QWidget* to;
        bool readOnlyMemo;
    };
    const Case cases[] = {{grid, true, w.memo, false},  {grid, false, w.check, false}, {w.memo, true, w.edit2, false},
                          {w.memo, false, grid, false}, {w.memo, true, w.edit2, true}, {w.memo, false, grid, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from == grid ? "grid" : "memo") + (c.forward ? " Tab" : " Shift+Tab") +
                     (c.readOnlyMemo ? ", memo read-only" : ""));
        w.memo->setReadOnly(c.readOnlyMemo);
        testsupport::focus(c.from);
        if (c.forward)
            pressKey(c.from, Qt::Key_Tab);
        else
            pressKey(c.from, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), c.to);
        EXPECT_EQ(grid->currentIndex(), model->index(0, 0));
        EXPECT_FALSE(w.memo->toPlainText().contains(u'\t'));
    }
}

// A group of radio buttons is one stop of Tab. Where the button that holds the stop is disabled
// (a document's type once it is fixed), Tab and Shift+Tab reach the group by its enabled button.
TEST(Form, TabReachesARadioGroupByWhicheverOfItsButtonsIsEnabled) {
    struct Case {
        const char* what;
        bool firstEnabled;
        bool forward;
        const char* expected;   // the button Tab (Shift+Tab) brings the focus to
    };
    const Case cases[] = {{"both enabled, Tab", true, true, "first"},
                          {"both enabled, Shift+Tab", true, false, "first"},
                          {"the checked one disabled, Tab", false, true, "second"},
                          {"the checked one disabled, Shift+Tab", false, false, "second"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::ScriptedUi scripted;
        Form w;
        auto* layout = new QVBoxLayout(&w);
        auto* before = new Edit(&w);
        auto* group = new QGroupBox(&w);
        auto* first = new QRadioButton(QStringLiteral("Orçamento"), group);
        auto* second = new QRadioButton(QStringLiteral("Pedido"), group);
        auto* buttons = new QHBoxLayout(group);
        buttons->addWidget(first);
        buttons->addWidget(second);
        auto* after = new Edit(&w);
        for (QWidget* x : std::initializer_list<QWidget*>{before, group, after})
            layout->addWidget(x);
        first->setChecked(true);
        testsupport::activate(&w);
        testsupport::focus(first);   // the group's stop is the button that had the focus
        first->setEnabled(c.firstEnabled);
        QWidget* from = c.forward ? before : after;
        testsupport::focus(from);
        if (c.forward)
            pressKey(from, Qt::Key_Tab);
        else
            pressKey(from, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), QString::fromLatin1(c.expected) == "first" ? first : second);
        // One stop: the next press leaves the group.
        QWidget* at = QApplication::focusWidget();
        if (c.forward)
            pressKey(at, Qt::Key_Tab);
        else
            pressKey(at, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), c.forward ? after : before);
    }
}

// The arrows move along a group of radio buttons, Up and Down as Left and Right whichever way the
// group is laid out, checking the button reached where the one left was checked (its click runs);
// past the group's end, Up and Down move on only in a window that moves by arrows.
TEST(Form, TheArrowsMoveAlongARadioGroupAsClicksWhicheverWayItIsLaidOut) {
    struct Case {
        const char* what;
        bool vertical;
        EnterKeys keys;
        int from;       // the button with the focus, checked
        int key;
        int expected;   // the button reached (-1: the box after the group, -2: the box before it)
    };
    const Case cases[] = {
        {"across, Right", false, EnterKeys::EnterOnly, 0, Qt::Key_Right, 1},
        {"across, Down", false, EnterKeys::EnterOnly, 0, Qt::Key_Down, 1},
        {"across, Up", false, EnterKeys::EnterOnly, 2, Qt::Key_Up, 1},
        {"across, Left", false, EnterKeys::EnterOnly, 1, Qt::Key_Left, 0},
        {"down the page, Down", true, EnterKeys::EnterOnly, 1, Qt::Key_Down, 2},
        {"down the page, Right", true, EnterKeys::EnterOnly, 0, Qt::Key_Right, 1},
        {"the last, Down, stays", false, EnterKeys::EnterOnly, 2, Qt::Key_Down, 2},
        {"the first, Up, stays", true, EnterKeys::EnterOnly, 0, Qt::Key_Up, 0},
        {"moving by arrows, Down inside the group", true, EnterKeys::Full, 0, Qt::Key_Down, 1},
        {"moving by arrows, Down from the last", true, EnterKeys::Full, 2, Qt::Key_Down, -1},
        {"moving by arrows, Up from the first", true, EnterKeys::Full, 0, Qt::Key_Up, -2},
        {"moving by arrows, Right from the last, stays", true, EnterKeys::Full, 2, Qt::Key_Right, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::ScriptedUi scripted;
        Form w;
        w.setEnterKeys(c.keys);
        auto* layout = new QVBoxLayout(&w);
        auto* before = new Edit(&w);
        auto* group = new QGroupBox(&w);
        QBoxLayout* buttons = c.vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(group)) : new QHBoxLayout(group);
        QList<QRadioButton*> radios;
        int clicks = 0;
        for (const char* caption : {"A Receber", "Liquidadas", "Todas"}) {
            radios << new QRadioButton(QString::fromUtf8(caption), group);
            buttons->addWidget(radios.last());
            QObject::connect(radios.last(), &QRadioButton::clicked, &w, [&clicks] { ++clicks; });
        }
        auto* after = new Edit(&w);
        for (QWidget* x : std::initializer_list<QWidget*>{before, group, after})
            layout->addWidget(x);
        radios[c.from]->setChecked(true);
        testsupport::activate(&w);
        testsupport::focus(radios[c.from]);
        pressKey(radios[c.from], c.key);
        QWidget* expected = c.expected == -1 ? static_cast<QWidget*>(after) : c.expected == -2 ? static_cast<QWidget*>(before) : radios[c.expected];
        EXPECT_EQ(QApplication::focusWidget(), expected);
        const int checked = c.expected >= 0 ? c.expected : c.from;
        EXPECT_TRUE(radios[checked]->isChecked());
        EXPECT_EQ(clicks, checked == c.from ? 0 : 1);
    }
}

// With none of the group checked, the arrows move the focus and check nothing; a disabled button
// is passed over.
TEST(Form, TheArrowsCheckNothingInAGroupWithNoneCheckedAndPassADisabledButton) {
    testsupport::ScriptedUi scripted;
    Form w;
    auto* layout = new QHBoxLayout(&w);
    QList<QRadioButton*> radios;
    for (const char* caption : {"Cliente", "Número", "Data"}) {
        radios << new QRadioButton(QString::fromUtf8(caption), &w);
        layout->addWidget(radios.last());
    }
    radios[1]->setEnabled(false);
    testsupport::activate(&w);
    testsupport::focus(radios[0]);
    pressKey(radios[0], Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), radios[2]);
    for (QRadioButton* r : radios)
        EXPECT_FALSE(r->isChecked());
}

// Esc that no control uses presses the window's "Sair" as a click does; a box whose exit refuses
// its value keeps the window open, as it keeps the click from landing.
TEST(Form, EscPressesTheWindowsSairAsAClick) {
    for (const bool refuses : {false, true}) {
        SCOPED_TRACE(refuses ? "the box refuses its value" : "the box lets go");
        testsupport::ScriptedUi scripted;
        Form w;
        auto* layout = new QVBoxLayout(&w);
        auto* box = new Edit(&w);
        auto* leave = commandButton(&w, "BitBtn1", QStringLiteral("Sair"));
        layout->addWidget(box);
        layout->addWidget(leave);
        QObject::connect(leave, &QPushButton::clicked, &w, &QDialog::close);
        int exits = 0;
        ui::onExit(box, [&] {
            ++exits;
            if (refuses)
                box->setFocus();
        });
        testsupport::activate(&w);
        testsupport::focus(box);
        pressKey(box, Qt::Key_Escape);
        EXPECT_EQ(w.isVisible(), refuses);
        EXPECT_GE(exits, 1);
    }
}

// Shift+F10 and the Menu key open the popup menu a right click opens there: a list's own at its
// current row, else the window's; never a box's editing menu. F10 alone opens nothing.
TEST(Form, ShiftF10AndTheMenuKeyOpenThePopupMenu) {
    testsupport::ScriptedUi scripted;
    KeyWindow w;
    auto* windowMenu = new QMenu(&w);
    windowMenu->addAction(QStringLiteral("Situação Financeira"));
    w.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&w, &QWidget::customContextMenuRequested, &w, [&](const QPoint& at) { windowMenu->popup(w.mapToGlobal(at)); });
    auto* model = new QStandardItemModel(3, 1, &w);
    auto* grid = new QTableView(&w);
    grid->setModel(model);
    w.layout()->addWidget(grid);
    auto* gridMenu = new QMenu(&w);
    gridMenu->addAction(QStringLiteral("Baixar"));
    int rowAsked = -1;
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(grid, &QWidget::customContextMenuRequested, &w, [&](const QPoint& at) {
        rowAsked = grid->indexAt(at).row();
        gridMenu->popup(grid->viewport()->mapToGlobal(at));
    });
    testsupport::activate(&w);
    grid->setCurrentIndex(model->index(2, 0));
    struct Case {
        QWidget* from;
        int key;
        Qt::KeyboardModifiers modifiers;
        QMenu* opens;
    };
    const Case cases[] = {{w.edit1, Qt::Key_F10, Qt::ShiftModifier, windowMenu}, {w.edit1, Qt::Key_Menu, Qt::NoModifier, windowMenu},
                          {w.memo, Qt::Key_Menu, Qt::NoModifier, windowMenu},    {w.button, Qt::Key_F10, Qt::ShiftModifier, windowMenu},
                          {grid, Qt::Key_Menu, Qt::NoModifier, gridMenu},         {grid, Qt::Key_F10, Qt::ShiftModifier, gridMenu},
                          {w.edit1, Qt::Key_F10, Qt::NoModifier, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from->metaObject()->className() + std::string(c.key == Qt::Key_Menu ? " Menu" : c.modifiers ? " Shift+F10" : " F10"));
        testsupport::focus(c.from);
        pressKey(c.from, c.key, c.modifiers);
        testsupport::settle();
        EXPECT_EQ(QApplication::activePopupWidget(), c.opens);
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        testsupport::settle();
    }
    EXPECT_EQ(rowAsked, 2);
}
