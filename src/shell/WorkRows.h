#pragma once

#include <QString>

namespace db {
class Query;
class Transaction;
}

namespace shell {

// Per-user work tables (X_...): rows a window builds for the logged user, told apart from other
// users' rows by USUARIO, the user's code as an integer. Every statement on them is restricted to
// that code, bound as a parameter.
namespace workrows {

// The logged user's code as the work tables keep it. Throws when nobody is logged in, so that no
// row is written without an owner.
int owner();

// Deletes the user's rows of the table, in the caller's transaction; a refusal comes out as
// DeleteFailed (CommitOrUndo.h).
void clear(db::Transaction& transaction, const QString& table);

// Opens the query on the user's rows of the table, in the order given (an ORDER BY list, or none).
void open(db::Query& query, const QString& table, const QString& orderBy = {});

// Binds the user's code to the query's :USUARIO, for windows whose statements read the rows in
// their own way.
void bindOwner(db::Query& query);

// Appends a row to the query carrying the user's code; the caller fills the rest and posts.
void append(db::Query& query);

} // namespace workrows

} // namespace shell
