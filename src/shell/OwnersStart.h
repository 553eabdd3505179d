#pragma once

#include "shell/EarlierWorkstations.h"

#include <QString>

namespace db {
class Database;
}

namespace shell {

// The database owner's start of this version (docs/schema-upgrade.md): the database's definitions
// brought to this version's scripts and committed (a table takes rows once its definition is);
// then, in one transaction, every fill the database has not had and, when `record`, this version's
// record, which takes from the earlier versions' workstations what the program gave them. So a
// refusal leaves no fill run and nothing recorded, and the earlier workstations work as before
// until the owner's next start runs it all. Returns what the record took, from whom.
// Throws db::Error whose message is all the owner reads of a refusal: the database (`location`),
// what stopped and why in the user's words, and the engine's own words.
TakenPrivileges upgradeAtOwnersStart(db::Database& database, const QString& location, bool record);

} // namespace shell
