#pragma once

#include <QString>

#include <optional>

namespace order_printing {

// The product register's key for the product code an item carries as text; nothing when the text
// is not a number, which then names no product.
std::optional<int> productKey(const QString& code);

} // namespace order_printing
