#pragma once

#include "accounts_payables/CashPosting.h"
#include "shell/CommitOrUndo.h"

#include <QString>

#include <functional>

namespace db {
class Database;
class Transaction;
}

namespace accounts_payables {

// How a money window runs one posting of its own (postTellingLoss) and tells its user: a refusal
// shows its text; a lock conflict or a lost connection its own words (whether anything was stored);
// any other failure `failure`; each returns false with nothing written. A posting found stored
// after its commit's answer was lost is told so, not to be done again, and returns true, as done.
// `show` is how the window tells a message (ui::Messages::showMessage unless given).
bool postFromWindow(db::Database& database, const shell::PostingName& name, const QString& lookUp,
                    const std::function<CashPostingResult(db::Transaction&)>& operation,
                    const QString& failure = shell::kWriteFailed,
                    const std::function<void(const QString&)>& show = {});

} // namespace accounts_payables
