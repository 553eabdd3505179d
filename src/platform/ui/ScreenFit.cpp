#include "platform/ui/ScreenFit.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace ui {

namespace {

// The room the window's contents have on its screen: the screen's free area less the window's
// frame.
QSize roomOf(const QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen)
        return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const QSize frame = window->frameGeometry().size() - window->geometry().size();
    return screen->availableGeometry().size() - frame;
}

// Moves the window, frame and all, within its screen's free area where it lies past it (it grew
// down or right from where it stood).
void keepWithinScreen(QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    const QRect frame = window->frameGeometry();
    if (free.contains(frame))
        return;
    const int x = qMax(free.left(), qMin(frame.left(), free.right() + 1 - frame.width()));
    const int y = qMax(free.top(), qMin(frame.top(), free.bottom() + 1 - frame.height()));
    window->move(x, y);
}

// The scrolled part: it asks the window for what its contents ask, up to the room the screen has,
// so that the window grows with its contents until it fills that room.
class FitArea : public QScrollArea {
public:
    explicit FitArea(QWidget* window) : QScrollArea(window), window_(window) {
        setObjectName(QStringLiteral("qt_fit_area"));
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::NoFocus);
        setWidgetResizable(true);
        window->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (now && widget() && widget()->isAncestorOf(now)) {
                // The whole control where it fits (a list's current cell is not what is shown).
                const QRect at(now->mapTo(widget(), QPoint(0, 0)), now->size());
                ensureVisible(at.center().x(), at.center().y(), at.width() / 2 + 1, at.height() / 2 + 1);
            }
        });
    }

    QSize sizeHint() const override { return fitted(widget() ? widget()->sizeHint() : QSize()); }
    QSize minimumSizeHint() const override { return fitted(widget() ? widget()->minimumSizeHint() : QSize()); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget() && event->type() == QEvent::LayoutRequest) {
            // A part shown or hidden: the window grows as it asks, and where it has no more room
            // the scroll bars take what it asks beyond.
            updateGeometry();
            QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
        }
        if (watched == window_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
            keepWithinScreen(window_);
        return QScrollArea::eventFilter(watched, event);
    }

private:
    QSize fitted(const QSize& wanted) const {
        const QSize room = roomOf(window_);
        QSize size = wanted.boundedTo(room);
        // A scroll bar of one direction takes room from the other.
        if (wanted.height() > room.height())
            size.setWidth(qMin(room.width(), size.width() + verticalScrollBar()->sizeHint().width()));
        if (wanted.width() > room.width())
            size.setHeight(qMin(room.height(), size.height() + horizontalScrollBar()->sizeHint().height()));
        return size;
    }

    QPointer<QWidget> window_;
};

} // namespace

void scrollPastScreen(QWidget* window) {
    QLayout* contents = window->layout();
    if (!contents)
        return;
    // The contents are made within the window first, so that moving its controls keeps their tab
    // order (the window's focus chain is kept by a move within the window).
    auto* inner = new QWidget(window);
    inner->setObjectName(QStringLiteral("qt_fit_contents"));
    inner->setLayout(contents);   // takes the layout off the window, with the controls it holds
    auto* area = new FitArea(window);
    area->setWidget(inner);
    auto* outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(area);
}

} // namespace ui
