#include "platform/ui/AltLetters.h"

#include "platform/ui/Form.h"
#include "platform/ui/KeyRules.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

namespace ui {

namespace {

QPointer<QAbstractButton> reaching;

// The letter or digit an Alt key chord names, upper case; null when it names none.
QChar letterOf(const QKeyEvent* key) {
    const int k = key->key();
    if ((k >= Qt::Key_0 && k <= Qt::Key_9) || (k >= Qt::Key_A && k <= Qt::Key_Z))
        return QChar(k);
    const QString text = key->text();
    return text.size() == 1 && text[0].isLetterOrNumber() ? text[0].toUpper() : QChar();
}

bool carries(const QString& caption, QChar letter) {
    return QKeySequence::mnemonic(caption) == QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(letter.unicode())));
}

// A control that answers the letter: a button, or a caption that leads to a box (the box stands
// for it in tab order and in being enabled).
struct Carrier {
    QWidget* control;   // the button or the caption
    QWidget* stand;     // the button, or the caption's box
};

QList<Carrier> carriersOf(QWidget* window, QChar letter) {
    QList<Carrier> out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window || !w->isVisible())
            continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && carries(b->text(), letter))
            out.append(Carrier{b, b});
        else if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy() && l->buddy()->isVisible() && carries(l->text(), letter))
            out.append(Carrier{l, l->buddy()});
    }
    return out;
}

// The window's controls in tab order.
QHash<const QWidget*, int> tabOrder(QWidget* window) {
    QHash<const QWidget*, int> order;
    int i = 0;
    for (QWidget* w = window->nextInFocusChain(); w && w != window && !order.contains(w); w = w->nextInFocusChain())
        order.insert(w, i++);
    return order;
}

// The title of the window's menu bar that carries the letter, and its bar.
std::pair<QMenuBar*, QAction*> menuTitle(QWidget* window, QChar letter) {
    for (QMenuBar* bar : window->findChildren<QMenuBar*>())
        if (bar->window() == window && bar->isVisible())
            for (QAction* title : bar->actions())
                if (title->isVisible() && title->isEnabled() && title->menu() && carries(title->text(), letter))
                    return {bar, title};
    return {nullptr, nullptr};
}

void leaveFor(QWidget* control, QAbstractButton* button) {
    QWidget* window = control->window();
    QPointer<QWidget> box = control;
    reaching = button;
    window->setFocus(Qt::ShortcutFocusReason);   // the box's exit runs
    reaching = nullptr;
    if (button->isEnabled() && button->isVisible()) {
        if (button->focusPolicy() != Qt::NoFocus)
            button->setFocus(Qt::ShortcutFocusReason);
        button->click();
        return;
    }
    // Nothing to press: the user stays where he was, unless the exit sent him elsewhere.
    if (box && QApplication::focusWidget() == window)
        box->setFocus(Qt::OtherFocusReason);
}

void answer(QWidget* focus, const AltLetters::Answer& a) {
    switch (a.kind) {
    case AltLetters::Answer::Nothing:
        return;
    case AltLetters::Answer::OpensMenu:
        if (auto* bar = qobject_cast<QMenuBar*>(a.control.data()); bar && a.menu)
            bar->setActiveAction(a.menu);
        return;
    case AltLetters::Answer::Presses:
        if (auto* b = qobject_cast<QAbstractButton*>(a.control.data()))
            b->click();
        return;
    case AltLetters::Answer::Focuses:
        if (a.control)
            a.control->setFocus(Qt::ShortcutFocusReason);
        return;
    case AltLetters::Answer::Leaves:
        if (auto* b = qobject_cast<QAbstractButton*>(a.control.data()); b && focus && focus != focus->window())
            leaveFor(focus, b);
        return;
    }
}

// Whether the key is an Alt letter the rule answers in a window of the system; the window then.
QWidget* altLetterWindow(QObject* watched, const QKeyEvent* key) {
    auto* control = qobject_cast<QWidget*>(watched);
    if (!control)
        return nullptr;
    QWidget* focus = QApplication::focusWidget();
    // Only the focused control's own event (or the window's, when nothing has the focus), not the
    // copies that travel up to its parents.
    if (focus ? control != focus : !control->isWindow())
        return nullptr;
    auto* window = qobject_cast<Form*>(control->window());
    if (!window)
        return nullptr;
    const Qt::KeyboardModifiers mods = key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (mods != Qt::AltModifier || letterOf(key).isNull())
        return nullptr;
    return window;
}

class AltLettersFilter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (!altLetterWindow(watched, key))
            return false;
        if (event->type() == QEvent::ShortcutOverride) {
            // The letter is the rule's: no shortcut of Qt's own (a button's, a caption's, a menu
            // title's) takes it first. The key then comes to the control, and here.
            event->accept();
            return true;
        }
        auto* control = static_cast<QWidget*>(watched);
        answer(control, AltLetters::resolve(control, letterOf(key)));
        return true;   // typed into nothing
    }
};

} // namespace

void AltLetters::install() {
    static AltLettersFilter* filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new AltLettersFilter;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
}

QAbstractButton* AltLetters::buttonBeingReached() { return reaching.data(); }

namespace {

// The carriers of the innermost container holding the focus that shows any, in tab order.
QList<Carrier> owningCarriers(QWidget* focus, QChar letter) {
    QWidget* window = focus->window();
    const QList<Carrier> all = carriersOf(window, letter);
    QList<Carrier> here;
    for (QWidget* container = focus == window ? window : focus->parentWidget(); container && here.isEmpty();
         container = container == window ? nullptr : container->parentWidget())
        for (const Carrier& c : all)
            if (container->isAncestorOf(c.control))
                here.append(c);
    const QHash<const QWidget*, int> order = tabOrder(window);
    std::stable_sort(here.begin(), here.end(),
                     [&order](const Carrier& x, const Carrier& y) { return order.value(x.stand, -1) < order.value(y.stand, -1); });
    return here;
}

} // namespace

QList<QWidget*> AltLetters::owners(QWidget* focus, QChar letter) {
    QList<QWidget*> out;
    if (focus)
        for (const Carrier& c : owningCarriers(focus, letter.toUpper()))
            out.append(c.control);
    return out;
}

AltLetters::Answer AltLetters::resolve(QWidget* focus, QChar letter) {
    Answer a;
    if (!focus)
        return a;
    letter = letter.toUpper();
    if (const auto [bar, title] = menuTitle(focus->window(), letter); title) {
        a.kind = Answer::OpensMenu;
        a.control = bar;
        a.menu = title;
        return a;
    }
    const QList<Carrier> here = owningCarriers(focus, letter);
    QList<Carrier> enabled;
    for (const Carrier& c : here)
        if (c.stand->isEnabled())
            enabled.append(c);
    if (enabled.isEmpty()) {
        // The first button not enabled yet: leaving the box may enable it.
        for (const Carrier& c : here)
            if (qobject_cast<QAbstractButton*>(c.control)) {
                a.kind = Answer::Leaves;
                a.control = c.control;
                return a;
            }
        return a;
    }
    const Carrier& first = enabled.first();
    if (enabled.size() > 1 && keys::writesUnasked(first.control)) {
        // A write without a question is never the letter's guess: the focus goes to the first of
        // them, and at the next press to the next one.
        a.kind = Answer::Focuses;
        a.control = first.stand;
        for (qsizetype i = 0; i < enabled.size(); ++i)
            if (enabled[i].stand == focus || enabled[i].stand->isAncestorOf(focus))
                a.control = enabled[(i + 1) % enabled.size()].stand;
        return a;
    }
    a.control = first.stand;
    a.kind = qobject_cast<QAbstractButton*>(first.control) ? Answer::Presses : Answer::Focuses;
    return a;
}

} // namespace ui
