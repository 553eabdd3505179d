/*
 * Ties sixteen window class names to functions that build those windows. registerWindows only
 * hands the pairs to registerWindow; a window's constructor runs when its function is called with
 * an owner. Each such call makes a new object, and nothing in this code keeps a pointer to it or
 * reuses an earlier one.
 */
#include "shell/ShellWindows.h"

#include "shell/WindowRegistry.h"
#include "shell/UIndexa.h"
#include "shell/U_Agenda_IN.h"
#include "shell/U_Codchapa.h"
#include "shell/U_Codificacao.h"
#include "shell/U_Correcao_os.h"
#include "shell/U_Corrigeos.h"
#include "shell/U_Cortabdes.h"
#include "shell/U_Empresa.h"
#include "shell/U_Parametro.h"
#include "shell/U_Prunit.h"
#include "shell/U_Relmov.h"
#include "shell/U_Remoto.h"
#include "shell/U_Sql.h"
#include "shell/U_Textoorc.h"
#include "shell/untConfig.h"
#include "shell/untLogin.h"

namespace shell {

// The key is typed by hand beside the class, so the compiler cannot catch a mismatch between the
// two. Spelling and case follow the class: TfrmLogin and TfrmConfig have a small f, TFrmIndexa a
// capital one. A further window needs its header included above and a line here; the functions
// capture nothing and get only the owner.
void registerWindows() {
    registerWindow(QStringLiteral("TF_Agenda_IN"), [](QWidget* owner) { return new TF_Agenda_IN(owner); });
    registerWindow(QStringLiteral("TF_Parametro"), [](QWidget* owner) { return new TF_Parametro(owner); });
    registerWindow(QStringLiteral("TF_Textoorc"), [](QWidget* owner) { return new TF_Textoorc(owner); });
    registerWindow(QStringLiteral("TF_Empresa"), [](QWidget* owner) { return new TF_Empresa(owner); });
    registerWindow(QStringLiteral("TfrmLogin"), [](QWidget* owner) { return new TfrmLogin(owner); });
    registerWindow(QStringLiteral("TfrmConfig"), [](QWidget* owner) { return new TfrmConfig(owner); });
    registerWindow(QStringLiteral("TF_Sql"), [](QWidget* owner) { return new TF_Sql(owner); });
    registerWindow(QStringLiteral("TF_Codificacao"), [](QWidget* owner) { return new TF_Codificacao(owner); });
    registerWindow(QStringLiteral("TF_Remoto"), [](QWidget* owner) { return new TF_Remoto(owner); });
    registerWindow(QStringLiteral("TFrmIndexa"), [](QWidget* owner) { return new TFrmIndexa(owner); });
    registerWindow(QStringLiteral("TF_Cortabdes"), [](QWidget* owner) { return new TF_Cortabdes(owner); });
    registerWindow(QStringLiteral("TF_Relmov"), [](QWidget* owner) { return new TF_Relmov(owner); });
    registerWindow(QStringLiteral("TF_Codchapa"), [](QWidget* owner) { return new TF_Codchapa(owner); });
    registerWindow(QStringLiteral("TF_Prunit"), [](QWidget* owner) { return new TF_Prunit(owner); });
    registerWindow(QStringLiteral("TF_Correcao_os"), [](QWidget* owner) { return new TF_Correcao_os(owner); });
    registerWindow(QStringLiteral("TF_Corrigeos"), [](QWidget* owner) { return new TF_Corrigeos(owner); });
}

} // namespace shell
