// The users register driven as an administrator drives it, with the main window where the path
// goes through the login: the first user made after the service code, rights granted and taken
// away and the menu following them at the next login, who may open the window, deletion, codes,
// passwords that are never shown, and the rules of the rights boxes.

#include "shell/MainWindowFixture.h"

#include "platform/db/Query.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "registers/RegisterWindows.h"
#include "registers/U_Usuario.h"
#include "shell/PasswordHash.h"
#include "shell/Rights.h"
#include "shell/Session.h"
#include "shell/WindowRegistry.h"
#include "shell/WorkstationSettings.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLayout>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <functional>

#include "support/QStringPrinter.h"

using namespace testsupport;
using ui::Button;

namespace {

// Shared by two places that refuse: a menu entry chosen without its right, in chooseEntry, and the
// users window itself when somebody who may not use it opens it.
const QString kRefusal = QStringLiteral("Usuário Não Autorizado..., Acesso Negado...");
const QString kUsersEntry = QStringLiteral("Cadastro de Usuários|Manutenção do Cadastro de Usuários");
// A rights string holds one character for each position, 'S' for granted and 'N' for not.
// Positions count from 1, so position p stands at index p - 1.
const QString kAllRights(shell::kRightPositions, QLatin1Char('S'));
const QString kNoRights(shell::kRightPositions, QLatin1Char('N'));

// Works on its own copy of the string, so the shared constants stay as they are. With kNoRights
// and {1, 3} the result begins "SNSN"; passing 'N' as the value takes rights away instead. A
// position must lie between 1 and the string's length, as nothing here checks it.
QString with(QString libera, std::initializer_list<int> positions, QChar value = QLatin1Char('S')) {
    for (int p : positions)
        libera[p - 1] = value;
    return libera;
}

// A click on the box's mark, on the page it stands on, as a user does it.
void tick(TF_Usuario& w, QCheckBox* box) {
    // The page is turned first because a click is meant for a box that is on show. A box that
    // stands above the pages, such as position 114, is found on none of them, and the page shown
    // then stays.
    for (int i = 0; i < w.pages()->count(); ++i)
        if (w.pages()->widget(i)->isAncestorOf(box))
            w.pages()->setCurrentIndex(i);
    // The place of the mark depends on the style in use, so it is asked of the style rather than
    // assumed. The click toggles the box: ticking one that is already ticked clears it.
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect mark = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    QTest::mouseClick(box, Qt::LeftButton, {}, mark.center());
    settle();
}

// Rows count from 0. The cell aimed at is in column 1, the name. visualRect answers in the
// viewport's coordinates, so the click goes to the viewport and not to the grid around it.
void clickRow(TF_Usuario& w, int row) {
    ui::DbGrid* grid = w.DBGrid1();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 1)).center());
    settle();
}

// What the boxes show, as the string a save would make of them.
QString shown(const TF_Usuario& w) {
    // Boxes that are hidden or on another page are read as well, so the result has kRightPositions
    // characters and can be compared directly with a stored LIBERA. The "MASTER" box is not part
    // of it.
    QString s;
    for (int p = 1; p <= shell::kRightPositions; ++p)
        s += w.rightBox(p)->isChecked() ? QLatin1Char('S') : QLatin1Char('N');
    return s;
}

// Serves two kinds of test: those that go through the main window and a real login, with
// throughTheMenu and startAgainAndLogIn, and those that open the window by itself, with
// logInAsAdministrator followed by openRegister.
class UserRegister : public shelltest::MainWindowFixture {
protected:
    UserRegister() {
        // No Tarvo.ini: the service access code is the built-in one.
        shell::setProgramFolder(settingsFolder.path());
        // Both the menu entries and shell::createWindow reach the registers by their names, so the
        // names have to be registered before a test chooses an entry or creates a window.
        registers::registerWindows();
    }
    // The register opened by itself goes before the main window. The registered names and the
    // program folder are set through free functions of the shell and not kept in the fixture, so
    // they are emptied here for the next test. settingsFolder is a member and is removed only
    // after this body has run.
    ~UserRegister() override {
        w.reset();
        closeWindow();
        shell::registerWindow(QStringLiteral("TF_Usuario"), {});
        shell::registerWindow(QStringLiteral("TF_Clientes"), {});
        shell::setProgramFolder(QString());
    }

    // Puts the user straight into the session, without a login and without needing a row in
    // USUARIOS, so tests can start from an empty table. It must come before openRegister, because
    // the window tests who opens it.
    void logInAsAdministrator() {
        shell::setCurrentUser({QStringLiteral("00001"), QStringLiteral("ADMIN"), kAllRights, QStringLiteral("S")});
    }
    // The window opened by itself, for the logged administrator of the session.
    TF_Usuario& openRegister() {
        // The new window is built before the assignment destroys the former one, so for a moment
        // both exist. A reference returned by an earlier call dangles from then on; the tests that
        // loop take a new one on each round.
        w = std::make_unique<TF_Usuario>();
        activate(w.get());
        settle();
        return *w;
    }
    // The window opened from the main window's menu; the action runs while it is open.
    void throughTheMenu(std::function<void(TF_Usuario&)> action) {
        // The expectation has to stand before the entry is triggered: the window is modal, so
        // trigger() comes back only once it has been closed, and the action runs in between.
        scripted.modal().expect(QStringLiteral("F_Usuario"), [action](QDialog& d) {
            auto* u = dynamic_cast<TF_Usuario*>(&d);
            // A failed ASSERT leaves this lambda only, not the test. It keeps the action from
            // running on a window of another type.
            ASSERT_NE(u, nullptr);
            action(*u);
        });
        window->entry(kUsersEntry)->trigger();
        settle();
        scripted.verify();
    }
    // For saves that get as far as the question. A refusal such as a missing password comes before
    // it, so those tests click "bt_grava" themselves with their own expectations. The answer is
    // scripted before the click because the question is asked during it.
    void save(TF_Usuario& u) {
        scripted.messages().expectConfirmation(QStringLiteral("Confirma a gravação?"), Button::Yes);
        click(u.bt_grava());
    }
    // A new start of the program, and the login with that password.
    void startAgainAndLogIn(const QString& password) {
        // The rights take effect at a login, so a change made in the register shows in the menu
        // only after this. It is also used as the first step of a test, with no main window opened
        // by that test before.
        closeWindow();
        openWindow();
        logIn(password);
    }
    // Chooses a menu entry: its window opens, or the refusal is shown.
    void chooseEntry(const QString& path, const QString& opened, bool opens) {
        SCOPED_TRACE(path.toStdString());
        // The entry can be triggered in both cases; a missing right is told when it is chosen.
        // This differs from the users group of the menu, which is disabled as a whole and is
        // checked with topMenuEnabled. The name in opened plays no part in a refusal.
        if (opens)
            scripted.modal().expect(opened);
        else
            scripted.messages().expectMessage(kRefusal);
        window->entry(path)->trigger();
        settle();
        scripted.verify();
    }
    // A column name cannot be a bound parameter, so it is put into the text of the statement,
    // while the code is bound. toString() makes a null an empty string, so the two look alike to
    // the caller.
    QString stored(const QString& column, const QString& codigo) {
        return scalar(QStringLiteral("select %1 from USUARIOS where CODIGO = :P1").arg(column), {codigo}).toString();
    }

    // Fresh for each test and left empty, so no settings from the machine or from another test are
    // found in it.
    QTemporaryDir settingsFolder;
    // Holds the window of openRegister only; the one opened through the menu is reached by the
    // reference handed to the action.
    std::unique_ptr<TF_Usuario> w;
};

} // namespace

// ---------------------------------------------------------------- through the main window

TEST_F(UserRegister, TheServiceCodeCreatesTheFirstAdministratorWhoLogsInAtTheNextStart) {
    // The empty table matters twice: there is no user to log in as, and the first user made gets
    // the code 00001, which the checks below look up.
    ASSERT_EQ(scalar(QStringLiteral("select count(*) from USUARIOS")).toInt(), 0);
    openWindow();
    logIn(QStringLiteral("KX4629"));
    ASSERT_TRUE(window->enteredWithServiceCode());
    // The service code opens the users group and leaves "Cadastros" closed: enough to make an
    // administrator, who then logs in for the rest.
    EXPECT_TRUE(topMenuEnabled(QStringLiteral("Cadastro de Usuários")));
    EXPECT_FALSE(topMenuEnabled(QStringLiteral("Cadastros")));

    throughTheMenu([this](TF_Usuario& u) {
        EXPECT_EQ(u.windowTitle(), QStringLiteral("Manutenção do Cadastro de Usuários"));
        EXPECT_EQ(u.Query1().rowCount(), 0);
        click(u.bt_inclui());
        EXPECT_EQ(u.ModoEdicao(), QStringLiteral("1"));
        typeText(u.DBEdit1(), QStringLiteral("Ana Souza"));
        typeText(u.DBEdit2(), QStringLiteral("pedra7"));
        EXPECT_EQ(u.DBEdit2()->text(), QStringLiteral("PEDRA7"));   // typed in upper case
        EXPECT_EQ(u.DBEdit2()->echoMode(), QLineEdit::Password);
        // The rule of "MASTER" ticks the other boxes and leaves five as they are not granted: 123,
        // 131, 135, 136 and 137. As a new user starts with clear boxes, those five are stored as
        // 'N' below.
        tick(u, u.CheckBox99());
        save(u);
        EXPECT_FALSE(u.Query1().isEditing());
        EXPECT_TRUE(u.DBEdit2()->text().isEmpty());
    });

    EXPECT_EQ(stored(QStringLiteral("NOME"), QStringLiteral("00001")), QStringLiteral("Ana Souza"));
    const QString senha = stored(QStringLiteral("SENHA"), QStringLiteral("00001"));
    // What is stored is a hash of the text as the box held it, in upper case. The login further
    // down is given small letters and still gets in.
    EXPECT_TRUE(shell::isPasswordHash(senha));
    EXPECT_TRUE(shell::passwordMatches(QStringLiteral("PEDRA7"), senha));
    EXPECT_EQ(stored(QStringLiteral("MASTER"), QStringLiteral("00001")), QStringLiteral("S"));
    EXPECT_EQ(stored(QStringLiteral("LIBERA"), QStringLiteral("00001")),
              with(kAllRights, {123, 131, 135, 136, 137}, QLatin1Char('N')));
    EXPECT_EQ(stored(QStringLiteral("ALIAS_REMOTO"), QStringLiteral("00001")), QStringLiteral("TMP_M"));

    startAgainAndLogIn(QStringLiteral("pedra7"));
    EXPECT_TRUE(window->isLoggedIn());
    EXPECT_EQ(shell::currentUser().codigo, QStringLiteral("00001"));
    EXPECT_TRUE(topMenuEnabled(QStringLiteral("Cadastros")));
    EXPECT_TRUE(topMenuEnabled(QStringLiteral("Cadastro de Usuários")));
    EXPECT_FALSE(window->enteredWithServiceCode());
}

TEST_F(UserRegister, RightsGrantedAndTakenAwayReachTheMenuAtTheNextLogin) {
    addUser(QStringLiteral("00001"), QStringLiteral("ANA"), shell::hashPassword(QStringLiteral("ANA111")), kAllRights,
            QStringLiteral("S"));
    addUser(QStringLiteral("00002"), QStringLiteral("BETO"), shell::hashPassword(QStringLiteral("BETO22")), kNoRights);

    struct Step {
        // These are clicks and not wanted states, so a position already granted is taken away. The
        // braces in the steps array initialise the list in place, which keeps its elements alive
        // as long as the array; a Step copied out must not outlive it.
        std::initializer_list<int> tick;   // boxes the administrator clicks on BETO's row
        bool makeAdministrator;
        QString libera;                    // what is stored afterwards
        bool clientes, contatos, chapas, funcionarios;   // what BETO's menu then opens
    };
    // The steps build on each other and their order counts. The first grants 102 and 88; the
    // second clicks 102 again, which clears it, and adds 105, leaving 88 and 105. Comparing the
    // rows shows which right opens what: 102 the customers, 105 the contacts, 88 the "Chapas". The
    // employees open only in the last step.
    const Step steps[] = {
        {{102, 88}, false, with(kNoRights, {102, 88}), true, false, true, false},
        {{102, 105}, false, with(kNoRights, {88, 105}), false, true, true, false},   // 102 cleared again
        {{}, true, with(kAllRights, {123, 131, 135, 136, 137}, QLatin1Char('N')), true, true, true, true},
    };
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(n++);
        startAgainAndLogIn(QStringLiteral("ANA111"));
        ASSERT_TRUE(window->isLoggedIn());
        throughTheMenu([this, &s](TF_Usuario& u) {
            clickRow(u, 1);
            // The row is chosen by its place, so the name is asserted before anything is altered;
            // otherwise the rights of ANA could be changed by mistake.
            ASSERT_EQ(u.Query1().fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("BETO"));
            click(u.bt_alterar());
            for (int p : s.tick)
                tick(u, u.rightBox(p));
            if (s.makeAdministrator)
                tick(u, u.CheckBox99());
            save(u);
        });
        EXPECT_EQ(stored(QStringLiteral("LIBERA"), QStringLiteral("00002")), s.libera);

        // The password typed is still the one BETO was added with: the alteration left the
        // password box empty, and that keeps the stored one.
        startAgainAndLogIn(QStringLiteral("BETO22"));
        ASSERT_EQ(shell::currentUser().codigo, QStringLiteral("00002"));
        chooseEntry(QStringLiteral("Relatórios|Cadastros Pessoais|Clientes"), QStringLiteral("F_Relcli"), s.clientes);
        chooseEntry(QStringLiteral("Relatórios|Cadastros Pessoais|Contatos"), QStringLiteral("F_Relcont"), s.contatos);
        chooseEntry(QStringLiteral("Relatórios|Relação de Chapas"), QStringLiteral("F_Relestoqued"), s.chapas);
        chooseEntry(QStringLiteral("Cadastros|Cadastros Pessoais|Funcionários"), QStringLiteral("F_Funcionarios"),
                    s.funcionarios);
        // The users group follows "MASTER" and not a position of the rights string, so it stays
        // disabled in the first two steps.
        EXPECT_EQ(topMenuEnabled(QStringLiteral("Cadastro de Usuários")), s.makeAdministrator);
    }
}

TEST_F(UserRegister, ADeletedUserIsGoneFromTheListAndCannotLogIn) {
    addUser(QStringLiteral("00001"), QStringLiteral("ANA"), shell::hashPassword(QStringLiteral("ANA111")), kAllRights,
            QStringLiteral("S"));
    // BETO and CAIO get rights with no position in common, so the boxes tell which of the two rows
    // is shown after the deletion.
    addUser(QStringLiteral("00002"), QStringLiteral("BETO"), shell::hashPassword(QStringLiteral("BETO22")),
            with(kNoRights, {5, 23}));
    addUser(QStringLiteral("00003"), QStringLiteral("CAIO"), shell::hashPassword(QStringLiteral("CAIO33")),
            with(kNoRights, {7, 25}));
    openWindow();
    logIn(QStringLiteral("ANA111"));
    throughTheMenu([this](TF_Usuario& u) {
        clickRow(u, 1);
        EXPECT_EQ(shown(u), with(kNoRights, {5, 23}));
        // Answered No first, to show that the row survives the question; the same click answered
        // Yes then removes it.
        scripted.messages().expectConfirmation(QStringLiteral("Confirma a exclusão?"), Button::No);
        click(u.bt_excluir());
        EXPECT_EQ(u.Query1().rowCount(), 3);

        scripted.messages().expectConfirmation(QStringLiteral("Confirma a exclusão?"), Button::Yes);
        click(u.bt_excluir());
        EXPECT_EQ(u.Query1().rowCount(), 2);
        // The boxes show the row that took the deleted one's place.
        EXPECT_EQ(u.Query1().fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("CAIO"));
        EXPECT_EQ(shown(u), with(kNoRights, {7, 25}));
        EXPECT_TRUE(u.bt_alterar()->isEnabled());
        EXPECT_TRUE(u.bt_excluir()->isEnabled());
    });
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from USUARIOS where CODIGO = '00002'")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from USUARIOS")).toInt(), 2);

    closeWindow();
    openWindow();
    // Expected before the login because the message appears during it. The password alone was
    // BETO's way in, and no remaining user has it.
    scripted.messages().expectMessage(QStringLiteral("Usuario não localizado"));
    logIn(QStringLiteral("BETO22"));
    scripted.verify();
    EXPECT_FALSE(window->isLoggedIn());
}

// Who opens the window: the menu group is closed to others, and the window refuses them itself.
struct OpenerCase {
    const char* label;
    // Also gives the MASTER of the stored row, where an empty value becomes "N". The row is there
    // in each case, so the list has one user to show when the window opens.
    QString master;        // of the user logged in; empty: nobody logged in
    bool serviceCode;
    bool opens;
};

// Takes the window helpers from UserRegister and the case from the parameter, so each opener runs
// as a test of its own, with a new main window and session.
class WhoOpensTheUserRegister : public UserRegister, public ::testing::WithParamInterface<OpenerCase> {};

TEST_P(WhoOpensTheUserRegister, OnlyAnAdministratorOrTheServiceCode) {
    const OpenerCase& c = GetParam();
    addUser(QStringLiteral("00001"), QStringLiteral("ANA"), shell::hashPassword(QStringLiteral("ANA111")), kAllRights,
            c.master.isEmpty() ? QStringLiteral("N") : c.master);
    openWindow();
    if (c.serviceCode)
        logIn(QStringLiteral("KX4629"));
    else if (!c.master.isEmpty())
        logIn(QStringLiteral("ANA111"));
    // The menu and the window decide separately, and both have to agree with the case. A MASTER of
    // "s" counts as no administrator: the capital letter is needed.
    EXPECT_EQ(topMenuEnabled(QStringLiteral("Cadastro de Usuários")), c.opens);

    // Reached some other way all the same, the window tests who opened it.
    if (!c.opens)
        scripted.messages().expectMessage(kRefusal);
    bool shownUsers = false;
    // The window is expected in the refused cases too. The difference lies in what it holds: a
    // refused one lists no user and has "bt_inclui" disabled, and shownUsers carries that out of
    // the lambda.
    scripted.modal().expect(QStringLiteral("F_Usuario"), [&shownUsers](QDialog& d) {
        auto& u = static_cast<TF_Usuario&>(d);
        shownUsers = u.Query1().isActive() && u.Query1().rowCount() == 1;
        EXPECT_EQ(u.bt_inclui()->isEnabled(), shownUsers);
    });
    // Created by name, past the menu, since the disabled group would not let the refused openers
    // through. The pointer owns the window although the main window is its parent; it is destroyed
    // at the end of the test, before the fixture closes the main window, so it is not deleted
    // twice.
    std::unique_ptr<QDialog> opened(shell::createWindow(QStringLiteral("TF_Usuario"), window.get()));
    ui::execModal(*opened);
    settle();
    scripted.verify();
    EXPECT_EQ(shownUsers, c.opens);
    EXPECT_FALSE(opened->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Openers, WhoOpensTheUserRegister,
    ::testing::Values(OpenerCase{"nobodyLoggedIn", {}, false, false},
                      OpenerCase{"ordinaryUser", QStringLiteral("N"), false, false},
                      OpenerCase{"lowerCaseMaster", QStringLiteral("s"), false, false},
                      OpenerCase{"administrator", QStringLiteral("S"), false, true},
                      OpenerCase{"serviceCode", {}, true, true}),
    [](const ::testing::TestParamInfo<OpenerCase>& info) { return std::string(info.param.label); });

// ---------------------------------------------------------------- the window itself

TEST_F(UserRegister, ListsCodesAndNamesAndShowsNoPassword) {
    addUser(QStringLiteral("00001"), QStringLiteral("ANA"), shell::hashPassword(QStringLiteral("ANA111")), kAllRights,
            QStringLiteral("S"));
    // BETO's password is stored in clear, not as a hash, to show that such a value stays out of
    // the box as well. Positions 1 and 140 are the two ends of the rights string.
    addUser(QStringLiteral("00002"), QStringLiteral("BETO"), QStringLiteral("CLARA"), with(kNoRights, {1, 140}));
    logInAsAdministrator();
    TF_Usuario& u = openRegister();

    EXPECT_EQ(u.objectName(), QStringLiteral("F_Usuario"));
    // isVisibleTo leaves aside whether the window itself is on screen, so this holds because the
    // button is hidden in its own right.
    EXPECT_FALSE(u.bt_pesquisa()->isVisibleTo(&u));
    ASSERT_EQ(u.DBGrid1()->model()->columnCount(), 2);
    EXPECT_EQ(u.DBGrid1()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("CÓDIGO"));
    EXPECT_EQ(u.DBGrid1()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("NOME"));
    EXPECT_EQ(u.DBGrid1()->model()->rowCount(), 2);
    EXPECT_EQ(u.DBEdit1()->text(), QStringLiteral("ANA"));
    EXPECT_TRUE(u.DBEdit2()->text().isEmpty());
    EXPECT_TRUE(u.CheckBox99()->isChecked());

    clickRow(u, 1);
    EXPECT_EQ(u.DBEdit1()->text(), QStringLiteral("BETO"));
    EXPECT_TRUE(u.DBEdit2()->text().isEmpty());   // a clear password from before is not shown either
    EXPECT_EQ(shown(u), with(kNoRights, {1, 140}));
    EXPECT_FALSE(u.CheckBox99()->isChecked());

    click(u.bt_alterar());
    EXPECT_TRUE(u.DBEdit2()->isEnabled());
    // The box opens for typing but stays empty, which is why an empty box at a save has to mean
    // "keep the password".
    EXPECT_TRUE(u.DBEdit2()->text().isEmpty());
}

TEST_F(UserRegister, EveryPositionHasOneBoxOnItsPageHiddenWhereTheTableSays) {
    logInAsAdministrator();
    TF_Usuario& u = openRegister();
    // A set, so a box answering for two positions would be counted once and the size below would
    // fall short of 140.
    QSet<QCheckBox*> boxes;
    for (const shell::RightPosition& p : shell::rightPositions()) {
        QCheckBox* box = u.rightBox(p.position);
        ASSERT_NE(box, nullptr) << p.position;
        boxes.insert(box);
        EXPECT_EQ(box->objectName(), registers::rightBoxName(p.position));
        EXPECT_EQ(box->text(), QString::fromUtf8(p.caption)) << p.position;
        // isHidden and not !isVisible: a box on a page that is not shown is invisible without
        // being hidden, and only the hiding of the box itself is compared with the table.
        EXPECT_EQ(box->isHidden(), p.hidden) << p.position;
        const QString page = QString::fromUtf8(p.page);
        QWidget* pageWidget = nullptr;
        for (int i = 0; i < u.pages()->count(); ++i)
            if (u.pages()->widget(i)->isAncestorOf(box))
                pageWidget = u.pages()->widget(i);
        if (page.isEmpty())
            EXPECT_EQ(pageWidget, nullptr) << p.position;   // above the pages
        else
            EXPECT_EQ(u.pages()->tabText(u.pages()->indexOf(pageWidget)), page) << p.position;
    }
    EXPECT_EQ(boxes.size(), 140);
    // The 140 boxes of the positions and two more, CheckBox99 and CheckBox103, which stand for no
    // position.
    EXPECT_EQ(u.findChildren<QCheckBox*>().size(), 142);
    EXPECT_EQ(u.pages()->count(), 6);
}

TEST_F(UserRegister, BoxesOpenOnlyBetweenIncludeOrAlterAndTheSaveOrCancelQuestion) {
    addUser(QStringLiteral("00001"), QStringLiteral("ANA"), shell::hashPassword(QStringLiteral("ANA111")), kAllRights,
            QStringLiteral("S"));
    logInAsAdministrator();
    TF_Usuario& u = openRegister();
    // A sample for the whole set: one box near the start, the last one, and the two that have
    // rules of their own.
    auto boxesEnabled = [&u] {
        return u.rightBox(5)->isEnabled() && u.rightBox(140)->isEnabled() && u.CheckBox99()->isEnabled() &&
               u.CheckBox103()->isEnabled();
    };
    // The state of rest, checked when the window opens and again after each cancelled round, so a
    // button or box left in the wrong state by one round is caught before the next begins.
    auto browsing = [&u, &boxesEnabled] {
        EXPECT_FALSE(u.Query1().isEditing());
        EXPECT_FALSE(u.rightBox(5)->isEnabled());
        EXPECT_FALSE(u.CheckBox99()->isEnabled());
        for (QToolButton* b : {u.bt_inclui(), u.bt_alterar(), u.bt_excluir(), u.bt_sair()})
            EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_FALSE(u.bt_grava()->isEnabled());
        EXPECT_FALSE(u.bt_cancela()->isEnabled());
        EXPECT_FALSE(u.DBEdit1()->isEnabled());
        EXPECT_FALSE(u.DBEdit2()->isEnabled());
        EXPECT_TRUE(u.DBGrid1()->isEnabled());
    };
    EXPECT_EQ(u.bt_sair()->objectName(), QStringLiteral("Bt_Sair"));
    browsing();

    // ModoEdicao is "1" for a new record and "2" for an altered one. Both ways in must open and
    // close the same controls, so they share the round below.
    for (QToolButton* start : {u.bt_alterar(), u.bt_inclui()}) {
        click(start);
        EXPECT_EQ(u.ModoEdicao(), start == u.bt_inclui() ? QStringLiteral("1") : QStringLiteral("2"));
        EXPECT_TRUE(boxesEnabled());
        for (QToolButton* b : {u.bt_inclui(), u.bt_alterar(), u.bt_excluir(), u.bt_sair()})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_TRUE(u.DBEdit1()->isEnabled());
        EXPECT_TRUE(u.DBEdit2()->isEnabled());
        // Moving off the row would post it past the question: the grid waits.
        EXPECT_FALSE(u.DBGrid1()->isEnabled());
        if (start == u.bt_inclui()) {   // a new user's name and password, which the question needs
            typeText(u.DBEdit1(), QStringLiteral("Caio"));
            typeText(u.DBEdit2(), QStringLiteral("caio3"));
        }

        // Answered No, the record stays in editing and its boxes stay closed.
        scripted.messages().expectConfirmation(QStringLiteral("Confirma a gravação?"), Button::No);
        click(u.bt_grava());
        EXPECT_TRUE(u.Query1().isEditing());
        EXPECT_FALSE(u.rightBox(5)->isEnabled());
        EXPECT_FALSE(u.CheckBox99()->isEnabled());

        // With the record still in editing after the No, cancelling is the way back to browsing,
        // and it asks its own question.
        scripted.messages().expectConfirmation(QStringLiteral("Cancelar a edição?"), Button::Yes);
        click(u.bt_cancela());
        browsing();
    }
    // Neither round stored anything: the record begun by "bt_inclui" was given up too.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from USUARIOS")).toInt(), 1);
}

// Saving turns the boxes into the rights string; the two bold boxes have rules of their own.
struct SaveCase {
    const char* label;
    QString libera;   // stored before
    QString master;
    // Runs between "bt_alterar" and the save, as the boxes are closed at other times.
    std::function<void(TF_Usuario&)> clicks;   // after "&Alterar"
    QString shownBefore;   // what the boxes show once the row is loaded
    QString savedLibera;
    QString savedMaster;
};

class SavingRights : public UserRegister, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SavingRights, StoresExactlyOneSOrNPerPositionFromTheBoxes) {
    const SaveCase& c = GetParam();
    // The row has the code of the session's user, but the session does not depend on it: the
    // register opens for an administrator even where the row's MASTER is "N".
    addUser(QStringLiteral("00001"), QStringLiteral("ANA"), shell::hashPassword(QStringLiteral("ANA111")), c.libera,
            c.master);
    logInAsAdministrator();
    TF_Usuario& u = openRegister();
    // Compared before "bt_alterar", so this is the effect of loading alone. The row the window
    // opens on shows its stored string even with a MASTER of "S", as the case with position 7
    // shows.
    EXPECT_EQ(shown(u), c.shownBefore);
    click(u.bt_alterar());
    c.clicks(u);
    save(u);
    EXPECT_EQ(stored(QStringLiteral("LIBERA"), QStringLiteral("00001")), c.savedLibera);
    EXPECT_EQ(stored(QStringLiteral("MASTER"), QStringLiteral("00001")), c.savedMaster);
}

// What the rule gives when it starts from clear boxes. It is built from kAllRights and so must
// stay below it: constants of one file are initialised in the order they are written.
const QString kAdministratorBoxes = with(kAllRights, {123, 131, 135, 136, 137}, QLatin1Char('N'));

// Some cases traced: "SNS" shows positions 1 and 3, counts the missing rest as 'N' and is saved
// with full length. Ticking "MASTER" over a granted 131 keeps it, so four positions stay 'N'
// instead of five. Clearing "MASTER" takes back no right: position 7 remains and MASTER alone
// changes.
INSTANTIATE_TEST_SUITE_P(
    Cases, SavingRights,
    ::testing::Values(
        SaveCase{"shortStringSavedBackFull", QStringLiteral("SNS"), QStringLiteral("N"), [](TF_Usuario&) {},
                 with(kNoRights, {1, 3}), with(kNoRights, {1, 3}), QStringLiteral("N")},
        // A longer string, as a former version saved it, is shown by its first 140 positions and
        // saved back with 140 characters.
        SaveCase{"longerStringSavedBackWith140", QString(141, QLatin1Char('S')), QStringLiteral("N"),
                 [](TF_Usuario&) {}, kAllRights, kAllRights, QStringLiteral("N")},
        SaveCase{"hiddenBoxesAreKept", with(kNoRights, {10, 110, 135}), QStringLiteral("N"),
                 [](TF_Usuario& u) { tick(u, u.rightBox(23)); }, with(kNoRights, {10, 110, 135}),
                 with(kNoRights, {10, 23, 110, 135}), QStringLiteral("N")},
        SaveCase{"clearAllClearsEveryBoxButNotMaster", kAllRights, QStringLiteral("S"),
                 [](TF_Usuario& u) { tick(u, u.CheckBox103()); }, kAllRights, kNoRights, QStringLiteral("S")},
        SaveCase{"clearAllThenTickOne", kAllRights, QStringLiteral("N"),
                 [](TF_Usuario& u) {
                     // The order matters: the clearing empties the boxes once, when it is clicked,
                     // and a box ticked afterwards stays ticked and is saved.
                     tick(u, u.CheckBox103());
                     tick(u, u.rightBox(114));   // the box above the pages
                 },
                 kAllRights, with(kNoRights, {114}), QStringLiteral("N")},
        SaveCase{"tickingMasterTicksAllButFive", with(kNoRights, {131}), QStringLiteral("N"),
                 [](TF_Usuario& u) { tick(u, u.CheckBox99()); }, with(kNoRights, {131}),
                 with(kAllRights, {123, 135, 136, 137}, QLatin1Char('N')), QStringLiteral("S")},
        SaveCase{"clearingMasterLeavesTheBoxes", with(kNoRights, {7}), QStringLiteral("S"),
                 [](TF_Usuario& u) { tick(u, u.CheckBox99()); }, with(kNoRights, {7}), with(kNoRights, {7}),
                 QStringLiteral("N")}),
    [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.label); });

// The "MASTER" box's rule runs when the box becomes ticked, also by loading a row: an administrator
// loaded while the box was clear is shown with the boxes the rule sets; loaded again while it is
// ticked, with the stored string.
TEST_F(UserRegister, AnAdministratorsRowShowsTheBoxesOfTheRuleUntilLoadedAgain) {
    // BETO has to come first: the window opens on a row with "MASTER" clear, and moving to ANA
    // then makes the box become ticked, which sets the rule off.
    addUser(QStringLiteral("00001"), QStringLiteral("BETO"), shell::hashPassword(QStringLiteral("BETO22")), with(kNoRights, {5}));
    addUser(QStringLiteral("00002"), QStringLiteral("ANA"), shell::hashPassword(QStringLiteral("ANA111")),
            with(kNoRights, {123, 136}), QStringLiteral("S"));
    logInAsAdministrator();
    TF_Usuario& u = openRegister();
    EXPECT_EQ(shown(u), with(kNoRights, {5}));
    EXPECT_FALSE(u.CheckBox99()->isChecked());

    clickRow(u, 1);
    EXPECT_TRUE(u.CheckBox99()->isChecked());
    // Traced from the stored positions 123 and 136: the rule ticks the rest, 123 stays granted,
    // 131 stays clear, and 136 is cleared although it is stored. Hence the administrator's boxes
    // plus 123.
    EXPECT_EQ(shown(u), with(kAdministratorBoxes, {123}));   // 123 and 131 as stored, 135 to 137 clear

    pressKey(u.DBGrid1(), Qt::Key_Down);   // the last row: a key released in the grid loads it again
    EXPECT_EQ(shown(u), with(kNoRights, {123, 136}));

    // Saved as shown.
    click(u.bt_alterar());
    // "MASTER" stayed ticked since the second load, so neither the alteration nor the save runs
    // the rule again, and the stored string goes back unchanged.
    save(u);
    EXPECT_EQ(stored(QStringLiteral("LIBERA"), QStringLiteral("00002")), with(kNoRights, {123, 136}));
}

TEST_F(UserRegister, ANewUserStartsWithTheBoxesShownAndTakesTheNextCode) {
    struct Case {
        QString highest;     // the last code in use
        QString expected;    // the new user's code; empty: none is left
    };
    // Codes have five digits with leading zeros, and a new one is the highest plus one. 00009 to
    // 00010 and 09999 to 10000 carry over into a further digit; after 99999 no code of five digits
    // is left.
    const Case cases[] = {{QStringLiteral("00009"), QStringLiteral("00010")},
                          {QStringLiteral("09999"), QStringLiteral("10000")},
                          {QStringLiteral("99999"), QString()}};
    logInAsAdministrator();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.highest.toStdString());
        exec(QStringLiteral("delete from USUARIOS"));
        addUser(QStringLiteral("00001"), QStringLiteral("ANA"), shell::hashPassword(QStringLiteral("ANA111")),
                with(kNoRights, {2, 139}), QStringLiteral("S"));
        addUser(c.highest, QStringLiteral("BETO"), shell::hashPassword(QStringLiteral("BETO22")), with(kNoRights, {5}));
        TF_Usuario& u = openRegister();
        // The list has no order: the administrator's row is chosen where it stands.
        for (int row = 0; row < u.DBGrid1()->model()->rowCount(); ++row)
            if (u.DBGrid1()->model()->index(row, 0).data().toString() == QLatin1String("00001"))
                clickRow(u, row);
        EXPECT_TRUE(u.CheckBox99()->isChecked());
        click(u.bt_inclui());   // a new user starts with none of the administrator's rights
        EXPECT_EQ(shown(u), kNoRights);
        EXPECT_FALSE(u.CheckBox99()->isChecked());
        typeText(u.DBEdit1(), QStringLiteral("Caio"));
        typeText(u.DBEdit2(), QStringLiteral("caio3"));
        scripted.messages().expectConfirmation(QStringLiteral("Confirma a gravação?"), Button::Yes);
        // The code is looked for only after the question was answered Yes, so in this case both
        // the question and the message appear.
        if (c.expected.isEmpty())
            scripted.messages().expectMessage(QStringLiteral("Não há mais códigos livres para novos usuários."));
        click(u.bt_grava());
        scripted.verify();
        if (c.expected.isEmpty()) {
            // Nothing was stored and what was typed is not lost: the record waits in editing
            // beside the two users already there.
            EXPECT_TRUE(u.Query1().isEditing());
            EXPECT_EQ(scalar(QStringLiteral("select count(*) from USUARIOS")).toInt(), 2);
            continue;
        }
        EXPECT_EQ(stored(QStringLiteral("NOME"), c.expected), QStringLiteral("Caio"));
        EXPECT_EQ(stored(QStringLiteral("LIBERA"), c.expected), kNoRights);
        EXPECT_EQ(stored(QStringLiteral("MASTER"), c.expected), QStringLiteral("N"));
        EXPECT_TRUE(shell::passwordMatches(QStringLiteral("CAIO3"), stored(QStringLiteral("SENHA"), c.expected)));
        EXPECT_EQ(u.DBEdit1()->text(), QStringLiteral("Caio"));   // browsing on the saved row
    }
}

TEST_F(UserRegister, AnEmptyPasswordKeepsTheStoredOneAndATypedOneReplacesIt) {
    // Kept so that the stored text itself can be compared. passwordMatches would also accept
    // another hash made from the same password and would not show that the old one was left alone.
    const QString hash = shell::hashPassword(QStringLiteral("ANA111"));
    addUser(QStringLiteral("00001"), QStringLiteral("ANA"), hash, kAllRights, QStringLiteral("S"));
    logInAsAdministrator();
    TF_Usuario& u = openRegister();

    click(u.bt_alterar());
    replaceText(u.DBEdit1(), QStringLiteral("Ana Maria"));
    save(u);
    EXPECT_EQ(stored(QStringLiteral("NOME"), QStringLiteral("00001")), QStringLiteral("Ana Maria"));
    EXPECT_EQ(stored(QStringLiteral("SENHA"), QStringLiteral("00001")), hash);

    click(u.bt_alterar());
    typeText(u.DBEdit2(), QStringLiteral("nova99"));
    save(u);
    const QString replaced = stored(QStringLiteral("SENHA"), QStringLiteral("00001"));
    EXPECT_TRUE(shell::passwordMatches(QStringLiteral("NOVA99"), replaced));
    EXPECT_FALSE(shell::passwordMatches(QStringLiteral("ANA111"), replaced));
    EXPECT_TRUE(u.DBEdit2()->text().isEmpty());

    // A new user needs one: the save is refused and the record stays in editing.
    click(u.bt_inclui());
    typeText(u.DBEdit1(), QStringLiteral("Sem Senha"));
    // The only expectation: the missing password is told before the question whether to save is
    // asked.
    scripted.messages().expectMessage(QStringLiteral("Informe a senha do usuário."));
    click(u.bt_grava());
    scripted.verify();
    EXPECT_TRUE(u.Query1().isEditing());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from USUARIOS")).toInt(), 1);
}

TEST_F(UserRegister, TheLoginMarkIsKeptAndAnEmptyOneBecomesTmpM) {
    // An empty text and a null are treated alike and become "TMP_M"; the marks "1" and "2" come
    // through a save unchanged.
    const std::pair<QVariant, QString> cases[] = {{QStringLiteral("2"), QStringLiteral("2")},
                                                  {QStringLiteral("1"), QStringLiteral("1")},
                                                  {QStringLiteral(""), QStringLiteral("TMP_M")},
                                                  {QVariant(), QStringLiteral("TMP_M")}};
    logInAsAdministrator();
    for (const auto& [mark, expected] : cases) {
        SCOPED_TRACE(expected.toStdString());
        exec(QStringLiteral("delete from USUARIOS"));
        addUser(QStringLiteral("00001"), QStringLiteral("ANA"), shell::hashPassword(QStringLiteral("ANA111")), kAllRights,
                QStringLiteral("S"), mark);
        TF_Usuario& u = openRegister();
        // Nothing is altered in between, so the save alone is enough to fill in the mark.
        click(u.bt_alterar());
        save(u);
        EXPECT_EQ(stored(QStringLiteral("ALIAS_REMOTO"), QStringLiteral("00001")), expected);
    }
}

TEST_F(UserRegister, AlterOnAnEmptyListMakesTheFirstUser) {
    logInAsAdministrator();
    TF_Usuario& u = openRegister();
    click(u.bt_alterar());
    // With no row to alter, the button begins a new record. The rules for a new user then apply: a
    // password is needed, and the code is the first one.
    ASSERT_EQ(u.Query1().state(), db::DatasetState::Insert);
    typeText(u.DBEdit1(), QStringLiteral("Ana"));
    typeText(u.DBEdit2(), QStringLiteral("ana1"));
    save(u);
    EXPECT_EQ(stored(QStringLiteral("NOME"), QStringLiteral("00001")), QStringLiteral("Ana"));
    EXPECT_EQ(stored(QStringLiteral("ALIAS_REMOTO"), QStringLiteral("00001")), QStringLiteral("TMP_M"));
}

TEST_F(UserRegister, ToolbarStandsInItsOwnOrderWithSeparatorsAndNoSearch) {
    logInAsAdministrator();
    TF_Usuario& u = openRegister();
    QWidget* bar = u.bt_inclui()->parentWidget();
    QStringList order;
    for (int i = 0; i < bar->layout()->count(); ++i) {
        // A layout item can be a spacing without a widget, and then widget() is null. Hidden
        // buttons such as "bt_pesquisa" are left out, so the order is the one the user sees.
        QWidget* item = bar->layout()->itemAt(i)->widget();
        if (!item || !item->isVisibleTo(&u))
            continue;
        // A visible widget that is no tool button is read as a separator, so anything else put on
        // the bar would also appear here as "|".
        order << (qobject_cast<QToolButton*>(item) ? item->objectName() : QStringLiteral("|"));
    }
    EXPECT_EQ(order, (QStringList{QStringLiteral("bt_inclui"), QStringLiteral("bt_alterar"), QStringLiteral("bt_excluir"),
                                  QStringLiteral("|"), QStringLiteral("bt_cancela"), QStringLiteral("bt_grava"),
                                  QStringLiteral("|"), QStringLiteral("Bt_Sair")}));
    EXPECT_FALSE(u.bt_pesquisa()->isVisibleTo(&u));
}

TEST_F(UserRegister, AnAlterationKeepsThePasswordAsItStandsNowNotAsItWasRead) {
    addUser(QStringLiteral("00001"), QStringLiteral("ANA"), QStringLiteral("ANA111"), kAllRights, QStringLiteral("S"));
    logInAsAdministrator();
    TF_Usuario& u = openRegister();
    // Meanwhile a login at another workstation replaced the clear password by its hash.
    const QString hash = shell::hashPassword(QStringLiteral("ANA111"));
    // Changed behind the open window, which read the row with the clear password. Were the save to
    // write back SENHA as it was read, it would undo the hash.
    exec(QStringLiteral("update USUARIOS set SENHA = :P1 where CODIGO = '00001'"), {hash});
    click(u.bt_alterar());
    replaceText(u.DBEdit1(), QStringLiteral("Ana Maria"));
    save(u);
    EXPECT_EQ(stored(QStringLiteral("NOME"), QStringLiteral("00001")), QStringLiteral("Ana Maria"));
    EXPECT_EQ(stored(QStringLiteral("SENHA"), QStringLiteral("00001")), hash);
}

TEST_F(UserRegister, ANonNumericHighestCodeIsToldForWhatItIs) {
    addUser(QStringLiteral("00001"), QStringLiteral("ANA"), shell::hashPassword(QStringLiteral("ANA111")), kAllRights,
            QStringLiteral("S"));
    // Compared as text, "ADM01" stands above "00001" because letters come after digits, so it is
    // the highest code and there is no number to add one to.
    addUser(QStringLiteral("ADM01"), QStringLiteral("VELHO"), shell::hashPassword(QStringLiteral("VELHO1")), kNoRights);
    logInAsAdministrator();
    TF_Usuario& u = openRegister();
    click(u.bt_inclui());
    typeText(u.DBEdit1(), QStringLiteral("Caio"));
    typeText(u.DBEdit2(), QStringLiteral("caio3"));
    // The two are expected in this order: the question is answered first, and the code is worked
    // out after it.
    scripted.messages()
        .expectConfirmation(QStringLiteral("Confirma a gravação?"), Button::Yes)
        .expectMessage(QStringLiteral("O maior código de usuário gravado, \"ADM01\", não é um número: "
                                      "corrija-o para que novos usuários possam ser numerados."));
    click(u.bt_grava());
    scripted.verify();
    EXPECT_TRUE(u.Query1().isEditing());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from USUARIOS")).toInt(), 2);
}

// The register worked by keys alone. A user saved with the focus on the rights page "OUTROS";
// Alt+I: the focus is in "NOME", whatever page held it, and the name typed lands there; Tab, the
// password, Alt+G and Yes store the user. A user with no name, or a new one with no password, is
// refused with a message naming the box, which takes the focus; the record stays in editing and
// nothing is stored.
TEST_F(UserRegister, ByKeysANewUsersNameLandsInItsBoxAndAnEmptyNameOrPasswordIsRefused) {
    addUser(QStringLiteral("00001"), QStringLiteral("ANA"), shell::hashPassword(QStringLiteral("ANA111")), kAllRights,
            QStringLiteral("S"));
    addUser(QStringLiteral("00002"), QStringLiteral("BETO"), shell::hashPassword(QStringLiteral("BETO22")), kNoRights);
    logInAsAdministrator();
    TF_Usuario& u = openRegister();
    // Both helpers go to whatever widget has the focus and name no box, so a key that lands in the
    // wrong place shows up as a failure.
    auto keys = [](const QString& text) { typeText(QApplication::focusWidget(), text); };
    auto letter = [](char l) { pressAltLetter(QApplication::focusWidget(), QLatin1Char(l)); };

    // BETO altered on the rights page "OUTROS", saved from there.
    clickRow(u, 1);
    letter('a');
    tick(u, u.rightBox(140));
    ASSERT_TRUE(u.pages()->currentWidget()->isAncestorOf(QApplication::focusWidget()));
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a gravação?"), Button::Yes);
    letter('g');
    scripted.verify();
    EXPECT_EQ(stored(QStringLiteral("LIBERA"), QStringLiteral("00002")), with(kNoRights, {140}));

    letter('i');
    EXPECT_EQ(QApplication::focusWidget(), u.DBEdit1());
    keys(QStringLiteral("Caio"));
    pressKey(QApplication::focusWidget(), Qt::Key_Tab);
    keys(QStringLiteral("caio3"));
    EXPECT_EQ(u.DBEdit1()->text(), QStringLiteral("Caio"));
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a gravação?"), Button::Yes);
    letter('g');
    scripted.verify();
    // The codes 00001 and 00002 are taken, so the third user is stored under 00003.
    EXPECT_EQ(stored(QStringLiteral("NOME"), QStringLiteral("00003")), QStringLiteral("Caio"));

    const struct {
        const char* what;
        const char* name;
        const char* password;
        const char* message;
        std::function<QWidget*()> box;
    } refused[] = {
        {"no name", "", "dora4", "Informe o nome do usuário.", [&u] { return u.DBEdit1(); }},
        {"a name of blanks", "   ", "dora4", "Informe o nome do usuário.", [&u] { return u.DBEdit1(); }},
        {"no password", "Dora", "", "Informe a senha do usuário.", [&u] { return u.DBEdit2(); }},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        letter('i');
        keys(QString::fromUtf8(c.name));
        pressKey(QApplication::focusWidget(), Qt::Key_Tab);
        keys(QString::fromUtf8(c.password));
        scripted.messages().expectMessage(QString::fromUtf8(c.message));
        letter('g');
        scripted.verify();
        EXPECT_TRUE(u.Query1().isEditing());
        EXPECT_EQ(QApplication::focusWidget(), c.box());
        EXPECT_TRUE(u.rightBox(5)->isEnabled());   // the rights can still be given
        // The three are ANA, BETO and the user stored above; a refused record adds none.
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from USUARIOS")).toInt(), 3);
        scripted.messages().expectConfirmation(QStringLiteral("Cancelar a edição?"), Button::Yes);
        letter('c');
        scripted.verify();
    }
    // An alteration with the password box empty keeps the stored one: not refused.
    clickRow(u, 0);
    letter('a');
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a gravação?"), Button::Yes);
    letter('g');
    scripted.verify();
    EXPECT_FALSE(u.Query1().isEditing());
}

