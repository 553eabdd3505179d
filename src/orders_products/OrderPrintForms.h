#pragma once

#include <QString>

#include <functional>

class TF_Vendas;

namespace orders_products {

class OrderWindowBase;

// The print forms of the order window (the summary, the delivery manifest, ...) belong to the
// printouts, which build on this subsystem; each registers at the program's start how it is shown
// for a window: built from the window's controls and datasets, previewed modally, released.
using PrintForm = std::function<void(TF_Vendas& window)>;
void registerPrintForm(const QString& className, PrintForm form);   // an empty form removes it

// Shows the form for the window; false when no form of that class is registered.
bool showPrintForm(const QString& className, TF_Vendas& window);

// The forms either order window prints from what both have (the rules sheet of the slab window).
using WindowPrintForm = std::function<void(OrderWindowBase& window)>;
void registerWindowPrintForm(const QString& className, WindowPrintForm form);   // an empty form removes it
bool showWindowPrintForm(const QString& className, OrderWindowBase& window);

// The refusal of a delivery manifest whose customer is not in the register: it is never printed
// with another customer's name and address.
inline const QString kManifestCustomerNotFound =
    QStringLiteral("Cliente do pedido não localizado no cadastro: o romaneio não foi impresso.");

} // namespace orders_products
