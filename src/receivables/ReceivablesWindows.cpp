#include "receivables/ReceivablesWindows.h"

#include "receivables/U_Recebimento.h"
#include "shell/StandInWindows.h"

namespace receivables {

void registerWindows() {
    shell::registerWindow(QStringLiteral("TF_Recebimento"), [](QWidget* owner) { return new TF_Recebimento(owner); });
}

} // namespace receivables
