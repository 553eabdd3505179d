#include "platform/ui/AltLetters.h"
#include "platform/ui/Messages.h"

#include "platform/ui/ExitHandler.h"
#include "platform/ui/Form.h"
#include "platform/ui/KeyRules.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QSet>
#include <QStyle>

#include <algorithm>

namespace ui {

namespace {

// A caption's letter may be any character shown that is not a blank: a letter, a digit, or a sign
// that is the whole caption ("&=").
bool isLetter(QChar c) { return c.isPrint() && !c.isSpace(); }

// The letter, digit or sign an Alt key chord names, upper case; null when it names none.
QChar letterOf(const QKeyEvent* key) {
    const int k = key->key();
    if ((k >= Qt::Key_0 && k <= Qt::Key_9) || (k >= Qt::Key_A && k <= Qt::Key_Z))
        return QChar(k);
    const QString text = key->text();
    return text.size() == 1 && isLetter(text[0]) ? text[0].toUpper() : QChar();
}

bool carries(const QString& caption, QChar letter) { return AltLetters::letterOf(caption) == letter; }

// A control that answers the letter: a button, or a caption that leads to a box (the box stands
// for it in tab order and in being enabled).
struct Carrier {
    QWidget* control;   // the button or the caption
    QWidget* stand;     // the button, or the caption's box
};

// Every control of the window shown carrying the letter, enabled or not.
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

// Every widget shown while it lives: a panel a box's exit opens.
class ShownWatch : public QObject {
public:
    ShownWatch() { qApp->installEventFilter(this); }
    ~ShownWatch() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType())
            shown_.insert(static_cast<QWidget*>(watched));
        return false;
    }
    // Whether the control, or a panel holding it, was shown meanwhile.
    bool shownMeanwhile(const QWidget* control) const {
        for (const QWidget* w = control; w; w = w->isWindow() ? nullptr : w->parentWidget())
            if (shown_.contains(w))
                return true;
        return false;
    }

private:
    QSet<const QWidget*> shown_;
};

// The box that holds the focus is left as a click on the button leaves it: the focus goes to the
// button where a click gives it, and the box's exit runs on the way. False where the exit kept the
// click from landing: it refused the value (the focus back in the box, unless the exit readied the
// box for the next entry, which refuses nothing: ui::readyForNextEntry), asked the user anything (a
// message box takes the click's release), or opened a panel that took the focus (a question of
// the window's own, as the supervisor's password).
bool leaveFor(QAbstractButton* button) {
    const QPointer<QWidget> box = QApplication::focusWidget();
    if (!(button->focusPolicy() & Qt::ClickFocus) || !box || box == button)
        return true;
    const int asked = Messages::requestsSoFar();
    const ShownWatch shown;
    button->setFocus(Qt::ShortcutFocusReason);
    QWidget* now = QApplication::focusWidget();
    return (!box || now != box || readiedByExit(box)) && Messages::requestsSoFar() == asked && !shown.shownMeanwhile(now);
}

void answer(QWidget* from, QChar letter) {
    const QPointer<QWidget> origin(from);
    AltLetters::Answer a = AltLetters::resolve(from, letter);
    if (a.kind == AltLetters::Answer::Presses) {
        // A click lands on what the window shows once the box is left: the box's exit may enable or
        // disable buttons ("Qtde" enables "&Confirma"), so the button is found again after it ran.
        const QPointer<QWidget> aimed = a.control;
        auto* b = qobject_cast<QAbstractButton*>(aimed.data());
        if (!b || !leaveFor(b))
            return;
        a = AltLetters::resolve(origin ? origin.data() : QApplication::focusWidget(), letter);
        // The focus the leaving gave the button first goes, as a click's, to the one it lands on.
        if (a.kind == AltLetters::Answer::Presses && a.control != aimed && aimed && QApplication::focusWidget() == aimed &&
            (a.control->focusPolicy() & Qt::ClickFocus))
            a.control->setFocus(Qt::ShortcutFocusReason);
    }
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
        answer(static_cast<QWidget*>(watched), letterOf(key));
        return true;   // typed into nothing
    }
};

// The application's style, drawing a caption's text with only the "&" of the letter it answers:
// the style underlines every letter marked with one, and the letter rule reads the last.
class CaptionLetterStyle : public QProxyStyle {
public:
    explicit CaptionLetterStyle(const QString& base) : QProxyStyle(base) {}

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                      const QString& text, QPalette::ColorRole textRole) const override {
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled,
                                  flags & Qt::TextShowMnemonic ? AltLetters::shownCaption(text) : text, textRole);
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
    if (qobject_cast<QApplication*>(qApp) && !dynamic_cast<CaptionLetterStyle*>(QApplication::style()))
        QApplication::setStyle(new CaptionLetterStyle(QApplication::style()->name()));
}

namespace {

// Who answers a letter from the focus: the enabled carriers of the innermost container holding the
// focus that holds any, in tab order.
QList<Carrier> owningCarriers(QWidget* focus, const QList<Carrier>& all) {
    QWidget* window = focus->window();
    QList<Carrier> out;
    for (QWidget* container = focus == window ? window : focus->parentWidget(); container && out.isEmpty();
         container = container == window ? nullptr : container->parentWidget())
        for (const Carrier& c : all)
            if (container->isAncestorOf(c.control) && c.stand->isEnabled())
                out.append(c);
    const QHash<const QWidget*, int> order = tabOrder(window);
    std::stable_sort(out.begin(), out.end(),
                     [&order](const Carrier& x, const Carrier& y) { return order.value(x.stand, -1) < order.value(y.stand, -1); });
    return out;
}

} // namespace

bool AltLetters::pressAsClicked(QAbstractButton* button) {
    const QPointer<QAbstractButton> b(button);
    if (!b || !leaveFor(b) || !b || !b->isVisible() || !b->isEnabled())
        return false;
    b->click();
    return true;
}

QChar AltLetters::letterOf(const QString& caption) {
    QChar letter;
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        ++i;   // the character after it: an "&" shown, or the letter
        if (caption[i] != u'&')
            letter = caption[i];
    }
    return isLetter(letter) ? letter.toUpper() : QChar();
}

QString AltLetters::shownCaption(const QString& caption) {
    QList<qsizetype> marks;   // the single "&" of the caption, each before a letter it underlines
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] != u'&')
            marks.append(i);
        ++i;
    }
    QString shown = caption;
    for (qsizetype m = marks.size() - 2; m >= 0; --m)
        shown.remove(marks[m], 1);
    return shown;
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
    const QList<Carrier> shown = carriersOf(focus->window(), letter);
    const QList<Carrier> enabled = owningCarriers(focus, shown);
    if (enabled.isEmpty())
        return a;   // nothing answers: the focus stays where it is, and no exit runs
    const Carrier& first = enabled.first();
    if (keys::writesUnasked(first.control) && shown.size() > 1) {
        // A write without a question is never the letter's guess: where the window shows another
        // control with the letter (another button, or the own button of the page or panel that
        // holds the focus, not enabled yet), the letter brings the focus to the first of them, and
        // at each press to the next one; Space presses the one that has it.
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
