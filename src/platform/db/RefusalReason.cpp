/*
 * Builds the Portuguese sentence that tells a user why the engine refused a change, and keeps a
 * label for the row a transaction is working on. The label is written by nameRow into the
 * transaction's own context and read back by namedRow, so it can be handed to refusalReason as the
 * row. There the error's codes are tested in a fixed order and the first match chooses the
 * sentence. Lock and in-use refusals also look up other attachments, and when that lookup throws
 * an Error the sentence is given with less detail.
 */
#include "platform/db/RefusalReason.h"

#include "platform/db/Attachments.h"
#include "platform/db/Error.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QMap>
#include <QRegularExpression>
#include <QStringList>

#include <ibase.h>

namespace db {

void nameRow(Transaction& tr, const QString& row) {
    Statement st(tr, QStringLiteral("SELECT RDB$SET_CONTEXT('USER_TRANSACTION', 'LINHA', CAST(:LINHA AS VARCHAR(255))) "
                                    "FROM RDB$DATABASE"));
    // An empty text is bound as null, which clears the variable. A longer one is cut to the 255
    // characters of the CAST, since the engine would refuse the overflow instead of shortening it.
    st.bind(QStringLiteral("LINHA"), row.isEmpty() ? QVariant() : QVariant(row.left(255)));
    st.openCursor();
    // The function runs when the engine produces the row, so the variable is set by this fetch and
    // not by opening the cursor.
    st.fetch();
}

QString namedRow(Transaction& tr) {
    if (!tr.isActive())
        return {};
    try {
        Statement st(tr, QStringLiteral("SELECT RDB$GET_CONTEXT('USER_TRANSACTION', 'LINHA') FROM RDB$DATABASE"));
        st.openCursor();
        return st.fetch() ? st.value(0).toString().trimmed() : QString();
    } catch (const Error&) {
        // A failed read counts as no name, so a caller already dealing with a refusal does not get
        // a second Error from here.
        return {};
    }
}

namespace {

// An object as the engine names it ("TABLE", "T"), in the user's words: "a tabela T".
QString objectText(const QString& kind, const QString& name) {
    const QString k = kind.trimmed().toUpper();
    if (k == QLatin1String("TABLE"))
        return QStringLiteral("a tabela %1").arg(name);
    if (k == QLatin1String("VIEW"))
        return QStringLiteral("a visão %1").arg(name);
    if (k == QLatin1String("PROCEDURE"))
        return QStringLiteral("o procedimento %1").arg(name);
    if (k == QLatin1String("EXCEPTION"))
        return QStringLiteral("a exceção %1").arg(name);
    if (k == QLatin1String("GENERATOR") || k == QLatin1String("SEQUENCE"))
        return QStringLiteral("o gerador %1").arg(name);
    if (k == QLatin1String("TRIGGER"))
        return QStringLiteral("a trigger %1").arg(name);
    // Other kinds keep the engine's word in lower case: "PACKAGE", "P" gives "package P". The last
    // trim drops the space left when the name is empty.
    return QStringLiteral("%1 %2").arg(kind.trimmed().toLower(), name).trimmed();
}

// The shop's trigger the refusal came from, as the engine's trace names it (the triggers the engine
// makes for check constraints, CHECK_n, are told by their constraint); empty when none.
QString triggerOf(const Error& e) {
    static const QRegularExpression trigger(QStringLiteral("At trigger '([^']+)'"));
    // Anchored at both ends, so CHECK_12 is passed over but a trigger called CHECK_STOCK is still
    // reported.
    static const QRegularExpression constraintsOwn(QStringLiteral("^CHECK_[0-9]+$"));
    for (const QString& trace : e.textsOf(isc_stack_trace))
        for (auto it = trigger.globalMatch(trace); it.hasNext();) {
            const QString name = it.next().captured(1);
            if (!constraintsOwn.match(name).hasMatch())
                return name;
        }
    return {};
}

// Each program once, however many attachments it holds (a workstation's program holds several): who
// it is, and how many when more than one.
QString connectionsText(const QList<AttachmentInfo>& attachments) {
    QStringList programs;
    QMap<QString, int> count;
    for (const AttachmentInfo& a : attachments) {
        const QString program = attachmentText(a);
        // The list keeps the order in which programs were first met, which the map, sorted by key,
        // would lose. Attachments with texts A, B, A give "A (2 conexões); B".
        if (!count.contains(program))
            programs << program;
        ++count[program];
    }
    QStringList out;
    for (const QString& program : std::as_const(programs))
        out << (count.value(program) > 1 ? QStringLiteral("%1 (%2 conexões)").arg(program).arg(count.value(program)) : program);
    return out.join(QStringLiteral("; "));
}

QString lockReason(Database& database, const Error& e, const QString& row) {
    std::optional<AttachmentInfo> holder;
    // Zero means the error names no holding transaction, so there is nothing to look up.
    if (e.holdingTransaction() != 0) {
        try {
            holder = attachmentRunning(database, e.holdingTransaction());
        } catch (const Error&) {
            // the reason without its holder
        }
    }
    // The holder may be unknown even when the error gave its transaction, so both wordings, with
    // and without it, are needed for a named and an unnamed row.
    if (holder)
        return row.isEmpty()
                   ? QStringLiteral("outra conexão alterou linhas que esta alteração precisa e ainda não terminou: %1")
                         .arg(attachmentText(*holder))
                   : QStringLiteral("outra conexão alterou essa linha e ainda não terminou: %1").arg(attachmentText(*holder));
    return row.isEmpty() ? QStringLiteral("outra estação ou outro programa está alterando as mesmas linhas")
                         : QStringLiteral("outra estação ou outro programa está alterando essa linha");
}

QList<AttachmentInfo> others(Database& database) {
    try {
        return otherAttachments(database);
    } catch (const Error&) {
        return {};   // the reason without the connections
    }
}

QString inUseReason(Database& database, const Error& e) {
    // The engine names the object as 'TABLE "T"'.
    static const QRegularExpression named(QStringLiteral("^\\s*(\\w+)\\s+\"?([^\"]*)\"?\\s*$"));
    // With no text in the error, value(0) is empty and the pattern fails, which leads to the
    // general "uma tabela". TABLE "T" gives "a tabela T".
    const QRegularExpressionMatch m = named.match(e.textsOf(isc_obj_in_use).value(0));
    const QString object = m.hasMatch() ? objectText(m.captured(1), m.captured(2)) : QStringLiteral("uma tabela");
    const QList<AttachmentInfo> connections = others(database);
    // An empty list means either that no other connection was found or that the lookup failed; the
    // wording fits both.
    if (connections.isEmpty())
        return QStringLiteral("%1 está em uso por outra estação ou outro programa").arg(object);
    return QStringLiteral("%1 está em uso por outras conexões: %2").arg(object, connectionsText(connections));
}

} // namespace

QString uncommittedKeyReason(Database& database) {
    const QList<AttachmentInfo> connections = others(database);
    if (connections.isEmpty())
        return QStringLiteral("outra conexão gravou essa linha e ainda não terminou");
    return QStringLiteral("outra conexão gravou essa linha e ainda não terminou; são estas as outras conexões: %1")
        .arg(connectionsText(connections));
}

QString refusalReason(Database& database, const Error& e, const QString& row) {
    // One error can carry several codes. This test comes before the lock conflicts so that the
    // object in use is named when the engine tells it.
    if (e.hasCode(isc_obj_in_use))
        return inUseReason(database, e);
    if (e.isLockConflict() || e.hasCode(isc_lock_timeout) || e.isUpdateConflict())
        return lockReason(database, e, row);
    if (e.hasCode(isc_check_constraint)) {
        // The texts are taken by position, constraint then table; value() gives an empty string
        // for a missing one, so a short list leaves a gap in the sentence instead of failing.
        const QStringList names = e.textsOf(isc_check_constraint);
        return QStringLiteral("a restrição %1 da tabela %2 recusou o valor").arg(names.value(0), names.value(1));
    }
    if (e.hasCode(isc_unique_key_violation)) {
        const QStringList names = e.textsOf(isc_unique_key_violation);
        return QStringLiteral("a chave %1 da tabela %2 recusou um valor repetido").arg(names.value(0), names.value(1));
    }
    if (e.hasCode(isc_no_dup))
        return QStringLiteral("o índice único %1 recusou um valor repetido").arg(e.textsOf(isc_no_dup).value(0));
    if (e.hasCode(isc_foreign_key)) {
        const QStringList names = e.textsOf(isc_foreign_key);
        return QStringLiteral("a chave estrangeira %1 da tabela %2 recusou o valor").arg(names.value(0), names.value(1));
    }
    if (e.hasCode(isc_no_priv)) {
        const QStringList names = e.textsOf(isc_no_priv);   // the privilege, the object's kind, its name
        return QStringLiteral("falta o privilégio %1 sobre %2").arg(names.value(0), objectText(names.value(1), names.value(2)));
    }
    if (e.hasCode(isc_dyn_no_priv))
        return QStringLiteral("falta o privilégio de alterar as definições do banco");
    // Looked up only after the constraint and privilege codes, so a constraint violated by a
    // statement inside a trigger is reported as the constraint.
    const QString trigger = triggerOf(e);
    const long raised = e.hasCode(isc_except2) ? isc_except2 : e.hasCode(isc_except) ? isc_except : 0;
    if (raised != 0) {
        // The exception's name, then its text: the code's own texts, or the ones after it.
        const QStringList texts = e.textsOf(raised) + e.textsOf(isc_random);
        // If the raised code holds only the name E and isc_random holds the message M, the joined
        // list is E, M. If the code holds both itself, its own message comes first and the later
        // texts are ignored.
        const QString exception = QStringLiteral("a exceção %1 (\"%2\")").arg(texts.value(0), texts.value(1));
        return trigger.isEmpty() ? QStringLiteral("%1 recusou a alteração").arg(exception)
                                 : QStringLiteral("a trigger %1 recusou a alteração com %2").arg(trigger, exception);
    }
    // Reached when the trace names a trigger but no exception was raised, such as a conversion
    // error in its body.
    if (!trigger.isEmpty())
        return QStringLiteral("a trigger %1 falhou").arg(trigger);
    return QStringLiteral("o banco recusou a alteração");
}

} // namespace db
