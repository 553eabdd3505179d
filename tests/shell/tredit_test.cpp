/*
 * Checks TRealEdit, a number box that shows values with decimal comma, thousand points and an
 * optional currency sign, and roundAsEdit, which gives the same rounding without a control. The
 * fixture places the box between two plain line edits in an active window, so tests can enter and
 * leave it with real focus changes and send keys one by one. SetValue turns a number into text and
 * GetValue parses that text again, so what is read back is the shown number and not the one that
 * was set. Leaving the box normally runs both steps, which rounds what was typed.
 */
#include "shell/TREdit.h"

#include "platform/text/ConversionError.h"
#include "support/QStringPrinter.h"
#include "platform/ui/Form.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScriptedMessages.h"
#include "platform/ui/ScriptedModal.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// Upper and lower case give the same key code, as Qt has one code per letter. A character without
// a mapping gives Key_unknown; the event still carries it as text, so the box's filter gets to see
// it.
Qt::Key keyFor(QChar c) {
    if (c >= u'0' && c <= u'9')
        return Qt::Key(Qt::Key_0 + (c.unicode() - u'0'));
    if (c.toUpper() >= u'A' && c.toUpper() <= u'Z')
        return Qt::Key(Qt::Key_A + (c.toUpper().unicode() - u'A'));
    switch (c.unicode()) {
    case u',': return Qt::Key_Comma;
    case u'.': return Qt::Key_Period;
    case u'-': return Qt::Key_Minus;
    case u'+': return Qt::Key_Plus;
    case u' ': return Qt::Key_Space;
    case u'\r': return Qt::Key_Return;
    case u'\b': return Qt::Key_Backspace;
    default: return Qt::Key_unknown;
    }
}

// Types as a user does: one key event per character, carrying the character.
void typeInto(QWidget* w, const QString& keys) {
    // The events go to w even after a key has moved the focus away, so a key that moves it belongs
    // at the end of the string.
    for (const QChar c : keys)
        QTest::sendKeyEvent(QTest::Click, w, keyFor(c), QString(c), Qt::NoModifier);
}

class RealEdit : public ::testing::Test {
protected:
    void SetUp() override {
        // A message the script does not expect becomes a test failure through this handler.
        messages.setFailureHandler([](const QString& failure) { ADD_FAILURE() << failure.toStdString(); });
        ui::Messages::setHost(&messages);
        window = std::make_unique<ui::Form>();
        auto* layout = new QVBoxLayout(window.get());
        before = new QLineEdit(window.get());
        // The window owns the three edits as their Qt parent, so the plain pointers in the fixture
        // must not be deleted and are dangling once the window is reset.
        edit = new TRealEdit(window.get());
        after = new QLineEdit(window.get());
        layout->addWidget(before);
        layout->addWidget(edit);
        layout->addWidget(after);
        window->show();
        window->activateWindow();
        // Focus changes reach widgets only in an active window, so going on without one would make
        // the later checks meaningless.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), ui::ScriptedModal::kHangMs));
        // Starting outside the box makes the first enter() a real focus change that selects the
        // text.
        before->setFocus(Qt::TabFocusReason);
    }

    void TearDown() override {
        // A message that was scripted but never shown fails the test here.
        EXPECT_TRUE(messages.pending().isEmpty()) << messages.pending().join(u'|').toStdString();
        // The window goes first, while the scripted host is still in place for anything it may
        // show. The host is then cleared because it points to a member of this fixture.
        window.reset();
        ui::Messages::setHost(nullptr);
    }

    // The user tabs into the field, which selects its text, and out of it.
    void enter() { edit->setFocus(Qt::TabFocusReason); }
    void leave() { after->setFocus(Qt::TabFocusReason); }

    ui::ScriptedMessages messages;
    std::unique_ptr<ui::Form> window;
    QLineEdit* before = nullptr;
    TRealEdit* edit = nullptr;
    QLineEdit* after = nullptr;
};

} // namespace

TEST_F(RealEdit, ANewControlHoldsZeroRightAligned) {
    // The initial text is not padded, whereas SetValue(0) with the same "10.2" would give six
    // blanks before "0,00".
    EXPECT_EQ(edit->text(), QStringLiteral("0,00"));
    EXPECT_EQ(edit->FormatSize(), QStringLiteral("10.2"));
    EXPECT_EQ(edit->FormatReal(), fNumber);
    EXPECT_TRUE(edit->alignment() & Qt::AlignRight);
    EXPECT_EQ(edit->GetValue(), 0.0);
}

TEST_F(RealEdit, SettingAValueFormatsItAndReadingItBackGivesTheShownNumber) {
    // The size reads as width and decimals. The width pads on the left and never cuts, so "5.0"
    // shows 123.456 in full, and a size without decimals, "10", uses two. Halves round away from
    // zero in decimal terms: 1.005 gives 1,01 although its binary value lies slightly below. A
    // result that rounds to zero loses its minus sign.
    const struct {
        TRealFormat format;
        const char* size;
        double value;
        const char* shown;
        double readBack;
    } cases[] = {
        {fNumber, "10.2", 1234.5, "  1.234,50", 1234.5},
        {fNumber, "10.2", -1234.5, " -1.234,50", -1234.5},
        {fNumber, "10.2", 1.005, "      1,01", 1.01},
        {fNumber, "10.2", -0.001, "      0,00", 0},
        {fFixed, "10.0", 3, "         3", 3},
        {fFixed, "10.2", 1234567.891, "1234567,89", 1234567.89},
        {fNumber, "10.0", 2.5, "         3", 3},
        {fNumber, "10.3", 1.0005, "     1,001", 1.001},
        {fNumber, "10.6", 1.2345678, "  1,234568", 1.234568},
        {fNumber, "5.0", 123456, "123.456", 123456},
        {fNumber, "1.0", 7, "7", 7},
        {fNumber, "10", 2, "      2,00", 2},
        {fMoney, "10.2", 1234.5, "R$ 1.234,50", 1234.5},
        {fMoney, "12.2", -5, "    -R$ 5,00", -5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " " << c.value);
        edit->SetFormatReal(c.format);
        edit->SetFormatSize(QString::fromUtf8(c.size));
        // Comes after the two format calls, because changing the format does not redraw the text.
        edit->SetValue(c.value);
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.shown));
        // Exact equality is meant: the value is parsed from the shown text, so 1234567.891 comes
        // back as 1234567.89.
        EXPECT_EQ(edit->GetValue(), c.readBack);
        EXPECT_EQ(edit->Value(), c.readBack);
    }
}

TEST_F(RealEdit, ReadingATextStripsBlanksSeparatorsAndTheCurrencySymbol) {
    // Points are dropped wherever they stand, not only between groups of three, so "1.2.3,4" reads
    // as 123.4. A lone minus counts as zero, which lets a user leave the box halfway through a
    // negative number.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"-", 0},
        {"  1.234,50", 1234.5},
        {"1,2345", 1.2345},   // more decimals than the format: read as typed
        {"R$ 1.234,50", 1234.5},
        {"-R$ 5,00", -5},
        {"1.2.3,4", 123.4},
        {"-,5", -0.5},
        {"7", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        edit->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(edit->GetValue(), c.value);
    }
}

TEST_F(RealEdit, ATextThatIsNoNumberIsAConversionError) {
    // Unlike a lone "-", an empty or blank text is an error. A minus counts only in front, a
    // single currency symbol is removed, and exponents are not read.
    for (const char* bad : {"", "   ", "abc", "1,2,3", "--5", "5-", "R$R$5", "1e5"}) {
        SCOPED_TRACE(bad);
        edit->setText(QString::fromUtf8(bad));
        EXPECT_THROW(edit->GetValue(), text::ConversionError);
    }
    // The loop has already shown that an empty text throws; this part fixes the wording, with the
    // text quoted as it was read.
    edit->setText(QString());
    try {
        edit->GetValue();
    } catch (const text::ConversionError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("'' não é um valor de ponto flutuante válido"));
    }
}

TEST_F(RealEdit, EnteringTheFieldSelectsItsWholeTextBeforeTheWindowsEnterHandler) {
    edit->SetValue(1234.5);
    QString selectedOnEnter;
    // The handler notes the selection at the moment it runs, which shows that the text was
    // selected before it and not merely by the end of the focus change.
    edit->OnEnter = [&] { selectedOnEnter = edit->selectedText(); };
    // By tab, back-tab, or a window's handler moving the focus there.
    for (const Qt::FocusReason reason : {Qt::TabFocusReason, Qt::BacktabFocusReason, Qt::OtherFocusReason}) {
        SCOPED_TRACE(reason);
        before->setFocus(Qt::TabFocusReason);
        // Cleared in each round, so that a handler that did not run cannot pass with the text of
        // the round before.
        selectedOnEnter.clear();
        edit->setFocus(reason);
        EXPECT_EQ(selectedOnEnter, QStringLiteral("  1.234,50"));
        EXPECT_EQ(edit->selectedText(), edit->text());
    }
}

TEST_F(RealEdit, TypingAcceptsDigitsOneDecimalSeparatorAndALeadingMinus) {
    // The filter looks at the whole text, selection included, when it checks for a second comma,
    // but lets a minus in when the selection starts at the front. That is why "," over a selected
    // "0,00" is refused while "-12" replaces it. With the cursor at the end a minus is refused,
    // unless the box is empty.
    const struct {
        const char* start;
        bool selected;   // entered by tab (whole text selected) or cursor at the end
        const char* keys;
        const char* result;
    } cases[] = {
        {"0,00", true, "1.5", "1,5"},        // '.' is the thousand separator: typed as ','
        {"0,00", true, "1,5,", "1,5"},
        {"0,00", true, "1,5.", "1,5"},
        {"0,00", true, ",", "0,00"},         // the selected text already holds one
        {"0,00", true, "-12", "-12"},        // the whole text selected: '-' replaces it
        {"0,00", false, "-", "0,00"},
        {"12", false, "-", "12"},
        {"", false, "-3", "-3"},
        {"0,00", true, "a1b2", "12"},
        {"0,00", true, "7\r", "7"},          // Enter inserts nothing
        {"0,00", true, "1 2+x", "12"},
        {"123", false, "\b", "12"},
        {"0,00", true, "\b5", "5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << (c.selected ? " selected, " : ", ") << c.keys);
        before->setFocus(Qt::TabFocusReason);
        // Without an exit handler, moving the focus back to the first edit in the next round does
        // not reformat the text.
        edit->OnExit = nullptr;
        // Set before entering, because the selection made on entry has to cover this text.
        edit->setText(QString::fromUtf8(c.start));
        enter();
        if (!c.selected)
            edit->end(false);
        typeInto(edit, QString::fromUtf8(c.keys));
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.result));
    }
}

TEST_F(RealEdit, LettersOutsideAsciiAreRefusedToo) {
    enter();
    // The whole text is selected at this point, so a single accepted character would have replaced
    // "0,00".
    for (const QChar c : QStringLiteral("çã€"))
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("0,00"));
}

TEST_F(RealEdit, LeavingTheFieldReformatsIt) {
    // Leaving reads the text and sets it again in the box's format, so decimals beyond it are lost
    // for good: 1,2345 becomes 1,23 in the value too. A lone minus becomes zero, and -0,005 rounds
    // away from zero to -0,01.
    const struct {
        const char* keys;
        const char* shown;
        double value;
    } cases[] = {
        {"7", "      7,00", 7},
        {"1,2345", "      1,23", 1.23},
        {"1234.5", "  1.234,50", 1234.5},
        {"-", "      0,00", 0},
        {"-0,005", "     -0,01", -0.01},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        enter();
        typeInto(edit, QString::fromUtf8(c.keys));
        leave();
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(edit->GetValue(), c.value);
    }
}

TEST_F(RealEdit, AWindowsOwnExitHandlerReplacesTheReformat) {
    double read = 0;
    // The reformat is itself the default OnExit, so a window that assigns its own must call for it
    // if it wants it. Here the handler still reads all four decimals.
    edit->OnExit = [&] { read = edit->GetValue(); };
    enter();
    typeInto(edit, QStringLiteral("1,2345"));
    leave();
    EXPECT_EQ(edit->text(), QStringLiteral("1,2345"));
    EXPECT_EQ(read, 1.2345);
}

TEST_F(RealEdit, LeavingAnEmptyFieldShowsTheConversionErrorAndTheFocusMovesOn) {
    messages.expectError(QStringLiteral("'' não é um valor de ponto flutuante válido"));
    enter();
    // Entering selected the whole text, so one backspace empties the box.
    typeInto(edit, QStringLiteral("\b"));
    ASSERT_EQ(edit->text(), QString());
    leave();
    EXPECT_EQ(edit->text(), QString());
    // The error is reported but does not hold the user in the box, and the invalid text stays as
    // it was.
    EXPECT_TRUE(after->hasFocus());
}

TEST_F(RealEdit, PastedTextIsNotFiltered) {
    QApplication::clipboard()->setText(QStringLiteral("abc"));
    // With the default handler, losing the focus would report "abc" as a conversion error that no
    // test line expects.
    edit->OnExit = nullptr;
    enter();
    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_V, QString(), Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("abc"));
    EXPECT_THROW(edit->GetValue(), text::ConversionError);
}

TEST_F(RealEdit, TypingOrPastingStopsAtTheDigitsTheColumnHolds) {
    struct Case {
        const char* format;
        int ownLimit;        // 0: the format's
        QString typed;
        QString kept;
    };
    // The format's own limit leaves 15 digits in all, the number a double is sure to keep: 13
    // before the comma with two decimals, 12 with three. The width of 10 plays no part. An own
    // limit counts integer digits only: of "-123456789,5" the 8 and 9 are refused, yet the comma
    // and the 5 still go in. Neither the minus nor leading zeros count.
    const Case cases[] = {
        {"10.2", 0, QString(301, u'9'), QString(13, u'9')},   // an amount: 13 digits and its cents
        {"10.2", 0, QStringLiteral("1234567890123,456"), QStringLiteral("1234567890123,456")},
        {"10.3", 0, QString(20, u'1'), QString(12, u'1')},
        {"10.2", 7, QStringLiteral("-123456789,5"), QStringLiteral("-1234567,5")},   // a NUMERIC(9,2) column
        {"10.2", 7, QStringLiteral("00001234567"), QStringLiteral("00001234567")},   // leading zeros hold nothing
    };
    for (const Case& c : cases) {
        edit->SetFormatSize(QString::fromLatin1(c.format));
        edit->SetMaxIntegerDigits(c.ownLimit);
        edit->OnExit = nullptr;
        enter();
        edit->clear();
        typeInto(edit, c.typed);
        EXPECT_EQ(edit->text(), c.kept) << c.format << " " << c.typed.toStdString();
        EXPECT_TRUE(std::isfinite(edit->GetValue()));
    }

    // A paste that would pass the limit is refused whole; one within it goes in.
    edit->SetMaxIntegerDigits(7);
    edit->clear();
    QApplication::clipboard()->setText(QStringLiteral("1") + QString(300, u'0'));
    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_V, QString(), Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QString());
    // Seven integer digits once the points are left out, so it just fits the limit.
    QApplication::clipboard()->setText(QStringLiteral("1.234.567,89"));
    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_V, QString(), Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(edit->GetValue(), 1234567.89);

    // A value set by the program beyond the limit can still be shortened.
    edit->SetValue(123456789);
    // The text is "123.456.789,00", already wider than 10 and so without padding, and position 1
    // is just behind the first digit. Backspace leaves 23456789, still eight digits against a
    // limit of seven: an edit that shortens the number has to pass, or the user could never get
    // back under the limit.
    edit->setCursorPosition(1);
    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_Backspace, QStringLiteral("\b"), Qt::NoModifier);
    EXPECT_DOUBLE_EQ(edit->GetValue(), 23456789);
    leave();
}

// Enter types nothing into the number box. In a window that moves by Enter and the arrows it
// moves on from the box as from any box, so that a number typed after Enter goes to the next box,
// not onto the end of this one; where the window keeps its number boxes as memos (the goods
// receipts) Enter, Down and Up stay in the box.
TEST_F(RealEdit, EnterTypesNothingAndMovesOnUnlessTheWindowKeepsTheKeysInTheBox) {
    window->setEnterKeys(ui::EnterKeys::Full);
    const struct {
        const char* window;
        bool stays;
    } cases[] = {{"an ordinary window", false}, {"a goods receipt", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        ui::keys::setEnterJob(edit, c.stays ? ui::keys::EnterJob::Stays : ui::keys::EnterJob::MovesOn);
        edit->clear();
        before->setFocus(Qt::TabFocusReason);
        typeInto(before, QStringLiteral("\r"));
        ASSERT_TRUE(edit->hasFocus());   // the window's navigation is on
        typeInto(edit, QStringLiteral("5\r"));
        EXPECT_EQ(edit->hasFocus(), c.stays);
        EXPECT_EQ(after->hasFocus(), !c.stays);
        // Moving on leaves the box and so reformats it to "5,00"; staying keeps the raw "5". The
        // padding is trimmed as it does not matter here.
        EXPECT_EQ(edit->text().trimmed(), c.stays ? QStringLiteral("5") : QStringLiteral("5,00"));
        // Tabbed into again, which selects the text: what is typed next replaces it.
        auto reenter = [this] {
            before->setFocus(Qt::TabFocusReason);
            edit->setFocus(Qt::TabFocusReason);
        };
        for (const Qt::Key arrow : {Qt::Key_Down, Qt::Key_Up}) {
            reenter();
            QTest::keyClick(edit, arrow);
            EXPECT_EQ(edit->hasFocus(), c.stays) << (arrow == Qt::Key_Down ? "Down" : "Up");
        }
        reenter();
        typeInto(edit, QStringLiteral("\r"));
        // Sent to whichever widget has the focus. If Enter moved on, the 7 lands in the next edit
        // and the box keeps "5,00"; if it stayed, the text is still selected and the 7 replaces
        // it.
        typeInto(QApplication::focusWidget(), QStringLiteral("7"));   // where the user is now
        EXPECT_EQ(edit->text().trimmed(), c.stays ? QStringLiteral("7") : QStringLiteral("5,00"));
    }
    leave();
}

TEST_F(RealEdit, AFormatChangeShowsAtTheNextSetValue) {
    edit->SetValue(2);
    edit->SetFormatSize(QStringLiteral("10.3"));
    edit->SetFormatReal(fFixed);
    // Neither setter touches the shown text, so code that changes the format has to set the value
    // again to see it.
    EXPECT_EQ(edit->text(), QStringLiteral("      2,00"));
    edit->SetValue(1234.5);
    EXPECT_EQ(edit->text(), QStringLiteral("  1234,500"));
}

TEST(RoundAsEdit, TheValueAControlOfThatFormatGivesBack) {
    // The results are compared exactly, so each must be the double nearest to the rounded decimal:
    // 0.1 + 0.2 has to give precisely 0.3. Rounding the binary value as it stands would turn 1.005
    // into 1.00 and -2.675 into -2.67.
    const struct {
        double value;
        const char* size;
        double expected;
    } cases[] = {
        {1.005, "10.2", 1.01}, {-2.675, "10.2", -2.68}, {2.5, "10.0", 3}, {1.23456789, "10.6", 1.234568},
        {1234567.891, "10.2", 1234567.89}, {0.1 + 0.2, "10.2", 0.3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " " << c.size);
        EXPECT_EQ(roundAsEdit(c.value, QString::fromUtf8(c.size)), c.expected);
    }
}
