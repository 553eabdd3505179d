#pragma once

#include "platform/db/Error.h"

#include <QString>
#include <QStringList>

namespace db {

class Database;

// Once-only fills: scripts in a "fills" folder beside the schema scripts that bring rows written
// by an earlier version to what a new column (or a new rule) means. A database runs each fill
// once, in name order, and keeps its name in the table ATUALIZACOES, which the schema scripts
// define; a database made by this version records every fill it carries without running it, since
// its rows never needed them. Until a fill lands, the program works on those rows by the rules of
// the earlier versions that wrote them.

// The table that records the fills a database has had (and, beside them, what else its upgrades
// record: the shell's version record).
inline const QString kFillsTable = QStringLiteral("ATUALIZACOES");

// The fills folder of a set of schema scripts: "fills" in the folder of the first one.
QString fillsFolderOf(const QStringList& scriptFiles);

// The .sql files of a fills folder, in name order (none when it does not exist).
QStringList fillFiles(const QString& folder);

// The fills a fill's text replaces, each named on a line of its own, "-- Replaces NAME.sql". A fill
// a version ran is never changed: its rule is mended by a new fill, which runs after it where it
// ran and in its place where it did not (a database that has not had it records it with the new
// fill, unrun).
QStringList replacedFills(const QString& text);

// Records every fill of the folder as done, without running it: for a database just made.
void recordFillsDone(Database& database, const QString& folder);

// A fill the engine refused: it and the fills after it in name order did not land (those before it
// did), and the next run tries them again. The message says, in the user's words, which fill
// stopped, at which row (what the fill last named in the context variable LINHA of its
// transaction, when it named one), why, with who holds that row when another transaction does and
// the monitoring tables tell it, and which fills wait for it.
class FillFailed : public Error {
public:
    FillFailed(const QString& fill, const QString& row, const QString& reason, const QStringList& waiting,
               const Error& cause);
    const QString& fill() const { return fill_; }
    const QString& row() const { return row_; }
    // The fills that did not run because this one stopped, in the order they run.
    const QStringList& waiting() const { return waiting_; }
    // The engine's own words, for the standard error.
    const QString& engineText() const { return engineText_; }

private:
    QString fill_;
    QString row_;
    QStringList waiting_;
    QString engineText_;
};

// Runs the fills the database has not had, in name order, each in a transaction of its own with
// the row that records it (and the rows of the fills it replaces that the database has not had,
// which do not run): a fill lands whole or not at all. The first that fails stops the run (a
// later fill may build on it) with FillFailed. Returns true when any ran.
bool runPendingFills(Database& database, const QString& folder);

} // namespace db
