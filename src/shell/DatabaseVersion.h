#pragma once

#include "shell/EarlierWorkstations.h"

#include <QString>
#include <QVersionNumber>

namespace db {
class Database;
class Transaction;
}

namespace shell {

// The version of the program whose owner's start last brought the database up to date: its tables
// and columns, and every fill of the rows earlier versions wrote (docs/schema-upgrade.md). Each such
// start adds a row to ATUALIZACOES named "tarvo-dep <version>", in the transaction of those fills; a
// database made by the schema scripts carries the row of the version that made it. Every login may
// read these rows (the table is granted to PUBLIC for reading), so that a program whose
// workstations' role reaches nothing yet can still tell its database's version. A workstation of
// another version than the highest recorded writes nothing: a newer one waits for the owner's start
// of its version, an older one is told to install the database's.

// The name of the record of a version.
QString versionRecordName(const QString& version);

// The highest version the database records, as this login reads it.
struct RecordedVersion {
    // Null when the database records none (versions before 0.4 kept no record), or when this login
    // may not read the record, which only databases of versions before 0.5 kept from other logins
    // than their workstations' role: older than this program either way.
    QVersionNumber number;
    bool readable = true;
    // For the program's log: "a versão 0.4", "nenhuma versão", or that this login may not read it.
    QString text() const;
};
// Throws db::Error when the record cannot be read for another reason than this login's rights.
RecordedVersion recordedVersion(db::Database& database);

// This program's version (the package's, packageVersion()).
QVersionNumber programVersion();

// Records, in the transaction of the owner's start that ran this version's fills, this program's
// version as the one whose upgrade has wholly run, lets every login read the record, and takes from
// the earlier versions' workstations what the program gave them (EarlierWorkstations.h): a program
// of an earlier version reaches nothing from the commit on, and nothing of it is written when any
// of it fails. A version recorded before stays. Returns what was taken, from whom.
TakenPrivileges recordProgramVersion(db::Transaction& tr, const ProgramObjects& program);

// The record's row of this version, as a refusal names it.
QString versionRecordRow();

// Why the owner's start stopped when the version could not be recorded (for upgradeStoppedText):
// at which row, when the refusal was of one, and why (db::refusalReason).
QString versionNotRecordedText(const QString& row, const QString& reason);

// What the user reads when the database records a newer version than this program: which version
// to install at this workstation. The program ends, having written nothing.
QString newerDatabaseText(const QString& database, const QVersionNumber& recorded);

// What the database's owner reads when this version's upgrade stopped (a fill or the record that
// could not run, told by `reason`, then the engine's own words): nothing of the fills or the record
// was written, the workstations of this version go on waiting and the earlier ones work as before,
// and the next owner's start tries again. The program ends.
QString upgradeStoppedText(const QString& database, const QString& reason, const QString& engineText);

// The engine's own words, after what the user reads of a refusal (nothing when there are none).
QString engineWords(const QString& engineText);

} // namespace shell
