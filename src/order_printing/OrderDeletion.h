#pragma once

namespace db { class Database; }

namespace order_printing {

// Why a document was not deleted.
enum class DeletionOutcome {
    Deleted,
    Paid,            // an instalment carries a payment
    BillingIssued,   // a bank billing document or trade bill was issued for an instalment
    Gone,            // no product document of that number (deleted at another workstation meanwhile)
    ProductGone,     // an order item's product is no longer in the register: its stock cannot go back
};

// Deletes a product quote or order with everything that hangs on it: architect and seller
// commissions, instalments, every production row of the document, its items and the header; an
// order gives its sold quantities back to the stock of its raw-material and resale products.
// All of it happens in one posting transaction on its own attachment, with the document's row
// locked first, so the payment and billing checks hold until the commit: the deletion lands whole
// or not at all. Every product an item names by its code must still be in the register and take
// its quantity back (ProductGone otherwise, nothing deleted). An engine failure is rolled back and
// thrown as db::Error.
class OrderDeletion {
public:
    explicit OrderDeletion(db::Database& database) : database_(database) {}

    DeletionOutcome run(int document);

private:
    db::Database& database_;
};

} // namespace order_printing
