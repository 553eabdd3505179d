#include "orders_products/OrderWindows.h"

#include "shell/StandInWindows.h"

namespace orders_products {

void registerWindows() {
}

} // namespace orders_products
