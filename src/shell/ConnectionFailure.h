#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Error;
}

namespace shell {

struct ConfigIni;

// Where a connection of the program took its settings from: the file and the lines a user
// corrects when the connection fails.
struct ConnectionSource {
    QString database;        // the location it tried
    QString user;            // the database user it logged in as
    QString locationFile;    // the file whose line names the database
    QString locationLine;    // that line, as a user finds it ("a linha 1")
    QString loginFile;       // the file whose lines hold the user and password
    QString loginLines;
    QString consequence;     // what stays closed without it; empty when the program cannot go on

    // Everything from CONFIG.INI (the main and the shared connections).
    static ConnectionSource configIni(const ConfigIni& config, const QString& database);
    // The order windows' connection: the database from CONFIG.INI, the login from Connect.ini's
    // section when loginFromConnectIni (CONFIG.INI names no user), from CONFIG.INI otherwise.
    static ConnectionSource orderKeys(const ConfigIni& config, const QString& connectIniPath, bool loginFromConnectIni);
};

// What a workstation's user reads when a connection does not open, in Portuguese: what went wrong
// and where to look. A login refused, a server out of reach or a line 1 that names no database (no
// such file or folder, a file that is no database) say which file and line to correct, the
// engine's text staying with the caller for the details and the log. A database that is there
// and refused says why, without sending the user to a line that is right, told by the engine's
// error and the file it names: shut down by the administrator, held by another program's engine,
// a file this account (or the server) may not open or may read and not write, a file of an older
// engine's format, or a lock folder of the embedded engine (or a file in it) this account may not
// write. These, and any other refusal, end with the engine's own words. What stays closed without
// the connection (the source's consequence) follows the reason, before the engine's words.
QString connectionFailureText(const db::Error& error, const ConnectionSource& source);

// The version of the program's package (tarvo-dep), the project's own: what `dpkg-query -W
// tarvo-dep` prints on a workstation. The windows' version texts are fixed texts and do not follow it.
QString packageVersion();

// What a workstation's user reads when the database is older than this program and the
// workstation's login may not bring it up to date: which version of the program it is, and what to
// ask of the administrator (start this version once as the database's owner, then give the
// workstations' role of this version the tables). owner: empty when it could not be read.
QString olderDatabaseText(const QString& database, const QString& user, const QString& owner);

// What a workstation's user reads when the database has this version's tables but the
// workstation's login may not read some of them (the administrator has not yet given the
// workstations' role of this version the tables): which, and what to ask of the administrator.
QString tablesWithoutAccessText(const QString& database, const QString& user, const QStringList& tables);

} // namespace shell
