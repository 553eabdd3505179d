#include "platform/db/SchemaFills.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/SchemaUpgrade.h"
#include "platform/db/Script.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

TransactionParams fillParams() {
    TransactionParams params = TransactionParams::snapshot();
    params.wait = false;
    return params;
}

} // namespace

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

bool runPendingFills(Database& database, const QString& folder) {
    const QStringList files = fillFiles(folder);
    if (files.isEmpty())
        return false;
    QString running;
    try {
        Transaction tr(database, fillParams());
        if (!hasFillsTable(tr))
            throw Error(QStringLiteral("a tabela %1 não existe").arg(kFillsTable));
        QSet<QString> done;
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
        bool ran = false;
        for (const QString& path : files) {
            running = fillName(path);
            if (done.contains(running))
                continue;
            for (const QString& sql : splitScript(readText(path))) {
                Statement st(tr, sql);
                st.execute();
            }
            recordFill(tr, running);
            ran = true;
        }
        tr.commit();
        return ran;
    } catch (const Error& e) {
        throw Error(QStringLiteral("O banco de dados não pôde completar as linhas gravadas por versões anteriores "
                                   "(%1) e ficou como estava: %2. Abra o programa de novo; se a falha continuar, "
                                   "chame o administrador.")
                        .arg(running, schemaChangeRefusalReason(e)),
                    e.gdsCodes(), e.sqlCode());
    }
}

} // namespace db
