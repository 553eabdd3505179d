#include "platform/ui/Form.h"

#include "platform/ui/AltLetters.h"
#include "platform/ui/FocusColour.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/Modal.h"
#include "platform/ui/PopupMenuKeys.h"
#include "platform/ui/RadioGroupStops.h"
#include "platform/ui/ScreenFit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>

namespace ui {

namespace {

QList<Form*>& openForms() {
    static QList<Form*> forms;
    return forms;
}

bool isEnter(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

bool isArrow(int key) { return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right; }

// The arrows in a group of radio buttons: to the next (previous) button of the group, which is
// checked, as a click checks it, where the one left was; past the group's end Up and Down move on
// as from any control, in a window that moves by arrows.
bool moveInRadioGroup(Form* form, QRadioButton* radio, int key) {
    const bool forward = key == Qt::Key_Down || key == Qt::Key_Right;
    if (QRadioButton* next = nextInRadioGroup(radio, forward)) {
        const bool checks = radio->isChecked();
        next->setFocus(Qt::OtherFocusReason);
        if (checks && !next->isChecked() && QApplication::focusWidget() == next)
            next->click();
        return true;
    }
    if ((key == Qt::Key_Down || key == Qt::Key_Up) && form->enterKeys() == EnterKeys::Full && !ownsKeys(radio))
        form->moveFocus(forward);
    return true;
}

// The window's own command that leaves it: a shown, enabled "Sair" or "Fechar" (with or without
// its letter), the one nearest the window where a panel shows another.
QAbstractButton* leavingCommand(QWidget* window) {
    QAbstractButton* found = nullptr;
    int foundDepth = 0;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (b->window() != window || !b->isVisible() || !b->isEnabled())
            continue;
        const QString caption = b->text().remove(QLatin1Char('&')).trimmed();
        if (caption != QLatin1String("Sair") && caption != QLatin1String("Fechar"))
            continue;
        int depth = 0;
        for (QWidget* p = b->parentWidget(); p && p != window; p = p->parentWidget())
            ++depth;
        if (!found || depth < foundDepth) {
            found = b;
            foundDepth = depth;
        }
    }
    return found;
}

// Tab, or Shift+Tab (forward false).
bool isTab(const QKeyEvent* key, bool& forward) {
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    forward = key->key() == Qt::Key_Tab && mods == Qt::NoModifier;
    const bool back = key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && mods == Qt::ShiftModifier);
    return forward || back;
}

// Ctrl+Tab and Ctrl+Shift+Tab, which turn the page of a tabbed part.
bool isPageTab(const QKeyEvent* key) {
    const Qt::KeyboardModifiers mods = key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    return (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && mods == Qt::ControlModifier;
}

// The tabbed part nearest the control that holds it on one of its pages.
QTabWidget* tabbedPartOf(QWidget* control) {
    for (QWidget* p = control->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(p))
            return tabs;
    return nullptr;
}

// The window-level key handling of Enter and the arrows, for every window of the system, as the
// table of keys::controlRules says (docs/keyboard.md).
class FormKeysFilter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* w = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::ContextMenu)
            return w && qobject_cast<Form*>(w->window()) &&
                   popupKeys::isPlatformsOwn(w, static_cast<QContextMenuEvent*>(event));
        if (event->type() == QEvent::FocusIn) {
            // Tab pressed into a group of radio buttons stops on its checked button, wherever the
            // group starts in the chain (a window's first focus, given as by Tab, is left as it is).
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            auto* radio = qobject_cast<QRadioButton*>(w);
            auto* form = w ? qobject_cast<Form*>(w->window()) : nullptr;
            if (!radio || !form || !tabPressed_ || (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason))
                return false;
            // The group is one stop: Tab from one of its buttons leaves it.
            if (auto* from = qobject_cast<QRadioButton*>(tabFrom_.data()); from && from != radio && inOneRadioGroup(from, radio))
                form->moveFocus(reason == Qt::TabFocusReason);
            else if (QRadioButton* checked = checkedStopOf(radio))
                checked->setFocus(reason);
            return false;
        }
        if (event->type() == QEvent::KeyRelease)
            tabPressed_ = false;
        if (event->type() != QEvent::KeyPress)
            return false;
        // Only the focused control's own event, not the copies that travel up to its parents.
        if (!w || w != QApplication::focusWidget())
            return false;
        auto* form = qobject_cast<Form*>(w->window());
        if (!form)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        bool forwardTab = false;
        tabPressed_ = isTab(key, forwardTab);
        tabFrom_ = w;
        // The key's own moves of the focus happen while it is handled: a window opened later, with
        // its first focus given as by Tab, is none of them (a key let go elsewhere sends no release
        // here).
        if (tabPressed_)
            QTimer::singleShot(0, this, [this] { tabPressed_ = false; });
        const keys::Control kind = keys::controlOf(w);
        // Tab and Shift+Tab leave a grid and a memo as they leave a box: they never move along the
        // grid's cells nor type a tab into the text.
        // A date box's Tab would move along its day, month and year: it leaves the box too.
        const bool dateBox = qobject_cast<QDateTimeEdit*>(w) || qobject_cast<QDateTimeEdit*>(w->parentWidget());
        // A list or a memo would take Ctrl+Tab for its own cells or text: it turns the page of the
        // tabbed part that holds it, as from a box.
        if (isPageTab(key) && (kind == keys::Control::List || kind == keys::Control::Memo)) {
            if (QTabWidget* tabs = tabbedPartOf(w)) {
                QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(), key->count());
                QCoreApplication::sendEvent(tabs, &copy);
                return true;
            }
            return false;
        }
        if (bool forward = false;
            isTab(key, forward) && (kind == keys::Control::List || kind == keys::Control::Memo || dateBox)) {
            form->moveFocus(forward);
            return true;
        }
        if (popupKeys::opensPopupMenu(key))
            return popupKeys::openPopupMenu(w);
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (mods != Qt::NoModifier)
            return false;
        const keys::ControlRule& rule = keys::ruleOf(kind);
        if (auto* radio = qobject_cast<QRadioButton*>(w); radio && isArrow(key->key()) && !ownsKeys(w))
            return moveInRadioGroup(form, radio, key->key());
        if (isEnter(key)) {
            // Keys move, they never write: Enter on a button moves on as Tab does, in every window;
            // a button is pressed by a click, Space or its Alt letter.
            const bool moves = kind == keys::Control::Button ||
                               (form->enterKeys() != EnterKeys::None && rule.enterMovesOn &&
                                keys::enterJobOf(w) == keys::EnterJob::MovesOn);
            if (moves)
                form->moveFocus(true);
            return moves;
        }
        const bool arrow = key->key() == Qt::Key_Down || key->key() == Qt::Key_Up;
        if (!arrow || form->enterKeys() != EnterKeys::Full || !rule.arrowsMoveOn || ownsKeys(w))
            return false;
        form->moveFocus(key->key() != Qt::Key_Up);
        return true;
    }

private:
    bool tabPressed_ = false;   // a Tab or Shift+Tab being handled: the focus it moves comes by the keys
    QPointer<QWidget> tabFrom_;   // the control it was pressed in
};

// Shows the page: a tabbed part turns its tab (its tab bar and Ctrl+Tab then count from it), a
// plain stack its page.
void turnTo(QStackedWidget* stack, QWidget* page) {
    if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()); tabs && tabs->indexOf(page) >= 0)
        tabs->setCurrentWidget(page);
    else
        stack->setCurrentWidget(page);
}

void installFormKeys() {
    static FormKeysFilter* filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new FormKeysFilter;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
}

} // namespace

Form::Form(QWidget* parent) : QDialog(parent) {
    installFormKeys();
    FocusColour::install();
    AltLetters::install();
    openForms().append(this);
}

Form::~Form() { openForms().removeAll(this); }

int Form::showModal() { return execModal(*this); }

void Form::bringToFront() {
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

bool Form::moveFocus(bool forward) { return focusNextPrevChild(forward); }

bool Form::focusNextPrevChild(bool next) {
    keepRadioGroupsReachable(this);
    return QDialog::focusNextPrevChild(next);
}

Form* Form::find(const QString& objectName) {
    for (Form* f : openForms())
        if (f->objectName() == objectName)
            return f;
    return nullptr;
}

bool Form::bringToFrontIfOpen(const QString& objectName) {
    Form* f = find(objectName);
    if (!f)
        return false;
    f->bringToFront();
    return true;
}

void Form::setVisible(bool visible) {
    // The layout is complete once the window's constructors have run: it moves into its scrolled
    // part before the window is first shown.
    if (visible && scrollsPastScreen_ && !fitted_) {
        fitted_ = true;
        scrollPastScreen(this);
    }
    QDialog::setVisible(visible);
}

void Form::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (shownOnce_)
        return;
    shownOnce_ = true;
    runGuarded([this] { firstShow(); });
}

void Form::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // An Esc no control used presses the window's "Sair" ("Fechar") as a click does; a window
        // without one stays open (a dialog would close itself, skipping its own command).
        if (QAbstractButton* leave = leavingCommand(this)) {
            event->accept();
            runGuarded([leave] { AltLetters::pressAsClicked(leave); });
            return;
        }
        event->ignore();
        return;
    }
    if (isEnter(event)) {
        // An Enter that no control used (a list, a search box, a window without Enter keys) ends
        // here: a dialog would press its default button with it, and no button of the system is
        // pressed by Enter.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void setOwnKeys(QWidget* control, bool own) {
    keys::setEnterJob(control, own ? keys::EnterJob::OwnHandler : keys::EnterJob::MovesOn);
}

bool ownsKeys(const QWidget* control) { return keys::enterJobOf(control) != keys::EnterJob::MovesOn; }

void showPagesOf(QWidget* control) {
    for (QWidget* page = control; page && !page->isWindow(); page = page->parentWidget())
        if (auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget()))
            turnTo(stack, page);
}

void focusNamedBox(QWidget* box) {
    if (!box)
        return;
    showPagesOf(box);
    box->setFocus(Qt::OtherFocusReason);
}

QPushButton* commandButton(QWidget* parent, const char* objectName, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(objectName));
    b->setAutoDefault(false);
    return b;
}

QLabel* buddyLabel(QWidget* parent, const QString& text, QWidget* buddy) {
    auto* l = new QLabel(text, parent);
    l->setBuddy(buddy);
    return l;
}

} // namespace ui
