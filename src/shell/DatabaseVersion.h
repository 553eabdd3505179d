#pragma once

#include <QString>
#include <QVersionNumber>

namespace db {
class Database;
}

namespace shell {

// The version of the program whose owner's start last brought the database up to date: its tables
// and columns, and every fill of the rows earlier versions wrote (docs/schema-upgrade.md). Each such
// start adds a row to ATUALIZACOES named "tarvo-dep <version>", once the upgrade has wholly run; a
// database made by the schema scripts carries the row of the version that made it. Every login may
// read these rows (the table is granted to PUBLIC for reading), so that a program whose
// workstations' role reaches nothing yet can still tell its database's version. A workstation of
// another version than the highest recorded writes nothing: a newer one waits for the owner's start
// of its version, an older one is told to install the database's.

// The name of the record of a version.
QString versionRecordName(const QString& version);

// The highest version the database records. Null when it records none (versions before 0.4 kept no
// record), or when this login may not read the record, which only databases of versions before 0.5
// kept from other logins than their workstations' role: older than this program either way.
// Throws db::Error when it cannot be read for another reason.
QVersionNumber recordedVersion(db::Database& database);

// This program's version (the package's, packageVersion()).
QVersionNumber programVersion();

// Records this program's version as the one whose upgrade has wholly run, lets every login read the
// record, takes every privilege from the workstations' roles of the other versions (their members
// stay, for the role's update), and takes from every user but SYSDBA and the owner the privileges
// it holds itself on the program's objects (granting it this version's role instead), all in one
// transaction: a program of an earlier version reaches nothing from the record on, and nothing is
// recorded when any of it fails. A version recorded before stays.
void recordProgramVersion(db::Database& database);

// Why the owner's start stopped when the version could not be recorded (for upgradeStoppedText).
QString versionNotRecordedText();

// What the user reads when the database records a newer version than this program: which version
// to install at this workstation. The program ends, having written nothing.
QString newerDatabaseText(const QString& database, const QVersionNumber& recorded);

// What the database's owner reads when this version's upgrade stopped (a fill that could not run,
// told by `reason`): nothing was recorded, the workstations of this version go on waiting, and the
// next owner's start tries again. The program ends.
QString upgradeStoppedText(const QString& database, const QString& reason);

} // namespace shell
