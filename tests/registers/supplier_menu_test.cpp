// The supplier list window as the main menu opens it: right 25 tested first, one window at a time.

#include "shell/MainWindowFixture.h"

#include "registers/RegisterWindows.h"
#include "registers/untFornecedor.h"
#include "shell/WindowRegistry.h"
#include "shell/WorkstationSettings.h"

#include <QAction>
#include <QTemporaryDir>

#include "support/QStringPrinter.h"

using namespace testsupport;

namespace {

// The path through the menus, its parts divided by a bar; the last part keeps the & that marks its
// shortcut letter.
const QString kEntry = QStringLiteral("Cadastros|Cadastros Pessoais|&Fornecedores");

class SupplierMenu : public shelltest::MainWindowFixture {
protected:
    // The temporary folder is set before the main window is opened, which happens later in
    // logInWith.
    SupplierMenu() {
        shell::setProgramFolder(settingsFolder.path());
        registers::registerWindows();
    }
    // The main window is closed while its factories and its folder are still in place; then the
    // entries are emptied, so that later tests do not find them registered.
    ~SupplierMenu() override {
        closeWindow();
        for (const char* name : {"TF_Clientes", "TF_Usuario", "TF_Fornecedores", "TfrmFornecedor"})
            shell::registerWindow(QString::fromLatin1(name), {});
        shell::setProgramFolder(QString());
    }
    // libera holds one letter per right, S for granted and N for refused.
    void logInWith(const QString& libera) {
        addUser(QStringLiteral("00002"), QStringLiteral("BETO"), QStringLiteral("123"), libera);
        openWindow();
        logIn(QStringLiteral("123"));
    }
    QTemporaryDir settingsFolder;
};

} // namespace

TEST_F(SupplierMenu, TheVisibleEntryOpensTheSupplierList) {
    logInWith(QString(140, QLatin1Char('S')));
    scripted.modal().expect(QStringLiteral("frmFornecedor"), [](QDialog& d) {
        EXPECT_NE(dynamic_cast<TfrmFornecedor*>(&d), nullptr);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Cadastro de Fornecedores"));
    });
    window->entry(kEntry)->trigger();
    settle();
    // Fails the test if the announced window never opened, in which case the checks inside the
    // action would not have run.
    scripted.verify();
}

TEST_F(SupplierMenu, WithoutRight25TheEntryIsRefused) {
    QString libera(140, QLatin1Char('S'));
    // Rights are counted from 1 and the characters from 0, so right 25 is at index 24.
    libera[24] = QLatin1Char('N');
    logInWith(libera);
    scripted.messages().expectWarning(QStringLiteral("Usuário Não Autorizado, Acesso Negado..."));
    window->entry(kEntry)->trigger();
    settle();
    scripted.verify();
    EXPECT_TRUE(scripted.modal().opened().isEmpty());
}
