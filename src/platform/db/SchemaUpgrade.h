#pragma once

#include "platform/db/Error.h"
#include "platform/db/SchemaFills.h"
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

// The database could not be brought to the scripts' shape, and stayed as it was: why, one line of
// the user's words each, and the engine's own words when it was the engine that refused (none for
// what the plan refuses before anything runs).
class SchemaChangeRefused : public UpgradeRefused {
public:
    explicit SchemaChangeRefused(const QStringList& reasons);
    SchemaChangeRefused(const QString& reason, const Error& cause);
    const QStringList& reasons() const { return reasons_; }
    // What the user reads, naming the database (none when empty): the message.
    static QString text(const QString& database, const QStringList& reasons);

private:
    QStringList reasons_;
};

// The user's words for the engine's refusal of a change of the database's definitions (never the
// engine's text): RefusalReason.h's, a new key meeting repeated values said as such.
QString schemaChangeRefusalReason(Database& database, const Error& e);

// Brings the database's definitions to the scripts' shape in one transaction, then writes the first
// rows of the tables it made, in a second one (a table takes rows once its definition is
// committed); nothing to do when the database has that shape already. A database that cannot be
// brought there is left as it was: SchemaChangeRefused. First rows the engine refuses throw
// UpgradeRefused. Returns true when something was changed.
bool upgradeDefinitions(Database& database, const QStringList& scriptFiles);

// upgradeDefinitions, then the once-only fills of the scripts' folder the database has not had, in
// one transaction (SchemaFills.h: one that fails throws FillFailed, and none lands). Returns true
// when something was changed.
bool upgradeSchema(Database& database, const QStringList& scriptFiles);

} // namespace db
