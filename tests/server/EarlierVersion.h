#pragma once

// A database on the private server as an earlier version's owner's start and role's update left it,
// with a workstation's user of that version, and this version's starts on it: the owner's and a
// workstation's, as the README's steps for a new version bring them.

#include "PrivateServer.h"

#include "platform/db/Database.h"
#include "shell/U_DM.h"
#include "support/ScriptedUi.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace servertest {

class EarlierVersion : public ::testing::Test {
protected:
    static inline const QString kStationUser = QStringLiteral("BALCAO");

    EarlierVersion();
    ~EarlierVersion() override;

    std::unique_ptr<db::Database> administrator() const;

    // The database as `version`'s owner's start and role's update left it: its version recorded last
    // (this one's not), and the station's user given that version's workstations' role by the
    // script (TARVO_ESTACAO before 0.5; before 0.5 only that role read the record). `pending`: fills
    // that version had not run.
    void asTheEarlierVersionLeftIt(const QString& version, const QStringList& pending = {});
    // The role the earlier version's programs log in with.
    QString earlierRole() const { return earlierRole_; }
    // The station's user logged in as the earlier version's programs log in.
    db::ConnectOptions earlierLogin() const;

    // A user as the first builds of 0.1 left a workstation's, before there was a workstations' role:
    // scripts/server-app-user then granted the user itself every row of every table the database
    // had, the numbers of every generator, every procedure and exception, and the right to set
    // counters.
    void giveAsTheFirstBuilds(const QString& user) const;

    void writeConfigIni(const QString& user, const QString& userPassword);
    // The owner's start of this version, from a CONFIG.INI of its own.
    std::unique_ptr<TDM> ownersStart();
    // The owner's start of this version as the program makes it, in a process of its own, left with
    // "Sair" once its main window is up: the messages it showed.
    QStringList ownersProgram();
    // A workstation's start of this version.
    std::unique_ptr<TDM> stationsStart();

    // The users a role is granted to, in name order ("" for none, or no such role).
    QString membersOf(const QString& role) const;
    // Every privilege the workstations' roles hold, one line each.
    QStringList workstationPrivileges() const;
    // What a start could have written: the records of the upgrades, every table's rows (counted),
    // every generator's value, and the users' in-use marks.
    QStringList written() const;

    testsupport::ScriptedUi scripted;
    QTemporaryDir folder;
    QString location;
    QString password;

private:
    QString earlierRole_;
};

} // namespace servertest
