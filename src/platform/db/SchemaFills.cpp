#include "platform/db/SchemaFills.h"

#include "platform/db/Attachments.h"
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

// Who holds a row, as far as the engine tells: the user, and for a remote attachment the computer,
// its account, the program and its process.
QString holderText(const AttachmentInfo& holder) {
    QStringList parts{QStringLiteral("usuário %1").arg(holder.user)};
    if (!holder.remoteAddress.isEmpty() || !holder.remoteHost.isEmpty()) {
        QString computer = holder.remoteAddress.isEmpty() ? holder.remoteHost : holder.remoteAddress;
        if (!holder.remoteAddress.isEmpty() && !holder.remoteHost.isEmpty() && holder.remoteHost != holder.remoteAddress)
            computer += QStringLiteral(" (%1)").arg(holder.remoteHost);
        parts << QStringLiteral("computador %1").arg(computer);
    }
    if (!holder.remoteOsUser.isEmpty())
        parts << QStringLiteral("conta %1").arg(holder.remoteOsUser);
    if (!holder.remoteProcess.isEmpty())
        parts << QStringLiteral("programa %1").arg(holder.remoteProcess);
    if (holder.remotePid != 0)
        parts << QStringLiteral("processo %1").arg(holder.remotePid);
    return parts.join(QStringLiteral(", "));
}

// Why the engine refused a fill, in the user's words; for a row another transaction holds, who
// holds it, read from the monitoring tables while it still does.
QString fillRefusalReason(Database& database, const Error& e) {
    if (e.hasCode(isc_no_priv))
        return QStringLiteral("o usuário desta estação não pode alterar essas linhas");
    if (e.isLockConflict() || e.hasCode(isc_lock_timeout) || e.isUpdateConflict()) {
        std::optional<AttachmentInfo> holder;
        if (e.holdingTransaction() != 0) {
            try {
                holder = attachmentRunning(database, e.holdingTransaction());
            } catch (const Error&) {
                // the reason without its holder
            }
        }
        if (holder)
            return QStringLiteral("outra conexão alterou essa linha e ainda não terminou: %1").arg(holderText(*holder));
        return QStringLiteral("outra estação ou outro programa está alterando essas linhas");
    }
    return QStringLiteral("o banco recusou a alteração");
}

QString waitingText(const QStringList& waiting) {
    if (waiting.isEmpty())
        return {};
    if (waiting.size() == 1)
        return QStringLiteral(" A atualização seguinte espera por ela: %1.").arg(waiting.first());
    return QStringLiteral(" As atualizações seguintes esperam por ela: %1.").arg(waiting.join(QStringLiteral(", ")));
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

FillFailed::FillFailed(const QString& fill, const QString& row, const QString& reason, const QStringList& waiting,
                       const Error& cause)
    : Error(QStringLiteral("A atualização %1, que completa as linhas gravadas por versões anteriores do programa, "
                           "parou %2(%3) e nada dela foi gravado.%4")
                .arg(fill, row.isEmpty() ? QString() : QStringLiteral("na linha de %1 ").arg(row), reason,
                     waitingText(waiting)),
            cause.gdsCodes(), cause.sqlCode()),
      fill_(fill),
      row_(row),
      waiting_(waiting),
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
        done = fillsDone(tr);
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
    QStringList toRun;
    for (const QString& path : files)
        if (!done.contains(fillName(path)) && !replaced.contains(fillName(path)))
            toRun << fillName(path);
    bool ran = false;
    for (qsizetype i = 0; i < toRun.size(); ++i) {
        const QString& name = toRun.at(i);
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
            throw FillFailed(name, row, fillRefusalReason(database, e), toRun.mid(i + 1), e);
        }
        ran = true;
    }
    return ran;
}

} // namespace db
