/*
 * Builds a private installation of the program in a temporary folder and launches it from there.
 * The constructor seeds a copied database with one user, then places the executable and its two
 * configuration files beside it, and sets ready_ only if each of those copies and writes succeeds.
 * Check ready() before start(); attach() opens the same database file from the test's side.
 */
#include "InstalledProgram.h"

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
#include <QProcessEnvironment>

namespace apptest {

InstalledProgram::InstalledProgram() {
    database_ = folder_.filePath(QStringLiteral("TARVO.FDB"));
    if (!QFile::copy(testsupport::templateDatabase(), database_))
        return;
    {
        auto db = db::Database::attach(database_, testsupport::testConnectOptions());
        db::Transaction tr(*db);
        db::Statement st(tr, QStringLiteral("insert into USUARIOS (CODIGO, NOME, SENHA, LIBERA, MASTER, ALIAS_REMOTO) "
                                            "values ('00001', 'OPERADOR', :SENHA, :LIBERA, 'S', '1')"));
        st.bind(QStringLiteral("SENHA"), shell::hashPassword(kPassword));
        st.bind(QStringLiteral("LIBERA"), QString(140, QLatin1Char('S')));
        st.execute();
        tr.commit();
    }   // detached: the program's engine opens the file alone
    program_ = folder_.filePath(QStringLiteral("tarvo_dep"));
    // The chain stops at the first failure: ready_ stays false and the later files are not
    // written.
    ready_ = QFile::copy(QStringLiteral(TARVO_PROGRAM), program_) &&
             QFile::setPermissions(program_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) &&
             testsupport::writeWholeFile(folder_.filePath(QStringLiteral("CONFIG.INI")), database_.toUtf8() + "\r\n\r\n") &&
             testsupport::writeWholeFile(folder_.filePath(QStringLiteral("Connect.ini")),
                                         shell::connectIniText(shell::kConnectionName, database_, QString()));
    QDir(folder_.path()).mkdir(QStringLiteral("run"));
    // The XDG specification wants the runtime folder accessible to its owner alone.
    QFile::setPermissions(folder_.filePath(QStringLiteral("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

std::unique_ptr<db::Database> InstalledProgram::attach() const {
    return db::Database::attach(database_, testsupport::testConnectOptions());
}

void InstalledProgram::start(QProcess& process, const QString& display) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // Copies started from one object share this folder, where the guard's socket appears; another
    // object's copies get a different one.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder());
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program_, {});
}

} // namespace apptest
