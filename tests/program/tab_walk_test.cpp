// Tab walks a window from its first box round to it again, and Shift+Tab back: every control a
// clerk uses is reached (a group of radio buttons by whichever of its buttons is enabled), each press
// leaves the control it was pressed in (a grid or a memo holds no Tab, and no box keeps the focus
// for a value the walk never typed), no control comes twice in one round, and no text gains a tab
// character. Every window the menu opens, and the order windows (a new document, a quote altered,
// "Parcelas" open), "Recebimento" with a customer's instalments listed, the goods receipts on each
// page, and registers with a record being included; walking them writes no row.

#include "ProgramFixture.h"
#include "WriteWatch.h"

#include "orders_products/OrderWindowBase.h"
#include "platform/ui/Form.h"
#include "platform/ui/RadioGroupStops.h"
#include "purchasing_stock/U_Entra.h"
#include "purchasing_stock/U_Entrad.h"
#include "shell/CallerFlags.h"
#include "support/ScriptedUi.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <iostream>

#include "support/QStringPrinter.h"

namespace programtest {
namespace {

class TabWalk : public ProgramFixture {
protected:
    TabWalk() {
        addShopRows();
        addQuotes();
        addPurchaseOrders();
        answerEverythingNo();
    }
};

QString controlName(const QWidget* w) {
    if (!w)
        return QStringLiteral("(none)");
    // A control the window left unnamed is told apart from its unnamed neighbours by its caption.
    QString name = w->objectName();
    if (name.isEmpty())
        if (auto* b = qobject_cast<const QAbstractButton*>(w))
            name = QLatin1Char('"') + b->text() + QLatin1Char('"');
    if (name.isEmpty())
        name = QStringLiteral("@%1").arg(reinterpret_cast<quintptr>(w), 0, 16);
    return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + name;
}

bool partOfABox(const QWidget* w, const QWidget* window) {
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QComboBox*>(p) ||
            qobject_cast<const QAbstractSpinBox*>(p))
            return true;
    return false;
}

// The control the focus stands for: a box's own line stands for the box.
QWidget* controlOf(QWidget* focus, const QWidget* window) {
    for (QWidget* p = focus ? focus->parentWidget() : nullptr; p && p != window; p = p->parentWidget())
        if (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p))
            return p;
    return focus;
}

// What a clerk reaches by Tab: each shown, enabled control that takes the focus from Tab, and each
// group of radio buttons with an enabled button (named by its first button).
QStringList controlsToReach(QDialog& window) {
    QStringList wanted;
    QList<const QObject*> groups;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (w->window() != &window || !w->isVisible() || !w->isEnabled() || w->focusProxy() || partOfABox(w, &window))
            continue;
        if (auto* radio = qobject_cast<QRadioButton*>(w)) {
            const QObject* group = radio->group() ? static_cast<const QObject*>(radio->group()) : radio->parentWidget();
            if (radio->focusPolicy() != Qt::NoFocus && !groups.contains(group))
                groups << group;
            continue;
        }
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !qobject_cast<QTabWidget*>(w))
            wanted << controlName(w);
    }
    for (const QObject* group : groups)
        wanted << QStringLiteral("radio group ") + group->objectName();
    wanted.sort();
    return wanted;
}

QString reachedName(QWidget* control, const QDialog& window) {
    if (auto* radio = qobject_cast<QRadioButton*>(control)) {
        const QObject* group = radio->group() ? static_cast<const QObject*>(radio->group()) : radio->parentWidget();
        return QStringLiteral("radio group ") + group->objectName();
    }
    return controlName(controlOf(control, &window));
}

struct Round {
    QStringList reached;   // in the order reached
    QStringList held;      // a press that left the focus where it was (a box that refused it)
    QStringList twice;     // a control reached again before the round closed
    bool closed = false;   // back at the first control
};

// Presses Tab (Shift+Tab) from the control until the focus comes back to it, at most `limit` times.
Round walk(QDialog& window, QWidget* first, bool forward, int limit = 250) {
    Round r;
    // A box left as the walk starts may open a panel and take the focus there (the customer's name
    // its work site): the first box is given the focus again.
    for (int attempt = 0; attempt < 2 && QApplication::focusWidget() != first; ++attempt) {
        first->setFocus(Qt::OtherFocusReason);
        testsupport::settle();
    }
    QWidget* start = controlOf(QApplication::focusWidget(), &window);
    r.reached << reachedName(start, window);
    for (int press = 0; press < limit; ++press) {
        QWidget* before = QApplication::focusWidget();
        if (!before || before->window() != &window)
            break;   // a question or a panel of another window took the focus
        QTest::keyClick(before, forward ? Qt::Key_Tab : Qt::Key_Backtab, forward ? Qt::NoModifier : Qt::ShiftModifier);
        testsupport::settle();
        QWidget* now = QApplication::focusWidget();
        if (now == before && controlsToReach(window).size() <= 1) {
            r.closed = true;   // the window's one control: the round ends where it starts
            break;
        }
        if (now == before) {
            r.held << controlName(now);
            break;
        }
        if (!now || now->window() != &window)
            break;
        QWidget* control = controlOf(now, &window);
        if (control == start) {
            r.closed = true;
            break;
        }
        const QString name = reachedName(control, window);
        if (r.reached.contains(name) && !name.startsWith(QLatin1String("radio group")))
            r.twice << name;
        r.reached << name;
    }
    return r;
}

// The first control of the window in tab order that Tab can reach: of a group of radio buttons,
// its checked button, where Tab stops. (Named apart from the Enter walk's firstControl, which takes
// a window alone and would be chosen for one where the files are compiled together.)
QWidget* firstTabStop(QWidget& window) {
    for (QWidget* w = window.nextInFocusChain(); w && w != &window; w = w->nextInFocusChain())
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()) {
            if (auto* radio = qobject_cast<QRadioButton*>(w))
                if (QRadioButton* checked = ui::checkedStopOf(radio))
                    return checked;
            return w;
        }
    return nullptr;
}

// What the walk checks in the window as it stands, from its first box; the text boxes looked at
// for a tab character. The count of controls reached. No box may keep the focus: the walk types
// nothing, and a box left empty lets the focus go.
qsizetype walkBothWays(QDialog& window, QWidget* first = nullptr) {
    testsupport::activate(&window);
    if (!first)
        first = firstTabStop(window);
    if (!first) {
        // Nothing enabled yet (a register before "Incluir" or a search): nothing to reach.
        EXPECT_EQ(controlsToReach(window), QStringList());
        return 0;
    }
    // An exit may move the focus past a box forward (to "Valor do Desc.:", to the next item's box):
    // each control is reached by Tab or by Shift+Tab. A box an exit on the way disabled (the price
    // a quantity closes) is not asked for.
    QStringList wanted = controlsToReach(window);
    QStringList reached;
    for (const bool forward : {true, false}) {
        SCOPED_TRACE(forward ? "Tab" : "Shift+Tab");
        const Round r = walk(window, first, forward);
        EXPECT_EQ(r.held, QStringList());
        EXPECT_EQ(r.twice, QStringList());
        EXPECT_TRUE(r.closed) << "the round did not come back to " << controlName(first).toStdString() << " after "
                              << r.reached.join(QStringLiteral(", ")).toStdString();
        reached << r.reached;
    }
    const QStringList stillThere = controlsToReach(window);
    QStringList missed;
    for (const QString& w : wanted)
        if (stillThere.contains(w) && !reached.contains(w))
            missed << w;
    EXPECT_EQ(missed, QStringList()) << "reached: " << reached.join(QStringLiteral(", ")).toStdString();
    for (QLineEdit* line : window.findChildren<QLineEdit*>())
        EXPECT_FALSE(line->text().contains(u'\t')) << controlName(line).toStdString();
    for (QPlainTextEdit* memo : window.findChildren<QPlainTextEdit*>())
        EXPECT_FALSE(memo->toPlainText().contains(u'\t')) << controlName(memo).toStdString();
    reached.removeDuplicates();
    return reached.size();
}

QWidget* widgetNamed(QDialog& w, const char* name) { return w.findChild<QWidget*>(QString::fromLatin1(name)); }

void pressButtonNamed(QDialog& w, const char* name) {
    auto* b = w.findChild<QAbstractButton*>(QString::fromLatin1(name));
    ASSERT_TRUE(b && b->isVisible() && b->isEnabled()) << name;
    testsupport::click(b);
    testsupport::settle();
}

// The order window's "&Consultar" (its search, closed at once, loads the last quote it lists) and
// "Al&terar".
void alterTheQuote(QDialog& w) {
    pressButtonNamed(w, "BitBtn5");
    pressButtonNamed(w, "BitBtn4");
}

// Of an altered quote, "Pedido", "A Prazo" and "Parcelas": the instalments' panel open.
void openInstalments(QDialog& w) {
    alterTheQuote(w);
    pressButtonNamed(w, "RadioButton2");
    pressButtonNamed(w, "RadioButton4");
    pressButtonNamed(w, "Button1");
    ASSERT_TRUE(widgetNamed(w, "Panel4")->isVisible());
}

struct OrderCase {
    const char* entry;
    const char* state;
    std::function<void(QDialog&)> before;
};

// Every window the menu opens, as it opens: the controls reached by each are printed as the test
// ends, and no row of the shop is written by the walks.
TEST_F(TabWalk, EveryWindowOfTheMenuIsWalkedWholeByTabAndShiftTabWritingNoRow) {
    // The configuration window opens in support mode only, which the support login turns on.
    const QString supportOnly = QStringLiteral("&Sistema|&Configuração");
    WriteWatch watch(t);
    QStringList counts;
    for (const shell::MainMenuEntry& entry : windowEntries()) {
        SCOPED_TRACE(entry.path);
        const bool support = QString::fromUtf8(entry.path) == supportOnly;
        if (support)
            shell::callerFlags().ModoSuporte = 1;
        bool walked = false;
        openFromMenu(entry, [&](QDialog& w) {
            walked = true;
            counts << QStringLiteral("%1 %2").arg(w.objectName()).arg(walkBothWays(w));
        });
        if (support)
            shell::callerFlags().ModoSuporte = 0;
        EXPECT_TRUE(walked);
        EXPECT_EQ(watch.written(), QStringList());
    }
    std::cout << counts.size() << " windows walked (window, controls reached): " << counts.join(QStringLiteral("; ")).toStdString()
              << "\n";
}

// "Recebimento" with the two open instalments of a customer listed: the list, the boxes of the
// instalment and "&Baixar" reached both ways, nothing received.
TEST_F(TabWalk, TheReceivingWindowWithACustomersInstalmentsListedIsWalkedWhole) {
    WriteWatch watch(t);
    shell::MainMenuEntry entry;
    entry.path = "Financeiro|Recebimento";
    bool walked = false;
    openFromMenu(entry, [&](QDialog& w) {
        // The customer's order typed into "Nº Pedido" and left: its two instalments listed.
        QWidget* order = widgetNamed(w, "Edit2");
        testsupport::activate(&w);
        testsupport::focus(order);
        testsupport::replaceText(order, QStringLiteral("1"));
        QTest::keyClick(order, Qt::Key_Tab);
        testsupport::settle();
        auto* list = w.findChild<QAbstractItemView*>(QStringLiteral("EvDBGrid3D2"));
        ASSERT_EQ(list->model()->rowCount(), 2);
        walked = true;
        std::cout << "F_Recebimento with instalments listed: " << walkBothWays(w, widgetNamed(w, "Edit1")) << " controls reached\n";
    });
    EXPECT_TRUE(walked);
    EXPECT_EQ(watch.written(), QStringList());
}

TEST_F(TabWalk, TheOrderWindowsAreWalkedWholeByTabAndShiftTab) {
    const std::function<void(QDialog&)> newDocument = [](QDialog& w) { pressButtonNamed(w, "BitBtn1"); };
    const OrderCase cases[] = {
        {"Rotina Diária|Vendas/Orçamentos", "a new document", newDocument},
        {"Rotina Diária|Vendas/Orçamentos", "a quote altered", alterTheQuote},
        {"Rotina Diária|Vendas/Orçamentos", "\"Parcelas\" open", openInstalments},
        {"Toolbar|&Vendas Chapas", "a new document", newDocument},
        {"Toolbar|&Vendas Chapas", "a quote altered", alterTheQuote},
        {"Toolbar|&Vendas Chapas", "\"Parcelas\" open", openInstalments},
    };
    WriteWatch watch(t);
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + ", " + c.state);
        shell::MainMenuEntry entry;
        entry.path = c.entry;
        bool walked = false;
        openFromMenu(entry, [&](QDialog& w) {
            c.before(w);
            if (::testing::Test::HasFatalFailure())
                return;
            walked = true;
            std::cout << c.entry << ", " << c.state << ": " << walkBothWays(w) << " controls reached\n";
        });
        EXPECT_TRUE(walked);
        EXPECT_EQ(watch.written(), QStringList());
    }
}

// After "Al&terar" of a quote, "Pedido" is reached by Tab though "Orçamento", checked, is disabled;
// Space then makes the quote an order.
TEST_F(TabWalk, AnAlteredQuoteBecomesAnOrderByKeys) {
    for (const char* path : {"Rotina Diária|Vendas/Orçamentos", "Toolbar|&Vendas Chapas"}) {
        SCOPED_TRACE(path);
        shell::MainMenuEntry entry;
        entry.path = path;
        openFromMenu(entry, [&](QDialog& w) {
            auto* quote = w.findChild<QRadioButton*>(QStringLiteral("RadioButton1"));
            auto* order = w.findChild<QRadioButton*>(QStringLiteral("RadioButton2"));
            // The type's stop on "Orçamento", as a clerk who walked a new document leaves it.
            quote->setFocus(Qt::TabFocusReason);
            alterTheQuote(w);
            ASSERT_TRUE(quote->isChecked() && !quote->isEnabled() && order->isEnabled());
            // "Documento:" stands after the type in tab order: Shift+Tab from it, and Tab back to it.
            auto* number = widgetNamed(w, "Edit1");
            testsupport::focus(number);
            QTest::keyClick(number, Qt::Key_Backtab, Qt::ShiftModifier);
            ASSERT_EQ(QApplication::focusWidget(), order);
            QTest::keyClick(order, Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), number);
            QTest::keyClick(number, Qt::Key_Backtab, Qt::ShiftModifier);
            ASSERT_EQ(QApplication::focusWidget(), order);
            QTest::keyClick(order, Qt::Key_Space);
            EXPECT_TRUE(order->isChecked());
        });
    }
}

// In the slab window, Shift+Tab from "Pedido" of an altered quote goes to the control before it
// as the window shows them, never round to "Medidas", which Space would then tick.
TEST_F(TabWalk, ShiftTabFromPedidoOfTheSlabWindowComesNotRoundToMedidas) {
    shell::MainMenuEntry entry;
    entry.path = "Toolbar|&Vendas Chapas";
    openFromMenu(entry, [&](QDialog& w) {
        alterTheQuote(w);
        auto* order = w.findChild<QRadioButton*>(QStringLiteral("RadioButton2"));
        auto* measures = w.findChild<QAbstractButton*>(QStringLiteral("CheckBox9"));
        const bool ticked = measures->isChecked();
        testsupport::focus(order);
        QTest::keyClick(order, Qt::Key_Backtab, Qt::ShiftModifier);
        testsupport::settle();
        EXPECT_NE(QApplication::focusWidget(), measures);
        // "Medidas" is reached among the print options, after the one before it in the row.
        testsupport::focus(measures);
        QTest::keyClick(measures, Qt::Key_Tab);
        testsupport::settle();
        EXPECT_EQ(QApplication::focusWidget(), w.findChild<QWidget*>(QStringLiteral("CheckBox19")));
        EXPECT_EQ(measures->isChecked(), ticked);
    });
}

TEST_F(TabWalk, TheGoodsReceiptsAreWalkedOnEachPage) {
    TF_Entrad slabs(1);
    TF_Entra products(2);
    for (ui::Form* receipt : std::initializer_list<ui::Form*>{&slabs, &products}) {
        auto* pages = receipt->findChild<QTabWidget*>();
        ASSERT_NE(pages, nullptr);
        for (int page = 0; page < pages->count(); ++page) {
            SCOPED_TRACE(receipt->objectName().toStdString() + ", " + pages->tabText(page).toStdString());
            pages->setCurrentIndex(page);
            testsupport::activate(receipt);
            walkBothWays(*receipt, firstTabStop(*pages->currentWidget()));
        }
    }
}

struct RegisterCase {
    const char* entry;
    const char* firstBox;
};

// A box left empty lets the focus go (the save asks for what it needs): the person registers'
// type, the product's description and unit. No box is given a value.
TEST_F(TabWalk, ARecordBeingIncludedIsWalkedWholeAndTheCustomersCopyButtonIsReached) {
    const RegisterCase cases[] = {
        {"Cadastros|Cadastros Pessoais|Clientes", "DBEdit2"},
        {"Cadastros|Cadastros Pessoais|Fornecedores", "TIPO"},
        {"Cadastros|Cadastros Pessoais|Arquiteto", "TIPO"},
        {"Cadastros|Produtos e Serviços", "DBLookupComboBox1"},
    };
    for (const RegisterCase& c : cases) {
        SCOPED_TRACE(c.entry);
        shell::MainMenuEntry entry;
        entry.path = c.entry;
        bool walked = false;
        openFromMenu(entry, [&](QDialog& w) {
            if (auto* line = w.findChild<QAbstractButton*>(QStringLiteral("RadioButton2")))
                testsupport::click(line);   // a product's line first, as that register asks
            testsupport::activate(&w);
            testsupport::pressAltLetter(QApplication::focusWidget() ? QApplication::focusWidget() : &w, QLatin1Char('I'));
            if (QApplication::activeWindow() != &w)
                testsupport::activate(&w);
            walked = true;
            std::cout << c.entry << ", a record being included: " << walkBothWays(w, widgetNamed(w, c.firstBox))
                      << " controls reached\n";
        });
        EXPECT_TRUE(walked);
    }
}

} // namespace
} // namespace programtest

namespace programtest {
namespace {

// The order windows' popup menu, whose commands have no button, opens by keys from a box and from
// the item grid, as a right click opens it.
TEST_F(TabWalk, ThePopupMenuOfTheOrderWindowsOpensByKeys) {
    for (const char* path : {"Rotina Diária|Vendas/Orçamentos", "Toolbar|&Vendas Chapas"}) {
        SCOPED_TRACE(path);
        shell::MainMenuEntry entry;
        entry.path = path;
        openFromMenu(entry, [&](QDialog& w) {
            alterTheQuote(w);
            auto* menu = w.findChild<QMenu*>(QStringLiteral("PopupMenu1"));
            ASSERT_NE(menu, nullptr);
            for (const char* from : {"DBGrid1", "Edit16"})
                for (const auto& [key, modifiers] : {std::pair{Qt::Key_F10, Qt::ShiftModifier}, {Qt::Key_Menu, Qt::NoModifier}}) {
                    SCOPED_TRACE(std::string(from) + (key == Qt::Key_Menu ? ", Menu" : ", Shift+F10"));
                    QWidget* control = widgetNamed(w, from);
                    testsupport::focus(control);
                    QTest::keyClick(control, key, modifiers);
                    testsupport::settle();
                    EXPECT_EQ(QApplication::activePopupWidget(), menu);
                    menu->close();
                    testsupport::settle();
                }
        });
    }
}

} // namespace
} // namespace programtest
