#pragma once

// What a posting whose commit went out, and whose answer the lost connection took, tells its user:
// after attaching again it looks for the row it drew the key of before the commit and says it was
// stored (with that row) or that nothing of it was; where it cannot look, it says so and names what
// to look up. Never "not stored" of what was stored.

#include "shell/KeyCounters.h"

#include <QString>

#include <functional>
#include <optional>

namespace db {
class Database;
}

namespace shell {

// What the user calls the posting, without its article: "pagamento", "transferência".
struct PostingName {
    QString noun;
    bool feminine = false;
};

// The row a posting drew the key of before its commit: a generator's value, never drawn twice, so
// the row is that posting's and no other's. shownAs is how the user finds it ("lançamento 12 do
// caixa").
struct DrawnRow {
    QString table;
    QString keyColumn;
    qint64 key = 0;
    QString shownAs;
};

// Looks whether `row` is stored (drawnRowStored, on the attachment of now) and tells it. Stored:
// returns what the user is told (stored, with shownAs, not to be done again). Not stored: throws a
// lost connection (db::Error) saying nothing of it was stored and it can be done again. No row
// drawn, or it cannot be told (the server still out of reach, the row still held): throws one
// saying so and naming lookUp ("a parcela 2 do pedido 10 (vencimento 05/03/2026)").
QString tellUnansweredCommit(db::Database& database, const PostingName& name, const std::optional<DrawnRow>& row,
                             const QString& lookUp, const LockRetry& retry = {});

// Runs `posting`, work of one transaction that ends in its commit. When the connection falls while
// that commit is on its way (db::Error::isOutcomeUnknown), tells it as tellUnansweredCommit does,
// with the row `drawn` names then (what the posting drew on its way); any other failure reaches the
// caller as it came. Empty when the commit was answered.
QString commitTellingLoss(const std::function<void()>& posting, db::Database& database, const PostingName& name,
                          const std::function<std::optional<DrawnRow>()>& drawn, const QString& lookUp,
                          const LockRetry& retry = {});

} // namespace shell
