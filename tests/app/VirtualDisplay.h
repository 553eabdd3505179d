#pragma once

#include "platform/ui/ScriptedModal.h"

#include <QProcess>
#include <QString>
#include <QStringList>

namespace apptest {

// An X server of this test's own (Xvfb on a display number it picks), and xdotool to type into
// the windows shown on it, as a user at the keyboard would.
class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();

    bool isRunning() const { return !name_.isEmpty(); }
    const QString& name() const { return name_; }   // ":N"

    // Runs xdotool on this display; its standard output, trimmed ("" on failure or time-out).
    QString xdotool(const QStringList& arguments, int timeoutMs = ui::ScriptedModal::kHangMs) const;
    // The first visible window whose title matches the pattern, waiting up to the time-out.
    QString waitForWindow(const QString& titlePattern, int timeoutMs = ui::ScriptedModal::kHangMs) const;

private:
    QProcess server_;
    QString name_;
};

} // namespace apptest
