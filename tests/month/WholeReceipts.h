#pragma once

#include "receivables/Instalment.h"

#include <QString>

namespace db { class Database; }

namespace upgradetest {

// The instalment as stored.
receivables::Instalment storedInstalment(db::Database& database, int key);
// The instalment received whole today into the account, as "&Baixar" posts it.
void receiveWhole(db::Database& database, int key, const QString& account);
// All that was received on the settled instalment taken back through "&Baixar".
void reverseWhole(db::Database& database, int key, const QString& account);

} // namespace upgradetest
