#pragma once

#include <QString>

namespace db {

class Database;
class Error;
class Transaction;

// The row the work of a transaction is on, named in its context variable LINHA, so that a refusal
// can say where it stopped: a statement that fails leaves it as it was set. nameRow with an empty
// text names none. For a transaction that is one on the engine (a snapshot, as the upgrade's).
void nameRow(Transaction& tr, const QString& row);
// The row named, empty when none is (or the transaction has ended).
QString namedRow(Transaction& tr);

// Why the engine refused a change, in the user's words, naming what refused it: a row another
// connection holds (`row`, the row the work named, empty when it named none; and who holds it, read
// from the monitoring tables while it still does), a table other connections use (and which
// connections), a constraint (its name and table), a trigger (and the exception it raised), or a
// privilege (which, on what). Without the engine's own words, which the caller adds.
QString refusalReason(Database& database, const Error& e, const QString& row = {});

// Why a row could not be written whose key no committed row has: another connection wrote that key
// and has not finished (a transaction that waits for none is told it as a repeated key, without its
// holder), one of the connections named.
QString uncommittedKeyReason(Database& database);

} // namespace db
