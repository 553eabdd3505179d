#include "platform/db/Attachments.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace db {

std::optional<AttachmentInfo> attachmentRunning(Database& database, qint64 transaction) {
    // A transaction of its own: the monitoring tables are read as they stand at its start.
    Transaction tr(database, TransactionParams::readCommitted());
    Statement st(tr, QStringLiteral("select A.MON$USER, A.MON$REMOTE_ADDRESS, A.MON$REMOTE_HOST, A.MON$REMOTE_OS_USER, "
                                    "A.MON$REMOTE_PROCESS, A.MON$REMOTE_PID "
                                    "from MON$TRANSACTIONS T join MON$ATTACHMENTS A on A.MON$ATTACHMENT_ID = T.MON$ATTACHMENT_ID "
                                    "where T.MON$TRANSACTION_ID = :T"));
    st.bind(QStringLiteral("T"), transaction);
    st.openCursor();
    if (!st.fetch())
        return std::nullopt;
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

} // namespace db
