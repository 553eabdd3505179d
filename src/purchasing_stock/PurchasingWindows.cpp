#include "purchasing_stock/PurchasingWindows.h"

#include "shell/StandInWindows.h"

namespace purchasing_stock {

void registerWindows() {
}

} // namespace purchasing_stock
