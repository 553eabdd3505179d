// The shop's backup as the server runs it, by hand and every night (scripts/server-backup): the
// server writes the file of the day, or one of a name of its own, on a server of a port of its own;
// a backup that fails says so in its log and on its error output, and leaves the backups there as
// they were, with no broken file under a backup's name.

#include "PrivateServer.h"

#include "platform/db/Database.h"
#include "support/FirstValue.h"
#include "support/QStringPrinter.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using servertest::server;

namespace {

struct ScriptRun {
    int status = -1;
    QString output;   // standard output and error
};

class ServerBackup : public ::testing::Test {
protected:
    QString file(const QString& name) const { return QDir(folder.path()).filePath(name); }
    QByteArray contents(const QString& name) const {
        QFile f(file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList logLines() const { return QString::fromUtf8(contents(QStringLiteral("backup.log"))).split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

    ScriptRun backup(const QStringList& arguments) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
        env.insert(QStringLiteral("ISC_PASSWORD"), server().administrator().password);
        env.insert(QStringLiteral("TARVO_BACKUP_DIR"), folder.path());
        env.insert(QStringLiteral("TARVO_BACKUP_LOG"), file(QStringLiteral("backup.log")));
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(TARVO_SOURCE_DIR "/scripts/server-backup"), arguments);
        EXPECT_TRUE(p.waitForFinished(ui::ScriptedModal::kHangMs)) << p.errorString().toStdString();
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
    }

    QTemporaryDir folder;
};

QString today() { return QLocale::c().dayName(QDate::currentDate().dayOfWeek(), QLocale::ShortFormat); }

} // namespace

TEST_F(ServerBackup, WritesTheDaysFileOrOneOfItsOwnNameAndAFailureKeepsTheBackupsAsTheyWere) {
    const QString location = server().freshDatabase();
    ASSERT_NE(server().port(), 3050);
    const QString base = QFileInfo(db::Location::parse(location).path).completeBaseName();
    const QString daysFile = base + QStringLiteral("-") + today() + QStringLiteral(".fbk");
    {
        auto admin = db::Database::attach(location, server().administrator());
        admin->executeImmediate(QStringLiteral("update PARAM set LIMITE_C1 = 7"));
    }

    // The nightly run: the day's file, which restores into the database as it was.
    ScriptRun run = backup({location});
    ASSERT_EQ(run.status, 0) << run.output.toStdString();
    ASSERT_TRUE(QFile::exists(file(daysFile))) << run.output.toStdString();
    const QString restored = server().location(QStringLiteral("%1-restored.fdb").arg(base));
    server().runTool(QStringLiteral("gbak"), {QStringLiteral("-c"), file(daysFile), restored});
    {
        auto copy = db::Database::attach(restored, server().administrator());
        EXPECT_EQ(testsupport::firstValue(*copy, QStringLiteral("select LIMITE_C1 from PARAM")).toInt(), 7);
    }
    ASSERT_EQ(logLines().size(), 1);
    EXPECT_TRUE(logLines().last().contains(QStringLiteral("into %1: done").arg(file(daysFile)))) << logLines().last().toStdString();

    // A backup of a name of its own (before a new version) leaves the day's file alone.
    const QByteArray daysBackup = contents(daysFile);
    run = backup({location, QStringLiteral("antes-0.2")});
    ASSERT_EQ(run.status, 0) << run.output.toStdString();
    EXPECT_TRUE(QFile::exists(file(base + QStringLiteral("-antes-0.2.fbk"))));
    EXPECT_EQ(contents(daysFile), daysBackup);

    // Failures: the server out of reach, a database that is not there. Each says so on its error output and in the log, and the backups stay as they were.
    const QString path = db::Location::parse(location).path;
    struct Case {
        const char* what;
        QString database;
        QString reason;
    };
    const Case cases[] = {
        {"a port nothing listens on", QStringLiteral("127.0.0.1/1:%1").arg(path), QStringLiteral("Unable to complete network request")},
        {"a database that is not there", server().location(QStringLiteral("nenhum.fdb")), QStringLiteral("nenhum.fdb")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const qsizetype linesBefore = logLines().size();
        run = backup({c.database});
        EXPECT_EQ(run.status, 1) << run.output.toStdString();
        EXPECT_TRUE(run.output.contains(QStringLiteral("FAILED"))) << run.output.toStdString();
        ASSERT_EQ(logLines().size(), linesBefore + 1);
        EXPECT_TRUE(logLines().last().contains(QStringLiteral("FAILED"))) << logLines().last().toStdString();
        EXPECT_TRUE(logLines().last().contains(c.reason)) << logLines().last().toStdString();
        const QString failedFile = QFileInfo(db::Location::parse(c.database).path).completeBaseName() +
                                   QStringLiteral("-") + today() + QStringLiteral(".fbk");
        EXPECT_FALSE(QFile::exists(file(failedFile + QStringLiteral(".parcial"))));
        if (failedFile != daysFile) {
            EXPECT_FALSE(QFile::exists(file(failedFile)));
        }
        EXPECT_EQ(contents(daysFile), daysBackup);
    }
}
