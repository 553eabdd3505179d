// The README's way back to 0.5, for a shop whose own role 0.5's copy of scripts/server-app-user
// dropped: its lines as the README writes them, run from root's shell on the tests' private server
// (the three variables of /etc/tarvo-servidor.conf set as that file sets them, the administrator's
// password read from a file written as Debian's SYSDBA.password is, the backup of step 2 and the
// copy restored from it in folders of the test's). The database is the 0.5 shop's, as the backup
// of step 2 holds it, after 0.5's copy of the script made a user there: the shop's role dropped
// with its privileges, and its members given TARVO_ESTACAO_0_5.

#include "EarlierVersion.h"

#include "platform/db/Database.h"
#include "shell/ConnectionConfig.h"
#include "support/FirstValue.h"
#include "support/QStringPrinter.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

using servertest::server;

namespace {

const QString kReportsRole = QStringLiteral("TARVO_ESTACAO_RELATORIOS");
// A role of the shop's named as a version's role would be, which 0.5's copy dropped as well.
const QString kYearsRole = QStringLiteral("TARVO_ESTACAO_2024_1");

// The lines that make the shop's role again, as the README shows them (indented by four).
QString wayBackLines() {
    QFile readme(QStringLiteral(TARVO_SOURCE_DIR "/README.md"));
    if (!readme.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    bool announced = false;
    for (const QString& line : QString::fromUtf8(readme.readAll()).split(QLatin1Char('\n'))) {
        announced = announced || line.contains(QStringLiteral("makes such a"));
        if (announced && (!lines.isEmpty() || line == QLatin1String("    . /etc/tarvo-servidor.conf")))
            lines << line.mid(4);
        if (!lines.isEmpty() && line == QLatin1String("    unset ISC_PASSWORD"))
            break;
    }
    return lines.join(QLatin1Char('\n'));
}

class ReadmeWayBack : public servertest::EarlierVersion {
protected:
    // The shop's role and who holds it, one line each, as the catalogue keeps them (a restore
    // leaves a grant option empty where the grant wrote 0).
    QStringList shopsRole(const QString& role = kReportsRole) const {
        QStringList out;
        for (const QVariantList& row : testsupport::rowsOf(*administrator(), QStringLiteral(
                 "select trim(RDB$USER) || ' ' || trim(RDB$PRIVILEGE) || ' ' || trim(RDB$RELATION_NAME) || ' ' || "
                 "RDB$OBJECT_TYPE || ' ' || coalesce(trim(RDB$FIELD_NAME), '-') || ' ' || coalesce(RDB$GRANT_OPTION, 0) "
                 "from RDB$USER_PRIVILEGES where RDB$USER = '%1' or RDB$RELATION_NAME = '%1' order by 1")
                 .arg(role)))
            out << row[0].toString();
        return out;
    }
};

} // namespace

TEST_F(ReadmeWayBack, MakesTheShopsRoleAgainFromTheBackupAndTakesTheEarlierRoleFromItsMembers) {
    asTheEarlierVersionLeftIt(QStringLiteral("0.5"));
    auto admin = administrator();
    for (const char* sql : {
             "create or alter user RELATORIO password 'relatorio-1'",
             "create table RESUMO_VENDAS (DIA date, TOTAL numeric(15,2), NOTA varchar(60))",
             "create generator GEN_RESUMO_VENDAS",
             "create procedure P_RESUMO_VENDAS as begin end",
             "create role TARVO_ESTACAO_RELATORIOS",
             "grant select on MOVIMENTO to TARVO_ESTACAO_RELATORIOS",
             "grant select on MOVIMENTO1 to TARVO_ESTACAO_RELATORIOS with grant option",
             "grant select, insert, delete on RESUMO_VENDAS to TARVO_ESTACAO_RELATORIOS",
             "grant update (NOTA) on RESUMO_VENDAS to TARVO_ESTACAO_RELATORIOS",
             "grant usage on sequence GEN_RESUMO_VENDAS to TARVO_ESTACAO_RELATORIOS",
             "grant execute on procedure P_RESUMO_VENDAS to TARVO_ESTACAO_RELATORIOS",
             // the report's login, and a workstation that makes the reports too
             "grant TARVO_ESTACAO_RELATORIOS to RELATORIO with admin option",
             "grant TARVO_ESTACAO_RELATORIOS to BALCAO",
             "create role TARVO_ESTACAO_2024_1",
             "grant select on RESUMO_VENDAS to TARVO_ESTACAO_2024_1",
             "grant TARVO_ESTACAO_2024_1 to RELATORIO",
         })
        admin->executeImmediate(QString::fromLatin1(sql));
    const QStringList before = shopsRole();
    ASSERT_EQ(before.size(), 10) << before.join(QLatin1Char('\n')).toStdString();
    const QStringList yearsBefore = shopsRole(kYearsRole);
    ASSERT_EQ(yearsBefore.size(), 2) << yearsBefore.join(QLatin1Char('\n')).toStdString();
    const QString workstations = membersOf(earlierRole());
    ASSERT_TRUE(workstations.contains(kStationUser)) << workstations.toStdString();

    // Step 2's backup, made by the server.
    const QString database = location.section(QLatin1Char(':'), 1);
    const QString backup = QDir(folder.path()).filePath(QStringLiteral("TARVO-antes-0.6.fbk"));
    server().runTool(QStringLiteral("gbak"), {QStringLiteral("-b"), QStringLiteral("-se"),
                                              QStringLiteral("127.0.0.1/%1:service_mgr").arg(server().port()), database, backup});

    // What 0.5's copy of the script did as it made a user: the role's members given its own, and
    // every role whose name began as the workstations' dropped.
    admin->executeImmediate(QStringLiteral("grant %1 to RELATORIO").arg(earlierRole()));
    admin->executeImmediate(QStringLiteral("drop role %1").arg(kReportsRole));
    admin->executeImmediate(QStringLiteral("drop role %1").arg(kYearsRole));
    admin.reset();
    ASSERT_EQ(shopsRole(), QStringList());
    ASSERT_EQ(shopsRole(kYearsRole), QStringList());

    QString lines = wayBackLines();
    ASSERT_TRUE(lines.startsWith(QStringLiteral(". /etc/tarvo-servidor.conf\n")) && lines.endsWith(QStringLiteral("unset ISC_PASSWORD")))
        << lines.toStdString();
    const QString passwordFile = QDir(folder.path()).filePath(QStringLiteral("SYSDBA.password"));
    ASSERT_TRUE(testsupport::writeWholeFile(
        passwordFile,
        QStringLiteral("# Password for firebird SYSDBA user\nISC_PASSWORD=\"%1\"\n").arg(server().administrator().password).toUtf8()));
    const QString copy = QDir(server().dataFolder()).filePath(QStringLiteral("papeis-%1.fdb").arg(servertest::randomPassword(8)));
    for (const QString& path : {QStringLiteral("/etc/firebird/3.0/SYSDBA.password"),
                                QStringLiteral("/var/lib/firebird/3.0/backup/TARVO-antes-0.6.fbk"),
                                QStringLiteral("/var/lib/firebird/3.0/data/TARVO_PAPEIS.FDB")})
        ASSERT_TRUE(lines.contains(path)) << path.toStdString();
    lines.replace(QStringLiteral(". /etc/tarvo-servidor.conf\n"), QString())
        .replace(QStringLiteral("/etc/firebird/3.0/SYSDBA.password"), passwordFile)
        .replace(QStringLiteral("/var/lib/firebird/3.0/backup/TARVO-antes-0.6.fbk"), backup)
        .replace(QStringLiteral("/var/lib/firebird/3.0/data/TARVO_PAPEIS.FDB"), copy);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* inherited : {"ISC_USER", "ISC_PASSWORD"})
        env.remove(QString::fromLatin1(inherited));
    env.insert(QStringLiteral("servidor"), QStringLiteral("127.0.0.1"));
    env.insert(QStringLiteral("porta"), QString::number(server().port()));
    env.insert(QStringLiteral("banco"), database);
    QProcess shell;
    shell.setProcessEnvironment(env);
    shell.setProcessChannelMode(QProcess::MergedChannels);
    shell.start(QStringLiteral("bash"), {QStringLiteral("-s")});
    shell.write(lines.toUtf8() + '\n');
    shell.closeWriteChannel();
    ASSERT_TRUE(shell.waitForFinished(ui::ScriptedModal::kHangMs)) << shell.errorString().toStdString();
    const QString said = QString::fromUtf8(shell.readAll());
    EXPECT_EQ(shell.exitCode(), 0) << said.toStdString();

    // The role as the backup held it, with its members and what each may pass on; the report's
    // login no longer a member of the workstations' role, the workstation still one.
    EXPECT_EQ(shopsRole(), before) << said.toStdString();
    EXPECT_EQ(shopsRole(kYearsRole), yearsBefore) << said.toStdString();
    EXPECT_EQ(membersOf(earlierRole()), workstations);
    for (const QString& shown : {QStringLiteral("CREATE ROLE TARVO_ESTACAO_RELATORIOS;"),
                                 QStringLiteral("GRANT UPDATE (NOTA) ON RESUMO_VENDAS TO ROLE TARVO_ESTACAO_RELATORIOS;"),
                                 QStringLiteral("GRANT TARVO_ESTACAO_RELATORIOS TO RELATORIO WITH ADMIN OPTION;"),
                                 QStringLiteral("REVOKE %1 FROM RELATORIO;").arg(earlierRole())})
        EXPECT_TRUE(said.contains(shown)) << shown.toStdString() << "\n" << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("FROM BALCAO"))) << said.toStdString();
    EXPECT_FALSE(QFile::exists(copy));
}
