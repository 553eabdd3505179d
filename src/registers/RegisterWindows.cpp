/*
 * Pairs window names with small factories and hands each pair to shell::registerWindow, so that a
 * window can be built from its name alone. Nothing is constructed while the pairs are handed over:
 * a lambda reaches its new only when it is called, with the owner passed in at that moment. The
 * lambdas capture nothing, so they depend on no state of this function after it returns. The
 * includes are needed because new requires the complete class.
 */
#include "registers/RegisterWindows.h"

#include "registers/U_Arquiteto.h"
#include "registers/DescriptionRegisters.h"
#include "registers/U_Clientes.h"
#include "registers/U_Contatos.h"
#include "registers/PersonLists.h"
#include "registers/U_Dolar.h"
#include "registers/U_Mdireta1.h"
#include "registers/U_Catalogo.h"
#include "registers/U_Imagem.h"
#include "registers/U_Comprodu.h"
#include "registers/U_Patrimonio.h"
#include "registers/U_Pedreiro.h"
#include "registers/U_Funcionarios.h"
#include "registers/U_Produto.h"
#include "registers/U_Fornecedores.h"
#include "registers/U_Usuario.h"
#include "registers/untFornecedor.h"
#include "shell/WindowRegistry.h"

namespace registers {

// Each key is the class name spelled as text. The compiler checks the class but not the text, so a
// renamed class needs both changed, and a misspelt key still compiles.
void registerWindows() {
    shell::registerWindow(QStringLiteral("TF_Clientes"), [](QWidget* owner) { return new TF_Clientes(owner); });
    shell::registerWindow(QStringLiteral("TF_Arquiteto"), [](QWidget* owner) { return new TF_Arquiteto(owner); });
    shell::registerWindow(QStringLiteral("TF_Contatos"), [](QWidget* owner) { return new TF_Contatos(owner); });
    shell::registerWindow(QStringLiteral("TF_Relcli"), [](QWidget* owner) { return new TF_Relcli(owner); });
    shell::registerWindow(QStringLiteral("TF_Relfor"), [](QWidget* owner) { return new TF_Relfor(owner); });
    shell::registerWindow(QStringLiteral("TF_Relarquiteto"), [](QWidget* owner) { return new TF_Relarquiteto(owner); });
    shell::registerWindow(QStringLiteral("TF_Relcont"), [](QWidget* owner) { return new TF_Relcont(owner); });
    shell::registerWindow(QStringLiteral("TF_Mdireta1"), [](QWidget* owner) { return new TF_Mdireta1(owner); });
    // No header above is named after this class or the three that follow it, so find them by class
    // name rather than by file name.
    shell::registerWindow(QStringLiteral("TF_Grupos"), [](QWidget* owner) { return new TF_Grupos(owner); });
    shell::registerWindow(QStringLiteral("TF_Servico"), [](QWidget* owner) { return new TF_Servico(owner); });
    shell::registerWindow(QStringLiteral("TF_Ambientes"), [](QWidget* owner) { return new TF_Ambientes(owner); });
    shell::registerWindow(QStringLiteral("TF_Marcas"), [](QWidget* owner) { return new TF_Marcas(owner); });
    shell::registerWindow(QStringLiteral("TF_Pedreiro"), [](QWidget* owner) { return new TF_Pedreiro(owner); });
    shell::registerWindow(QStringLiteral("TF_Comprodu"), [](QWidget* owner) { return new TF_Comprodu(owner); });
    shell::registerWindow(QStringLiteral("TF_Patrimonio"), [](QWidget* owner) { return new TF_Patrimonio(owner); });
    shell::registerWindow(QStringLiteral("TF_Funcionarios"), [](QWidget* owner) { return new TF_Funcionarios(owner); });
    shell::registerWindow(QStringLiteral("TF_Usuario"), [](QWidget* owner) { return new TF_Usuario(owner); });
    shell::registerWindow(QStringLiteral("TF_Produto"), [](QWidget* owner) { return new TF_Produto(owner); });
    shell::registerWindow(QStringLiteral("TF_Dolar"), [](QWidget* owner) { return new TF_Dolar(owner); });
    shell::registerWindow(QStringLiteral("TF_Euro"), [](QWidget* owner) { return new TF_Euro(owner); });
    shell::registerWindow(QStringLiteral("TF_Imagem"), [](QWidget* owner) { return new TF_Imagem(owner); });
    shell::registerWindow(QStringLiteral("TF_Catalogo"), [](QWidget* owner) { return new TF_Catalogo(owner); });
    shell::registerWindow(QStringLiteral("TF_Fornecedores"), [](QWidget* owner) { return new TF_Fornecedores(owner); });
    // The key follows the class name exactly, prefix included. TF_Fornecedores above is a separate
    // class with its own key, and swapping the two would still compile.
    shell::registerWindow(QStringLiteral("TfrmFornecedor"), [](QWidget* owner) { return new TfrmFornecedor(owner); });
}

} // namespace registers
