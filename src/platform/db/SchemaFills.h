#pragma once

#include "platform/db/Error.h"

#include <QString>
#include <QStringList>

namespace db {

class Database;
class Transaction;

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

// A change of the upgrade the engine refused: why, in the user's words (the message), and the
// engine's own words.
class UpgradeRefused : public Error {
public:
    UpgradeRefused(const QString& message, const Error& cause);
    const QString& engineText() const { return engineText_; }

private:
    QString engineText_;
};

// A fill the engine refused: no fill of the run landed (they run in one transaction), and the next
// run tries them all again. The message says, in the user's words, which fill stopped, at which
// row (what the fill last named in the context variable LINHA, when the statement that failed
// named one: the runner names none before each of a fill's statements), why (RefusalReason.h), and
// which fills wait for it.
class FillFailed : public UpgradeRefused {
public:
    FillFailed(const QString& fill, const QString& row, const QString& reason, const QStringList& waiting,
               const Error& cause);
    const QString& fill() const { return fill_; }
    const QString& row() const { return row_; }
    // The fills after this one, in the order they run.
    const QStringList& waiting() const { return waiting_; }

private:
    QString fill_;
    QString row_;
    QStringList waiting_;
};

// Runs the fills the database has not had, in name order, in the caller's transaction (snapshot),
// each with the row that records it (and the rows of the fills it replaces that the database has
// not had, which do not run); the caller commits. The first that fails stops the run with
// FillFailed, and the caller rolls them all back: the fills land together or not at all, so that
// the rows never hold some of a version's rules and not the others. Returns true when any ran.
bool runPendingFills(Transaction& tr, const QString& folder);
// The same in a transaction of its own, committed when every fill ran.
bool runPendingFills(Database& database, const QString& folder);

} // namespace db
