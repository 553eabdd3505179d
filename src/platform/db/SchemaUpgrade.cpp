/*
 * Brings an existing database to the shape the scripts define by comparing them with the catalogue
 * and running what is missing. The comparison yields a plan of statements and refusals; a single
 * refusal stops the upgrade before anything is changed. The definitions run in one transaction,
 * the first rows of new tables in a second and the fills in a third, so a failure in a later step
 * leaves the earlier ones committed. The plan adds and widens only: tables and columns the scripts
 * do not mention stay as they are.
 */
#include "platform/db/SchemaUpgrade.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/RefusalReason.h"
#include "platform/db/SchemaFills.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <ibase.h>

namespace db {

namespace {

struct CatalogueColumn {
    QString name;
    ColumnType type;
};

// Names are kept trimmed and in the engine's own case, ready for exact comparison with the
// scripts' names. Tables with a primary key are noted apart, because a key declared without a name
// gets one from the engine that the scripts cannot know.
struct Catalogue {
    QHash<QString, QList<CatalogueColumn>> tables;   // columns in position order
    QSet<QString> generators;
    QSet<QString> indexes;
    QSet<QString> constraints;
    QSet<QString> tablesWithPrimaryKey;
};

QString trimmedText(const QVariant& v) { return v.toString().trimmed(); }

Catalogue readCatalogue(Transaction& tr) {
    Catalogue out;
    // Views and system tables are left out. The order by position matters: planTable takes it as
    // the present order of the columns.
    Statement columns(tr, QStringLiteral(
        "SELECT RF.RDB$RELATION_NAME, RF.RDB$FIELD_NAME, F.RDB$FIELD_TYPE, F.RDB$FIELD_SUB_TYPE, "
        "F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_SCALE, F.RDB$COMPUTED_BLR "
        "FROM RDB$RELATION_FIELDS RF "
        "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
        "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND R.RDB$VIEW_BLR IS NULL "
        "ORDER BY RF.RDB$RELATION_NAME, RF.RDB$FIELD_POSITION"));
    columns.openCursor();
    while (columns.fetch()) {
        // A computed column gets the type Other, as fromDefinition gives it, so the two are never
        // compared.
        const bool computed = !columns.value(6).isNull();
        const ColumnType type = computed ? ColumnType{}
                                         : ColumnType::fromCatalogue(columns.value(2).toInt(), columns.value(3).toInt(),
                                                                     columns.value(4).toInt(), columns.value(5).toInt());
        // The engine pads catalogue names with spaces, and an untrimmed one would match nothing in
        // the scripts.
        out.tables[trimmedText(columns.value(0))].append({trimmedText(columns.value(1)), type});
    }
    Statement generators(tr, QStringLiteral(
        "SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    generators.openCursor();
    while (generators.fetch())
        out.generators.insert(trimmedText(generators.value(0)));
    Statement indexes(tr, QStringLiteral(
        "SELECT RDB$INDEX_NAME FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    indexes.openCursor();
    while (indexes.fetch())
        out.indexes.insert(trimmedText(indexes.value(0)));
    Statement constraints(tr, QStringLiteral(
        "SELECT RDB$CONSTRAINT_NAME, RDB$RELATION_NAME, RDB$CONSTRAINT_TYPE FROM RDB$RELATION_CONSTRAINTS"));
    constraints.openCursor();
    while (constraints.fetch()) {
        out.constraints.insert(trimmedText(constraints.value(0)));
        if (trimmedText(constraints.value(2)) == QLatin1String("PRIMARY KEY"))
            out.tablesWithPrimaryKey.insert(trimmedText(constraints.value(1)));
    }
    return out;
}

// A higher rank is a type that a number may be widened to. 0 means no widening at all, which is
// what a single float gets.
int numberRank(int fieldType) {
    switch (fieldType) {
    case 7: return 1;    // smallint
    case 8: return 2;    // integer
    case 16: return 3;   // bigint
    case 27: return 4;   // double
    default: return 0;
    }
}

// None leaves the column alone, Widen changes its type in place, and Refuse stops the whole
// upgrade.
enum class Change { None, Widen, Refuse };

// What turns a column of the database into the scripts' one: texts may grow and exact numbers
// take more digits at the same scale; anything else would lose or reinterpret stored values.
Change changeFor(const ColumnType& stored, const ColumnType& wanted) {
    // Other means the type could not be read as one of the engine's own, so there is nothing to
    // compare and the column is left alone.
    if (stored.kind == ColumnType::Kind::Other || wanted.kind == ColumnType::Kind::Other || stored == wanted)
        return Change::None;
    if (stored.kind == ColumnType::Kind::Text && wanted.kind == ColumnType::Kind::Text) {
        const bool charToVarchar = stored.fieldType == 14 && wanted.fieldType == 37;
        // VARCHAR(20) to VARCHAR(30) and CHAR(10) to VARCHAR(20) are widened. VARCHAR(30) to
        // VARCHAR(20), or VARCHAR(10) to CHAR(20), falls through to the refusal.
        if (wanted.length > stored.length && (stored.fieldType == wanted.fieldType || charToVarchar))
            return Change::Widen;
        // A CHAR(10) where the scripts want VARCHAR(10) holds the same texts and stays a CHAR.
        if (wanted.length == stored.length && charToVarchar)
            return Change::None;
        return Change::Refuse;
    }
    // NUMERIC(4,2) to NUMERIC(9,2) goes from smallint to integer, both with scale -2, and is
    // widened. NUMERIC(9,2) to NUMERIC(9,3) is refused, because the stored integers would mean
    // other values.
    if (stored.kind == ColumnType::Kind::Number && wanted.kind == ColumnType::Kind::Number &&
        stored.scale == wanted.scale && numberRank(stored.fieldType) > 0 &&
        numberRank(wanted.fieldType) > numberRank(stored.fieldType))
        return Change::Widen;
    return Change::Refuse;
}

// Words for the refusal shown to the user; the scale is negative, so its sign is turned to give
// the number of decimals.
QString describe(const ColumnType& type) {
    switch (type.kind) {
    case ColumnType::Kind::Text:
        return QStringLiteral("texto de %1 caracteres").arg(type.length);
    case ColumnType::Kind::Number:
        return type.scale == 0 ? QStringLiteral("número") : QStringLiteral("número com %1 decimais").arg(-type.scale);
    case ColumnType::Kind::Moment:
        return QStringLiteral("data");
    case ColumnType::Kind::Blob:
        return QStringLiteral("texto longo");
    case ColumnType::Kind::Other:
        break;
    }
    return QStringLiteral("outro tipo");
}

// The text of a column's type alone: the definition up to its constraints and default.
QString typeText(const QString& definition) {
    // "VARCHAR(30) DEFAULT 'X' NOT NULL" leaves "VARCHAR(30)", since ALTER COLUMN TYPE takes a
    // type and no constraints. The pattern need not cross line breaks, because parseTable has
    // already put the definition on one line.
    static const QRegularExpression tail(QStringLiteral("\\s+(NOT\\s+NULL|DEFAULT|CHECK|COLLATE|REFERENCES|UNIQUE|PRIMARY)\\b.*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    QString out = definition;
    out.remove(tail);
    return out.trimmed();
}

// Tells whether a column added to a table with rows would leave them without a value it demands.
bool requiresValue(const QString& definition) {
    static const QRegularExpression notNull(QStringLiteral("\\bNOT\\s+NULL\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression withDefault(QStringLiteral("\\bDEFAULT\\b"), QRegularExpression::CaseInsensitiveOption);
    return definition.contains(notNull) && !definition.contains(withDefault);
}

bool hasRows(Transaction& tr, const QString& table) {
    // The name comes from the catalogue and the scripts (a bare word), never from a user.
    Statement st(tr, QStringLiteral("SELECT FIRST 1 1 FROM %1").arg(table));
    st.openCursor();
    return st.fetch();
}

// Only adds to the plan; the one thing it asks of the database is whether the table has rows.
// Refusals are gathered and not thrown, so that the user sees them together.
void planTable(Transaction& tr, const ScriptTable& table, const QList<CatalogueColumn>& stored, const Catalogue& catalogue,
               SchemaUpgradePlan& plan) {
    // The order the columns will have once the additions have run: the stored ones, then each new
    // one at the end.
    QStringList order;
    for (const CatalogueColumn& c : stored)
        order << c.name;
    bool added = false;
    for (const ScriptColumn& column : table.columns) {
        const auto found = std::find_if(stored.begin(), stored.end(),
                                        [&](const CatalogueColumn& c) { return c.name == column.name; });
        if (found == stored.end()) {
            // The rows are looked for only when the column demands a value; an empty table can
            // take such a column.
            if (requiresValue(column.definition) && hasRows(tr, table.name)) {
                plan.refusals << QStringLiteral("a coluna nova %1 da tabela %2 não aceita ficar vazia e a tabela já tem linhas")
                                     .arg(column.name, table.name);
                continue;
            }
            plan.statements << QStringLiteral("ALTER TABLE %1 ADD %2 %3").arg(table.name, column.name, column.definition);
            order << column.name;
            added = true;
            continue;
        }
        switch (changeFor(found->type, column.type)) {
        case Change::None:
            break;
        case Change::Widen:
            plan.statements << QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE %3")
                                   .arg(table.name, column.name, typeText(column.definition));
            break;
        case Change::Refuse:
            plan.refusals << QStringLiteral("a coluna %1 da tabela %2 é %3 no banco e %4 nesta versão, o que perderia dados")
                                 .arg(column.name, table.name, describe(found->type), describe(column.type));
            break;
        }
    }
    if (added) {
        // New columns go where the scripts put them, so that a "SELECT *" copy between tables
        // of the same columns keeps working.
        QStringList wanted;
        for (const ScriptColumn& column : table.columns)
            wanted << column.name;
        // Columns the scripts do not have are passed over, so that they alone do not cause a
        // reordering.
        QStringList storedOrder;
        for (const QString& name : order)
            if (wanted.contains(name))
                storedOrder << name;
        // With A and C stored and A, B, C in the scripts, the table would end as A, C, B, so
        // positions 1, 2 and 3 are set in turn. A column new at the end of both needs no such
        // statement.
        if (storedOrder != wanted)
            for (int i = 0; i < wanted.size(); ++i)
                plan.statements << QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 POSITION %3")
                                       .arg(table.name, wanted[i]).arg(i + 1);
    }
    for (const ScriptConstraint& constraint : table.constraints) {
        // A named constraint is looked up by its name. An unnamed primary key counts as present
        // when the table has one. Other unnamed constraints cannot be recognised and count as
        // present, so one added to the scripts later reaches an existing table only if it is
        // named.
        const bool present = constraint.name.isEmpty()
                                 ? !constraint.clause.startsWith(QLatin1String("PRIMARY"), Qt::CaseInsensitive) ||
                                       catalogue.tablesWithPrimaryKey.contains(table.name)
                                 : catalogue.constraints.contains(constraint.name);
        if (!present)
            plan.statements << QStringLiteral("ALTER TABLE %1 ADD %2").arg(table.name, constraint.clause);
    }
}

} // namespace

// These refusals come from the comparison and not from the engine, so the cause is an error with
// an empty message.
SchemaChangeRefused::SchemaChangeRefused(const QStringList& reasons)
    : UpgradeRefused(text({}, reasons), Error(QString())), reasons_(reasons) {}

SchemaChangeRefused::SchemaChangeRefused(const QString& reason, const Error& cause)
    : UpgradeRefused(text({}, {reason}), cause), reasons_{reason} {}

// Each reason becomes a line of its own with a dash before and a full stop after, so the reasons
// are written without either.
QString SchemaChangeRefused::text(const QString& database, const QStringList& reasons) {
    QString out = database.isEmpty()
                      ? QStringLiteral("O banco de dados não pôde ser atualizado para esta versão do programa e ficou "
                                       "como estava:")
                      : QStringLiteral("O banco de dados %1 não pôde ser atualizado para esta versão do programa e "
                                       "ficou como estava:")
                            .arg(database);
    for (const QString& reason : reasons)
        out += QStringLiteral("\n- ") + reason + QLatin1Char('.');
    return out;
}

QString schemaChangeRefusalReason(Database& database, const Error& e) {
    // Either code can come from adding a unique key over rows that repeat a value, which the user
    // can understand and mend; the general wording would not say that the key is new.
    if (e.hasCode(isc_no_dup) || e.hasCode(isc_unique_key_violation))
        return QStringLiteral("uma chave nova encontrou valores repetidos nas linhas que o banco já tem");
    return refusalReason(database, e);
}

namespace {

// Does not wait, so that a table in use elsewhere ends in a refusal at once and not in a program
// that seems to hang.
TransactionParams upgradeParams() {
    TransactionParams params = TransactionParams::snapshot();
    params.wait = false;
    return params;
}

} // namespace

// Changes nothing: it reads the catalogue and the tables in one snapshot and returns what should
// be done. Generators come first, then tables, then indexes, because an index may be on a table or
// column that the plan itself adds.
SchemaUpgradePlan planSchemaUpgrade(Database& database, const SchemaScripts& scripts) {
    Transaction tr(database, upgradeParams());
    const Catalogue catalogue = readCatalogue(tr);
    SchemaUpgradePlan plan;
    for (const ScriptObject& generator : scripts.generators)
        if (!catalogue.generators.contains(generator.name))
            plan.statements << generator.statement;
    // Only tables created by this plan receive the scripts' first rows; an existing table may
    // already hold them.
    QSet<QString> created;
    for (const ScriptTable& table : scripts.tables) {
        const auto stored = catalogue.tables.constFind(table.name);
        if (stored == catalogue.tables.constEnd()) {
            // The whole statement is used, so a new table brings its constraints with it and needs
            // no planTable.
            plan.statements << table.statement;
            created.insert(table.name);
        } else {
            planTable(tr, table, *stored, catalogue, plan);
        }
    }
    // Compared by name alone: an index whose columns changed under the same name is not made
    // again.
    for (const ScriptObject& index : scripts.indexes)
        if (!catalogue.indexes.contains(index.name))
            plan.statements << index.statement;
    // The first rows of the fills' table record what a database made by the scripts had (its
    // version, say); an upgraded one records what it runs, as it runs it.
    for (const ScriptObject& row : scripts.rows)
        if (created.contains(row.table) && row.table.compare(kFillsTable, Qt::CaseInsensitive) != 0)
            plan.newRows << row;
    return plan;
}

// Returns false when the database already fits the scripts, and true once the changes are
// committed.
bool upgradeDefinitions(Database& database, const QStringList& scriptFiles) {
    const SchemaUpgradePlan plan = planSchemaUpgrade(database, SchemaScripts::read(scriptFiles));
    if (!plan.refusals.isEmpty())
        throw SchemaChangeRefused(plan.refusals);
    if (plan.isEmpty())
        return false;
    // The commit belongs inside the try, since the engine does part of the work of a definition
    // only then, such as building an index, and may refuse it there. The transaction is local to
    // the block, so it has ended before the handler asks the database for a reason.
    try {
        Transaction tr(database, upgradeParams());
        for (const QString& sql : plan.statements) {
            Statement st(tr, sql);
            st.execute();
        }
        tr.commit();
    } catch (const Error& e) {
        throw SchemaChangeRefused(schemaChangeRefusalReason(database, e), e);
    }
    // A table is written only once its definition is committed: the first rows of the tables
    // just made follow in a transaction of their own.
    if (!plan.newRows.isEmpty()) {
        try {
            Transaction tr(database, upgradeParams());
            for (const ScriptObject& row : plan.newRows) {
                Statement st(tr, row.statement);
                st.execute();
            }
            tr.commit();
        } catch (const Error& e) {
            // Not a SchemaChangeRefused, whose text says the database stayed as it was: here the
            // new tables are already committed.
            throw UpgradeRefused(QStringLiteral("As tabelas novas do banco de dados foram criadas, mas suas primeiras "
                                                "linhas não puderam ser gravadas (%1).")
                                     .arg(refusalReason(database, e)),
                                 e);
        }
    }
    return true;
}

bool upgradeSchema(Database& database, const QStringList& scriptFiles) {
    // Kept in a variable so that the fills can stand first in the expression below. With changed
    // on the left, the short circuit would skip them whenever a definition had changed, which is
    // when they are most needed.
    const bool changed = upgradeDefinitions(database, scriptFiles);
    // Rows an earlier version wrote are brought to what the new columns mean, once the columns
    // are committed.
    return runPendingFills(database, fillsFolderOf(scriptFiles)) || changed;
}

} // namespace db
