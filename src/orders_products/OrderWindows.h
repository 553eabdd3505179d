#pragma once

namespace orders_products {

// Puts the product order windows built here in the place of their stand-ins (the program's start).
void registerWindows();

} // namespace orders_products
