#pragma once

#include "platform/db/Error.h"
#include "platform/db/SchemaScripts.h"

#include <QStringList>

namespace db {

class Database;

// What brings a database made by an earlier schema to the one the scripts define: the missing
// generators and tables, the missing columns of existing tables (in the scripts' column order),
// columns the scripts made wider, missing named constraints and missing indexes. Nothing is
// dropped or narrowed; what the engine cannot convert is refused.
struct SchemaUpgradePlan {
    QStringList statements;        // run in one transaction
    QList<ScriptObject> newRows;   // the first rows of the tables the plan creates
    QStringList refusals;          // why the database cannot be brought to the scripts' shape

    bool isEmpty() const { return statements.isEmpty() && refusals.isEmpty(); }
};

SchemaUpgradePlan planSchemaUpgrade(Database& database, const SchemaScripts& scripts);

// The user's words for the engine's refusal of a change of the database (never the engine's text).
QString schemaChangeRefusalReason(const Error& e);

// Brings the database to the scripts' shape in one transaction; nothing to do when it has it
// already. A database that cannot be brought there is left as it was and an Error says why in the
// user's words. Then runs the once-only fills of the scripts' folder the database has not had
// (SchemaFills.h); one that fails
// throws FillFailed, with the database's definitions brought up to date and committed. Returns true
// when something was changed.
bool upgradeSchema(Database& database, const QStringList& scriptFiles);

} // namespace db
