// A shop's database holds, beside the program's tables, tables and logins of the shop's own: a web
// shop's feed that writes only its own table, a report tool that reads the program's tables (as
// itself, and through a role of the shop's whose name begins as the workstations' roles do), and an
// integration that writes one table of the program. The owner's start of a new version and the
// role's update after it take only what the program made: the earlier version's workstations' role,
// and what the first builds gave a workstation's user itself on the program's tables. Every other
// login, role and grant stays as the administrator set it, and is told as such.
//
// The first builds' workstation is told apart by its grants alone: it holds nothing but what their
// script gave (rows of the program's tables, its generators, setting counters), and by them still
// writes more than half of the program's tables. A login holding anything else (REFERENCES, a grant
// option, a shop's table, a shop's role) is the shop's own, whatever else it holds.

#include "EarlierVersion.h"
#include "ShopFixture.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "shell/ConnectionConfig.h"
#include "shell/ConnectionFailure.h"
#include "shell/EarlierWorkstations.h"
#include "shell/U_DM.h"
#include "support/FirstValue.h"
#include "support/QStringPrinter.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

using servertest::server;
using testsupport::firstValue;

namespace {

const QString kShopRole = QStringLiteral("TARVO_ESTACAO_RELATORIOS");
// The shop's own logins: its web shop's feed, its report tool, its integration.
const QStringList kShopLogins{QStringLiteral("FEED"), QStringLiteral("RELATORIO"), QStringLiteral("INTEGRA")};
// A workstation's user as the first builds set it up.
const QString kFirstBuildsUser = QStringLiteral("CAIXA");

class OwnersStartGrants : public servertest::EarlierVersion {
protected:
    OwnersStartGrants() : shopPassword(servertest::randomPassword()) {}

    void asTheShopSetItUp() {
        auto admin = administrator();
        for (const QString& login : kShopLogins + QStringList{kFirstBuildsUser})
            admin->executeImmediate(QStringLiteral("create or alter user %1 password '%2'").arg(login, shopPassword));
        giveAsTheFirstBuilds(kFirstBuildsUser);   // (before the shop's own tables were there)
        for (const char* sql : {
                 "create table PEDIDOS_WEB (CODIGO integer not null primary key, CLIENTE varchar(60))",
                 "create table RESUMO_VENDAS (DIA date, TOTAL numeric(15,2))",
             })
            admin->executeImmediate(QString::fromLatin1(sql));
        for (const char* sql : {
                 "grant select, insert, update, delete on PEDIDOS_WEB to FEED",
                 "grant select on MOVIMENTO to RELATORIO",
                 "grant select on MOVIMENTO1 to RELATORIO",
                 "grant select, insert, update on CLIENTES to INTEGRA",   // (the customers of its web shop)
                 "grant usage on sequence GEN_CLIENTES_ID to INTEGRA",
                 "create role TARVO_ESTACAO_RELATORIOS",
                 "grant select on MOVIMENTO to TARVO_ESTACAO_RELATORIOS",
                 "grant select, insert, update, delete on RESUMO_VENDAS to TARVO_ESTACAO_RELATORIOS",
                 "grant TARVO_ESTACAO_RELATORIOS to RELATORIO",
             })
            admin->executeImmediate(QString::fromLatin1(sql));
    }

    // Every privilege the shop's logins and role hold, and every grant of that role, one line each,
    // as the catalogue keeps them.
    QStringList heldByTheShop() const {
        QStringList out;
        for (const QVariantList& row : testsupport::rowsOf(*administrator(), QStringLiteral(
                 "select trim(RDB$USER) || ' ' || RDB$USER_TYPE || ' ' || trim(RDB$PRIVILEGE) || ' ' || "
                 "coalesce(RDB$GRANT_OPTION, 0) || ' ' || trim(RDB$RELATION_NAME) || ' ' || RDB$OBJECT_TYPE || ' ' || "
                 "coalesce(trim(RDB$FIELD_NAME), '-') || ' ' || trim(RDB$GRANTOR) from RDB$USER_PRIVILEGES "
                 "where RDB$USER in ('FEED', 'RELATORIO', 'INTEGRA', '%1') or RDB$RELATION_NAME = '%1' order by 1")
                 .arg(kShopRole)))
            out << row[0].toString();
        out << firstValue(*administrator(), QStringLiteral("select count(*) from RDB$ROLES where RDB$ROLE_NAME = '%1'")
                                                .arg(kShopRole))
                   .toString();
        return out;
    }

    // What the first builds' user holds itself, one "privilege object" each.
    QStringList heldByTheWorkstationsUser() const {
        QStringList out;
        for (const QVariantList& row : testsupport::rowsOf(*administrator(), QStringLiteral(
                 "select distinct trim(RDB$PRIVILEGE) || ' ' || trim(RDB$RELATION_NAME) from RDB$USER_PRIVILEGES "
                 "where RDB$USER = '%1' and RDB$USER_TYPE = 8 order by 1")
                 .arg(kFirstBuildsUser)))
            out << row[0].toString();
        return out;
    }

    // Every privilege the login holds itself, one line each, as the catalogue keeps it.
    QStringList heldBy(const QString& login) const {
        QStringList out;
        for (const QVariantList& row : testsupport::rowsOf(*administrator(), QStringLiteral(
                 "select trim(RDB$PRIVILEGE) || ' ' || coalesce(RDB$GRANT_OPTION, 0) || ' ' || trim(RDB$RELATION_NAME) || ' ' || "
                 "RDB$OBJECT_TYPE || ' ' || coalesce(trim(RDB$FIELD_NAME), '-') || ' ' || trim(RDB$GRANTOR) "
                 "from RDB$USER_PRIVILEGES where RDB$USER = '%1' and RDB$USER_TYPE = 8 order by 1")
                 .arg(login)))
            out << row[0].toString();
        return out;
    }

    // A table the shop's login makes itself, and so owns (the server lets a login define only
    // through the administrators' role, which it holds for that alone).
    void tableOfItsOwn(const QString& user, const QString& table, const QString& columns) const {
        auto admin = administrator();
        admin->executeImmediate(QStringLiteral("create or alter user %1 password '%2'").arg(user, shopPassword));
        admin->executeImmediate(QStringLiteral("grant RDB$ADMIN to %1").arg(user));
        db::Database::attach(location, login(user, QStringLiteral("RDB$ADMIN")))
            ->executeImmediate(QStringLiteral("create table %1 (%2)").arg(table, columns));
        admin->executeImmediate(QStringLiteral("revoke RDB$ADMIN from %1").arg(user));
        EXPECT_EQ(firstValue(*admin, QStringLiteral("select trim(RDB$OWNER_NAME) from RDB$RELATIONS where RDB$RELATION_NAME = '%1'")
                                         .arg(table))
                      .toString(),
                  user);
    }

    // The grants on one object, one line each, of the workstations' roles (any version's) or of
    // everyone else.
    enum class Holders { WorkstationsRoles, Others };
    QStringList grantsOn(const QString& object, Holders holders) const {
        QStringList out;
        for (const QVariantList& row : testsupport::rowsOf(*administrator(), QStringLiteral(
                 "select trim(RDB$USER) || ' ' || RDB$USER_TYPE || ' ' || trim(RDB$PRIVILEGE) || ' ' || "
                 "coalesce(RDB$GRANT_OPTION, 0) || ' ' || coalesce(trim(RDB$FIELD_NAME), '-') || ' ' || trim(RDB$GRANTOR) "
                 "from RDB$USER_PRIVILEGES where RDB$RELATION_NAME = '%1' and %2 "
                 "(RDB$USER_TYPE = 13 and trim(RDB$USER) similar to '%3(_[0-9]+)*') order by 1")
                 .arg(object, holders == Holders::Others ? QStringLiteral("not") : QString(), shell::kWorkstationRolePrefix)))
            out << row[0].toString();
        return out;
    }

    db::ConnectOptions login(const QString& user, const QString& role) const {
        db::ConnectOptions o;
        o.user = user;
        o.password = shopPassword;
        o.role = role;
        return o;
    }
    // Whether the login, naming the role, may run the statement (in a transaction undone after).
    bool mayRun(const QString& user, const QString& role, const QString& sql) const { return mayRun(login(user, role), sql); }
    bool mayRun(const db::ConnectOptions& who, const QString& sql) const {
        auto database = db::Database::attach(location, who);
        try {
            db::Transaction tr(*database);
            db::Statement(tr, sql).execute();
            return true;
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("no permission"))) << sql.toStdString() << ": "
                                                                             << e.message().toStdString();
            return false;
        }
    }

    QString shopPassword;
};

} // namespace

TEST_F(OwnersStartGrants, TakeOnlyWhatTheProgramMadeAndLeaveTheShopsLoginsAndRolesAsTheyWere) {
    asTheEarlierVersionLeftIt(QStringLiteral("0.5"));
    asTheShopSetItUp();
    const QStringList shops = heldByTheShop();
    ASSERT_GT(shops.size(), 10) << shops.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(mayRun(kFirstBuildsUser, QString(), QStringLiteral("update USUARIOS set NOME = NOME")));

    // The owner is told what was taken from whom, and that the rest stayed.
    const auto count = [&](const QString& sql) { return firstValue(*administrator(), sql).toInt(); };
    const int programTables =
        count(QStringLiteral("select count(*) from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
                             "and RDB$RELATION_NAME not in ('PEDIDOS_WEB', 'RESUMO_VENDAS')"));
    const int generators = count(QStringLiteral("select count(*) from RDB$GENERATORS where coalesce(RDB$SYSTEM_FLAG, 0) = 0"));
    ASSERT_GT(programTables, 100);
    scripted.messages().expectInformation(
        QStringLiteral("O banco de dados %1 registrou esta versão do programa (tarvo-dep %2) e tirou das estações das "
                       "versões anteriores o acesso às tabelas do programa:\n"
                       "- do papel TARVO_ESTACAO_0_5, todos os privilégios (seus usuários passam ao papel %3 quando o "
                       "administrador atualizar o papel das estações);\n"
                       "- do usuário CAIXA, a quem as primeiras versões deram as tabelas do programa diretamente: "
                       "SELECT, INSERT, UPDATE e DELETE em %4 tabelas, USAGE em %5 geradores e ALTER ANY SEQUENCE; ele "
                       "recebeu o papel %3.\n"
                       "Ficaram com tudo o que tinham, por não terem apenas o que as primeiras versões davam a uma "
                       "estação ou não escreverem por ele em mais da metade das tabelas do programa, este usuário, que "
                       "escreve em tabelas do programa por privilégios próprios (se algum for uma estação, o comando ao "
                       "lado dele, no servidor, com a senha da linha 2 do CONFIG.INI dessa estação, tira dele todos os "
                       "privilégios próprios e lhe dá o papel %3):\n"
                       "- INTEGRA: SELECT, INSERT e UPDATE em 1 tabela do programa e USAGE em 1 gerador "
                       "(scripts/server-app-user %1 INTEGRA).\n"
                       "Os demais usuários, papéis e privilégios do banco ficaram como estavam.")
            .arg(location, shell::packageVersion(), shell::workstationRole())
            .arg(programTables)
            .arg(generators));
    {
        std::unique_ptr<TDM> owners = ownersStart();
        scripted.verify();
        ASSERT_TRUE(owners->isConnected());
    }
    EXPECT_EQ(heldByTheShop(), shops);

    EXPECT_TRUE(server().updateWorkstationRole(location).contains(shell::workstationRole()));
    EXPECT_EQ(heldByTheShop(), shops);

    // The shop's logins work as before, and none reaches the program's tables through this version's role.
    EXPECT_TRUE(mayRun(QStringLiteral("FEED"), QString(), QStringLiteral("insert into PEDIDOS_WEB values (1, 'ANA')")));
    EXPECT_TRUE(mayRun(QStringLiteral("RELATORIO"), kShopRole,
                       QStringLiteral("insert into RESUMO_VENDAS select '2024-03-01', count(*) from MOVIMENTO")));
    EXPECT_TRUE(mayRun(QStringLiteral("INTEGRA"), QString(),
                       QStringLiteral("insert into CLIENTES (CLI_NUMERO, CLI_TIPO, CLI_DATA_CADASTRO, CLI_NOME, CLI_CPF) "
                                      "values (gen_id(GEN_CLIENTES_ID, 1), 1, '2024-03-01', 'ANA', '1')")));
    for (const QString& shopLogin : kShopLogins)
        EXPECT_FALSE(mayRun(shopLogin, shell::workstationRole(),
                            QStringLiteral("insert into USUARIOS (CODIGO, NOME, SENHA, LIBERA, MASTER) "
                                           "values ('00009', 'ZE', 'x', 'S', 'S')")))
            << shopLogin.toStdString();

    // The first builds' user holds nothing of the program's itself: it reaches the program's tables
    // through this version's role alone.
    EXPECT_EQ(heldByTheWorkstationsUser(), QStringList{QStringLiteral("M ") + shell::workstationRole()});
    EXPECT_TRUE(mayRun(kFirstBuildsUser, shell::workstationRole(), QStringLiteral("update USUARIOS set NOME = NOME")));
    EXPECT_TRUE(mayRun(kFirstBuildsUser, shell::workstationRole(),
                       QStringLiteral("select gen_id(GEN_CLIENTES_ID, 1) from RDB$DATABASE")));
    for (const QString& earlierRole : {QString(), QStringLiteral("TARVO_ESTACAO_0_5"), QStringLiteral("TARVO_ESTACAO")})
        EXPECT_FALSE(mayRun(kFirstBuildsUser, earlierRole, QStringLiteral("update USUARIOS set NOME = NOME")))
            << earlierRole.toStdString();
}

namespace {

// What the shop gave a login before this version.
enum class Given {
    FirstBuilds,   // as the first builds' script gave a workstation's user, on the tables of then
    GrantAll,      // GRANT ALL on every table, USAGE on every generator, ALTER ANY SEQUENCE
    Nothing,
};
// What the owner's start and the role's update leave it.
enum class Left {
    HeldOff,   // nothing of its own on the program's objects; this version's role; named as taken from
    Kept,      // every privilege as it was, named as kept with what it holds
};

struct ShopLogin {
    const char* name;
    const char* story;
    Given given;
    std::vector<const char*> then;   // the shop's later statements, once its own objects are there; %1: the login
    Left left;
};

// The same login may be a workstation whose administrator narrowed it, or one the shop gave more
// than a workstation ever had; only the second keeps what it holds.
const std::vector<ShopLogin> kLoginsOfAShop = {
    {"ESTACAO_INTEIRA", "as the first builds left it", Given::FirstBuilds, {}, Left::HeldOff},
    {"ESTACAO_SEM_SEQUENCIA", "ALTER ANY SEQUENCE revoked", Given::FirstBuilds,
     {"revoke alter any sequence from %1"}, Left::HeldOff},
    {"ESTACAO_SEM_DELETE", "DELETE on USUARIOS revoked", Given::FirstBuilds,
     {"revoke delete on USUARIOS from %1"}, Left::HeldOff},
    {"ESTACAO_SEM_INSERT", "INSERT on USUARIOS revoked", Given::FirstBuilds,
     {"revoke insert on USUARIOS from %1"}, Left::HeldOff},
    {"ESTACAO_SEM_UPDATE", "UPDATE on MOVIMENTO revoked", Given::FirstBuilds,
     {"revoke update on MOVIMENTO from %1"}, Left::HeldOff},
    {"ESTACAO_SEM_SELECT", "SELECT on MOVIMENTO1 revoked", Given::FirstBuilds,
     {"revoke select on MOVIMENTO1 from %1"}, Left::HeldOff},
    {"ESTACAO_SEM_GERADOR", "USAGE on GEN_CLIENTES_ID revoked", Given::FirstBuilds,
     {"revoke usage on sequence GEN_CLIENTES_ID from %1"}, Left::HeldOff},
    {"ESTACAO_PAPEL_0_5", "given the role of 0.5 too, as that version's script makes a user again", Given::FirstBuilds,
     {"grant TARVO_ESTACAO_0_5 to %1"}, Left::HeldOff},
    {"ADMINISTRADOR2", "a second administrator: GRANT ALL, REFERENCES included", Given::GrantAll, {}, Left::Kept},
    {"ESTACAO_CONCEDE", "a workstation that may pass SELECT on CLIENTES on", Given::FirstBuilds,
     {"grant select on CLIENTES to %1 with grant option"}, Left::Kept},
    {"ESTACAO_LOJA", "a workstation holding the shop's PEDIDOS_WEB too", Given::FirstBuilds,
     {"grant select, insert, update, delete on PEDIDOS_WEB to %1"}, Left::Kept},
    {"ESTACAO_PAPEL", "a workstation given the shop's own role too", Given::FirstBuilds,
     {"grant TARVO_ESTACAO_RELATORIOS to %1"}, Left::Kept},
    // A handful of a workstation's privileges on one table: an integration's as much as a
    // workstation's, so the grants cannot tell.
    {"INTEGRACAO", "SELECT, INSERT, UPDATE on CLIENTES and its generator", Given::Nothing,
     {"grant select, insert, update on CLIENTES to %1", "grant usage on sequence GEN_CLIENTES_ID to %1"}, Left::Kept},
};

} // namespace

TEST_F(OwnersStartGrants, AWorkstationTheFirstBuildsMadeIsHeldOffHoweverNarrowedAndEveryOtherLoginKeepsAllItHas) {
    asTheEarlierVersionLeftIt(QStringLiteral("0.5"));
    auto admin = administrator();
    for (const ShopLogin& shopLogin : kLoginsOfAShop) {
        const QString name = QString::fromLatin1(shopLogin.name);
        admin->executeImmediate(QStringLiteral("create or alter user %1 password '%2'").arg(name, shopPassword));
        if (shopLogin.given == Given::FirstBuilds)
            giveAsTheFirstBuilds(name);
        if (shopLogin.given == Given::GrantAll) {
            admin->executeImmediate(QStringLiteral(
                "execute block as declare name varchar(63); begin "
                "for select trim(RDB$RELATION_NAME) from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 into :name do "
                "execute statement 'grant all on ' || name || ' to %1'; "
                "for select trim(RDB$GENERATOR_NAME) from RDB$GENERATORS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 into :name do "
                "execute statement 'grant usage on sequence ' || name || ' to %1'; "
                "end")
                                        .arg(name));
            admin->executeImmediate(QStringLiteral("grant alter any sequence to %1").arg(name));
        }
    }
    // The shop's own objects, made after the first builds: its web feed's table, made by the feed's
    // login, and a role of its own.
    tableOfItsOwn(QStringLiteral("FEED"), QStringLiteral("PEDIDOS_WEB"),
                  QStringLiteral("CODIGO integer not null primary key, CLIENTE varchar(60)"));
    admin->executeImmediate(QStringLiteral("create role %1").arg(kShopRole));
    admin->executeImmediate(QStringLiteral("grant select on MOVIMENTO to %1").arg(kShopRole));
    for (const ShopLogin& shopLogin : kLoginsOfAShop)
        for (const char* sql : shopLogin.then)
            admin->executeImmediate(QString::fromLatin1(sql).arg(QString::fromLatin1(shopLogin.name)));

    QMap<QString, QStringList> before;
    for (const ShopLogin& shopLogin : kLoginsOfAShop) {
        const QString name = QString::fromLatin1(shopLogin.name);
        before[name] = heldBy(name);
        ASSERT_FALSE(before[name].isEmpty()) << shopLogin.name;
    }

    QString said;
    scripted.messages().expectInformation().whenAsked([&] { said = scripted.messages().texts().constLast(); });
    {
        std::unique_ptr<TDM> owners = ownersStart();
        scripted.verify();
        ASSERT_TRUE(owners->isConnected());
    }
    EXPECT_TRUE(server().updateWorkstationRole(location).contains(shell::workstationRole()));

    const QStringList lines = said.split(QLatin1Char('\n'));
    int asExpected = 0;
    for (const ShopLogin& shopLogin : kLoginsOfAShop) {
        const QString name = QString::fromLatin1(shopLogin.name);
        SCOPED_TRACE(QStringLiteral("%1 (%2)").arg(name, QString::fromLatin1(shopLogin.story)).toStdString());
        const QStringList naming = lines.filter(QRegularExpression(QStringLiteral("\\b%1\\b").arg(name)));
        const bool toldTaken = !lines.filter(QStringLiteral("do usuário %1, a quem as primeiras versões deram as tabelas do "
                                                            "programa diretamente").arg(name)).isEmpty();
        const QStringList after = heldBy(name);
        QStringList faults;
        if (shopLogin.left == Left::HeldOff) {
            QStringList left;
            for (const QString& line : after)
                if (!line.startsWith(QStringLiteral("M 0 %1 ").arg(shell::workstationRole())))
                    left << line;
            if (!left.isEmpty())
                faults << QStringLiteral("%1 privileges of its own left (%2...)")
                                  .arg(left.size())
                                  .arg(left.mid(0, 3).join(QStringLiteral(", ")));
            if (after.size() == left.size())
                faults << QStringLiteral("no member of %1").arg(shell::workstationRole());
            if (!toldTaken)
                faults << QStringLiteral("not named as taken from");
            if (mayRun(name, QString(), QStringLiteral("update USUARIOS set NOME = NOME")))
                faults << QStringLiteral("writes USUARIOS without a role");
        } else {
            QStringList lost, gained;
            for (const QString& line : before[name])
                if (!after.contains(line))
                    lost << line;
            for (const QString& line : after)
                if (!before[name].contains(line))
                    gained << line;
            if (!lost.isEmpty())
                faults << QStringLiteral("%1 privileges lost (%2...)")
                                  .arg(lost.size())
                                  .arg(lost.mid(0, 3).join(QStringLiteral(", ")));
            if (!gained.isEmpty())
                faults << QStringLiteral("gained %1").arg(gained.join(QStringLiteral(", ")));
            if (toldTaken)
                faults << QStringLiteral("named as taken from");
            // Named as kept, with what it holds.
            if (naming.filter(QRegularExpression(QStringLiteral("\\b(SELECT|INSERT|UPDATE|DELETE|REFERENCES|ALL|USAGE|%1)\\b")
                                                     .arg(kShopRole))).isEmpty())
                faults << QStringLiteral("not named with what it holds");
        }
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("; ")).toStdString();
        asExpected += faults.isEmpty() ? 1 : 0;
    }
    servertest::reportFigures(QStringLiteral("logins of a shop after the owner's start and the role's update"),
                              {{QStringLiteral("cases"), static_cast<qint64>(kLoginsOfAShop.size())},
                               {QStringLiteral("as expected"), asExpected}});

    // Nor does the role of this version reach the feed's table.
    EXPECT_EQ(grantsOn(QStringLiteral("PEDIDOS_WEB"), Holders::WorkstationsRoles), QStringList());
}

TEST_F(OwnersStartGrants, TheRolesUpdateGivesTheWorkstationsNoneOfTheShopsOwnTablesAndLeavesWhatTheShopGaveThisVersionsRole) {
    // The web feed's table, made by the feed's own login, which lets the shop's report login and
    // the shop's role read it; the shop's administrator lets its integration correct a customer's name.
    tableOfItsOwn(QStringLiteral("FEED"), QStringLiteral("PEDIDOS_WEB"),
                  QStringLiteral("CODIGO integer not null primary key, CLIENTE varchar(60)"));
    auto admin = administrator();
    for (const char* user : {"RELATORIO", "INTEGRA"})
        admin->executeImmediate(QStringLiteral("create or alter user %1 password '%2'").arg(QString::fromLatin1(user), shopPassword));
    admin->executeImmediate(QStringLiteral("create role %1").arg(kShopRole));
    {
        auto feed = db::Database::attach(location, login(QStringLiteral("FEED"), QString()));
        feed->executeImmediate(QStringLiteral("insert into PEDIDOS_WEB values (1, 'ANA')"));
        feed->executeImmediate(QStringLiteral("grant select on PEDIDOS_WEB to RELATORIO"));
        feed->executeImmediate(QStringLiteral("grant select on PEDIDOS_WEB to %1").arg(kShopRole));
    }
    admin->executeImmediate(QStringLiteral("grant update (CLIENTE) on PEDIDOS_WEB to INTEGRA"));
    // The shop's administrator lets this version's workstations work the feed's orders: no copy of
    // the script ever gave this version's role a shop's object, so the grant is the shop's, and stays.
    admin->executeImmediate(QStringLiteral("grant select, insert, update, delete on PEDIDOS_WEB to %1").arg(shell::workstationRole()));
    const QStringList roles = grantsOn(QStringLiteral("PEDIDOS_WEB"), Holders::WorkstationsRoles);
    ASSERT_EQ(roles.size(), 4) << roles.join(QLatin1Char('\n')).toStdString();

    const QStringList shops = grantsOn(QStringLiteral("PEDIDOS_WEB"), Holders::Others);
    ASSERT_EQ(shops.size(), 8) << shops.join(QLatin1Char('\n')).toStdString();   // the feed's 5, as the table's owner
    const QStringList programs = workstationPrivileges();
    const auto onTheProgramsObjects = [](const QStringList& privileges) {
        QStringList out;
        for (const QString& line : privileges)
            if (line.startsWith(shell::workstationRole() + QLatin1Char(' ')) && !line.contains(QStringLiteral(" PEDIDOS_WEB ")))
                out << line;
        return out;
    };
    ASSERT_GT(onTheProgramsObjects(programs).size(), 400);

    const db::ConnectOptions station = server().workstationUser();
    const QString newStation = QStringLiteral("ESTACAO_NOVA");
    const QString newPassword = servertest::randomPassword();
    const auto reachesIt = [&](const db::ConnectOptions& user) {
        SCOPED_TRACE(user.user.toStdString());
        EXPECT_TRUE(mayRun(user, QStringLiteral("select * from PEDIDOS_WEB")));
        EXPECT_TRUE(mayRun(user, QStringLiteral("delete from PEDIDOS_WEB")));
        EXPECT_TRUE(mayRun(user, QStringLiteral("update USUARIOS set NOME = NOME")));
    };

    // The role's update as the README runs it after a new version, and again as it makes a user.
    const QString update = server().updateWorkstationRole(location);
    EXPECT_TRUE(update.contains(shell::workstationRole())) << update.toStdString();
    EXPECT_FALSE(update.contains(QStringLiteral("took back"))) << update.toStdString();
    EXPECT_EQ(grantsOn(QStringLiteral("PEDIDOS_WEB"), Holders::WorkstationsRoles), roles);
    EXPECT_EQ(grantsOn(QStringLiteral("PEDIDOS_WEB"), Holders::Others), shops);
    reachesIt(station);

    server().addWorkstationUser(location, newStation, newPassword);
    EXPECT_EQ(grantsOn(QStringLiteral("PEDIDOS_WEB"), Holders::WorkstationsRoles), roles);
    EXPECT_EQ(grantsOn(QStringLiteral("PEDIDOS_WEB"), Holders::Others), shops);
    reachesIt(shell::workstationLogin(newStation, newPassword));

    // Nothing was taken back: the role reaches the program's objects as before, and the shop's
    // logins their table.
    EXPECT_EQ(onTheProgramsObjects(workstationPrivileges()), onTheProgramsObjects(programs));
    EXPECT_TRUE(mayRun(login(QStringLiteral("RELATORIO"), QString()), QStringLiteral("select * from PEDIDOS_WEB")));
    EXPECT_TRUE(mayRun(login(QStringLiteral("INTEGRA"), QString()), QStringLiteral("update PEDIDOS_WEB set CLIENTE = 'BIA'")));
    EXPECT_TRUE(mayRun(login(QStringLiteral("FEED"), QString()), QStringLiteral("delete from PEDIDOS_WEB")));
}

namespace {

// What a role holds on the shop's own objects, one "privilege grant-option object column grantor" a
// line: a role of this version's carries it as the earlier one held it.
QStringList heldOnTheShopsObjects(db::Database& admin, const QString& role) {
    QStringList out;
    for (const QVariantList& row : testsupport::rowsOf(admin, QStringLiteral(
             "select trim(RDB$PRIVILEGE) || ' ' || coalesce(RDB$GRANT_OPTION, 0) || ' ' || trim(RDB$RELATION_NAME) || ' ' || "
             "coalesce(trim(RDB$FIELD_NAME), '-') || ' ' || trim(RDB$GRANTOR) from RDB$USER_PRIVILEGES "
             "where RDB$USER = '%1' and RDB$USER_TYPE = 13 and RDB$RELATION_NAME starting with 'LOJA_' order by 1")
             .arg(role)))
        out << row[0].toString();
    return out;
}

} // namespace

// A shop of 0.7, whose script granted that version's role only the program's objects, let its
// workstations keep goals in a table of its own and read them through a view, granting them to
// TARVO_ESTACAO_0_7; it has a role of its own named like a version's. The owner's start takes from
// 0.7's role the program's tables and generators and gives this version's role what the shop had
// granted, as it was; the role's update drops 0.7's role and leaves the shop's whole.
TEST_F(OwnersStartGrants, WhatTheShopGrantedTheRoleOfSevenOnItsOwnObjectsGoesToThisVersionsRole) {
    asTheEarlierVersionLeftIt(QStringLiteral("0.7"));
    ASSERT_EQ(earlierRole(), QStringLiteral("TARVO_ESTACAO_0_7"));
    const QString shopRole = QStringLiteral("TARVO_ESTACAO_2024_1");
    tableOfItsOwn(QStringLiteral("FEED"), QStringLiteral("LOJA_PEDIDOS"),
                  QStringLiteral("CODIGO integer not null primary key, CLIENTE varchar(60)"));
    {
        auto admin = administrator();
        for (const QString& sql : {
                 QStringLiteral("create table LOJA_METAS (VENDEDOR integer not null primary key, META numeric(15,2))"),
                 QStringLiteral("create view LOJA_METAS_DO_MES (VENDEDOR, META) as select VENDEDOR, META from LOJA_METAS"),
                 QStringLiteral("grant select, insert, update, delete on LOJA_METAS to TARVO_ESTACAO_0_7"),
                 QStringLiteral("grant select on LOJA_METAS_DO_MES to TARVO_ESTACAO_0_7"),
                 // (the shop lets its workstations keep work tables of their own)
                 QStringLiteral("grant create table to TARVO_ESTACAO_0_7"),
                 QStringLiteral("create or alter user RELATORIO password '%1'").arg(shopPassword),
                 QStringLiteral("create role ") + shopRole,
                 QStringLiteral("grant select on LOJA_METAS to ") + shopRole,
                 QStringLiteral("grant select on MOVIMENTO to ") + shopRole,
                 QStringLiteral("grant %1 to RELATORIO").arg(shopRole),
             })
            admin->executeImmediate(sql);
        // The feed's login, owner of its table, lets the workstations correct a customer's name.
        db::Database::attach(location, login(QStringLiteral("FEED"), QString()))
            ->executeImmediate(QStringLiteral("grant update (CLIENTE) on LOJA_PEDIDOS to TARVO_ESTACAO_0_7"));
    }
    const QStringList grantedBefore = heldOnTheShopsObjects(*administrator(), earlierRole());
    ASSERT_EQ(grantedBefore.size(), 6) << grantedBefore.join(QLatin1Char('\n')).toStdString();
    const auto shopsRole = [&] {
        QStringList out;
        for (const QVariantList& row : testsupport::rowsOf(*administrator(), QStringLiteral(
                 "select trim(RDB$USER) || ' ' || trim(RDB$PRIVILEGE) || ' ' || trim(RDB$RELATION_NAME) || ' ' || "
                 "trim(RDB$GRANTOR) from RDB$USER_PRIVILEGES where RDB$USER = '%1' or RDB$RELATION_NAME = '%1' order by 1")
                 .arg(shopRole)))
            out << row[0].toString();
        return out;
    };
    const QStringList shopsRoleBefore = shopsRole();
    ASSERT_EQ(shopsRoleBefore.size(), 3) << shopsRoleBefore.join(QLatin1Char('\n')).toStdString();

    const QString writesGoals = QStringLiteral("update or insert into LOJA_METAS (VENDEDOR, META) values (7, 1500) matching (VENDEDOR)");
    ASSERT_TRUE(mayRun(earlierLogin(), writesGoals));

    // A workstation of 0.7 left running through the start, which had read the receivables.
    auto leftRunning = db::Database::attach(location, earlierLogin());
    db::Transaction running(*leftRunning, db::TransactionParams::readCommitted());
    {
        db::Statement st(running, QStringLiteral("select count(*) from CONTASR"));
        st.openCursor();
        ASSERT_TRUE(st.fetch());
    }

    const QString role = shell::workstationRole();
    scripted.messages().expectInformation(
        QStringLiteral("O banco de dados %1 registrou esta versão do programa (tarvo-dep %2) e tirou das estações das "
                       "versões anteriores o acesso às tabelas do programa:\n"
                       "- do papel TARVO_ESTACAO_0_7, os privilégios nas tabelas e nos geradores do programa (seus "
                       "usuários passam ao papel %3 quando o administrador atualizar o papel das estações).\n"
                       "O papel %3 recebeu, como estavam, os privilégios que o papel TARVO_ESTACAO_0_7 tinha em objetos "
                       "que não são do programa:\n"
                       "- SELECT, INSERT, UPDATE e DELETE em LOJA_METAS;\n"
                       "- SELECT em LOJA_METAS_DO_MES;\n"
                       "- UPDATE (CLIENTE) em LOJA_PEDIDOS;\n"
                       "- CREATE TABLE.\n"
                       "Os demais usuários, papéis e privilégios do banco ficaram como estavam.")
            .arg(location, shell::packageVersion(), role));
    {
        std::unique_ptr<TDM> owners = ownersStart();
        scripted.verify();
        ASSERT_TRUE(owners->isConnected());
    }
    EXPECT_EQ(heldOnTheShopsObjects(*administrator(), role), grantedBefore);
    EXPECT_EQ(shopsRole(), shopsRoleBefore);
    EXPECT_EQ(firstValue(*administrator(), QStringLiteral("select count(*) from RDB$USER_PRIVILEGES where RDB$USER = '%1' "
                                                          "and RDB$PRIVILEGE = 'C' and RDB$RELATION_NAME = 'SQL$TABLES'")
                                               .arg(role))
                  .toInt(),
              1);
    // 0.7's role reaches no table of the program from then on, a new login through it neither.
    EXPECT_FALSE(mayRun(earlierLogin(), QStringLiteral("select count(*) from CONTASR")));
    // What the workstation left running keeps: the tables and columns its connection had used, no
    // other (the README's first step for a new version says so).
    try {
        db::Statement(running, QStringLiteral("update CONTASR set CODIGO = CODIGO where 1 = 0")).execute();
        ADD_FAILURE() << "a column its connection had not used was written";
    } catch (const db::Error& e) {
        const QString refused = QStringLiteral("no permission for SELECT access to COLUMN CONTASR.CODIGO");
        EXPECT_TRUE(e.message().contains(refused)) << e.message().toStdString();
        QFile readme(QStringLiteral(TARVO_SOURCE_DIR "/README.md"));
        ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
        EXPECT_TRUE(QString::fromUtf8(readme.readAll()).simplified().contains(QLatin1Char('"') + refused + QLatin1Char('"')))
            << "the README's first step for a new version quotes what the engine said";
    }
    running.rollback();
    leftRunning.reset();

    const QString update = server().updateWorkstationRole(location);
    EXPECT_TRUE(update.contains(role)) << update.toStdString();
    EXPECT_EQ(firstValue(*administrator(), QStringLiteral("select count(*) from RDB$ROLES where RDB$ROLE_NAME = 'TARVO_ESTACAO_0_7'"))
                  .toInt(),
              0);
    EXPECT_EQ(heldOnTheShopsObjects(*administrator(), role), grantedBefore);
    EXPECT_EQ(shopsRole(), shopsRoleBefore);

    // The workstation reads and writes them through this version's role.
    const db::ConnectOptions station = shell::workstationLogin(kStationUser, password);
    EXPECT_TRUE(mayRun(station, writesGoals));
    EXPECT_TRUE(mayRun(station, QStringLiteral("delete from LOJA_METAS")));
    EXPECT_TRUE(mayRun(station, QStringLiteral("select count(*) from LOJA_METAS_DO_MES")));
    EXPECT_TRUE(mayRun(station, QStringLiteral("create table LOJA_RASCUNHO (LINHA integer)")));
    // (The column's UPDATE is held as the catalogue shows above; the engine stops honouring a
    // column's grant to anyone once a grant on its table is revoked from one, as the drop of 0.7's
    // role does, so no write through it is tried here.)
    EXPECT_FALSE(mayRun(station, QStringLiteral("delete from LOJA_PEDIDOS")));
    EXPECT_TRUE(mayRun(station, QStringLiteral("update USUARIOS set NOME = NOME")));
    // The shop's role, named like a version's, works as before.
    EXPECT_TRUE(mayRun(QStringLiteral("RELATORIO"), shopRole, QStringLiteral("select count(*) from LOJA_METAS")));
    EXPECT_TRUE(mayRun(QStringLiteral("RELATORIO"), shopRole, QStringLiteral("select count(*) from MOVIMENTO")));
}

// The command the owner's message gives a kept login, run as printed in a shell on the server,
// moves that login, on that database, to this version's role: the database's path holds blanks. A
// login whose name only quotes write ("caixa", made while the database spoke dialect 3) is named
// without a command, since no statement of a dialect-1 database takes its name, and nothing is done
// to the login CAIXA either.
TEST_F(OwnersStartGrants, TheCommandForAKeptLoginActsAsPrintedOnThatLoginAndDatabase) {
    location = server().freshDatabase(QStringLiteral("dados da loja %1.fdb").arg(servertest::randomPassword(6)));
    ASSERT_TRUE(testsupport::writeWholeFile(QDir(folder.path()).filePath(QStringLiteral("Connect.ini")),
                                            shell::connectIniText(shell::kConnectionName, location, QString(), kStationUser)));
    asTheEarlierVersionLeftIt(QStringLiteral("0.7"));
    {
        auto admin = administrator();
        for (const QString& sql : {QStringLiteral("create or alter user INTEGRA password '%1'").arg(shopPassword),
                                   QStringLiteral("grant select, insert, update on CLIENTES to INTEGRA"),
                                   QStringLiteral("create or alter user CAIXA password '%1'").arg(shopPassword),
                                   QStringLiteral("grant select, insert on CLIENTES to CAIXA with grant option")})
            admin->executeImmediate(sql);
    }
    QTemporaryDir sqlFolder;
    const QString quoted = sqlFolder.filePath(QStringLiteral("aspas.sql"));
    ASSERT_TRUE(testsupport::writeWholeFile(quoted, QStringLiteral("create or alter user \"caixa\" password '%1';\n"
                                                                   "grant select, update on CLIENTES to \"caixa\";\ncommit;\n")
                                                        .arg(shopPassword)
                                                        .toUtf8()));
    server().runTool(QStringLiteral("gfix"), {QStringLiteral("-sql_dialect"), QStringLiteral("3"), location});
    server().runTool(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-sql_dialect"),
                                                 QStringLiteral("3"), QStringLiteral("-i"), quoted, location});
    server().runTool(QStringLiteral("gfix"), {QStringLiteral("-sql_dialect"), QStringLiteral("1"), location});
    ASSERT_EQ(firstValue(*administrator(), QStringLiteral("select MON$SQL_DIALECT from MON$DATABASE")).toInt(), 1);
    const QStringList caixaBefore = heldBy(QStringLiteral("caixa"));
    const QStringList CAIXABefore = heldBy(QStringLiteral("CAIXA"));
    ASSERT_EQ(caixaBefore.size(), 2) << caixaBefore.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(CAIXABefore.size(), 2) << CAIXABefore.join(QLatin1Char('\n')).toStdString();

    QString said;
    scripted.messages().expectInformation().whenAsked([&] { said = scripted.messages().texts().constLast(); });
    {
        std::unique_ptr<TDM> owners = ownersStart();
        scripted.verify();
        ASSERT_TRUE(owners->isConnected());
    }
    const QRegularExpressionMatch command =
        QRegularExpression(QStringLiteral("^- INTEGRA: .*\\((scripts/server-app-user .*)\\)[;.]$"), QRegularExpression::MultilineOption)
            .match(said);
    ASSERT_TRUE(command.hasMatch()) << said.toStdString();
    EXPECT_EQ(command.captured(1), QStringLiteral("scripts/server-app-user '%1' INTEGRA").arg(location)) << said.toStdString();
    const QStringList quotedLogin = said.split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("^- caixa: ")));
    ASSERT_EQ(quotedLogin.size(), 1) << said.toStdString();
    EXPECT_TRUE(quotedLogin[0].contains(QStringLiteral("só se escreve entre aspas"))) << quotedLogin[0].toStdString();
    EXPECT_FALSE(quotedLogin[0].contains(QStringLiteral("caixa)"))) << quotedLogin[0].toStdString();
    EXPECT_EQ(said.split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("^- CAIXA: "))).size(), 1) << said.toStdString();

    const QString did = server().runAsPrinted(command.captured(1), shopPassword);
    EXPECT_TRUE(did.contains(QStringLiteral("INTEGRA can use %1").arg(location))) << did.toStdString();
    const QStringList integra = heldBy(QStringLiteral("INTEGRA"));
    ASSERT_EQ(integra.size(), 1) << integra.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(integra[0].startsWith(QStringLiteral("M 0 %1 13 ").arg(shell::workstationRole()))) << integra[0].toStdString();
    EXPECT_TRUE(mayRun(QStringLiteral("INTEGRA"), shell::workstationRole(), QStringLiteral("delete from CONTASR")));
    EXPECT_EQ(heldBy(QStringLiteral("caixa")), caixaBefore);
    EXPECT_EQ(heldBy(QStringLiteral("CAIXA")), CAIXABefore);
}

// A word of a command, as the message writes it, reaches the program as it was.
TEST(CommandWords, AShellReadsEachAsItWas) {
    for (const QString& word : {QStringLiteral("INTEGRA"), QStringLiteral("127.0.0.1/3050:/var/lib/firebird/3.0/data/TARVO.FDB"),
                                QStringLiteral("/srv/dados da loja/TARVO.FDB"), QStringLiteral("d'Ávila $HOME `x` \"y\" \\ *"),
                                QStringLiteral("'")}) {
        QProcess bash;
        bash.start(QStringLiteral("/bin/bash"), {QStringLiteral("-c"), QStringLiteral("printf %s ") + shell::shellWord(word)});
        ASSERT_TRUE(bash.waitForFinished());
        EXPECT_EQ(QString::fromUtf8(bash.readAllStandardOutput()), word) << shell::shellWord(word).toStdString();
    }
    EXPECT_EQ(shell::shellWord(QStringLiteral("INTEGRA")), QStringLiteral("INTEGRA"));
}

// A workstations' role of the program is told by the exact names its versions made.
TEST(ProgramRoles, AreToldByTheNamesTheVersionsMade) {
    const QString thisOne = shell::workstationRole();
    for (const auto& [name, programs, objectsOnly] : std::vector<std::tuple<QString, bool, bool>>{
             {QStringLiteral("TARVO_ESTACAO"), true, false},
             {QStringLiteral("TARVO_ESTACAO_0_5"), true, false},
             {QStringLiteral("TARVO_ESTACAO_0_6"), true, false},
             {QStringLiteral("TARVO_ESTACAO_0_7"), true, true},
             {thisOne, true, true},
             {QStringLiteral("TARVO_ESTACAO_2024_1"), false, false},
             {QStringLiteral("TARVO_ESTACAO_0_4"), false, false},
             {QStringLiteral("TARVO_ESTACAO_0_99"), false, false},
             {QStringLiteral("TARVO_ESTACAO_RELATORIOS"), false, false},
             {QStringLiteral("TARVO_ESTACAO_0_7_1"), false, false},
         }) {
        EXPECT_EQ(shell::isProgramRole(name), programs) << name.toStdString();
        EXPECT_EQ(shell::isRoleOfTheProgramsObjectsOnly(name), objectsOnly) << name.toStdString();
    }
}
