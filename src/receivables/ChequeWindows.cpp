/*
 * Ties the name of each cheque window to a function that builds it, so that a window can be made
 * from its name alone.
 */
#include "receivables/ChequeWindows.h"

#include "receivables/U_Baixach.h"
#include "receivables/U_Cadchec.h"
#include "receivables/U_Consch.h"
#include "receivables/U_Destch.h"
#include "receivables/U_Transch.h"
#include "shell/WindowRegistry.h"

namespace receivables {

void registerChequeWindows() {
    // Registering builds no window: the function creates one each time it is called, with the
    // owner it is given then.
    shell::registerWindow(QStringLiteral("TF_Cadcheq"), [](QWidget* owner) { return new TF_Cadcheq(owner); });
    shell::registerWindow(QStringLiteral("TF_Destch"), [](QWidget* owner) { return new TF_Destch(owner); });
    shell::registerWindow(QStringLiteral("TF_Baixach"), [](QWidget* owner) { return new TF_Baixach(owner); });
    shell::registerWindow(QStringLiteral("TF_Consch"), [](QWidget* owner) { return new TF_Consch(owner); });
    shell::registerWindow(QStringLiteral("TF_Transch"), [](QWidget* owner) { return new TF_Transch(owner); });
}

} // namespace receivables
