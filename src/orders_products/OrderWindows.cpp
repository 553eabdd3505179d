/*
 * Ties two window names to factories, so that a caller knowing only the name can have the window
 * created under its owner.
 */
#include "orders_products/OrderWindows.h"

#include "orders_products/U_Vendas.h"
#include "orders_products/U_Vendasd.h"
#include "shell/WindowRegistry.h"

namespace orders_products {

void registerWindows() {
    shell::registerWindow(QStringLiteral("TF_Vendas"), [](QWidget* owner) { return new TF_Vendas(owner); });
    shell::registerWindow(QStringLiteral("TF_Vendasd"), [](QWidget* owner) { return new TF_Vendasd(owner); });
}

} // namespace orders_products
