#include "order_printing/OrderPrintingWindows.h"

#include "shell/StandInWindows.h"

namespace order_printing {

void registerWindows() {
}

} // namespace order_printing
