// A new version on the shop's server, as the README's steps bring it: the owner's start runs the
// upgrade and records the version only with its fills, all or nothing; the role's update then gives
// the tables to the workstations' role of this version alone. A workstation of another version
// writes nothing: one of this version waits for the owner's start, one of an earlier version reaches
// nothing from the owner's start on (the engine holds it off, whatever its program does), and one
// that finds a newer database says which version to install.

#include "EarlierVersion.h"
#include "StationProcess.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "shell/ConnectionConfig.h"
#include "shell/ConnectionFailure.h"
#include "shell/DatabaseVersion.h"
#include "shell/U_DM.h"
#include "support/FirstValue.h"
#include "support/MainWindowEnds.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedUi.h"

#include <QCoreApplication>
#include <QHostInfo>

#include <gtest/gtest.h>

#include <iostream>
#include <memory>

#include <pwd.h>
#include <unistd.h>

using servertest::server;
using testsupport::firstValue;

namespace {

// The version before this one, whose workstations log in with a role of their own, and the last
// versions whose workstations all logged in with the one role TARVO_ESTACAO (0.1 to 0.4).
const QString kVersionBefore = QStringLiteral("0.5");
const QString kSharedRoleVersion = QStringLiteral("0.4");

class VersionUpgrade : public servertest::EarlierVersion {
protected:
    // The station's user, logged in as the earlier versions' programs log in (its role `role` as the
    // engine reports it; any when empty): it reads only the version record, and every write is refused.
    void expectEarlierLoginReachesNothing(const QString& role) {
        auto earlier = db::Database::attach(location, earlierLogin());
        if (!role.isEmpty()) {
            EXPECT_EQ(firstValue(*earlier, QStringLiteral("select trim(CURRENT_ROLE) from RDB$DATABASE")).toString(), role);
        }
        // "only the version record is readable": this version's record, found by its name (as the
        // greatest name, "tarvo-dep 0.10" would be taken for less than "tarvo-dep 0.5").
        const QString record = shell::versionRecordName(shell::packageVersion());
        EXPECT_EQ(firstValue(*earlier, QStringLiteral("select trim(NOME) from ATUALIZACOES where NOME = '%1'").arg(record)).toString(),
                  record);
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
        writeConfigIni(kStationUser, password);
        std::unique_ptr<servertest::StationProcess> program(servertest::StationProcess::programOf(earlierStation, folder.path()));
        EXPECT_EQ(program->finish(), 0);
        const QStringList messages = program->linesStartingWith(QStringLiteral("MESSAGE"));
        std::cout << "The earlier program said: " << messages.join(QStringLiteral(" // ")).toStdString() << std::endl;
        EXPECT_EQ(messages.size(), 1) << program->lines().join(QLatin1Char('\n')).toStdString();
    }

    // The earlier version's own program, when TARVO_EARLIER_STATION names its build (0.4's, built
    // from its commit) and the database is of that version: one message, and the program ends.
    void expectEarlierProgramEndsWritingNothing(const QString& version) {
        if (version == kSharedRoleVersion)
            expectEarlierProgramEndsWritingNothing();
    }

    // What the owner reads at the start that empties the earlier versions' roles.
    QString rolesEmptiedText() const {
        shell::TakenPrivileges taken;
        taken.roles << earlierRole();
        return shell::takenPrivilegesText(location, taken);
    }
};

// The operating system's account of this process, as a client tells the server.
QString clientAccount() {
    const passwd* account = ::getpwuid(::geteuid());
    return account ? QString::fromLocal8Bit(account->pw_name) : QString();
}

// A refusal told to the owner: what it says in the user's words, then the engine's own words, which
// hold `engine`.
void expectToldWithTheEnginesWords(const QString& told, const QString& words, const QString& engine) {
    const QString enginePart = QStringLiteral("\n\nResposta do banco de dados:\n");
    EXPECT_TRUE(told.startsWith(words + enginePart)) << told.toStdString() << "\n-- expected to begin with --\n"
                                                     << words.toStdString();
    EXPECT_TRUE(told.mid(words.size() + enginePart.size()).contains(engine)) << told.toStdString();
}

} // namespace

// An earlier shop whose production line is held by a workstation of the earlier version that did
// not leave: the owner's start stops at the fill of that line (MOVIPRO1.M2_SAIDA.sql), naming it and
// who holds it (its user, computer, account, program and process, from the monitoring tables). The
// fills before it (a slab's document) and after it (a material's stock) run in the same transaction
// and land with it or not at all: none is recorded, no row changed, this version is not recorded,
// and the earlier workstations keep writing by their own rules while this version's wait. Once the
// line is free, the owner's next start runs every fill and records the version.
TEST_F(VersionUpgrade, AFillRefusedInTheMiddleLandsNoFillAndTheEarlierProgramWritesOnUntilTheOwnersNextStart) {
    {
        auto admin = administrator();
        // A line of 10 m² sold by area, of which the last builds of 0.1 released two pieces of
        // 2,0 × 0,6 (1,2 m² each), taking their area, 2,4 m², and keeping the quantity, 2, as what it took.
        admin->executeImmediate(QStringLiteral("insert into MOVIMENTO (CODIGO, TIPO, DATA, CODCLI, NOMCLI) "
                                               "values (50, '2', '2024-03-01', '7', 'MARMORARIA SILVA')"));
        admin->executeImmediate(QStringLiteral(
            "insert into MOVIMENTO1 (I_VENDAS, N_VENDAS, DESCRICAO, TIPO_ITEM, QTDE, QTDE_M2, OS, QTDE_SAIDA, M2_SAIDA, "
            "QTDE_PR, QTDE_E, QTDE_M2_E, COMPRIMENTO_E, LARGURA_E, QTDE_LAN, COMP_LAN, LARG_LAN, M2_SALDO) values "
            "(500, 50, 'BANCADA', '1', 1, 10, 'X', 2, 2.4, 2, 2, 2.4, 2.0, 0.6, 2, 2.0, 0.6, 7.6)"));
        // A slab a quote of the earlier version reserved, before a slab named its document; its
        // material's stock as the earlier versions counted it (3 m²), its one slab measuring 2,5 m².
        admin->executeImmediate(QStringLiteral("insert into PRODUTOS (CODIGO, DESCRICAO, LINHA, SALDO_M2) "
                                               "values (7, 'GRANITO PRETO SAO GABRIEL', '1', 3)"));
        admin->executeImmediate(QStringLiteral("insert into CHAPA (CODIGO, NUMERO, CODPRO, STATUS, QTDE_M2) "
                                               "values (1, '0001', 7, '1', 2.5)"));
        admin->executeImmediate(QStringLiteral("insert into MOVIMENTO (CODIGO, TIPO, ID, DATA, CODCLI, NOMCLI) "
                                               "values (60, '1', '1', '2024-03-02', '7', 'MARMORARIA SILVA')"));
        admin->executeImmediate(QStringLiteral("insert into MOVIMENTO1 (I_VENDAS, N_VENDAS, DESCRICAO, N_FABRICANTE) "
                                               "values (600, 60, 'CHAPA', '0001')"));
    }
    asTheEarlierVersionLeftIt(kVersionBefore, {QStringLiteral("CHAPA.C_VENDA.sql"), QStringLiteral("MOVIPRO1.M2_SAIDA.sql"),
                                               QStringLiteral("PRODUTOS.SALDO_M2.sql")});
    // What each fill writes: the line's release, the slab's document, the material's stock.
    const auto filled = [&] {
        const QList<QVariantList> rows = testsupport::rowsOf(*administrator(), QStringLiteral(
            "select (select QTDE_SAIDA from MOVIMENTO1 where I_VENDAS = 500), (select C_VENDA from CHAPA where "
            "CODIGO = 1), (select SALDO_M2 from PRODUTOS where CODIGO = 7) from RDB$DATABASE"));
        QStringList out;
        for (const QVariant& value : rows.first())
            out << (value.isNull() ? QStringLiteral("-") : QString::number(value.toDouble()));
        return out.join(QLatin1Char(' '));
    };
    ASSERT_EQ(filled(), QStringLiteral("2 - 3"));

    // The earlier version's workstation holds the line.
    auto holder = db::Database::attach(location, earlierLogin());
    db::Transaction holding(*holder);
    db::Statement(holding, QStringLiteral("update MOVIMENTO1 set QTDE_SAIDA = QTDE_SAIDA where I_VENDAS = 500")).execute();
    const QStringList before = written();
    const QStringList privileges = workstationPrivileges();

    scripted.messages().expectError();
    {
        std::unique_ptr<TDM> owners = ownersStart();
        ASSERT_EQ(scripted.messages().requests().size(), 1);
        expectToldWithTheEnginesWords(
            scripted.messages().requests()[0].text,
            shell::upgradeStoppedText(
                location,
                QStringLiteral("A atualização MOVIPRO1.M2_SAIDA.sql, que completa as linhas gravadas por versões "
                               "anteriores do programa, parou na linha de I_VENDAS 500 da tabela MOVIMENTO1 (outra "
                               "conexão alterou essa linha e ainda não terminou: usuário BALCAO, computador 127.0.0.1 "
                               "(%1), conta %2, programa %3, processo %4), e nenhuma das atualizações das linhas foi "
                               "gravada. A atualização seguinte espera por ela: PRODUTOS.SALDO_M2.sql.")
                    .arg(QHostInfo::localHostName(), clientAccount(), QCoreApplication::applicationFilePath())
                    .arg(::getpid()),
                {}),
            QStringLiteral("update conflicts with concurrent update"));
        scripted.verify();
        EXPECT_FALSE(owners->isConnected());
        EXPECT_TRUE(owners->databaseRefused());
        EXPECT_EQ(testsupport::mainWindowClosings(*owners), 1);   // and no second message
    }
    EXPECT_EQ(written(), before);   // no fill recorded, nor this version
    EXPECT_EQ(filled(), QStringLiteral("2 - 3"));
    EXPECT_EQ(workstationPrivileges(), privileges);

    // The earlier workstations write on, by their own rules; this version's waits.
    holding.commit();
    db::Transaction writing(*holder);
    db::Statement(writing, QStringLiteral("update MOVIMENTO1 set QTDE_SAIDA = 2 where I_VENDAS = 500")).execute();
    db::Statement(writing, QStringLiteral("insert into USUARIOS (CODIGO, NOME, SENHA, LIBERA, MASTER) "
                                          "values ('00009', 'ZE', 'x', 'S', 'N')"))
        .execute();
    writing.commit();
    holder.reset();
    scripted.messages().expectError(shell::olderDatabaseText(location, kStationUser, QStringLiteral("SYSDBA")));
    {
        std::unique_ptr<TDM> station = stationsStart();
        scripted.verify();
        EXPECT_TRUE(station->databaseRefused());
    }

    // The owner's next start runs every fill and records this version, taking the earlier role's
    // privileges with it.
    scripted.messages().expectInformation(rolesEmptiedText());
    {
        std::unique_ptr<TDM> owners = ownersStart();
        scripted.verify();
        EXPECT_TRUE(owners->isConnected());
    }
    EXPECT_EQ(filled(), QStringLiteral("2.4 60 2.5"));
    const QString records = written().first();
    for (const QString& record : {QStringLiteral("CHAPA.C_VENDA.sql"), QStringLiteral("MOVIPRO1.M2_SAIDA.sql"),
                                  QStringLiteral("PRODUTOS.SALDO_M2.sql"), shell::versionRecordName(shell::packageVersion())})
        EXPECT_TRUE(records.contains(record)) << records.toStdString();
}

// From the owner's start of this version on, a workstation of an earlier version, logging in with the
// role its program names, reaches no table, generator or procedure: that start took every privilege
// from the earlier versions' roles (the one of the version before, or TARVO_ESTACAO of 0.1 to 0.4),
// keeping the roles and their members for the role's update, which then hands the members over to
// this version's role and drops them. The engine refuses every read and write, whatever that
// program would do, and only the version record is readable; nothing it does is written. When
// TARVO_EARLIER_STATION names 0.4's build of server_station, that program's own start is walked
// too: it ends with its message and writes nothing. This version's workstation waits for the role's
// update, then starts as usual; a second owner's start finds this version recorded and changes
// nothing.
TEST_F(VersionUpgrade, AWorkstationOfAnEarlierVersionReachesNothingFromTheOwnersStartOn) {
    for (const QString& version : {kVersionBefore, kSharedRoleVersion}) {
        SCOPED_TRACE(version.toStdString());
        if (version != kVersionBefore)
            location = server().freshDatabase();
        asTheEarlierVersionLeftIt(version);
        {
            auto earlier = db::Database::attach(location, earlierLogin());   // before the upgrade, it works
            EXPECT_EQ(firstValue(*earlier, QStringLiteral("select count(*) from USUARIOS")).toInt(), 0);
            EXPECT_NO_THROW(firstValue(*earlier, QStringLiteral("select gen_id(GEN_MOVIMENTO_ID, 0) from RDB$DATABASE")));
        }
        const QString earlierMembers = membersOf(earlierRole());
        ASSERT_TRUE(earlierMembers.contains(kStationUser)) << earlierMembers.toStdString();
        scripted.messages().expectInformation(rolesEmptiedText());
        {
            std::unique_ptr<TDM> owners = ownersStart();
            scripted.verify();
            ASSERT_TRUE(owners->isConnected());
        }
        const QStringList before = written();

        // Before the role's update: the earlier role is there, with its members, and reaches nothing.
        expectEarlierLoginReachesNothing(earlierRole());
        expectEarlierProgramEndsWritingNothing(version);
        EXPECT_EQ(written(), before);
        EXPECT_EQ(membersOf(earlierRole()), earlierMembers);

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
                                            .arg(location, shell::packageVersion(), kStationUser)))
                << told.toStdString();
            EXPECT_TRUE(station->databaseRefused());
        }
        EXPECT_EQ(written(), before);

        // The role's update: the earlier role goes, its members hold this version's.
        const QString update = server().updateWorkstationRole(location);
        EXPECT_TRUE(update.contains(QStringLiteral("the role %1 (of version %2)").arg(shell::workstationRole(), shell::packageVersion())))
            << update.toStdString();
        EXPECT_EQ(membersOf(earlierRole()), QString());
        EXPECT_EQ(membersOf(shell::workstationRole()), earlierMembers);
        expectEarlierLoginReachesNothing(QStringLiteral("NONE"));
        expectEarlierProgramEndsWritingNothing(version);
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
}

// A workstation of this version started before the owner's start, on a database of a version before
// 0.5 (which kept its version record from every login but its workstations' role): it says, in the
// program's log, that its login may not read the version the database records, never that the
// database records none, and ends as on any older database.
TEST_F(VersionUpgrade, AWorkstationThatMayNotReadTheRecordSaysSoRatherThanThatNoneIsRecorded) {
    asTheEarlierVersionLeftIt(kSharedRoleVersion);
    {
        auto station = db::Database::attach(location, shell::workstationLogin(kStationUser, password));
        const shell::RecordedVersion recorded = shell::recordedVersion(*station);
        EXPECT_TRUE(recorded.number.isNull());
        EXPECT_FALSE(recorded.readable);
    }
    static QStringList logged;
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        logged << text;
    });
    scripted.messages().expectError(shell::olderDatabaseText(location, kStationUser, QStringLiteral("SYSDBA")));
    {
        std::unique_ptr<TDM> station = stationsStart();
        scripted.verify();
        EXPECT_TRUE(station->databaseRefused());
    }
    qInstallMessageHandler(previous);
    EXPECT_TRUE(logged.contains(QStringLiteral("O banco de dados registra uma versão que este usuário não pode ler "
                                               "(anterior à 0.5); o programa é a versão %1.")
                                    .arg(shell::packageVersion())))
        << logged.join(QLatin1Char('\n')).toStdString();
}

// The record of this version, the fills and the earlier roles' privileges go together: when the
// database refuses the record (here a constraint of the shop's), the owner is told why, naming the
// constraint and the line, with the engine's words; nothing is recorded, the earlier role keeps
// every privilege, and a workstation of this version waits; the owner's next start records the
// version and takes them.
TEST_F(VersionUpgrade, ARecordTheDatabaseRefusesLeavesTheEarlierRoleAsItWasUntilTheOwnersNextStart) {
    asTheEarlierVersionLeftIt(kVersionBefore);
    administrator()->executeImmediate(QStringLiteral("alter table ATUALIZACOES add constraint REFUSES_THE_RECORD "
                                                     "check (NOME <> '%1')")
                                          .arg(shell::versionRecordName(shell::packageVersion())));
    const QStringList privileges = workstationPrivileges();
    ASSERT_GT(privileges.size(), 100);
    const QStringList before = written();

    scripted.messages().expectError();
    {
        std::unique_ptr<TDM> owners = ownersStart();
        ASSERT_EQ(scripted.messages().requests().size(), 1);
        expectToldWithTheEnginesWords(
            scripted.messages().requests()[0].text,
            shell::upgradeStoppedText(
                location,
                shell::versionNotRecordedText(
                    QStringLiteral("NOME %1 da tabela ATUALIZACOES").arg(shell::versionRecordName(shell::packageVersion())),
                    QStringLiteral("a restrição REFUSES_THE_RECORD da tabela ATUALIZACOES recusou o valor")),
                {}),
            QStringLiteral("Operation violates CHECK constraint REFUSES_THE_RECORD on view or table ATUALIZACOES"));
        scripted.verify();
        EXPECT_FALSE(owners->isConnected());
        EXPECT_TRUE(owners->databaseRefused());
        EXPECT_EQ(testsupport::mainWindowClosings(*owners), 1);   // and no second message
    }
    EXPECT_EQ(written(), before);
    EXPECT_EQ(workstationPrivileges(), privileges);
    scripted.messages().expectError(shell::olderDatabaseText(location, kStationUser, QStringLiteral("SYSDBA")));
    {
        std::unique_ptr<TDM> station = stationsStart();
        scripted.verify();
        EXPECT_TRUE(station->databaseRefused());
    }

    administrator()->executeImmediate(QStringLiteral("alter table ATUALIZACOES drop constraint REFUSES_THE_RECORD"));
    scripted.messages().expectInformation(rolesEmptiedText());
    {
        std::unique_ptr<TDM> owners = ownersStart();
        scripted.verify();
        EXPECT_TRUE(owners->isConnected());
    }
    const QString records = written().first();
    EXPECT_TRUE(records.contains(shell::versionRecordName(shell::packageVersion()))) << records.toStdString();
    expectEarlierLoginReachesNothing(earlierRole());
}

// A workstation of this version on a database a newer version's owner's start and role's update
// brought up to date: its role reaches nothing there, and it reads the version record alone; it
// says which version to install and ends, writing nothing.
TEST_F(VersionUpgrade, AWorkstationOnADatabaseOfANewerVersionIsToldWhichVersionToInstall) {
    server().addWorkstationUser(location, kStationUser, password);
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
    asTheEarlierVersionLeftIt(kSharedRoleVersion);
    // The user as the first builds left it: the tables its own, no role held; the earlier role there,
    // with its privileges, as the later role's updates made it.
    administrator()->executeImmediate(QStringLiteral("revoke %1 from %2").arg(earlierRole(), kStationUser));
    giveAsTheFirstBuilds(kStationUser);
    // A login of the shop's that only reads (a report's) is none of those: it writes no table.
    administrator()->executeImmediate(QStringLiteral("grant select on MOVIMENTO to RELATORIO"));
    EXPECT_FALSE(membersOf(earlierRole()).split(QLatin1Char(',')).contains(kStationUser));
    {
        auto earlier = db::Database::attach(location, earlierLogin());   // before the upgrade, it works
        EXPECT_NO_THROW(earlier->executeImmediate(QStringLiteral("update PARAM set LIMITE_C1 = LIMITE_C1")));
    }

    // The owner is told what was taken from whom: every privilege of the earlier role, and the
    // user's own on the program's tables and generators, which it then reaches through this version's role.
    const auto count = [&](const char* sql) { return firstValue(*administrator(), QString::fromLatin1(sql)).toInt(); };
    shell::TakenPrivileges taken;
    taken.roles << earlierRole();
    const int tables = count("select count(*) from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0");
    taken.users << shell::TakenPrivileges::User{
        kStationUser,
        {{QStringLiteral("SELECT"), tables}, {QStringLiteral("INSERT"), tables}, {QStringLiteral("UPDATE"), tables},
         {QStringLiteral("DELETE"), tables}},
        count("select count(*) from RDB$GENERATORS where coalesce(RDB$SYSTEM_FLAG, 0) = 0"),
        true};
    // The report's login keeps what it reads, and writing nothing of the program's, is not named.
    EXPECT_EQ(ownersProgram(),
              QStringList{shell::takenPrivilegesText(location, taken).replace(QLatin1Char('\n'), QStringLiteral(" | "))});
    const QStringList before = written();
    expectEarlierLoginReachesNothing(QString());
    expectEarlierProgramEndsWritingNothing(kSharedRoleVersion);
    EXPECT_EQ(written(), before);
    // The user holds nothing of its own any more: only this version's role, which the role's update
    // gives the tables.
    const auto heldByTheUser = [&] {
        return firstValue(*administrator(), QStringLiteral("select list(P, ', ') from (select trim(RDB$PRIVILEGE) || ' ' || "
                                                           "trim(RDB$RELATION_NAME) P from RDB$USER_PRIVILEGES where "
                                                           "RDB$USER = '%1' and RDB$USER_TYPE = 8 order by 1)")
                                                  .arg(kStationUser))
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
    expectEarlierProgramEndsWritingNothing(kSharedRoleVersion);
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
    server().addWorkstationUser(location, kStationUser, password);
    auto station = db::Database::attach(location, shell::workstationLogin(kStationUser, password));
    station->executeImmediate(QStringLiteral("insert into PRODUTOS (CODIGO, DESCRICAO, LINHA, SALDO_M2) "
                                             "values (7, 'GRANITO PRETO SAO GABRIEL', '1', 3)"));
    station->executeImmediate(QStringLiteral("insert into CHAPA (CODIGO, NUMERO, CODPRO, STATUS, QTDE_M2) "
                                             "values (1, '0001', 7, '0', 2.5)"));
    station.reset();

    EXPECT_EQ(ownersProgram(), QStringList());
    EXPECT_DOUBLE_EQ(firstValue(*administrator(), QStringLiteral("select SALDO_M2 from PRODUTOS where CODIGO = 7")).toDouble(), 3);
}
