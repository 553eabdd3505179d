/*
 * Ties the names of the purchasing and stock windows to functions that build them, so that other
 * code can open a window by name without including its class. Nothing is built while registering:
 * each lambda runs only when its window is asked for, and hands the owner it is given to the new
 * window. Most windows need nothing but that owner, while the two receipt windows also take a
 * document code read from it.
 */
#include "purchasing_stock/PurchasingWindows.h"

#include "purchasing_stock/U_Entra.h"
#include "purchasing_stock/U_Entrad.h"
#include "purchasing_stock/U_Entrada.h"
#include "purchasing_stock/U_Entradad.h"
#include "purchasing_stock/U_Estoque.h"
#include "purchasing_stock/U_Impetio.h"
#include "purchasing_stock/U_Movestoque.h"
#include "purchasing_stock/U_Movestoquel.h"
#include "purchasing_stock/U_Precos.h"
#include "purchasing_stock/U_Relestoque.h"
#include "purchasing_stock/U_Relestoqued.h"
#include "purchasing_stock/U_Relsai.h"
#include "purchasing_stock/untRelChapasVendidas.h"
#include "shell/WindowRegistry.h"

namespace purchasing_stock {

void registerWindows() {
    shell::registerWindow(QStringLiteral("TF_Entradad"), [](QWidget* owner) { return new TF_Entradad(owner); });
    shell::registerWindow(QStringLiteral("TF_Entrada"), [](QWidget* owner) { return new TF_Entrada(owner); });
    // The receipt windows receive the order its purchase window stands on.
    shell::registerWindow(QStringLiteral("TF_Entrad"), [](QWidget* owner) {
        // The cast gives null when the owner is absent or is not a PurchaseWindow, and the receipt
        // window then gets code 0, the same value as from a purchase window that stands on no
        // document. The code is read once, as the window is built, so it does not follow a later
        // change in the purchase window.
        auto* purchase = qobject_cast<PurchaseWindow*>(owner);
        return new TF_Entrad(purchase ? purchase->currentCode() : 0, owner);
    });
    shell::registerWindow(QStringLiteral("TF_Entra"), [](QWidget* owner) {
        auto* purchase = qobject_cast<PurchaseWindow*>(owner);
        return new TF_Entra(purchase ? purchase->currentCode() : 0, owner);
    });
    shell::registerWindow(QStringLiteral("TF_Estoque"), [](QWidget* owner) { return new TF_Estoque(owner); });
    shell::registerWindow(QStringLiteral("TF_Movestoque"), [](QWidget* owner) { return new TF_Movestoque(owner); });
    shell::registerWindow(QStringLiteral("TF_Movestoquel"), [](QWidget* owner) { return new TF_Movestoquel(owner); });
    shell::registerWindow(QStringLiteral("TF_Relestoqued"), [](QWidget* owner) { return new TF_Relestoqued(owner); });
    shell::registerWindow(QStringLiteral("TF_Relestoque"), [](QWidget* owner) { return new TF_Relestoque(owner); });
    shell::registerWindow(QStringLiteral("TF_Precos"), [](QWidget* owner) { return new TF_Precos(owner); });
    shell::registerWindow(QStringLiteral("TF_Relsai"), [](QWidget* owner) { return new TF_Relsai(owner); });
    shell::registerWindow(QStringLiteral("TF_Impetio"), [](QWidget* owner) { return new TF_Impetio(owner); });
    shell::registerWindow(QStringLiteral("TfrmRelChapasVendidas"),
                          [](QWidget* owner) { return new TfrmRelChapasVendidas(owner); });
}

} // namespace purchasing_stock
