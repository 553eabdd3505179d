#include "shell/ShellWindows.h"

#include "shell/StandInWindows.h"
#include "shell/U_Agenda_IN.h"
#include "shell/U_Empresa.h"
#include "shell/U_Parametro.h"
#include "shell/U_Textoorc.h"
#include "shell/untConfig.h"
#include "shell/untLogin.h"

namespace shell {

void registerWindows() {
    registerWindow(QStringLiteral("TF_Agenda_IN"), [](QWidget* owner) { return new TF_Agenda_IN(owner); });
    registerWindow(QStringLiteral("TF_Parametro"), [](QWidget* owner) { return new TF_Parametro(owner); });
    registerWindow(QStringLiteral("TF_Textoorc"), [](QWidget* owner) { return new TF_Textoorc(owner); });
    registerWindow(QStringLiteral("TF_Empresa"), [](QWidget* owner) { return new TF_Empresa(owner); });
    registerWindow(QStringLiteral("TfrmLogin"), [](QWidget* owner) { return new TfrmLogin(owner); });
    registerWindow(QStringLiteral("TfrmConfig"), [](QWidget* owner) { return new TfrmConfig(owner); });
}

} // namespace shell
