// The README's block that makes the shop's server database, names the shop and makes the
// workstations' users ("The server (Debian 12), from a copy of this project"), run as the README
// writes it, from the project's folder, on the tests' private server: as root, with `sudo` left out
// as the README says for root (this machine has no sudo), the three variables of
// /etc/tarvo-servidor.conf naming that server and a database in its data folder, and the server's
// administrator's password read from a file written as Debian's SYSDBA.password is. What the
// administrator types (the shop's name, each user's password) comes on standard input. A step that
// fails ends the block there: nothing after it runs, and nothing after it says it was done.

#include "PrivateServer.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/ui/ScriptedModal.h"
#include "shell/ConnectionConfig.h"
#include "shell/DatabaseVersion.h"
#include "support/FirstValue.h"
#include "support/QStringPrinter.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using servertest::server;
using testsupport::firstValue;

namespace {

// The block's lines as the README shows them, from "(" to ")" (the README indents them by four).
QString readmeServerBlock() {
    QFile readme(QStringLiteral(TARVO_SOURCE_DIR "/README.md"));
    if (!readme.open(QIODevice::ReadOnly))
        return {};
    QStringList block;
    bool announced = false;
    for (const QString& line : QString::fromUtf8(readme.readAll()).split(QLatin1Char('\n'))) {
        announced = announced || line.contains(QStringLiteral("Paste the block whole"));
        if (announced && (!block.isEmpty() || line == QLatin1String("    (")))
            block << line.mid(4);
        if (!block.isEmpty() && line == QLatin1String("    )"))
            break;
    }
    return block.join(QLatin1Char('\n'));
}

struct BlockRun {
    int status = -1;
    QString output;   // standard output and error
};

class ReadmeServerBlock : public ::testing::Test {
protected:
    ReadmeServerBlock() {
        passwordFile = QDir(folder.path()).filePath(QStringLiteral("SYSDBA.password"));
        testsupport::writeWholeFile(passwordFile, QStringLiteral("# Password for firebird SYSDBA user\nISC_PASSWORD=\"%1\"\n")
                                                      .arg(server().administrator().password)
                                                      .toUtf8());
    }

    // The block on the database `banco` of the private server, `typed` on its standard input.
    BlockRun run(const QString& banco, const QByteArray& typed) const {
        QString block = readmeServerBlock();
        EXPECT_TRUE(block.startsWith(QStringLiteral("(\n")) && block.endsWith(QStringLiteral("\n)"))) << block.toStdString();
        block.replace(QStringLiteral("sudo "), QString())
            .replace(QStringLiteral("/etc/firebird/3.0/SYSDBA.password"), passwordFile);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* inherited : {"ISC_USER", "ISC_PASSWORD", "TARVO_APP_PASSWORD"})
            env.remove(QString::fromLatin1(inherited));
        // As `. /etc/tarvo-servidor.conf` sets them in the administrator's shell.
        env.insert(QStringLiteral("servidor"), QStringLiteral("127.0.0.1"));
        env.insert(QStringLiteral("porta"), QString::number(server().port()));
        env.insert(QStringLiteral("banco"), banco);
        QProcess shell;
        shell.setProcessEnvironment(env);
        shell.setWorkingDirectory(QStringLiteral(TARVO_SOURCE_DIR));
        shell.setProcessChannelMode(QProcess::MergedChannels);
        shell.start(QStringLiteral("bash"), {QStringLiteral("-c"), block});
        shell.write(typed);
        shell.closeWriteChannel();
        EXPECT_TRUE(shell.waitForFinished(ui::ScriptedModal::kHangMs)) << shell.errorString().toStdString();
        return {shell.exitStatus() == QProcess::NormalExit ? shell.exitCode() : -1, QString::fromUtf8(shell.readAll())};
    }

    QString location(const QString& banco) const {
        return QStringLiteral("127.0.0.1/%1:%2").arg(server().port()).arg(banco);
    }
    QString inDataFolder(const QString& name) const { return QDir(server().dataFolder()).filePath(name); }

    // Whether the workstation's user logs in with the password and reads the tables through its role.
    bool works(const QString& banco, const QString& user, const QString& password) const {
        try {
            auto station = db::Database::attach(location(banco), shell::workstationLogin(user, password));
            return firstValue(*station, QStringLiteral("select count(*) from PARAM")).toInt() == 1;
        } catch (const db::Error&) {
            return false;
        }
    }
    QString shopName(const QString& banco) const {
        auto admin = db::Database::attach(location(banco), server().administrator());
        return firstValue(*admin, QStringLiteral("select NOME || ' / ' || NOME1 from EMPRESA where CODIGO = 1")).toString();
    }

    QTemporaryDir folder;
    QString passwordFile;
};

} // namespace

TEST_F(ReadmeServerBlock, MakesTheDatabaseAndItsUsersAndStopsAtTheFirstStepThatFails) {
    const QString made = inDataFolder(QStringLiteral("loja-%1.fdb").arg(servertest::randomPassword(8)));
    const BlockRun done = run(made, QStringLiteral("Marmoraria D'Ávila & Filhos\nbalcao-1\ncaixa-1\n").toUtf8());
    ASSERT_EQ(done.status, 0) << done.output.toStdString();
    EXPECT_EQ(shopName(made), QStringLiteral("Marmoraria D'Ávila & Filhos / Marmoraria D'Ávila & Filhos"));
    EXPECT_TRUE(works(made, QStringLiteral("BALCAO"), QStringLiteral("balcao-1")));
    EXPECT_TRUE(works(made, QStringLiteral("CAIXA"), QStringLiteral("caixa-1")));
    {
        auto admin = db::Database::attach(location(made), server().administrator());
        EXPECT_EQ(shell::recordedVersion(*admin).number.toString(), shell::packageVersion());
    }
    for (const char* user : {"BALCAO", "CAIXA"})
        EXPECT_TRUE(done.output.contains(QStringLiteral("server-app-user: %1 can use %2 through the role %3")
                                             .arg(QString::fromLatin1(user), location(made), shell::workstationRole())))
            << done.output.toStdString();

    struct Case {
        const char* what;
        QString banco;
        QByteArray typed;
        QString words;   // the failed step's, in the output
    };
    const Case cases[] = {
        {"CREATE DATABASE refused: a database of that name is there", made, "Outra Loja\nbalcao-2\ncaixa-2\n",
         QStringLiteral("I/O error during \"open O_CREAT\" operation for file \"%1\"").arg(made)},
        {"a database where the server keeps none", QDir(folder.path()).filePath(QStringLiteral("FORA.FDB")),
         "Outra Loja\nbalcao-2\ncaixa-2\n", QStringLiteral("is not allowed by server configuration")},
        {"the shop's name refused: longer than its 60 characters",
         inDataFolder(QStringLiteral("nome-%1.fdb").arg(servertest::randomPassword(8))),
         QByteArray(61, 'M') + "\nbalcao-2\ncaixa-2\n", QStringLiteral("string truncation")},
        {"the first user's password empty", inDataFolder(QStringLiteral("senha-%1.fdb").arg(servertest::randomPassword(8))),
         "Outra Loja\n\ncaixa-2\n", QStringLiteral("server-app-user: the password must be one line, not empty")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BlockRun failed = run(c.banco, c.typed);
        EXPECT_NE(failed.status, 0);
        EXPECT_TRUE(failed.output.contains(c.words)) << failed.output.toStdString();
        // Nothing after the failed step: no user said to be made, none given a new password, and the
        // shop's name where it was.
        EXPECT_FALSE(failed.output.contains(QStringLiteral(" can use "))) << failed.output.toStdString();
        EXPECT_TRUE(works(made, QStringLiteral("BALCAO"), QStringLiteral("balcao-1")));
        EXPECT_TRUE(works(made, QStringLiteral("CAIXA"), QStringLiteral("caixa-1")));
        EXPECT_EQ(shopName(made), QStringLiteral("Marmoraria D'Ávila & Filhos / Marmoraria D'Ávila & Filhos"));
    }
}
