#pragma once

#include "platform/db/Database.h"
#include "platform/ui/ScriptedModal.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace servertest {

// A Firebird server of this test run alone, started from the installed binaries: its own port on
// 127.0.0.1, its own root folder (firebird.conf, databases.conf, a security database made for the
// run with a SYSDBA password drawn at random), lock and temporary folders, and a data folder that
// is the only place its databases may live. The machine's own service is neither used nor touched.
// The server ends with this object, or with the test process however that ends.
class PrivateServer {
public:
    // Starts the server and makes the database the tests copy (from the schema, the workstations'
    // user granted on it). Throws std::runtime_error saying why when any of it fails.
    PrivateServer();
    ~PrivateServer();
    PrivateServer(const PrivateServer&) = delete;
    PrivateServer& operator=(const PrivateServer&) = delete;

    int port() const { return port_; }
    // "127.0.0.1/<port>:<data folder>/<file>", as a workstation's CONFIG.INI names a database.
    QString location(const QString& file) const;
    QString dataFolder() const { return folder_.filePath(QStringLiteral("data")); }
    QString securityDatabase() const { return folder_.filePath(QStringLiteral("root/security3.fdb")); }

    // The server's administrator, and the user the workstations log in as, with their role
    // (created by the same script as a shop's server set-up).
    db::ConnectOptions administrator() const;
    db::ConnectOptions workstationUser() const;
    static QString workstationUserName() { return QStringLiteral("TARVO"); }

    // Stops the server as its machine's service would be stopped, and starts it again on the same
    // port: every attachment to it is gone.
    void restart();

    // A fresh copy of the tests' database on this server; returns its location. The file is
    // removed when the next test run's folder goes; each test takes a new name.
    QString freshDatabase();
    // The same, in a file of that name ("dados da loja.fdb").
    QString freshDatabase(const QString& file);

    // Runs one of the engine's tools (gfix, gbak) as the administrator, whose login goes in the
    // environment, never on the command line; its output. Throws when it fails or hangs.
    QString runTool(const QString& program, const QStringList& arguments, int timeoutMs = ui::ScriptedModal::kHangMs) const;

    // Runs scripts/server-app-user for another user of the workstations on a database; what it said.
    QString addWorkstationUser(const QString& location, const QString& user, const QString& password) const;
    // Runs scripts/server-app-user without a user, as after a new version: the role alone brought up
    // to date; what it said.
    QString updateWorkstationRole(const QString& location) const;
    // Runs a command line as the README's administrator types it in a shell on the server, in the
    // project's folder, with the administrator's login and a new user's password in the environment;
    // what it said.
    QString runAsPrinted(const QString& commandLine, const QString& password) const;

private:
    void writeConfiguration();
    void createSecurityDatabase();
    void start();
    void stop();
    QString run(const QString& program, const QStringList& arguments, const QByteArray& input,
                const QProcessEnvironment& environment, int timeoutMs) const;
    QProcessEnvironment privateEnvironment() const;

    QTemporaryDir folder_;
    int port_ = 0;
    QString adminPassword_;
    QString userPassword_;
    QProcess server_;
    QString template_;
    int copies_ = 0;
};

// The run's server, started at its first use and stopped when the test program ends.
PrivateServer& server();

// A random password of letters and digits.
QString randomPassword(int length = 24);

} // namespace servertest
