#include "purchasing_stock/PurchasingWindows.h"

#include "purchasing_stock/U_Entrada.h"
#include "purchasing_stock/U_Entradad.h"
#include "shell/StandInWindows.h"

namespace purchasing_stock {

void registerWindows() {
    shell::registerWindow(QStringLiteral("TF_Entradad"), [](QWidget* owner) { return new TF_Entradad(owner); });
    shell::registerWindow(QStringLiteral("TF_Entrada"), [](QWidget* owner) { return new TF_Entrada(owner); });
}

} // namespace purchasing_stock
