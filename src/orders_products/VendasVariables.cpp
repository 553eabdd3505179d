/*
 * Holds one variable set for each order window, created on first use; a reset assigns defaults, so
 * references already taken stay valid.
 */
#include "orders_products/VendasVariables.h"

namespace orders_products {

VendasVariables& vendasVariables() {
    static VendasVariables v;
    return v;
}

VendasVariables& vendasdVariables() {
    static VendasVariables v;
    return v;
}

void resetVendasVariables() {
    vendasVariables() = VendasVariables{};
    vendasdVariables() = VendasVariables{};
}

} // namespace orders_products
