// A polite stop of the running program (SIGTERM, SIGINT) closes it as "Sair" would, without
// questions: the logged user's in-use mark is released and the exit status is 0. The program runs
// as its own process, on a virtual display, logged in by typing the password as a user would.

#include "InstalledProgram.h"
#include "VirtualDisplay.h"

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "shell/ConnectionConfig.h"
#include "shell/PasswordHash.h"
#include "support/FirstValue.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

using apptest::InstalledProgram;
using apptest::kPassword;
using apptest::VirtualDisplay;

namespace {

using testsupport::firstValue;

// The processor time the process has used, in clock ticks (user + system), and whether it sleeps
// (waits for an event) rather than runs or waits for a processor; ticks -1 once it is gone.
struct ProcessState {
    long long ticks = -1;
    bool sleeping = false;
};

ProcessState processState(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = stat.readAll();
    // The fields after the command's closing parenthesis: the state first, utime the 12th, stime the 13th.
    const QList<QByteArray> f = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (f.size() <= 12)
        return {};
    return {f[11].toLongLong() + f[12].toLongLong(), f[0] == "S"};
}

// Waits until the process has slept for a second (the keys typed have been handled and the login
// has written its rows; nothing outside the process can watch for those), at most the time-out.
void waitUntilIdle(qint64 pid, int timeoutMs) {
    ProcessState last = processState(pid);
    for (int waited = 0, quiet = 0; waited < timeoutMs && quiet < 1000 && last.ticks >= 0; waited += 250) {
        QThread::msleep(250);
        const ProcessState now = processState(pid);
        // The status bar's clock costs a tick now and then.
        quiet = now.sleeping && now.ticks - last.ticks <= 1 ? quiet + 250 : 0;
        last = now;
    }
}

class ProgramStop : public ::testing::TestWithParam<int> {};

} // namespace

TEST_P(ProgramStop, ClosesAsSairWouldReleasingTheInUseMark) {
    InstalledProgram installed;
    ASSERT_TRUE(installed.ready());
    VirtualDisplay display;
    ASSERT_TRUE(display.isRunning()) << "Xvfb did not start";

    QProcess program;
    installed.start(program, display.name());
    ASSERT_TRUE(program.waitForStarted(ui::ScriptedModal::kHangMs));

    // Log in as the user would: "Data e Hora OK" (Alt+D), the password, Enter.
    const QString window = display.waitForWindow(QStringLiteral("^Sistema Tarvo"));
    ASSERT_FALSE(window.isEmpty()) << "the main window did not appear";
    display.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    display.xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("alt+d")});
    QThread::msleep(300);
    display.xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), kPassword});
    display.xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    QThread::sleep(1);
    waitUntilIdle(program.processId(), ui::ScriptedModal::kHangMs);
    ASSERT_EQ(program.state(), QProcess::Running);

    ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), GetParam()), 0);
    ASSERT_TRUE(program.waitForFinished(ui::ScriptedModal::kHangMs)) << "the program did not end after the signal";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);

    auto db = installed.attach();
    // The access-log row proves the login happened before the stop; the mark was then released.
    EXPECT_EQ(firstValue(*db, QStringLiteral("select count(*) from QUEGAL where DESCRICAO = 'OPERADOR'")).toInt(), 1);
    EXPECT_EQ(firstValue(*db, QStringLiteral("select ALIAS_REMOTO from USUARIOS where CODIGO = '00001'")).toString(),
              QStringLiteral("1"));
}

INSTANTIATE_TEST_SUITE_P(Signals, ProgramStop, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto& info) { return info.param == SIGTERM ? std::string("SIGTERM") : std::string("SIGINT"); });
