/*
 * Pairs a room query with an item query that takes its NOME from the current room. Preparing sets
 * the statements and the link once; each opening then binds the user afresh.
 */
#include "order_printing/RoomWorkRows.h"

#include "platform/db/Query.h"
#include "shell/WorkRows.h"

namespace order_printing {

void prepareRoomRows(db::Query& rooms, db::Query& items, const QString& itemsSql) {
    rooms.setReadOnly(true);
    items.setReadOnly(true);
    rooms.setSql(QStringLiteral("SELECT COD1, NOME FROM X_AMBIENTE WHERE USUARIO = :USUARIO ORDER BY COD1"));
    items.setSql(itemsSql);
    items.setMasterSource(&rooms, QStringLiteral("NOME"));
}

void openRoomRows(db::Query& rooms, db::Query& items) {
    const int user = shell::workrows::owner();
    // The items close first and open last, because they depend on the current room.
    items.close();
    items.setParam(QStringLiteral("USUARIO"), user);
    rooms.close();
    rooms.setParam(QStringLiteral("USUARIO"), user);
    rooms.open();
    items.open();
}

} // namespace order_printing
