#pragma once

#include <QByteArray>

#include <ibase.h>

namespace db {

class Transaction;

QByteArray readBlob(Transaction& transaction, const ISC_QUAD& id);
ISC_QUAD writeBlob(Transaction& transaction, const QByteArray& data);

} // namespace db
