#include "platform/ui/SearchKeys.h"

#include "platform/ui/Guarded.h"
#include "platform/ui/KeyRules.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace ui {

namespace {

bool plain(const QKeyEvent* key) { return (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier; }

} // namespace

SearchKeys::SearchKeys(QWidget* window, QAbstractItemView* list, std::function<void()> choose, std::function<void()> cancel)
    : QObject(window), window_(window), choose_(std::move(choose)), cancel_(std::move(cancel)) {
    // Esc reaches the window when the control with the focus leaves it alone (a box being typed
    // in does); a list of the window keeps its Enter, so the list is watched itself.
    window_->installEventFilter(this);
    if (list)
        addList(list);
}

void SearchKeys::addList(QAbstractItemView* list) {
    lists_ << list;
    keys::setEnterJob(list, keys::EnterJob::ChoosesRow);
    list->installEventFilter(this);
}

bool SearchKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!plain(key))
        return false;
    if (watched == window_ && key->key() == Qt::Key_Escape) {
        runGuarded(cancel_);
        return true;
    }
    // A box of the window leaves Down alone, and it comes up to the window.
    if (watched == window_ && key->key() == Qt::Key_Down && qobject_cast<QLineEdit*>(QApplication::focusWidget()))
        return enterList();
    auto* list = qobject_cast<QAbstractItemView*>(watched);
    if (list && lists_.contains(list) && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        if (!list->currentIndex().isValid())
            return false;
        runGuarded(choose_);
        return true;
    }
    return false;
}

bool SearchKeys::enterList() {
    for (QAbstractItemView* list : lists_) {
        QAbstractItemModel* model = list->model();
        if (!list->isVisible() || !list->isEnabled() || !model || model->rowCount() == 0)
            continue;
        list->setFocus(Qt::TabFocusReason);
        if (!list->currentIndex().isValid())
            list->setCurrentIndex(model->index(0, 0));
        return true;
    }
    return false;
}

} // namespace ui
