#include "platform/ui/AltLetters.h"

#include "platform/ui/Form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>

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

// The button of the window shown with that letter underlined that Qt left alone: one not enabled.
QAbstractButton* disabledButtonOf(QWidget* window, QChar letter) {
    const QKeySequence wanted(QKeyCombination(Qt::AltModifier, Qt::Key(letter.unicode())));
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->window() == window && b->isVisible() && !b->isEnabled() && QKeySequence::mnemonic(b->text()) == wanted)
            return b;
    return nullptr;
}

class AltLettersFilter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* control = qobject_cast<QWidget*>(watched);
        // Only the focused control's own event, not the copies that travel up to its parents.
        if (!control || control != QApplication::focusWidget())
            return false;
        auto* window = qobject_cast<Form*>(control->window());
        if (!window)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
        if (mods != Qt::AltModifier)
            return false;
        const QChar letter = letterOf(key);
        if (letter.isNull())
            return false;
        if (QAbstractButton* button = disabledButtonOf(window, letter))
            leaveFor(control, button);
        return true;   // typed into nothing
    }

private:
    static void leaveFor(QWidget* control, QAbstractButton* button) {
        QWidget* window = control->window();
        QPointer<QWidget> box = control;
        reaching = button;
        window->setFocus(Qt::ShortcutFocusReason);   // the box's exit runs
        reaching = nullptr;
        if (button->isEnabled() && button->isVisible()) {
            if (button->focusPolicy() != Qt::NoFocus)
                button->setFocus(Qt::ShortcutFocusReason);
            button->animateClick();
            return;
        }
        // Nothing to press: the user stays where he was, unless the exit sent him elsewhere.
        if (box && QApplication::focusWidget() == window)
            box->setFocus(Qt::OtherFocusReason);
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

} // namespace ui
