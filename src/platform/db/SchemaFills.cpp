/*
 * Runs the data scripts of a folder once per database, telling by the names in ATUALIZACOES which
 * ones it has had. The pending ones are worked out first, with those that a newer script replaces
 * taken out, then run in file order, each followed by its record. The first failure becomes a
 * FillFailed, which leaves before the commit, so scripts and records stand or fall together. A new
 * database takes another path, where the names are recorded and nothing runs.
 */
#include "platform/db/SchemaFills.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/RefusalReason.h"
#include "platform/db/Script.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace db {

namespace {

// Asked of the catalogue, because a SELECT on a missing table would be an engine error and not an
// empty result.
bool hasFillsTable(Transaction& tr) {
    Statement st(tr, QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :NAME"));
    st.bind(QStringLiteral("NAME"), kFillsTable);
    st.openCursor();
    return st.fetch();
}

QSet<QString> fillsDone(Transaction& tr) {
    Statement st(tr, QStringLiteral("SELECT NOME FROM ATUALIZACOES"));
    st.openCursor();
    QSet<QString> out;
    while (st.fetch())
        out.insert(st.value(0).toString().trimmed());
    return out;
}

// The file name without its folder is the key in the table: moving the folder changes nothing,
// renaming a file makes it a new fill.
QString fillName(const QString& path) { return QFileInfo(path).fileName(); }

void recordFill(Transaction& tr, const QString& name) {
    Statement st(tr, QStringLiteral("INSERT INTO ATUALIZACOES (NOME, DATA) VALUES (:NOME, CURRENT_TIMESTAMP)"));
    st.bind(QStringLiteral("NOME"), name);
    st.execute();
}

QString readText(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Não foi possível ler %1.").arg(path));
    return QString::fromUtf8(f.readAll());
}

// Begins with a space because it is joined straight to the end of a sentence; an empty list adds
// nothing.
QString waitingText(const QStringList& waiting) {
    if (waiting.isEmpty())
        return {};
    if (waiting.size() == 1)
        return QStringLiteral(" A atualização seguinte espera por ela: %1.").arg(waiting.first());
    return QStringLiteral(" As atualizações seguintes esperam por ela: %1.").arg(waiting.join(QStringLiteral(", ")));
}

// Without waiting, a row held by another transaction gives an error at once and does not leave the
// upgrade hanging.
TransactionParams fillParams() {
    TransactionParams params = TransactionParams::snapshot();
    params.wait = false;
    return params;
}

} // namespace

// Reads one name per line, and only where the dashes open the line: "-- Replaces 01.sql 02.sql"
// gives 01.sql alone. The word is matched with its capital letter.
QStringList replacedFills(const QString& text) {
    static const QRegularExpression line(QStringLiteral("^--[ \\t]*Replaces[ \\t]+(\\S+\\.sql)\\b"),
                                         QRegularExpression::MultilineOption);
    QStringList out;
    for (auto it = line.globalMatch(text); it.hasNext();)
        out << it.next().captured(1);
    return out;
}

QString fillsFolderOf(const QStringList& scriptFiles) {
    if (scriptFiles.isEmpty())
        return {};
    return QFileInfo(scriptFiles.first()).dir().filePath(QStringLiteral("fills"));
}

QStringList fillFiles(const QString& folder) { return folder.isEmpty() ? QStringList{} : scriptFiles(folder); }

// Adds only the names not yet there, so a second call records nothing twice. Without the table it
// returns quietly, where runPendingFills throws.
void recordFillsDone(Database& database, const QString& folder) {
    const QStringList files = fillFiles(folder);
    if (files.isEmpty())
        return;
    Transaction tr(database, TransactionParams::snapshot());
    if (!hasFillsTable(tr))
        return;
    const QSet<QString> done = fillsDone(tr);
    for (const QString& path : files)
        if (!done.contains(fillName(path)))
            recordFill(tr, fillName(path));
    tr.commit();
}

// The cause's codes are passed on, so that a handler of plain Error can still test them.
UpgradeRefused::UpgradeRefused(const QString& message, const Error& cause)
    : Error(message, cause.gdsCodes(), cause.sqlCode()), engineText_(cause.message()) {}

// The row part brings its own trailing space, so the sentence reads well with or without it. The
// four texts are put in by one arg call, so a percent sign and digit inside a row or reason is not
// taken for a placeholder.
FillFailed::FillFailed(const QString& fill, const QString& row, const QString& reason, const QStringList& waiting,
                       const Error& cause)
    : UpgradeRefused(QStringLiteral("A atualização %1, que completa as linhas gravadas por versões anteriores do "
                                    "programa, parou %2(%3), e nenhuma das atualizações das linhas foi gravada.%4")
                         .arg(fill, row.isEmpty() ? QString() : QStringLiteral("na linha de %1 ").arg(row), reason,
                              waitingText(waiting)),
                     cause),
      fill_(fill),
      row_(row),
      waiting_(waiting) {}

bool runPendingFills(Transaction& tr, const QString& folder) {
    const QStringList files = fillFiles(folder);
    if (files.isEmpty())
        return false;
    // Without the table nothing tells which fills the rows have had, so running them could change
    // rows twice.
    if (!hasFillsTable(tr))
        throw Error(QStringLiteral("O banco de dados não tem a tabela %1 das atualizações.").arg(kFillsTable));
    const QSet<QString> done = fillsDone(tr);
    // A fill that replaces another runs in its place where the database has not had the other:
    // the other is recorded with it, unrun.
    QHash<QString, QString> texts;
    // Maps a fill to the pending ones it stands for. If B.sql replaces A.sql and neither was done,
    // only B.sql runs and both are recorded; if A.sql was done, B.sql runs and is recorded alone.
    QHash<QString, QStringList> replacing;
    QSet<QString> replaced;
    for (const QString& path : files) {
        const QString name = fillName(path);
        if (done.contains(name))
            continue;
        texts.insert(name, readText(path));
        for (const QString& other : replacedFills(texts.value(name)))
            if (!done.contains(other)) {
                replacing[name] << other;
                replaced.insert(other);
            }
    }
    QStringList toRun;
    for (const QString& path : files)
        if (!done.contains(fillName(path)) && !replaced.contains(fillName(path)))
            toRun << fillName(path);
    for (qsizetype i = 0; i < toRun.size(); ++i) {
        const QString& name = toRun.at(i);
        try {
            for (const QString& sql : splitScript(texts.value(name))) {
                // A statement that names no row of its own is not told by the row an earlier one named.
                nameRow(tr, {});
                Statement st(tr, sql);
                st.execute();
            }
            for (const QString& record : QStringList{name} + replacing.value(name)) {
                // Named before the insert, so that a refusal here points at the record and not at
                // the last row the fill touched.
                nameRow(tr, QStringLiteral("NOME %1 da tabela %2").arg(record, kFillsTable));
                recordFill(tr, record);
            }
        } catch (const Error& e) {
            const QString row = namedRow(tr);
            // Of A, B and C, a failure in B lists C as waiting. A did run, but its work goes with
            // the rollback.
            throw FillFailed(name, row, refusalReason(tr.database(), e, row), toRun.mid(i + 1), e);
        }
    }
    return !toRun.isEmpty();
}

bool runPendingFills(Database& database, const QString& folder) {
    // Looked at first, so that a folder without fills opens no transaction.
    if (fillFiles(folder).isEmpty())
        return false;
    Transaction tr(database, fillParams());
    const bool ran = runPendingFills(tr, folder);
    tr.commit();
    return ran;
}

} // namespace db
