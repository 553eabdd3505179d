#include "shell/ShellWindows.h"

#include "shell/StandInWindows.h"
#include "shell/U_Agenda_IN.h"
#include "shell/untConfig.h"
#include "shell/untLogin.h"

namespace shell {

void registerWindows() {
    registerWindow(QStringLiteral("TF_Agenda_IN"), [](QWidget* owner) { return new TF_Agenda_IN(owner); });
    registerWindow(QStringLiteral("TfrmLogin"), [](QWidget* owner) { return new TfrmLogin(owner); });
    registerWindow(QStringLiteral("TfrmConfig"), [](QWidget* owner) { return new TfrmConfig(owner); });
}

} // namespace shell
