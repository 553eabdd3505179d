#pragma once

namespace orders_products {

// Puts the product order windows built here in the window registry (the program's start).
void registerWindows();

} // namespace orders_products
