#include "registers/RegisterWindows.h"

#include "registers/U_Clientes.h"
#include "shell/StandInWindows.h"

namespace registers {

void registerWindows() {
    shell::registerWindow(QStringLiteral("TF_Clientes"), [](QWidget* owner) { return new TF_Clientes(owner); });
}

} // namespace registers
