#pragma once

#include "shell/KeyCounters.h"

#include <QDate>

namespace db { class Database; }

namespace operations {

// What confirming a delivery did.
struct ConfirmedDelivery {
    bool done = false;                 // false: it was no longer to deliver (changed or deleted elsewhere)
    bool orderDelivered = false;       // its order is now marked delivered in full (MOVIMENTO.ROMANEIO '1')
    bool installationPending = false;  // its order has installation items to carry out
};

// Recording that a delivery order went out, and taking that back. Each is one transaction that
// changes the delivery order only from the state the user saw it in, so two workstations never
// confirm or reverse the same one twice; a delivery order held by another workstation's unfinished
// change is tried again for a moment, then refused.
class DeliveryConfirmation {
public:
    explicit DeliveryConfirmation(db::Database& database) : database_(database) {}

    void setLockRetry(const shell::LockRetry& retry) { retry_ = retry; }

    // To deliver -> delivered on that day (TIPO '2', DT_ENTREGA). When every item of its order has
    // gone into delivery orders (MOVIMENTO.FINAL '1'), the order is marked delivered in full.
    ConfirmedDelivery confirm(int codigo, const QDate& day);

    // Delivered -> to deliver again (TIPO '1', DT_ENTREGA empty). The order's delivered mark goes
    // with the last delivered delivery order of the order. False when it was no longer delivered.
    bool reverse(int codigo);

private:
    db::Database& database_;
    shell::LockRetry retry_;
};

} // namespace operations
