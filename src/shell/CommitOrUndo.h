#pragma once

#include "platform/db/Error.h"
#include "shell/UnansweredCommit.h"

#include <QString>
#include <QVariantMap>

#include <functional>

namespace db {
class Database;
class Query;
class Transaction;
}

namespace shell {

inline const QString kWriteFailed = QStringLiteral("Houve erro na gravação!");
inline const QString kDeleteFailed = QStringLiteral("Houve erro na exclusão!");

// Commits what a dataset just wrote, keeping the cursors open. A refused commit is undone the same
// way and the failure text is shown; returns whether the change was kept.
bool commitOrUndo(db::Transaction& transaction, const QString& failure = kWriteFailed);

// The same for a save whose user is told what became of it when the connection falls while its
// commit is on its way (commitTellingLoss): found stored, the user is told so and the change is
// kept; not stored, or where it cannot be told, the user is told that in the program's words and
// the change is undone. A lost connection is told in its own words, any other refusal as failure.
bool commitOrTell(db::Transaction& transaction, const PostingName& name,
                  const std::function<std::optional<DrawnRow>()>& drawn, const QString& lookUp,
                  const QString& failure = kWriteFailed);

// Posts the dataset's row and commits it the same way. A refused post is undone too, with the same
// text (never the engine's), and leaves the row in edit with what was typed; returns whether the
// change was kept.
bool postAndCommit(db::Query& dataset, db::Transaction& transaction, const QString& failure = kWriteFailed);
// The same, telling a row changed, deleted or held at another workstation (the update found no row,
// or a lock or update conflict) with the conflict text, so that the user knows to reopen it.
bool postAndCommit(db::Query& dataset, db::Transaction& transaction, const QString& failure, const QString& conflict);

// Deletes the dataset's current row and commits it the same way; returns whether the change was
// kept.
bool removeAndCommit(db::Query& dataset, db::Transaction& transaction, const QString& failure = kWriteFailed);

// A refusal of the database met while the work deleted rows (emptying the user's work rows before
// writing them again, say), told as such.
class DeleteFailed : public db::Error {
public:
    explicit DeleteFailed(const db::Error& cause) : db::Error(cause) {}
};
// Runs a step of the work that deletes; a refusal of the database comes out as DeleteFailed.
void deleting(const std::function<void()>& step);

// Runs work that writes in the transaction and commits it all at once, keeping the cursors open.
// A refusal of the database on the way or at the commit undoes all of it, with the failure text
// shown ("Houve erro na exclusão!" when a step of deleting was refused); returns whether the work
// was kept.
bool runAndCommit(db::Transaction& transaction, const std::function<void()>& work,
                  const QString& failure = kWriteFailed);

// Runs one statement that must change exactly one row, in a short transaction of its own, and
// commits it. Anything else (no row: changed or deleted at another workstation meanwhile; a refusal
// of the database) is undone and the failure text shown; returns whether the change was kept.
bool writeOneRow(db::Database& database, const QString& sql, const QVariantMap& values,
                 const QString& failure = kWriteFailed);

} // namespace shell
