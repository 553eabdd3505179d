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
// nobody scripted is closed at once and counted as a failure; a watchdog closes a window that
// stays open too long, so a failing test cannot hang.
class ScriptedModal : public ModalHost {
public:
    using Action = std::function<void(QDialog&)>;

    ScriptedModal& expect(const QString& objectName, Action action = {});
    // How long a scripted window may stay open, in milliseconds.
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
    int watchdogMs_ = 15000;
};

} // namespace ui
