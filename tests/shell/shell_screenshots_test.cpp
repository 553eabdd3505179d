/*
 * Opens two windows filled with sample data and saves what they draw as PNG files, for a person to
 * look at. The tests check only that each picture could be saved, not what it shows. Both skip
 * themselves when no target folder is set. Otherwise each one stores its data and logs a user in
 * before building the window, and lets pending events finish before each grab.
 */
#include "MainWindowFixture.h"

#include "platform/db/Query.h"
#include "shell/Session.h"
#include "shell/U_Agenda_IN.h"
#include "shell/U_Parametro.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

using namespace shelltest;

// Pictures of the parameters window's pages and of the messages window, to look at. Written only
// when TARVO_SCREENSHOT_DIR names a folder.
class ShellScreenshots : public MainWindowFixture {
protected:
    // Read anew for each test, as GoogleTest builds a new fixture object every time; an unset
    // variable gives an empty string.
    QString dir = qEnvironmentVariable("TARVO_SCREENSHOT_DIR");

    // Makes a user with every one of the 140 permission positions set to S the current user. The
    // user is set directly, without the login window or a database row.
    void logInAs(const char* codigo, const char* nome) {
        shell::LoggedUser u;
        u.codigo = QString::fromUtf8(codigo);
        u.nome = QString::fromUtf8(nome);
        u.libera = QString(140, QLatin1Char('S'));
        u.master = QStringLiteral("S");
        shell::setCurrentUser(u);
    }
};

TEST_F(ShellScreenshots, ParametersPages) {
    if (dir.isEmpty())
        GTEST_SKIP() << "TARVO_SCREENSHOT_DIR not set";
    // Creates the folder with any missing parents; when it already exists this does nothing.
    QDir().mkpath(dir);
    // An update changes nothing when the table is empty, so this relies on a PARAM row already
    // being there. It runs before the window is built.
    exec(QStringLiteral("update PARAM set LIMITE_C1 = 5, REDUTOR_1 = 10, LIMITE_C2 = 10, REDUTOR_2 = 20, LIMIRT = 3, "
                        "DIAS_ENTREGA = 15, IPI = 10, C_JUROS = '1', JUROS = 0.033, PEDIDO = '1', ROMANEIO = '1', "
                        "N_DIAS_LIM = 3, ANOI = 2019, ANOF = 2026, FRASE = 'Obrigado pela preferência', "
                        "CONTROLE = 'VFFVFFVFVFFFVFFFFVFFFFFFVFFFFFFFFFVFFFFFFF'"));
    logInAs("00001", "ANA");
    TF_Parametro w;
    testsupport::activate(&w);
    testsupport::settle();
    for (int page = 0; page < w.pages()->count(); ++page) {
        // Only the current page of a tab widget is visible, so each one is brought forward and
        // given time to lay itself out before the grab.
        w.pages()->setCurrentIndex(page);
        testsupport::settle();
        // Pages count from 0 and file names from 1, so page 0 becomes parameters-page-1.png. A
        // failed save does not stop the remaining pages.
        EXPECT_TRUE(w.grab().save(dir + QStringLiteral("/parameters-page-%1.png").arg(page + 1)));
    }
}

TEST_F(ShellScreenshots, InternalMessages) {
    if (dir.isEmpty())
        GTEST_SKIP() << "TARVO_SCREENSHOT_DIR not set";
    QDir().mkpath(dir);
    addUser(QStringLiteral("00001"), QStringLiteral("ANA"), QStringLiteral("X1"));
    addUser(QStringLiteral("00002"), QStringLiteral("BRUNO"), QStringLiteral("X2"));
    addUser(QStringLiteral("00003"), QStringLiteral("CARLA"), QStringLiteral("X3"));
    // Two of the three messages are addressed to ANA and one is sent by her. This first one alone
    // has LIDO filled, so the picture can show both states.
    exec(QStringLiteral("insert into AGENDA_I (CODIGO, ORIGEM, ORIGEM_NOM, DESTINO, DESTINO_NOM, DATA, HORA, MENSAGEM, LIDO) "
                        "values (1, '00002', 'BRUNO', '00001', 'ANA', '2026-12-10', '09:10', "
                        "'O cliente da obra da Rua das Pedras pediu para remarcar a medição.', 'X')"));
    exec(QStringLiteral("insert into AGENDA_I (CODIGO, ORIGEM, ORIGEM_NOM, DESTINO, DESTINO_NOM, DATA, HORA, MENSAGEM) "
                        "values (2, '00001', 'ANA', '00003', 'CARLA', '2026-12-11', '14:25', 'Chapas de granito chegaram.')"));
    exec(QStringLiteral("insert into AGENDA_I (CODIGO, ORIGEM, ORIGEM_NOM, DESTINO, DESTINO_NOM, DATA, HORA, MENSAGEM) "
                        "values (3, '00003', 'CARLA', '00001', 'ANA', '2026-12-12', '08:02', 'Pode conferir o orçamento 1520?')"));
    logInAs("00001", "ANA");
    TF_Agenda_IN w;
    testsupport::activate(&w);
    testsupport::settle();
    EXPECT_TRUE(w.grab().save(dir + QStringLiteral("/internal-messages.png")));
    // The second picture needs both clicks in this order: a new message is started, then the list
    // of users is opened from it.
    testsupport::click(w.BtIncluir());
    testsupport::click(w.BtUsuarios());
    testsupport::settle();
    EXPECT_TRUE(w.grab().save(dir + QStringLiteral("/internal-messages-users.png")));
}
