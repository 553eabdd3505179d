#include "orders_products/VendasVariables.h"

namespace orders_products {

VendasVariables& vendasVariables() {
    static VendasVariables v;
    return v;
}

void resetVendasVariables() { vendasVariables() = VendasVariables{}; }

} // namespace orders_products
