/*
 * Ties the names of the accounts and payables windows to lambdas that build them. The single
 * function here hands each pair to shell::registerWindow; a window is made with new only when its
 * lambda is called, and the owner given to that call goes to the window's constructor. The lambdas
 * capture nothing, so they stay valid after registerWindows has returned. Including every window's
 * header here is what lets other code open a window by its name without knowing its class.
 */
#include "accounts_payables/AccountsWindows.h"

#include "accounts_payables/U_Altlanc.h"
#include "accounts_payables/U_Bpagar.h"
#include "accounts_payables/U_Bpagar01.h"
#include "accounts_payables/U_Conta.h"
#include "accounts_payables/U_ContasP.h"
#include "accounts_payables/U_Disponibilidade.h"
#include "accounts_payables/U_Extcon.h"
#include "accounts_payables/U_Lancre.h"
#include "accounts_payables/U_PlconD.h"
#include "accounts_payables/U_PlconDG.h"
#include "accounts_payables/U_PlconR.h"
#include "accounts_payables/U_Relctap.h"
#include "accounts_payables/U_fpgto.h"
#include "accounts_payables/untCentroCusto.h"
#include "accounts_payables/untCentroCustoConta.h"
#include "accounts_payables/untPagar.h"
#include "shell/WindowRegistry.h"

namespace accounts_payables {

void registerWindows() {
    // The text is the key a caller must use, letter for letter, and the compiler does not compare
    // it with the class built beside it. When a class is renamed or a line copied for a new
    // window, both halves have to be changed together.
    shell::registerWindow(QStringLiteral("TF_Conta"), [](QWidget* owner) { return new TF_Conta(owner); });
    shell::registerWindow(QStringLiteral("TF_Disponibilidade"), [](QWidget* owner) { return new TF_Disponibilidade(owner); });
    shell::registerWindow(QStringLiteral("TF_Extcon"), [](QWidget* owner) { return new TF_Extcon(owner); });
    shell::registerWindow(QStringLiteral("TF_Fpgto"), [](QWidget* owner) { return new TF_Fpgto(owner); });
    shell::registerWindow(QStringLiteral("TF_Lancre"), [](QWidget* owner) { return new TF_Lancre(owner); });
    shell::registerWindow(QStringLiteral("TF_PlconR"), [](QWidget* owner) { return new TF_PlconR(owner); });
    shell::registerWindow(QStringLiteral("TF_PlconD"), [](QWidget* owner) { return new TF_PlconD(owner); });
    shell::registerWindow(QStringLiteral("TF_PlconDG"), [](QWidget* owner) { return new TF_PlconDG(owner); });
    shell::registerWindow(QStringLiteral("TF_ContasP"), [](QWidget* owner) { return new TF_ContasP(owner); });
    shell::registerWindow(QStringLiteral("TF_Bpagar01"), [](QWidget* owner) { return new TF_Bpagar01(owner); });
    shell::registerWindow(QStringLiteral("TF_Bpagar"), [](QWidget* owner) { return new TF_Bpagar(owner); });
    shell::registerWindow(QStringLiteral("TF_Altlanc"), [](QWidget* owner) { return new TF_Altlanc(owner); });
    shell::registerWindow(QStringLiteral("TF_Relctap"), [](QWidget* owner) { return new TF_Relctap(owner); });
    shell::registerWindow(QStringLiteral("TfrmCentroCusto"), [](QWidget* owner) { return new TfrmCentroCusto(owner); });
    shell::registerWindow(QStringLiteral("TfrmCentroCustoConta"),
                          [](QWidget* owner) { return new TfrmCentroCustoConta(owner); });
    shell::registerWindow(QStringLiteral("TfrmPagar"), [](QWidget* owner) { return new TfrmPagar(owner); });
}

} // namespace accounts_payables
