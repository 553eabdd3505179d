#pragma once

#include <QString>

namespace db {
class Query;
class Transaction;
}

namespace shell {

inline const QString kWriteFailed = QStringLiteral("Houve erro na gravação!");
inline const QString kDeleteFailed = QStringLiteral("Houve erro na exclusão!");

// Commits what a dataset just wrote, keeping the cursors open. A refused commit is undone the same
// way and the failure text is shown; returns whether the change was kept.
bool commitOrUndo(db::Transaction& transaction, const QString& failure = kWriteFailed);

// Posts the dataset's row and commits it the same way. A refused post is undone too, with the same
// text (never the engine's), and leaves the row in edit with what was typed; returns whether the
// change was kept.
bool postAndCommit(db::Query& dataset, db::Transaction& transaction, const QString& failure = kWriteFailed);

} // namespace shell
