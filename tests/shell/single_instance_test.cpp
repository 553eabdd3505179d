#include "shell/SingleInstance.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedUi.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

TEST(SingleInstance, ASecondCopyIsRefusedAndAsksTheRunningOneToComeForward) {
    testsupport::ScriptedUi scripted;
    QTemporaryDir folder;
    auto first = std::make_unique<shell::SingleInstance>(QStringLiteral("Tarvo_Dep"), folder.path());
    ASSERT_TRUE(first->start());
    QSignalSpy activation(first.get(), &shell::SingleInstance::activationRequested);

    scripted.messages().expectError(QStringLiteral("Este programa já está em execução!"));
    shell::SingleInstance second(QStringLiteral("Tarvo_Dep"), folder.path());
    EXPECT_FALSE(second.start());
    ASSERT_FALSE(scripted.messages().requests().isEmpty());
    EXPECT_TRUE(scripted.messages().requests().last().caption.isEmpty());
    EXPECT_TRUE(activation.count() > 0 || activation.wait(5000));

    // Once the running copy has ended the program starts again.
    first.reset();
    shell::SingleInstance third(QStringLiteral("Tarvo_Dep"), folder.path());
    EXPECT_TRUE(third.start());
}

TEST(SingleInstance, OtherProgramsAndOtherFoldersDoNotCount) {
    testsupport::ScriptedUi scripted;
    QTemporaryDir one, other;
    shell::SingleInstance a(QStringLiteral("Tarvo_Dep"), one.path());
    shell::SingleInstance b(QStringLiteral("Tarvo_Dep"), other.path());   // another user's runtime folder
    shell::SingleInstance c(QStringLiteral("Outro"), one.path());
    EXPECT_TRUE(a.start());
    EXPECT_TRUE(b.start());
    EXPECT_TRUE(c.start());
}

TEST(SingleInstance, AGuardThatCannotBeSetUpLetsTheProgramStart) {
    testsupport::ScriptedUi scripted;
    shell::SingleInstance guard(QStringLiteral("Tarvo_Dep"), QStringLiteral("/nonexistent/folder/for/locks"));
    EXPECT_TRUE(guard.start());
}
