#include "platform/ui/ScriptedModal.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <exception>

namespace ui {

namespace {

QString nameOf(const QDialog& dialog) {
    return dialog.objectName().isEmpty() ? QString::fromLatin1(dialog.metaObject()->className()) : dialog.objectName();
}

} // namespace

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

    // Armed once the window was asked to close: it never cuts the action, only a window that stays.
    QPointer<QTimer> watchdog = new QTimer(&dialog);
    watchdog->setSingleShot(true);
    QObject::connect(watchdog, &QTimer::timeout, [this, window, name] {
        fail(QStringLiteral("modal window %1 still open %2 ms after it was closed; closed by the watchdog")
                 .arg(name)
                 .arg(watchdogMs_));
        if (window)
            window->done(QDialog::Rejected);
    });

    // Runs once the window is shown and its own start-up work has been done.
    QTimer::singleShot(0, &dialog, [this, window, action, name, watchdog] {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        if (window && action) {
            try {
                action(*window);
            } catch (const std::exception& e) {
                fail(QStringLiteral("the action on %1 threw: %2").arg(name, QString::fromUtf8(e.what())));
            } catch (...) {
                fail(QStringLiteral("the action on %1 threw").arg(name));
            }
        }
        if (window && window->isVisible())
            window->close();
        if (watchdog)
            watchdog->start(watchdogMs_);
    });

    const int result = dialog.exec();
    delete watchdog.data();   // the window may live on: its watchdog does not
    return result;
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
