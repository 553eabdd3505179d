#pragma once

#include <QStringList>

namespace db { class Database; }

namespace order_printing {

// Why a document was not deleted.
enum class DeletionOutcome {
    Deleted,
    Paid,            // an instalment carries a payment
    BillingIssued,   // a bank billing document or trade bill was issued for an instalment
    Gone,            // no product document of that number (deleted at another workstation meanwhile)
};

// Deletes a product quote or order with everything that hangs on it: architect and seller
// commissions, instalments, every production row of the document, its items and the header; an
// order gives back to its products' stock exactly what its posting took (OrderStock). All of it
// happens in one posting transaction on its own attachment, with the document's row locked first,
// so the payment and billing checks hold until the commit: the deletion lands whole or not at all.
// An item whose product is no longer in the register has nowhere to give its stock back: the
// deletion goes on, the item is named in unreturned() and a line of the activity log keeps it. An
// engine failure is rolled back and thrown as db::Error.
class OrderDeletion {
public:
    explicit OrderDeletion(db::Database& database) : database_(database) {}

    DeletionOutcome run(int document);

    // The items of the last deleted order whose stock had nowhere to go, one line each.
    const QStringList& unreturned() const { return unreturned_; }

private:
    db::Database& database_;
    QStringList unreturned_;
};

} // namespace order_printing
