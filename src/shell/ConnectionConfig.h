#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

#include <stdexcept>

namespace shell {

// A configuration file that is missing or cannot be read.
class ConfigError : public std::runtime_error {
public:
    explicit ConfigError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    QString message() const { return message_; }

private:
    QString message_;
};

// CONFIG.INI: line 1 the database location, line 2 the password, line 3
// the database user (on a server, the workstations' own user; SYSDBA when the line is missing or
// empty, as the embedded engine and files written before it expect). Further lines are not read.
// Throws ConfigError when the file cannot be read.
struct ConfigIni {
    QString location;
    QString password;
    QString user;
    // Line 3 names the user: every connection of the program then logs in as this user with this
    // password, whatever an older Connect.ini holds.
    bool namesUser = false;
    QString path;   // the file read
};
ConfigIni readConfigIniFile(const QString& path);
// CONFIG.INI of the given folder.
ConfigIni readConfigIni(const QString& folder);

// On a server each workstation logs in as a database user of its own, which holds the program's
// privileges through the role of this version, TARVO_ESTACAO_<version> with its dots written as _
// ("TARVO_ESTACAO_0_11"); scripts/server-app-user creates the users and gives the role of the version
// the database records every table, taking the other versions' roles away (versions before 0.5 all
// logged in as TARVO_ESTACAO). So a program of another version than its database's reaches
// nothing there. The administrator and the embedded engine's SYSDBA need no role.
QString workstationRole();
// The beginning of every version's workstations' role name.
inline const QString kWorkstationRolePrefix = QStringLiteral("TARVO_ESTACAO");
// The login of a user, with the role when it is not the administrator.
db::ConnectOptions workstationLogin(const QString& user, const QString& password);

// A file holding a password (CONFIG.INI, Connect.ini) is kept readable by its owner alone: group
// and others lose every right on it. A file this user may not change is left as it is.
void keepReadableByOwnerOnly(const QString& path);

// CONFIG.INI's first line as the shared connection (BcoDados) takes it: a path whose second
// character is a drive colon, or a line without any colon, is local; otherwise the text before the
// first colon is the host, optionally followed by "/port", and the rest is the database.
struct ServerLocation {
    QString host;   // empty: the embedded engine
    int port = 3050;
    QString database;
    QString connectionString() const;
};
// Throws text::ConversionError when the port is not a whole number.
ServerLocation splitDatabaseLine(const QString& line);

// Connect.ini: the settings of the connection through which the order windows draw their keys.
inline const QString kConnectionName = QStringLiteral("RUDEDEZ");

// The key=value lines of one section of an INI file (section names in any case), in file order;
// empty when the file or the section is missing.
QStringList readIniSection(const QString& path, const QString& section);
// The value of one key=value line, empty when no line names the key.
QString parameterValue(const QStringList& parameters, const QString& name);
// A server location (host:path) that names no port, on the port that CONFIG.INI's first line
// names, so that a server on another port than 3050 is reached there by every connection. Anything
// else comes back as it is.
QString withPortOf(const QString& database, const QString& configLocation);
// The file-name part of a Database value: the text after its last backslash, slash or colon.
QString fileNamePart(const QString& database);
// The login of the order windows' connection, which opens the database of CONFIG.INI as the
// others do: CONFIG.INI's user and password when its third line names a user; otherwise the
// User_Name= and Password= of Connect.ini's section, or CONFIG.INI's (SYSDBA and line 2) when that
// section names no user.
struct OrderKeysLogin {
    db::ConnectOptions options;
    bool fromConnectIni = false;
};
OrderKeysLogin orderKeysLogin(const ConfigIni& config, const QStringList& connectIniParameters);

// The fourteen lines a new Connect.ini holds, each ended by CR LF.
QByteArray connectIniText(const QString& section, const QString& database, const QString& password,
                          const QString& user = QStringLiteral("sysdba"));

} // namespace shell
