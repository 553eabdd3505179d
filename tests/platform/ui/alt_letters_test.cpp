#include "platform/ui/AltLetters.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ExitHandler.h"
#include "platform/ui/Form.h"
#include "platform/ui/KeyRules.h"
#include "support/ScriptedUi.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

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

// The letter of a button that is not enabled does nothing: the box keeps the focus and what was
// typed, and its exit does not run, so nothing it would do on leaving happens either.
TEST(AltLetters, TheLetterOfADisabledButtonDoesNothingAndRunsNoExit) {
    testsupport::ScriptedUi scripted;
    LetterWindow w;
    testsupport::activate(&w);
    testsupport::typeText(w.code, QStringLiteral("12"));
    testsupport::pressAltLetter(w.code, 'i');
    EXPECT_EQ(w.exits, 0);
    EXPECT_EQ(w.prints, 0);
    EXPECT_FALSE(w.print->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), w.code);
    EXPECT_EQ(w.code->text(), QStringLiteral("12"));

    // Once the button is enabled (the box left by Tab), its letter presses it.
    testsupport::pressKey(w.code, Qt::Key_Tab);
    EXPECT_EQ(w.exits, 1);
    testsupport::pressAltLetter(w.name, 'i');
    EXPECT_EQ(w.prints, 1);
}

// A letter that presses a button leaves the box first, as a click on the button leaves it: the
// box's exit has run when the button's handler reads the box, and the focus is on the button. An
// exit that refuses the value (the focus put back in the box) keeps the button from being pressed.
// A button that takes no focus from a click (a toolbar's) is pressed with the box kept, as the click
// keeps it; a caption's letter moves the focus to its box, leaving the box by its exit.
TEST(AltLetters, ALetterThatPressesAButtonLeavesTheBoxFirstAsAClickDoes) {
    testsupport::ScriptedUi scripted;
    LetterWindow w;
    int exitsAtSave = -1;
    QObject::connect(w.save, &QPushButton::clicked, &w, [&] { exitsAtSave = w.exits; });
    bool refuse = true;
    int nameExits = 0;
    onExit(w.name, [&] {
        ++nameExits;
        if (refuse)
            w.name->setFocus();
    });
    auto* tool = new QToolButton(&w);
    tool->setText(QStringLiteral("&Novo"));
    tool->setFocusPolicy(Qt::NoFocus);
    w.layout()->addWidget(tool);
    int news = 0;
    QObject::connect(tool, &QToolButton::clicked, &w, [&] { ++news; });
    w.layout()->addWidget(buddyLabel(&w, QStringLiteral("&Data"), w.date));
    testsupport::activate(&w);

    testsupport::typeText(w.code, QStringLiteral("12"));
    testsupport::pressAltLetter(w.code, 'g');
    EXPECT_EQ(w.saves, 1);
    EXPECT_EQ(exitsAtSave, 1);
    EXPECT_EQ(QApplication::focusWidget(), w.save);

    testsupport::typeText(w.name, QStringLiteral("X"));
    testsupport::pressAltLetter(w.name, 'g');
    EXPECT_EQ(nameExits, 1);
    EXPECT_EQ(w.saves, 1);
    EXPECT_EQ(QApplication::focusWidget(), w.name);
    refuse = false;
    testsupport::pressAltLetter(w.name, 'g');
    EXPECT_EQ(nameExits, 2);
    EXPECT_EQ(w.saves, 2);

    testsupport::focus(w.code);
    testsupport::pressAltLetter(w.code, 'n');
    EXPECT_EQ(news, 1);
    EXPECT_EQ(w.exits, 1);
    EXPECT_EQ(QApplication::focusWidget(), w.code);
    testsupport::pressAltLetter(w.code, 'd');
    EXPECT_EQ(w.exits, 2);
    EXPECT_EQ(QApplication::focusWidget(), w.date);
}

namespace {

// An entry line as the product order has it: "&Cancelar" and "&Cancelar o Item" always there,
// "&Confirma" enabled by leaving the quantity; the quantity's exit may instead take "&Cancelar"
// away, send the focus on to the next box, or open a password panel that takes the focus (a
// question of the window's own).
class ExitWindow : public Form {
public:
    enum class Exit { EnablesConfirm, DisablesCancel, MovesOn, OpensPanel };

    ExitWindow() {
        auto* layout = new QVBoxLayout(this);
        quantity = new Edit(this);
        next = new Edit(this);
        confirm = commandButton(this, "BitBtn13", QStringLiteral("&Confirma"));
        confirm->setEnabled(false);
        panel = new QFrame(this);
        password = new Edit(panel);
        (new QVBoxLayout(panel))->addWidget(password);
        panel->hide();
        auto* outer = new QFrame(this);
        cancel = commandButton(outer, "BitBtn2", QStringLiteral("&Cancelar"));
        cancelItem = commandButton(outer, "BitBtn9", QStringLiteral("&Cancelar o Item"));
        auto* outerLayout = new QVBoxLayout(outer);
        outerLayout->addWidget(cancel);
        outerLayout->addWidget(cancelItem);
        for (QWidget* w : std::initializer_list<QWidget*>{quantity, next, confirm, panel, outer})
            layout->addWidget(w);
        for (QPushButton* b : {confirm, cancel, cancelItem})
            connect(b, &QPushButton::clicked, this, [this, b] { pressed << b->objectName(); });
        onExit(quantity, [this] {
            switch (exit) {
            case Exit::EnablesConfirm:
                confirm->setEnabled(true);
                break;
            case Exit::DisablesCancel:
                cancel->setEnabled(false);
                break;
            case Exit::MovesOn:
                confirm->setEnabled(true);
                next->setFocus();
                break;
            case Exit::OpensPanel:
                panel->show();
                password->setFocus();
                break;
            }
        });
    }
    Exit exit = Exit::EnablesConfirm;
    Edit* quantity;
    Edit* next;
    QPushButton* confirm;
    QFrame* panel;
    Edit* password;
    QPushButton* cancel;
    QPushButton* cancelItem;
    QStringList pressed;
};

} // namespace

// The button a letter presses is the one it finds once the box's exit has run, as a click lands on
// what the window then shows: "&Confirma" enabled by the exit takes Alt+C from "&Cancelar", a
// button the exit took away leaves the letter to the next one, and a panel the exit opened with the
// focus in it asks first, so nothing is pressed behind it.
TEST(AltLetters, TheButtonALetterPressesIsTheOneTheWindowShowsOnceTheBoxIsLeft) {
    testsupport::ScriptedUi scripted;
    using Exit = ExitWindow::Exit;
    const struct {
        const char* what;
        Exit exit;
        const char* pressed;   // "" for none
        bool focusOnPressed;
    } cases[] = {
        {"the exit enables \"&Confirma\"", Exit::EnablesConfirm, "BitBtn13", true},
        {"the exit takes \"&Cancelar\" away", Exit::DisablesCancel, "BitBtn9", false},
        {"the exit enables \"&Confirma\" and sends the focus on", Exit::MovesOn, "BitBtn13", false},
        {"the exit opens a panel with the focus in it", Exit::OpensPanel, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExitWindow w;
        w.exit = c.exit;
        testsupport::activate(&w);
        testsupport::typeText(w.quantity, QStringLiteral("3,457"));
        testsupport::pressAltLetter(w.quantity, 'c');
        EXPECT_EQ(w.pressed, *c.pressed ? QStringList{QString::fromLatin1(c.pressed)} : QStringList());
        if (c.focusOnPressed) {
            EXPECT_EQ(QApplication::focusWidget(), w.findChild<QWidget*>(QString::fromLatin1(c.pressed)));
        }
        if (c.exit == Exit::MovesOn) {
            EXPECT_EQ(QApplication::focusWidget(), w.next);   // where the exit sent it, as after a click
        }
        if (c.exit == Exit::OpensPanel) {
            EXPECT_EQ(QApplication::focusWidget(), w.password);
        }
        EXPECT_EQ(w.quantity->text(), QStringLiteral("3,457"));
    }
}

// A caption's letter is the one after its last "&"; "&&" shows an "&" and carries nothing. The
// caption is drawn with that "&" alone, so that only the letter that answers is underlined.
TEST(AltLetters, ACaptionsLetterIsTheOneAfterItsLastAmpersand) {
    const struct {
        const char* caption;
        QChar letter;
        const char* shown;
    } cases[] = {
        {"&Excluir", u'E', "&Excluir"},
        {"&En&trada", u'T', "En&trada"},
        {"&A&b&c", u'C', "Ab&c"},
        {"Con&verter em Pedido", u'V', "Con&verter em Pedido"},
        {"&Confirma a Liquidação do Pedido", u'C', "&Confirma a Liquidação do Pedido"},
        {"&Situação", u'S', "&Situação"},
        {"P&&D", QChar(), "P&&D"},
        {"&P&&D", u'P', "&P&&D"},
        {"&P&&&D", u'D', "P&&&D"},
        {"Data e &&Hora", QChar(), "Data e &&Hora"},
        {"Fim&", QChar(), "Fim&"},
        {"Pesquisa", QChar(), "Pesquisa"},
        {"&1 Via", u'1', "&1 Via"},
        {"&ótimo", u'Ó', "&ótimo"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AltLetters::letterOf(QString::fromUtf8(c.caption)), c.letter) << c.caption;
        EXPECT_EQ(AltLetters::shownCaption(QString::fromUtf8(c.caption)), QString::fromUtf8(c.shown)) << c.caption;
    }
}

// "&En&trada" answers Alt+T and leaves Alt+E to "&Excluir", as in the purchase windows.
TEST(AltLetters, TheLastAmpersandOfACaptionNamesTheButtonsLetter) {
    testsupport::ScriptedUi scripted;
    Form w;
    auto* layout = new QVBoxLayout(&w);
    auto* box = new Edit(&w);
    QPushButton* receive = commandButton(&w, "BitBtn11", QStringLiteral("&En&trada"));
    QPushButton* remove = commandButton(&w, "BitBtn5", QStringLiteral("&Excluir"));
    QStringList pressed;
    for (QPushButton* b : {receive, remove}) {
        layout->addWidget(b);
        QObject::connect(b, &QPushButton::clicked, &w, [&pressed, b] { pressed << b->objectName(); });
    }
    layout->addWidget(box);
    testsupport::activate(&w);
    testsupport::focus(box);
    testsupport::pressAltLetter(box, 't');
    testsupport::pressAltLetter(box, 'e');
    EXPECT_EQ(pressed, (QStringList{QStringLiteral("BitBtn11"), QStringLiteral("BitBtn5")}));
    EXPECT_EQ(box->text(), QString());
}

namespace {

// A window of panels and pages, each with a "&Confirma" of its own beside the window's, as the slab
// receipt has them: the window's (writing without a question), the supplier panel's, the invoice
// page's; and the toolbar's "&Sair" under a menu bar whose "&Sistema" has the same letter.
class PanelWindow : public Form {
public:
    PanelWindow() {
        auto* layout = new QVBoxLayout(this);
        bar = new QMenuBar(this);
        system = bar->addMenu(QStringLiteral("&Sistema"));
        system->addAction(QStringLiteral("&Configuração"));
        layout->setMenuBar(bar);
        pages = new QTabWidget(this);
        receiptPage = new QWidget;
        receiptBox = new Edit(receiptPage);
        (new QVBoxLayout(receiptPage))->addWidget(receiptBox);
        invoicePage = new QWidget;
        invoiceBox = new Edit(invoicePage);
        invoiceConfirm = commandButton(invoicePage, "BitBtn2", QStringLiteral("&Confirma"));
        auto* invoice = new QVBoxLayout(invoicePage);
        invoice->addWidget(invoiceBox);
        invoice->addWidget(invoiceConfirm);
        pages->addTab(receiptPage, QStringLiteral("Entrada"));
        pages->addTab(invoicePage, QStringLiteral("Dados da Nota"));
        layout->addWidget(pages);
        // The window's own "&Confirma" comes before the panel's in tab order, as in the slab receipt.
        confirm = commandButton(this, "BitBtn6", QStringLiteral("&Confirma"));
        keys::setWritesUnasked(confirm);
        panel = new QFrame(this);
        panelBox = new Edit(panel);
        panelConfirm = commandButton(panel, "BitBtn8", QStringLiteral("&Confirma"));
        auto* inPanel = new QVBoxLayout(panel);
        inPanel->addWidget(panelBox);
        inPanel->addWidget(panelConfirm);
        layout->addWidget(panel);
        include = commandButton(this, "BitBtn1", QStringLiteral("&Incluir"));
        print = commandButton(this, "BitBtn3", QStringLiteral("&Imprimir"));
        leave = commandButton(this, "BitBtn10", QStringLiteral("&Sair"));
        for (QPushButton* b : {confirm, include, print, leave})
            layout->addWidget(b);
        for (QPushButton* b : {invoiceConfirm, panelConfirm, confirm, include, print, leave})
            connect(b, &QPushButton::clicked, this, [this, b] { pressed << b->objectName(); });
    }
    QMenuBar* bar;
    QMenu* system;
    QTabWidget* pages;
    QWidget* receiptPage;
    QWidget* invoicePage;
    Edit* receiptBox;
    Edit* invoiceBox;
    QPushButton* invoiceConfirm;
    QFrame* panel;
    Edit* panelBox;
    QPushButton* panelConfirm;
    QPushButton* confirm;
    QPushButton* include;
    QPushButton* print;
    QPushButton* leave;
    QStringList pressed;
};

} // namespace

// A letter answers from the innermost panel or page holding the focus that shows a control with
// it, outward to the window; a page or panel not shown never answers. The window's own "&Confirma"
// writes without a question: the letter presses it where no other "&Confirma" is shown, and only
// brings the focus there where the panel's is shown too.
TEST(AltLetters, ALetterPressesTheButtonOfThePanelOrPageThatHoldsTheFocus) {
    testsupport::ScriptedUi scripted;
    PanelWindow w;
    testsupport::activate(&w);
    const struct {
        const char* from;
        std::function<QWidget*()> focus;
        bool panelShown;
        const char* pressed;
    } cases[] = {
        {"the supplier panel", [&] { return w.panelBox; }, true, "BitBtn8"},
        {"the invoice page", [&] { testsupport::bringIntoView(w.invoiceBox); return w.invoiceBox; }, true, "BitBtn2"},
        {"the receipt page, no panel shown", [&] { w.pages->setCurrentIndex(0); return w.receiptBox; }, false, "BitBtn6"},
        {"the invoice page, no panel shown", [&] { testsupport::bringIntoView(w.invoiceBox); return w.invoiceBox; }, false,
         "BitBtn2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        w.panel->setVisible(c.panelShown);
        w.pressed.clear();
        QWidget* box = c.focus();
        testsupport::pressAltLetter(box, 'c');
        EXPECT_EQ(w.pressed, *c.pressed ? QStringList{QString::fromLatin1(c.pressed)} : QStringList());
        EXPECT_EQ(w.invoiceBox->text() + w.receiptBox->text() + w.panelBox->text(), QString());
    }
}

// A button that writes without a question is pressed by its letter where the window shows no other
// control with that letter: from a box, from the button itself, from another button or the window.
// Where the window shows another (the invoice page's own "&Confirma", not enabled yet, or the
// panel's), the letter only brings the focus to it, once and again; Space presses it.
TEST(AltLetters, AButtonThatWritesUnaskedIsPressedByItsLetterOnlyWhereNoOtherControlCarriesIt) {
    testsupport::ScriptedUi scripted;
    PanelWindow w;
    w.panel->hide();
    testsupport::activate(&w);
    for (QWidget* from : std::initializer_list<QWidget*>{w.receiptBox, w.confirm, w.include, &w}) {
        SCOPED_TRACE(from->objectName().toStdString());
        if (from == &w)
            w.setFocus(Qt::OtherFocusReason);
        else
            testsupport::focus(from);
        w.pressed.clear();
        testsupport::pressAltLetter(QApplication::focusWidget() ? QApplication::focusWidget() : &w, 'c');
        EXPECT_EQ(w.pressed, QStringList{QStringLiteral("BitBtn6")});
    }

    const struct {
        const char* from;
        std::function<QWidget*()> focus;
    } elsewhere[] = {
        {"the invoice page, its own not enabled",
         [&] {
             w.invoiceConfirm->setEnabled(false);
             testsupport::bringIntoView(w.invoiceBox);
             return w.invoiceBox;
         }},
        {"the receipt page, the panel shown",
         [&] {
             w.invoiceConfirm->setEnabled(true);
             w.pages->setCurrentIndex(0);
             w.panel->show();
             return w.receiptBox;
         }},
    };
    for (const auto& c : elsewhere) {
        SCOPED_TRACE(c.from);
        w.pressed.clear();
        QWidget* box = c.focus();
        testsupport::focus(box);
        for (int press = 0; press < 2; ++press) {
            testsupport::pressAltLetter(QApplication::focusWidget(), 'c');
            EXPECT_TRUE(QApplication::focusWidget() == w.confirm || QApplication::focusWidget() == w.panelConfirm);
        }
        EXPECT_EQ(w.pressed, QStringList());
    }
    testsupport::focus(w.confirm);
    testsupport::pressKey(w.confirm, Qt::Key_Space);
    EXPECT_EQ(w.pressed, QStringList{QStringLiteral("BitBtn6")});
}

// Two enabled buttons of one container share a letter: it presses the first in tab order, unless
// that one writes without a question; then the letter only brings the focus to each in turn.
TEST(AltLetters, ALetterSharedInOneContainerPressesTheFirstUnlessItWritesUnasked) {
    testsupport::ScriptedUi scripted;
    PanelWindow w;
    w.panel->hide();
    testsupport::activate(&w);
    testsupport::focus(w.receiptBox);
    testsupport::pressAltLetter(w.receiptBox, 'i');
    EXPECT_EQ(w.pressed, QStringList{QStringLiteral("BitBtn1")});

    // The receipt's "&Confirma" and the panel's, both shown, the focus on the receipt page.
    w.pressed.clear();
    w.panel->show();
    testsupport::focus(w.receiptBox);
    testsupport::pressAltLetter(w.receiptBox, 'c');
    EXPECT_EQ(QApplication::focusWidget(), w.confirm);
    testsupport::pressAltLetter(w.confirm, 'c');
    EXPECT_EQ(QApplication::focusWidget(), w.panelConfirm);
    EXPECT_EQ(w.pressed, QStringList());
    testsupport::pressKey(w.panelConfirm, Qt::Key_Space);
    EXPECT_EQ(w.pressed, QStringList{QStringLiteral("BitBtn8")});
}

// A title of the menu bar comes first: its letter opens the menu, not the button with the letter.
TEST(AltLetters, AMenuTitleAnswersItsLetterBeforeAnyButton) {
    testsupport::ScriptedUi scripted;
    PanelWindow w;
    testsupport::activate(&w);
    testsupport::focus(w.receiptBox);
    testsupport::pressAltLetter(w.receiptBox, 's');
    EXPECT_EQ(QApplication::activePopupWidget(), w.system);
    if (QWidget* menu = QApplication::activePopupWidget())
        menu->close();
    EXPECT_EQ(w.pressed, QStringList());
    EXPECT_TRUE(w.isVisible());
}

// A disabled button keeps no letter: from a part whose own button with the letter is disabled, the
// nearest part outward holding an enabled one answers. A button there that writes without a
// question only takes the focus, Space pressing it; any other is pressed.
TEST(AltLetters, APartsDisabledButtonLeavesItsLetterToTheNearestEnabledOneOutward) {
    testsupport::ScriptedUi scripted;
    PanelWindow w;
    testsupport::activate(&w);
    w.panelConfirm->setEnabled(false);
    testsupport::typeText(w.panelBox, QStringLiteral("NORTE"));
    testsupport::pressAltLetter(w.panelBox, 'c');
    EXPECT_EQ(w.pressed, QStringList());
    EXPECT_EQ(QApplication::focusWidget(), w.confirm);
    EXPECT_EQ(w.panelBox->text(), QStringLiteral("NORTE"));
    testsupport::pressKey(w.confirm, Qt::Key_Space);
    EXPECT_EQ(w.pressed, QStringList{QStringLiteral("BitBtn6")});

    // The invoice page's "&Imprimir" disabled: the window's "&Incluir" answers Alt+I from the page.
    w.pressed.clear();
    auto* pagePrint = commandButton(w.invoicePage, "btImprimir", QStringLiteral("&Imprimir"));
    w.invoicePage->layout()->addWidget(pagePrint);
    pagePrint->setEnabled(false);
    w.print->setEnabled(false);
    testsupport::bringIntoView(w.invoiceBox);
    testsupport::focus(w.invoiceBox);
    testsupport::pressAltLetter(w.invoiceBox, 'i');
    EXPECT_EQ(w.pressed, QStringList{QStringLiteral("BitBtn1")});

    // No enabled button with the letter anywhere: nothing happens, the focus stays.
    w.pressed.clear();
    w.include->setEnabled(false);
    testsupport::focus(w.invoiceBox);
    testsupport::pressAltLetter(w.invoiceBox, 'i');
    EXPECT_EQ(w.pressed, QStringList());
    EXPECT_EQ(QApplication::focusWidget(), w.invoiceBox);
}

// The letter of a caption that leads to a box gives the box the focus.
TEST(AltLetters, ACaptionsLetterGivesItsBoxTheFocus) {
    testsupport::ScriptedUi scripted;
    PanelWindow w;
    auto* caption = buddyLabel(w.receiptPage, QStringLiteral("&Valor:"), w.receiptBox);
    w.receiptPage->layout()->addWidget(caption);
    auto* other = new Edit(w.receiptPage);
    w.receiptPage->layout()->addWidget(other);
    testsupport::activate(&w);
    testsupport::focus(other);
    testsupport::pressAltLetter(other, 'v');
    EXPECT_EQ(QApplication::focusWidget(), w.receiptBox);
    EXPECT_EQ(other->text(), QString());
}
