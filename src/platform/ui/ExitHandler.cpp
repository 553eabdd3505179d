/*
 * Turns a control's loss of focus into a call of its exit handler and keeps what the exit reports
 * as dynamic properties on the control. The readied mark is cleared and the direction noted before
 * the handler runs, so the handler can read the one and set the other afresh.
 */
#include "platform/ui/ExitHandler.h"

#include "platform/ui/Guarded.h"

#include <QEvent>
#include <QFocusEvent>
#include <QVariant>
#include <QWidget>

namespace ui {

namespace {

const char* const kReadied = "ui_readiedByExit";
const char* const kBackward = "ui_leftBackward";

class ExitFilter : public QObject {
public:
    // The control is the filter's parent, so the filter is deleted with it and needs no other
    // owner. A second onExit on the same control adds a second filter, and Qt runs the one
    // installed last first.
    ExitFilter(QWidget* control, std::function<void()> handler) : QObject(control), control_(control), handler_(std::move(handler)) {
        control->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == control_ && event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && control_->window()->isVisible()) {
                control_->setProperty(kReadied, QVariant());
                noteExit(control_, reason);
                runGuarded(handler_);
            }
        }
        // The event goes on, so the control still does its own focus-out work, after the handler
        // has run.
        return false;
    }

private:
    QWidget* control_;
    std::function<void()> handler_;
};

} // namespace

void onExit(QWidget* control, std::function<void()> handler) { new ExitFilter(control, std::move(handler)); }

void readyForNextEntry(QWidget* box) {
    // Marked before the focus moves, because setFocus can run other controls' focus handlers
    // before it returns.
    box->setProperty(kReadied, true);
    box->setFocus(Qt::OtherFocusReason);
}

bool readiedByExit(const QWidget* box) { return box && box->property(kReadied).toBool(); }

void noteExit(QWidget* control, Qt::FocusReason reason) { control->setProperty(kBackward, reason == Qt::BacktabFocusReason); }

bool leftBackward(const QWidget* control) { return control && control->property(kBackward).toBool(); }

} // namespace ui
