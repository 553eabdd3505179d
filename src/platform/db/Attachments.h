#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace db {

class Database;

// An attachment to the database as the monitoring tables tell it (MON$ATTACHMENTS): who it logged in
// as and, for a remote one, from where. Fields the engine does not tell are empty (an embedded
// attachment has no address, say).
struct AttachmentInfo {
    QString user;
    QString remoteAddress;   // the client's network address, without its port
    QString remoteHost;      // the client computer's name
    QString remoteOsUser;    // the account on it
    QString remoteProcess;   // the program, as a path
    qint64 remotePid = 0;
};

// The attachment that runs the transaction of that number (MON$TRANSACTIONS), when it still runs and
// this login may see it: a user sees its own attachments alone, the database's owner and the
// administrator every one.
std::optional<AttachmentInfo> attachmentRunning(Database& database, qint64 transaction);

// Every other attachment of users to the database (the engine's own left out), as this login may
// see them.
QList<AttachmentInfo> otherAttachments(Database& database);

// Who an attachment is, in the user's words: the user, and for a remote one the computer, its
// account, the program and its process ("usuário BALCAO, computador 192.168.0.21 (caixa), ...").
QString attachmentText(const AttachmentInfo& attachment);

} // namespace db
