#pragma once

#include <QString>

namespace db {
class Query;
}

namespace order_printing {

// The order window's printouts read the logged user's rooms (X_AMBIENTE) and, under each room,
// the work rows of an item statement that takes the room as :NOME and the user as :USUARIO.
void prepareRoomRows(db::Query& rooms, db::Query& items, const QString& itemsSql);

// Binds the logged user and opens both again, at every run of the report.
void openRoomRows(db::Query& rooms, db::Query& items);

} // namespace order_printing
