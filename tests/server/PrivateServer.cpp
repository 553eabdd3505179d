/*
 * Runs a Firebird server for the test program alone, in a temporary folder with its own port,
 * configuration, security database and passwords, and hands out databases on it. The constructor's
 * order matters: the configuration names the security database, the embedded engine then creates
 * it, and only after that can the server start and build the template. Test databases are file
 * copies of that template, made after the workstation user's rights were granted in it. Tools and
 * scripts go through run, which turns a failure into an exception. One shared instance is made at
 * the first call of server() and destroyed when the tests end.
 */
#include "PrivateServer.h"

#include "platform/db/Error.h"
#include "platform/db/Script.h"
#include "shell/ConnectionConfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>
#include <stdexcept>

namespace servertest {

namespace {

// Both paths are fixed, so a machine with another layout ends in an exception, from the
// constructor's check or from copyFile.
const QString kServerBinary = QStringLiteral("/usr/sbin/firebird");
const QString kInstalledRoot = QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0");

[[noreturn]] void fail(const QString& why) {
    throw std::runtime_error(("the private Firebird server: " + why).toStdString());
}

// A port of 127.0.0.1 that nothing listens on right now.
int freePort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        fail(QStringLiteral("no socket for finding a free port"));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Binding port 0 makes the kernel choose an unused port, and getsockname reads back which. The
    // socket is closed before the result is checked, so the failing path leaves no descriptor open
    // either.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    const bool ok = ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    ::close(s);
    if (!ok)
        fail(QStringLiteral("no free port on 127.0.0.1"));
    return ntohs(address.sin_port);
}

// A completed connection is the proof. Failing to get a socket counts as not listening, so start()
// simply tries again at its next step.
bool listening(int port) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(s);
    return ok;
}

void writeText(const QString& path, const QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0)
        fail(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
}

void copyFile(const QString& from, const QString& to) {
    // QFile::copy refuses to overwrite, so an older target has to go first. A target that does not
    // exist is the usual case, hence no check of the result.
    QFile::remove(to);
    if (!QFile::copy(from, to))
        fail(QStringLiteral("cannot copy %1 to %2").arg(from, to));
}

} // namespace

// Only letters and digits, so the password can stand between quotes in SQL without escaping. I, O,
// l, 0 and 1 are left out because they are easily mistaken for one another.
QString randomPassword(int length) {
    static const QString alphabet = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789");
    QString out;
    for (int i = 0; i < length; ++i)
        out += alphabet.at(static_cast<int>(QRandomGenerator::system()->bounded(static_cast<quint32>(alphabet.size()))));
    return out;
}

PrivateServer::PrivateServer() : folder_(QDir::tempPath() + QStringLiteral("/tarvo-fbserver-XXXXXX")) {
    if (!folder_.isValid())
        fail(QStringLiteral("cannot make its folder under %1").arg(QDir::tempPath()));
    if (!QFileInfo(kServerBinary).isExecutable())
        fail(kServerBinary + QStringLiteral(" is not installed (package firebird3.0-server; scripts/install-deps installs it)"));
    adminPassword_ = randomPassword();
    userPassword_ = randomPassword();
    // mkpath makes the parents too, so "root/intl" also creates "root", where the configuration
    // files go.
    for (const char* sub : {"root/intl", "lock", "tmp", "data"})
        QDir(folder_.path()).mkpath(QString::fromLatin1(sub));
    writeConfiguration();
    createSecurityDatabase();
    start();

    template_ = location(QStringLiteral("template.fdb"));
    try {
        db::ConnectOptions options = administrator();
        // With forced writes off, pages reach the disk when the operating system chooses: faster,
        // at the price of durability in a crash, which a throwaway database does not need.
        options.forcedWrites = false;
        db::createDatabaseFromScripts(template_, db::scriptFiles(QStringLiteral(":/schema")), options);
    } catch (const db::Error& e) {
        // An exception leaving a constructor skips the destructor, so the server already running
        // has to be stopped here.
        stop();
        fail(QStringLiteral("cannot create the database from the schema: ") + e.message());
    }
    // Done once on the template, so each copy carries the rights. The user itself lives in the
    // server's security database, which all the copies share.
    addWorkstationUser(template_, workstationUserName(), userPassword_);
}

PrivateServer::~PrivateServer() { stop(); }

// Firebird's host/port:path form. It needs port_, so it is of use only after writeConfiguration.
QString PrivateServer::location(const QString& file) const {
    return QStringLiteral("127.0.0.1/%1:%2").arg(port_).arg(QDir(dataFolder()).filePath(file));
}

db::ConnectOptions PrivateServer::administrator() const {
    db::ConnectOptions o;
    o.user = QStringLiteral("SYSDBA");
    o.password = adminPassword_;
    return o;
}

db::ConnectOptions PrivateServer::workstationUser() const {
    return shell::workstationLogin(workstationUserName(), userPassword_);
}

// The counter goes up before use, so the first copy is test-1.fdb.
QString PrivateServer::freshDatabase() { return freshDatabase(QStringLiteral("test-%1.fdb").arg(++copies_)); }

// A file already there under that name is replaced, so reusing a name starts again from the
// template.
QString PrivateServer::freshDatabase(const QString& file) {
    // The template is detached, so the server holds no handle on it: a file copy is a whole database.
    copyFile(QDir(dataFolder()).filePath(QStringLiteral("template.fdb")), QDir(dataFolder()).filePath(file));
    return location(file);
}

void PrivateServer::writeConfiguration() {
    const QDir root(folder_.filePath(QStringLiteral("root")));
    // The port is chosen here and nowhere else, so locations already handed out still hold after
    // restart().
    port_ = freePort();
    // Only this folder's databases; loopback only; no UDF libraries; Srp logins.
    writeText(root.filePath(QStringLiteral("firebird.conf")),
              QStringLiteral("RemoteServicePort = %1\n"
                             "RemoteBindAddress = 127.0.0.1\n"
                             "SecurityDatabase = %2\n"
                             "DatabaseAccess = Restrict %3\n"
                             "UdfAccess = None\n"
                             "ServerMode = Super\n"
                             "AuthServer = Srp\n"
                             "UserManager = Srp\n")
                  .arg(port_)
                  .arg(securityDatabase(), dataFolder()));
    // The security database is never reached from the network, not even by its path.
    writeText(root.filePath(QStringLiteral("databases.conf")),
              QStringLiteral("security.db = %1\n{\n\tRemoteAccess = false\n}\n").arg(securityDatabase()));
    // A root of its own needs real copies of the character-set library and its table (a link is
    // not followed: WIN1252 would be "not installed"), and the messages file.
    copyFile(kInstalledRoot + QStringLiteral("/intl/libfbintl.so"), root.filePath(QStringLiteral("intl/libfbintl.so")));
    copyFile(kInstalledRoot + QStringLiteral("/intl/fbintl.conf"), root.filePath(QStringLiteral("intl/fbintl.conf")));
    copyFile(kInstalledRoot + QStringLiteral("/firebird.msg"), root.filePath(QStringLiteral("firebird.msg")));
}

// The three FIREBIRD variables point the engine and its tools at this folder instead of the
// installed server's. The ISC variables are removed because Firebird clients take them as a
// default login, and one inherited from the caller's shell would slip in.
QProcessEnvironment PrivateServer::privateEnvironment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), folder_.filePath(QStringLiteral("root")));
    env.insert(QStringLiteral("FIREBIRD_LOCK"), folder_.filePath(QStringLiteral("lock")));
    env.insert(QStringLiteral("FIREBIRD_TMP"), folder_.filePath(QStringLiteral("tmp")));
    env.remove(QStringLiteral("ISC_USER"));
    env.remove(QStringLiteral("ISC_PASSWORD"));
    return env;
}

// The administrator's login travels in the environment, so the password does not show in the
// process list as an argument would.
QString PrivateServer::runTool(const QString& program, const QStringList& arguments, int timeoutMs) const {
    QProcessEnvironment env = privateEnvironment();
    env.insert(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
    env.insert(QStringLiteral("ISC_PASSWORD"), adminPassword_);
    return run(program, arguments, {}, env, timeoutMs);
}

QString PrivateServer::run(const QString& program, const QStringList& arguments, const QByteArray& input,
                           const QProcessEnvironment& environment, int timeoutMs) const {
    QProcess p;
    p.setProcessEnvironment(environment);
    // Error output is merged in, so the exception raised on failure carries the tool's own
    // explanation.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    if (!p.waitForStarted(ui::ScriptedModal::kHangMs))
        fail(QStringLiteral("cannot run %1: %2").arg(program, p.errorString()));
    p.write(input);
    // Gives the tool its end of input once the written data has gone out. Without it, a tool that
    // reads standard input would wait until the timeout.
    p.closeWriteChannel();
    if (!p.waitForFinished(timeoutMs)) {
        // The process is killed and waited for before the exception, so a hung tool does not
        // outlive the call.
        p.kill();
        p.waitForFinished();
        fail(QStringLiteral("%1 did not finish within %2 s").arg(program).arg(timeoutMs / 1000));
    }
    const QString output = QString::fromUtf8(p.readAll());
    // Both are checked because an exit code means nothing after a crash.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        fail(QStringLiteral("%1 failed (exit %2): %3").arg(program).arg(p.exitCode()).arg(output));
    return output;
}

void PrivateServer::createSecurityDatabase() {
    // Made by the embedded engine with this root's configuration, whose security database is the
    // new file itself: the SYSDBA created here is the server's administrator, with a password of
    // this run alone. The statements go through standard input, never on a command line.
    const QByteArray sql = QStringLiteral("CREATE DATABASE '%1';\n"
                                          "CREATE USER SYSDBA PASSWORD '%2';\n"
                                          "COMMIT;\n")
                               .arg(securityDatabase(), adminPassword_)
                               .toUtf8();
    // With -b, isql stops at the first error instead of carrying on with the statements after it.
    run(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-user"), QStringLiteral("SYSDBA")},
        sql, privateEnvironment(), ui::ScriptedModal::kHangMs);
}

// The parent-death signal follows the thread that started the child, not the whole process, so
// this and restart() must be called from a thread that lives as long as the server is needed.
void PrivateServer::start() {
    server_.setProcessEnvironment(privateEnvironment());
    server_.setProcessChannelMode(QProcess::MergedChannels);
    // The server goes down with the test program, also when a crash or a kill ends it.
    server_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    server_.start(kServerBinary, {});
    if (!server_.waitForStarted(ui::ScriptedModal::kHangMs))
        fail(QStringLiteral("cannot start %1: %2").arg(kServerBinary, server_.errorString()));
    // A started process is not yet a ready server, so the port is tried every 50 ms until it
    // accepts a connection.
    for (int waited = 0; waited < ui::ScriptedModal::kHangMs; waited += 50) {
        if (server_.state() != QProcess::Running)
            fail(QStringLiteral("%1 ended at once (exit %2): %3 (its log: /var/log/firebird/firebird3.0.log)")
                     .arg(kServerBinary)
                     .arg(server_.exitCode())
                     .arg(QString::fromUtf8(server_.readAll())));
        if (listening(port_))
            return;
        QThread::msleep(50);
    }
    // Stopped before throwing, since no destructor runs when this was called from the constructor.
    stop();
    fail(QStringLiteral("nothing listens on 127.0.0.1:%1 after %2 s").arg(port_).arg(ui::ScriptedModal::kHangMs / 1000));
}

// Folder, port, passwords and databases are kept; only the process is new.
void PrivateServer::restart() {
    stop();
    start();
}

// Does nothing when the server is not running, so the destructor may follow an earlier stop.
void PrivateServer::stop() {
    if (server_.state() == QProcess::NotRunning)
        return;
    server_.terminate();   // a clean shutdown takes a second or two
    // The kill is the last resort, after 15 s without a clean end; the second wait collects the
    // killed process.
    if (!server_.waitForFinished(15000)) {
        server_.kill();
        server_.waitForFinished(5000);
    }
}

// The script gets the administrator's login and the new user's password through the environment,
// and only the location and user name as arguments. Its output is returned so that callers can
// check which role it used.
QString PrivateServer::addWorkstationUser(const QString& location, const QString& user, const QString& password) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
    env.insert(QStringLiteral("ISC_PASSWORD"), adminPassword_);
    env.insert(QStringLiteral("TARVO_APP_PASSWORD"), password);
    return run(QStringLiteral(TARVO_SOURCE_DIR "/scripts/server-app-user"), {location, user}, {}, env, ui::ScriptedModal::kHangMs);
}

// The same script without a user name. An inherited TARVO_APP_PASSWORD is removed so that it
// cannot reach a run that concerns no user.
QString PrivateServer::updateWorkstationRole(const QString& location) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
    env.insert(QStringLiteral("ISC_PASSWORD"), adminPassword_);
    env.remove(QStringLiteral("TARVO_APP_PASSWORD"));
    return run(QStringLiteral(TARVO_SOURCE_DIR "/scripts/server-app-user"), {location}, {}, env, ui::ScriptedModal::kHangMs);
}

// Runs the line through bash, as if typed in the source folder. The argument after the -c text
// becomes $0, so the folder's path is never parsed as shell code and may contain spaces.
QString PrivateServer::runAsPrinted(const QString& commandLine, const QString& password) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
    env.insert(QStringLiteral("ISC_PASSWORD"), adminPassword_);
    env.insert(QStringLiteral("TARVO_APP_PASSWORD"), password);
    return run(QStringLiteral("/bin/bash"), {QStringLiteral("-c"), QStringLiteral("cd \"$0\" && ") + commandLine,
                                             QStringLiteral(TARVO_SOURCE_DIR)},
               {}, env, ui::ScriptedModal::kHangMs);
}

namespace {

std::unique_ptr<PrivateServer> theServer;
// Keeps the text of a failed start, so later calls of server() throw it at once instead of each
// waiting for another attempt.
std::optional<std::string> startFailure;

// Stops the server once every test has run, while the application object still exists.
class ServerEnvironment : public ::testing::Environment {
public:
    void TearDown() override { theServer.reset(); }
};

// The variable exists only to make the registration run during static initialisation, before main.
// Googletest owns the environment and deletes it, so nothing here may.
[[maybe_unused]] const auto* registered = ::testing::AddGlobalTestEnvironment(new ServerEnvironment);

} // namespace

// A constructor that throws leaves theServer empty; the recorded failure is what prevents a second
// try. The first caller gets the original exception, later ones a runtime_error with the same
// text.
PrivateServer& server() {
    if (startFailure)
        throw std::runtime_error(*startFailure);
    if (!theServer) {
        try {
            theServer = std::make_unique<PrivateServer>();
        } catch (const std::exception& e) {
            startFailure = e.what();
            throw;
        }
    }
    return *theServer;
}

} // namespace servertest
