#include "platform/ui/MenuTitleKeys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>

namespace ui {

namespace {

class MenuTitleEnter : public QObject {
public:
    explicit MenuTitleEnter(QMenuBar* bar) : QObject(bar), bar_(bar) {
        // The highlight moved onto a title from an open menu: the bar holds the keyboard for that
        // moment (a title merely hovered by the mouse does not take it).
        connect(bar, &QMenuBar::hovered, this,
                [this](QAction* title) { reached_ = !title->menu() && bar_->hasFocus() ? title : nullptr; });
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            reached_ = nullptr;
            return false;
        case QEvent::KeyPress:
            break;
        default:
            return false;
        }
        auto* control = qobject_cast<QWidget*>(watched);
        if (!reached_ || !control || control->window() != bar_->window())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                           (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        const QPointer<QAction> title = reached_;
        reached_ = nullptr;
        if (!enter || bar_->activeAction() != title || !title->isEnabled() || QApplication::activePopupWidget())
            return false;
        bar_->setActiveAction(nullptr);
        title->trigger();
        return true;   // the control's own Enter does not run
    }

private:
    QMenuBar* bar_;
    QPointer<QAction> reached_;
};

} // namespace

void chooseMenuTitlesByEnter(QMenuBar* bar) { new MenuTitleEnter(bar); }

} // namespace ui
