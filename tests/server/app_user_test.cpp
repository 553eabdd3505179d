// The workstations' own user on the server: it runs the program's statements, and nothing more
// (no definitions changed, no other user's login, no security database).

#include "PrivateServer.h"

#include "accounts_payables/CashPosting.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/SchemaScripts.h"
#include "platform/db/Script.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "shell/ConnectionConfig.h"
#include "shell/SqlStatementBuilder.h"
#include "shell/Session.h"
#include "shell/U_DM.h"
#include "shell/U_Sql.h"
#include "shell/WorkstationSettings.h"
#include "support/FirstValue.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedUi.h"

#include <QDir>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QMap>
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

        // Rows written, read and removed; a key drawn.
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
        // A counter set below the highest key would stop every posting that draws from it.
        "set generator GEN_CAIXA_ID to 0",
        "alter sequence GEN_CAIXA_ID restart with 0",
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

// The role's privileges, listed from the catalogue: rows of every table, numbers of every generator,
// the procedures and exceptions, and nothing that defines, sets, manages users or grants; the
// workstation's user holds the role alone.
TEST(WorkstationUser, TheRoleHoldsRowsNumbersAndProceduresOnlyAndTheUserOnlyTheRole) {
    servertest::PrivateServer& s = server();
    const QString location = s.freshDatabase();
    auto administrator = db::Database::attach(location, s.administrator());
    const QString role = s.workstationUser().role;
    const QString user = s.workstationUser().user;
    const QList<QVariantList> privileges = testsupport::rowsOf(*administrator, QStringLiteral(
        "select trim(RDB$USER), RDB$PRIVILEGE, trim(RDB$RELATION_NAME), RDB$OBJECT_TYPE, coalesce(RDB$GRANT_OPTION, 0) "
        "from RDB$USER_PRIVILEGES where RDB$USER in ('%1', '%2') order by 1, 3, 2").arg(role, user));
    QMap<QString, int> granted;   // privilege letter -> rows
    for (const QVariantList& p : privileges) {
        const QString holder = p[0].toString(), privilege = p[1].toString().trimmed(), object = p[2].toString();
        const int type = p[3].toInt();
        const bool allowed = holder == role
            ? (type == 0 && QStringList{"S", "I", "U", "D"}.contains(privilege))   // a table's rows
                  || ((type == 14 || type == 7) && privilege == QLatin1String("G"))   // a generator, an exception
                  || (type == 5 && privilege == QLatin1String("X"))                  // a procedure
            : privilege == QLatin1String("M") && object == role;                     // the role
        EXPECT_TRUE(allowed && p[4].toInt() == 0)
            << holder.toStdString() << " holds " << privilege.toStdString() << " on " << object.toStdString()
            << " (type " << type << ", grant option " << p[4].toInt() << ")";
        if (holder == role)
            ++granted[privilege];
    }
    // Every table and generator of the schema is reached.
    const int tables = firstValue(*administrator, QStringLiteral(
        "select count(*) from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0")).toInt();
    const int generators = firstValue(*administrator, QStringLiteral(
        "select count(*) from RDB$GENERATORS where coalesce(RDB$SYSTEM_FLAG, 0) = 0")).toInt();
    EXPECT_GT(tables, 100);
    for (const char* rows : {"S", "I", "U", "D"})
        EXPECT_EQ(granted.value(QString::fromLatin1(rows)), tables) << rows;
    EXPECT_GE(granted.value(QStringLiteral("G")), generators);
    // Not an administrator of the server either.
    EXPECT_FALSE(firstValue(*administrator, QStringLiteral("select SEC$ADMIN from SEC$USERS where SEC$USER_NAME = '%1'")
                                                .arg(user))
                     .toBool());
}

// A shop's own objects beside the program's: a table and a view of its web shop, a generator, a
// procedure and an exception, on a database of 0.6 restored from its backup (a shop gone back to it). The copies of the script
// of 0.6 and before granted their version's workstations' role every object the database held,
// those too; the shop's administrator gave the role grants of their own
// there (one column's UPDATE, a SELECT alone). The role's update leaves the role exactly the
// program's tables and generators, as the schema's scripts make them, and the shop's own grants:
// what the script had granted there is taken back, and said, and a workstation reaches none of it.
TEST(WorkstationUser, TheRoleReachesTheProgramsObjectsAloneAndLosesOnlyWhatAnEarlierScriptGaveItOnTheShops) {
    servertest::PrivateServer& s = server();
    const QString made = s.freshDatabase();
    auto administrator = db::Database::attach(made, s.administrator());
    administrator->executeImmediate(QStringLiteral("delete from ATUALIZACOES where NOME starting with 'tarvo-dep '"));
    administrator->executeImmediate(QStringLiteral("insert into ATUALIZACOES (NOME, DATA) values ('tarvo-dep 0.6', current_timestamp)"));
    const QString role = QStringLiteral("TARVO_ESTACAO_0_6");
    ASSERT_TRUE(s.updateWorkstationRole(made).contains(QStringLiteral("the role %1 (of version 0.6)").arg(role)));
    const char* const shops[] = {
        "create table LOJA_WEB (CODIGO integer not null primary key, CLIENTE varchar(60))",
        "create table LOJA_RESUMO (DIA date, TOTAL numeric(15,2))",
        "create view V_LOJA_WEB as select CODIGO, CLIENTE from LOJA_WEB",
        "create generator GEN_LOJA_WEB",
        "create exception E_LOJA_WEB 'pedido recusado'",
        "create procedure P_LOJA_WEB as begin end",
    };
    for (const char* sql : shops)
        administrator->executeImmediate(QString::fromLatin1(sql));
    for (const QString& grant : {
             QStringLiteral("grant select, insert, update, delete on LOJA_WEB to role %1"),
             QStringLiteral("grant select, insert, update, delete on LOJA_RESUMO to role %1"),
             QStringLiteral("grant select, insert, update, delete on V_LOJA_WEB to role %1"),
             QStringLiteral("grant usage on sequence GEN_LOJA_WEB to role %1"),
             QStringLiteral("grant usage on exception E_LOJA_WEB to role %1"),
             QStringLiteral("grant execute on procedure P_LOJA_WEB to role %1"),
         })
        administrator->executeImmediate(grant.arg(role));
    // The shop's own, beside what the script gave: the shape of no grant of the script's.
    administrator->executeImmediate(QStringLiteral("grant update (CLIENTE) on LOJA_WEB to role %1").arg(role));
    administrator->executeImmediate(QStringLiteral("revoke insert, update, delete on LOJA_RESUMO from role %1").arg(role));
    // The shop goes back to 0.6: its backup of then, restored into a file of its own (a restore
    // leaves a grant option empty where the grant wrote 0).
    administrator.reset();
    const QString backup = QDir(s.dataFolder()).filePath(QStringLiteral("loja-%1.fbk").arg(servertest::randomPassword(8)));
    const QString location = s.location(QStringLiteral("loja-%1.fdb").arg(servertest::randomPassword(8)));
    s.runTool(QStringLiteral("gbak"), {QStringLiteral("-b"), made, backup});
    s.runTool(QStringLiteral("gbak"), {QStringLiteral("-c"), backup, location});
    QFile::remove(backup);
    administrator = db::Database::attach(location, s.administrator());

    const auto held = [&] {
        QStringList out;
        for (const QVariantList& row : testsupport::rowsOf(*administrator, QStringLiteral(
                 "select trim(RDB$PRIVILEGE) || ' ' || trim(RDB$RELATION_NAME) || ' ' || coalesce(trim(RDB$FIELD_NAME), '-') "
                 "|| ' ' || coalesce(RDB$GRANT_OPTION, 0) from RDB$USER_PRIVILEGES where RDB$USER = '%1' order by 1")
                 .arg(role)))
            out << row[0].toString();
        return out;
    };
    QStringList expected{QStringLiteral("S LOJA_RESUMO - 0"), QStringLiteral("U LOJA_WEB CLIENTE 0")};
    const db::SchemaScripts schema = db::SchemaScripts::read(db::scriptFiles(QStringLiteral(":/schema")));
    for (const db::ScriptTable& table : schema.tables)
        for (const char* privilege : {"S", "I", "U", "D"})
            expected << QStringLiteral("%1 %2 - 0").arg(QString::fromLatin1(privilege), table.name);
    for (const db::ScriptObject& generator : schema.generators)
        expected << QStringLiteral("G %1 - 0").arg(generator.name);
    expected.sort();
    ASSERT_GT(schema.tables.size(), 100);

    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        const QString said = s.updateWorkstationRole(location);
        EXPECT_EQ(said.contains(QStringLiteral("took back from the role %1 what an earlier copy of this script gave it on "
                                               "the shop's own E_LOJA_WEB, GEN_LOJA_WEB, LOJA_WEB, P_LOJA_WEB, V_LOJA_WEB.")
                                    .arg(role)),
                  run == 1)
            << said.toStdString();
        EXPECT_EQ(held(), expected);
    }

    db::ConnectOptions stationLogin = s.workstationUser();   // (given 0.6's role by the update)
    stationLogin.role = role;
    auto station = db::Database::attach(location, stationLogin);
    for (const char* sql : {"select count(*) from LOJA_WEB", "select count(*) from V_LOJA_WEB",
                            "select gen_id(GEN_LOJA_WEB, 1) from RDB$DATABASE", "execute procedure P_LOJA_WEB",
                            "delete from LOJA_RESUMO"})
        EXPECT_THROW(station->executeImmediate(QString::fromLatin1(sql)), db::Error) << sql;
    EXPECT_NO_THROW(station->executeImmediate(QStringLiteral("update LOJA_WEB set CLIENTE = 'ANA'")));
    EXPECT_NO_THROW(station->executeImmediate(QStringLiteral("select count(*) from LOJA_RESUMO")));
    EXPECT_NO_THROW(station->executeImmediate(QStringLiteral("update USUARIOS set NOME = NOME")));
}

// A counter set at a workstation is refused, and the SQL window says who may set it; the
// workstation goes on drawing numbers and posting.
TEST(WorkstationUser, IsRefusedACounterTheSqlWindowSaysWhoMaySetItAndPostingsGoOn) {
    servertest::PrivateServer& s = server();
    const QString location = s.freshDatabase();
    auto administrator = db::Database::attach(location, s.administrator());
    administrator->executeImmediate(QStringLiteral("insert into CONTAS (CONTA, BANCO, DESCRI) values ('101', '341', 'BANCO')"));
    administrator->executeImmediate(QStringLiteral("set generator GEN_CAIXA_ID to 500"));
    QTemporaryDir folder;
    shell::setProgramFolder(folder.path());   // the SQL window's code keeps its default
    testsupport::ScriptedUi scripted;
    TDM dm(location, s.workstationUser());
    setDM(&dm);
    shell::setCurrentUser({QStringLiteral("00001"), QStringLiteral("ANA"), QString(140, QLatin1Char('S')), QStringLiteral("S")});
    {
        TF_Sql w;
        testsupport::activate(&w);
        testsupport::replaceText(w.keyBox(), QStringLiteral("kovap_58"));
        testsupport::pressKey(w.keyBox(), Qt::Key_Return);
        w.tableBox()->addItem(QStringLiteral("CAIXA"));
        w.tableBox()->setCurrentText(QStringLiteral("CAIXA"));
        testsupport::replaceText(w.generatorNumberBox(), QStringLiteral("1"));
        testsupport::click(w.generatorButton());
        ASSERT_EQ(w.statementBox()->toPlainText(), QStringLiteral("SET GENERATOR GEN_CAIXA_ID TO 1"));
        scripted.messages().expectError(shell::sqltext::counterNeedsOwner);
        testsupport::click(w.button(QStringLiteral("Executar Script")));
        scripted.verify();
    }
    EXPECT_EQ(firstValue(*administrator, QStringLiteral("select gen_id(GEN_CAIXA_ID, 0) from RDB$DATABASE")).toInt(), 500);

    accounts_payables::postInOwnTransaction(dm.IBDatabase1(), [](db::Transaction& tr) {
        accounts_payables::CashPosting(tr).manualCredit(
            {QStringLiteral("101"), QDate::currentDate(), 10, QStringLiteral("1010"), {}, {}, {}});
    });
    EXPECT_EQ(firstValue(*administrator, QStringLiteral("select max(CODIGO) from CAIXA")).toInt(), 501);
    shell::clearCurrentUser();
    setDM(nullptr);
    shell::setProgramFolder(QString());
}
