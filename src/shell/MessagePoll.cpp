/*
 * Tells whether a user has unread internal messages, by refilling a dataset or by a one-row test,
 * and opens the window that shows them. The one-row test decides whether a window's message button
 * is visible.
 */
#include "shell/MessagePoll.h"

#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/ui/Modal.h"
#include "shell/Session.h"
#include "shell/WindowRegistry.h"

#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace shell {

void reopenUnreadMessages(db::Query& agenda, const QString& userCode) {
    // Closed first, so that open() runs the select afresh and the rows reflect messages that came
    // or were read since the last call.
    agenda.close();
    agenda.setSql(QStringLiteral("Select CODIGO, ORIGEM, ORIGEM_NOM, DESTINO, DESTINO_NOM, DATA, HORA, LIDO "
                                 "from AGENDA_I Where DESTINO = :DESTINO and LIDO IS NULL"));
    agenda.setParam(QStringLiteral("DESTINO"), userCode);
    agenda.open();
}

bool hasUnreadMessages(db::Transaction& transaction, const QString& userCode) {
    db::Statement st(transaction, QStringLiteral("SELECT FIRST 1 CODIGO FROM AGENDA_I WHERE DESTINO = :DESTINO AND LIDO IS NULL"));
    st.bind(QStringLiteral("DESTINO"), userCode);
    st.openCursor();
    const bool unread = st.fetch();
    st.closeCursor();
    return unread;
}

void showWhileMessagesWait(QWidget& button, db::Transaction& transaction) {
    try {
        button.setVisible(hasUnreadMessages(transaction, currentUser().codigo));
    } catch (const db::Error&) {
        // Told once by the main window's own poll.
    }
}

void openMessagesWindow(QWidget* owner, QTimer& watch) {
    watch.stop();
    std::unique_ptr<QDialog> messages(createWindow(QStringLiteral("TF_Agenda_IN"), owner));
    ui::execModal(*messages);
    // The window is destroyed before the timer starts again, so no tick falls while it still
    // exists.
    messages.reset();
    watch.start();
}

} // namespace shell
