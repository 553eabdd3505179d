#include "platform/ui/PopupMenuKeys.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>

namespace ui::popupKeys {

namespace {

// The control, or the first part around it in the window, that shows a popup menu of the
// window's own.
QWidget* menuOwner(QWidget* focus) {
    for (QWidget* w = focus; w; w = w->parentWidget()) {
        const Qt::ContextMenuPolicy policy = w->contextMenuPolicy();
        if (policy == Qt::CustomContextMenu || policy == Qt::ActionsContextMenu)
            return w;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

// Where the menu opens: on the current row of a list, else in the middle of the control.
QPoint anchorOf(QWidget* focus) {
    if (auto* view = qobject_cast<QAbstractItemView*>(focus); view && view->currentIndex().isValid())
        return view->viewport()->mapTo(focus, view->visualRect(view->currentIndex()).center());
    return focus->rect().center();
}

} // namespace

bool opensPopupMenu(const QKeyEvent* key) {
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    return (key->key() == Qt::Key_Menu && mods == Qt::NoModifier) ||
           (key->key() == Qt::Key_F10 && mods == Qt::ShiftModifier);
}

bool openPopupMenu(QWidget* focus) {
    QWidget* owner = menuOwner(focus);
    if (!owner)
        return false;
    const QPoint global = focus->mapToGlobal(anchorOf(focus));
    // A list's menu is asked by its rows, as a right click on them asks it.
    auto* area = qobject_cast<QAbstractScrollArea*>(owner);
    QWidget* target = area ? area->viewport() : owner;
    QContextMenuEvent event(QContextMenuEvent::Keyboard, target->mapFromGlobal(global), global);
    QApplication::sendEvent(target, &event);
    return true;
}

bool isPlatformsOwn(QWidget* control, const QContextMenuEvent* event) {
    return event->spontaneous() && event->reason() == QContextMenuEvent::Keyboard && menuOwner(control);
}

} // namespace ui::popupKeys
