/*
 * Exercises the guard that keeps a program to one running copy per folder. A guard is built from a
 * program name and a folder, and start() tells whether the program may go on. A refused copy shows
 * an error and signals the copy already running. The tests also cover names and folders that must
 * not clash, a folder that cannot be used, and the choice of the default folder.
 */
#include "shell/SingleInstance.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedUi.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

TEST(SingleInstance, ASecondCopyIsRefusedAndAsksTheRunningOneToComeForward) {
    testsupport::ScriptedUi scripted;
    QTemporaryDir folder;
    // Held by pointer so that the test can end this copy midway with reset().
    auto first = std::make_unique<shell::SingleInstance>(QStringLiteral("Tarvo_Dep"), folder.path());
    ASSERT_TRUE(first->start());
    // The spy has to be listening before the second copy starts, or a signal sent during that
    // start would be lost.
    QSignalSpy activation(first.get(), &shell::SingleInstance::activationRequested);

    // The expected error is scripted before start(), which is the call that shows it.
    scripted.messages().expectError(QStringLiteral("Este programa já está em execução!"));
    shell::SingleInstance second(QStringLiteral("Tarvo_Dep"), folder.path());
    EXPECT_FALSE(second.start());
    ASSERT_FALSE(scripted.messages().requests().isEmpty());
    EXPECT_TRUE(scripted.messages().requests().last().caption.isEmpty());
    // The signal may have arrived while the second copy was starting. wait() sees only new
    // signals, so the count is looked at first.
    EXPECT_TRUE(activation.count() > 0 || activation.wait(ui::ScriptedModal::kHangMs));

    // Once the running copy has ended the program starts again.
    first.reset();
    shell::SingleInstance third(QStringLiteral("Tarvo_Dep"), folder.path());
    EXPECT_TRUE(third.start());
}

TEST(SingleInstance, OtherProgramsAndOtherFoldersDoNotCount) {
    testsupport::ScriptedUi scripted;
    QTemporaryDir one, other;
    // Guards a and b differ only in the folder, a and c only in the name. All three stay alive
    // together, so each start succeeds beside the others.
    shell::SingleInstance a(QStringLiteral("Tarvo_Dep"), one.path());
    shell::SingleInstance b(QStringLiteral("Tarvo_Dep"), other.path());   // another user's runtime folder
    shell::SingleInstance c(QStringLiteral("Outro"), one.path());
    EXPECT_TRUE(a.start());
    EXPECT_TRUE(b.start());
    EXPECT_TRUE(c.start());
}

TEST(SingleInstance, AGuardThatCannotBeSetUpLetsTheProgramStart) {
    testsupport::ScriptedUi scripted;
    // The folder does not exist, so the guard cannot create anything in it. It then lets the
    // program start rather than shutting the user out.
    shell::SingleInstance guard(QStringLiteral("Tarvo_Dep"), QStringLiteral("/nonexistent/folder/for/locks"));
    EXPECT_TRUE(guard.start());
}

TEST(SingleInstance, WithoutARuntimeFolderTheGuardUsesAPrivateFolderOfTheUserNeverTheSharedOne) {
    testsupport::ScriptedUi scripted;
    QTemporaryDir cache;
    // qgetenv returns a null array for an unset variable and an empty one for a variable set to
    // nothing; the end of the test needs that difference to restore it.
    const QByteArray before = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
    // An empty argument stands for a system without a runtime folder.
    const QString folder = shell::SingleInstance::defaultFolder(QString());
    EXPECT_TRUE(folder.startsWith(cache.path())) << folder.toStdString();
    // The test's cache folder is itself normally created under the temporary path, so a result
    // there is accepted as long as it lies inside that cache.
    EXPECT_FALSE(folder.startsWith(QDir::tempPath() + QLatin1Char('/')) && !folder.startsWith(cache.path()));
    const QFileInfo info(folder);
    EXPECT_TRUE(info.isDir());
    // Every group and other bit must be clear: mode 0700 passes, while 0750 would leave the
    // group's read and execute bits.
    EXPECT_EQ(info.permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                    QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther),
              QFileDevice::Permissions());
    // The guard works there.
    shell::SingleInstance guard(QStringLiteral("Tarvo_Dep"), folder);
    EXPECT_TRUE(guard.start());
    // A runtime folder, when the system has one, is used as it is.
    EXPECT_EQ(shell::SingleInstance::defaultFolder(QStringLiteral("/run/user/1000")), QStringLiteral("/run/user/1000"));
    if (before.isNull())
        qunsetenv("XDG_CACHE_HOME");
    else
        qputenv("XDG_CACHE_HOME", before);
}
