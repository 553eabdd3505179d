/*
 * Drives the messages window and the main window's poll through their widgets and checks what each
 * leaves in AGENDA_I. A test opens the messages window as some user, sends or clicks, then reads
 * the table with scalar(), so what was stored counts as much as what is shown. The poll is run by
 * calling Timer3Timer() directly, so no test waits for the clock. The session's current user is
 * shared state that openMessages() replaces on each call. An expected warning is queued on
 * scripted before the action that raises it, and verify() follows that action.
 */
#include "MainWindowFixture.h"

#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "shell/MessagePoll.h"
#include "shell/PasswordHash.h"
#include "shell/Session.h"
#include "shell/U_Agenda_IN.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

using namespace shelltest;

namespace {

// Builds the session record by hand, so a messages window can be opened without a login at the
// main window. All 140 positions of libera hold 'S', while master stays 'N'.
shell::LoggedUser user(const char* codigo, const char* nome) {
    shell::LoggedUser u;
    u.codigo = QString::fromUtf8(codigo);
    u.nome = QString::fromUtf8(nome);
    u.libera = QString(140, QLatin1Char('S'));
    u.master = QStringLiteral("N");
    return u;
}

} // namespace

class InternalMessages : public MainWindowFixture {
protected:
    // Each user has a different password because logIn() is given the password alone. Three users
    // let a test tell the sender, the addressee and an uninvolved third apart.
    InternalMessages() {
        addUser(QStringLiteral("00001"), QStringLiteral("ANA"), shell::hashPassword(QStringLiteral("ANA1")));
        addUser(QStringLiteral("00002"), QStringLiteral("BRUNO"), shell::hashPassword(QStringLiteral("BRUNO2")));
        addUser(QStringLiteral("00003"), QStringLiteral("CARLA"), shell::hashPassword(QStringLiteral("CARLA3")));
    }

    // The messages window of a user, shown as its opener shows it.
    std::unique_ptr<TF_Agenda_IN> openMessages(const char* codigo, const char* nome) {
        // Set before the window is built: the constructor takes no user, so the session is the way
        // the window learns whose messages it handles.
        shell::setCurrentUser(user(codigo, nome));
        auto w = std::make_unique<TF_Agenda_IN>();
        testsupport::activate(w.get());
        testsupport::settle();
        return w;
    }

    // "Incluir", the addressee typed and left, the text typed, "Enviar".
    void send(TF_Agenda_IN& w, const QString& to, const QString& text) {
        // An empty addressee skips the box altogether, which is how the "nobody chosen" case is
        // played.
        testsupport::click(w.BtIncluir());
        if (!to.isEmpty())
            testsupport::typeText(w.EdPara(), to);
        testsupport::typeText(w.MemoTexto(), text);   // leaves the addressee box
        testsupport::settle();
        testsupport::click(w.BtEnviar());
        testsupport::settle();
    }

    int messageCount() { return scalar(QStringLiteral("select count(*) from AGENDA_I")).toInt(); }

    // The main window's message button after one tick of the poll, for the user logged in there.
    bool pollShowsMessageButton(const QString& password) {
        TF_Abertura& w = openWindow();
        logIn(password);
        w.Timer3Timer();
        // isHidden() reports the button's own hidden flag, so the answer does not depend on the
        // main window being visible. It is read before closeWindow(), since the button is a child
        // of that window.
        const bool shown = !w.findChild<QToolButton*>(QStringLiteral("SpeedButton7"))->isHidden();
        closeWindow();
        return shown;
    }
};

TEST_F(InternalMessages, AMessageSentReachesItsAddresseesPollAtOnceAndNobodyElses) {
    auto w = openMessages("00001", "ANA");
    EXPECT_EQ(w->LbUsuario()->text(), QStringLiteral("ANA"));
    send(*w, QStringLiteral("00002"), QStringLiteral("Ligar para o cliente às 15h"));
    EXPECT_EQ(w->LbNomePara()->text(), QStringLiteral("BRUNO"));
    EXPECT_TRUE(w->BtIncluir()->isEnabled());
    EXPECT_FALSE(w->BtEnviar()->isEnabled());
    EXPECT_FALSE(w->EdPara()->isEnabled());

    // Committed with the window still open, as another workstation reads it.
    ASSERT_EQ(messageCount(), 1);
    // In SQL a null operand makes the whole || result null, so a missing code or name in any of
    // the four columns fails this one comparison.
    EXPECT_EQ(scalar(QStringLiteral("select ORIGEM || '|' || ORIGEM_NOM || '|' || DESTINO || '|' || DESTINO_NOM "
                                    "from AGENDA_I")).toString(),
              QStringLiteral("00001|ANA|00002|BRUNO"));
    EXPECT_EQ(scalar(QStringLiteral("select MENSAGEM from AGENDA_I")).toString(), QStringLiteral("Ligar para o cliente às 15h"));
    EXPECT_EQ(scalar(QStringLiteral("select DATA from AGENDA_I")).toDate(), QDate::currentDate());
    // Hours and minutes with the colon, such as 10:20, make five characters.
    EXPECT_EQ(scalar(QStringLiteral("select HORA from AGENDA_I")).toString().size(), 5);
    EXPECT_TRUE(scalar(QStringLiteral("select LIDO from AGENDA_I")).isNull());
    EXPECT_GT(scalar(QStringLiteral("select CODIGO from AGENDA_I")).toInt(), 0);

    // Drops the user that openMessages() put in the session, so the three polls below depend on
    // their own logins.
    shell::clearCurrentUser();
    EXPECT_TRUE(pollShowsMessageButton(QStringLiteral("BRUNO2")));
    EXPECT_FALSE(pollShowsMessageButton(QStringLiteral("CARLA3")));
    EXPECT_FALSE(pollShowsMessageButton(QStringLiteral("ANA1")));   // the sender
}

TEST_F(InternalMessages, SendingWithoutAnExistingAddresseeIsRefusedAndWritesNothing) {
    struct Case { const char* label; QString to; };
    const Case cases[] = {{"nobody chosen", QString()}, {"unknown code", QStringLiteral("00099")}};
    auto w = openMessages("00001", "ANA");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        scripted.messages().expectWarning(
            QStringLiteral("Escolha um usuário existente em \"Para:\" antes de enviar a mensagem."));
        send(*w, c.to, QStringLiteral("Para ninguém"));
        scripted.verify();
        // Checked in each round: a row written by the first refusal would already show here.
        EXPECT_EQ(messageCount(), 0);
        EXPECT_EQ(w->LbNomePara()->text(), QString());
        // Still being written: the text stays and the addressee can be corrected.
        EXPECT_TRUE(w->BtEnviar()->isEnabled());
        EXPECT_EQ(w->MemoTexto()->toPlainText(), QStringLiteral("Para ninguém"));
        EXPECT_EQ(w->ModoAgenda(), QStringLiteral("1"));
        w->close();
        // Each case ends with a fresh window, so neither the kept text nor the writing mode leaks
        // into the next one. The send after the loop uses the window opened by the last round.
        w = openMessages("00001", "ANA");
    }
    // Corrected, the same message goes.
    testsupport::click(w->BtIncluir());
    testsupport::typeText(w->EdPara(), QStringLiteral("00003"));
    testsupport::typeText(w->MemoTexto(), QStringLiteral("Agora sim"));
    testsupport::click(w->BtEnviar());
    EXPECT_EQ(messageCount(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select DESTINO_NOM from AGENDA_I")).toString(), QStringLiteral("CARLA"));
}

TEST_F(InternalMessages, ASendTheDatabaseRefusedLeavesNothingBehindAndTheNextSendStoresOneMessage) {
    // A message written by other means took the key the next send draws: that send is refused.
    exec(QStringLiteral("insert into AGENDA_I (CODIGO, ORIGEM, DESTINO, MENSAGEM) "
                        "values (gen_id(GEN_AGENDA_I_ID, 0) + 1, '00003', '00003', 'Importada')"));
    auto w = openMessages("00001", "ANA");
    scripted.messages().expectMessage(QStringLiteral("Houve erro na gravação!"));
    send(*w, QStringLiteral("00002"), QStringLiteral("Orçamento aprovado"));
    scripted.verify();
    EXPECT_EQ(w->ModoAgenda(), QStringLiteral("1"));   // still being written, the text kept
    // The refused row is no longer pending in the dataset although the window is still in writing
    // mode, so "Enviar" can be pressed again without "Incluir".
    EXPECT_FALSE(w->Qy_Agenda().isEditing());
    testsupport::click(w->BtEnviar());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from AGENDA_I where MENSAGEM = 'Orçamento aprovado'")).toInt(), 1);
    EXPECT_TRUE(w->ModoAgenda().isEmpty());
    // The imported row is from 00003 to 00003, so the list of 00001 holds just the message sent
    // here.
    EXPECT_EQ(w->Qy_Agenda().recordCount(), 1);
}

TEST_F(InternalMessages, TheUsersPanelPutsTheChosenUserInTheAddresseeBox) {
    auto w = openMessages("00001", "ANA");
    testsupport::click(w->BtIncluir());
    testsupport::click(w->BtUsuarios());
    ASSERT_FALSE(w->PanelUsuarios()->isHidden());
    // Stands for the user moving to a row of the panel; chooseUser() then takes the dataset's
    // current row.
    ASSERT_TRUE(w->Qy_Usuario().locate(QStringLiteral("CODIGO"), QStringLiteral("00003")));
    EXPECT_EQ(w->Qy_Usuario().fieldCount(), 2);   // codes and names only, never the passwords
    w->chooseUser();
    EXPECT_TRUE(w->PanelUsuarios()->isHidden());
    EXPECT_EQ(w->EdPara()->text(), QStringLiteral("00003"));
    EXPECT_EQ(w->LbNomePara()->text(), QStringLiteral("CARLA"));
}

TEST_F(InternalMessages, ClickingAReceivedMessageMarksItReadAndTheButtonGoesAtTheNextTick) {
    // One message received by ANA, one sent by her and one between others. LIDO is left out of all
    // three inserts, so they start unread.
    exec(QStringLiteral("insert into AGENDA_I (CODIGO, ORIGEM, ORIGEM_NOM, DESTINO, DESTINO_NOM, DATA, HORA, MENSAGEM) "
                        "values (1, '00002', 'BRUNO', '00001', 'ANA', '2026-01-05', '09:10', 'Recebida')"));
    exec(QStringLiteral("insert into AGENDA_I (CODIGO, ORIGEM, ORIGEM_NOM, DESTINO, DESTINO_NOM, DATA, HORA, MENSAGEM) "
                        "values (2, '00001', 'ANA', '00002', 'BRUNO', '2026-01-06', '10:20', 'Enviada')"));
    exec(QStringLiteral("insert into AGENDA_I (CODIGO, ORIGEM, ORIGEM_NOM, DESTINO, DESTINO_NOM, DATA, HORA, MENSAGEM) "
                        "values (3, '00002', 'BRUNO', '00003', 'CARLA', '2026-01-07', '11:30', 'De outros')"));

    TF_Abertura& main = openWindow();
    logIn(QStringLiteral("ANA1"));
    auto* button = main.findChild<QToolButton*>(QStringLiteral("SpeedButton7"));
    main.Timer3Timer();
    EXPECT_FALSE(button->isHidden());

    auto w = openMessages("00001", "ANA");
    // Sent and received together, oldest first, the newest shown.
    ASSERT_EQ(w->Qy_Agenda().rowCount(), 2);
    EXPECT_EQ(w->Qy_Agenda().fieldByName(QStringLiteral("CODIGO")).asInteger(), 2);
    EXPECT_EQ(w->MemoTexto()->toPlainText(), QStringLiteral("Enviada"));
    EXPECT_EQ(w->LbData()->text(), QStringLiteral("06/01/2026"));
    EXPECT_EQ(w->LbHora()->text(), QStringLiteral("10:20"));

    // One's own sent message is not marked.
    w->messageClicked();
    EXPECT_TRUE(scalar(QStringLiteral("select LIDO from AGENDA_I where CODIGO = 2")).isNull());

    // Moving with the keyboard shows without marking; the click marks, committed at once.
    w->Qy_Agenda().first();
    EXPECT_EQ(w->MemoTexto()->toPlainText(), QStringLiteral("Recebida"));
    EXPECT_TRUE(scalar(QStringLiteral("select LIDO from AGENDA_I where CODIGO = 1")).isNull());
    w->messageClicked();
    EXPECT_EQ(scalar(QStringLiteral("select LIDO from AGENDA_I where CODIGO = 1")).toString(), QStringLiteral("X"));

    // Messages 2 and 3 are still unread, but neither is addressed to 00001, so they do not keep
    // the button up.
    main.Timer3Timer();
    EXPECT_TRUE(button->isHidden());
}

TEST_F(InternalMessages, ThePollWithTheDatabaseGoneSaysSoOnceNotEverySecond) {
    TF_Abertura& w = openWindow();
    logIn(QStringLiteral("ANA1"));
    // One tick with the database present, so the failure below comes to a poll that was already
    // working.
    w.Timer3Timer();

    // Every attachment but the one that cuts them, as when the server goes away.
    exec(QStringLiteral("delete from MON$ATTACHMENTS where MON$ATTACHMENT_ID <> CURRENT_CONNECTION"));
    scripted.messages().expectWarning(shell::kMessagesUnreachable);
    // One warning is queued for five ticks.
    for (int tick = 0; tick < 5; ++tick)
        w.Timer3Timer();
    scripted.verify();
    // The silence must not come from stopping the timer.
    EXPECT_TRUE(w.Timer3()->isActive());

    // The cut was told once; the closing attaches again and says nothing more.
    closeWindow();
    scripted.verify();
}
