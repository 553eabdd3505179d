#pragma once

#include <QString>

#include <functional>

namespace db {
class Query;
class Transaction;
}

namespace shell {

// How long a key rule keeps trying while another workstation holds the row it must lock: the
// other's transaction usually commits within moments.
struct LockRetry {
    int attempts = 40;
    int pauseMs = 50;
};

// The next value of a generator, drawn in the given transaction. Generators are never rolled
// back, so no two draws anywhere give the same value.
qint64 drawGenerator(db::Transaction& transaction, const QString& generator);
// The same, for a table whose rows were once numbered by the highest key plus one: when the
// generator lags behind the table's highest key, it is moved past it first, so its value is free.
qint64 drawGeneratorAbove(db::Transaction& transaction, const QString& generator, const QString& table,
                          const QString& keyColumn);

// The highest key of the table plus one (1 for an empty table). Two workstations cannot get the
// same number: the draw locks the table's highest row (the counter row of CODIFICADOR while the
// table is empty) in the caller's transaction, so a second draw waits until the first row is
// committed or rolled back and then reads the new highest key. Locks give way when the caller's
// transaction ends.
qint64 highestPlusOne(db::Transaction& transaction, const QString& table, const QString& keyColumn,
                      LockRetry retry = {});

// Advances a counter of CODIFICADOR by one and returns the new number, in one statement of the
// caller's transaction; the row stays locked for others until that transaction ends, so two
// workstations never get the same number. The counter is one of the table's columns.
qint64 advanceCounter(db::Transaction& transaction, const QString& counter, LockRetry retry = {});

// The data module's key rules, run just before a new row of the dataset is posted (edited rows
// keep their key). They take the dataset's beforePost; a window that needs one of its own on such
// a dataset calls the previous handler from it. `fill` sets further columns of the new row.
using RowFill = std::function<void(db::Query&)>;
// The key is drawn from a generator, replacing whatever the new row held.
void useGeneratorKey(db::Query& query, const QString& keyField, const QString& generator, RowFill fill = {});
// The key is drawn by drawGeneratorAbove.
void useGeneratorAboveKey(db::Query& query, const QString& table, const QString& keyField, const QString& generator,
                          RowFill fill = {});
// The key is the table's highest plus one.
void useHighestPlusOneKey(db::Query& query, const QString& table, const QString& keyField, RowFill fill = {});

} // namespace shell
