// Program start: one running copy per user, then the data module, which reads the configuration
// files (each beside the program when it is there, otherwise the account's own) and connects, then
// the main window, until it closes.

#include "app/AllWindows.h"
#include "platform/ui/Messages.h"
#include "shell/QtTranslations.h"
#include "shell/SingleInstance.h"
#include "shell/TerminationSignals.h"
#include "shell/U_Abertura.h"
#include "shell/U_DM.h"
#include "shell/WorkstationSettings.h"

#include <QApplication>

#include <memory>

int main(int argc, char** argv) {
    // A polite stop (SIGTERM, SIGINT) ends every event loop, modal ones included; the main window
    // then closes as "Sair" would, without questions.
    shell::TerminationSignals::blockInEveryThread();
    QApplication app(argc, argv);
    // The program's name: the guard's, and what a title bar shows for a window whose caption is
    // empty (the plain messages), instead of the file's name.
    const QString programName = QStringLiteral("Tarvo_Dep");
    QCoreApplication::setApplicationName(programName);
    // File dialogs and standard buttons speak the shop's language.
    shell::installQtTranslations(app);
    // Plain messages carry the application's title as caption: empty.
    ui::Messages::setApplicationTitle(QString());
    shell::TerminationSignals stopSignals;

    QObject::connect(&stopSignals, &shell::TerminationSignals::requested, &app, [] { QCoreApplication::exit(0); });

    shell::SingleInstance guard(programName);
    if (!guard.start())
        return 0;

    // Every subsystem's windows join the window registry the main menu opens them from.
    program::registerAllWindows();

    // "--criar-banco=PATH": the embedded database PATH is made from the schema when CONFIG.INI names
    // it and it is not there (scripts/run's first start on its own file). Without it a database
    // that is not there is reported, never made.
    QString databaseToCreate;
    const QString createOption = QStringLiteral("--criar-banco=");
    for (const QString& argument : QCoreApplication::arguments())
        if (argument.startsWith(createOption))
            databaseToCreate = argument.mid(createOption.size());

    auto dm = std::make_unique<TDM>(shell::programFolder(), databaseToCreate);
    setDM(dm.get());
    auto window = std::make_unique<TF_Abertura>();
    setF_Abertura(window.get());
    QObject::connect(&guard, &shell::SingleInstance::activationRequested, window.get(), &TF_Abertura::bringToFront);
    QObject::connect(window.get(), &TF_Abertura::closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    window->showMaximized();
    // A stop that arrived while connecting (in a dialog's own loop) is not lost to a new loop.
    if (!stopSignals.received())
        app.exec();
    if (stopSignals.received())
        window->closeWithoutQuestions();

    setF_Abertura(nullptr);
    window.reset();
    setDM(nullptr);
    dm.reset();
    return 0;
}
