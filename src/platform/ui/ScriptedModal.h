#pragma once

#include "platform/ui/Modal.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace ui {

// A modal host for tests. Each window that opens takes the next scripted step: its object name
// is checked (an empty name matches any window), the step's action runs on the shown window (find
// controls, type, click) and the window is closed afterwards unless the action closed it. A window
// nobody scripted is closed at once and counted as a failure. The window runs under execWatched's
// watch, so a failing test cannot hang: an action that hangs, or a window that stays open once it
// was asked to close, fails naming the window and is closed.
class ScriptedModal : public ModalHost {
public:
    using Action = std::function<void(QDialog&)>;

    // How long a test waits for what only a hang keeps from happening (an action's own work, a
    // window closing once asked, a process answering, a button let go): minutes, so that a busy
    // machine is never taken for a hang. A working test never waits that long: each wait ends when
    // what it waits for comes.
    static constexpr int kHangMs = 5 * 60 * 1000;

    ScriptedModal& expect(const QString& objectName, Action action = {});
    // The watch's limit, in milliseconds (kHangMs unless a test of the watch itself sets it).
    void setWatchdog(int milliseconds) { watchdogMs_ = milliseconds; }

    int exec(QDialog& dialog) override;

    // Object names (class names where unnamed) of the windows that opened, in order.
    const QStringList& opened() const { return opened_; }
    QStringList pending() const;
    QStringList failures() const { return failures_; }
    void setFailureHandler(std::function<void(const QString&)> handler) { onFailure_ = std::move(handler); }
    void clear();

private:
    struct Step {
        QString objectName;
        Action action;
    };
    void fail(const QString& message);
    int run(QDialog& dialog, const Action& action);

    QList<Step> script_;
    QStringList opened_;
    QStringList failures_;
    std::function<void(const QString&)> onFailure_;
    int watchdogMs_ = kHangMs;
};

// Runs a window's modal loop for a test: once the window is shown, the step (when there is one)
// runs on it, and the window is then asked to close by `close`. A watch ends a hang, never a slow
// step: a step whose own work has not ended after `hangMs` fails, naming the window and what the
// step showed on top of it, which is closed, and the window with it; the time a window the step
// opened runs under a watch of its own (a nested execWatched) is that window's, not the step's. A
// window still open `hangMs` after it was asked to close fails and is closed.
int execWatched(QDialog& dialog, const std::function<void(QDialog&)>& step, const std::function<void()>& close,
                const std::function<void(const QString&)>& fail, int hangMs = ScriptedModal::kHangMs);

} // namespace ui
