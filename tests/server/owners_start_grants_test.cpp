// A shop's database holds, beside the program's tables, tables and logins of the shop's own: a web
// shop's feed that writes only its own table, a report tool that reads the program's tables (as
// itself, and through a role of the shop's whose name begins as the workstations' roles do), and an
// integration that writes one table of the program. The owner's start of a new version and the
// role's update after it take only what the program made: the earlier version's workstations' role,
// and what the first builds gave a workstation's user itself on the program's tables. Every other
// login, role and grant stays as the administrator set it, and is told as such.

#include "EarlierVersion.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "shell/ConnectionConfig.h"
#include "shell/ConnectionFailure.h"
#include "shell/U_DM.h"
#include "support/FirstValue.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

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
        for (const char* sql : {
                 "create table PEDIDOS_WEB (CODIGO integer not null primary key, CLIENTE varchar(60))",
                 "create table RESUMO_VENDAS (DIA date, TOTAL numeric(15,2))",
             })
            admin->executeImmediate(QString::fromLatin1(sql));
        giveAsTheFirstBuilds(kFirstBuildsUser);   // (the shop's tables too: that script granted every table)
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

    db::ConnectOptions login(const QString& user, const QString& role) const {
        db::ConnectOptions o;
        o.user = user;
        o.password = shopPassword;
        o.role = role;
        return o;
    }
    // Whether the login, naming the role, may run the statement (in a transaction undone after).
    bool mayRun(const QString& user, const QString& role, const QString& sql) const {
        auto database = db::Database::attach(location, login(user, role));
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
    // through this version's role alone, and keeps what it holds of the shop's.
    QStringList ownOfTheShops;
    for (const QString& table : {QStringLiteral("PEDIDOS_WEB"), QStringLiteral("RESUMO_VENDAS")})
        for (const QString& privilege : {QStringLiteral("D"), QStringLiteral("I"), QStringLiteral("S"), QStringLiteral("U")})
            ownOfTheShops << privilege + QLatin1Char(' ') + table;
    ownOfTheShops << QStringLiteral("M ") + shell::workstationRole();
    ownOfTheShops.sort();
    EXPECT_EQ(heldByTheWorkstationsUser(), ownOfTheShops);
    EXPECT_TRUE(mayRun(kFirstBuildsUser, shell::workstationRole(), QStringLiteral("update USUARIOS set NOME = NOME")));
    EXPECT_TRUE(mayRun(kFirstBuildsUser, shell::workstationRole(),
                       QStringLiteral("select gen_id(GEN_CLIENTES_ID, 1) from RDB$DATABASE")));
    for (const QString& earlierRole : {QString(), QStringLiteral("TARVO_ESTACAO_0_5"), QStringLiteral("TARVO_ESTACAO")})
        EXPECT_FALSE(mayRun(kFirstBuildsUser, earlierRole, QStringLiteral("update USUARIOS set NOME = NOME")))
            << earlierRole.toStdString();
    EXPECT_TRUE(mayRun(kFirstBuildsUser, QString(), QStringLiteral("insert into PEDIDOS_WEB values (2, 'BIA')")));
}
