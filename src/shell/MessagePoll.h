#pragma once

#include <QString>

class QTimer;
class QWidget;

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

// The message watch of a window with a message button of its own, run at each tick of its timer:
// the button shows while a message to the logged user is unread. A database that does not answer
// leaves the button as it is; the main window tells the user, and the watch tries at the next tick.
void showWhileMessagesWait(QWidget& button, db::Transaction& transaction);
// The internal messages window opened from that button, the watch stopped meanwhile so that it
// does not run under the window.
void openMessagesWindow(QWidget* owner, QTimer& watch);

} // namespace shell
