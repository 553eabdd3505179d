#pragma once

#include "shell/CommitOrUndo.h"

namespace db { class Error; }

namespace operations {

// Tells the user that a write did not land: the failure text, with the database's own words kept
// behind it for support; a text the system wrote itself (a row held too long at another
// workstation) is shown as it is, and so is a lost connection, which says in the program's words
// whether anything was stored.
void showWriteFailure(const db::Error& error, const QString& failure = shell::kWriteFailed);

} // namespace operations
