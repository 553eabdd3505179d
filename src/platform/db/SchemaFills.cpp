#include "platform/db/SchemaFills.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Script.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <ibase.h>

namespace db {

namespace {

const QString kFillsTable = QStringLiteral("ATUALIZACOES");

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

// The row the fill was working on when it failed, as it named it (the context variable LINHA of its
// transaction, which a failed statement leaves as it was set); empty when it named none.
QString rowWorkedOn(Transaction& tr) {
    if (!tr.isActive())
        return {};
    try {
        Statement st(tr, QStringLiteral("SELECT RDB$GET_CONTEXT('USER_TRANSACTION', 'LINHA') FROM RDB$DATABASE"));
        st.openCursor();
        return st.fetch() ? st.value(0).toString().trimmed() : QString();
    } catch (const Error&) {
        return {};
    }
}

// Why the engine refused a fill, in the user's words.
QString fillRefusalReason(const Error& e) {
    if (e.hasCode(isc_no_priv))
        return QStringLiteral("o usuário desta estação não pode alterar essas linhas");
    if (e.isLockConflict() || e.hasCode(isc_lock_timeout) || e.isUpdateConflict())
        return QStringLiteral("outra estação ou outro programa está alterando essas linhas");
    return QStringLiteral("o banco recusou a alteração");
}

TransactionParams fillParams() {
    TransactionParams params = TransactionParams::snapshot();
    params.wait = false;
    return params;
}

} // namespace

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

FillFailed::FillFailed(const QString& fill, const QString& row, const Error& cause)
    : Error(QStringLiteral("As linhas gravadas por versões anteriores do programa não foram todas completadas: "
                           "a atualização %1 parou %2(%3) e nada dela foi gravado. O programa segue com essas "
                           "linhas como estavam, e a atualização será tentada de novo no próximo início. Se a "
                           "falha continuar, chame o administrador.")
                .arg(fill, row.isEmpty() ? QString() : QStringLiteral("na linha de %1 ").arg(row), fillRefusalReason(cause)),
            cause.gdsCodes(), cause.sqlCode()),
      fill_(fill),
      row_(row),
      engineText_(cause.message()) {}

bool runPendingFills(Database& database, const QString& folder) {
    const QStringList files = fillFiles(folder);
    if (files.isEmpty())
        return false;
    QSet<QString> done;
    {
        Transaction tr(database, fillParams());
        if (!hasFillsTable(tr))
            throw Error(QStringLiteral("O banco de dados não tem a tabela %1 das atualizações.").arg(kFillsTable));
        try {
            done = fillsDone(tr);
        } catch (const Error& e) {
            // A workstation's user the role does not yet reach the table with (on a server, until
            // scripts/server-app-user runs again after the owner's start) can neither read nor run
            // the fills: the owner's start, which brought the schema up to date, ran them.
            if (e.hasCode(isc_no_priv))
                return false;
            throw;
        }
    }
    // A fill that replaces another runs in its place where the database has not had the other:
    // the other is recorded with it, unrun.
    QHash<QString, QString> texts;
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
    bool ran = false;
    for (const QString& path : files) {
        const QString name = fillName(path);
        if (done.contains(name) || replaced.contains(name))
            continue;
        Transaction tr(database, fillParams());
        try {
            for (const QString& sql : splitScript(texts.value(name))) {
                Statement st(tr, sql);
                st.execute();
            }
            recordFill(tr, name);
            for (const QString& other : replacing.value(name))
                recordFill(tr, other);
            tr.commit();
        } catch (const Error& e) {
            const QString row = rowWorkedOn(tr);
            throw FillFailed(name, row, e);
        }
        ran = true;
    }
    return ran;
}

} // namespace db
