#pragma once

#include <QString>

namespace db { class Transaction; }

namespace orders_products {

// The replace-material panel of the order window: every item of the document being edited (the
// owner's work rows) of one material takes another material's code and description; quantities,
// measures and prices stay as they are, and the stock moves with the document when it is posted.
// Refused (OrderRefusal) before anything changes when the new material is no product of the
// register. Returns how many items changed.
int replaceMaterial(db::Transaction& transaction, int owner, const QString& from, const QString& to, const QString& description);

} // namespace orders_products
