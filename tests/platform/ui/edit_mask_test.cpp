/*
 * Checks how a masked edit box takes keys, program-set text, mask changes and focus. A table of
 * masks is run through a box inside a real window, comparing what is shown, what is read back, and
 * the complete and blank states. Tests without typing use a bare MaskEdit. The last two build
 * windows with a second box, because they depend on where the focus comes from and where that
 * leaves the caret.
 */
#include "platform/ui/Form.h"
#include "platform/ui/MaskEdit.h"
#include "support/ScriptedUi.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

#include "support/QStringPrinter.h"

using namespace ui;
using testsupport::typeText;

namespace {

// One row of the table: the keys in typed go into an empty box under mask. The two expected
// strings differ wherever a position is unfilled: after 0102 the box shows 01/02/____ while its
// text has spaces there, 01/02/ followed by four.
struct MaskCase {
    const char* mask;
    const char* typed;
    const char* shown;   // what the box shows
    const char* text;    // what the system reads
    bool complete;
};

class MaskTyping : public ::testing::TestWithParam<MaskCase> {};

} // namespace

TEST_P(MaskTyping, TypedKeysFillThePositionsTheMaskAllows) {
    const MaskCase& c = GetParam();
    // Declared before the window, so it is destroyed after the window and its controls.
    testsupport::ScriptedUi scripted;
    QDialog window;
    auto* edit = new MaskEdit(&window);
    new QVBoxLayout(&window);
    window.layout()->addWidget(edit);
    edit->setEditMask(QString::fromUtf8(c.mask));
    testsupport::focus(edit);
    // Puts the caret on the first position, so the expected strings don't depend on where taking
    // the focus left it.
    edit->home(false);
    typeText(edit, QString::fromUtf8(c.typed));
    EXPECT_EQ(edit->editText(), QString::fromUtf8(c.shown));
    EXPECT_EQ(edit->text(), QString::fromUtf8(c.text));
    EXPECT_EQ(edit->isComplete(), c.complete);
    // Holds because each non-empty typed value in the table has at least one key its mask accepts.
    // A row made of refused keys alone would need its own expected value here.
    EXPECT_EQ(edit->isBlank(), QString::fromUtf8(c.typed).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Masks, MaskTyping,
    ::testing::Values(
        MaskCase{"!99/99/0000;1;_", "01022024", "01/02/2024", "01/02/2024", true},
        MaskCase{"!99/99/0000;1;_", "0102", "01/02/____", "01/02/    ", false},
        MaskCase{"!99/99/0000;1;_", "", "__/__/____", "  /  /    ", false},
        MaskCase{"!99/99/0000;1;_", "a1b2", "12/__/____", "12/  /    ", false},   // letters refused
        MaskCase{"!99/99/0000;1;_", "01/02/2024", "01/02/2024", "01/02/2024", true}, // typed separators skipped
        MaskCase{"!99/99/00;1;_", "311299", "31/12/99", "31/12/99", true},
        MaskCase{"000\\.000\\.000\\-00;1;_", "12345678901", "123.456.789-01", "123.456.789-01", true},
        MaskCase{"000\\.000\\.000\\-00;1;_", "123", "123.___.___-__", "123.   .   -  ", false},
        MaskCase{"00\\.000\\.000\\/0000\\-00;1;_", "12345678000195", "12.345.678/0001-95", "12.345.678/0001-95", true},
        MaskCase{"00.000.000/0000-00;1;_", "12345678000195", "12.345.678/0001-95", "12.345.678/0001-95", true},
        MaskCase{"000\\.000\\.000\\-00;0;_", "12345678901", "123.456.789-01", "12345678901", true},
        MaskCase{">LL-00;1;_", "ab12", "AB-12", "AB-12", true},
        MaskCase{"00/00;1;*", "1", "1*/**", "1 /  ", false}));

TEST(MaskEdit, TextSetByTheProgramTakesBlanksAsEmptyPositions) {
    struct Case {
        const char* set;
        const char* shown;
        bool blank;
    };
    // A blank inside the text holds its place: in the second row the 1 stays in the day's first
    // position and the month and year don't shift left.
    const Case cases[] = {
        {"01/02/2024", "01/02/2024", false},
        {"1 /02/2024", "1_/02/2024", false},
        {"  /  /    ", "__/__/____", true},
        {"", "__/__/____", true},
    };
    MaskEdit edit;
    edit.setEditMask(QStringLiteral("!99/99/0000;1;_"));
    // One box takes the cases in turn, so each text must replace what the previous one left.
    for (const Case& c : cases) {
        edit.setText(QString::fromUtf8(c.set));
        EXPECT_EQ(edit.editText(), QString::fromUtf8(c.shown)) << c.set;
        EXPECT_EQ(edit.isBlank(), c.blank) << c.set;
    }
}

TEST(MaskEdit, SwitchingTheMaskAtRunTimeKeepsTheDigitsTyped) {
    MaskEdit edit;
    edit.setText(QStringLiteral("12345678901"));             // no mask yet
    edit.setEditMask(QStringLiteral("000\\.000\\.000\\-00;1;_"));
    EXPECT_EQ(edit.text(), QStringLiteral("123.456.789-01"));
    // The separators of the old mask are not carried over as input. The eleven digits are dealt
    // out again over fourteen positions, 12 345 678 901, leaving three unfilled.
    edit.setEditMask(QStringLiteral("00\\.000\\.000\\/0000\\-00;1;_"));
    EXPECT_EQ(edit.editText(), QStringLiteral("12.345.678/901_-__"));
    edit.setEditMask(QString());                                 // back to a plain box: the text as read
    EXPECT_EQ(edit.text(), QStringLiteral("12.345.678/901 -  "));

    // An empty value must survive a mask being put on and taken off: it comes back as an empty
    // string, not as the spaces and separators of a blank mask.
    edit.setText(QString());
    edit.setEditMask(QStringLiteral("000\\.000\\.000\\-00;1;_"));
    EXPECT_TRUE(edit.isBlank());
    edit.setEditMask(QString());
    EXPECT_EQ(edit.text(), QString());
}

TEST(MaskEdit, AClickIntoAnEmptyOrWhollySelectedMaskedBoxStartsTypingAtItsFirstPosition) {
    struct Case {
        const char* name;
        const char* mask;
        const char* before;   // set by the program before the click
        bool selectAll;
        const char* typed;
        const char* text;     // what the system reads afterwards
    };
    const Case cases[] = {
        {"one-digit box, empty", "9;0; ", "", false, "2", "2"},
        {"one-digit box, selected", "9;0; ", "1", true, "2", "2"},
        {"empty date", "!99/99/0000;1;_", "", false, "01022024", "01/02/2024"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ScriptedUi scripted;
        QDialog window;
        new QVBoxLayout(&window);
        // Holds the focus first, so in the cases without a selection the click itself is what
        // enters the box under test.
        auto* other = new MaskEdit(&window);
        auto* edit = new MaskEdit(&window);
        window.layout()->addWidget(other);
        window.layout()->addWidget(edit);
        edit->setEditMask(QString::fromUtf8(c.mask));
        edit->setText(QString::fromUtf8(c.before));
        testsupport::focus(other);
        // Here the box already has the focus and its whole text selected before the click; the 2
        // must then replace the 1, though the mask has a single position.
        if (c.selectAll) {
            testsupport::focus(edit);
            edit->selectAll();
        }
        // Past the mask's last position, where a user's click often lands.
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 4, edit->height() / 2));
        typeText(edit, QString::fromUtf8(c.typed));
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.text));
    }
}

// A date box entered by the keyboard or by its window takes the digits from its first position,
// whatever text it shows; back from another window it keeps its caret where the user left it.
TEST(MaskEdit, ADateBoxEnteredByKeysOrByItsWindowTakesTheDigitsFromItsFirstPosition) {
    struct Case {
        const char* name;
        const char* before;   // set by the program before the box is entered
        // Runs once the window is built and the box filled, and must leave the focus on date by
        // the route the case names.
        std::function<void(QWidget& window, QWidget& previous, MaskEdit& date)> enter;
        const char* text;
    };
    const Case cases[] = {
        {"the window opening on it", "", [](QWidget& window, QWidget& previous, MaskEdit&) {
             previous.setEnabled(false);   // the date box is the window's first control
             testsupport::activate(&window);
         }, "01/02/2024"},
        {"Enter in the box before", "15/03/2023", [](QWidget&, QWidget& previous, MaskEdit&) {
             testsupport::pressKey(&previous, Qt::Key_Return);
         }, "01/02/2024"},
        {"Tab in the box before", "", [](QWidget&, QWidget& previous, MaskEdit&) {
             testsupport::pressKey(&previous, Qt::Key_Tab);
         }, "01/02/2024"},
        {"its label's letter", "15/03/2023", [](QWidget&, QWidget& previous, MaskEdit&) {
             // The letter comes from the &Data: label, whose buddy is the date box.
             testsupport::pressAltLetter(&previous, 'd');
         }, "01/02/2024"},
        {"the focus given by the window", "15/03/2023", [](QWidget&, QWidget& previous, MaskEdit& date) {
             // Moves the focus away first, so that setFocus is a real entry into the box.
             testsupport::focus(&previous);
             date.setFocus();
         }, "01/02/2024"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ScriptedUi scripted;
        Form window;
        // The Enter case needs this: in this mode Return moves the focus to the next control.
        window.setEnterKeys(EnterKeys::Full);
        auto* layout = new QVBoxLayout(&window);
        auto* previous = new MaskEdit(&window);
        auto* date = new MaskEdit(&window);
        layout->addWidget(previous);
        layout->addWidget(buddyLabel(&window, QStringLiteral("&Data:"), date));
        layout->addWidget(date);
        date->setEditMask(QStringLiteral("!99/99/0000;1;_"));
        date->setText(QString::fromUtf8(c.before));
        c.enter(window, *previous, *date);
        // The keys below are sent straight to the date box, so they alone would not prove that it
        // was entered.
        ASSERT_EQ(QApplication::focusWidget(), date);
        QTest::keyClicks(date, "01022024");
        EXPECT_EQ(date->text(), QString::fromUtf8(c.text));
    }

    // Back from another window, the caret is where the user left it.
    testsupport::ScriptedUi scripted;
    Form window;
    auto* date = new MaskEdit(&window);
    (new QVBoxLayout(&window))->addWidget(date);
    date->setEditMask(QStringLiteral("!99/99/0000;1;_"));
    testsupport::focus(date);
    // Fills day and month and leaves the caret at the year. Were it sent back to the start on
    // return, the 2024 typed later would overwrite them and give 20/24 with no year.
    QTest::keyClicks(date, "0102");
    QDialog other;
    testsupport::activate(&other);
    testsupport::activate(&window);
    ASSERT_EQ(QApplication::focusWidget(), date);
    QTest::keyClicks(date, "2024");
    EXPECT_EQ(date->text(), QStringLiteral("01/02/2024"));
}
