/*
 * Calls the registration of each subsystem in turn, the shell's first; which windows there are is
 * left to the subsystems. A new subsystem needs its include and its call here, or its windows
 * don't join the registry.
 */
#include "app/AllWindows.h"

#include "accounts_payables/AccountsWindows.h"
#include "operations/OperationsWindows.h"
#include "order_printing/OrderPrintingWindows.h"
#include "orders_products/OrderWindows.h"
#include "purchasing_stock/PurchasingWindows.h"
#include "receivables/ReceivablesWindows.h"
#include "registers/RegisterWindows.h"
#include "reports/ReportWindows.h"
#include "shell/ShellWindows.h"

namespace program {

void registerAllWindows() {
    shell::registerWindows();
    registers::registerWindows();
    orders_products::registerWindows();
    purchasing_stock::registerWindows();
    order_printing::registerWindows();
    reports::registerWindows();
    accounts_payables::registerWindows();
    operations::registerWindows();
    receivables::registerWindows();
}

} // namespace program
