// A window with no caption of its own (the plain messages) shows the program's name in its title
// bar, not the name of the program's file.

#include "InstalledProgram.h"
#include "VirtualDisplay.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <csignal>

using apptest::InstalledProgram;
using apptest::VirtualDisplay;

TEST(ProgramName, ASecondCopySaysSoUnderTheProgramsName) {
    InstalledProgram installed;
    ASSERT_TRUE(installed.ready());
    VirtualDisplay display;
    ASSERT_TRUE(display.isRunning()) << "Xvfb did not start";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display.name());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), installed.runtimeFolder());

    QProcess first;
    first.setProcessEnvironment(env);
    first.setProcessChannelMode(QProcess::ForwardedChannels);
    first.start(installed.program(), {});
    ASSERT_TRUE(first.waitForStarted(10000));
    ASSERT_FALSE(display.waitForWindow(QStringLiteral("^Sistema Tarvo")).isEmpty()) << "the main window did not appear";

    QProcess second;
    second.setProcessEnvironment(env);
    second.setProcessChannelMode(QProcess::ForwardedChannels);
    second.start(installed.program(), {});
    ASSERT_TRUE(second.waitForStarted(10000));
    // "Este programa já está em execução!", whose caption is empty (the search ignores case).
    const QString box = display.waitForWindow(QStringLiteral("^tarvo_dep$"));
    ASSERT_FALSE(box.isEmpty()) << "no message box of the program appeared";
    EXPECT_EQ(display.xdotool({QStringLiteral("getwindowname"), box}), QStringLiteral("Tarvo_Dep"));
    display.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), box});
    display.xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    EXPECT_TRUE(second.waitForFinished(20000));
    if (second.state() != QProcess::NotRunning)
        second.kill();

    ::kill(static_cast<pid_t>(first.processId()), SIGTERM);
    if (!first.waitForFinished(30000))
        first.kill();
}
