#include "platform/ui/ExitHandler.h"

#include "platform/ui/Guarded.h"

#include <QEvent>
#include <QFocusEvent>
#include <QWidget>

namespace ui {

namespace {

class ExitFilter : public QObject {
public:
    ExitFilter(QWidget* control, std::function<void()> handler) : QObject(control), control_(control), handler_(std::move(handler)) {
        control->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == control_ && event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && control_->window()->isVisible())
                runGuarded(handler_);
        }
        return false;
    }

private:
    QWidget* control_;
    std::function<void()> handler_;
};

} // namespace

void onExit(QWidget* control, std::function<void()> handler) { new ExitFilter(control, std::move(handler)); }

} // namespace ui
