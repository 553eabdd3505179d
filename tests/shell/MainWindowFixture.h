#pragma once

#include "shell/U_Abertura.h"
#include "shell/U_DM.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"

#include <QVariant>
#include <QVariantList>

#include <gtest/gtest.h>

#include <memory>

namespace shelltest {

// A main-window test: a fresh database reached through the data module, the scripted message and
// modal hosts, and the main window once a test opens it. Caller flags and the session start empty.
class MainWindowFixture : public ::testing::Test {
protected:
    MainWindowFixture();
    ~MainWindowFixture() override;

    // A user row, written and committed as the users register or another workstation would.
    void addUser(const QString& codigo, const QString& nome, const QString& storedPassword,
                 const QString& libera = QString(140, QLatin1Char('S')), const QString& master = QStringLiteral("N"),
                 const QVariant& aliasRemoto = QVariant());
    // Runs a statement on another attachment and commits it.
    void exec(const QString& sql, const QVariantList& values = {});
    // The first column of the first row, read on another attachment (committed data only).
    QVariant scalar(const QString& sql, const QVariantList& values = {});

    // Creates and shows the main window (its start-up runs), as the program does.
    TF_Abertura& openWindow();
    // "&Data e Hora OK", then the password typed and Enter.
    void confirmDateAndTime();
    void typePassword(const QString& password);
    void logIn(const QString& password);
    // Whether a menu entry can be seen: it and every menu above it visible.
    bool reachable(const QString& path) const;
    bool topMenuEnabled(const QString& caption) const;
    void closeWindow();

    testsupport::ScriptedUi scripted;
    testsupport::TestDatabase t;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<TF_Abertura> window;
};

} // namespace shelltest
