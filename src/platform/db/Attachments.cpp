/*
 * Asks Firebird's monitoring tables who is connected and words the answer for a message. One
 * lookup finds the connection behind a transaction number, the other lists the remaining
 * connections; both select the same columns and fill their results through one row reader. Each
 * opens its own transaction, so a repeated call sees fresh data.
 */
#include "platform/db/Attachments.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QStringList>

namespace db {

namespace {

// attachmentOf reads these by position, so a change of order or number here must be made there
// too. Both queries must call the attachments table A.
const QString kColumns = QStringLiteral("A.MON$USER, A.MON$REMOTE_ADDRESS, A.MON$REMOTE_HOST, A.MON$REMOTE_OS_USER, "
                                        "A.MON$REMOTE_PROCESS, A.MON$REMOTE_PID");

AttachmentInfo attachmentOf(Statement& st) {
    AttachmentInfo out;
    out.user = st.value(0).toString().trimmed();
    // (the engine writes "address/port"; the client's port tells nobody anything)
    out.remoteAddress = st.value(1).toString().trimmed().section(QLatin1Char('/'), 0, 0);
    out.remoteHost = st.value(2).toString().trimmed();
    out.remoteOsUser = st.value(3).toString().trimmed();
    out.remoteProcess = st.value(4).toString().trimmed();
    out.remotePid = st.value(5).toLongLong();
    return out;
}

} // namespace

std::optional<AttachmentInfo> attachmentRunning(Database& database, qint64 transaction) {
    // A transaction of its own: the monitoring tables are read as they stand at its start.
    Transaction tr(database, TransactionParams::readCommitted());
    Statement st(tr, QStringLiteral("select %1 from MON$TRANSACTIONS T join MON$ATTACHMENTS A on A.MON$ATTACHMENT_ID = "
                                    "T.MON$ATTACHMENT_ID where T.MON$TRANSACTION_ID = :T")
                         .arg(kColumns));
    st.bind(QStringLiteral("T"), transaction);
    st.openCursor();
    // No row means the transaction is not listed, for instance because it has ended in the
    // meantime.
    if (!st.fetch())
        return std::nullopt;
    return attachmentOf(st);
}

QList<AttachmentInfo> otherAttachments(Database& database) {
    Transaction tr(database, TransactionParams::readCommitted());
    // Leaves out the caller's own connection and, through MON$SYSTEM_FLAG, the engine's internal
    // ones.
    Statement st(tr, QStringLiteral("select %1 from MON$ATTACHMENTS A where A.MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                                    "and A.MON$SYSTEM_FLAG = 0 order by A.MON$ATTACHMENT_ID")
                         .arg(kColumns));
    st.openCursor();
    QList<AttachmentInfo> out;
    while (st.fetch())
        out << attachmentOf(st);
    return out;
}

// Builds a comma-separated line in which the user always appears and every other part only when
// known; a process number of 0 counts as unknown. The computer is given by address, with the host
// name in brackets if it differs, or by host name alone when there is no address.
QString attachmentText(const AttachmentInfo& attachment) {
    QStringList parts{QStringLiteral("usuário %1").arg(attachment.user)};
    if (!attachment.remoteAddress.isEmpty() || !attachment.remoteHost.isEmpty()) {
        QString computer = attachment.remoteAddress.isEmpty() ? attachment.remoteHost : attachment.remoteAddress;
        if (!attachment.remoteAddress.isEmpty() && !attachment.remoteHost.isEmpty() &&
            attachment.remoteHost != attachment.remoteAddress)
            computer += QStringLiteral(" (%1)").arg(attachment.remoteHost);
        parts << QStringLiteral("computador %1").arg(computer);
    }
    if (!attachment.remoteOsUser.isEmpty())
        parts << QStringLiteral("conta %1").arg(attachment.remoteOsUser);
    if (!attachment.remoteProcess.isEmpty())
        parts << QStringLiteral("programa %1").arg(attachment.remoteProcess);
    if (attachment.remotePid != 0)
        parts << QStringLiteral("processo %1").arg(attachment.remotePid);
    return parts.join(QStringLiteral(", "));
}

} // namespace db
