/*
 * Enters this group's windows in the shell's registry, each under its class name with a factory
 * that builds the window for the owner passed in. No window is constructed by the registrations
 * written here.
 */
#include "operations/OperationsWindows.h"

#include "operations/InstallerWindows.h"
#include "operations/U_Boletim.h"
#include "operations/U_Excluped_rm.h"
#include "operations/U_Ordprod.h"
#include "operations/U_Impmed.h"
#include "operations/U_Medicao.h"
#include "operations/U_Vendas_rm.h"
#include "shell/WindowRegistry.h"

namespace operations {

void registerWindows() {
    registerInstallerWindows();
    // The factories capture nothing, so they stay usable after this function returns; each call
    // makes a new window.
    shell::registerWindow(QStringLiteral("TF_Vendas_rm"), [](QWidget* owner) { return new TF_Vendas_rm(owner); });
    shell::registerWindow(QStringLiteral("TF_Excluped_rm"), [](QWidget* owner) { return new TF_Excluped_rm(owner); });
    shell::registerWindow(QStringLiteral("TF_Ordprod"), [](QWidget* owner) { return new TF_Ordprod(owner); });
    shell::registerWindow(QStringLiteral("TF_Medicao"), [](QWidget* owner) { return new TF_Medicao(owner); });
    shell::registerWindow(QStringLiteral("TF_Impmed"), [](QWidget* owner) { return new TF_Impmed(owner); });
    shell::registerWindow(QStringLiteral("TF_Boletim"), [](QWidget* owner) { return new TF_Boletim(owner); });
}

} // namespace operations
