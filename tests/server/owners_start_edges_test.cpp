// The edges of how the owner's start of a new version and the role's update after it tell the
// program's grants from a shop's. A workstation's user of the first builds holds, on the program's
// own objects, nothing but what their script gave (rows of the program's tables, its generators,
// setting counters), whoever granted it, and by it writes more than half of the program's tables;
// it is held off and given this version's role. A login holding anything else (a column of a table,
// a right to define, a role the program did not make, a shop's table, view or procedure, a grant
// option), or writing fewer tables, keeps all it has and is named with it when it writes any. The
// workstations' role reaches the program's own objects alone, however a shop's
// objects are named, whenever they were made, and however often the update runs; what it takes back
// is what the roles of 0.6 and before were given on the shop's objects, and nothing else.

#include "EarlierVersion.h"
#include "ShopFixture.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "shell/ConnectionConfig.h"
#include "shell/U_DM.h"
#include "support/FirstValue.h"
#include "support/QStringPrinter.h"

#include <QMap>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <iostream>
#include <vector>

using servertest::server;
using testsupport::firstValue;

namespace owners_start_edges {

// The shop's administrator of its own, who granted some of the workstations' rights in its name.
const QString kShopGrantor = QStringLiteral("ADMLOJA");

class OwnersStartEdges : public servertest::EarlierVersion {
protected:
    OwnersStartEdges() : shopPassword(servertest::randomPassword()) {}

    void exec(const QString& sql) const { administrator()->executeImmediate(sql); }

    void makeLogin(const QString& name) const {
        exec(QStringLiteral("create or alter user %1 password '%2'").arg(name, shopPassword));
    }

    // What the first builds' script gave a workstation's user, granted in the name of `grantor`
    // (the server's administrator when empty).
    void firstBuildsGrantedBy(const QString& user, const QString& grantor, const QString& to = QString()) const {
        const QString by = grantor.isEmpty() ? QString() : QStringLiteral(" granted by %1").arg(grantor);
        exec(QStringLiteral(
                 "execute block as declare name varchar(63); begin "
                 "for select trim(RDB$RELATION_NAME) from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 into :name do "
                 "execute statement 'grant select, insert, update, delete on ' || name || ' to %3%1%2'; "
                 "for select trim(RDB$GENERATOR_NAME) from RDB$GENERATORS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 into :name do "
                 "execute statement 'grant usage on sequence ' || name || ' to %3%1%2'; "
                 "end")
                 .arg(user, by, to));
        exec(QStringLiteral("grant alter any sequence to %3%1%2").arg(user, by, to));
    }

    // The shop's own objects, made by its administrator after the first builds: tables named as
    // the program's are, a view, a procedure that reads a program table in its own right, and roles.
    void theShopsObjects() const {
        for (const char* sql : {
                 "create table MOVIMENTO2 (CODIGO integer not null primary key, NOME varchar(40))",
                 "create table X_MOVITEMP9 (CODIGO integer, NOME varchar(40))",
                 "create view V_LOJA_VENDAS (CODIGO, NOME) as select CODIGO, NOME from MOVIMENTO2",
                 "create procedure SP_LOJA_RESUMO returns (N integer) as begin select count(*) from MOVIMENTO into :N; suspend; end",
                 "grant select on MOVIMENTO to procedure SP_LOJA_RESUMO",
                 "create role TARVO_ESTACAO_RELATORIOS",
                 "grant select on MOVIMENTO to TARVO_ESTACAO_RELATORIOS",
                 "create role LOJA_LEITURA",
                 "grant select on MOVIMENTO to LOJA_LEITURA",
                 "grant select on CLIENTES to LOJA_LEITURA",
                 "create role LOJA_CAIXA",
                 // Roles of the shop's whose names begin as the program's do.
                 "create role TARVO_ESTACAO_0_5_LOJA",
                 "grant select, update on CLIENTES to TARVO_ESTACAO_0_5_LOJA",
                 "create role TARVO_ESTACAO_9",
                 "grant select on MOVIMENTO to TARVO_ESTACAO_9",
                 "create role TARVO_ESTACAO_2024",
                 "grant select, insert on MOVIMENTO to TARVO_ESTACAO_2024",
                 // The shop lets everyone read its customers.
                 "grant select on CLIENTES to PUBLIC",
             })
            exec(QString::fromLatin1(sql));
        // A role of the shop's holding exactly what a first builds' workstation held.
        firstBuildsGrantedBy(QStringLiteral("LOJA_CAIXA"), QString());
    }

    // Every privilege the grantee holds, one line each, as the catalogue keeps it.
    QStringList heldBy(const QString& grantee) const {
        QStringList out;
        for (const QVariantList& row : testsupport::rowsOf(*administrator(), QStringLiteral(
                 "select trim(RDB$PRIVILEGE) || ' ' || coalesce(RDB$GRANT_OPTION, 0) || ' ' || trim(RDB$RELATION_NAME) || ' ' || "
                 "RDB$OBJECT_TYPE || ' ' || coalesce(trim(RDB$FIELD_NAME), '-') || ' ' || trim(RDB$GRANTOR) || ' ' || RDB$USER_TYPE "
                 "from RDB$USER_PRIVILEGES where RDB$USER = '%1' order by 1")
                 .arg(grantee)))
            out << row[0].toString();
        return out;
    }
    // Whether a line of heldBy() is a membership of one of the program's workstations' roles.
    static bool programsRole(const QString& line) {
        static const QRegularExpression role(QStringLiteral("^M \\d+ TARVO_ESTACAO(_\\d+_\\d+)? "));
        return role.match(line).hasMatch();
    }
    // Every privilege of the database, one line each.
    QStringList everyPrivilege() const {
        QStringList out;
        for (const QVariantList& row : testsupport::rowsOf(*administrator(), QStringLiteral(
                 "select trim(RDB$USER) || ' ' || RDB$USER_TYPE || ' ' || trim(RDB$PRIVILEGE) || ' ' || coalesce(RDB$GRANT_OPTION, 0) "
                 "|| ' ' || trim(RDB$RELATION_NAME) || ' ' || RDB$OBJECT_TYPE || ' ' || coalesce(trim(RDB$FIELD_NAME), '-') || ' ' || "
                 "trim(RDB$GRANTOR) from RDB$USER_PRIVILEGES order by 1")))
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

enum class Granted { FirstBuilds, FirstBuildsByTheShopsAdministrator, Nothing };
enum class Outcome {
    HeldOff,        // nothing of its own on the program's objects, this version's role, named as taken from
    KeptAndNamed,   // all it had, named as kept with what it holds
    Kept,           // all it had, not named (it writes none of the program's tables itself)
};

struct LoginCase {
    const char* name;
    const char* story;
    Granted given;
    std::vector<const char*> then;   // once the shop's objects are there; %1: the login
    Outcome left;
};

const std::vector<LoginCase> kLogins = {
    // Every privilege is one the script gave, whoever granted it.
    {"ESTACAO_OUTRO_CONCEDENTE", "the first builds' grants, granted in the name of the shop's administrator",
     Granted::FirstBuildsByTheShopsAdministrator, {}, Outcome::HeldOff},
    {"ESTACAO_DOIS_CONCEDENTES", "the first builds' grants, and SELECT on CLIENTES granted again by the shop's administrator",
     Granted::FirstBuilds, {"grant select on CLIENTES to %1 granted by ADMLOJA"}, Outcome::HeldOff},
    // Narrowed to a few tables, it writes no more than a login of the shop's may: it keeps them, named.
    {"ESTACAO_ALGUMAS_TABELAS", "the five kinds on four tables and one generator", Granted::Nothing,
     {"grant select, insert, update, delete on USUARIOS to %1", "grant select, insert, update, delete on CLIENTES to %1",
      "grant select, insert, update, delete on MOVIMENTO to %1", "grant select, insert, update on MOVIMENTO1 to %1",
      "grant usage on sequence GEN_CLIENTES_ID to %1", "grant alter any sequence to %1"},
     Outcome::KeptAndNamed},
    {"ESTACAO_SO_USUARIOS", "the rows of USUARIOS alone, all four kinds", Granted::Nothing,
     {"grant select, insert, update, delete on USUARIOS to %1"}, Outcome::KeptAndNamed},
    {"ESTACAO_SO_SEQUENCIA_E_LEITURA", "SELECT on MOVIMENTO and ALTER ANY SEQUENCE", Granted::Nothing,
     {"grant select on MOVIMENTO to %1", "grant alter any sequence to %1"}, Outcome::Kept},
    // Subsets that say nothing of a workstation: an integration's or a report's as much.
    {"LEITOR_TUDO", "SELECT on every program table and USAGE on every generator, no write", Granted::FirstBuilds,
     {"revoke insert, update, delete on USUARIOS from %1", "revoke alter any sequence from %1",
      "execute block as declare name varchar(63); begin for select trim(RDB$RELATION_NAME) from RDB$RELATIONS "
      "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$RELATION_NAME not in ('MOVIMENTO2', 'X_MOVITEMP9', 'V_LOJA_VENDAS') "
      "into :name do execute statement 'revoke insert, update, delete on ' || name || ' from %1'; end"},
     Outcome::Kept},
    {"LEITOR_USUARIOS", "SELECT on USUARIOS alone", Granted::Nothing, {"grant select on USUARIOS to %1"}, Outcome::Kept},
    // Something the script never gave, beside what it gave.
    {"ESTACAO_COLUNA", "the first builds' grants with UPDATE on CLIENTES narrowed to one column by a later grant",
     Granted::FirstBuilds, {"revoke update on CLIENTES from %1", "grant update (CLI_NOME) on CLIENTES to %1"}, Outcome::KeptAndNamed},
    {"SENHAS", "UPDATE of the column SENHA of USUARIOS alone (a password tool)", Granted::Nothing,
     {"grant select on USUARIOS to %1", "grant update (SENHA) on USUARIOS to %1"}, Outcome::KeptAndNamed},
    {"ESTACAO_DEFINE", "the first builds' grants and the right to make tables", Granted::FirstBuilds,
     {"grant create table to %1"}, Outcome::KeptAndNamed},
    {"ESTACAO_RDB_ADMIN", "the first builds' grants and the server's administrators' role", Granted::FirstBuilds,
     {"grant RDB$ADMIN to %1"}, Outcome::KeptAndNamed},
    {"ESTACAO_PAPEL_LEITURA", "the first builds' grants and the shop's role LOJA_LEITURA", Granted::FirstBuilds,
     {"grant LOJA_LEITURA to %1"}, Outcome::KeptAndNamed},
    {"ESTACAO_PAPEL_CAIXA", "the first builds' grants and the shop's role LOJA_CAIXA (a copy of them)", Granted::FirstBuilds,
     {"grant LOJA_CAIXA to %1"}, Outcome::KeptAndNamed},
    {"ESTACAO_DOIS_PAPEIS", "the first builds' grants, the earlier version's role and the shop's TARVO_ESTACAO_RELATORIOS",
     Granted::FirstBuilds, {"grant %2 to %1", "grant TARVO_ESTACAO_RELATORIOS to %1"}, Outcome::KeptAndNamed},
    {"ESTACAO_MOVIMENTO2", "the first builds' grants and SELECT on the shop's MOVIMENTO2", Granted::FirstBuilds,
     {"grant select on MOVIMENTO2 to %1"}, Outcome::KeptAndNamed},
    {"ESTACAO_X_TEMP", "the first builds' grants and the four kinds on the shop's X_MOVITEMP9", Granted::FirstBuilds,
     {"grant select, insert, update, delete on X_MOVITEMP9 to %1"}, Outcome::KeptAndNamed},
    {"ESTACAO_VISAO", "the first builds' grants and SELECT on the shop's view", Granted::FirstBuilds,
     {"grant select on V_LOJA_VENDAS to %1"}, Outcome::KeptAndNamed},
    {"ESTACAO_PROCEDIMENTO", "the first builds' grants and EXECUTE on the shop's procedure", Granted::FirstBuilds,
     {"grant execute on procedure SP_LOJA_RESUMO to %1"}, Outcome::KeptAndNamed},
    {"ESTACAO_PAPEL_ADMIN", "the first builds' grants and the earlier version's role with the right to pass it on", Granted::FirstBuilds,
     {"grant %2 to %1 with admin option"}, Outcome::KeptAndNamed},
    {"ESTACAO_PAPEL_PARECIDO", "the first builds' grants and the shop's role TARVO_ESTACAO_0_5_LOJA", Granted::FirstBuilds,
     {"grant TARVO_ESTACAO_0_5_LOJA to %1"}, Outcome::KeptAndNamed},
    {"ESTACAO_GERADOR_OPCAO", "the first builds' grants, USAGE on GEN_CLIENTES_ID with grant option", Granted::FirstBuilds,
     {"grant usage on sequence GEN_CLIENTES_ID to %1 with grant option"}, Outcome::KeptAndNamed},
    // Roles alone: the program's earlier one and the shop's.
    {"SO_PAPEIS", "no grant of its own: the earlier version's role and the shop's TARVO_ESTACAO_RELATORIOS", Granted::Nothing,
     {"grant %2 to %1", "grant TARVO_ESTACAO_RELATORIOS to %1"}, Outcome::Kept},
    {"SO_PAPEIS_PARECIDOS", "no grant of its own: the shop's TARVO_ESTACAO_0_5_LOJA, TARVO_ESTACAO_9, TARVO_ESTACAO_2024",
     Granted::Nothing, {"grant TARVO_ESTACAO_0_5_LOJA to %1", "grant TARVO_ESTACAO_9 to %1", "grant TARVO_ESTACAO_2024 to %1"},
     Outcome::Kept},
    {"ESTACAO_PAPEL_ANO", "the first builds' grants and the shop's role TARVO_ESTACAO_2024", Granted::FirstBuilds,
     {"grant TARVO_ESTACAO_2024 to %1"}, Outcome::KeptAndNamed},
    {"ESTACAO_SO_APAGA_USUARIOS", "DELETE on USUARIOS alone", Granted::Nothing, {"grant delete on USUARIOS to %1"},
     Outcome::KeptAndNamed},
};

// Grantees that are no login: the shop's roles and procedure.
const QStringList kShopGrantees{QStringLiteral("TARVO_ESTACAO_RELATORIOS"), QStringLiteral("LOJA_LEITURA"),
                                QStringLiteral("LOJA_CAIXA"), QStringLiteral("SP_LOJA_RESUMO"),
                                QStringLiteral("TARVO_ESTACAO_0_5_LOJA"), QStringLiteral("TARVO_ESTACAO_9"),
                                QStringLiteral("TARVO_ESTACAO_2024")};

// From each earlier version with a workstations' role: 0.1 to 0.4's TARVO_ESTACAO, 0.5's own.
class OwnersStartEdgesFrom : public OwnersStartEdges, public ::testing::WithParamInterface<const char*> {};

} // namespace owners_start_edges
using namespace owners_start_edges;

TEST_P(OwnersStartEdgesFrom, EachLoginIsHeldOffOrKeepsAllItHasByWhatItHoldsAndTheStartAndTheUpdateComeTwice) {
    asTheEarlierVersionLeftIt(QString::fromLatin1(GetParam()));
    makeLogin(kShopGrantor);
    exec(QStringLiteral("grant RDB$ADMIN to %1").arg(kShopGrantor));
    for (const LoginCase& c : kLogins) {
        const QString name = QString::fromLatin1(c.name);
        makeLogin(name);
        if (c.given == Granted::FirstBuilds)
            firstBuildsGrantedBy(name, QString());
        if (c.given == Granted::FirstBuildsByTheShopsAdministrator)
            firstBuildsGrantedBy(name, kShopGrantor);
    }
    theShopsObjects();
    for (const LoginCase& c : kLogins)
        for (const char* sql : c.then)
            exec(QString::fromLatin1(sql).contains(QLatin1String("%2"))
                     ? QString::fromLatin1(sql).arg(QString::fromLatin1(c.name), earlierRole())
                     : QString::fromLatin1(sql).arg(QString::fromLatin1(c.name)));

    QMap<QString, QStringList> before;
    for (const LoginCase& c : kLogins) {
        before[QString::fromLatin1(c.name)] = heldBy(QString::fromLatin1(c.name));
        ASSERT_FALSE(before[QString::fromLatin1(c.name)].isEmpty()) << c.name;
    }
    QMap<QString, QStringList> shopGrantees;
    for (const QString& grantee : kShopGrantees) {
        shopGrantees[grantee] = heldBy(grantee);
        ASSERT_FALSE(shopGrantees[grantee].isEmpty()) << grantee.toStdString();
    }
    ASSERT_TRUE(before[QStringLiteral("ESTACAO_OUTRO_CONCEDENTE")].constFirst().endsWith(kShopGrantor + QStringLiteral(" 8")))
        << before[QStringLiteral("ESTACAO_OUTRO_CONCEDENTE")].constFirst().toStdString();

    QString said;
    scripted.messages().expectInformation().whenAsked([&] { said = scripted.messages().texts().constLast(); });
    {
        std::unique_ptr<TDM> owners = ownersStart();
        scripted.verify();
        ASSERT_TRUE(owners->isConnected());
    }
    // The owner's start again: the version is recorded, nothing more is taken or told.
    const QStringList afterOneStart = everyPrivilege();
    {
        std::unique_ptr<TDM> owners = ownersStart();
        scripted.verify();
        ASSERT_TRUE(owners->isConnected());
    }
    EXPECT_EQ(everyPrivilege(), afterOneStart);

    // The role's update, twice.
    EXPECT_TRUE(server().updateWorkstationRole(location).contains(shell::workstationRole()));
    const QStringList afterOneUpdate = everyPrivilege();
    EXPECT_TRUE(server().updateWorkstationRole(location).contains(shell::workstationRole()));
    EXPECT_EQ(everyPrivilege(), afterOneUpdate);

    const QStringList lines = said.split(QLatin1Char('\n'));
    int asExpected = 0;
    QStringList failed;
    for (const LoginCase& c : kLogins) {
        const QString name = QString::fromLatin1(c.name);
        SCOPED_TRACE(QStringLiteral("%1 (%2)").arg(name, QString::fromLatin1(c.story)).toStdString());
        const QStringList naming = lines.filter(QRegularExpression(QStringLiteral("\\b%1\\b").arg(name)));
        const bool toldTaken = !lines.filter(QStringLiteral("do usuário %1, a quem as primeiras versões deram as tabelas do "
                                                            "programa diretamente").arg(name)).isEmpty();
        const QStringList after = heldBy(name);
        const bool newRole = after.filter(QRegularExpression(QStringLiteral("^M \\d+ %1 ").arg(shell::workstationRole()))).size() == 1;
        QStringList faults;
        if (c.left == Outcome::HeldOff) {
            QStringList left;
            for (const QString& line : after)
                if (!programsRole(line))
                    left << line;
            if (!left.isEmpty())
                faults << QStringLiteral("%1 privileges of its own left (%2...)").arg(left.size()).arg(left.mid(0, 3).join(QStringLiteral(", ")));
            if (!newRole)
                faults << QStringLiteral("no member of %1").arg(shell::workstationRole());
            if (!toldTaken)
                faults << QStringLiteral("not named as taken from");
            if (mayRun(login(name, QString()), QStringLiteral("update USUARIOS set NOME = NOME")))
                faults << QStringLiteral("writes USUARIOS without a role");
        } else {
            QStringList lost, gained;
            for (const QString& line : before[name])
                if (!programsRole(line) && !after.contains(line))
                    lost << line;
            for (const QString& line : after)
                if (!programsRole(line) && !before[name].contains(line))
                    gained << line;
            if (!lost.isEmpty())
                faults << QStringLiteral("%1 privileges lost (%2...)").arg(lost.size()).arg(lost.mid(0, 3).join(QStringLiteral(", ")));
            if (!gained.isEmpty())
                faults << QStringLiteral("gained %1").arg(gained.join(QStringLiteral(", ")));
            if (toldTaken)
                faults << QStringLiteral("named as taken from");
            // A member of the earlier role goes on to this version's, as every workstation's user does.
            const bool heldEarlier = !before[name].filter(QRegularExpression(QStringLiteral("^M \\d+ %1 ").arg(earlierRole()))).isEmpty();
            if (heldEarlier != newRole)
                faults << QStringLiteral("member of %1: %2").arg(shell::workstationRole()).arg(newRole ? "yes" : "no");
            if (c.left == Outcome::KeptAndNamed &&
                naming.filter(QRegularExpression(QStringLiteral("\\b(SELECT|INSERT|UPDATE|DELETE|USAGE|ALTER ANY SEQUENCE)\\b"))).isEmpty())
                faults << QStringLiteral("not named with what it holds");
            if (c.left == Outcome::Kept && !naming.isEmpty())
                faults << QStringLiteral("named: %1").arg(naming.join(QLatin1Char('|')));
        }
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("; ")).toStdString();
        if (faults.isEmpty())
            ++asExpected;
        else
            failed << name + QStringLiteral(": ") + faults.join(QStringLiteral("; "));
    }
    // The shop's roles and procedure hold what they held.
    for (const QString& grantee : kShopGrantees)
        EXPECT_EQ(heldBy(grantee), shopGrantees[grantee]) << grantee.toStdString();
    EXPECT_EQ(heldBy(QStringLiteral("PUBLIC")).filter(QStringLiteral(" CLIENTES ")), QStringList{QStringLiteral("S 0 CLIENTES 0 - SYSDBA 8")});

    servertest::reportFigures(QStringLiteral("edges of the logins after the owner's start of a %1 shop and the role's update").arg(QString::fromLatin1(GetParam())),
                              {{QStringLiteral("cases"), static_cast<qint64>(kLogins.size())},
                               {QStringLiteral("as expected"), asExpected}});
    if (!failed.isEmpty())
        std::cout << "CASES NOT AS EXPECTED:\n" << failed.join(QLatin1Char('\n')).toStdString() << "\n";
}

INSTANTIATE_TEST_SUITE_P(EarlierVersions, OwnersStartEdgesFrom, ::testing::Values("0.4", "0.5"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return "v" + QString::fromLatin1(info.param).replace(QLatin1Char('.'), QLatin1Char('_')).toStdString();
                         });

namespace owners_start_edges {

// A shop's object, and what an earlier copy of the script gave the workstations' role on it.
struct ShopObject {
    const char* name;
    const char* make;      // as the shop made it
    const char* earlier;   // the earlier script's grant to the role; %1: the role
};

const std::vector<ShopObject> kShopObjects = {
    {"MOVIMENTO2", "create table MOVIMENTO2 (CODIGO integer not null primary key, NOME varchar(40))",
     "grant select, insert, update, delete on MOVIMENTO2 to %1"},
    {"X_MOVITEMP9", "create table X_MOVITEMP9 (CODIGO integer, NOME varchar(40))",
     "grant select, insert, update, delete on X_MOVITEMP9 to %1"},
    {"CLIENTES_WEB", "create table CLIENTES_WEB (CODIGO integer, NOME varchar(40))",
     "grant select, insert, update, delete on CLIENTES_WEB to %1"},
    {"V_LOJA_VENDAS", "create view V_LOJA_VENDAS (CODIGO, NOME) as select CODIGO, NOME from MOVIMENTO2",
     "grant select, insert, update, delete on V_LOJA_VENDAS to %1"},
    {"GEN_LOJA_ID", "create generator GEN_LOJA_ID", "grant usage on sequence GEN_LOJA_ID to %1"},
    {"GEN_CLIENTES_WEB_ID", "create generator GEN_CLIENTES_WEB_ID", "grant usage on sequence GEN_CLIENTES_WEB_ID to %1"},
    {"E_LOJA", "create exception E_LOJA 'pedido da loja recusado'", "grant usage on exception E_LOJA to %1"},
    {"SP_LOJA_RESUMO",
     "create procedure SP_LOJA_RESUMO returns (N integer) as begin select count(*) from MOVIMENTO into :N; suspend; end",
     "grant execute on procedure SP_LOJA_RESUMO to %1"},
};

// On a database of this version, or of an earlier one the shop went back to.
class OwnersStartEdgesRoleOf : public OwnersStartEdges, public ::testing::WithParamInterface<const char*> {};

} // namespace owners_start_edges
using namespace owners_start_edges;

TEST_P(OwnersStartEdgesRoleOf, TheRolesUpdateTakesBackTheRolesGrantsOnEveryKindOfTheShopsObjectAndOnlyThoseHoweverOftenItRuns) {
    // The role of the version the database records: this one's, or an earlier one's on a shop gone back.
    QString role = shell::workstationRole();
    if (QString::fromLatin1(GetParam()) != QLatin1String("this")) {
        asTheEarlierVersionLeftIt(QString::fromLatin1(GetParam()));
        role = earlierRole();
    }
    for (const ShopObject& o : kShopObjects)
        exec(QString::fromLatin1(o.make));
    // The shop's own grants around its objects and the program's: its procedure reads a program
    // table in its own right, its role reads the program's customers and its feed's table, a login
    // of its own writes the feed's table.
    makeLogin(QStringLiteral("FEED"));
    for (const char* sql : {
             "grant select on MOVIMENTO to procedure SP_LOJA_RESUMO",
             "create role LOJA_LEITURA",
             "grant select on CLIENTES to LOJA_LEITURA",
             "grant select on CLIENTES_WEB to LOJA_LEITURA",
             "grant select, insert, update, delete on CLIENTES_WEB to FEED",
             "grant usage on sequence GEN_CLIENTES_WEB_ID to FEED",
             "grant execute on procedure SP_LOJA_RESUMO to FEED",
             "create role TARVO_ESTACAO_0_5_LOJA",
             "grant select, update on CLIENTES_WEB to TARVO_ESTACAO_0_5_LOJA",
             "grant TARVO_ESTACAO_0_5_LOJA to FEED",
         })
        exec(QString::fromLatin1(sql));
    static const QRegularExpression programsRoleHolds(QStringLiteral("^TARVO_ESTACAO(_\\d+_\\d+)? "));
    const auto shops = [&] {
        QStringList out;
        for (const QString& line : everyPrivilege())
            if (!programsRoleHolds.match(line).hasMatch())
                out << line;
        return out;
    };
    const auto rolesOn = [&](const QStringList& objects) {
        QStringList out;
        for (const QString& line : everyPrivilege())
            if (line.startsWith(role + QLatin1Char(' ')))
                for (const QString& object : objects)
                    if (line.contains(QLatin1Char(' ') + object + QLatin1Char(' ')))
                        out << line;
        return out;
    };
    QStringList shopNames;
    for (const ShopObject& o : kShopObjects)
        shopNames << QString::fromLatin1(o.name);
    const auto rolesOnTheProgramsObjects = [&] {
        QStringList out;
        const QStringList theShops = rolesOn(shopNames);
        for (const QString& line : everyPrivilege())
            if (line.startsWith(role + QLatin1Char(' ')) && !theShops.contains(line))
                out << line;
        return out;
    };
    const QStringList programs = rolesOnTheProgramsObjects();
    ASSERT_GT(programs.size(), 400);

    // What an earlier copy of the script gave the role on the shop's objects: the copies of 0.6 and
    // before gave their version's role every object. No copy gave this version's role any: the same
    // grants to it are the shop's own, and stay.
    const bool takesBack = QString::fromLatin1(GetParam()) != QLatin1String("this");
    for (const ShopObject& o : kShopObjects)
        exec(QString::fromLatin1(o.earlier).arg(role));
    const QStringList givenOnTheShops = rolesOn(shopNames);
    ASSERT_GE(givenOnTheShops.size(), kShopObjects.size());
    const QStringList left = takesBack ? QStringList() : givenOnTheShops;
    const QStringList shopsBefore = shops();

    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(rolesOn(shopNames), left);
        EXPECT_EQ(rolesOnTheProgramsObjects(), programs);
        EXPECT_EQ(shops(), shopsBefore);
    };
    EXPECT_TRUE(server().updateWorkstationRole(location).contains(role));
    check("after the role's update");
    EXPECT_TRUE(server().updateWorkstationRole(location).contains(role));
    check("after the role's update again");

    // Objects the shop makes after the update, named as the program's are: the next update, and a
    // new workstation's user, leave them to the shop.
    for (const char* sql : {
             "create table MOVIMENTO3 (CODIGO integer, NOME varchar(40))",
             "create table X_MOVITEMP8 (CODIGO integer, NOME varchar(40))",
             "create generator GEN_MOVIMENTO3_ID",
             "create procedure SP_LOJA_DIA returns (N integer) as begin select count(*) from MOVIMENTO2 into :N; suspend; end",
             "create exception E_LOJA_DIA 'dia fechado'",
         })
        exec(QString::fromLatin1(sql));
    shopNames << QStringLiteral("MOVIMENTO3") << QStringLiteral("X_MOVITEMP8") << QStringLiteral("GEN_MOVIMENTO3_ID")
              << QStringLiteral("SP_LOJA_DIA") << QStringLiteral("E_LOJA_DIA");
    const QStringList shopsLater = shops();
    EXPECT_TRUE(server().updateWorkstationRole(location).contains(role));
    EXPECT_EQ(rolesOn(shopNames), left);
    EXPECT_EQ(rolesOnTheProgramsObjects(), programs);
    EXPECT_EQ(shops(), shopsLater);
    const QString newStation = QStringLiteral("ESTACAO_NOVA");
    const QString newPassword = servertest::randomPassword();
    server().addWorkstationUser(location, newStation, newPassword);
    EXPECT_EQ(rolesOn(shopNames), left);
    EXPECT_EQ(rolesOnTheProgramsObjects(), programs);

    // A workstation's user reaches the program's rows, and of the shop's objects only those the shop
    // granted this version's role.
    db::ConnectOptions station;
    station.user = newStation;
    station.password = newPassword;
    station.role = role;
    EXPECT_TRUE(mayRun(station, QStringLiteral("update USUARIOS set NOME = NOME")));
    // (a count: a statement that may read an empty table fetches nothing)
    for (const char* sql : {"select count(*) from MOVIMENTO2", "delete from X_MOVITEMP9", "delete from CLIENTES_WEB",
                            "select count(*) from V_LOJA_VENDAS", "select gen_id(GEN_LOJA_ID, 1) from RDB$DATABASE",
                            "select * from SP_LOJA_RESUMO"})
        EXPECT_EQ(mayRun(station, QString::fromLatin1(sql)), !takesBack) << sql;
    for (const char* sql : {"select * from MOVIMENTO3", "delete from X_MOVITEMP8",
                            "select gen_id(GEN_MOVIMENTO3_ID, 1) from RDB$DATABASE", "select * from SP_LOJA_DIA"})
        EXPECT_FALSE(mayRun(station, QString::fromLatin1(sql))) << sql;
}

INSTANTIATE_TEST_SUITE_P(RecordedVersions, OwnersStartEdgesRoleOf, ::testing::Values("0.4", "0.5", "0.6", "this"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return "v" + QString::fromLatin1(info.param).replace(QLatin1Char('.'), QLatin1Char('_')).toStdString();
                         });

// A login the shop named as one of its roles (the engine lets it hold grants, though it refuses it a
// connection): the catalogue keeps the two apart by the kind of grantee, and so do the owner's start
// and the role's update.
TEST_F(OwnersStartEdges, AFirstBuildsWorkstationNamedAsARoleOfTheShopsIsHeldOffAndTheRoleKeepsAllItHas) {
    asTheEarlierVersionLeftIt(QStringLiteral("0.5"));
    const QString name = QStringLiteral("CAIXA_LOJA");
    exec(QStringLiteral("create role %1").arg(name));
    exec(QStringLiteral("grant select, insert on MOVIMENTO to role %1").arg(name));
    exec(QStringLiteral("grant usage on sequence GEN_CLIENTES_ID to role %1").arg(name));
    makeLogin(name);
    firstBuildsGrantedBy(name, QString(), QStringLiteral("user "));
    const auto ofKind = [&](const QString& kind) {
        QStringList out;
        for (const QString& line : heldBy(name))
            if (line.endsWith(QLatin1Char(' ') + kind))
                out << line;
        return out;
    };
    const QStringList roles = ofKind(QStringLiteral("13"));
    ASSERT_EQ(roles.size(), 3) << roles.join(QLatin1Char('\n')).toStdString();
    ASSERT_GT(ofKind(QStringLiteral("8")).size(), 400);

    QString said;
    scripted.messages().expectInformation().whenAsked([&] { said = scripted.messages().texts().constLast(); });
    {
        std::unique_ptr<TDM> owners = ownersStart();
        scripted.verify();
        ASSERT_TRUE(owners->isConnected());
    }
    EXPECT_TRUE(server().updateWorkstationRole(location).contains(shell::workstationRole()));

    EXPECT_TRUE(said.contains(QStringLiteral("do usuário %1, a quem as primeiras versões deram as tabelas do programa diretamente").arg(name)))
        << said.toStdString();
    EXPECT_EQ(ofKind(QStringLiteral("8")), QStringList{QStringLiteral("M 0 %1 13 - SYSDBA 8").arg(shell::workstationRole())});
    EXPECT_EQ(ofKind(QStringLiteral("13")), roles);
}
