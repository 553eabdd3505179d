#include "shell/ShellWindows.h"

#include "shell/StandInWindows.h"
#include "shell/U_Agenda_IN.h"

namespace shell {

void registerWindows() {
    registerWindow(QStringLiteral("TF_Agenda_IN"), [](QWidget* owner) { return new TF_Agenda_IN(owner); });
}

} // namespace shell
