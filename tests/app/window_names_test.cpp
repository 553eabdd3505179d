// Every window a menu entry, a toolbar button, a pop-up menu or a button opens by its class name is
// known to the program (a name nobody registered stops the user with an error instead of a window),
// and what the main window opens is built.

#include "app/AllWindows.h"
#include "shell/MainMenu.h"
#include "shell/Session.h"
#include "shell/WindowRegistry.h"
#include "shell/U_DM.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"

#include <QDialog>
#include <QSet>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The names windows ask for themselves, beside the main menu's and toolbar's.
const char* const kOpenedByWindows[] = {
    "TF_Bpagar01", "TF_Bpagar",                           // the payables list: double click, pop-up menu
    "TF_Altlanc", "TF_Disponibilidade", "TF_Extcon",       // the settlement windows' pop-up menu
    "TF_Textoorc",                                         // the parameters window
    "TF_Agenda_IN",                                        // the messages button and the message poll
    "TF_Ordprod", "TF_Vendas_rm", "TF_Excluped_rm",        // the production order by the parameters
    "TfrmLogin",                                           // the support mode button
    "TF_Corrigeos", "TF_Correcao_os", "TF_Prunit", "TF_Cortabdes", "TF_Codchapa",   // the SQL window
    "TF_Entrad", "TF_Entra",                               // the purchase windows
    "TF_Recibos",                                          // the receiving window
    "TF_Pescliven", "TF_Consped", "TF_Pespro", "TF_Sitfin",          // the product order window
    "TF_Pesclivend", "TF_Sitfind", "TF_Conspedd",                    // the slab order window
    "TF_Clientes", "TF_Pescliven1", "TF_Pestroca",                   // both order windows
    "TF_Agencol",                                          // the production order window
};

// The windows the main menu and the toolbar open, with no window of the system under them.
QSet<QString> namesOfTheMainWindow() {
    QSet<QString> names;
    for (const auto* entries : {&shell::mainMenuEntries(), &shell::toolbarEntries()})
        for (const shell::MainMenuEntry& e : *entries)
            if (*e.window)
                names.insert(QString::fromLatin1(e.window));
    return names;
}

class WindowNames : public ::testing::Test {
protected:
    WindowNames() {
        dm = std::make_unique<TDM>(t.path(), testsupport::testConnectOptions());
        setDM(dm.get());
        shell::setCurrentUser({QStringLiteral("00001"), QStringLiteral("ADMIN"), QString(140, QLatin1Char('S')),
                               QStringLiteral("S")});
    }
    ~WindowNames() override {
        shell::clearCurrentUser();
        setDM(nullptr);
    }

    testsupport::ScriptedUi scripted;
    testsupport::TestDatabase t;
    std::unique_ptr<TDM> dm;
};

} // namespace

TEST_F(WindowNames, EveryNameAskedForIsKnownAndTheMainWindowsOpenBuilt) {
    program::registerAllWindows();
    // Known: a name the registry does not hold stops the user with an error instead of a window.
    QSet<QString> names = namesOfTheMainWindow();
    for (const char* name : kOpenedByWindows)
        names.insert(QString::fromLatin1(name));
    for (const QString& name : names)
        EXPECT_NE(shell::findWindow(name), nullptr) << name.toStdString() << ": a name the program does not know";

    // Built: what the main window opens is the window itself, not its stand-in. (The windows other
    // windows open are built from their owner, and their own tests open them so.)
    for (const QString& name : namesOfTheMainWindow()) {
        SCOPED_TRACE(name.toStdString());
        const shell::WindowInfo* info = shell::findWindow(name);
        if (!info)
            continue;
        std::unique_ptr<QDialog> window(shell::createWindow(name, nullptr));
        EXPECT_EQ(QString::fromLatin1(window->metaObject()->className()), name) << "a stand-in";
        EXPECT_EQ(window->objectName(), QString::fromLatin1(info->formVariable));
    }
}
