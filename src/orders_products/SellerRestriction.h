#pragma once

#include <QString>

#include <optional>

namespace orders_products {

// Position 76 of the rights string holding "N" ties a user to the documents where the user is the
// seller (MOVIMENTO.VENDEDOR, the seller's name, compared as SellerByName compares names): a new
// document gets the user as its seller, and searches, lists and loads show that user no other
// document. The seller's name the logged user is held to (the user's name), or nothing when the
// user sees every document.
std::optional<QString> restrictedSeller();

// Whether the logged user may see a document of that seller.
bool userMaySeeDocumentOf(const QString& vendedor);

} // namespace orders_products
