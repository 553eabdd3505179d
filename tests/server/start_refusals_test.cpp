// The program's start on a database that is there and refused, and on a Tarvo.ini the account may
// not read, as a workstation's account meets them: the account is another than the files' owner
// (nobody, when the tests run as root; otherwise the test's own account, the files made unreadable
// to it), and the program runs as a process of its own (server_station program). A database shut
// down by the server's administrator, and the server's file opened by its path while the server
// holds it, are started in this process.

#include "PrivateServer.h"
#include "StationProcess.h"

#include "platform/db/Database.h"
#include "shell/ConnectionConfig.h"
#include "shell/U_DM.h"
#include "shell/WorkstationSettings.h"
#include "support/FirstValue.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

using servertest::server;

namespace {

// Another account than the one that owns the files: nobody when the tests run as root, or this
// account, from whose files the test then takes every right.
class AnotherAccount {
public:
    AnotherAccount() {
        root_ = ::geteuid() == 0;
        if (root_) {
            const passwd* nobody = ::getpwnam("nobody");
            const group* nogroup = ::getgrnam("nogroup");
            uid_ = nobody ? nobody->pw_uid : 65534;
            gid_ = nogroup ? nogroup->gr_gid : 65534;
        }
    }
    QString name() const {
        if (root_)
            return QStringLiteral("nobody");
        const passwd* self = ::getpwuid(::geteuid());
        return self ? QString::fromLocal8Bit(self->pw_name) : QString();
    }
    QStringList runAs() const {
        if (!root_)
            return {};
        return {QStringLiteral("setpriv"), QStringLiteral("--reuid=%1").arg(uid_), QStringLiteral("--regid=%1").arg(gid_),
                QStringLiteral("--clear-groups")};
    }
    // A file or folder the account works in as its own.
    bool give(const QString& path) const { return !root_ || ::chown(QFile::encodeName(path).constData(), uid_, gid_) == 0; }
    // A file its owner alone reads: the administrator's (root's) at 0600, which the account may not
    // read; or this account's own with no right at all.
    bool keepFrom(const QString& path) const {
        return QFile::setPermissions(path, root_ ? QFileDevice::ReadOwner | QFileDevice::WriteOwner : QFileDevice::Permissions());
    }
    // A file the account reads and may not write: the administrator's at 0644, or this account's
    // own at 0444.
    bool letOnlyRead(const QString& path) const {
        const QFileDevice::Permissions read = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        return QFile::setPermissions(path, root_ ? read | QFileDevice::WriteOwner : read);
    }
    // A folder the account enters and may not write in: the administrator's at 0755, or this
    // account's own at 0555.
    bool keepWritingFrom(const QString& folder) const {
        const QFileDevice::Permissions enter = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                               QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
        if (root_ && ::chown(QFile::encodeName(folder).constData(), 0, 0) != 0)
            return false;
        return QFile::setPermissions(folder, root_ ? enter | QFileDevice::WriteOwner : enter);
    }

private:
    bool root_ = false;
    uid_t uid_ = 0;
    gid_t gid_ = 0;
};

// A workstation of the account: the program's folder every account may read, holding CONFIG.INI
// (naming an embedded copy of the tests' database) and Connect.ini, and the account's home with
// its lock, runtime and settings folders.
class AccountStation {
public:
    AccountStation() {
        const QFileDevice::Permissions open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                              QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                              QFileDevice::ExeOther;
        QFile::setPermissions(root_.path(), open);
        QDir(root_.path()).mkpath(QStringLiteral("programa"));
        QFile::setPermissions(folder(), open);
        database_ = file(QStringLiteral("TARVO.FDB"));
        QFile::copy(testsupport::templateDatabase(), database_);
        testsupport::writeWholeFile(file(QStringLiteral("CONFIG.INI")), (database_ + QStringLiteral("\r\n\r\n")).toUtf8());
        testsupport::writeWholeFile(file(QStringLiteral("Connect.ini")),
                                    shell::connectIniText(shell::kConnectionName, database_, QString()));
        const QFileDevice::Permissions readable =
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        for (const QString& name : {QStringLiteral("CONFIG.INI"), QStringLiteral("Connect.ini")})
            QFile::setPermissions(file(name), readable);
        home_ = QDir(root_.path()).filePath(QStringLiteral("conta"));
        for (const QString& sub : {QString(), QStringLiteral("lock"), QStringLiteral("run"), QStringLiteral(".config")}) {
            QDir().mkpath(QDir(home_).filePath(sub));
            account.give(QDir(home_).filePath(sub));
        }
        QFile::setPermissions(QDir(home_).filePath(QStringLiteral("run")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        environment_ = QProcessEnvironment::systemEnvironment();
        environment_.insert(QStringLiteral("HOME"), home_);
        environment_.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(home_).filePath(QStringLiteral(".config")));
        environment_.insert(QStringLiteral("XDG_RUNTIME_DIR"), QDir(home_).filePath(QStringLiteral("run")));
        environment_.insert(QStringLiteral("FIREBIRD_LOCK"), lockFolder());
        environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }

    QString folder() const { return QDir(root_.path()).filePath(QStringLiteral("programa")); }
    QString file(const QString& name) const { return QDir(folder()).filePath(name); }
    const QString& database() const { return database_; }
    // The folder where the account's embedded engine keeps its locks (FIREBIRD_LOCK).
    QString lockFolder() const { return QDir(home_).filePath(QStringLiteral("lock")); }
    // A file of the account's own settings folder (~/.config/tarvo-dep).
    QString accountFile(const QString& name) const {
        return QDir(home_).filePath(QStringLiteral(".config/tarvo-dep/") + name);
    }

    // The program started as the account; its lines once it has ended (or been closed).
    std::unique_ptr<servertest::StationProcess> start() const {
        return std::unique_ptr<servertest::StationProcess>(
            servertest::StationProcess::program(folder(), environment_, account.runAs()));
    }

    AnotherAccount account;

private:
    QTemporaryDir root_;
    QString home_;
    QString database_;
    QProcessEnvironment environment_;
};

// The messages the program showed, in order.
QStringList messagesOf(servertest::StationProcess& station) { return station.linesStartingWith(QStringLiteral("MESSAGE")); }

} // namespace

// A database file the account may not open is told as such, naming the account and whom to ask,
// with the engine's words; not as a line of CONFIG.INI to correct, which names it rightly.
TEST(StartRefusals, ADatabaseTheAccountMayNotOpenIsToldByItsReasonAsThatAccountMeetsIt) {
    AccountStation station;
    ASSERT_TRUE(station.account.keepFrom(station.database()));
    auto program = station.start();
    ASSERT_EQ(program->finish(), 0) << program->lines().join(QLatin1Char('\n')).toStdString();
    const QStringList messages = messagesOf(*program);
    ASSERT_EQ(messages.size(), 2) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("A conta %1 deste computador não tem permissão para abrir o arquivo "
                                                      "do banco de dados %2. Peça ao administrador deste computador que "
                                                      "dê a essa conta acesso de leitura e gravação ao arquivo e à sua "
                                                      "pasta (ls -l mostra o dono e as permissões de cada um).")
                                           .arg(station.account.name(), station.database())))
        << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral("Resposta do banco de dados: I/O error during \"open\" operation")))
        << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral("Permission denied"))) << messages[0].toStdString();
    EXPECT_FALSE(messages[0].contains(QStringLiteral("linha 1"))) << messages[0].toStdString();
    EXPECT_EQ(messages[1], QStringLiteral("Sem conexão com o banco de dados."));   // and the program ended
}

namespace {

// The account's lock folder as an engine of another account leaves it: the files' owner opens the
// database there once (isql-fb), its engine leaving fb_init, which the account may then not open.
bool leaveLockFileOfAnotherAccount(const AccountStation& station) {
    QProcess isql;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FIREBIRD_LOCK"), station.lockFolder());
    isql.setProcessEnvironment(environment);
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), station.database()});
    isql.write("select 1 from rdb$database;\n");
    isql.closeWriteChannel();
    const QString lockFile = QDir(station.lockFolder()).filePath(QStringLiteral("fb_init"));
    return isql.waitForFinished(ui::ScriptedModal::kHangMs) && isql.exitCode() == 0 && QFileInfo::exists(lockFile) &&
           station.account.keepFrom(lockFile);
}

} // namespace

// The embedded engine's refusals that are no fault of the database's file, and the file's own
// rights, are each told by their reason as the account meets them: which folder or file, and what
// to ask of this computer's administrator, followed by the engine's words; never as the database's
// rights when it is another file the engine names.
TEST(StartRefusals, EachRefusalOfTheEngineIsToldByItsOwnReasonAsTheAccountMeetsIt) {
    struct Case {
        const char* what;
        std::function<bool(const AccountStation&)> fault;
        std::function<QString(const AccountStation&)> reason;   // how the message begins
        std::function<QString(const AccountStation&)> engine;   // in the engine's words
    };
    const auto lockRemedy = [](const AccountStation& s) {
        return QStringLiteral(" O arquivo do banco de dados %1 não precisa ser mudado. Peça ao administrador deste "
                              "computador que dê a esta conta uma pasta de travas só dela (a variável de ambiente "
                              "FIREBIRD_LOCK, como FIREBIRD_LOCK=$HOME/.firebird no ~/.profile da conta) ou acesso de "
                              "gravação à pasta %2 e aos seus arquivos (ls -la %2 mostra o dono e as permissões de cada "
                              "um).")
            .arg(s.database(), s.lockFolder());
    };
    const Case cases[] = {
        {"a lock file another account's engine left",
         [](const AccountStation& s) { return s.account.give(s.database()) && leaveLockFileOfAnotherAccount(s); },
         [&](const AccountStation& s) {
             const QString lockFile = QDir(s.lockFolder()).filePath(QStringLiteral("fb_init"));
             // Its owner is named when it is another account than the one that runs the program.
             const QString whose = s.account.runAs().isEmpty()
                                       ? QString()
                                       : QStringLiteral(", que é da conta %1").arg(QFileInfo(lockFile).owner());
             return QStringLiteral("A conta %1 deste computador não pode abrir o arquivo %2%3: ele é da pasta %4, onde o "
                                   "Firebird deste computador guarda as travas dos bancos de dados que abre.")
                        .arg(s.account.name(), lockFile, whose, s.lockFolder()) +
                    lockRemedy(s);
         },
         [](const AccountStation& s) {
             return QStringLiteral("I/O error during \"open\" operation for file \"%1/fb_init\"").arg(s.lockFolder());
         }},
        {"a lock folder the account may not write in",
         [](const AccountStation& s) { return s.account.give(s.database()) && s.account.keepWritingFrom(s.lockFolder()); },
         [&](const AccountStation& s) {
             return QStringLiteral("A conta %1 deste computador não pode gravar na pasta %2, onde o Firebird deste "
                                   "computador guarda as travas dos bancos de dados que abre.")
                        .arg(s.account.name(), s.lockFolder()) +
                    lockRemedy(s);
         },
         [](const AccountStation& s) { return QStringLiteral("Permission denied | -%1/").arg(s.lockFolder()); }},
        {"a database the account may read and not write",
         [](const AccountStation& s) { return s.account.letOnlyRead(s.database()); },
         [](const AccountStation& s) {
             return QStringLiteral("A conta %2 deste computador pode ler o arquivo do banco de dados %1, mas não gravar "
                                   "nele, e o programa precisa gravar. Peça ao administrador deste computador que dê a "
                                   "essa conta acesso de gravação ao arquivo (ls -l mostra o dono e as permissões).")
                 .arg(s.database(), s.account.name());
         },
         [](const AccountStation& s) {
             return QStringLiteral("no permission for read-write access to database %1").arg(s.database());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AccountStation station;
        ASSERT_TRUE(c.fault(station));
        auto program = station.start();
        ASSERT_EQ(program->finish(), 0) << program->lines().join(QLatin1Char('\n')).toStdString();
        const QStringList messages = messagesOf(*program);
        ASSERT_EQ(messages.size(), 2) << messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(messages[0].startsWith(c.reason(station) + QStringLiteral(" |  | Resposta do banco de dados: ")))
            << messages[0].toStdString() << "\nexpected to begin with\n" << c.reason(station).toStdString();
        EXPECT_TRUE(messages[0].contains(c.engine(station))) << messages[0].toStdString();
        EXPECT_FALSE(messages[0].contains(QStringLiteral("linha 1"))) << messages[0].toStdString();
        EXPECT_EQ(messages[1], QStringLiteral("Sem conexão com o banco de dados."));   // and the program ended
    }
}

// A Tarvo.ini beside the program that only its owner reads: the account gets neither the code
// written there nor the built-in one, and the start says so once. The same file readable by the
// account opens the users register with its code.
TEST(StartRefusals, ATarvoIniTheAccountMayNotReadKeepsTheServiceCodeOffAndIsToldOnce) {
    AccountStation station;
    ASSERT_TRUE(station.account.give(station.database()));
    const QString tarvoIni = station.file(QStringLiteral("Tarvo.ini"));
    ASSERT_TRUE(testsupport::writeWholeFile(tarvoIni, "[Acesso]\r\nCodigoServico=ZZ1234\r\n"));
    struct Case {
        const char* what;
        bool readable;
    };
    for (const Case& c : {Case{"the administrator's file, 0600", false}, Case{"the same file, readable by every account", true}}) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.readable ? QFile::setPermissions(tarvoIni, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                     QFileDevice::ReadGroup | QFileDevice::ReadOther)
                               : station.account.keepFrom(tarvoIni));
        auto program = station.start();
        ASSERT_TRUE(program->started()) << program->lines().join(QLatin1Char('\n')).toStdString();
        const QStringList code = program->command(QStringLiteral("login ZZ1234"));
        const QStringList builtIn = program->command(QStringLiteral("login KX4629"));
        program->command(QStringLiteral("quit"));
        ASSERT_EQ(program->finish(), 0);
        const QString refused = QStringLiteral("MESSAGE Usuario não localizado");
        const QStringList messages = messagesOf(*program);
        if (c.readable) {
            // The code of the file opens the users register: no message, no user logged.
            EXPECT_FALSE(code.contains(refused)) << code.join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(messages.filter(QStringLiteral("Tarvo.ini")).isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
            continue;
        }
        EXPECT_TRUE(code.contains(refused)) << code.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(builtIn.contains(refused)) << builtIn.join(QLatin1Char('\n')).toStdString();
        const QStringList told = messages.filter(QStringLiteral("Tarvo.ini"));
        ASSERT_EQ(told.size(), 1) << messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(told[0].startsWith(QStringLiteral("Não foi possível ler o arquivo de configurações %1 (").arg(tarvoIni)))
            << told[0].toStdString();
        EXPECT_TRUE(told[0].contains(QStringLiteral("o código de acesso de serviço fica desligado"))) << told[0].toStdString();
        EXPECT_TRUE(told[0].contains(QStringLiteral("chmod 644 %1").arg(tarvoIni))) << told[0].toStdString();
        EXPECT_EQ(messages.first(), told[0]);   // at the start, before anything else
    }
}

// The account's first start finds the administrator's Tarvo.ini beside the program unreadable (0600)
// and no Connect.ini of its own: the file, whose Password= line comes from Tarvo.ini, is not written,
// the start's one message names it (in the account's folder: the program's folder is root's) and no
// server's question is asked. Once Tarvo.ini is readable,
// the next start asks the question and writes it there, with Tarvo.ini's password, for the account
// alone; the start after that finds it and asks nothing.
TEST(StartRefusals, AConnectIniWaitsForATarvoIniTheAccountMayReadAndThenHoldsItsPassword) {
    AccountStation station;
    ASSERT_TRUE(station.account.give(station.database()));
    ASSERT_TRUE(QFile::remove(station.file(QStringLiteral("Connect.ini"))));
    const QString tarvoIni = station.file(QStringLiteral("Tarvo.ini"));
    ASSERT_TRUE(testsupport::writeWholeFile(tarvoIni, "[Conexao]\r\nSenhaConnectIni=segredo-da-loja\r\n"));
    ASSERT_TRUE(station.account.keepFrom(tarvoIni));
    const QString connectIni = station.accountFile(QStringLiteral("Connect.ini"));
    const QString question = QStringLiteral("Exemplo: 192.168.0.1 ou Servidor");
    {
        auto program = station.start();
        ASSERT_TRUE(program->started()) << program->lines().join(QLatin1Char('\n')).toStdString();
        program->command(QStringLiteral("quit"));
        ASSERT_EQ(program->finish(), 0);
        const QStringList messages = messagesOf(*program);
        ASSERT_EQ(messages.size(), 1) << messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Não foi possível ler o arquivo de configurações %1 (").arg(tarvoIni)))
            << messages[0].toStdString();
        EXPECT_TRUE(messages[0].endsWith(QStringLiteral(" O arquivo %1, cuja linha Password= vem deste arquivo de "
                                                        "configurações, ainda não foi gravado: será gravado, com a senha, "
                                                        "na primeira abertura do programa em que as configurações puderem "
                                                        "ser lidas.")
                                             .arg(connectIni)))
            << messages[0].toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(connectIni));
    EXPECT_FALSE(QFileInfo::exists(station.file(QStringLiteral("Connect.ini"))));

    ASSERT_TRUE(QFile::setPermissions(tarvoIni, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                                    QFileDevice::ReadOther));
    for (const QStringList& expected : {QStringList{question}, QStringList()}) {
        auto program = station.start();
        ASSERT_TRUE(program->started()) << program->lines().join(QLatin1Char('\n')).toStdString();
        program->command(QStringLiteral("quit"));
        ASSERT_EQ(program->finish(), 0);
        EXPECT_EQ(messagesOf(*program), expected);
        const QStringList parameters = shell::readIniSection(connectIni, shell::kConnectionName);
        EXPECT_EQ(shell::parameterValue(parameters, QStringLiteral("Password")), QStringLiteral("segredo-da-loja"));
        EXPECT_EQ(shell::parameterValue(parameters, QStringLiteral("Database")), station.database());
        EXPECT_EQ(QFileInfo(connectIni).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
        EXPECT_EQ(QFileInfo(connectIni).owner(), station.account.name());
    }
    EXPECT_FALSE(QFileInfo::exists(station.file(QStringLiteral("Connect.ini"))));
}

namespace {

// A start of the program in this process on CONFIG.INI's three lines: the messages it showed.
QList<ui::MessageRequest> startOn(const QString& line1, const QString& password, const QString& user) {
    testsupport::ScriptedUi scripted;
    QTemporaryDir folder;
    shell::setProgramFolder(folder.path());
    testsupport::writeWholeFile(QDir(folder.path()).filePath(QStringLiteral("CONFIG.INI")),
                                (line1 + QStringLiteral("\r\n") + password + QStringLiteral("\r\n") + user +
                                 QStringLiteral("\r\n")).toUtf8());
    testsupport::writeWholeFile(QDir(folder.path()).filePath(QStringLiteral("Connect.ini")),
                                shell::connectIniText(shell::kConnectionName, line1, QString(), user));
    scripted.messages().expectError();
    QList<ui::MessageRequest> told;
    {
        TDM dm(folder.path());
        EXPECT_FALSE(dm.isConnected());
        told = scripted.messages().requests();
    }
    shell::setProgramFolder(QString());
    scripted.verify();
    return told;
}

} // namespace

// The server's administrator shut the database down for a maintenance: the workstation is told so,
// and that nothing is to be corrected there.
TEST(StartRefusals, ADatabaseTheServersAdministratorShutDownIsToldAsSuch) {
    const QString location = server().freshDatabase();
    server().runTool(QStringLiteral("gfix"), {QStringLiteral("-shut"), QStringLiteral("full"), QStringLiteral("-force"),
                                              QStringLiteral("0"), location});
    const QList<ui::MessageRequest> told = startOn(location, server().administrator().password, QStringLiteral("SYSDBA"));
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].text.startsWith(QStringLiteral("O banco de dados %1 foi desligado pelo administrador (manutenção) e "
                                                       "não aceita conexões agora; nada precisa ser corrigido nesta "
                                                       "estação. Abra o programa de novo quando o banco for religado, ou "
                                                       "peça ao administrador que o religue (gfix -online).")
                                            .arg(location)))
        << told[0].text.toStdString();
    EXPECT_TRUE(told[0].text.contains(QStringLiteral("Resposta do banco de dados: ")));
    EXPECT_TRUE(told[0].text.contains(QStringLiteral("shutdown"))) << told[0].text.toStdString();
    EXPECT_FALSE(told[0].text.contains(QStringLiteral("linha 1")));

    // Back online, the same start opens it.
    server().runTool(QStringLiteral("gfix"), {QStringLiteral("-online"), location});
    auto admin = db::Database::attach(location, server().administrator());
    EXPECT_EQ(testsupport::firstValue(*admin, QStringLiteral("select count(*) from PARAM")).toInt(), 1);
}

// A workstation on the server's machine that names the server's file by its path while the server
// has it open: the embedded engine finds it held by another engine, and says so.
TEST(StartRefusals, TheServersFileOpenedByItsPathWhileTheServerHoldsItIsToldAsHeldByAnotherProgram) {
    const QString location = server().freshDatabase();
    auto held = db::Database::attach(location, server().administrator());   // the server holds it
    const QString path = db::Location::parse(location).path;
    const QList<ui::MessageRequest> told = startOn(path, QString(), QString());
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].text.startsWith(QStringLiteral("O banco de dados %1 está aberto por outro programa deste computador, "
                                                       "que o mantém só para si, e não pode ser aberto por este ao mesmo "
                                                       "tempo. Feche o outro programa que usa o banco e abra este de novo.")
                                            .arg(path)))
        << told[0].text.toStdString();
    EXPECT_TRUE(told[0].text.contains(QStringLiteral("Database already opened with engine instance"))) << told[0].text.toStdString();
    EXPECT_FALSE(told[0].text.contains(QStringLiteral("linha 1")));
}
