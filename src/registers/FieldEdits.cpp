#include "registers/FieldEdits.h"

#include "platform/ui/Form.h"

#include <QApplication>
#include <QChildEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

namespace registers {

namespace {

// Focus taken by another window, a menu or a message box: the user did not leave the box.
bool leavesForAnotherControl(const QFocusEvent* event) {
    return event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
}

void applyFieldKeys(QWidget* box, FieldKeys keys) { ui::setOwnKeys(box, keys != FieldKeys::Window); }

// Esc and, for boxes that move on Enter alone, Enter. True when the key was taken.
template <class Box>
bool takeFieldKey(Box* box, FieldKeys keys, QKeyEvent* event) {
    if (event->modifiers() & ~Qt::KeypadModifier)
        return false;
    if (event->key() == Qt::Key_Escape) {
        emit box->escapePressed();
        return true;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && keys == FieldKeys::EnterOnly) {
        if (auto* form = qobject_cast<ui::Form*>(box->window()))
            form->moveFocus(true);
        return true;
    }
    return false;
}

} // namespace

void focusAgain(QWidget* box) {
    QTimer::singleShot(0, box, [box] {
        if (!box->isEnabled())
            return;
        // Its page turned back first: the box may have been left for another tab.
        ui::showPagesOf(box);
        box->setFocus(Qt::TabFocusReason);
    });
}

FieldEdit::FieldEdit(QWidget* parent) : ui::DbEdit(parent) {}

void FieldEdit::setKeys(FieldKeys keys) {
    keys_ = keys;
    applyFieldKeys(this, keys);
}

void FieldEdit::focusOutEvent(QFocusEvent* event) {
    ui::DbEdit::focusOutEvent(event);
    if (leavesForAnotherControl(event))
        emit exited();
}

void FieldEdit::keyPressEvent(QKeyEvent* event) {
    if (!takeFieldKey(this, keys_, event))
        ui::DbEdit::keyPressEvent(event);
}

FieldDateEdit::FieldDateEdit(QWidget* parent) : ui::DbDateEdit(parent) {}

void FieldDateEdit::setKeys(FieldKeys keys) {
    keys_ = keys;
    applyFieldKeys(this, keys);
}

void FieldDateEdit::focusOutEvent(QFocusEvent* event) {
    ui::DbDateEdit::focusOutEvent(event);
    if (leavesForAnotherControl(event))
        emit exited();
}

void FieldDateEdit::keyPressEvent(QKeyEvent* event) {
    if (!takeFieldKey(this, keys_, event))
        ui::DbDateEdit::keyPressEvent(event);
}

FieldEvents::FieldEvents(QWidget* control) : QObject(control), control_(control) {
    setObjectName(QStringLiteral("FieldEvents"));
    watch(control);
    for (QWidget* child : control->findChildren<QWidget*>())
        watch(child);
    connect(qApp, &QApplication::focusChanged, this, &FieldEvents::focusMoved);
}

FieldEvents* FieldEvents::of(QWidget* control) {
    if (auto* existing = control->findChild<FieldEvents*>(QStringLiteral("FieldEvents"), Qt::FindDirectChildrenOnly))
        return existing;
    return new FieldEvents(control);
}

void FieldEvents::watch(QWidget* widget) { widget->installEventFilter(this); }

bool FieldEvents::holds(const QWidget* widget) const {
    // A pop-up list of a combo box is a window of its own: not part of the control here.
    return widget && (widget == control_ || control_->isAncestorOf(widget));
}

void FieldEvents::focusMoved(QWidget* from, QWidget* to) {
    // Focus taken by another window, a menu or a message box: the user did not leave the control.
    if (holds(from) && to && !holds(to) && to->window() == control_->window())
        emit exited();
}

bool FieldEvents::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ChildAdded) {
        // Buttons a radio group gains after it was watched.
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType())
            watch(static_cast<QWidget*>(child));
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        if (key->key() == Qt::Key_Escape && !(key->modifiers() & ~Qt::KeypadModifier) && holds(widget)) {
            emit escapePressed();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace registers

#include "moc_FieldEdits.cpp"
