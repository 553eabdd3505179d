#include "purchasing_stock/PurchasingWindows.h"

#include "purchasing_stock/U_Entra.h"
#include "purchasing_stock/U_Entrad.h"
#include "purchasing_stock/U_Entrada.h"
#include "purchasing_stock/U_Entradad.h"
#include "shell/StandInWindows.h"

namespace purchasing_stock {

void registerWindows() {
    shell::registerWindow(QStringLiteral("TF_Entradad"), [](QWidget* owner) { return new TF_Entradad(owner); });
    shell::registerWindow(QStringLiteral("TF_Entrada"), [](QWidget* owner) { return new TF_Entrada(owner); });
    // The receipt windows receive the order its purchase window stands on.
    shell::registerWindow(QStringLiteral("TF_Entrad"), [](QWidget* owner) {
        auto* purchase = qobject_cast<PurchaseWindow*>(owner);
        return new TF_Entrad(purchase ? purchase->currentCode() : 0, owner);
    });
    shell::registerWindow(QStringLiteral("TF_Entra"), [](QWidget* owner) {
        auto* purchase = qobject_cast<PurchaseWindow*>(owner);
        return new TF_Entra(purchase ? purchase->currentCode() : 0, owner);
    });
}

} // namespace purchasing_stock
