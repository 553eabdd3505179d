#pragma once

#include "platform/ui/ScriptedModal.h"

#include <QProcess>
#include <QString>
#include <QStringList>

namespace servertest {

// A workstation as a process of its own (server_station), for the tests on the server.
class StationProcess {
public:
    // The program's start in a folder of its own (CONFIG.INI, Connect.ini), waiting until its main
    // window is up; or a posting workstation with the given arguments and database login.
    static StationProcess* program(const QString& folder);
    // The same, in an environment of the test's choosing (a locale, say), started through a command
    // that runs it as another account (setpriv ...) when one is given.
    static StationProcess* program(const QString& folder, const QProcessEnvironment& environment,
                                   const QStringList& runAs = {});
    // The program's start of another build of server_station (an earlier version's, say), in a folder
    // of its own, waiting until its main window is up or the process ends.
    static StationProcess* programOf(const QString& station, const QString& folder);
    static StationProcess* postings(const QStringList& arguments, const QString& user, const QString& password);
    // A workstation of another kind of work (a mode of server_station: "cash", "counters",
    // "resync", ...), with the database login.
    static StationProcess* working(const QString& work, const QStringList& arguments, const QString& user,
                                   const QString& password);
    ~StationProcess();
    StationProcess(const StationProcess&) = delete;
    StationProcess& operator=(const StationProcess&) = delete;

    bool started() const { return started_; }
    qint64 pid() const { return process_.processId(); }
    // Sends one command to the program and returns the lines it wrote until "DONE".
    QStringList command(const QString& line, int timeoutMs = ui::ScriptedModal::kHangMs);
    // Waits for the process to end; its exit code, or -1 when it did not end or crashed.
    int finish(int timeoutMs = ui::ScriptedModal::kHangMs);
    // Everything it wrote so far, line by line.
    QStringList lines();
    // Lines that begin with the word, without it.
    QStringList linesStartingWith(const QString& word);
    // Waits for the next line that begins with the word; it, without the word, or null at the time-out.
    QString awaitLineStartingWith(const QString& word, int timeoutMs = ui::ScriptedModal::kHangMs);

private:
    StationProcess() = default;
    // station: this build's server_station when empty.
    bool start(const QStringList& arguments, const QString& awaitLine, const QStringList& runAs = {},
               const QString& station = {});
    QString readLine(int timeoutMs);

    QProcess process_;
    bool started_ = false;
    QStringList seen_;
};

} // namespace servertest
