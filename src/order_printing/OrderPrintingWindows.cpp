#include "order_printing/OrderPrintingWindows.h"

#include "order_printing/U_Consped.h"
#include "order_printing/U_Excluped.h"
#include "order_printing/U_Pescliven.h"
#include "order_printing/U_Pespro.h"
#include "order_printing/U_Sitfin.h"
#include "order_printing/VendasPrintForms.h"
#include "orders_products/U_Vendas.h"
#include "shell/StandInWindows.h"

namespace order_printing {

void registerWindows() {
    // Opened from the product order window they write into it; the product search opened from
    // the main window writes nothing.
    shell::registerWindow(QStringLiteral("TF_Pespro"), [](QWidget* owner) { return new TF_Pespro(qobject_cast<TF_Vendas*>(owner), owner); });
    shell::registerWindow(QStringLiteral("TF_Pescliven"), [](QWidget* owner) { return new TF_Pescliven(qobject_cast<TF_Vendas*>(owner)); });
    shell::registerWindow(QStringLiteral("TF_Sitfin"), [](QWidget* owner) { return new TF_Sitfin(qobject_cast<TF_Vendas*>(owner)); });
    shell::registerWindow(QStringLiteral("TF_Consped"), [](QWidget* owner) { return new TF_Consped(owner); });
    shell::registerWindow(QStringLiteral("TF_Excluped"), [](QWidget* owner) { return new TF_Excluped(owner); });
    registerVendasPrintForms();
}

} // namespace order_printing
