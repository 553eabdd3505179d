/*
 * Keeps an Xvfb server running for the object's lifetime and acts on its windows through one short
 * xdotool process per call. The constructor reads the display number the server prints into name_;
 * while that is empty isRunning() is false, so check it first. waitForWindow() polls through
 * xdotool(), and the destructor stops the server.
 */
#include "VirtualDisplay.h"

#include <QElapsedTimer>
#include <QProcessEnvironment>
#include <QThread>

namespace apptest {

VirtualDisplay::VirtualDisplay() {
    // -displayfd: the server picks a free display and writes its number on standard output.
    server_.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                           QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                                           QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!server_.waitForStarted(ui::ScriptedModal::kHangMs))
        return;
    // Waited for as long as the server runs: a busy machine makes it slow to start, not absent.
    QByteArray out;
    QElapsedTimer clock;
    clock.start();
    // The newline marks the number as complete: output arriving as "1" and then "2\n" must give
    // :12, not :1.
    while (!out.contains('\n') && clock.elapsed() < ui::ScriptedModal::kHangMs && server_.state() == QProcess::Running) {
        server_.waitForReadyRead(500);
        out += server_.readAllStandardOutput();
    }
    const QByteArray number = out.trimmed();
    if (!number.isEmpty())
        name_ = QLatin1Char(':') + QString::fromLatin1(number);
}

VirtualDisplay::~VirtualDisplay() {
    if (server_.state() != QProcess::NotRunning) {
        server_.terminate();
        // SIGTERM gets five seconds before the forced kill; the last wait collects the killed
        // process.
        if (!server_.waitForFinished(5000))
            server_.kill();
        server_.waitForFinished(2000);
    }
}

QString VirtualDisplay::xdotool(const QStringList& arguments, int timeoutMs) const {
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), name_);
    tool.setProcessEnvironment(env);
    tool.start(QStringLiteral("xdotool"), arguments);
    // Also false when xdotool could not be started, so that too returns an empty string.
    if (!tool.waitForFinished(timeoutMs)) {
        tool.kill();
        tool.waitForFinished(2000);
        return {};
    }
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

QString VirtualDisplay::waitForWindow(const QString& titlePattern, int timeoutMs) const {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        const QString found =
            xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), titlePattern});
        // The search prints one window id per line, so "123\n456" gives "123".
        if (!found.isEmpty())
            return found.section(QLatin1Char('\n'), 0, 0);
        QThread::msleep(200);
    }
    return {};
}

} // namespace apptest
