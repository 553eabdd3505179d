// Every Alt letter of every window, from every panel and page: a clerk who works by letters meets
// the one rule of letters (docs/keyboard.md). Every window of the menu, and the goods receipts the
// purchase windows open, is opened as it opens, with an entry started ("Incluir", "Novo",
// "Alterar"), with an item of its list chosen and in the states its panels need; then, from each of
// those states, every command the window offers the mouse (its buttons, the entries of its pop-up
// menus) is given in turn, and each hidden panel a command shows is a state of its own, walked from
// inside. A window a letter or a command opens is walked too, over as many of its openings as it
// takes, with the panels its commands show. From one control of each panel and page shown, every
// letter its buttons carry is pressed twice in a row, the second time from where the first left the
// focus; then a number is typed into each number box shown and every letter pressed from that box.
// The walk records which button each letter pressed and checks that
// - a button that writes without a question (ui::keys::setWritesUnasked) is pressed by its letter
//   only where the window shows no other control with the letter; elsewhere the letter only brings
//   the focus to it, and to the next of them at each press;
// - a letter presses a button as a click does: where a click on the button takes the focus, the
//   control that held it was left (its exit run) before the button was pressed, so that what the
//   button stores is what the box shows after its exit; where that exit refused the value (the
//   focus back in the box), asked the user something or showed a panel with the focus in it,
//   nothing was pressed; otherwise the button pressed is the one the rule finds as the window
//   stands once the box is left (its exit may have enabled or disabled buttons);
// - a letter carried by an enabled, shown button of the window is never lost to a disabled one: the
//   nearest panel, group or page outward from the focus that holds an enabled control with the
//   letter answers, worked out here from the window as it stands; its first button in tab order is
//   pressed; with no enabled control carrying the letter nothing is pressed and the focus stays;
// - no row of the shop's tables is written except by a button of the focus's own panel or page, or
//   by the window's only button with that letter (questions are answered No);
// - one caption carries one letter in a window: the windows' letters are never changed to suit a
//   rule.
// The letters two enabled buttons of one container share are listed as the walk ends, with the
// panels walked from inside.

#include "ProgramFixture.h"
#include "WriteWatch.h"

#include "platform/ui/AltLetters.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/ExitHandler.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Modal.h"
#include "shell/TREdit.h"
#include "shell/U_Abertura.h"
#include "support/ScriptedUi.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRadioButton>
#include <QSet>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <iostream>
#include <memory>
#include <optional>

#include "support/QStringPrinter.h"

namespace programtest {
namespace altwalk {
namespace {

// Runs the step on the window opened next; every other window opened meanwhile (a search, a
// preview, a window a letter opened) is closed at once and noted.
class StepHost : public ui::ModalHost {
public:
    void expect(std::function<void(QDialog&)> step) { steps_.append(std::move(step)); }
    void forget() { steps_.clear(); }

    // Runs on a window the walk did not expect (one a letter opened), before it is closed.
    void setOnOther(std::function<void(QDialog&)> walk) { onOther_ = std::move(walk); }

    int exec(QDialog& dialog) override {
        std::function<void(QDialog&)> step;
        if (!steps_.isEmpty()) {
            step = steps_.takeFirst();
        } else {
            opened << dialog.objectName();
            step = onOther_;
        }
        std::function<void(QDialog&)> walk;
        if (step)
            walk = [step](QDialog& shown) {
                testsupport::settle();
                step(shown);
            };
        return execWatched(dialog, walk);
    }

    QStringList opened;

private:
    QList<std::function<void(QDialog&)>> steps_;
    std::function<void(QDialog&)> onOther_;
};

QChar letterOf(const QString& caption) { return ui::AltLetters::letterOf(caption); }

QString captionOf(const QWidget* w) {
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    return {};
}

QString nameOf(const QWidget* w) {
    if (!w)
        return QStringLiteral("(none)");
    QString name = w->objectName();
    if (const QString caption = captionOf(w); !caption.isEmpty())
        name += QStringLiteral(" \"%1\"").arg(caption);
    return name.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : name;
}

QList<QAbstractButton*> buttonsOf(QWidget* window) {
    QList<QAbstractButton*> out;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->window() == window)
            out << b;
    return out;
}

// Every letter the window's buttons carry, shown or not.
QList<QChar> lettersOf(QWidget* window) {
    QList<QChar> letters;
    for (QAbstractButton* b : buttonsOf(window))
        if (const QChar l = letterOf(b->text()); !l.isNull() && !letters.contains(l))
            letters << l;
    std::sort(letters.begin(), letters.end());
    return letters;
}

bool takesFocus(const QWidget* w, const QWidget* window) {
    if (w == window)
        return w->isVisible();   // nothing of it takes the focus: the window itself has it
    if (w->window() != window || !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy() ||
        w->objectName().startsWith(QLatin1String("qt_")))
        return false;
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p))
            return false;   // a cell's editor
    return true;
}

// The panel, group or page a control lies in, by the name a reader knows it by.
QString containerName(const QWidget* control) {
    const QWidget* window = control->window();
    if (control == window)
        return QStringLiteral("(window)");
    for (const QWidget* p = control->parentWidget(); p && p != window; p = p->parentWidget()) {
        if (auto* stack = qobject_cast<const QStackedWidget*>(p->parentWidget()))
            if (auto* tabs = qobject_cast<const QTabWidget*>(stack->parentWidget()))
                return QStringLiteral("page \"%1\"").arg(tabs->tabText(tabs->indexOf(const_cast<QWidget*>(p))));
        if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_")))
            return p->objectName();
    }
    return QStringLiteral("(window)");
}

// One control that takes the focus in each container shown: the boxes of the window and of each
// of its panels, pages (every page of every tabbed part) and groups.
QList<QPointer<QWidget>> oneControlPerContainer(QWidget* window, QWidget* panel = nullptr) {
    QList<QPointer<QWidget>> out;
    QSet<const QWidget*> seen;
    auto gather = [&] {
        for (QWidget* w : (panel ? panel : window)->findChildren<QWidget*>()) {
            if (!takesFocus(w, window) || seen.contains(w->parentWidget()))
                continue;
            // A box rather than a button where the container has one.
            QWidget* pick = w;
            for (QWidget* sibling : w->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (takesFocus(sibling, window) && !qobject_cast<QAbstractButton*>(sibling)) {
                    pick = sibling;
                    break;
                }
            seen.insert(w->parentWidget());
            out << pick;
        }
    };
    gather();
    for (QTabWidget* tabs : (panel ? panel : window)->findChildren<QTabWidget*>()) {
        if (tabs->window() != window || !tabs->isVisible())
            continue;
        const int was = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->isTabEnabled(i) && tabs->isTabVisible(i)) {
                tabs->setCurrentIndex(i);
                gather();
            }
        tabs->setCurrentIndex(was);
    }
    if (out.isEmpty() && !panel)
        out << window;   // a window browsing with its boxes disabled: the letters from the window
    return out;
}

// The panel or page the focus is in, as far as letters go: the innermost one that shows a button
// with a letter, or the window.
QWidget* ownContainer(QWidget* focus) {
    QWidget* window = focus->window();
    for (QWidget* p = focus == window ? window : focus->parentWidget(); p && p != window; p = p->parentWidget())
        for (QAbstractButton* b : p->findChildren<QAbstractButton*>())
            if (b->isVisible() && !letterOf(b->text()).isNull())
                return p;
    return window;
}

// A control that carries a letter: a button, or a caption leading to a box, which stands for it in
// being enabled and in tab order.
struct Carrier {
    QPointer<QWidget> control;
    QPointer<QWidget> stand;
};

// What the rule asks of a letter from the focus, worked out from the window as it stands: the
// enabled carriers of the nearest container outward holding any, in tab order, and whether the
// letter came past a container inside it that shows carriers, none enabled.
struct Expectation {
    QList<Carrier> answering;
    bool pastDisabled = false;
    int shown = 0;   // the window's controls shown with the letter, enabled or not
};

Expectation expectationOf(QWidget* focus, QChar letter) {
    QWidget* window = focus->window();
    QList<Carrier> shown;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window || !w->isVisible())
            continue;
        if (qobject_cast<QAbstractButton*>(w) && letterOf(captionOf(w)) == letter)
            shown << Carrier{w, w};
        else if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy() && l->buddy()->isVisible() && letterOf(l->text()) == letter)
            shown << Carrier{l, l->buddy()};
    }
    Expectation e;
    e.shown = int(shown.size());
    bool shownInside = false;
    for (QWidget* p = focus == window ? window : focus->parentWidget(); p && e.answering.isEmpty();
         p = p == window ? nullptr : p->parentWidget()) {
        bool shownHere = false;
        for (const Carrier& c : shown)
            if (p->isAncestorOf(c.control)) {
                shownHere = true;
                if (c.stand->isEnabled())
                    e.answering << c;
            }
        e.pastDisabled = shownInside && !e.answering.isEmpty();
        shownInside = shownInside || shownHere;
    }
    QList<const QWidget*> chain;
    for (QWidget* w = window->nextInFocusChain(); w && w != window && !chain.contains(w); w = w->nextInFocusChain())
        chain << w;
    std::stable_sort(e.answering.begin(), e.answering.end(),
                     [&chain](const Carrier& x, const Carrier& y) { return chain.indexOf(x.stand) < chain.indexOf(y.stand); });
    return e;
}

// Gives the control the focus as a click would, its window made active again first (a window a
// letter opened and closed may leave none active); false when it does not take it. The box the
// focus leaves may send it on by its exit's own rule (the order's "Qtde" on to "Acres.Serviço"):
// the control is then given the focus again, as a user clicks it again.
bool focusOn(QWidget* control) {
    QWidget* window = control->window();
    for (int attempt = 0; attempt < 2 && control; ++attempt) {
        if (QApplication::activeWindow() != window) {
            window->activateWindow();
            (void)QTest::qWaitForWindowActive(window, 1000);
        }
        testsupport::bringIntoView(control);
        control->setFocus(Qt::TabFocusReason);
        testsupport::settle();
        if (QApplication::focusWidget() == control)
            return true;
    }
    return false;
}

// Whether the control that held the focus was left (a focus-out that is a move between controls,
// so its exit ran), and whether that had happened when each button was pressed; where the focus
// was then; and what runs at the first press (the window as the button finds it).
class LeaveWatch : public QObject {
public:
    LeaveWatch(QWidget* control, const QList<QAbstractButton*>& buttons, std::function<void()> firstPress)
        : control_(control) {
        if (control)
            control->installEventFilter(this);
        for (QAbstractButton* b : buttons)
            QObject::connect(b, &QAbstractButton::pressed, this, [this, b, firstPress] {
                if (presses.isEmpty() && firstPress)
                    firstPress();
                presses << Press{b, left, askedSinceLeft(), QApplication::focusWidget()};
            });
    }
    ~LeaveWatch() override {
        if (control_)
            control_->removeEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == control_ && event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (!left && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                left = true;
                askedWhenLeft_ = ui::Messages::requestsSoFar();
            }
        }
        return false;
    }
    struct Press {
        QPointer<QAbstractButton> button;
        bool controlLeft;   // the control had been left when the button was pressed
        bool asked;         // its exit had asked the user something by then
        QPointer<QWidget> focus;   // the control that had the focus then
    };
    // Whether anything was asked of the user (a message, a question) since the control was left.
    bool askedSinceLeft() const { return left && ui::Messages::requestsSoFar() > askedWhenLeft_; }
    QList<Press> presses;
    bool left = false;

private:
    QPointer<QWidget> control_;
    int askedWhenLeft_ = 0;
};

// The boxes of text that take a number the walk types too, by window and box: the slab order's
// slab number, which takes the number of the next slab to enter (one the list does not hold yet).
struct NumberedText {
    const char* window;
    const char* box;
};
const NumberedText kNumberedTexts[] = {{"F_Vendasd", "Edit10"}};

bool isNumberedText(const QWidget* w) {
    for (const NumberedText& t : kNumberedTexts)
        if (w->objectName() == QLatin1String(t.box) && w->window()->objectName() == QLatin1String(t.window))
            return true;
    return false;
}

// A box of a number the walk types into: a numeric edit, or a box of kNumberedTexts, shown, enabled
// and not read-only.
bool typable(const QWidget* w, const QWidget* window) {
    const auto* box = qobject_cast<const QLineEdit*>(w);
    return box && (qobject_cast<const TRealEdit*>(w) || isNumberedText(w)) && !box->isReadOnly() && takesFocus(box, window);
}

// The number boxes of the window (or of the panel) a user may type into, in the order they were
// made.
QList<QPointer<QWidget>> numberBoxes(QWidget* window, QWidget* panel = nullptr) {
    QList<QPointer<QWidget>> out;
    for (QLineEdit* box : (panel ? panel : window)->findChildren<QLineEdit*>())
        if (typable(box, window))
            out << box;
    return out;
}

// What the walk types into a number box: more decimals than most boxes show, so that the box's exit
// has something to reformat.
const QString kTypedNumber = QStringLiteral("3,457");
// The free slabs the walk's shop holds for the slab number, one typed at each letter.
constexpr int kFirstFreeSlab = 9101;
constexpr int kFreeSlabs = 120;

// What of the window the letters may change: which buttons are shown and enabled, which controls
// are shown.
QString stateOf(QWidget* window) {
    QString state;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->window() == window && (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w)))
            state += QStringLiteral("%1%2").arg(w->isVisible() ? 1 : 0).arg(w->isEnabled() ? 1 : 0);
    return state;
}

// A command a user gives the window with the mouse: a shown, enabled button, or an entry of one of
// the window's pop-up menus; known by a key that is the same at every opening.
struct Command {
    QString key;
    QString name;
    std::function<void()> give;
};

// A state of a window the walk starts from: false when the window offers no such state. A state
// that shows a panel is walked from inside that panel only.
struct State {
    QString name;
    std::function<bool(QDialog&)> enter;
    std::function<QWidget*(QDialog&)> panel = {};
};

// The window's widgets in the order they were made, the same at every opening: a widget is known
// by its name, or by its place in that order where it has none.
QString keyOf(QWidget* window, const QWidget* w) {
    if (!w->objectName().isEmpty())
        return w->objectName();
    return QStringLiteral("#%1").arg(window->findChildren<QWidget*>().indexOf(const_cast<QWidget*>(w)));
}

QWidget* byKey(QWidget* window, const QString& key) {
    const QList<QWidget*> all = window->findChildren<QWidget*>();
    if (key.startsWith(QLatin1Char('#')))
        return all.value(key.mid(1).toInt());
    for (QWidget* w : all)
        if (w->objectName() == key && w->window() == window)
            return w;
    return nullptr;
}

// A panel of the window a button may show: a part hidden in a shown part, holding controls that
// take the focus; not a page of a tabbed part (every page is walked), nor a control of its own.
bool isHiddenPanel(const QWidget* p, const QWidget* window) {
    if (p->window() != window || !p->isHidden() || !p->parentWidget() || !p->parentWidget()->isVisible() ||
        p->objectName().startsWith(QLatin1String("qt_")) || qobject_cast<const QAbstractItemView*>(p) ||
        qobject_cast<const QAbstractButton*>(p) || qobject_cast<const QLineEdit*>(p) || p->focusPolicy() != Qt::NoFocus)
        return false;
    if (auto* stack = qobject_cast<const QStackedWidget*>(p->parentWidget()); stack && qobject_cast<const QTabWidget*>(stack->parentWidget()))
        return false;
    for (const QWidget* c : p->findChildren<QWidget*>())
        if ((c->focusPolicy() & Qt::TabFocus) && !c->isHidden() && !c->objectName().startsWith(QLatin1String("qt_")))
            return true;
    return false;
}

QList<Command> commandsOf(QWidget* window) {
    QList<Command> out;
    for (QAbstractButton* b : buttonsOf(window))
        if (b->isVisible() && b->isEnabled())
            out.append({keyOf(window, b), nameOf(b), [b, window] {
                            testsupport::bringIntoView(b);
                            // A button a shown panel covers is out of the mouse's reach.
                            QWidget* hit = window->childAt(b->mapTo(window, b->rect().center()));
                            if (hit == b || b->isAncestorOf(hit))
                                testsupport::click(b);
                        }});
    const QList<QAction*> actions = window->findChildren<QAction*>();
    for (QMenu* menu : window->findChildren<QMenu*>())
        for (QAction* a : menu->actions())
            if (a->isVisible() && a->isEnabled() && !a->isSeparator() && !a->menu())
                out.append({a->objectName().isEmpty() ? QStringLiteral("action#%1").arg(actions.indexOf(a)) : a->objectName(),
                            QStringLiteral("the menu entry \"%1\"").arg(a->text()), [a] { a->trigger(); }});
    return out;
}

QList<QWidget*> hiddenPanels(QWidget* window) {
    QList<QWidget*> out;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (isHiddenPanel(w, window))
            out << w;
    return out;
}

bool clickCommand(QDialog& window, const QString& caption) {
    QAbstractButton* b = commandCaptioned(window, caption);
    if (!b)
        return false;
    testsupport::click(b);
    testsupport::settle();
    return window.isVisible();
}

bool chooseItem(QDialog& window, const QString& list) {
    ui::DbGrid* grid = listWithRows(window, list);
    if (!grid)
        return false;
    testsupport::clickRow(grid, 0, qMin(1, grid->model()->columnCount() - 1));
    return window.isVisible();
}

// The states each window is walked in: as opened, an entry started, an item chosen, and the
// states that show a window's panels and pages with buttons of their own.
std::vector<State> statesOf(const QString& windowClass) {
    std::vector<State> states{{QStringLiteral("as opened"), [](QDialog&) { return true; }}};
    for (const QString& caption : {QStringLiteral("Incluir"), QStringLiteral("Novo"), QStringLiteral("Alterar")})
        states.push_back({caption, [caption](QDialog& w) { return clickCommand(w, caption); }});
    states.push_back({QStringLiteral("an item chosen"), [windowClass](QDialog& w) {
                          return chooseItem(w, windowClass == QLatin1String("TF_Entrad") || windowClass == QLatin1String("TF_Entra")
                                                   ? QStringLiteral("DBGrid2")
                                                   : QString());
                      }});
    auto button = [](QDialog& w, const char* name) {
        auto* b = w.findChild<QAbstractButton*>(QString::fromLatin1(name));
        if (!b || !b->isEnabled())
            return false;
        testsupport::bringIntoView(b);
        testsupport::click(b);
        return w.isVisible();
    };
    if (windowClass == QLatin1String("TF_Entrad")) {
        // An item chosen, then the supplier panel shown with a supplier found.
        states.push_back({QStringLiteral("the supplier panel"), [button](QDialog& w) {
                              if (!chooseItem(w, QStringLiteral("DBGrid2")) || !button(w, "BitBtn7"))
                                  return false;
                              testsupport::typeText(w.findChild<QLineEdit*>(QStringLiteral("Edit3")), QStringLiteral("NORTE"));
                              return true;
                          }});
    }
    if (windowClass == QLatin1String("TF_Entrad") || windowClass == QLatin1String("TF_Entra"))
        // An item chosen, then the invoice data being typed ("Lançar").
        states.push_back({QStringLiteral("the invoice data"), [button](QDialog& w) {
                              return chooseItem(w, QStringLiteral("DBGrid2")) && button(w, "BitBtn3");
                          }});
    return states;
}

// What the letters do where the windows' captions share a letter between their parts, as the
// rule says: the window, the state it is walked in, the part of it the focus is in, the letter, and
// the button pressed ("menu: ..." for a menu opened, "" for none pressed).
struct Expected {
    const char* window;
    const char* state;
    const char* container;
    char letter;
    const char* pressed;
};
const Expected kExpected[] = {
    // The slab receipt: the supplier panel's and the invoice page's own "&Confirma"; the receipt's,
    // which receives the slabs without a question, from the items page where it is the window's
    // only "&Confirma" shown, once and again from the button itself.
    {"F_Entrad", "the supplier panel", "Panel1", 'C', "BitBtn8"},
    {"F_Entrad", "the invoice data", "page \"Dados da Nota\"", 'C', "BitBtn2"},
    {"F_Entrad", "an item chosen", "page \"Entrada\"", 'C', "BitBtn6"},
    {"F_Entrad", "an item chosen", "page \"Entrada\" again", 'C', "BitBtn6"},
    // Two buttons with the letter in one part, the first writing without a question: none pressed.
    {"F_Estoque", "an item chosen", "(window)", 'C', ""},
    // The product receipt shows one "&Confirma" on each page: from the items of "Entrada" Alt+C
    // receives the item typed, as in the slab receipt; "&Confirma a Liquidação do Pedido" (which
    // asks first) answers it from its own part, "Data da Liquidação:"; "Dados da Nota" before
    // "Lançar" has its own waiting, and reaches "&Sair" outside the pages.
    {"F_Entra", "an item chosen", "page \"Entrada\"", 'C', "BitBtn6"},
    {"F_Entra", "an item chosen", "Liquidacao", 'C', "BitBtn1"},
    {"F_Entra", "an item chosen", "page \"Dados da Nota\"", 'C', ""},
    {"F_Entra", "an item chosen", "page \"Dados da Nota\"", 'S', "BitBtn10"},
    // The main window's menu title before its toolbar; the first of two toolbar buttons.
    {"F_Abertura", "main window", "(window)", 'S', "menu: &Sistema"},
    {"F_Abertura", "main window", "(window)", 'V', "SpeedButton1"},
    // The invoice page's own "&Confirma" disabled until "Lançar": the letter comes past it to the
    // receipt's, which writes without a question, and only brings the focus there.
    {"F_Entrad", "an item chosen", "page \"Dados da Nota\"", 'C', ""},
    // Pressed again from that "&Confirma", which now has the focus: still not pressed.
    {"F_Entrad", "an item chosen", "page \"Dados da Nota\" again", 'C', ""},
    // A disabled "&Imprimir" keeps no letter from the toolbar's "&Incluir".
    {"F_Funcionarios", "as opened", "page \"Dados Pessoais\"", 'I', "bt_inclui"},
    // "&En&trada" answers its last "&": Alt+T receives, Alt+E is "&Excluir"'s.
    {"F_Entradad", "a row of the last choice found", "(window)", 'T', "BitBtn11"},
    {"F_Entradad", "a row of the last choice found", "(window)", 'E', "BitBtn5"},
    {"F_Entrada", "a row of the last choice found", "(window)", 'T', "BitBtn11"},
    {"F_Entrada", "a row of the last choice found", "(window)", 'E', "BitBtn5"},
    // The first of two buttons with the letter in one part, neither writing unasked.
    {"F_PlconD", "as opened", "(window)", 'I', "bt_inclui"},
    // "Al&terar" of a quote consulted in either order window.
    {"F_Vendas", "a quote consulted", "(window)", 'T', "BitBtn4"},
    {"F_Vendasd", "a quote consulted", "(window)", 'T', "BitBtn4"},
    {"F_Extcon", "as opened", "(window)", 'S', "BitBtn2"},
};

// Where the exit of the box a letter leaves enables or disables a button, or asks in a panel of the
// window's own, the letter presses the button the window shows once the box is left: the box typed
// into (by its name) stands for the part.
const Expected kAfterExit[] = {
    // "Qtde" of a new item enables "&Confirma" as it is left: Alt+C confirms the item, and never
    // asks to cancel the quote ("&Cancelar", the only enabled C before the exit).
    {"F_Vendas", "an item started", "RealEdit1 typed", 'C', "BitBtn13"},
    // A discount over the limit opens the supervisor's panel with its password focused: nothing is
    // pressed behind the panel.
    {"F_Vendas", "an item reopened", "RealEdit13 typed", 'L', ""},
    {"F_Vendas", "an item started", "RealEdit13 typed", 'C', ""},
    // "Qtde Entrada:" of the product receipt: Alt+C receives the item typed, never settling the order.
    {"F_Entra", "an item chosen", "RealEdit1 typed", 'C', "BitBtn6"},
    // The slab number's exit enters the next slab typed and readies the box for the one after:
    // no refusal, so Alt+G then presses "&Gravar", as a click does.
    {"F_Vendasd", "a quote altered", "Edit10 typed", 'G', "BitBtn2"},
};

// Where the focus is once the letter pressed its button: "Al&terar" puts it in the first box it
// enables that takes what is typed (the product order keeps a registered customer's name, read
// only, and the seller comes next; the slab order's name takes it), never on the button the focus
// would pass to.
struct FocusAfter {
    const char* window;
    const char* state;
    const char* container;
    char letter;
    const char* focus;
};
const FocusAfter kFocusAfter[] = {
    {"F_Vendas", "a quote consulted", "(window)", 'T', "DBLookupComboBox1"},
    {"F_Vendasd", "a quote consulted", "(window)", 'T', "Edit2"},
};

QString outcomeKey(const QString& window, const QString& state, const QString& container, QChar letter) {
    return window + QLatin1Char('|') + state + QLatin1Char('|') + container + QLatin1Char('|') + letter;
}

class AltLettersWalk : public ProgramFixture {
protected:
    AltLettersWalk() {
        addShopRows();
        addPurchaseOrders();
        execAll({"INSERT INTO MOVIMENTO1 (I_VENDAS, N_VENDAS, TIPO, DESCRICAO, TIPO_ITEM, QTDE, TOTAL_VISTA, AMBIENTE, UM, "
                 "PR_CUSTO) VALUES (2, 1, '2', 'COLOCAÇÃO DE PIA', '4', 3, 300, 'COZINHA', 'UN', 40)",
                 "INSERT INTO TERCERIZADO (CODIGO, NOME) VALUES (1, 'ZECA COLOCADOR')",
                 "UPDATE CONTASR SET HIST_PGTO = '0'", "UPDATE PARAM SET ENTREGA = '0'",
                 // Bills paid in part, which a settlement window offers to reverse.
                 "UPDATE CONTASP SET CREDI = 10",
                 // A purchase quote of each kind, which the purchase windows' search lists first.
                 "INSERT INTO ENTRADA (CODIGO, COD_FOR, FORNECEDOR, DATA_ENTRADA, DATA_MOVIMENTO, TIPO) "
                 "VALUES (3, 1, 'PEDREIRA SUL', 'TODAY', 'TODAY', '1')",
                 "INSERT INTO ENTRADA (CODIGO, COD_FOR, FORNECEDOR, DATA_ENTRADA, DATA_MOVIMENTO, TIPO, ID) "
                 "VALUES (4, 2, 'MARMORARIA NORTE', 'TODAY', 'TODAY', '1', '1')"});
        addQuotes();
        for (int n = kFirstFreeSlab; n < kFirstFreeSlab + kFreeSlabs; ++n)
            exec(QStringLiteral("INSERT INTO CHAPA (CODIGO, NUMERO, DESCRICAO, COMP, ALTURA, QTDE_M2, VL_VENDA, VL_CUSTO, MOEDA, "
                                "CODPRO, NLOTE, STATUS) VALUES (:P1, :P2, 'CHAPA', 2, 1.5, 3, 100, 50, 'Real', 1, 77, '0')"),
                 {n, QStringLiteral("%1").arg(n, 9, 10, QLatin1Char('0'))});
        window->Qy_Param().close();
        window->Qy_Param().open();
    }

    // A quote of the order window consulted: its "&Consultar", the search closed at once on the
    // last quote it lists, which the window loads.
    bool consultQuote(QDialog& w) {
        QAbstractButton* consult = commandCaptioned(w, QStringLiteral("Consultar"));
        if (!consult)
            return false;
        walks_.expect([](QDialog&) {});
        testsupport::click(consult);
        walks_.forget();
        QAbstractButton* alter = w.findChild<QAbstractButton*>(QStringLiteral("BitBtn4"));
        return w.isVisible() && alter && alter->isEnabled();
    }
    State quoteConsulted() {
        return {QStringLiteral("a quote consulted"), [this](QDialog& w) { return consultQuote(w); }};
    }
    // The quote consulted, then "Al&terar" clicked: the slab order's slab number takes the next slab.
    State quoteAltered() {
        return {QStringLiteral("a quote altered"), [this](QDialog& w) {
                    return consultQuote(w) && clickCommand(w, QStringLiteral("Alterar")) &&
                           !w.findChild<QAbstractButton*>(QStringLiteral("BitBtn4"))->isEnabled();
                }};
    }

    // A row found by the window's "Pesquisa": the first row its search lists, chosen with Enter; a
    // search that lists by a choice (quotes, orders) lists the first choice with rows, or the last.
    State rowFound(bool lastChoice) {
        return {lastChoice ? QStringLiteral("a row of the last choice found") : QStringLiteral("a row found"),
                [this, lastChoice](QDialog& w) {
                    QAbstractButton* search = commandCaptioned(w, QStringLiteral("Pesquisa"));
                    if (!search)
                        return false;
                    bool chosen = false;
                    walks_.expect([&chosen, lastChoice](QDialog& found) {
                        QList<QRadioButton*> choices = found.findChildren<QRadioButton*>();
                        if (lastChoice)
                            std::reverse(choices.begin(), choices.end());
                        ui::DbGrid* list = lastChoice ? nullptr : listWithRows(found);
                        for (QRadioButton* choice : choices)
                            if (!list && choice->isVisible() && choice->isEnabled()) {
                                testsupport::click(choice);
                                list = listWithRows(found);
                            }
                        if (!list)
                            return;
                        testsupport::focus(list);
                        list->setCurrentIndex(list->model()->index(0, 0));
                        testsupport::pressKey(list, Qt::Key_Return);
                        chosen = true;
                    });
                    testsupport::click(search);
                    walks_.forget();
                    return chosen && w.isVisible();
                }};
    }

    // The product order with a new quote for a customer and a seller, and an item started by
    // "Inc&luir" on the first granite, its room typed: "Qtde" is to be typed, "&Confirma" not enabled
    // until it is left.
    State itemStarted() {
        return {QStringLiteral("an item started"), [this](QDialog& w) { return startItem(w); }};
    }

    bool startItem(QDialog& w) {
        auto typable = [&w](const char* name) {
            auto* box = w.findChild<QWidget*>(QString::fromLatin1(name));
            return box && takesFocus(box, &w) ? box : nullptr;
        };
        QAbstractButton* start = commandCaptioned(w, QStringLiteral("Novo"));
        if (!start)
            return false;
        walks_.expect([](QDialog& customers) {   // the first customer found is the choice
            if (auto* name = customers.findChild<QLineEdit*>(QStringLiteral("Edit1")))
                testsupport::typeText(name, QStringLiteral("ANA"));
        });
        testsupport::click(start);
        walks_.forget();
        // Leaving the box the customer left the focus in shows the work's address, whose "Fechar"
        // brings the focus to the seller.
        QWidget* seller = typable("DBLookupComboBox1");
        if (!seller || (!focusOn(seller) && !(clickCommand(w, QStringLiteral("Fechar")) && QApplication::focusWidget() == seller)))
            return false;
        testsupport::typeText(seller, QStringLiteral("F"));   // the first seller whose name starts with it
        walks_.expect([](QDialog& products) {   // the first granite found is the choice
            auto* all = products.findChild<QAbstractButton*>(QStringLiteral("RadioButton4"));
            auto* description = products.findChild<QLineEdit*>(QStringLiteral("Edit3"));
            if (all && description) {
                testsupport::click(all);
                testsupport::typeText(description, QStringLiteral("GRANITO"));
            }
        });
        const bool included = clickCommand(w, QStringLiteral("Incluir"));
        walks_.forget();
        QWidget* room = typable("Edit15");
        if (!included || !room || !typable("RealEdit1"))
            return false;
        testsupport::replaceText(room, QStringLiteral("COZINHA"));
        return true;
    }

    // The product order with an item confirmed, chosen again in the list and reopened by its
    // "&Alterar": "Qtde" and the item's other number boxes are typed into again, as a clerk
    // corrects a quantity.
    State itemReopened() {
        return {QStringLiteral("an item reopened"), [this](QDialog& w) {
                    auto typable = [&w](const char* name) {
                        auto* box = w.findChild<QWidget*>(QString::fromLatin1(name));
                        return box && takesFocus(box, &w) ? box : nullptr;
                    };
                    if (!startItem(w))
                        return false;
                    QWidget* quantity = typable("RealEdit1");
                    testsupport::replaceText(quantity, QStringLiteral("2"));
                    testsupport::pressKey(quantity, Qt::Key_Tab);   // leaving it works out the item's total
                    return clickCommand(w, QStringLiteral("Confirma")) && chooseItem(w, QStringLiteral("DBGrid1")) &&
                           clickCommand(w, QStringLiteral("Alterar")) && typable("RealEdit1");
                }};
    }

    using Opener = std::function<void(std::function<void(QDialog&)>)>;

    // Walks the window the path opens in each of its states, then from inside each panel a button
    // shows in them; a letter that closes the window (its "&Sair") opens it again for the letters
    // still to press.
    void walkEntry(const QString& path, const QString& windowClass, const Opener& open) {
        std::vector<State> states = statesOf(windowClass);
        states.push_back(rowFound(false));
        states.push_back(rowFound(true));
        if (windowClass == QLatin1String("TF_Vendas")) {
            states.push_back(itemStarted());
            states.push_back(itemReopened());
        }
        if (windowClass == QLatin1String("TF_Vendas") || windowClass == QLatin1String("TF_Vendasd")) {
            states.push_back(quoteConsulted());
            states.push_back(quoteAltered());
        }
        std::vector<State> panels;
        QSet<QString> panelsFound;
        for (const State& state : states) {
            if (!walkState(state, path, open))
                return;   // the entry opens no window
            if (progress_.entered)
                panelsShownFrom(state, open, panelsFound, panels);
        }
        for (const State& panel : panels)
            walkState(panel, path, open);
    }

    // False when the entry opens no window.
    bool walkState(const State& state, const QString& path, const Opener& open) {
        progress_ = {};
        for (int opening = 0; opening < 100 && !progress_.done; ++opening) {
            bool opened = false;
            open([&](QDialog& w) {
                opened = true;
                walkWindow(w, state, path);
            });
            if (!opened)
                return false;
            if (!progress_.entered)
                break;    // the window has no such state
        }
        return true;
    }

    // The panels the window's commands show from the state, each walked once: every command is
    // given in turn, as a user gives it (questions answered No, windows it opens walked and closed),
    // the window opened again after a command that changed it; a panel a command showed is a state
    // to walk from.
    void panelsShownFrom(const State& state, const Opener& open, QSet<QString>& found, std::vector<State>& panels) {
        QSet<QString> tried;
        bool again = true;
        for (int opening = 0; opening < 100 && again; ++opening) {
            again = false;
            open([&](QDialog& w) {
                state_ = state.name;
                if (!state.enter(w) || !w.isVisible())
                    return;
                testsupport::settle();
                for (;;) {
                    std::optional<Command> next;
                    for (const Command& c : commandsOf(&w))
                        if (!next && !tried.contains(c.key))
                            next = c;
                    if (!next)
                        return;
                    tried << next->key;
                    QStringList hidden;
                    for (QWidget* p : hiddenPanels(&w))
                        hidden << keyOf(&w, p);
                    const QString before = stateOf(&w);
                    next->give();
                    testsupport::settle();
                    if (!w.isVisible()) {
                        again = true;
                        return;
                    }
                    for (const QString& panel : hidden) {
                        QWidget* p = byKey(&w, panel);
                        const QString key = w.objectName() + QLatin1Char('|') + panel;
                        if (p && p->isVisible() && !found.contains(key) && !oneControlPerContainer(&w, p).isEmpty()) {
                            found << key;
                            panels.push_back(panelState(state, next->key, next->name, panel));
                        }
                    }
                    if (stateOf(&w) != before) {
                        again = true;   // the next command from the state as it was
                        return;
                    }
                }
            });
        }
    }

    // The state, then the command given, walked from inside the panel it shows.
    State panelState(const State& base, const QString& command, const QString& commandName, const QString& panel) {
        return {QStringLiteral("%1, then %2 shows %3").arg(base.name, commandName, panel),
                [this, base, command, panel](QDialog& w) {
                    if (!base.enter(w) || !w.isVisible())
                        return false;
                    testsupport::settle();
                    std::optional<Command> given;
                    for (const Command& c : commandsOf(&w))
                        if (c.key == command)
                            given = c;
                    if (!given)
                        return false;
                    given->give();
                    testsupport::settle();
                    QWidget* p = byKey(&w, panel);
                    if (!w.isVisible() || !p || !p->isVisible())
                        return false;
                    notePanelWalked(w, p);
                    return true;
                },
                [panel](QDialog& w) { return byKey(&w, panel); }};
    }

    void walkWindow(QDialog& w, const State& state, const QString& path) {
        state_ = state.name;
        progress_.entered = state.enter(w);
        if (!progress_.entered || !w.isVisible())
            return;
        testsupport::settle();
        const QString before = stateOf(&w);
        QWidget* panel = state.panel ? state.panel(w) : nullptr;
        const QList<QPointer<QWidget>> controls = oneControlPerContainer(&w, panel);
        const QList<QPointer<QWidget>> boxes = numberBoxes(&w, panel);
        const QList<QChar> letters = lettersOf(&w);
        // One control of each container, each letter twice; then each number box, a number typed
        // into it before each letter.
        for (; progress_.container < controls.size() + boxes.size(); ++progress_.container, progress_.letter = 0) {
            const bool typed = progress_.container >= controls.size();
            for (; progress_.letter < letters.size(); ++progress_.letter) {
                if (!w.isVisible())
                    return;
                QPointer<QWidget> control = typed ? boxes[progress_.container - controls.size()] : controls[progress_.container];
                if (control)
                    testsupport::bringIntoView(control);   // its page turned, as a user turns it
                if (!control || !(typed ? typable(control, &w) : takesFocus(control, &w))) {
                    if (typed && stateOf(&w) != before)
                        return;   // a letter before took the box away: the state as it was, the window opened again
                    break;
                }
                if (!focusOn(control))
                    break;
                const QString where =
                    QStringLiteral("%1 [%2] from %3 in %4").arg(path, state.name, nameOf(control), containerName(control));
                if (typed) {
                    // A number typed and the letter pressed from the box: the window goes on as the
                    // letter left it, unless it closed.
                    typeAndPress(w, control, letters[progress_.letter], where);
                    if (!w.isVisible()) {
                        ++progress_.letter;
                        return;
                    }
                    continue;
                }
                press(w, control, letters[progress_.letter], where);
                if (!w.isVisible() || stateOf(&w) != before) {
                    // The letter closed the window or changed its state (an entry started, a panel
                    // shown): the next letter from the state as it was, the window opened again.
                    ++progress_.letter;
                    return;
                }
            }
        }
        progress_.done = true;
    }

    // A number typed into the box, then the letter pressed from it once.
    void typeAndPress(QDialog& w, QWidget* box, QChar letter, const QString& where) {
        const QString typed = isNumberedText(box) ? QStringLiteral("%1").arg(kFirstFreeSlab + nextSlab_++ % kFreeSlabs, 9, 10, QLatin1Char('0'))
                                                  : kTypedNumber;
        testsupport::replaceText(box, typed);
        testsupport::settle();
        if (!w.isVisible() || QApplication::focusWidget() != box)
            return;
        ++typedPresses_;
        pressOnce(w, box, letter, QStringLiteral("%1, %2 typed").arg(where, typed), keyOf(&w, box) + QStringLiteral(" typed"));
    }

    // The letter pressed twice in a row, as a clerk presses it again: the second time from where
    // the first left the focus.
    void press(QDialog& w, QWidget* control, QChar letter, const QString& where) {
        const QString container = containerName(control);
        pressOnce(w, control, letter, where, container);
        if (!w.isVisible())
            return;
        if (QApplication::activeWindow() != &w) {
            w.activateWindow();
            (void)QTest::qWaitForWindowActive(&w, 1000);
        }
        QWidget* now = QApplication::focusWidget();
        QWidget* from = now && now->window() == &w ? now : &w;
        pressOnce(w, from, letter, QStringLiteral("%1, again from %2").arg(where, nameOf(from)), container + QStringLiteral(" again"));
    }

    void pressOnce(QDialog& w, QWidget* control, QChar letter, const QString& where, const QString& container) {
        ++presses_;
        QWidget* own = ownContainer(control);
        const Expectation expected = expectationOf(control, letter);
        int carrying = 0;
        for (QAbstractButton* b : buttonsOf(&w))
            carrying += letterOf(b->text()) == letter ? 1 : 0;
        const bool menuTitle = ui::AltLetters::resolve(control, letter).kind == ui::AltLetters::Answer::OpensMenu;
        const QPointer<QWidget> focusBefore = QApplication::focusWidget();
        // A control shown since the letter was shown by the exit of the box it left (a panel), or by
        // what the button did.
        QSet<const QWidget*> shownBefore;
        for (const QWidget* c : w.findChildren<QWidget*>())
            if (c->isVisible())
                shownBefore << c;
        const auto shownByTheLetter = [&shownBefore, &w](const QWidget* c) {
            return c && c->window() == &w && !shownBefore.contains(c);
        };

        QList<QPointer<QAbstractButton>> pressed;
        QObject context;
        for (QAbstractButton* b : buttonsOf(&w))
            QObject::connect(b, &QAbstractButton::clicked, &context, [&pressed, b] { pressed << b; });
        // The control a button's letter leaves, as a click on the button leaves it: not the button
        // itself, nor the window when nothing has the focus.
        QWidget* left = control == &w || qobject_cast<QAbstractButton*>(control) ? nullptr : control;
        // The button the letter lands on is the rule's as the window stands once the box is left:
        // worked out as the button is pressed, or after the letter where none was.
        const QPointer<QWidget> from(control);
        std::optional<Expectation> atPress;
        LeaveWatch leaving(left, buttonsOf(&w), [&] {
            if (from)
                atPress = expectationOf(from, letter);
        });
        walks_.opened.clear();
        answers_.shown.clear();
        watch_.reset();
        testsupport::pressAltLetter(control, letter);
        QString menu;
        while (QWidget* popup = QApplication::activePopupWidget()) {
            menu = popup->windowTitle().isEmpty() ? nameOf(popup) : popup->windowTitle();
            if (auto* m = qobject_cast<QMenu*>(popup))
                menu = m->title();
            popup->close();
            testsupport::settle();
        }
        const QStringList written = watch_.written();

        const QString trace = QStringLiteral("%1: Alt+%2 pressed %3; menu %4; windows %5; messages %6; written %7")
                                  .arg(where, QString(letter), pressed.isEmpty() ? QStringLiteral("nothing") : nameOf(pressed.first()),
                                       menu, walks_.opened.join(QLatin1Char(',')), answers_.shown.join(QStringLiteral(" / ")),
                                       written.join(QLatin1Char(',')));
        QAbstractButton* first = pressed.isEmpty() ? nullptr : pressed.first().data();
        outcomes_.insert(outcomeKey(w.objectName(), state_, container, letter),
                         first ? first->objectName() : menu.isEmpty() ? QString() : QStringLiteral("menu: ") + menu);
        focusAfter_.insert(outcomeKey(w.objectName(), state_, container, letter),
                           QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
        for (const QPointer<QAbstractButton>& b : pressed) {
            EXPECT_FALSE(b && ui::keys::writesUnasked(b) && expected.shown > 1)
                << "a letter pressed a button that writes without a question where the window shows another control with "
                   "the letter: "
                << trace.toStdString();
        }
        // A letter presses a button as a click does: the control that held the focus is left first
        // (its exit runs) where a click on the button takes the focus, and kept where it does not.
        for (const LeaveWatch::Press& p : leaving.presses) {
            if (!p.button || !left || p.button == left)
                continue;
            if (p.button->focusPolicy() & Qt::ClickFocus) {
                EXPECT_TRUE(p.controlLeft) << "a letter pressed " << nameOf(p.button).toStdString() << " before " << nameOf(left).toStdString()
                                           << " was left, its exit not run: " << trace.toStdString();
                EXPECT_FALSE(p.asked) << "a letter pressed " << nameOf(p.button).toStdString() << " after the exit of "
                                      << nameOf(left).toStdString() << " asked the user something: " << trace.toStdString();
                EXPECT_FALSE(shownByTheLetter(p.focus))
                    << "a letter pressed " << nameOf(p.button).toStdString() << " behind " << nameOf(p.focus).toStdString()
                    << ", which the exit of " << nameOf(left).toStdString() << " showed with the focus in it: " << trace.toStdString();
            } else {
                EXPECT_FALSE(p.controlLeft) << "a letter left " << nameOf(left).toStdString() << ", which a click on "
                                            << nameOf(p.button).toStdString() << " keeps: " << trace.toStdString();
            }
        }
        // Where the control's exit, run by the letter leaving it, refused the value (the focus back
        // in it), asked the user something (its box takes the click) or showed a panel that took the
        // focus (a question of the window's own), no button is pressed.
        QWidget* focusNow = QApplication::focusWidget();
        // The exit says whether the focus back in the box is its refusal: a box it readied for the
        // next entry refused nothing.
        const bool keptByExit = left && leaving.left &&
                                ((focusNow == left && !ui::readiedByExit(left)) || leaving.askedSinceLeft() ||
                                 shownByTheLetter(focusNow));
        if (keptByExit && pressed.isEmpty())
            ++refusedByExit_;
        // Otherwise the letter presses the button the rule finds as the window then stands.
        const Expectation landed = atPress ? *atPress : from && w.isVisible() ? expectationOf(from, letter) : Expectation{};
        if (!menuTitle && expected.answering.isEmpty()) {
            // No enabled control carries the letter: nothing happens and the focus stays.
            EXPECT_EQ(first, nullptr) << trace.toStdString();
            if (focusBefore && w.isVisible()) {
                EXPECT_EQ(QApplication::focusWidget(), focusBefore.data()) << "the focus moved: " << trace.toStdString();
            }
        } else if (!menuTitle) {
            const Carrier& answer = expected.answering.first();
            const bool unasked = ui::keys::writesUnasked(answer.control) && expected.shown > 1;
            if (unasked) {
                EXPECT_EQ(first, nullptr) << "a button that writes without a question was pressed: " << trace.toStdString();
                bool focused = false;
                for (const Carrier& c : expected.answering)
                    focused = focused || (c.stand && QApplication::focusWidget() == c.stand);
                EXPECT_TRUE(focused || keptByExit || !w.isVisible()) << "the letter was lost: " << trace.toStdString();
            } else if (qobject_cast<QAbstractButton*>(answer.control)) {
                const QWidget* landsOn = landed.answering.isEmpty() ? nullptr : landed.answering.first().control.data();
                if (!qobject_cast<const QAbstractButton*>(landsOn) || (ui::keys::writesUnasked(landsOn) && landed.shown > 1))
                    landsOn = nullptr;   // none there, a caption, or a button the letter only brings the focus to
                if (!(first == nullptr && keptByExit)) {
                    EXPECT_EQ(first, landsOn) << "the letter did not press " << nameOf(landsOn).toStdString()
                                              << ", its button once the box was left: " << trace.toStdString();
                }
                if (first && first != answer.control)
                    ++changedByExit_;
            } else if (w.isVisible() && !keptByExit) {
                EXPECT_EQ(QApplication::focusWidget(), answer.stand.data()) << trace.toStdString();
            }
            if (expected.answering.size() > 1) {
                QStringList captions;
                for (const Carrier& c : expected.answering)
                    captions << nameOf(c.control);
                const QString does = unasked ? QStringLiteral("brings the focus to %1 (it writes without a question)").arg(nameOf(answer.control))
                                             : QStringLiteral("presses %1").arg(nameOf(answer.control));
                pairs_.insert(QStringLiteral("%1, %2, Alt+%3: %4").arg(w.objectName(), containerName(control), QString(letter),
                                                                        captions.join(QStringLiteral(" and "))),
                              does);
            } else if (expected.pastDisabled) {
                past_.insert(QStringLiteral("%1, %2, Alt+%3").arg(w.objectName(), containerName(control), QString(letter)),
                             QStringLiteral("%1 %2").arg(unasked ? QStringLiteral("brings the focus to") : QStringLiteral("presses"),
                                                         nameOf(answer.control)));
            }
        }
        if (!written.isEmpty()) {
            const bool byOwn = first && (own == &w ? true : own->isAncestorOf(first));
            const bool onlyOne = first && carrying == 1;
            EXPECT_TRUE(byOwn || onlyOne) << "a row was written by a letter from another container: " << trace.toStdString();
        }
    }

    // A window a letter or a command opened, walked over as many of its openings as it takes: from
    // one control of each container each letter, then from inside each panel its commands show; a
    // letter or a command that closes it leaves the rest to its next opening. The windows it opens
    // in turn are closed at once.
    void walkOpened(QDialog& w) {
        OpenedProgress& progress = openedProgress_[w.objectName()];
        if (nesting_ || progress.done)
            return;
        if (!walkedOpened_.contains(w.objectName()))
            walkedOpened_ << w.objectName();
        nesting_ = true;
        const QString outer = state_;
        state_ = QStringLiteral("opened by a letter");
        const QStringList opened = walks_.opened;
        const QList<QPointer<QWidget>> controls = oneControlPerContainer(&w);
        const QList<QPointer<QWidget>> boxes = numberBoxes(&w);
        const QList<QChar> letters = lettersOf(&w);
        for (; progress.container < controls.size() + boxes.size() && w.isVisible(); ++progress.container, progress.letter = 0) {
            const bool typed = progress.container >= controls.size();
            for (; progress.letter < letters.size() && w.isVisible(); ++progress.letter) {
                const QPointer<QWidget> control = typed ? boxes[progress.container - controls.size()] : controls[progress.container];
                if (control)
                    testsupport::bringIntoView(control);
                if (!control || !(typed ? typable(control, &w) : takesFocus(control, &w)) || !focusOn(control))
                    break;
                const QString where =
                    QStringLiteral("%1 (opened by a letter) from %2 in %3").arg(w.objectName(), nameOf(control), containerName(control));
                if (typed)
                    typeAndPress(w, control, letters[progress.letter], where);
                else
                    press(w, control, letters[progress.letter], where);
            }
        }
        if (w.isVisible())
            walkPanelsInPlace(w, progress.tried);
        progress.done = w.isVisible();
        walks_.opened = opened;
        state_ = outer;
        nesting_ = false;
    }

    // The panels the commands of a window opened by another show: each command given in turn
    // while the window holds a hidden panel, and each panel it shows walked from inside at once.
    void walkPanelsInPlace(QDialog& w, QSet<QString>& tried) {
        while (w.isVisible()) {
            QList<QPointer<QWidget>> hidden;
            for (QWidget* p : hiddenPanels(&w))
                hidden << p;
            std::optional<Command> next;
            for (const Command& c : commandsOf(&w))
                if (!next && !tried.contains(c.key))
                    next = c;
            if (hidden.isEmpty() || !next)
                return;
            tried << next->key;
            next->give();
            testsupport::settle();
            for (const QPointer<QWidget>& p : hidden) {
                if (!w.isVisible() || !p || !p->isVisible())
                    continue;
                notePanelWalked(w, p);
                const QString outer = state_;
                state_ = QStringLiteral("opened by a letter, then %1 shows %2").arg(next->name, keyOf(&w, p));
                for (const QPointer<QWidget>& control : oneControlPerContainer(&w, p))
                    for (const QChar letter : lettersOf(&w)) {
                        if (!w.isVisible() || !control || !p->isVisible())
                            break;
                        testsupport::bringIntoView(control);
                        if (!takesFocus(control, &w) || !focusOn(control))
                            break;
                        press(w, control, letter, QStringLiteral("%1 (%2) from %3 in %4")
                                                      .arg(w.objectName(), state_, nameOf(control), containerName(control)));
                    }
                state_ = outer;
            }
        }
    }

    void notePanelWalked(QDialog& w, QWidget* panel) {
        panelsWalked_ << w.objectName() + QLatin1Char('|') + keyOf(&w, panel);
        for (const QWidget* c : panel->findChildren<QWidget*>())
            if (!c->objectName().isEmpty())
                walkedInside_ << w.objectName() + QLatin1Char('|') + c->objectName();
    }

    // The window's menu entry chosen as a user chooses it.
    std::function<void(std::function<void(QDialog&)>)> byMenu(const QString& path) {
        return [this, path](std::function<void(QDialog&)> step) {
            walks_.expect(std::move(step));
            chooseFromEventLoop(path, answers_, walks_);
            walks_.forget();
        };
    }

    void report() {
        std::cout << "Letters two enabled buttons of one container share (" << pairs_.size() << "):\n";
        for (auto it = pairs_.cbegin(); it != pairs_.cend(); ++it)
            std::cout << "  " << it.key().toStdString() << " -> " << it.value().toStdString() << "\n";
        std::cout << "Letters answered past a part whose own button with them is disabled (" << past_.size() << "):\n";
        for (auto it = past_.cbegin(); it != past_.cend(); ++it)
            std::cout << "  " << it.key().toStdString() << " -> " << it.value().toStdString() << "\n";
    }

    struct Progress {
        int container = 0;
        int letter = 0;
        bool entered = false;
        bool done = false;
    } progress_;
    WriteWatch watch_{t};
    NoAnswers answers_;
    StepHost walks_;
    QMap<QString, QString> pairs_;
    QMap<QString, QString> past_;   // letters answered from outside the part whose button is disabled
    QMap<QString, QString> outcomes_;   // by outcomeKey: the button the letter pressed there, last time
    QMap<QString, QString> focusAfter_;   // by outcomeKey: the control the letter left the focus on, last time
    int nextSlab_ = 0;                    // the free slabs typed so far
    QSet<QString> panelsWalked_;        // window|panel: the panels shown by a command, walked from inside
    QSet<QString> walkedInside_;        // window|control: the controls of those panels
    QString state_;
    QStringList walkedOpened_;
    struct OpenedProgress {
        int container = 0;
        int letter = 0;
        QSet<QString> tried;   // the commands given in search of its panels
        bool done = false;
    };
    QMap<QString, OpenedProgress> openedProgress_;   // by the window's name
    bool nesting_ = false;
    int presses_ = 0;
    int typedPresses_ = 0;    // letters pressed from a number box with a number typed into it
    int refusedByExit_ = 0;   // letters whose button the exit of the control they left kept from being pressed
    int changedByExit_ = 0;   // letters that pressed another button than the one they found before the exit
};

TEST_F(AltLettersWalk, EveryLetterOfEveryWindowFromEveryPanelPressesItsOwnButton) {
    QElapsedTimer clock;
    clock.start();
    walks_.setOnOther([this](QDialog& opened) { walkOpened(opened); });
    for (const shell::MainMenuEntry& entry : windowEntries()) {
        const QString windowClass = entry.action == shell::EntryAction::ProductionOrder ? QStringLiteral("(production order)")
                                                                                      : QString::fromUtf8(entry.window);
        SCOPED_TRACE(entry.path);
        walkEntry(QString::fromUtf8(entry.path), windowClass, byMenu(QString::fromUtf8(entry.path)));
    }
    // The goods receipts, from their purchase windows on an order found by "&Pesquisa".
    for (const char* entry : {"Rotina Diária|Pedido de Compras - Chapas", "Rotina Diária|Pedido de Compras - Produtos"}) {
        SCOPED_TRACE(entry);
        const QString receipt = QString::fromLatin1(QByteArray(entry).endsWith("Chapas") ? "TF_Entrad" : "TF_Entra");
        walkEntry(QString::fromUtf8(entry) + QStringLiteral(" > Entrada"), receipt, [this, entry](std::function<void(QDialog&)> step) {
            walks_.expect([this, step](QDialog& purchase) {
                walks_.expect(chooseFirstOrder);
                testsupport::click(purchase.findChild<QAbstractButton*>(QStringLiteral("BitBtn8")));
                walks_.expect(step);
                testsupport::click(purchase.findChild<QAbstractButton*>(QStringLiteral("BitBtn11")));
            });
            chooseFromEventLoop(QString::fromUtf8(entry), answers_, walks_);
            walks_.forget();
        });
    }
    // The main window last: its menu titles and its toolbar, from the window itself.
    {
        SCOPED_TRACE("main window");
        ui::Messages::setHost(&answers_);
        ui::setModalHost(&walks_);
        TF_Abertura& main = *window;
        state_ = QStringLiteral("main window");
        for (const QChar letter : lettersOf(&main)) {
            testsupport::activate(&main);
            main.setFocus(Qt::OtherFocusReason);
            press(main, &main, letter, QStringLiteral("main window"));
            if (!main.isVisible()) {
                ADD_FAILURE() << "Alt+" << QString(letter).toStdString() << " closed the main window";
                break;
            }
        }
        ui::setModalHost(&scripted.modal());
        ui::Messages::setHost(&scripted.messages());
    }
    std::vector<Expected> expected(std::begin(kExpected), std::end(kExpected));
    expected.insert(expected.end(), std::begin(kAfterExit), std::end(kAfterExit));
    for (const Expected& e : expected) {
        const QString key = outcomeKey(QString::fromLatin1(e.window), QString::fromLatin1(e.state), QString::fromUtf8(e.container),
                                       QLatin1Char(e.letter));
        EXPECT_TRUE(outcomes_.contains(key)) << "never walked: " << key.toStdString();
        EXPECT_EQ(outcomes_.value(key), QString::fromUtf8(e.pressed)) << key.toStdString();
    }
    for (const FocusAfter& e : kFocusAfter) {
        const QString key = outcomeKey(QString::fromLatin1(e.window), QString::fromLatin1(e.state), QString::fromUtf8(e.container),
                                       QLatin1Char(e.letter));
        EXPECT_TRUE(focusAfter_.contains(key)) << "never walked: " << key.toStdString();
        EXPECT_EQ(focusAfter_.value(key), QString::fromLatin1(e.focus)) << "the focus after " << key.toStdString();
    }
    // The panels the clerk meets most, each known by a box of its own.
    for (const char* inside : {"F_Entrada|DBMemo1",          // the purchase's occurrences
                               "F_Recebimento|RealEdit10",   // the receivable's data ("Alterar Dados")
                               "F_Bpagar01|RealEdit4",       // the settlement's cheques
                               "F_Bpagar01|RealEdit6",       // the settlement's reversal
                               "frmPagarBaixa|gridCheques"}) // the newer settlement's cheques
        EXPECT_TRUE(walkedInside_.contains(QString::fromLatin1(inside))) << "never walked from inside the panel of " << inside;
    report();
    std::cout << "Panels a button shows, walked from inside (" << panelsWalked_.size() << "): "
              << QStringList(panelsWalked_.begin(), panelsWalked_.end()).join(QStringLiteral(", ")).toStdString() << "\n";
    std::cout << "Windows a letter opened, walked too: " << walkedOpened_.join(QStringLiteral(", ")).toStdString() << "\n";
    std::cout << "Alt letters walked: " << presses_ << " presses (" << typedPresses_ << " from a number box typed into; "
              << refusedByExit_ << " kept from their button by the exit of the box they left, " << changedByExit_
              << " pressing another button than before that exit) in " << clock.elapsed() / 1000
              << " s\n";
    EXPECT_GT(presses_, 1000);   // the walk reached the windows and their letters, not only the menu
}

} // namespace
} // namespace altwalk
} // namespace programtest
