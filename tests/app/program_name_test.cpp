// A window with no caption of its own (the plain messages) shows the program's name in its title
// bar, not the name of the program's file. A second copy of the program shows such a message.
//
// Every wait here is on the programs themselves: the first copy's guard is listening before the
// second starts, and the second copy's window is looked for as long as that copy runs, so a busy
// machine makes the test slower, never wrong. Only a generous outer limit ends a wait for a copy
// that hangs.

#include "InstalledProgram.h"
#include "VirtualDisplay.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include "support/QStringPrinter.h"

#include <csignal>

using apptest::InstalledProgram;
using apptest::VirtualDisplay;

namespace {

constexpr int kOuterLimitMs = 300000;

// Whether the running copy's guard listens: its socket is in the runtime folder.
bool guardListens(const QString& runtimeFolder) {
    return !QDir(runtimeFolder).entryList({QStringLiteral("*.socket")}, QDir::System | QDir::Hidden).isEmpty();
}

// The first visible window of the process, looked for while it runs.
QString windowOfRunningProcess(const VirtualDisplay& display, const QProcess& process) {
    QElapsedTimer clock;
    clock.start();
    while (process.state() == QProcess::Running && clock.elapsed() < kOuterLimitMs) {
        const QString found = display.xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                               QString::number(process.processId())},
                                              kOuterLimitMs);
        if (!found.isEmpty())
            return found.section(QLatin1Char('\n'), 0, 0);
        QThread::msleep(200);
    }
    return {};
}

void stop(QProcess& process, int signal) {
    if (process.state() == QProcess::NotRunning)
        return;
    ::kill(static_cast<pid_t>(process.processId()), signal);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished(10000);
    }
}

} // namespace

TEST(ProgramName, ASecondCopySaysSoUnderTheProgramsName) {
    InstalledProgram installed;
    ASSERT_TRUE(installed.ready());
    VirtualDisplay display;
    ASSERT_TRUE(display.isRunning()) << "Xvfb did not start";

    QProcess first;
    installed.start(first, display.name());
    ASSERT_TRUE(first.waitForStarted(kOuterLimitMs));
    ASSERT_FALSE(windowOfRunningProcess(display, first).isEmpty()) << "the first copy showed no window";
    ASSERT_TRUE(guardListens(installed.runtimeFolder())) << "the first copy's guard does not listen";

    QProcess second;
    installed.start(second, display.name());
    ASSERT_TRUE(second.waitForStarted(kOuterLimitMs));
    // "Este programa já está em execução!", a message whose caption is empty.
    const QString box = windowOfRunningProcess(display, second);
    EXPECT_FALSE(box.isEmpty()) << "the second copy showed no window and "
                                << (second.state() == QProcess::Running ? "still runs" : "ended");
    if (!box.isEmpty()) {
        EXPECT_EQ(display.xdotool({QStringLiteral("getwindowname"), box}, kOuterLimitMs), QStringLiteral("Tarvo_Dep"));
        // Answered as a user would, the second copy ends.
        display.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), box}, kOuterLimitMs);
        display.xdotool({QStringLiteral("key"), QStringLiteral("Return")}, kOuterLimitMs);
        EXPECT_TRUE(second.waitForFinished(kOuterLimitMs)) << "the second copy did not end after its message";
    }
    stop(second, SIGKILL);
    stop(first, SIGTERM);
}
