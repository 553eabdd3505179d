/*
 * Drives the main window, TF_Abertura, through start-up, login and close, and checks both what its
 * widgets show and what it leaves in the database. A typical test adds users, opens the window,
 * scripts the message it expects and then logs in, in that order, because the window reads its
 * settings while opening and a message must be expected before it appears. The results are read
 * back by separate SQL queries, so mostly committed work is seen. Tests that open several windows
 * in a loop close one before opening the next, which also releases the in-use mark that would
 * otherwise bring up a warning.
 */
#include "MainWindowFixture.h"
#include "support/AccountFolder.h"
#include "support/FirstValue.h"

#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/WallClock.h"
#include "shell/PasswordHash.h"
#include "shell/Session.h"
#include "shell/WorkstationSettings.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>

using namespace shelltest;
using Button = ui::Button;

namespace {

const QString kAllRights(140, QLatin1Char('S'));
// Narrow literals holding UTF-8, so the loops convert them with fromUtf8. Reading "Rotina Diária"
// as Latin-1 would give a caption that matches no menu.
const char* const kLoginMenus[] = {"Cadastros", "Rotina Diária", "Relatórios", "Financeiro", "Utilitários"};
// The ampersands belong to the lookup key: entry() is given the caption as written here, mnemonic
// mark included.
const char* const kEntryButtons[] = {"&Vendas Produtos", "&Vendas Chapas", "&Entrega", "&Produtos",
                                     "&Clientes",        "&Arquitetos",    "&Contatos"};

// An action has no focus and cannot be clicked, so tests that need either ask the toolbar for the
// widget it built for that action.
QWidget* toolbarButton(TF_Abertura& w, const QString& caption) {
    return w.findChild<QToolBar*>()->widgetForAction(w.entry(QStringLiteral("Toolbar|") + caption));
}

} // namespace

// Adds nothing to the fixture; it only gives the plain tests a suite name of their own, apart from
// the parameterized Login suite.
class MainWindow : public MainWindowFixture {};

TEST_F(MainWindow, StartsUnderTheDateAndTimePanelWithOnlySistemaAndSairAtWork) {
    TF_Abertura& w = openWindow();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Sistema Tarvo Depósito v1.11.003 - 03/10/2023"));
    // The window starts with the date panel up and the password box hidden. The end of this test
    // shows the two swapping once the date and time are confirmed.
    auto* panel2 = w.findChild<QWidget*>(QStringLiteral("Panel2"));
    auto* edit2 = w.findChild<QLineEdit*>(QStringLiteral("Edit2"));
    EXPECT_TRUE(panel2->isVisible());
    EXPECT_FALSE(edit2->isVisible());
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("LabelData"))->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    // Only the shape of the time is checked, since the clock moves on between the label's update
    // and this line.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"))
                    .match(w.findChild<QLabel*>(QStringLiteral("LabelHora"))->text()).hasMatch());

    for (const char* menu : kLoginMenus)
        EXPECT_FALSE(topMenuEnabled(QString::fromUtf8(menu))) << menu;
    EXPECT_FALSE(topMenuEnabled(QStringLiteral("Cadastro de Usuários")));
    EXPECT_FALSE(w.topMenu(QStringLiteral("Manutenção do Sistema"))->menuAction()->isVisible());
    EXPECT_TRUE(topMenuEnabled(QStringLiteral("&Sistema")));
    EXPECT_TRUE(w.entry(QStringLiteral("Sair"))->isEnabled());
    for (const char* button : kEntryButtons)
        EXPECT_FALSE(w.entry(QStringLiteral("Toolbar|") + QString::fromUtf8(button))->isEnabled()) << button;
    EXPECT_FALSE(w.entry(QStringLiteral("Toolbar|Mensagem"))->isEnabled());
    EXPECT_TRUE(w.entry(QStringLiteral("Toolbar|&Sair"))->isEnabled());
    EXPECT_TRUE(w.entry(QStringLiteral("Toolbar|Modo Suporte"))->isEnabled());
    EXPECT_EQ(w.entry(QStringLiteral("Toolbar|Modo Suporte"))->toolTip(), QStringLiteral("Acesso Modo Suporte"));
    EXPECT_FALSE(w.Timer1()->isActive());

    confirmDateAndTime();
    EXPECT_FALSE(panel2->isVisible());
    EXPECT_TRUE(edit2->isVisible());
    // The password box must take the focus by itself: the login tests type without clicking into
    // it first.
    EXPECT_EQ(QApplication::focusWidget(), edit2);
    EXPECT_EQ(edit2->echoMode(), QLineEdit::Password);
}

// ---------------------------------------------------------------- the login

struct LoginCase {
    // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
    // or underscores only, as GoogleTest demands.
    const char* label;
    QString typed;
    QString user;            // CODIGO logged in; empty when nobody is
    // True when the typed text is the service code. That opens the user administration but logs
    // nobody in, so user stays empty in the same case.
    bool serviceCode;
    QString message;         // shown by the attempt
};

// Runs one test body over a table of typed passwords, so that success, refusal and the service
// code are all held to the same list of checks.
class Login : public MainWindowFixture, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(Login, OpensWhatTheTypedPasswordAllows) {
    const LoginCase& c = GetParam();
    // Both hashes are taken from upper-case text while the first case types in lower case, so the
    // case of the typed letters must not matter for a match.
    addUser(QStringLiteral("00001"), QStringLiteral("ANA"), shell::hashPassword(QStringLiteral("ANA123")));
    addUser(QStringLiteral("00002"), QStringLiteral("BETO"), shell::hashPassword(QStringLiteral("BETO99")), kAllRights,
            QStringLiteral("S"));
    TF_Abertura& w = openWindow();
    // The expectation has to be in place before logIn, which is when the message comes up. With
    // nothing expected, verify() below also stands for "no message".
    if (!c.message.isEmpty())
        scripted.messages().expectMessage(c.message);
    logIn(c.typed);
    scripted.verify();

    const bool loggedIn = !c.user.isEmpty();
    // The administrator is the row added above with "S" as its fifth argument. The other user
    // relies on the default of that argument.
    const bool administrator = c.user == QStringLiteral("00002");
    EXPECT_EQ(w.isLoggedIn(), loggedIn);
    // Also covers the refused attempts: c.user is then empty, and the session must hold no user
    // code either.
    EXPECT_EQ(shell::currentUser().codigo, c.user);
    for (const char* menu : kLoginMenus)
        EXPECT_EQ(topMenuEnabled(QString::fromUtf8(menu)), loggedIn) << menu;
    // The one menu that does not follow loggedIn alone. The plain user gives false, the
    // administrator true, and the service code true although nobody is logged in.
    EXPECT_EQ(topMenuEnabled(QStringLiteral("Cadastro de Usuários")), administrator || c.serviceCode);
    EXPECT_FALSE(w.topMenu(QStringLiteral("Manutenção do Sistema"))->menuAction()->isVisible());
    // Hidden even from the administrator, whose rights string is "S" throughout, so no right
    // granted at login is enough to bring this entry up.
    EXPECT_FALSE(reachable(QStringLiteral("Relatórios|Relatório de Entrada (Contábil)")));
    for (const char* button : kEntryButtons)
        EXPECT_EQ(w.entry(QStringLiteral("Toolbar|") + QString::fromUtf8(button))->isEnabled(), loggedIn) << button;
    EXPECT_EQ(w.entry(QStringLiteral("Toolbar|Mensagem"))->isEnabled(), loggedIn);
    // The password panel stays only after a refusal. A wrong password gives true && true, so it is
    // visible; the service code gives true && false, so it goes away although there is no user.
    EXPECT_EQ(w.findChild<QWidget*>(QStringLiteral("Panel4"))->isVisible(), !loggedIn && !c.serviceCode);
    EXPECT_EQ(w.Timer1()->isActive(), loggedIn);
    EXPECT_EQ(w.Timer3()->isActive(), loggedIn);

    // Only a login writes: the access-log row and the in-use mark.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from QUEGAL")).toInt(), loggedIn ? 1 : 0);
    // Counts marks over the whole table, so a login that marked both users would fail here. The
    // check that follows then makes sure the single mark sits on the right row.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from USUARIOS where ALIAS_REMOTO = '2'")).toInt(), loggedIn ? 1 : 0);
    if (loggedIn) {
        EXPECT_EQ(scalar(QStringLiteral("select ALIAS_REMOTO from USUARIOS where CODIGO = :P1"), {c.user}).toString(),
                  QStringLiteral("2"));
        // The user query must be left on the row of the user who logged in, not merely on some row
        // with a matching password.
        EXPECT_EQ(w.Qy_Usuario().fieldByName(QStringLiteral("CODIGO")).asString(), c.user);
    }
    if (c.serviceCode) {
        EXPECT_EQ(w.Qy_Usuario().recNo(), 1);   // still on the first row
    }
}

// The empty field is expected to give the same message as a wrong password; it is not passed over
// in silence. The lambda at the end names the tests after their labels.
INSTANTIATE_TEST_SUITE_P(
    MainWindow, Login,
    ::testing::Values(
        LoginCase{"plainUserTypingInLowerCase", QStringLiteral("ana123"), QStringLiteral("00001"), false, {}},
        LoginCase{"administrator", QStringLiteral("BETO99"), QStringLiteral("00002"), false, {}},
        LoginCase{"wrongPassword", QStringLiteral("ANA124"), {}, false, QStringLiteral("Usuario não localizado")},
        LoginCase{"emptyField", QString(), {}, false, QStringLiteral("Usuario não localizado")},
        LoginCase{"serviceAccessCode", QStringLiteral("KX4629"), {}, true, {}}),
    [](const ::testing::TestParamInfo<LoginCase>& info) { return std::string(info.param.label); });

TEST_F(MainWindow, AFailedLoginLetsTheUserTryAgain) {
    addUser(QStringLiteral("00001"), QStringLiteral("ANA"), shell::hashPassword(QStringLiteral("ANA123")));
    TF_Abertura& w = openWindow();
    // Scripted once for two attempts: the first, one character short, uses it up, and the second
    // must bring no message.
    scripted.messages().expectMessage(QStringLiteral("Usuario não localizado"));
    logIn(QStringLiteral("ANA12"));
    auto* edit2 = w.findChild<QLineEdit*>(QStringLiteral("Edit2"));
    testsupport::typeText(edit2, QStringLiteral("ANA123"));   // the failed text is selected: typing replaces it
    testsupport::pressKey(edit2, Qt::Key_Return);
    EXPECT_TRUE(w.isLoggedIn());
}

// Before the login the toolbar's entries are not enabled: their letters neither answer nor leave
// the password box, so no login runs, whatever was typed; Enter logs in afterwards.
TEST_F(MainWindow, TheLetterOfAnEntryNotEnabledYetLeavesThePasswordAsTypedAndRunsNoLogin) {
    addUser(QStringLiteral("00001"), QStringLiteral("ANA"), shell::hashPassword(QStringLiteral("ANA123")));
    TF_Abertura& w = openWindow();
    confirmDateAndTime();
    auto* edit2 = w.findChild<QLineEdit*>(QStringLiteral("Edit2"));
    // The order counts. The box keeps the text of the last round, and the Enter after the loop
    // logs in with it, so the last entry has to hold the complete, correct password.
    const struct {
        const char* typed;
        char letter;   // "&Vendas Produtos", "&Produtos"
    } cases[] = {{"ANA12", 'v'}, {"ANA123", 'p'}, {"ANA123", 'v'}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.typed << " Alt+" << c.letter);
        // The refused letter leaves the previous round's text in place, so it has to be cleared or
        // the next password would be added to it.
        edit2->clear();
        typePassword(QString::fromLatin1(c.typed));
        testsupport::pressAltLetter(edit2, QLatin1Char(c.letter));
        scripted.verify();   // no "Usuario não localizado"
        EXPECT_EQ(QApplication::focusWidget(), edit2);
        EXPECT_EQ(edit2->text(), QString::fromLatin1(c.typed));
        EXPECT_FALSE(w.isLoggedIn());
        // Also zero in the rounds where the typed password is right, which shows that the login
        // was not run at all, rather than run and refused.
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from QUEGAL")).toInt(), 0);
    }
    testsupport::pressKey(edit2, Qt::Key_Return);
    EXPECT_TRUE(w.isLoggedIn());
}

TEST_F(MainWindow, LeavingThePasswordFieldLogsInAsEnterDoes) {
    addUser(QStringLiteral("00001"), QStringLiteral("ANA"), shell::hashPassword(QStringLiteral("ANA123")));
    TF_Abertura& w = openWindow();
    confirmDateAndTime();
    typePassword(QStringLiteral("ANA123"));
    // Takes the focus away without giving it to another widget, so it is the loss of focus itself
    // that triggers the login, not a click or a key.
    w.findChild<QLineEdit*>(QStringLiteral("Edit2"))->clearFocus();
    testsupport::settle();
    EXPECT_TRUE(w.isLoggedIn());
    // One row, not two: leaving the field and hiding it afterwards must not run the login a second
    // time.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from QUEGAL")).toInt(), 1);
}

TEST_F(MainWindow, AClearPasswordFromBeforeLogsInAndIsStoredAsItsHash) {
    // The password is stored as plain text here, unlike in most tests, to stand for a row written
    // before hashes were in use.
    addUser(QStringLiteral("00001"), QStringLiteral("ANA"), QStringLiteral("SENHA1"));
    TF_Abertura& w = openWindow();
    logIn(QStringLiteral("SENHA1"));
    EXPECT_TRUE(w.isLoggedIn());
    const QString stored = scalar(QStringLiteral("select SENHA from USUARIOS where CODIGO = '00001'")).toString();
    // Two checks are needed. The first shows that the column now has the form of a hash, the
    // second that it is the hash of the same password, so the user can log in again.
    EXPECT_TRUE(shell::isPasswordHash(stored));
    EXPECT_TRUE(shell::passwordMatches(QStringLiteral("SENHA1"), stored));
    // The in-use mark that followed did not write the old clear value back.
    EXPECT_EQ(scalar(QStringLiteral("select ALIAS_REMOTO from USUARIOS where CODIGO = '00001'")).toString(),
              QStringLiteral("2"));
}

TEST_F(MainWindow, TwoUsersWithOnePasswordAlwaysGiveTheFirstRowOfTheTable) {
    // The codes are added out of order on purpose: sorting by CODIGO would pick 00003. The second
    // row also holds the password in clear, so trying clear matches ahead of hashes would pick it
    // too. Only going through the table in row order gives 00007.
    addUser(QStringLiteral("00007"), QStringLiteral("PRIMEIRO"), shell::hashPassword(QStringLiteral("IGUAL")));
    addUser(QStringLiteral("00003"), QStringLiteral("SEGUNDO"), QStringLiteral("IGUAL"));
    openWindow();
    logIn(QStringLiteral("IGUAL"));
    EXPECT_EQ(shell::currentUser().codigo, QStringLiteral("00007"));
    EXPECT_EQ(shell::currentUser().nome, QStringLiteral("PRIMEIRO"));
}

TEST_F(MainWindow, AUserAlreadyMarkedInUseIsWarnedAndStillLogsIn) {
    // The last argument sets the in-use mark, "2", before the window opens, as a session that
    // never closed properly would have left it.
    addUser(QStringLiteral("00001"), QStringLiteral("ANA"), shell::hashPassword(QStringLiteral("ANA123")), kAllRights,
            QStringLiteral("N"), QStringLiteral("2"));
    TF_Abertura& w = openWindow();
    scripted.messages().expectMessage(
        QStringLiteral("O sistema já esta em uso para o usuario: ANA, ou foi encerrado de forma inesperada"));
    logIn(QStringLiteral("ANA123"));
    EXPECT_TRUE(w.isLoggedIn());
    // The mark is "2" before and after, so the warning changes nothing: the new session simply
    // takes it over.
    EXPECT_EQ(scalar(QStringLiteral("select ALIAS_REMOTO from USUARIOS where CODIGO = '00001'")).toString(),
              QStringLiteral("2"));
}

TEST_F(MainWindow, TheMarkSetByAnotherWorkstationAfterThisOneStartedIsSeenAtTheLogin) {
    addUser(QStringLiteral("00001"), QStringLiteral("ANA"), shell::hashPassword(QStringLiteral("ANA123")));
    openWindow();
    // Written after the window has opened, so rows loaded at the start still show the user as
    // free. The warning can only come if the login reads the mark afresh.
    exec(QStringLiteral("update USUARIOS set ALIAS_REMOTO = '2' where CODIGO = '00001'"));
    scripted.messages().expectMessage(
        QStringLiteral("O sistema já esta em uso para o usuario: ANA, ou foi encerrado de forma inesperada"));
    logIn(QStringLiteral("ANA123"));
    EXPECT_TRUE(window->isLoggedIn());
}

TEST_F(MainWindow, TheAccessLogRowCarriesTheUserTodayAndTheTimeOnly) {
    addUser(QStringLiteral("00001"), QStringLiteral("ANA"), shell::hashPassword(QStringLiteral("ANA123")));
    openWindow();
    // Taken on both sides of the login, so the stored day has to equal one of the two even when
    // midnight falls between them.
    const QDate before = QDate::currentDate();
    logIn(QStringLiteral("ANA123"));
    const QDate after = QDate::currentDate();   // the login may cross midnight
    EXPECT_EQ(scalar(QStringLiteral("select DESCRICAO from QUEGAL")).toString(), QStringLiteral("ANA"));
    const QDateTime stored = scalar(QStringLiteral("select DATA from QUEGAL")).toDateTime();
    EXPECT_TRUE(stored == text::wallClock(before) || stored == text::wallClock(after)) << stored.toString().toStdString();
    // The time of day is kept as text in AMBIENTE, while DATA carries the day.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"))
                    .match(scalar(QStringLiteral("select AMBIENTE from QUEGAL")).toString()).hasMatch());
    // A step of 0 reads the generator without advancing it. Equality therefore means that the row
    // took its key from the generator and that no further number was drawn.
    EXPECT_EQ(scalar(QStringLiteral("select CODIGO from QUEGAL")).toLongLong(),
              scalar(QStringLiteral("select gen_id(GEN_QUEGAL_ID, 0) from RDB$DATABASE")).toLongLong());
    // Columns the login has no value for must be NULL, not zero or an empty string. A single one
    // filled in drops the count from 1 to 0.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from QUEGAL where N_VENDA is null and SEQUENCIA is null and "
                                    "QTDE is null and M2_SAIDA is null and M2_SALDO is null and M2_LANC is null and "
                                    "DATA_DESENHO is null and N_ITEM is null and OE is null"))
                  .toInt(),
              1);
}

TEST_F(MainWindow, AnInUseMarkThatCannotBeWrittenIsReportedAndTheLoginCompletes) {
    addUser(QStringLiteral("00001"), QStringLiteral("ANA"), shell::hashPassword(QStringLiteral("ANA123")));
    TF_Abertura& w = openWindow();
    // Another workstation holds the row with a change it has not committed.
    auto other = t.attachAnother();
    // An update that is neither committed nor rolled back keeps the row locked in Firebird, even
    // though it writes the name already there. The login's own update of that row then runs into a
    // conflict.
    db::Transaction holding(*other);
    db::Statement hold(holding, QStringLiteral("update USUARIOS set NOME = 'ANA' where CODIGO = '00001'"));
    hold.execute();
    scripted.messages().expectMessage(QStringLiteral("Houve erro na gravação!"));
    logIn(QStringLiteral("ANA123"));
    scripted.verify();
    EXPECT_TRUE(w.isLoggedIn());
    EXPECT_TRUE(topMenuEnabled(QStringLiteral("Cadastros")));
    // The access-log row must be kept although the mark failed, so the failed update may not take
    // the insert down with it.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from QUEGAL")).toInt(), 1);
    // Gives up the lock on the user row without changing it.
    holding.rollback();
}

TEST_F(MainWindow, MessagesWaitingAtTheLoginTakeTheFocusToTheMessageButton) {
    // lido is the value for the LIDO column: NULL stands for unread, "X" for read. Both are
    // expected to draw the focus, so having been read does not make a message stop counting.
    struct Case { const char* label; QVariant lido; bool focused; };
    const Case cases[] = {{"no message", QVariant(), false}, {"a read message", QStringLiteral("X"), true},
                          {"an unread message", QVariant(), true}};
    addUser(QStringLiteral("00001"), QStringLiteral("ANA"), shell::hashPassword(QStringLiteral("ANA123")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        exec(QStringLiteral("delete from AGENDA_I"));
        // The label doubles as a switch: rewording "no message" here or in the table alone would
        // insert a row in the round that must have none.
        if (QByteArray(c.label) != "no message")
            exec(QStringLiteral("insert into AGENDA_I (CODIGO, ORIGEM, DESTINO, MENSAGEM, LIDO) "
                                "values (gen_id(GEN_AGENDA_I_ID, 1), '00009', '00001', 'Olá', :P1)"),
                 {c.lido});
        // A message sent by this user to someone else is present in all rounds. It must not count,
        // or the first round would find the query non-empty.
        exec(QStringLiteral("insert into AGENDA_I (CODIGO, ORIGEM, DESTINO, MENSAGEM) "
                            "values (gen_id(GEN_AGENDA_I_ID, 1), '00001', '00009', 'para outro')"));
        TF_Abertura& w = openWindow();
        logIn(QStringLiteral("ANA123"));
        EXPECT_EQ(!w.Qy_Agenda().isEmpty(), c.focused);
        EXPECT_EQ(QApplication::focusWidget() == toolbarButton(w, QStringLiteral("Mensagem")), c.focused);
        EXPECT_TRUE(w.entry(QStringLiteral("Toolbar|Mensagem"))->isEnabled());
        // Closing releases the in-use mark. Were it left at "2", the login of the next round would
        // bring up a warning that is not scripted.
        closeWindow();
    }
}

// Enter after the password, and Enter again: the login leaves the focus with the window (with
// "Mensagem" only when messages wait), and the Enters that follow go from one toolbar button to
// the next without opening a window or closing this one.
TEST_F(MainWindow, EnterPressedOnAfterTheLoginOpensNothing) {
    addUser(QStringLiteral("00001"), QStringLiteral("ANA"), shell::hashPassword(QStringLiteral("ANA123")));
    // One round with a real login and one with the service code, which logs nobody in; both must
    // leave the focus on the window itself, not on a button.
    for (const char* password : {"ANA123", "KX4629"}) {
        SCOPED_TRACE(password);
        TF_Abertura& w = openWindow();
        logIn(QString::fromLatin1(password));
        EXPECT_EQ(QApplication::focusWidget(), &w);
        // Twelve presses are more than the ten toolbar entries named in these tests. The loop
        // stops once the window is gone, so no key is sent without a focus widget, and the
        // visibility check below reports the failure.
        for (int press = 0; press < 12 && w.isVisible(); ++press)
            testsupport::pressKey(QApplication::focusWidget(), Qt::Key_Return);
        scripted.verify();   // the script expects no window
        EXPECT_TRUE(w.isVisible());
        closeWindow();
    }
}

// ---------------------------------------------------------------- start-up and close

TEST_F(MainWindow, WorkRowsWithoutAnOwnerGoForGoodWithTheLoginAndOwnedRowsStay) {
    // key names the column that needs a value on insert, or is null when the owner alone is
    // enough.
    struct Table { const char* name; const char* key; };
    const Table tables[] = {
        {"X_MOVITEMP", "COD1"},  {"X_AMBIENTE", "COD1"},   {"X_AMBIENTE1", nullptr}, {"X_AMX_ENTRADA", nullptr},
        {"X_AMX_ENTRADA1", "CODIGO"}, {"X_CARTA", "COD"},  {"X_CONTHRTEMP", nullptr}, {"X_HISTEMP", nullptr},
        {"X_MOVCOMPRA", nullptr}, {"X_MOVDESP1", "COD1"},  {"X_MOVDESP2", nullptr},  {"X_MOVDESP3", nullptr},
        {"X_MOVDESP4", nullptr}, {"X_MOVITEMP1", "COD1"},  {"X_MOVITEMP2", "COD1"},  {"X_MOVPRAZO1", "COD1"},
        {"X_MOVPRAZO2", nullptr}, {"X_MOVPRAZO3", nullptr}, {"X_MOVPRAZO4", nullptr}, {"X_MOVPRAZO5", nullptr},
        {"X_MOVSERVTEMP", nullptr}, {"X_NFE_TMP", nullptr}, {"X_PARCETEMP", "COD1"}, {"X_RECTEMP", "COD1"},
    };
    // Table and column names are put into the text with arg because SQL parameters can stand only
    // for values. The key and the owner go in as parameters, and a null QVariant becomes a NULL
    // owner.
    auto insert = [&](const Table& table, int key, const QVariant& owner) {
        if (table.key)
            exec(QStringLiteral("insert into %1 (%2, USUARIO) values (:P1, :P2)").arg(table.name, table.key), {key, owner});
        else
            exec(QStringLiteral("insert into %1 (USUARIO) values (:P1)").arg(table.name), {owner});
    };
    for (const Table& table : tables) {
        // Two rows for each table, one without an owner and one owned by 7, so that a clean-up
        // that empties the whole table is caught as well as one that deletes nothing.
        insert(table, 1, QVariant());
        insert(table, 2, 7);
    }
    // This table is left out of the list above: its row has no owner either, but the last check
    // expects it to survive the login.
    exec(QStringLiteral("insert into X_FICPROTEMP (USUARIO) values (null)"));
    addUser(QStringLiteral("00001"), QStringLiteral("ANA"), shell::hashPassword(QStringLiteral("ANA123")));

    openWindow();
    // Deleted at the start, but not yet for good: other workstations still see the rows.
    for (const Table& table : tables)
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from %1 where USUARIO is null").arg(table.name)).toInt(), 1)
            << table.name;

    // The login's commit is what makes the deletions final. The same count that was 1 for other
    // connections before it is 0 after it.
    logIn(QStringLiteral("ANA123"));
    for (const Table& table : tables) {
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from %1 where USUARIO is null").arg(table.name)).toInt(), 0)
            << table.name;
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from %1 where USUARIO = 7").arg(table.name)).toInt(), 1)
            << table.name;
    }
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from X_FICPROTEMP")).toInt(), 1);
}

TEST_F(MainWindow, ThePayablesEntriesFollowTheParameterRow) {
    // older tells which set of payables entries is expected. Only the value 1 selects the older
    // one; NULL, 0 and 2 all give the newer.
    struct Case { QVariant version; bool older; };
    const Case cases[] = {{QVariant(), false}, {1, true}, {2, false}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version.toString().toStdString());
        exec(QStringLiteral("update PARAM set CFGVERSAOCONTASPAGAR = :P1"), {c.version});
        TF_Abertura& w = openWindow();
        // The two sets exclude each other. With 1, "Pagamentos" and the entry under "Lançamentos"
        // show and "&Contas a Pagar" is hidden; with 2 it is the other way round.
        EXPECT_EQ(w.entry(QStringLiteral("Financeiro|Pagamentos"))->isVisible(), c.older);
        EXPECT_EQ(w.entry(QStringLiteral("Financeiro|Lançamentos|Contas a Pagar"))->isVisible(), c.older);
        EXPECT_EQ(w.entry(QStringLiteral("Financeiro|&Contas a Pagar"))->isVisible(), !c.older);
        closeWindow();
    }
}

TEST_F(MainWindow, ShowsTheCompanyNameAndTheLogoOfTheWorkingFolder) {
    exec(QStringLiteral("update EMPRESA set NOME1 = 'Mármores Tarvo', FONTE = 22"));
    // The working folder belongs to the whole process, so the old one is remembered here and put
    // back on the last line.
    const QString previous = QDir::currentPath();
    QTemporaryDir folder;
    QDir::setCurrent(folder.path());
    {
        TF_Abertura& w = openWindow();
        EXPECT_TRUE(w.findChild<QLabel*>(QStringLiteral("Image1"))->pixmap().isNull());   // no logo: no message either
        auto* company = w.findChild<QLabel*>(QStringLiteral("EvLabel3D1"));
        EXPECT_EQ(company->text(), QStringLiteral("Mármores Tarvo"));
        EXPECT_EQ(company->font().pointSize(), 22);
        closeWindow();
    }
    // The file appears only after the first window has closed. The second window finds it, so the
    // logo is looked up at each opening and not kept from an earlier one.
    QImage logo(40, 30, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    ASSERT_TRUE(logo.save(QDir(folder.path()).filePath(QStringLiteral("logo.jpg")), "JPG"));
    TF_Abertura& w = openWindow();
    EXPECT_FALSE(w.findChild<QLabel*>(QStringLiteral("Image1"))->pixmap().isNull());
    closeWindow();
    QDir::setCurrent(previous);
}

TEST_F(MainWindow, ClosingAfterALoginReleasesTheInUseMark) {
    addUser(QStringLiteral("00001"), QStringLiteral("ANA"), shell::hashPassword(QStringLiteral("ANA123")));
    // A second user, already marked as in use elsewhere. Closing must release only the mark of the
    // user logged in here, so this one has to stay "2".
    addUser(QStringLiteral("00002"), QStringLiteral("BETO"), shell::hashPassword(QStringLiteral("BETO99")), kAllRights,
            QStringLiteral("N"), QStringLiteral("2"));
    openWindow();
    logIn(QStringLiteral("ANA123"));
    // Connected before the click because closed is emitted while the click is handled; a spy made
    // afterwards would count 0.
    QSignalSpy closed(window.get(), &TF_Abertura::closed);
    testsupport::click(toolbarButton(*window, QStringLiteral("&Sair")));   // no question from the toolbar
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(scalar(QStringLiteral("select ALIAS_REMOTO from USUARIOS where CODIGO = '00001'")).toString(),
              QStringLiteral("1"));
    EXPECT_EQ(scalar(QStringLiteral("select ALIAS_REMOTO from USUARIOS where CODIGO = '00002'")).toString(),
              QStringLiteral("2"));
    // Closing also has to empty the session's user, which lives outside the window and would
    // otherwise outlast it.
    EXPECT_FALSE(shell::currentUser().isLoggedIn());
}

TEST_F(MainWindow, ClosingLeavesAMarkThatIsNoLongerTwoAsItStands) {
    addUser(QStringLiteral("00001"), QStringLiteral("ANA"), shell::hashPassword(QStringLiteral("ANA123")));
    openWindow();
    logIn(QStringLiteral("ANA123"));
    // Changes the mark behind the back of the running session. Closing may turn "2" into "1", but
    // any other value belongs to someone else, so "TMP_M" must remain.
    exec(QStringLiteral("update USUARIOS set ALIAS_REMOTO = 'TMP_M' where CODIGO = '00001'"));
    closeWindow();
    EXPECT_EQ(scalar(QStringLiteral("select ALIAS_REMOTO from USUARIOS where CODIGO = '00001'")).toString(),
              QStringLiteral("TMP_M"));
}

TEST_F(MainWindow, CloseAndCorrectBeforeAnyLoginEndsWithoutTouchingAnyMark) {
    addUser(QStringLiteral("00001"), QStringLiteral("ANA"), shell::hashPassword(QStringLiteral("ANA123")), kAllRights,
            QStringLiteral("N"), QStringLiteral("2"));
    // A work row without an owner, which start-up deletes in a transaction still open. It serves
    // as the witness that closing without a login commits nothing.
    exec(QStringLiteral("insert into X_HISTEMP (USUARIO) values (null)"));
    TF_Abertura& w = openWindow();
    QSignalSpy closed(&w, &TF_Abertura::closed);
    testsupport::click(w.findChild<QPushButton*>(QStringLiteral("BitBtn3")));
    EXPECT_EQ(closed.count(), 1);
    // No where clause is needed, as there is a single user in the table.
    EXPECT_EQ(scalar(QStringLiteral("select ALIAS_REMOTO from USUARIOS")).toString(), QStringLiteral("2"));
    // Nothing was committed: the clean-up waits for a login's commit.
    closeWindow();
    // The row is back in force once the window is gone: the uncommitted deletion was dropped with
    // it.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from X_HISTEMP")).toInt(), 1);
}

TEST_F(MainWindow, TheSairMenuAsksFirst) {
    struct Case { Button answer; bool closes; };
    // After "No" the window is still open, so closeWindow() at the end of the round does the
    // closing; after "Yes" it is only hidden, and w can still be asked about its visibility.
    for (const Case& c : {Case{Button::No, false}, Case{Button::Yes, true}}) {
        TF_Abertura& w = openWindow();
        scripted.messages().expectConfirmation(QStringLiteral("Tem certeza que deseja sair do sistema?"), c.answer);
        w.entry(QStringLiteral("Sair"))->trigger();
        testsupport::settle();
        scripted.verify();
        EXPECT_EQ(w.isVisible(), !c.closes);
        closeWindow();
    }
}

TEST_F(MainWindow, TheStatusBarShowsUserDateTimeWithMinutesAndVersion) {
    addUser(QStringLiteral("00001"), QStringLiteral("ANA"), shell::hashPassword(QStringLiteral("ANA123")));
    TF_Abertura& w = openWindow();
    logIn(QStringLiteral("ANA123"));
    EXPECT_EQ(w.statusPanel(1)->width(), 400);
    // Taken just before the panels are filled; with the second reading further down it brackets
    // the minute shown, in case it changes in between.
    const QDateTime before = QDateTime::currentDateTime();
    // Called directly, so the test need not wait for the timer to fire.
    w.Timer1Timer();
    EXPECT_EQ(w.statusPanel(1)->text(), QStringLiteral("ANA"));
    EXPECT_EQ(w.statusPanel(2)->text(), before.toString(QStringLiteral("dd/MM/yyyy")));
    const QString time = w.statusPanel(3)->text();
    ASSERT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(time).hasMatch()) << time.toStdString();
    const QDateTime after = QDateTime::currentDateTime();
    // In "12:34:56", mid(3, 2) takes "34". A format that put the month there would pass the
    // pattern above and fail only here.
    const int minute = time.mid(3, 2).toInt();   // minutes between hours and seconds, not the month
    EXPECT_TRUE(minute == before.time().minute() || minute == after.time().minute()) << time.toStdString();
    EXPECT_EQ(w.statusPanel(4)->text(), QStringLiteral("V.001.06"));
}

TEST_F(MainWindow, WithoutItsDatabaseTheWindowShowsTheErrorAndTheProgramEnds) {
    // The window is built by hand here, not through openWindow(), since it has to come up with no
    // database behind it.
    setDM(nullptr);
    window = std::make_unique<TF_Abertura>();
    QSignalSpy closed(window.get(), &TF_Abertura::closed);
    // Scripted between construction and show(): the error is reported when the window is shown,
    // and the window then closes without further input.
    scripted.messages().expectError(QStringLiteral("Sem conexão com o banco de dados."));
    window->show();
    testsupport::settle();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindow, TheServiceAccessCodeIsAWorkstationSetting) {
    QTemporaryDir folder;
    shell::setProgramFolder(folder.path());
    // written holds the exact bytes of the settings file. When it is empty, setting is stored
    // through QSettings instead.
    struct Case { QVariant setting; QString typed; bool opensUsers; QByteArray written = {}; };
    // A code set here replaces the built-in one, as the second case shows, and it may be stored in
    // clear or as a hash, as the first and third do. Setting an empty code turns the feature off,
    // so that an empty password box does not match it.
    const Case cases[] = {
        {QStringLiteral("ZZ1234"), QStringLiteral("ZZ1234"), true},
        {QStringLiteral("ZZ1234"), QStringLiteral("KX4629"), false},
        {shell::hashPassword(QStringLiteral("QW9876")), QStringLiteral("QW9876"), true},
        {QString(), QString(), false},   // an empty code is no code at all
        // The file as a shop writes it by hand to turn the code off: the built-in code is refused.
        {{}, QStringLiteral("KX4629"), false, "[Acesso]\nCodigoServico=\n"},
    };
    for (const Case& c : cases) {
        if (!c.written.isEmpty()) {
            // Removes what the earlier rounds stored, so that the file read next holds these bytes
            // and nothing else.
            QFile::remove(shell::settings::file());
            ASSERT_TRUE(testsupport::writeWholeFile(shell::settings::file(), c.written));
        } else {
            // The object lives only inside this branch. Its destructor writes the value to disk,
            // which has to happen before openWindow() and the login read the file.
            QSettings settings(shell::settings::file(), QSettings::IniFormat);
            settings.setValue(QStringLiteral("Acesso/CodigoServico"), c.setting);
        }
        openWindow();
        if (!c.opensUsers)
            scripted.messages().expectMessage(QStringLiteral("Usuario não localizado"));
        logIn(c.typed);
        scripted.verify();
        EXPECT_EQ(topMenuEnabled(QStringLiteral("Cadastro de Usuários")), c.opensUsers) << c.typed.toStdString();
        closeWindow();
    }
    // The program folder is a process-wide setting; it is reset before the temporary folder it
    // points to is deleted.
    shell::setProgramFolder(QString());
}

TEST_F(MainWindow, TheServiceAccessCodeBesideTheProgramStandsWhateverTheAccountsOwnTarvoIniSays) {
    // The administrator's Tarvo.ini beside the program; the account's own in its folder, which that
    // account may change or delete at will.
    QTemporaryDir folder;
    shell::setProgramFolder(folder.path());
    testsupport::AccountFolder account;
    ASSERT_TRUE(account.make());
    struct Case {
        const char* what;
        // beside goes into the program folder, own into the account's folder.
        QByteArray beside, own;   // empty: no file
        QString typed;
        bool opensUsers;
    };
    // The file beside the program decides as soon as it has the key, even with an empty value: in
    // the fourth case the account's file names the built-in code, yet it is refused. The account's
    // file counts only when there is none beside the program, as in the last case.
    const Case cases[] = {
        {"the administrator's code", "[Acesso]\nCodigoServico=ZZ1234\n", "[Acesso]\nCodigoServico=AB0000\n", QStringLiteral("ZZ1234"), true},
        {"the account's own code", "[Acesso]\nCodigoServico=ZZ1234\n", "[Acesso]\nCodigoServico=AB0000\n", QStringLiteral("AB0000"), false},
        {"the built-in code, the account's file deleted", "[Acesso]\nCodigoServico=ZZ1234\n", {}, QStringLiteral("KX4629"), false},
        {"the built-in code the account's file names, the administrator's turned off", "[Acesso]\nCodigoServico=\n",
         "[Acesso]\nCodigoServico=KX4629\n", QStringLiteral("KX4629"), false},
        // Nothing beside the program: the account's own file is the workstation's setting.
        {"the account's own code, nothing beside the program", {}, "[Acesso]\nCodigoServico=AB0000\n", QStringLiteral("AB0000"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both paths are cleared first, so an empty entry really means "no file" and nothing is
        // left from the round before.
        for (const auto& [path, bytes] : {std::pair{QDir(folder.path()).filePath(QStringLiteral("Tarvo.ini")), c.beside},
                                          std::pair{account.file(QStringLiteral("Tarvo.ini")), c.own}}) {
            QFile::remove(path);
            if (!bytes.isEmpty())
                ASSERT_TRUE(testsupport::writeWholeFile(path, bytes));
        }
        openWindow();
        if (!c.opensUsers)
            scripted.messages().expectMessage(QStringLiteral("Usuario não localizado"));
        logIn(c.typed);
        scripted.verify();
        EXPECT_EQ(topMenuEnabled(QStringLiteral("Cadastro de Usuários")), c.opensUsers);
        closeWindow();
    }
    shell::setProgramFolder(QString());
}

TEST_F(MainWindow, ALoggedInSessionHoldsBackNoGarbageCollectionWhileOthersWork) {
    addUser(QStringLiteral("00001"), QStringLiteral("ANA"), shell::hashPassword(QStringLiteral("ANA123")));
    openWindow();
    logIn(QStringLiteral("ANA123"));
    window->Qy_Param().fieldByName(QStringLiteral("CODIGO"));   // the login rows stay open all session
    // If the open login rows held a snapshot, the oldest one would stay where it was while these
    // updates moved the next transaction number on, leaving a gap of about 60. The limit of 10
    // below leaves room only for the few transactions around the queries.
    for (int i = 0; i < 60; ++i)   // other windows and workstations at work
        exec(QStringLiteral("update PARAM set CONTROLE = CONTROLE"));
    const qint64 oldestSnapshot = scalar(QStringLiteral("SELECT MON$OLDEST_SNAPSHOT FROM MON$DATABASE")).toLongLong();
    const qint64 next = scalar(QStringLiteral("SELECT MON$NEXT_TRANSACTION FROM MON$DATABASE")).toLongLong();
    EXPECT_LE(next - oldestSnapshot, 10) << "oldest snapshot " << oldestSnapshot << ", next transaction " << next;
    // Makes sure the small gap was not reached by closing the query: it must still be open after
    // all the updates.
    EXPECT_TRUE(window->Qy_Param().isActive());
}
