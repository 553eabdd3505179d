/*
 * Checks that the window registry builds the real administration windows, and that Qt's own texts
 * come out in Portuguese. One table drives the window test: registerWindows() is called, then each
 * class name in the table is turned into a window and compared with its row. The fixture's
 * destructor goes through the same table to undo the registrations.
 */
#include "MainWindowFixture.h"

#include "shell/QtTranslations.h"
#include "shell/ShellWindows.h"
#include "shell/WindowRegistry.h"

#include <QDialog>

#include <memory>

using namespace shelltest;

namespace {

// The columns are the class name used as registry key, the object name and the window title. A
// window added here is both checked and unregistered.
const char* const kBuilt[][3] = {
    {"TF_Agenda_IN", "F_Agenda_IN", "Agenda Interna"},
    {"TF_Parametro", "F_Parametro", "Parametros do Sistema"},
    {"TF_Textoorc", "F_Textoorc", "Edição de Textos"},
    {"TF_Empresa", "F_Empresa", "Manutenção de Dados da Empresa"},
    {"TfrmLogin", "frmLogin", "Acesso ao Sistema"},
    {"TfrmConfig", "frmConfig", "Configuração do Sistema"},
};

class ShellWindows : public MainWindowFixture {
protected:
    // Registrations outlive the fixture object, so each is replaced by an empty one; otherwise
    // later tests in the same process would still get these windows.
    ~ShellWindows() override {
        for (const auto& w : kBuilt)
            shell::registerWindow(QString::fromUtf8(w[0]), {});
    }
};

} // namespace

TEST_F(ShellWindows, TheBuiltAdministrationWindowsReplaceTheirStandIns) {
    shell::registerWindows();
    for (const auto& w : kBuilt) {
        SCOPED_TRACE(w[0]);
        // Created without a parent, so the unique_ptr is the sole owner and deletes the window at
        // the end of each round.
        std::unique_ptr<QDialog> window(shell::createWindow(QString::fromUtf8(w[0]), nullptr));
        // The meta-object reports the class actually built, so another dialog registered under
        // this name would not pass.
        EXPECT_EQ(QString::fromUtf8(window->metaObject()->className()), QString::fromUtf8(w[0]));
        EXPECT_EQ(window->objectName(), QString::fromUtf8(w[1]));
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(w[2]));
    }
}

TEST(QtTranslations, FileDialogsAndStandardButtonsSpeakPortuguese) {
    // Fatal, because without the translators translate() returns the English source text.
    ASSERT_TRUE(shell::installQtTranslations(*QCoreApplication::instance()));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Save As"), QStringLiteral("Salvar como"));
}
