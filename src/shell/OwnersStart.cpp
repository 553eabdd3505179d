/*
 * Brings a database to the program's schema in two stages and turns a refusal at either into one
 * db::Error worded for the owner. The definitions go first, outside the transaction opened here;
 * the row fills and the optional version record then share that transaction, committed once at the
 * end. One list of script files serves all the steps.
 */
#include "shell/OwnersStart.h"

#include "platform/db/Error.h"
#include "platform/db/RefusalReason.h"
#include "platform/db/SchemaFills.h"
#include "platform/db/SchemaScripts.h"
#include "platform/db/SchemaUpgrade.h"
#include "platform/db/Script.h"
#include "platform/db/Transaction.h"
#include "shell/DatabaseVersion.h"

namespace shell {

namespace {

// Names go in upper case, so the letter case used in a script makes no difference to the object
// meant.
ProgramObjects programObjects(const db::SchemaScripts& scripts) {
    ProgramObjects out;
    for (const db::ScriptTable& table : scripts.tables)
        out.tables.insert(table.name.toUpper());
    for (const db::ScriptObject& generator : scripts.generators)
        out.generators.insert(generator.name.toUpper());
    return out;
}

} // namespace

TakenPrivileges upgradeAtOwnersStart(db::Database& database, const QString& location, bool record) {
    const QStringList files = db::scriptFiles(QStringLiteral(":/schema"));
    try {
        db::upgradeDefinitions(database, files);
    } catch (const db::SchemaChangeRefused& e) {
        throw db::Error(db::SchemaChangeRefused::text(location, e.reasons()) + engineWords(e.engineText()));
    } catch (const db::UpgradeRefused& e) {
        throw db::Error(upgradeStoppedText(location, e.message(), e.engineText()));
    }
    // Started only now: a snapshot sees the database as it stood when the transaction began, and
    // the upgraded definitions must be part of that.
    db::TransactionParams params = db::TransactionParams::snapshot();
    params.wait = false;   // a row another connection holds is told at once, with its holder
    db::Transaction tr(database, params);
    try {
        db::runPendingFills(tr, db::fillsFolderOf(files));
    } catch (const db::UpgradeRefused& e) {
        throw db::Error(upgradeStoppedText(location, e.message(), e.engineText()));
    }
    TakenPrivileges taken;
    try {
        if (record)
            taken = recordProgramVersion(tr, programObjects(db::SchemaScripts::read(files)));
        // Runs with or without a record, because the fills wait for it too. It stands inside the
        // try so that a refusal at commit is explained like one from the record.
        tr.commit();
    } catch (const db::Error& e) {
        const QString row = db::namedRow(tr);
        // The record's row is written whether there or not: a repeated key there is another start's,
        // not yet committed.
        const QString reason = record && e.isUniqueViolation() && row == versionRecordRow()
                                   ? db::uncommittedKeyReason(database)
                                   : db::refusalReason(database, e, row);
        throw db::Error(upgradeStoppedText(
            location,
            record ? versionNotRecordedText(row, reason)
                   : QStringLiteral("As atualizações das linhas foram recusadas pelo banco ao serem gravadas (%1), e "
                                    "nada delas foi gravado.")
                         .arg(reason),
            e.message()));
    }
    return taken;
}

} // namespace shell
