#include "platform/ui/ScriptedModal.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <exception>
#include <memory>

namespace ui {

namespace {

QString nameOf(const QWidget& widget) {
    return widget.objectName().isEmpty() ? QString::fromLatin1(widget.metaObject()->className()) : widget.objectName();
}

// A window as a failure names it: its name, its title and a message box's text.
QString described(const QWidget& widget) {
    QString out = nameOf(widget);
    if (!widget.windowTitle().isEmpty())
        out += QStringLiteral(" \"%1\"").arg(widget.windowTitle());
    if (const auto* box = qobject_cast<const QMessageBox*>(&widget); box && !box->text().isEmpty())
        out += QStringLiteral(": ") + box->text();
    return out;
}

// The watch of one window.
struct Watch {
    QPointer<QTimer> timer;
    bool stepping = false;
    // The windows shown when the step began: what the step showed on top of its window is the rest.
    QList<QPointer<QWidget>> shownBefore;

    bool wasShownBefore(const QWidget* widget) const {
        for (const QPointer<QWidget>& w : shownBefore)
            if (w == widget)
                return true;
        return false;
    }
};

// The watches whose step is running now, the innermost last.
QList<std::shared_ptr<Watch>>& stepping() {
    static QList<std::shared_ptr<Watch>> watches;
    return watches;
}

// Closes the pop-up menus and modal windows the step showed on top of its window, topmost first,
// and says which they were.
QStringList closeShownOnTop(const Watch& watch, const QDialog* window) {
    QStringList closed;
    for (int guard = 0; guard < 100; ++guard) {
        QWidget* top = QApplication::activePopupWidget();
        if (!top)
            top = QApplication::activeModalWidget();
        if (!top || top == window || watch.wasShownBefore(top))
            break;
        closed << described(*top);
        if (auto* dialog = qobject_cast<QDialog*>(top))
            dialog->done(QDialog::Rejected);
        else
            top->close();
        if (top->isVisible())
            top->hide();
    }
    return closed;
}

} // namespace

int execWatched(QDialog& dialog, const std::function<void(QDialog&)>& step, const std::function<void()>& close,
                const std::function<void(const QString&)>& fail, int hangMs) {
    QPointer<QDialog> window(&dialog);
    const QString name = nameOf(dialog);
    // A step that opened this window waits for it: its own watch stops meanwhile.
    const std::shared_ptr<Watch> opener = stepping().isEmpty() ? nullptr : stepping().last();
    if (opener && opener->timer)
        opener->timer->stop();

    auto watch = std::make_shared<Watch>();
    watch->timer = new QTimer(&dialog);
    watch->timer->setSingleShot(true);
    watch->timer->setInterval(hangMs);
    QObject::connect(watch->timer, &QTimer::timeout, [watch, window, name, fail, hangMs] {
        if (watch->stepping) {
            const QStringList onTop = closeShownOnTop(*watch, window);
            const QString shown =
                onTop.isEmpty() ? QString() : QStringLiteral(" (shown on top of it: %1)").arg(onTop.join(QStringLiteral(", ")));
            fail(QStringLiteral("the action on modal window %1 has not ended after %2 ms of its own%3; closed by the watchdog")
                     .arg(name)
                     .arg(hangMs)
                     .arg(shown));
        } else {
            fail(QStringLiteral("modal window %1 still open %2 ms after it was closed; closed by the watchdog")
                     .arg(name)
                     .arg(hangMs));
        }
        if (window)
            window->done(QDialog::Rejected);
    });

    // Runs once the window is shown.
    QTimer::singleShot(0, &dialog, [watch, window, step, close] {
        if (window && step) {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible())
                    watch->shownBefore << w;
            watch->stepping = true;
            stepping().append(watch);
            watch->timer->start();
            step(*window);
            stepping().removeOne(watch);
            watch->stepping = false;
        }
        close();
        // From here on it counts from the moment the window was asked to close.
        if (watch->timer)
            watch->timer->start();
    });

    const int result = dialog.exec();
    delete watch->timer.data();   // the window may live on: its watch does not
    if (opener && opener->stepping && opener->timer)
        opener->timer->start();
    return result;
}

ScriptedModal& ScriptedModal::expect(const QString& objectName, Action action) {
    script_.append({objectName, std::move(action)});
    return *this;
}

int ScriptedModal::exec(QDialog& dialog) {
    const QString name = nameOf(dialog);
    opened_ << name;
    if (script_.isEmpty()) {
        fail(QStringLiteral("unexpected modal window %1").arg(name));
        return run(dialog, {});
    }
    if (!script_.first().objectName.isEmpty() && script_.first().objectName != dialog.objectName()) {
        fail(QStringLiteral("modal window %1 opened, expected %2").arg(name, script_.first().objectName));
        return run(dialog, {});
    }
    const Step step = script_.takeFirst();
    return run(dialog, step.action);
}

int ScriptedModal::run(QDialog& dialog, const Action& action) {
    QPointer<QDialog> window(&dialog);
    const QString name = nameOf(dialog);
    // The action runs once the window's own start-up work has been done.
    const auto step = [this, action, name](QDialog& shown) {
        const QPointer<QDialog> still(&shown);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        if (!still || !action)
            return;
        try {
            action(*still);
        } catch (const std::exception& e) {
            fail(QStringLiteral("the action on %1 threw: %2").arg(name, QString::fromUtf8(e.what())));
        } catch (...) {
            fail(QStringLiteral("the action on %1 threw").arg(name));
        }
    };
    return execWatched(
        dialog, step,
        [window] {
            if (window && window->isVisible())
                window->close();
        },
        [this](const QString& message) { fail(message); }, watchdogMs_);
}

QStringList ScriptedModal::pending() const {
    QStringList out;
    for (const Step& s : script_)
        out << (s.objectName.isEmpty() ? QStringLiteral("(any window)") : s.objectName);
    return out;
}

void ScriptedModal::clear() {
    script_.clear();
    opened_.clear();
    failures_.clear();
}

void ScriptedModal::fail(const QString& message) {
    failures_ << message;
    if (onFailure_)
        onFailure_(message);
}

} // namespace ui
