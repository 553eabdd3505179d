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
#include "shell/U_DM.h"
#include "support/FirstValue.h"
#include "support/QStringPrinter.h"

#include <QMap>
#include <QRegularExpression>

#include <gtest/gtest.h>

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
