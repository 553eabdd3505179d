#include "RegisterFixture.h"

#include "registers/RegisterWindows.h"
#include "registers/RegisterFrame.h"
#include "registers/U_Clientes.h"
#include "shell/WindowRegistry.h"

#include <memory>

using namespace registerstest;

namespace {

class RegisterWindows : public RegisterFixture {
protected:
    ~RegisterWindows() override { shell::registerWindow(QStringLiteral("TF_Clientes"), {}); }
};

} // namespace

TEST_F(RegisterWindows, TheMainWindowOpensTheBuiltCustomerRegister) {
    std::unique_ptr<QDialog> before(shell::createWindow(QStringLiteral("TF_Clientes"), nullptr));
    EXPECT_EQ(dynamic_cast<TF_Clientes*>(before.get()), nullptr);   // a stand-in until registered
    before.reset();

    registers::registerWindows();
    std::unique_ptr<QDialog> window(shell::createWindow(QStringLiteral("TF_Clientes"), nullptr));
    ASSERT_NE(dynamic_cast<TF_Clientes*>(window.get()), nullptr);
    EXPECT_EQ(window->objectName(), QStringLiteral("F_Clientes"));
    EXPECT_EQ(shell::windowClassName(*window), QStringLiteral("TF_Clientes"));
}

TEST_F(RegisterWindows, TheMainWindowOpensTheProductWindows) {
    registers::registerWindows();
    const struct {
        const char* className;
        const char* formVariable;
    } windows[] = {{"TF_Produto", "F_Produto"}, {"TF_Imagem", "F_Imagem"}, {"TF_Catalogo", "F_Catalogo"},
                   {"TF_Dolar", "F_Dolar"},     {"TF_Euro", "F_Euro"},
                   {"TF_Relcli", "F_Relcli"},   {"TF_Relfor", "F_Relfor"},
                   {"TF_Relarquiteto", "F_Relarquiteto"}, {"TF_Relcont", "F_Relcont"},
                   {"TF_Mdireta1", "F_Mdireta1"}};
    for (const auto& w : windows) {
        const QString className = QString::fromLatin1(w.className);
        std::unique_ptr<QDialog> window(shell::createWindow(className, nullptr));
        ASSERT_NE(window, nullptr) << w.className;
        EXPECT_EQ(window->objectName(), QString::fromLatin1(w.formVariable));
        EXPECT_EQ(shell::windowClassName(*window), className);
        EXPECT_EQ(window->metaObject()->className(), className.toStdString()) << "a stand-in";
        window.reset();
        shell::registerWindow(className, {});
    }
}

TEST_F(RegisterWindows, TheMainWindowOpensTheBuiltPersonAndDescriptionRegisters) {
    registers::registerWindows();
    struct Window { const char* className; const char* objectName; };
    const Window windows[] = {
        {"TF_Funcionarios", "F_Funcionarios"},
        {"TF_Arquiteto", "F_Arquiteto"},
        {"TF_Contatos", "F_Contatos"},
        {"TF_Grupos", "F_Grupos"},
        {"TF_Servico", "F_Servico"},
        {"TF_Ambientes", "F_Ambientes"},
        {"TF_Marcas", "F_Marcas"},
        {"TF_Pedreiro", "F_Pedreiro"},
        {"TF_Comprodu", "F_Comprodu"},
        {"TF_Patrimonio", "F_Patrimonio"},
    };
    for (const Window& w : windows) {
        const QString className = QString::fromLatin1(w.className);
        std::unique_ptr<QDialog> window(shell::createWindow(className, nullptr));
        ASSERT_NE(window, nullptr) << w.className;
        // These windows have RegisterFrame as a common base, so one cast serves for the whole
        // table.
        EXPECT_NE(dynamic_cast<registers::RegisterFrame*>(window.get()), nullptr) << w.className;
        EXPECT_EQ(window->objectName(), QString::fromLatin1(w.objectName));
        window.reset();
        shell::registerWindow(className, {});
    }
}
