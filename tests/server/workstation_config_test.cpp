// A workstation set up as the README says: CONFIG.INI names the server (on a port of its own, as
// this test server always is), the password and the workstation's database user, and the program
// writes Connect.ini at its first start. Every connection the program opens follows CONFIG.INI: its
// port, its user and a password changed later in line 2 alone; a connection that fails tells the
// user which file and line to correct.

#include "PrivateServer.h"

#include "accounts_payables/AccountsWindows.h"
#include "orders_products/OrderWindows.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/SchemaUpgrade.h"
#include "platform/db/Script.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "registers/RegisterWindows.h"
#include "shell/ConnectionConfig.h"
#include "shell/EarlierWorkstations.h"
#include "shell/PasswordHash.h"
#include "shell/ConnectionFailure.h"
#include "shell/DatabaseVersion.h"
#include "shell/U_Abertura.h"
#include "shell/U_DM.h"
#include "shell/WorkstationSettings.h"
#include "support/FirstValue.h"
#include "support/MainWindowEnds.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedUi.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolBar>

#include <gtest/gtest.h>

#include <unistd.h>

using servertest::server;
using testsupport::firstValue;

namespace {

const QString kServerPrompt = QStringLiteral("Exemplo: 192.168.0.1 ou Servidor");
const QString kStation = QStringLiteral("BALCAO");

class WorkstationConfig : public ::testing::Test {
protected:
    WorkstationConfig() : location(server().freshDatabase()), password(servertest::randomPassword()) {
        shell::setProgramFolder(folder.path());   // Tarvo.ini: none
        firstCall = server().addWorkstationUser(location, kStation, password);
        auto admin = db::Database::attach(location, server().administrator());
        db::Transaction tr(*admin);
        db::Statement st(tr, QStringLiteral("insert into USUARIOS (CODIGO, NOME, SENHA, LIBERA, MASTER, ALIAS_REMOTO) "
                                            "values ('00001', 'ANA', :S, :L, 'S', '1')"));
        st.bind(QStringLiteral("S"), shell::hashPassword(QStringLiteral("ANA1")));
        st.bind(QStringLiteral("L"), QString(140, QLatin1Char('S')));
        st.execute();
        tr.commit();
    }
    ~WorkstationConfig() override { shell::setProgramFolder(QString()); }

    QString file(const QString& name) const { return QDir(folder.path()).filePath(name); }
    void writeConfigIni(const QString& line1, const QString& line2, const QString& line3) {
        ASSERT_TRUE(testsupport::writeWholeFile(file(QStringLiteral("CONFIG.INI")),
                                                (line1 + QStringLiteral("\r\n") + line2 + QStringLiteral("\r\n") + line3 +
                                                 QStringLiteral("\r\n")).toUtf8()));
    }
    // The server's name as the README tells the user to answer the first start's question: the
    // host of CONFIG.INI's first line, without its port.
    static QString hostOnly() { return QStringLiteral("127.0.0.1"); }
    QString databasePath() const { return db::Location::parse(location).path; }

    // The program's first start, which asks for the server and writes Connect.ini.
    void firstStart() {
        scripted.messages().expectInput(kServerPrompt, hostOnly());
        TDM dm(folder.path());
        scripted.verify();
        EXPECT_TRUE(dm.isConnected());
    }

    // The two Connect.ini a workstation may hold beside a CONFIG.INI that names the station's user:
    // the one the program's first start writes, or an older one of the administrator's login that
    // names the server without its port.
    struct StoredConnectIni { const char* what; bool writtenAtFirstStart; };
    static constexpr StoredConnectIni kStoredConnectIni[] = {
        {"Connect.ini written by the first start, the server answered without its port", true},
        {"an older Connect.ini of the administrator's login, naming the server without its port", false},
    };
    void prepare(const StoredConnectIni& stored) {
        QFile::remove(file(QStringLiteral("Connect.ini")));
        writeConfigIni(location, password, kStation);
        if (stored.writtenAtFirstStart) {
            firstStart();
            EXPECT_EQ(connectIniDatabase(), location);   // the port carried over into the file
        } else {
            ASSERT_TRUE(testsupport::writeWholeFile(
                file(QStringLiteral("Connect.ini")),
                shell::connectIniText(shell::kConnectionName, hostOnly() + QLatin1Char(':') + databasePath(),
                                      QStringLiteral("plonkfiri"))));
        }
    }

    QString connectIniDatabase() const {
        return shell::parameterValue(shell::readIniSection(file(QStringLiteral("Connect.ini")), shell::kConnectionName),
                                     QStringLiteral("Database"));
    }

    // Opens one by one, from the toolbar and the menu as a user does, the windows that work on a
    // connection of their own, each closed at once; `whileOpen` gives what to check while each is.
    void openTheWindowsWithAConnectionOfTheirOwn(TF_Abertura& window,
                                                 const std::function<ui::ScriptedModal::Action(const char*)>& whileOpen = {}) {
        auto expectWindow = [&](const char* what) { scripted.modal().expect({}, whileOpen ? whileOpen(what) : nullptr); };
        auto* toolbar = window.findChild<QToolBar*>();
        for (const char* button : {"&Vendas Produtos", "&Vendas Chapas", "&Clientes"}) {
            QWidget* at = toolbar->widgetForAction(window.entry(QStringLiteral("Toolbar|") + QString::fromUtf8(button)));
            ASSERT_NE(at, nullptr) << button;
            expectWindow(button);
            testsupport::click(at);
            testsupport::settle();
        }
        for (const char* entry : {"Cadastros|Cadastros Pessoais|&Fornecedores", "Financeiro|&Contas a Pagar"}) {
            expectWindow(entry);
            window.entry(QString::fromUtf8(entry))->trigger();
            testsupport::settle();
        }
        EXPECT_EQ(scripted.modal().opened(), (QStringList{QStringLiteral("F_Vendas"), QStringLiteral("F_Vendasd"),
                                                          QStringLiteral("F_Clientes"), QStringLiteral("frmFornecedor"),
                                                          QStringLiteral("frmPagar")}));
        scripted.verify();
    }

    testsupport::ScriptedUi scripted;
    QTemporaryDir folder;
    QString location;
    QString password;
    QString firstCall;   // what scripts/server-app-user said when it made the station's user
};

// The main window, logged in by typing the password as a user does.
std::unique_ptr<TF_Abertura> loggedInWindow() {
    auto window = std::make_unique<TF_Abertura>();
    setF_Abertura(window.get());
    testsupport::activate(window.get());
    testsupport::settle();
    testsupport::click(window->findChild<QPushButton*>(QStringLiteral("BitBtn2")));
    auto* box = window->findChild<QLineEdit*>(QStringLiteral("Edit2"));
    testsupport::typeText(box, QStringLiteral("ANA1"));
    testsupport::pressKey(box, Qt::Key_Return);
    testsupport::settle();
    return window;
}

void closeWindow(std::unique_ptr<TF_Abertura>& window) {
    window->close();
    testsupport::settle();
    setF_Abertura(nullptr);
    window.reset();
}

} // namespace

TEST_F(WorkstationConfig, AfterTheServerChangesTheStationsPasswordEveryWindowWithAConnectionOfItsOwnOpens) {
    // The windows the main window opens, each on one of the program's three connections.
    orders_products::registerWindows();
    registers::registerWindows();
    accounts_payables::registerWindows();
    for (const StoredConnectIni& c : kStoredConnectIni) {
        SCOPED_TRACE(c.what);
        prepare(c);

        // The server's administrator gives the station a new password, and line 2 follows it.
        // The script says where the password goes, and nothing that reads like a failure.
        EXPECT_FALSE(firstCall.contains(QStringLiteral("Warning"), Qt::CaseInsensitive)) << firstCall.toStdString();
        password = servertest::randomPassword();
        const QString again = server().addWorkstationUser(location, kStation, password);
        EXPECT_FALSE(again.contains(QStringLiteral("Warning"), Qt::CaseInsensitive)) << again.toStdString();
        EXPECT_TRUE(again.contains(QStringLiteral("this password on line 2"))) << again.toStdString();
        writeConfigIni(location, password, kStation);

        // Not a message: neither at the start nor when a window opens.
        TDM dm(folder.path());
        setDM(&dm);
        ASSERT_TRUE(dm.isConnected());
        auto window = loggedInWindow();
        openTheWindowsWithAConnectionOfTheirOwn(*window);
        closeWindow(window);
        setDM(nullptr);
    }
}

TEST_F(WorkstationConfig, AfterARestoreIntoANewFileEveryConnectionOpensTheFileLine1Names) {
    orders_products::registerWindows();
    registers::registerWindows();
    accounts_payables::registerWindows();
    int restores = 0;
    for (const StoredConnectIni& c : kStoredConnectIni) {
        SCOPED_TRACE(c.what);
        prepare(c);
        const QString connectIniBefore = connectIniDatabase();

        // The administrator restores the night's backup into a new file and rewrites line 1 of
        // CONFIG.INI alone; the old file stays where it was, and Connect.ini is not touched.
        const QString backup = QDir(server().dataFolder()).filePath(QStringLiteral("moved-%1.fbk").arg(++restores));
        const QString restored = server().location(QStringLiteral("moved-%1.fdb").arg(restores));
        server().runTool(QStringLiteral("gbak"), {QStringLiteral("-b"), location, backup});
        server().runTool(QStringLiteral("gbak"), {QStringLiteral("-c"), backup, restored});
        QFile::remove(backup);
        writeConfigIni(restored, password, kStation);

        // The station's attachments (this process's, as the station's user) on a database of the
        // server, seen from an administrator's attachment to it.
        auto stationAttachments = [](const QString& database) {
            auto admin = db::Database::attach(database, server().administrator());
            return firstValue(*admin, QStringLiteral("select count(*) from MON$ATTACHMENTS where MON$REMOTE_PID = %1 "
                                                     "and MON$USER = '%2' and MON$ATTACHMENT_ID <> CURRENT_CONNECTION")
                                          .arg(::getpid())
                                          .arg(kStation))
                .toInt();
        };

        TDM dm(folder.path());
        setDM(&dm);
        ASSERT_TRUE(dm.isConnected());
        auto window = loggedInWindow();
        // Each window that works on a connection of its own: while it is open, all three of the
        // program's attachments are on the restored file and none is on the old one.
        auto onTheRestoredFile = [&](const char* what) {
            return [&, what](QDialog&) {
                SCOPED_TRACE(what);
                EXPECT_EQ(stationAttachments(restored), 3);
                EXPECT_EQ(stationAttachments(location), 0);
            };
        };
        openTheWindowsWithAConnectionOfTheirOwn(*window, onTheRestoredFile);
        scripted.modal().clear();
        closeWindow(window);
        setDM(nullptr);
        // Connect.ini still names the old file: the program needs nothing of it but what CONFIG.INI
        // does not say.
        EXPECT_EQ(connectIniDatabase(), connectIniBefore);
    }
}

TEST_F(WorkstationConfig, ADatabaseOlderThanTheProgramIsToldPlainlyUntilItsOwnerStartsThisVersionFirst) {
    // A database made by an earlier version of the program, which lacks tables and columns of
    // this one, on which the station's user holds the workstations' role.
    const QString earlier = server().location(QStringLiteral("earlier.fdb"));
    {
        db::ConnectOptions owner = server().administrator();
        owner.forcedWrites = false;
        db::createDatabaseFromScripts(earlier, db::scriptFiles(QStringLiteral(TARVO_EARLIER_SCHEMA_DIR)), owner);
    }
    server().addWorkstationUser(earlier, kStation, password);
    const auto upgradeStatements = [&] {
        auto admin = db::Database::attach(earlier, server().administrator());
        return db::planSchemaUpgrade(*admin, db::SchemaScripts::read(db::scriptFiles(QStringLiteral(":/schema"))))
            .statements.size();
    };
    const qsizetype missing = upgradeStatements();
    ASSERT_GT(missing, 0);
    ASSERT_TRUE(testsupport::writeWholeFile(file(QStringLiteral("Connect.ini")),
                                            shell::connectIniText(shell::kConnectionName, earlier, QString(), kStation)));

    // The new version at a workstation, before anyone else: one message saying what to ask of the
    // administrator, the program ending without another, and the database as it was.
    writeConfigIni(earlier, password, kStation);
    scripted.messages().expectError(
        QStringLiteral("O banco de dados %1 é de uma versão anterior a esta do programa (tarvo-dep %2) e precisa ser "
                       "atualizado antes de ser usado; ele ficou como estava, e o programa será fechado. O usuário "
                       "desta estação, BALCAO, não pode atualizá-lo: peça ao administrador que abra esta versão do "
                       "programa uma vez na cópia do dono do banco de dados, SYSDBA, e depois dê às estações o acesso "
                       "às tabelas desta versão. Feito isso, abra o programa de novo nesta estação.")
            .arg(earlier, shell::packageVersion()));
    {
        TDM dm(folder.path());
        scripted.verify();
        EXPECT_FALSE(dm.isConnected());
        EXPECT_EQ(testsupport::mainWindowClosings(dm), 1);   // and no second message
    }
    EXPECT_EQ(upgradeStatements(), missing);

    // The README's order: the database's owner starts this version once, from a CONFIG.INI of its
    // own; then the administrator runs scripts/server-app-user without a user, so that the role
    // reaches the new tables (no station's password needed, none changed).
    // (the earlier versions' role, which the script gave the station's user, loses its tables, and
    // the owner is told so)
    writeConfigIni(earlier, server().administrator().password, QStringLiteral("SYSDBA"));
    shell::TakenPrivileges taken;
    taken.roles << shell::kWorkstationRolePrefix;
    scripted.messages().expectInformation(shell::takenPrivilegesText(earlier, taken));
    {
        TDM dm(folder.path());
        scripted.verify();
        EXPECT_TRUE(dm.isConnected());
    }
    EXPECT_EQ(upgradeStatements(), 0);

    // A workstation started between the owner's start and the role's update: its role, this
    // version's, has no table yet (the earlier schema's went to the earlier versions' role); one
    // message naming the tables its user may not read yet and what to ask for, and the program ends
    // without another (not at login, in the first window that reads one).
    writeConfigIni(earlier, password, kStation);
    scripted.messages().clear();
    scripted.messages().expectError();
    {
        TDM dm(folder.path());
        ASSERT_EQ(scripted.messages().requests().size(), 1);
        const QString told = scripted.messages().requests()[0].text;
        scripted.verify();
        EXPECT_TRUE(told.startsWith(QStringLiteral("O banco de dados %1 já está na versão deste programa (tarvo-dep %2), "
                                                   "mas o usuário desta estação, BALCAO, ainda não tem acesso às "
                                                   "tabelas desta versão (AGENDA_I, ")
                                        .arg(earlier, shell::packageVersion())))
            << told.toStdString();
        EXPECT_TRUE(told.endsWith(QStringLiteral("Peça ao administrador que dê às estações o acesso às tabelas desta "
                                                 "versão. Feito isso, abra o programa de novo nesta estação.")))
            << told.toStdString();
        EXPECT_FALSE(dm.isConnected());
        EXPECT_TRUE(dm.databaseRefused());
        EXPECT_EQ(testsupport::mainWindowClosings(dm), 1);   // and no second message (one nobody expected fails the test)
    }

    // (its standard input is closed: a question for a password would fail the call)
    EXPECT_TRUE(server().updateWorkstationRole(earlier).contains(
        QStringLiteral("the role %1 (of version %2) reaches").arg(shell::workstationRole(), shell::packageVersion())));

    // Now the station starts as it did, and reads the tables this version added.
    writeConfigIni(earlier, password, kStation);
    TDM dm(folder.path());   // no message
    scripted.verify();
    ASSERT_TRUE(dm.isConnected());
    for (db::Database* connection : {&dm.IBDatabase1(), &dm.Conexao(), &dm.BcoDados()})
        EXPECT_EQ(firstValue(*connection, QStringLiteral("select count(*) from X_FLUXOCAIXA")).toInt(), 0);
}

// A version whose tables are those of the version before, and which only brings earlier rows to
// a new rule (a fill), waits for the owner's start all the same: the database records the version
// whose upgrade last ran, and a workstation of a newer one says so, ends and writes nothing.
TEST_F(WorkstationConfig, ANewVersionThatChangesOnlyRowsWaitsForTheOwnersStartAsOneThatAddsTablesDoes) {
    // The database as the version before left it: its record, and this version's last fill not run.
    {
        auto admin = db::Database::attach(location, server().administrator());
        admin->executeImmediate(QStringLiteral("delete from ATUALIZACOES where NOME in ('COMISSOES.CODCONTASR_3.sql', '%1')")
                                    .arg(shell::versionRecordName(shell::packageVersion())));
        admin->executeImmediate(QStringLiteral("insert into ATUALIZACOES (NOME, DATA) values ('%1', current_timestamp)")
                                    .arg(shell::versionRecordName(QStringLiteral("0.2"))));
        ASSERT_TRUE(db::planSchemaUpgrade(*admin, db::SchemaScripts::read(db::scriptFiles(QStringLiteral(":/schema"))))
                        .isEmpty());
    }
    const auto rows = [&] {
        auto admin = db::Database::attach(location, server().administrator());
        QStringList out;
        for (const char* sql : {"select list(trim(NOME), ' ') from (select NOME from ATUALIZACOES order by NOME)",
                                "select count(*) from QUEGAL", "select list(ALIAS_REMOTO) from USUARIOS"})
            out << firstValue(*admin, QString::fromLatin1(sql)).toString();
        return out;
    };
    const QStringList before = rows();
    ASSERT_TRUE(testsupport::writeWholeFile(file(QStringLiteral("Connect.ini")),
                                            shell::connectIniText(shell::kConnectionName, location, QString(), kStation)));

    // The workstation first: one message, the program ends, the database as it was.
    writeConfigIni(location, password, kStation);
    scripted.messages().expectError(shell::olderDatabaseText(location, kStation, QStringLiteral("SYSDBA")));
    {
        TDM dm(folder.path());
        scripted.verify();
        EXPECT_FALSE(dm.isConnected());
        EXPECT_TRUE(dm.databaseRefused());
        EXPECT_EQ(testsupport::mainWindowClosings(dm), 1);   // and no second message
    }
    EXPECT_EQ(rows(), before);

    // The owner's start runs the fill and records this version; then the workstation starts.
    writeConfigIni(location, server().administrator().password, QStringLiteral("SYSDBA"));
    {
        TDM dm(folder.path());   // no message
        scripted.verify();
        EXPECT_TRUE(dm.isConnected());
    }
    EXPECT_TRUE(rows()[0].contains(QStringLiteral("COMISSOES.CODCONTASR_3.sql"))) << rows()[0].toStdString();
    EXPECT_TRUE(rows()[0].contains(shell::versionRecordName(shell::packageVersion()))) << rows()[0].toStdString();
    writeConfigIni(location, password, kStation);
    TDM dm(folder.path());   // no message
    scripted.verify();
    EXPECT_TRUE(dm.isConnected());
}

TEST_F(WorkstationConfig, AServerOnAPortOfItsOwnIsWhereEveryConnectionGoes) {
    ASSERT_NE(server().port(), 3050);
    for (const StoredConnectIni& c : kStoredConnectIni) {
        SCOPED_TRACE(c.what);
        prepare(c);
        TDM dm(folder.path());
        for (db::Database* connection : {&dm.IBDatabase1(), &dm.Conexao(), &dm.BcoDados()})
            EXPECT_EQ(firstValue(*connection, QStringLiteral("select count(*) from RDB$DATABASE")).toInt(), 1);
        // This server sees the program's three attachments, all as the station's user.
        auto admin = db::Database::attach(location, server().administrator());
        EXPECT_EQ(firstValue(*admin, QStringLiteral("select count(*) from MON$ATTACHMENTS where MON$REMOTE_PID = %1 "
                                                    "and MON$USER = '%2'")
                                         .arg(::getpid())
                                         .arg(kStation))
                      .toInt(),
                  3);
    }
}

TEST_F(WorkstationConfig, ARefusedLoginNamesTheFileAndLinesToCorrectAndKeepsTheEnginesTextBehind) {
    const QString configIni = file(QStringLiteral("CONFIG.INI"));
    const QString connectIni = file(QStringLiteral("Connect.ini"));
    const QString administratorPassword = server().administrator().password;
    struct Case {
        const char* what;
        QString line2, line3;            // CONFIG.INI
        QString connectIniPassword;      // Connect.ini, for the administrator's login
        ui::MessageRequest::Kind kind;
        QString text;
        bool connected;
    };
    const Case cases[] = {
        {"the station's password in CONFIG.INI is wrong", QStringLiteral("errada"), kStation, QStringLiteral("plonkfiri"),
         ui::MessageRequest::Kind::Error,
         QStringLiteral("O servidor do banco de dados recusou o usuário BALCAO com a senha informada. Corrija a linha 3 "
                        "(o usuário) e a linha 2 (a senha) do arquivo %1.").arg(configIni),
         false},
        {"without a user in CONFIG.INI, Connect.ini's password of the order windows is wrong", administratorPassword,
         QString(), QStringLiteral("errada"), ui::MessageRequest::Kind::Warning,
         QStringLiteral("O servidor do banco de dados recusou o usuário sysdba com a senha informada. Corrija as linhas "
                        "User_Name= (o usuário) e Password= (a senha) da seção [RUDEDEZ] do arquivo %1. Sem esta "
                        "conexão, \"Vendas Produtos\" e \"Vendas Chapas\" não abrem.").arg(connectIni),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeConfigIni(location, c.line2, c.line3);
        ASSERT_TRUE(testsupport::writeWholeFile(connectIni, shell::connectIniText(shell::kConnectionName, location,
                                                                                  c.connectIniPassword)));
        scripted.messages().clear();
        scripted.messages().expect(c.kind, c.text);
        TDM dm(folder.path());
        ASSERT_EQ(scripted.messages().requests().size(), 1);
        // The engine's own words stay behind the message, for whoever supports the shop.
        EXPECT_TRUE(scripted.messages().requests()[0].detail.contains(QStringLiteral("user name and password")))
            << scripted.messages().requests()[0].detail.toStdString();
        scripted.verify();
        EXPECT_EQ(dm.isConnected(), c.connected);
    }
}
