#include "order_printing/ListPosition.h"

#include "platform/db/Query.h"

namespace order_printing {

void reopenAtSamePosition(db::Query& list) {
    const int row = list.currentRow();
    list.close();
    list.open();
    if (list.isEmpty())
        return;
    list.moveTo(row);
    if (list.currentRow() != row)
        list.last();
}

} // namespace order_printing
