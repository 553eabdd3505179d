#include "platform/ui/AltLetters.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ExitHandler.h"
#include "platform/ui/Form.h"
#include "support/ScriptedUi.h"

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "support/QStringPrinter.h"

using namespace ui;

namespace {

// A window whose "&Gravar" is always there and whose "&Imprimir" is enabled by leaving the code box
// with a code typed, as a person's code accepted on exit enables printing.
class LetterWindow : public Form {
public:
    LetterWindow() {
        auto* layout = new QVBoxLayout(this);
        code = new Edit(this);
        name = new Edit(this);
        date = new DateEdit(this);
        memo = new QPlainTextEdit(this);
        combo = new QComboBox(this);
        combo->setEditable(true);
        save = commandButton(this, "BitBtn1", QStringLiteral("&Gravar"));
        print = commandButton(this, "BitBtn2", QStringLiteral("&Imprimir"));
        print->setEnabled(false);
        for (QWidget* w : std::initializer_list<QWidget*>{code, name, date, memo, combo, save, print})
            layout->addWidget(w);
        onExit(code, [this] {
            ++exits;
            reachedOnExit = AltLetters::buttonBeingReached();
            print->setEnabled(!code->text().isEmpty());
        });
        connect(save, &QPushButton::clicked, this, [this] { ++saves; });
        connect(print, &QPushButton::clicked, this, [this] { ++prints; });
    }
    // What the user has typed into the boxes.
    QString typed() const {
        return code->text() + QLatin1Char('|') + name->text() + QLatin1Char('|') + date->text() + QLatin1Char('|') +
               memo->toPlainText() + QLatin1Char('|') + combo->currentText();
    }
    Edit* code;
    Edit* name;
    DateEdit* date;
    QPlainTextEdit* memo;
    QComboBox* combo;
    QPushButton* save;
    QPushButton* print;
    int exits = 0;
    int saves = 0;
    int prints = 0;
    QAbstractButton* reachedOnExit = nullptr;
};

} // namespace

// From every kind of box, the letter of a button presses it and the letter of nothing does
// nothing: neither types into the box.
TEST(AltLetters, ALetterPressesItsButtonFromEveryBoxAndNeverTypes) {
    testsupport::ScriptedUi scripted;
    LetterWindow w;
    w.code->setText(QStringLiteral("7"));
    for (QWidget* box : std::initializer_list<QWidget*>{w.name, w.date, w.memo, w.combo}) {
        SCOPED_TRACE(box->metaObject()->className());
        const QString before = w.typed();
        const int saves = w.saves;
        testsupport::pressAltLetter(box, 'g');
        EXPECT_EQ(w.saves, saves + 1);
        testsupport::pressAltLetter(box, 'q');   // no button of this window
        EXPECT_EQ(w.saves, saves + 1);
        EXPECT_EQ(w.typed(), before);
    }
}

// The letter of a button the box's exit enables leaves the box, as a move on does, and presses
// the button; when the exit leaves it disabled the user stays in the box and nothing is typed.
TEST(AltLetters, TheLetterOfAButtonTheExitEnablesLeavesTheBoxAndPressesIt) {
    testsupport::ScriptedUi scripted;
    LetterWindow w;
    testsupport::pressAltLetter(w.code, 'i');
    EXPECT_EQ(w.exits, 1);
    EXPECT_EQ(w.reachedOnExit, w.print);
    EXPECT_EQ(w.prints, 0);
    EXPECT_EQ(QApplication::focusWidget(), w.code);
    EXPECT_EQ(w.code->text(), QString());

    testsupport::typeText(w.code, QStringLiteral("12"));
    testsupport::pressAltLetter(w.code, 'i');
    EXPECT_EQ(w.prints, 1);
    EXPECT_EQ(w.code->text(), QStringLiteral("12"));
    EXPECT_EQ(QApplication::focusWidget(), w.print);
    EXPECT_EQ(AltLetters::buttonBeingReached(), nullptr);
}
