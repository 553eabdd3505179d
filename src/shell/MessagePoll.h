#pragma once

#include <QString>

namespace db {
class Query;
class Transaction;
}

namespace shell {

// What the main window says, once, when its message poll cannot reach the database.
inline const QString kMessagesUnreachable = QStringLiteral(
    "Não foi possível consultar as mensagens internas: o banco de dados não responde.\n"
    "A consulta continua sozinha e volta a avisar das mensagens assim que o banco responder.");

// Reopens the dataset on the unread messages addressed to that user (the main window's poll and
// the order windows' timers share it). Only the columns a caller lists; no message text.
void reopenUnreadMessages(db::Query& agenda, const QString& userCode);

// Whether any message addressed to that user is still unread: one statement on the addressee's
// index that reads a single row, for the windows that ask every second.
bool hasUnreadMessages(db::Transaction& transaction, const QString& userCode);

} // namespace shell
