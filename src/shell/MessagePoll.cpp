#include "shell/MessagePoll.h"

#include "platform/db/Query.h"
#include "platform/db/Statement.h"

namespace shell {

void reopenUnreadMessages(db::Query& agenda, const QString& userCode) {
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

} // namespace shell
