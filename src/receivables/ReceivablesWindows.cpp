#include "receivables/ReceivablesWindows.h"

#include "receivables/U_Corconta.h"
#include "receivables/U_Landeb.h"
#include "receivables/U_Recebimento.h"
#include "receivables/U_Transfere.h"
#include "shell/StandInWindows.h"

namespace receivables {

void registerWindows() {
    shell::registerWindow(QStringLiteral("TF_Recebimento"), [](QWidget* owner) { return new TF_Recebimento(owner); });
    shell::registerWindow(QStringLiteral("TF_Landeb"), [](QWidget* owner) { return new TF_Landeb(owner); });
    shell::registerWindow(QStringLiteral("TF_Transfere"), [](QWidget* owner) { return new TF_Transfere(owner); });
    shell::registerWindow(QStringLiteral("TF_Corconta"), [](QWidget* owner) { return new TF_Corconta(owner); });
}

} // namespace receivables
