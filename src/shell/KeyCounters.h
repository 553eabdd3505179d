#pragma once

// The database's key counters: generators, the highest key plus one and the counters of
// CODIFICADOR, each drawn so that two workstations never get the same number, and the retries
// while another workstation holds the row a draw must lock.

#include <QString>

#include <functional>
#include <optional>

namespace db {
class Database;
class Query;
class Transaction;
}

namespace shell {

// How long a key rule keeps trying while another workstation holds the row it must lock: the
// other's write usually commits within moments. Each pause is drawn at random around pauseMs, so
// that two workstations that met once do not meet again at every try. When the tries run out
// the rule says so in Portuguese (a lock conflict, Error::isLockConflict).
struct LockRetry {
    int attempts = 40;
    int pauseMs = 50;
};

// Runs an attempt again, after a random pause, while it meets a row another workstation holds;
// when the tries run out, throws the failure text (a lock conflict).
void retryWhileLocked(const LockRetry& retry, const QString& failure, const std::function<void()>& attempt);

// The next value of a generator, drawn in the given transaction. Generators are never rolled
// back, so no two draws anywhere give the same value.
qint64 drawGenerator(db::Transaction& transaction, const QString& generator);
// The same, for a table whose rows were once numbered by the highest key plus one: when the
// generator lags behind the table's highest key, it is moved past it first, so its value is free.
qint64 drawGeneratorAbove(db::Transaction& transaction, const QString& generator, const QString& table,
                          const QString& keyColumn);

// After a commit whose answer the lost connection took: whether the row the posting drew the key
// of (a generator's value, never drawn twice) is stored, looked up in a transaction of its own on
// the attachment of now (the lookup attaches again). A row the lost transaction may still hold on
// the server, until the server sees the connection gone, is waited for as a key draw waits. None
// when it cannot be told: the server still out of reach, or the row still held.
std::optional<bool> drawnRowStored(db::Database& database, const QString& table, const QString& keyColumn, qint64 key,
                                   LockRetry retry = {});

// The highest key of the table plus one (1 for an empty table). Two workstations cannot get the
// same number: the draw locks the table's highest row (the counter row of CODIFICADOR while the
// table is empty) in the caller's transaction, so a second draw waits until the first row is
// committed or rolled back and then reads the new highest key. Locks give way when the caller's
// transaction ends.
qint64 highestPlusOne(db::Transaction& transaction, const QString& table, const QString& keyColumn,
                      LockRetry retry = {});

// The highest key of a table whose keys are texts (codes with leading zeros), with that row locked
// in the caller's transaction as highestPlusOne does, so that a second workstation drawing the
// next code waits until this one's new row is committed and then reads it. Empty for an empty
// table. The caller turns the text into the next code.
QString lockedHighestTextKey(db::Transaction& transaction, const QString& table, const QString& keyColumn,
                             LockRetry retry = {});

// Advances a counter of CODIFICADOR by one and returns the new number, in one statement of the
// caller's transaction; the row stays locked for others until that transaction ends, so two
// workstations never get the same number. The counter is one of the table's columns.
qint64 advanceCounter(db::Transaction& transaction, const QString& counter, LockRetry retry = {});

// The data module's key rules, drawn when a new row of the dataset is written, after its checks
// (Query::setKeyRule: a row that is refused draws nothing, and a failed insert gives the draw and
// its lock back). Edited rows keep their key. `fill` sets further columns of the new row before its
// checks; it takes the dataset's beforePost, so a window that needs one of its own on such a
// dataset calls the previous handler from it.
using RowFill = std::function<void(db::Query&)>;
// The key is drawn from a generator, replacing whatever the new row held.
void useGeneratorKey(db::Query& query, const QString& keyField, const QString& generator, RowFill fill = {});
// The key is drawn by drawGeneratorAbove.
void useGeneratorAboveKey(db::Query& query, const QString& table, const QString& keyField, const QString& generator,
                          RowFill fill = {});
// The key is the table's highest plus one.
void useHighestPlusOneKey(db::Query& query, const QString& table, const QString& keyField, RowFill fill = {});

} // namespace shell
