// Two copies of the program, each a process of its own on the server, logged in as the same user
// and as two users: the in-use mark each login writes and each closing releases, a message one
// sends reaching the other's poll, and each workstation's own database user.

#include "PrivateServer.h"
#include "StationProcess.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "shell/ConnectionConfig.h"
#include "shell/PasswordHash.h"
#include "support/QStringPrinter.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

using servertest::StationProcess;

namespace {

const QString kInUse = QStringLiteral("MESSAGE O sistema já esta em uso para o usuario: ANA, ou foi encerrado de forma inesperada");

class TwoPrograms : public ::testing::Test {
protected:
    TwoPrograms() : location(servertest::server().freshDatabase()) {
        admin = db::Database::attach(location, servertest::server().administrator());
        addUser(QStringLiteral("00001"), QStringLiteral("ANA"), QStringLiteral("ANA1"));
        addUser(QStringLiteral("00002"), QStringLiteral("BRUNO"), QStringLiteral("BRUNO2"));
    }

    void addUser(const QString& codigo, const QString& nome, const QString& password) {
        db::Transaction tr(*admin);
        db::Statement st(tr, QStringLiteral("insert into USUARIOS (CODIGO, NOME, SENHA, LIBERA, MASTER, ALIAS_REMOTO) "
                                            "values (:C, :N, :S, :L, 'N', '1')"));
        st.bind(QStringLiteral("C"), codigo);
        st.bind(QStringLiteral("N"), nome);
        st.bind(QStringLiteral("S"), shell::hashPassword(password));
        st.bind(QStringLiteral("L"), QString(140, QLatin1Char('S')));
        st.execute();
        tr.commit();
    }

    QVariant single(const QString& sql) {
        db::Transaction tr(*admin);
        db::Statement st(tr, sql);
        st.openCursor();
        return st.fetch() ? st.value(0) : QVariant();
    }
    QString mark(const QString& codigo) {
        return single(QStringLiteral("select ALIAS_REMOTO from USUARIOS where CODIGO = '%1'").arg(codigo)).toString();
    }

    // A workstation's program folder: CONFIG.INI names the server's database, the password and the
    // database user; Connect.ini the same.
    std::unique_ptr<StationProcess> startProgram(const QString& user, const QString& password,
                                                 const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
        auto folder = std::make_unique<QTemporaryDir>();
        auto write = [&](const QString& name, const QByteArray& bytes) {
            QFile f(QDir(folder->path()).filePath(name));
            if (f.open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
                f.write(bytes);
        };
        write(QStringLiteral("CONFIG.INI"), (location + QStringLiteral("\r\n") + password + QStringLiteral("\r\n") + user + QStringLiteral("\r\n")).toUtf8());
        write(QStringLiteral("Connect.ini"), shell::connectIniText(shell::kConnectionName, location, password, user));
        std::unique_ptr<StationProcess> station(StationProcess::program(folder->path(), environment));
        folders.push_back(std::move(folder));
        return station;
    }
    std::unique_ptr<StationProcess> startProgram() {
        const db::ConnectOptions user = servertest::server().workstationUser();
        return startProgram(user.user, user.password);
    }

    // Asks the program for its message button until it shows, or the time is up.
    static bool buttonShowsWithin(StationProcess& program, int timeoutMs) {
        for (int waited = 0; waited <= timeoutMs; waited += 250) {
            if (program.command(QStringLiteral("button")).contains(QStringLiteral("button shown")))
                return true;
            QThread::msleep(250);
        }
        return false;
    }

    QString location;
    std::unique_ptr<db::Database> admin;
    std::vector<std::unique_ptr<QTemporaryDir>> folders;
};

} // namespace

TEST_F(TwoPrograms, TheSameUserTwiceIsWarnedOfTheMarkAndTheFirstToCloseReleasesIt) {
    auto first = startProgram();
    auto second = startProgram();
    ASSERT_TRUE(first->started() && second->started());

    EXPECT_EQ(first->command(QStringLiteral("login ANA1")), QStringList{QStringLiteral("logged 00001")});
    EXPECT_EQ(mark(QStringLiteral("00001")), QStringLiteral("2"));
    // The second copy sees the mark the first wrote, says so, and logs in all the same.
    EXPECT_EQ(second->command(QStringLiteral("login ANA1")), (QStringList{kInUse, QStringLiteral("logged 00001")}));
    EXPECT_EQ(single(QStringLiteral("select count(*) from QUEGAL where DESCRICAO = 'ANA'")).toInt(), 2);

    first->command(QStringLiteral("quit"));
    EXPECT_EQ(first->finish(), 0);
    EXPECT_EQ(mark(QStringLiteral("00001")), QStringLiteral("1"));   // released at the first closing, as the mark is one per user
    second->command(QStringLiteral("quit"));
    EXPECT_EQ(second->finish(), 0);
    EXPECT_EQ(mark(QStringLiteral("00001")), QStringLiteral("1"));
}

TEST_F(TwoPrograms, TwoUsersOnTwoDatabaseLoginsExchangeAMessageThroughThePoll) {
    // The second workstation logs in to the server as a database user of its own.
    const QString cashierPassword = servertest::randomPassword();
    servertest::server().addWorkstationUser(location, QStringLiteral("CAIXA"), cashierPassword);
    auto ana = startProgram();
    auto bruno = startProgram(QStringLiteral("CAIXA"), cashierPassword);
    ASSERT_TRUE(ana->started() && bruno->started());

    EXPECT_EQ(ana->command(QStringLiteral("login ANA1")), QStringList{QStringLiteral("logged 00001")});
    EXPECT_EQ(bruno->command(QStringLiteral("login BRUNO2")), QStringList{QStringLiteral("logged 00002")});
    EXPECT_EQ(mark(QStringLiteral("00001")), QStringLiteral("2"));
    EXPECT_EQ(mark(QStringLiteral("00002")), QStringLiteral("2"));
    EXPECT_EQ(bruno->command(QStringLiteral("button")), QStringList{QStringLiteral("button hidden")});

    EXPECT_TRUE(ana->command(QStringLiteral("send 00002 Ligar para o cliente às 15h")).isEmpty());
    EXPECT_EQ(single(QStringLiteral("select MENSAGEM from AGENDA_I where DESTINO = '00002' and ORIGEM = '00001'")).toString(),
              QStringLiteral("Ligar para o cliente às 15h"));
    // Bruno's poll (every second) finds it; Ana, who has nothing unread, sees no button.
    EXPECT_TRUE(buttonShowsWithin(*bruno, ui::ScriptedModal::kHangMs));
    EXPECT_EQ(ana->command(QStringLiteral("button")), QStringList{QStringLiteral("button hidden")});

    for (StationProcess* p : {ana.get(), bruno.get()}) {
        p->command(QStringLiteral("quit"));
        EXPECT_EQ(p->finish(), 0);
    }
    EXPECT_EQ(mark(QStringLiteral("00001")), QStringLiteral("1"));
    EXPECT_EQ(mark(QStringLiteral("00002")), QStringLiteral("1"));
}

TEST_F(TwoPrograms, OneWorkstationChangingItsDatabasePasswordLeavesTheOthersWorking) {
    // Each workstation logs in as a database user of its own, made by the server set-up script;
    // the users hold nothing but the system's role, and the role holds the program's privileges.
    const QString frontPassword = servertest::randomPassword();
    const QString cashierPassword = servertest::randomPassword();
    servertest::server().addWorkstationUser(location, QStringLiteral("BALCAO"), frontPassword);
    servertest::server().addWorkstationUser(location, QStringLiteral("CAIXA"), cashierPassword);
    EXPECT_EQ(single(QStringLiteral("select count(*) from RDB$USER_PRIVILEGES "
                                    "where RDB$USER in ('BALCAO', 'CAIXA') and RDB$PRIVILEGE <> 'M'")).toInt(), 0);
    EXPECT_EQ(single(QStringLiteral("select count(*) from RDB$USER_PRIVILEGES where RDB$USER in ('BALCAO', 'CAIXA') "
                                    "and RDB$PRIVILEGE = 'M' and RDB$RELATION_NAME = '%1'").arg(shell::workstationRole())).toInt(), 2);
    EXPECT_EQ(single(QStringLiteral("select count(*) from RDB$USER_PRIVILEGES where RDB$USER = '%1' "
                                    "and RDB$RELATION_NAME = 'AGENDA_I' and RDB$PRIVILEGE = 'I'").arg(shell::workstationRole())).toInt(), 1);

    auto front = startProgram(QStringLiteral("BALCAO"), frontPassword);
    auto cashier = startProgram(QStringLiteral("CAIXA"), cashierPassword);
    ASSERT_TRUE(front->started() && cashier->started());
    EXPECT_EQ(front->command(QStringLiteral("login ANA1")), QStringList{QStringLiteral("logged 00001")});
    EXPECT_EQ(cashier->command(QStringLiteral("login BRUNO2")), QStringList{QStringLiteral("logged 00002")});

    // Whoever holds the front desk's CONFIG.INI gives its database user another password.
    {
        auto frontLogin = db::Database::attach(location, shell::workstationLogin(QStringLiteral("BALCAO"), frontPassword));
        frontLogin->executeImmediate(QStringLiteral("ALTER CURRENT USER SET PASSWORD 'outra123'"));
    }
    EXPECT_THROW(db::Database::attach(location, shell::workstationLogin(QStringLiteral("BALCAO"), frontPassword)), db::Error);

    // The cashier works on, and starts again with its own CONFIG.INI.
    EXPECT_TRUE(cashier->command(QStringLiteral("send 00001 Cliente pagou o sinal")).isEmpty());
    cashier->command(QStringLiteral("quit"));
    EXPECT_EQ(cashier->finish(), 0);
    auto again = startProgram(QStringLiteral("CAIXA"), cashierPassword);
    ASSERT_TRUE(again->started());
    EXPECT_EQ(again->command(QStringLiteral("login BRUNO2")), (QStringList{QStringLiteral("logged 00002")}));
    EXPECT_TRUE(again->command(QStringLiteral("send 00001 Entrega confirmada")).isEmpty());
    // The front desk's program, attached before the change, is still connected too.
    EXPECT_TRUE(front->command(QStringLiteral("send 00002 Recebido")).isEmpty());
    EXPECT_EQ(single(QStringLiteral("select count(*) from AGENDA_I")).toInt(), 3);
    for (StationProcess* p : {front.get(), again.get()}) {
        p->command(QStringLiteral("quit"));
        EXPECT_EQ(p->finish(), 0);
    }
}

// A workstation's database password may hold any letter (the README's prompt takes it as typed): the
// program started without a locale, as a service or a bare session starts it, logs in with it all
// the same.
TEST_F(TwoPrograms, AnAccentedDatabasePasswordLogsInAlsoWithoutALocale) {
    const QString password = QStringLiteral("Balc\u00e3o a\u00e7\u00fa 'x\"");
    servertest::server().addWorkstationUser(location, QStringLiteral("ACENTO"), password);
    QProcessEnvironment bare = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANG", "LANGUAGE", "LC_ALL", "LC_CTYPE"})
        bare.remove(QString::fromLatin1(name));
    bare.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    auto program = startProgram(QStringLiteral("ACENTO"), password, bare);
    ASSERT_TRUE(program->started());
    EXPECT_EQ(program->command(QStringLiteral("login ANA1")), QStringList{QStringLiteral("logged 00001")});
    EXPECT_TRUE(program->linesStartingWith(QStringLiteral("MESSAGE")).isEmpty()) << program->lines().join(u'\n').toStdString();
}
