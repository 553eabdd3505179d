// A new version on the shop's server, as the README's steps bring it: the owner's start runs the
// upgrade and records the version only once all of it ran; the role's update then gives the tables
// to the workstations' role of this version alone. A workstation of another version writes nothing:
// one of this version waits for the owner's start, one of an earlier version reaches nothing from the
// owner's start on (the engine holds it off, whatever its program does), and one that finds a newer
// database says which version to install.

#include "PrivateServer.h"
#include "StationProcess.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "shell/ConnectionConfig.h"
#include "shell/ConnectionFailure.h"
#include "shell/DatabaseVersion.h"
#include "shell/U_DM.h"
#include "shell/WorkstationSettings.h"
#include "support/FirstValue.h"
#include "support/MainWindowEnds.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedUi.h"

#include <QCoreApplication>
#include <QDir>
#include <QHostInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>
#include <memory>

#include <pwd.h>
#include <unistd.h>

using servertest::server;
using testsupport::firstValue;

namespace {

const QString kUpgradeStationUser = QStringLiteral("BALCAO");
// A version before this one: the programs of 0.1 to 0.4 all logged in with the one role TARVO_ESTACAO.
const QString kEarlierVersion = QStringLiteral("0.4");
const QString kEarlierRole = QStringLiteral("TARVO_ESTACAO");

class VersionUpgrade : public ::testing::Test {
protected:
    VersionUpgrade() : location(server().freshDatabase()), password(servertest::randomPassword()) {
        shell::setProgramFolder(folder.path());   // Tarvo.ini: none
        EXPECT_TRUE(testsupport::writeWholeFile(QDir(folder.path()).filePath(QStringLiteral("Connect.ini")),
                                                shell::connectIniText(shell::kConnectionName, location, QString(), kUpgradeStationUser)));
    }
    ~VersionUpgrade() override { shell::setProgramFolder(QString()); }

    std::unique_ptr<db::Database> administrator() const { return db::Database::attach(location, server().administrator()); }

    // The database as the earlier version's owner's start and role's update left it: its version
    // recorded last (this one's not), the record read through the role alone, and the station's user
    // given that version's role by the script. `pending`: fills that version had not run.
    void asTheEarlierVersionLeftIt(const QStringList& pending = {}) {
        {
            auto admin = administrator();
            db::Transaction tr(*admin);
            db::Statement(tr, QStringLiteral("delete from ATUALIZACOES where NOME = '%1'")
                                  .arg(shell::versionRecordName(shell::packageVersion())))
                .execute();
            for (const QString& fill : pending)
                db::Statement(tr, QStringLiteral("delete from ATUALIZACOES where NOME = '%1'").arg(fill)).execute();
            db::Statement(tr, QStringLiteral("insert into ATUALIZACOES (NOME, DATA) values ('%1', current_timestamp)")
                                  .arg(shell::versionRecordName(kEarlierVersion)))
                .execute();
            db::Statement(tr, QStringLiteral("revoke select on ATUALIZACOES from PUBLIC")).execute();
            tr.commit();
        }
        EXPECT_TRUE(server().addWorkstationUser(location, kUpgradeStationUser, password)
                        .contains(QStringLiteral("through the role %1 (of version %2)").arg(kEarlierRole, kEarlierVersion)));
    }

    void writeConfigIni(const QString& user, const QString& userPassword) {
        ASSERT_TRUE(testsupport::writeWholeFile(QDir(folder.path()).filePath(QStringLiteral("CONFIG.INI")),
                                                (location + QStringLiteral("\r\n") + userPassword + QStringLiteral("\r\n") +
                                                 user + QStringLiteral("\r\n"))
                                                    .toUtf8()));
    }
    // The owner's start of this version, from a CONFIG.INI of its own.
    std::unique_ptr<TDM> ownersStart() {
        writeConfigIni(QStringLiteral("SYSDBA"), server().administrator().password);
        return std::make_unique<TDM>(folder.path());
    }
    // The owner's start of this version as the program makes it, in a process of its own, left with
    // "Sair" once its main window is up: the messages it showed.
    QStringList ownersProgram() {
        writeConfigIni(QStringLiteral("SYSDBA"), server().administrator().password);
        std::unique_ptr<servertest::StationProcess> program(servertest::StationProcess::program(folder.path()));
        EXPECT_TRUE(program->started()) << program->lines().join(QLatin1Char('\n')).toStdString();
        program->command(QStringLiteral("quit"));
        EXPECT_EQ(program->finish(), 0);
        return program->linesStartingWith(QStringLiteral("MESSAGE"));
    }
    // A workstation's start of this version.
    std::unique_ptr<TDM> stationsStart() {
        writeConfigIni(kUpgradeStationUser, password);
        return std::make_unique<TDM>(folder.path());
    }
    // The station's user logged in as the earlier versions' programs log in.
    db::ConnectOptions earlierLogin() const {
        db::ConnectOptions o;
        o.user = kUpgradeStationUser;
        o.password = password;
        o.role = kEarlierRole;
        return o;
    }

    // The users a role is granted to, in name order ("" for none, or no such role).
    QString membersOf(const QString& role) const {
        return firstValue(*administrator(), QStringLiteral("select list(U, ',') from (select trim(RDB$USER) U from "
                                                           "RDB$USER_PRIVILEGES where RDB$PRIVILEGE = 'M' and "
                                                           "RDB$RELATION_NAME = '%1' order by 1)")
                                                .arg(role))
            .toString();
    }
    // Every privilege the workstations' roles hold, one line each.
    QStringList workstationPrivileges() const {
        QStringList out;
        for (const QVariantList& row : testsupport::rowsOf(*administrator(), QStringLiteral(
                 "select trim(RDB$USER) || ' ' || RDB$PRIVILEGE || ' ' || trim(RDB$RELATION_NAME) || ' ' || "
                 "coalesce(trim(RDB$FIELD_NAME), '') from RDB$USER_PRIVILEGES where RDB$USER starting with "
                 "'TARVO_ESTACAO' order by 1")))
            out << row[0].toString();
        return out;
    }

    // The station's user, logged in as the earlier versions' programs log in (its role `role` as the
    // engine reports it; any when empty): it reads only the version record, and every write is refused.
    void expectEarlierLoginReachesNothing(const QString& role) {
        auto earlier = db::Database::attach(location, earlierLogin());
        if (!role.isEmpty()) {
            EXPECT_EQ(firstValue(*earlier, QStringLiteral("select trim(CURRENT_ROLE) from RDB$DATABASE")).toString(), role);
        }
        EXPECT_EQ(firstValue(*earlier, QStringLiteral("select max(NOME) from ATUALIZACOES where NOME starting with "
                                                      "'tarvo-dep '")).toString(),
                  shell::versionRecordName(shell::packageVersion()));
        QStringList readable;
        QStringList otherwiseRefused;
        const QList<QVariantList> tables = testsupport::rowsOf(*administrator(), QStringLiteral(
            "select trim(RDB$RELATION_NAME) from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 order by 1"));
        ASSERT_GT(tables.size(), 100);
        for (const QVariantList& table : tables) {
            try {
                firstValue(*earlier, QStringLiteral("select count(*) from ") + table[0].toString());
                readable << table[0].toString();
            } catch (const db::Error& e) {
                if (!e.message().contains(QStringLiteral("no permission")))
                    otherwiseRefused << e.message();
            }
        }
        EXPECT_EQ(readable, QStringList{QStringLiteral("ATUALIZACOES")});
        EXPECT_EQ(otherwiseRefused, QStringList());
        const char* const writes[] = {
            "insert into USUARIOS (CODIGO, NOME, SENHA, LIBERA, MASTER) values ('00009', 'ZE', 'x', 'S', 'S')",
            "update PARAM set LIMITE_C1 = 3",
            "delete from CLIENTES",
            "update MOVIMENTO1 set QTDE_SAIDA = 1",
            "insert into ATUALIZACOES (NOME) values ('tarvo-dep 0.1')",
            "delete from ATUALIZACOES",
            "select gen_id(GEN_MOVIMENTO_ID, 1) from RDB$DATABASE",
        };
        // Each run as a statement of its own, refused for want of a privilege (a write that went
        // through is undone with its transaction).
        for (const char* sql : writes) {
            try {
                db::Transaction tr(*earlier);
                db::Statement(tr, QString::fromLatin1(sql)).execute();
                ADD_FAILURE() << "the earlier login ran: " << sql;
            } catch (const db::Error& e) {
                EXPECT_TRUE(e.message().contains(QStringLiteral("no permission"))) << sql << ": " << e.message().toStdString();
            }
        }
    }
    // The earlier version's own program, when TARVO_EARLIER_STATION names its build: one message,
    // and the program ends.
    void expectEarlierProgramEndsWritingNothing() {
        const QString earlierStation = qEnvironmentVariable("TARVO_EARLIER_STATION");
        if (earlierStation.isEmpty())
            return;
        writeConfigIni(kUpgradeStationUser, password);
        std::unique_ptr<servertest::StationProcess> program(servertest::StationProcess::programOf(earlierStation, folder.path()));
        EXPECT_EQ(program->finish(), 0);
        const QStringList messages = program->linesStartingWith(QStringLiteral("MESSAGE"));
        std::cout << "The earlier program said: " << messages.join(QStringLiteral(" // ")).toStdString() << std::endl;
        EXPECT_EQ(messages.size(), 1) << program->lines().join(QLatin1Char('\n')).toStdString();
    }

    // What a start could have written: the records of the upgrades, every table's rows (counted),
    // every generator's value, and the users' in-use marks.
    QStringList written() {
        auto admin = administrator();
        QStringList out{firstValue(*admin, QStringLiteral("select list(trim(NOME), ' ') from (select NOME from "
                                                          "ATUALIZACOES order by NOME)"))
                            .toString(),
                        firstValue(*admin, QStringLiteral("select list(ALIAS_REMOTO) from USUARIOS")).toString()};
        for (const QVariantList& table : testsupport::rowsOf(*admin, QStringLiteral(
                 "select trim(RDB$RELATION_NAME) from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
                 "and RDB$VIEW_BLR is null order by 1")))
            out << table[0].toString() + QLatin1Char(' ') +
                       firstValue(*admin, QStringLiteral("select count(*) from ") + table[0].toString()).toString();
        for (const QVariantList& generator : testsupport::rowsOf(*admin, QStringLiteral(
                 "select trim(RDB$GENERATOR_NAME) from RDB$GENERATORS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 order by 1")))
            out << generator[0].toString() + QLatin1Char(' ') +
                       firstValue(*admin, QStringLiteral("select gen_id(%1, 0) from RDB$DATABASE").arg(generator[0].toString()))
                           .toString();
        return out;
    }

    testsupport::ScriptedUi scripted;
    QTemporaryDir folder;
    QString location;
    QString password;
};

// The operating system's account of this process, as a client tells the server.
QString clientAccount() {
    const passwd* account = ::getpwuid(::geteuid());
    return account ? QString::fromLocal8Bit(account->pw_name) : QString();
}

} // namespace

// The fault a shop met: a workstation of the earlier version that did not leave holds a production
// line whose release the new version's fill must rewrite. The owner's start stops on that line and
// names who holds it (its user, computer, account, program and process, from the monitoring tables);
// nothing of the fill is written and this version is not recorded, so a workstation of this version
// waits; once the line is free, the owner's next start runs the fill and records the version.
TEST_F(VersionUpgrade, AFillMeetingALineAWorkstationHoldsStopsTheOwnersStartUntilTheLineIsFree) {
    // A line of 10 m² sold by area, of which the last builds of 0.1 released two pieces of 2,0 × 0,6
    // (1,2 m² each), taking their area, 2,4 m², and keeping the quantity, 2, as what it took.
    {
        auto admin = administrator();
        admin->executeImmediate(QStringLiteral("insert into MOVIMENTO (CODIGO, TIPO, DATA, CODCLI, NOMCLI) "
                                               "values (50, '2', '2024-03-01', '7', 'MARMORARIA SILVA')"));
        admin->executeImmediate(QStringLiteral(
            "insert into MOVIMENTO1 (I_VENDAS, N_VENDAS, DESCRICAO, TIPO_ITEM, QTDE, QTDE_M2, OS, QTDE_SAIDA, M2_SAIDA, "
            "QTDE_PR, QTDE_E, QTDE_M2_E, COMPRIMENTO_E, LARGURA_E, QTDE_LAN, COMP_LAN, LARG_LAN, M2_SALDO) values "
            "(500, 50, 'BANCADA', '1', 1, 10, 'X', 2, 2.4, 2, 2, 2.4, 2.0, 0.6, 2, 2.0, 0.6, 7.6)"));
    }
    asTheEarlierVersionLeftIt({QStringLiteral("MOVIPRO1.M2_SAIDA.sql")});
    const auto taken = [&] {
        return firstValue(*administrator(), QStringLiteral("select QTDE_SAIDA from MOVIMENTO1 where I_VENDAS = 500")).toDouble();
    };

    // The earlier version's workstation holds the line.
    auto holder = db::Database::attach(location, earlierLogin());
    db::Transaction holding(*holder);
    db::Statement(holding, QStringLiteral("update MOVIMENTO1 set QTDE_SAIDA = QTDE_SAIDA where I_VENDAS = 500")).execute();
    const QStringList before = written();

    scripted.messages().expectError(shell::upgradeStoppedText(
        location,
        QStringLiteral("A atualização MOVIPRO1.M2_SAIDA.sql, que completa as linhas gravadas por versões anteriores do "
                       "programa, parou na linha de I_VENDAS 500 da tabela MOVIMENTO1 (outra conexão alterou essa linha "
                       "e ainda não terminou: usuário BALCAO, computador 127.0.0.1 (%1), conta %2, programa %3, processo "
                       "%4) e nada dela foi gravado.")
            .arg(QHostInfo::localHostName(), clientAccount(), QCoreApplication::applicationFilePath())
            .arg(::getpid())));
    {
        std::unique_ptr<TDM> owners = ownersStart();
        scripted.verify();
        EXPECT_FALSE(owners->isConnected());
        EXPECT_TRUE(owners->databaseRefused());
        EXPECT_EQ(testsupport::mainWindowClosings(*owners), 1);   // and no second message
    }
    EXPECT_EQ(written(), before);   // neither the fill nor this version recorded
    EXPECT_DOUBLE_EQ(taken(), 2);

    // A workstation of this version waits with the message of an older database.
    scripted.messages().expectError(shell::olderDatabaseText(location, kUpgradeStationUser, QStringLiteral("SYSDBA")));
    {
        std::unique_ptr<TDM> station = stationsStart();
        scripted.verify();
        EXPECT_TRUE(station->databaseRefused());
    }
    EXPECT_EQ(written(), before);

    // The line free, the owner's next start runs the fill and records this version.
    holding.rollback();
    holder.reset();
    {
        std::unique_ptr<TDM> owners = ownersStart();   // no message
        scripted.verify();
        EXPECT_TRUE(owners->isConnected());
    }
    EXPECT_DOUBLE_EQ(taken(), 2.4);
    const QString records = written().first();
    EXPECT_TRUE(records.contains(QStringLiteral("MOVIPRO1.M2_SAIDA.sql"))) << records.toStdString();
    EXPECT_TRUE(records.contains(shell::versionRecordName(shell::packageVersion()))) << records.toStdString();
}

// From the owner's start of this version on, a workstation of an earlier version, logging in with the
// role its program names, reaches no table, generator or procedure: that start took every privilege
// from the earlier versions' roles, keeping the roles and their members for the role's update, which
// then hands the members over to this version's role and drops them. The engine refuses every read
// and write, whatever that program would do, and only the version record is readable; nothing it
// does is written. When TARVO_EARLIER_STATION names an earlier version's build of server_station
// (0.4's, built from its commit), that program's own start is walked too: it ends with its message
// and writes nothing. This version's workstation waits for the role's update, then starts as usual;
// a second owner's start finds this version recorded and changes nothing.
TEST_F(VersionUpgrade, AWorkstationOfAnEarlierVersionReachesNothingFromTheOwnersStartOn) {
    asTheEarlierVersionLeftIt();
    {
        auto earlier = db::Database::attach(location, earlierLogin());   // before the upgrade, it works
        EXPECT_EQ(firstValue(*earlier, QStringLiteral("select count(*) from USUARIOS")).toInt(), 0);
        EXPECT_NO_THROW(firstValue(*earlier, QStringLiteral("select gen_id(GEN_MOVIMENTO_ID, 0) from RDB$DATABASE")));
    }
    const QString earlierMembers = membersOf(kEarlierRole);
    ASSERT_TRUE(earlierMembers.contains(kUpgradeStationUser)) << earlierMembers.toStdString();
    {
        std::unique_ptr<TDM> owners = ownersStart();   // no message
        scripted.verify();
        ASSERT_TRUE(owners->isConnected());
    }
    const QStringList before = written();

    // Before the role's update: the earlier role is there, with its members, and reaches nothing.
    expectEarlierLoginReachesNothing(kEarlierRole);
    expectEarlierProgramEndsWritingNothing();
    EXPECT_EQ(written(), before);
    EXPECT_EQ(membersOf(kEarlierRole), earlierMembers);

    // This version's workstation waits for the role's update, with its message.
    scripted.messages().expectError();
    {
        std::unique_ptr<TDM> station = stationsStart();
        ASSERT_EQ(scripted.messages().requests().size(), 1);
        const QString told = scripted.messages().requests()[0].text;
        scripted.verify();
        EXPECT_TRUE(told.startsWith(QStringLiteral("O banco de dados %1 já está na versão deste programa (tarvo-dep %2), "
                                                   "mas o usuário desta estação, %3, ainda não tem acesso às tabelas "
                                                   "desta versão (")
                                        .arg(location, shell::packageVersion(), kUpgradeStationUser)))
            << told.toStdString();
        EXPECT_TRUE(station->databaseRefused());
    }
    EXPECT_EQ(written(), before);

    // The role's update: the earlier role goes, its members hold this version's.
    const QString update = server().updateWorkstationRole(location);
    EXPECT_TRUE(update.contains(QStringLiteral("the role %1 (of version %2)").arg(shell::workstationRole(), shell::packageVersion())))
        << update.toStdString();
    EXPECT_EQ(membersOf(kEarlierRole), QString());
    EXPECT_EQ(membersOf(shell::workstationRole()), earlierMembers);
    expectEarlierLoginReachesNothing(QStringLiteral("NONE"));
    expectEarlierProgramEndsWritingNothing();
    EXPECT_EQ(written(), before);

    // A second owner's start: the version is recorded, nothing more is done.
    const QStringList privileges = workstationPrivileges();
    {
        std::unique_ptr<TDM> owners = ownersStart();   // no message
        scripted.verify();
        ASSERT_TRUE(owners->isConnected());
    }
    EXPECT_EQ(workstationPrivileges(), privileges);
    EXPECT_EQ(written(), before);

    // This version's workstation starts, and reads and writes.
    std::unique_ptr<TDM> station = stationsStart();   // no message
    scripted.verify();
    ASSERT_TRUE(station->isConnected());
    EXPECT_EQ(firstValue(station->BcoDados(), QStringLiteral("select trim(CURRENT_ROLE) from RDB$DATABASE")).toString(),
              shell::workstationRole());
    EXPECT_EQ(firstValue(station->IBDatabase1(), QStringLiteral("select count(*) from USUARIOS")).toInt(), 0);
    EXPECT_GT(firstValue(station->IBDatabase1(), QStringLiteral("select gen_id(GEN_MOVIMENTO_ID, 1) from RDB$DATABASE")).toInt(), 0);
}

// The record of this version and the earlier roles' privileges go together: when the database
// refuses the record (here a constraint stands for the refusal), the owner is told as for a fill that
// stopped, nothing is recorded, the earlier role keeps every privilege, and a workstation of this
// version waits; the owner's next start records the version and takes them.
TEST_F(VersionUpgrade, ARecordTheDatabaseRefusesLeavesTheEarlierRoleAsItWasUntilTheOwnersNextStart) {
    asTheEarlierVersionLeftIt();
    administrator()->executeImmediate(QStringLiteral("alter table ATUALIZACOES add constraint REFUSES_THE_RECORD "
                                                     "check (NOME <> '%1')")
                                          .arg(shell::versionRecordName(shell::packageVersion())));
    const QStringList privileges = workstationPrivileges();
    ASSERT_GT(privileges.size(), 100);
    const QStringList before = written();

    scripted.messages().expectError(shell::upgradeStoppedText(location, shell::versionNotRecordedText()));
    {
        std::unique_ptr<TDM> owners = ownersStart();
        scripted.verify();
        EXPECT_FALSE(owners->isConnected());
        EXPECT_TRUE(owners->databaseRefused());
        EXPECT_EQ(testsupport::mainWindowClosings(*owners), 1);   // and no second message
    }
    EXPECT_EQ(written(), before);
    EXPECT_EQ(workstationPrivileges(), privileges);
    scripted.messages().expectError(shell::olderDatabaseText(location, kUpgradeStationUser, QStringLiteral("SYSDBA")));
    {
        std::unique_ptr<TDM> station = stationsStart();
        scripted.verify();
        EXPECT_TRUE(station->databaseRefused());
    }

    administrator()->executeImmediate(QStringLiteral("alter table ATUALIZACOES drop constraint REFUSES_THE_RECORD"));
    {
        std::unique_ptr<TDM> owners = ownersStart();   // no message
        scripted.verify();
        EXPECT_TRUE(owners->isConnected());
    }
    const QString records = written().first();
    EXPECT_TRUE(records.contains(shell::versionRecordName(shell::packageVersion()))) << records.toStdString();
    expectEarlierLoginReachesNothing(kEarlierRole);
}

// A workstation of this version on a database a newer version's owner's start and role's update
// brought up to date: its role reaches nothing there, and it reads the version record alone; it
// says which version to install and ends, writing nothing.
TEST_F(VersionUpgrade, AWorkstationOnADatabaseOfANewerVersionIsToldWhichVersionToInstall) {
    server().addWorkstationUser(location, kUpgradeStationUser, password);
    administrator()->executeImmediate(
        QStringLiteral("insert into ATUALIZACOES (NOME, DATA) values ('tarvo-dep 99.1', current_timestamp)"));
    EXPECT_TRUE(server().updateWorkstationRole(location).contains(QStringLiteral("the role TARVO_ESTACAO_99_1")));
    const QStringList before = written();

    scripted.messages().expectError(shell::newerDatabaseText(location, QVersionNumber(99, 1)));
    {
        std::unique_ptr<TDM> station = stationsStart();
        scripted.verify();
        EXPECT_FALSE(station->isConnected());
        EXPECT_TRUE(station->databaseRefused());
        EXPECT_EQ(testsupport::mainWindowClosings(*station), 1);   // and no second message
    }
    EXPECT_EQ(written(), before);
}

// The first builds of version 0.1 gave each workstation's user the tables itself, before there was a
// workstations' role (scripts/server-app-user then granted every table, generator, procedure and
// exception to the user); the role's updates of the later versions, named without a user, left such
// a user as it was: the programs of 0.1 to 0.4 name the role TARVO_ESTACAO, which that user does not
// hold, and reach the tables by the user's own privileges. From the owner's start of this version
// on, a program of an earlier version reaches nothing through that user either: after the owner's
// start, and after the role's update. The user then holds this version's role alone, and its
// workstation of this version works from the role's update on, as every other.
TEST_F(VersionUpgrade, AUserTheFirstBuildsGaveTheTablesItselfReachesNothingFromTheOwnersStartOn) {
    asTheEarlierVersionLeftIt();
    // The user as the first builds left it: the tables its own, no role held; the earlier role there,
    // with its privileges, as the later role's updates made it.
    administrator()->executeImmediate(QStringLiteral("revoke %1 from %2").arg(kEarlierRole, kUpgradeStationUser));
    administrator()->executeImmediate(QStringLiteral(
        "execute block as declare name varchar(63); begin "
        "for select trim(RDB$RELATION_NAME) from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 into :name do "
        "execute statement 'grant select, insert, update, delete on ' || name || ' to %1'; "
        "for select trim(RDB$GENERATOR_NAME) from RDB$GENERATORS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 into :name do "
        "execute statement 'grant usage on sequence ' || name || ' to %1'; "
        "for select trim(RDB$PROCEDURE_NAME) from RDB$PROCEDURES where coalesce(RDB$SYSTEM_FLAG, 0) = 0 into :name do "
        "execute statement 'grant execute on procedure ' || name || ' to %1'; "
        "for select trim(RDB$EXCEPTION_NAME) from RDB$EXCEPTIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 into :name do "
        "execute statement 'grant usage on exception ' || name || ' to %1'; "
        "end")
                                             .arg(kUpgradeStationUser));
    // (and the right to set counters, as those builds gave it)
    administrator()->executeImmediate(QStringLiteral("grant alter any sequence to %1").arg(kUpgradeStationUser));
    // A login of the shop's that only reads (a report's) is none of those.
    administrator()->executeImmediate(QStringLiteral("grant select on MOVIMENTO to RELATORIO"));
    EXPECT_FALSE(membersOf(kEarlierRole).split(QLatin1Char(',')).contains(kUpgradeStationUser));
    {
        auto earlier = db::Database::attach(location, earlierLogin());   // before the upgrade, it works
        EXPECT_NO_THROW(earlier->executeImmediate(QStringLiteral("update PARAM set LIMITE_C1 = LIMITE_C1")));
    }

    EXPECT_EQ(ownersProgram(), QStringList());
    const QStringList before = written();
    expectEarlierLoginReachesNothing(QString());
    expectEarlierProgramEndsWritingNothing();
    EXPECT_EQ(written(), before);
    // The user holds nothing of its own any more: only this version's role, which the role's update
    // gives the tables.
    const auto heldByTheUser = [&] {
        return firstValue(*administrator(), QStringLiteral("select list(P, ', ') from (select trim(RDB$PRIVILEGE) || ' ' || "
                                                           "trim(RDB$RELATION_NAME) P from RDB$USER_PRIVILEGES where "
                                                           "RDB$USER = '%1' and RDB$USER_TYPE = 8 order by 1)")
                                                  .arg(kUpgradeStationUser))
            .toString();
    };
    EXPECT_EQ(heldByTheUser(), QStringLiteral("M ") + shell::workstationRole());
    EXPECT_EQ(firstValue(*administrator(), QStringLiteral("select list(trim(RDB$PRIVILEGE) || ' ' || trim(RDB$RELATION_NAME), ', ') "
                                                          "from RDB$USER_PRIVILEGES where RDB$USER = 'RELATORIO'"))
                  .toString(),
              QStringLiteral("S MOVIMENTO"));

    const QString update = server().updateWorkstationRole(location);
    EXPECT_TRUE(update.contains(QStringLiteral("the role %1 (of version %2)").arg(shell::workstationRole(), shell::packageVersion())))
        << update.toStdString();
    expectEarlierLoginReachesNothing(QString());
    expectEarlierProgramEndsWritingNothing();
    EXPECT_EQ(written(), before);
    EXPECT_EQ(heldByTheUser(), QStringLiteral("M ") + shell::workstationRole());

    // This version's workstation of that user starts, and reads and writes.
    std::unique_ptr<TDM> station = stationsStart();   // no message
    scripted.verify();
    ASSERT_TRUE(station->isConnected());
    EXPECT_EQ(firstValue(station->IBDatabase1(), QStringLiteral("select count(*) from USUARIOS")).toInt(), 0);
    EXPECT_GT(firstValue(station->IBDatabase1(), QStringLiteral("select gen_id(GEN_MOVIMENTO_ID, 1) from RDB$DATABASE")).toInt(), 0);
}

// A shop's server database is made by the README's block (its CREATE DATABASE line and the schema's
// scripts through isql-fb), which records this version, as a database the program makes does. No
// earlier version ever wrote its rows, and the shop works on them with this version:
// here the stock of a slab material, counted and set in "Manutenção e Acerto de Estoque" to 3,00 m²,
// while its one slab in stock was measured at 2,50 m². The owner's start of this version (for a
// counter, say, as the owner's copy sets it; and so every later version's) changes nothing there:
// the once-only fills are for rows an earlier version wrote.
TEST_F(VersionUpgrade, TheOwnersStartOnADatabaseTheReadmesServerBlockMadeFillsNothingOfItsRows) {
    location = server().location(QStringLiteral("readme-%1.fdb").arg(servertest::randomPassword(8)));
    server().runTool(QStringLiteral("bash"),
                     {QStringLiteral("-c"), QStringLiteral(R"(set -eo pipefail
cd "$2"
{ printf "SET SQL DIALECT 1;\nSET NAMES UTF8;\nCREATE DATABASE '%s' PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1252;\n" "$1"; cat schema/*.sql; printf "\nCOMMIT;\n"; } | isql-fb -q -b)"),
                      QStringLiteral("bash"), location, QStringLiteral(TARVO_SOURCE_DIR)});
    server().addWorkstationUser(location, kUpgradeStationUser, password);
    auto station = db::Database::attach(location, shell::workstationLogin(kUpgradeStationUser, password));
    station->executeImmediate(QStringLiteral("insert into PRODUTOS (CODIGO, DESCRICAO, LINHA, SALDO_M2) "
                                             "values (7, 'GRANITO PRETO SAO GABRIEL', '1', 3)"));
    station->executeImmediate(QStringLiteral("insert into CHAPA (CODIGO, NUMERO, CODPRO, STATUS, QTDE_M2) "
                                             "values (1, '0001', 7, '0', 2.5)"));
    station.reset();

    EXPECT_EQ(ownersProgram(), QStringList());
    EXPECT_DOUBLE_EQ(firstValue(*administrator(), QStringLiteral("select SALDO_M2 from PRODUTOS where CODIGO = 7")).toDouble(), 3);
}
