/*
 * Ties window names to factories that build the window for a given owner, so registering creates
 * no window.
 */
#include "operations/InstallerWindows.h"

#include "operations/U_Agencol.h"
#include "operations/U_Lancol.h"
#include "operations/U_Pginstal.h"
#include "operations/U_Relcolo.h"
#include "operations/U_Terceiros.h"
#include "shell/WindowRegistry.h"

namespace operations {

// The names are plain strings which the compiler does not check against the classes; renaming a
// class leaves its key as it was, and callers that open windows by name depend on that key.
void registerInstallerWindows() {
    shell::registerWindow(QStringLiteral("TF_Terceiros"), [](QWidget* owner) { return new TF_Terceiros(owner); });
    shell::registerWindow(QStringLiteral("TF_Relter"), [](QWidget* owner) { return new TF_Relter(owner); });
    shell::registerWindow(QStringLiteral("TF_Lancol"), [](QWidget* owner) { return new TF_Lancol(owner); });
    shell::registerWindow(QStringLiteral("TF_Agencol"), [](QWidget* owner) { return new TF_Agencol(owner); });
    shell::registerWindow(QStringLiteral("TF_Pginstal"), [](QWidget* owner) { return new TF_Pginstal(owner); });
    shell::registerWindow(QStringLiteral("TF_Relcolo"), [](QWidget* owner) { return new TF_Relcolo(owner); });
}

} // namespace operations
