/*
 * Connects window names to the code that creates the windows, so that other parts can open them by
 * name without including their classes. It also gives the receiving window the action that prints
 * a document. Registration only stores factories: no window is built until one is called with its
 * owner.
 */
#include "receivables/ReceivablesWindows.h"

#include "receivables/ChequeWindows.h"
#include "receivables/U_Chequepre.h"
#include "receivables/U_Corcentro.h"
#include "receivables/U_Corconta.h"
#include "receivables/U_Ctarec.h"
#include "receivables/U_Idupl.h"
#include "receivables/U_Landeb.h"
#include "receivables/U_Lanrec.h"
#include "receivables/U_Recebimento.h"
#include "receivables/U_Recibos.h"
#include "receivables/U_Transfere.h"
#include "shell/WindowRegistry.h"

namespace receivables {

// The string is the key a window is asked for by, so it has to stay the same as the name its
// callers use, even if the class is renamed.
void registerWindows() {
    registerChequeWindows();
    shell::registerWindow(QStringLiteral("TF_Recebimento"), [](QWidget* owner) { return new TF_Recebimento(owner); });
    shell::registerWindow(QStringLiteral("TF_Landeb"), [](QWidget* owner) { return new TF_Landeb(owner); });
    shell::registerWindow(QStringLiteral("TF_Transfere"), [](QWidget* owner) { return new TF_Transfere(owner); });
    shell::registerWindow(QStringLiteral("TF_Recibos"), [](QWidget* owner) { return new TF_Recibos(owner); });
    shell::registerWindow(QStringLiteral("TF_Corconta"), [](QWidget* owner) { return new TF_Corconta(owner); });
    shell::registerWindow(QStringLiteral("TF_Chequepre"), [](QWidget* owner) { return new TF_Chequepre(owner); });
    shell::registerWindow(QStringLiteral("TF_Ctarec"), [](QWidget* owner) { return new TF_Ctarec(owner); });
    shell::registerWindow(QStringLiteral("TF_Lanrec"), [](QWidget* owner) { return new TF_Lanrec(owner); });
    shell::registerWindow(QStringLiteral("TF_Corcentro"), [](QWidget* owner) { return new TF_Corcentro(owner); });
    // The duplicata of the receiving window's current instalment. The boleto has no layout in this
    // system (its form would print only placeholders), so its hidden entry marks the instalment
    // and prints nothing.
    TF_Recebimento::setDocumentPrint([](TF_Recebimento& window, PrintedDocument document) {
        // Any other document falls through without doing anything. The form takes both queries
        // from the window that asked, and is a temporary destroyed once preview returns.
        if (document == PrintedDocument::Duplicata)
            TF_Idupli(window.Qy_Contasr(), window.Qy_Clientes()).preview(&window);
    });
}

} // namespace receivables
