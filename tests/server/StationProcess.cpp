#include "StationProcess.h"

#include <QDeadlineTimer>
#include <QProcessEnvironment>

#include <algorithm>

namespace servertest {

StationProcess* StationProcess::program(const QString& folder) {
    return program(folder, QProcessEnvironment::systemEnvironment());
}

StationProcess* StationProcess::program(const QString& folder, const QProcessEnvironment& environment,
                                        const QStringList& runAs) {
    auto* station = new StationProcess;
    station->process_.setProcessEnvironment(environment);
    station->started_ = station->start({QStringLiteral("program"), folder}, QStringLiteral("READY"), runAs);
    return station;
}

StationProcess* StationProcess::programOf(const QString& station, const QString& folder) {
    auto* other = new StationProcess;
    other->started_ = other->start({QStringLiteral("program"), folder}, QStringLiteral("READY"), {}, station);
    return other;
}

StationProcess* StationProcess::postings(const QStringList& arguments, const QString& user, const QString& password) {
    return working(QStringLiteral("post"), arguments, user, password);
}

StationProcess* StationProcess::working(const QString& work, const QStringList& arguments, const QString& user,
                                        const QString& password) {
    auto* station = new StationProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TARVO_STATION_USER"), user);
    env.insert(QStringLiteral("TARVO_STATION_PASSWORD"), password);
    station->process_.setProcessEnvironment(env);
    station->started_ = station->start(QStringList{work} + arguments, {});
    return station;
}

StationProcess::~StationProcess() {
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.closeWriteChannel();   // a program closes as "Sair" would when its input ends
    if (!process_.waitForFinished(15000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

bool StationProcess::start(const QStringList& arguments, const QString& awaitLine, const QStringList& runAs,
                           const QString& station) {
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);   // its stderr shows in the test's log
    const QString program = station.isEmpty() ? QStringLiteral(TARVO_STATION) : station;
    if (runAs.isEmpty())
        process_.start(program, arguments);
    else
        process_.start(runAs.first(), runAs.mid(1) + QStringList{program} + arguments);
    if (!process_.waitForStarted(ui::ScriptedModal::kHangMs))
        return false;
    if (awaitLine.isEmpty())
        return true;
    for (;;) {
        const QString line = readLine(ui::ScriptedModal::kHangMs);
        if (line.isNull())
            return false;
        if (line == awaitLine)
            return true;
    }
}

QString StationProcess::readLine(int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!process_.canReadLine()) {
        if (process_.state() == QProcess::NotRunning || deadline.hasExpired())
            return {};
        process_.waitForReadyRead(static_cast<int>(std::min<qint64>(deadline.remainingTime(), 1000)));
    }
    const QString line = QString::fromUtf8(process_.readLine()).trimmed();
    seen_ << line;
    return line;
}

QStringList StationProcess::command(const QString& line, int timeoutMs) {
    QStringList reply;
    process_.write((line + QLatin1Char('\n')).toUtf8());
    process_.waitForBytesWritten(5000);
    for (;;) {
        const QString got = readLine(timeoutMs);
        if (got.isNull() || got == QLatin1String("DONE"))
            return reply;
        reply << got;
    }
}

int StationProcess::finish(int timeoutMs) {
    if (process_.state() != QProcess::NotRunning && !process_.waitForFinished(timeoutMs))
        return -1;
    lines();
    return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
}

QStringList StationProcess::lines() {
    while (process_.canReadLine())
        seen_ << QString::fromUtf8(process_.readLine()).trimmed();
    const QByteArray rest = process_.readAll();
    if (!rest.trimmed().isEmpty())
        seen_ << QString::fromUtf8(rest).trimmed();
    return seen_;
}

QStringList StationProcess::linesStartingWith(const QString& word) {
    QStringList out;
    for (const QString& line : lines())
        if (line.startsWith(word + QLatin1Char(' ')))
            out << line.mid(word.size() + 1);
    return out;
}

QString StationProcess::awaitLineStartingWith(const QString& word, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        const QString line = readLine(static_cast<int>(deadline.remainingTime()));
        if (line.isNull())
            break;
        if (line.startsWith(word + QLatin1Char(' ')))
            return line.mid(word.size() + 1);
    }
    return {};
}

} // namespace servertest
