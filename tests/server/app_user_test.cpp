// The workstations' own user on the server: it runs the program's statements, and nothing more
// (no definitions changed, no other user's login, no security database).

#include "PrivateServer.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "shell/ConnectionConfig.h"
#include "shell/SqlStatementBuilder.h"
#include "shell/U_DM.h"
#include "shell/WorkstationSettings.h"
#include "support/FirstValue.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedUi.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using servertest::server;

namespace {

using testsupport::firstValue;

void writeFile(const QString& path, const QByteArray& bytes) { ASSERT_TRUE(testsupport::writeWholeFile(path, bytes)); }

} // namespace

TEST(WorkstationUser, StartsTheProgramFromConfigIniAndRunsItsStatements) {
    servertest::PrivateServer& s = server();
    const QString location = s.freshDatabase();
    QTemporaryDir folder;
    shell::setProgramFolder(folder.path());
    const db::ConnectOptions user = s.workstationUser();
    writeFile(QDir(folder.path()).filePath(QStringLiteral("CONFIG.INI")),
              (location + QStringLiteral("\r\n") + user.password + QStringLiteral("\r\n") + user.user + QStringLiteral("\r\n")).toUtf8());
    testsupport::ScriptedUi scripted;
    // The first start asks for the server, and the new Connect.ini names the same user.
    scripted.messages().expectInput(QStringLiteral("Exemplo: 192.168.0.1 ou Servidor"), QStringLiteral("127.0.0.1/%1").arg(s.port()));
    {
        TDM dm(folder.path());
        scripted.verify();
        ASSERT_TRUE(dm.isConnected());
        for (db::Database* connection : {&dm.IBDatabase1(), &dm.Conexao(), &dm.BcoDados()})
            EXPECT_EQ(firstValue(*connection, QStringLiteral("select CURRENT_USER from RDB$DATABASE")).toString().trimmed(), user.user);

        // Rows written, read and removed; a key drawn; a counter set as the administrator's tools do.
        db::Transaction tr(dm.IBDatabase1());
        db::Statement insert(tr, QStringLiteral("insert into USUARIOS (CODIGO, NOME, SENHA, LIBERA, MASTER) "
                                                "values ('00001', 'ANA', 'x', 'S', 'S')"));
        insert.execute();
        db::Statement update(tr, QStringLiteral("update PARAM set LIMITE_C1 = 3"));
        update.execute();
        tr.commit();
        EXPECT_EQ(firstValue(dm.BcoDados(), QStringLiteral("select NOME from USUARIOS")).toString(), QStringLiteral("ANA"));
        const int first = TDM::AutoIncremento(dm.Conexao(), QStringLiteral("GEN_MOVIMENTO_ID"));
        EXPECT_EQ(TDM::AutoIncremento(dm.Conexao(), QStringLiteral("GEN_MOVIMENTO_ID")), first + 1);
        dm.IBDatabase1().executeImmediate(shell::sqltext::generatorReset(QStringLiteral("CLIENTES"), 40));
        EXPECT_EQ(firstValue(dm.BcoDados(), QStringLiteral("select gen_id(GEN_CLIENTES_ID, 1) from RDB$DATABASE")).toInt(), 41);
        dm.IBDatabase1().executeImmediate(QStringLiteral("delete from USUARIOS"));
        EXPECT_EQ(firstValue(dm.BcoDados(), QStringLiteral("select count(*) from USUARIOS")).toInt(), 0);
    }
    const QStringList parameters =
        shell::readIniSection(QDir(folder.path()).filePath(QStringLiteral("Connect.ini")), shell::kConnectionName);
    EXPECT_EQ(shell::parameterValue(parameters, QStringLiteral("User_Name")), user.user);
    EXPECT_EQ(shell::parameterValue(parameters, QStringLiteral("Database")), location);
    shell::setProgramFolder(QString());
}

TEST(WorkstationUser, CannotChangeDefinitionsUsersOrReachTheSecurityDatabase) {
    servertest::PrivateServer& s = server();
    const QString location = s.freshDatabase();
    auto database = db::Database::attach(location, s.workstationUser());
    const char* const refused[] = {
        "drop table CLIENTES",
        "alter table CLIENTES add INTRUSO integer",
        "create table INTRUSO (A integer)",
        "drop sequence GEN_CLIENTES_ID",
        "drop index CLIENTES_CLI_NOME",
        "create user INTRUSO password 'intruso'",
        "alter user SYSDBA password 'intruso'",
        "grant select on CLIENTES to PUBLIC",
    };
    for (const char* sql : refused)
        EXPECT_THROW(database->executeImmediate(QString::fromLatin1(sql)), db::Error) << sql;
    auto administrator = db::Database::attach(location, s.administrator());
    EXPECT_EQ(firstValue(*administrator, QStringLiteral("select count(*) from CLIENTES")).toInt(), 0);   // still there
    // The users it can see: itself alone.
    EXPECT_EQ(firstValue(*database, QStringLiteral("select count(*) from SEC$USERS")).toInt(), 1);

    // The security database is out of reach from the network, for the administrator as well.
    const QString security = QStringLiteral("127.0.0.1/%1:%2").arg(s.port()).arg(s.securityDatabase());
    EXPECT_THROW(db::Database::attach(security, s.workstationUser()), db::Error);
    EXPECT_THROW(db::Database::attach(security, s.administrator()), db::Error);
    // Nor does any database outside the server's data folder open.
    EXPECT_THROW(db::Database::attach(QStringLiteral("127.0.0.1/%1:/etc/passwd").arg(s.port()), s.workstationUser()), db::Error);

    db::ConnectOptions wrong = s.workstationUser();
    wrong.password += QStringLiteral("x");
    EXPECT_THROW(db::Database::attach(location, wrong), db::Error);
}
