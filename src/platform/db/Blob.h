#pragma once

#include <QByteArray>

#include <ibase.h>

namespace Firebird { class ITransaction; }

namespace db {

class Database;
class Transaction;

QByteArray readBlob(Transaction& transaction, const ISC_QUAD& id);
// Written in the engine transaction of the statement that stores the blob's id.
ISC_QUAD writeBlob(Database& database, Firebird::ITransaction* transaction, const QByteArray& data);

} // namespace db
