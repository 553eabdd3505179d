#include "registers/RegisterWindows.h"

#include "registers/U_Clientes.h"
#include "registers/U_Dolar.h"
#include "registers/U_Catalogo.h"
#include "registers/U_Imagem.h"
#include "registers/U_Produto.h"
#include "registers/U_Usuario.h"
#include "shell/StandInWindows.h"

namespace registers {

void registerWindows() {
    shell::registerWindow(QStringLiteral("TF_Clientes"), [](QWidget* owner) { return new TF_Clientes(owner); });
    shell::registerWindow(QStringLiteral("TF_Usuario"), [](QWidget* owner) { return new TF_Usuario(owner); });
    shell::registerWindow(QStringLiteral("TF_Produto"), [](QWidget* owner) { return new TF_Produto(owner); });
    shell::registerWindow(QStringLiteral("TF_Dolar"), [](QWidget* owner) { return new TF_Dolar(owner); });
    shell::registerWindow(QStringLiteral("TF_Euro"), [](QWidget* owner) { return new TF_Euro(owner); });
    shell::registerWindow(QStringLiteral("TF_Imagem"), [](QWidget* owner) { return new TF_Imagem(owner); });
    shell::registerWindow(QStringLiteral("TF_Catalogo"), [](QWidget* owner) { return new TF_Catalogo(owner); });
}

} // namespace registers
