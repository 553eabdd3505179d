#pragma once

#include <QString>
#include <QStringList>

namespace db {

class Database;

// Once-only fills: scripts in a "fills" folder beside the schema scripts that bring rows written
// by an earlier version to what a new column (or a new rule) means. A database runs each fill
// once, in name order, and keeps its name in the table ATUALIZACOES, which the schema scripts
// define; a database made by this version records every fill it carries without running it, since
// its rows never needed them.

// The fills folder of a set of schema scripts: "fills" in the folder of the first one.
QString fillsFolderOf(const QStringList& scriptFiles);

// The .sql files of a fills folder, in name order (none when it does not exist).
QStringList fillFiles(const QString& folder);

// Records every fill of the folder as done, without running it: for a database just made.
void recordFillsDone(Database& database, const QString& folder);

// Runs the fills the database has not had, each with the row that records it, all in one
// transaction: either all of them land or none, and the next start tries again. Returns true when
// any ran; throws an Error in the user's words when one fails.
bool runPendingFills(Database& database, const QString& folder);

} // namespace db
