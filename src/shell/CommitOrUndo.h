#pragma once

#include <QString>

namespace db { class Transaction; }

namespace shell {

inline const QString kWriteFailed = QStringLiteral("Houve erro na gravação!");
inline const QString kDeleteFailed = QStringLiteral("Houve erro na exclusão!");

// Commits what a dataset just wrote, keeping the cursors open. A refused commit is undone the same
// way and the failure text is shown; returns whether the change was kept.
bool commitOrUndo(db::Transaction& transaction, const QString& failure = kWriteFailed);

} // namespace shell
