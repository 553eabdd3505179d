#pragma once

#include <QString>
#include <QVersionNumber>

namespace db {
class Database;
}

namespace shell {

// The version of the program whose start last brought the database up to date: its tables and
// columns, and the fills of the rows earlier versions wrote (docs/schema-upgrade.md). Each such
// start adds a row to ATUALIZACOES named "tarvo-dep <version>", beside the rows of the fills it
// ran; a database made by the schema scripts carries the row of the version that made it. A
// workstation whose program is newer than the highest of them waits for the database's owner to
// start that version first, whatever it changed.
struct RecordedVersion {
    // This login may read the record. A workstation's login whose role does not reach the table yet
    // (the owner's start of a new version ran, the role's update has not) reads nothing: that case
    // is told by the tables the login may not read.
    bool readable = true;
    // The highest version recorded; null when none is (a database of a version that kept none).
    QVersionNumber version;
};

// The name of the record of a version.
QString versionRecordName(const QString& version);

// What the database records. Throws db::Error when it cannot be read for another reason than the
// login's rights.
RecordedVersion recordedVersion(db::Database& database);

// Whether this program is newer than the version the database records (one that records none is
// older than every version that keeps the record). An unreadable record says nothing.
bool programIsNewer(const RecordedVersion& recorded);

// Records this program's version as the one whose upgrade ran; a version recorded before stays.
void recordProgramVersion(db::Database& database);

} // namespace shell
