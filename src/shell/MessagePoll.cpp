#include "shell/MessagePoll.h"

#include "platform/db/Query.h"

namespace shell {

void reopenUnreadMessages(db::Query& agenda, const QString& userCode) {
    agenda.close();
    agenda.setSql(QStringLiteral("Select CODIGO, ORIGEM, ORIGEM_NOM, DESTINO, DESTINO_NOM, DATA, HORA, LIDO "
                                 "from AGENDA_I Where DESTINO = :DESTINO and LIDO IS NULL"));
    agenda.setParam(QStringLiteral("DESTINO"), userCode);
    agenda.open();
}

} // namespace shell
