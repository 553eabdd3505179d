/*
 * Checks how support mode is switched on and off and what it opens: the throttle on wrong tries,
 * the login window, the toolbar switch and the configuration window. The login tests store a
 * password in PARAM, type into a real TfrmLogin and then read the ModoSuporte flag and the stored
 * value back. The flag, the PARAM data and the login throttle are shared by the windows, so the
 * fixture clears the throttle around each of its tests. An expected message or dialog has to be
 * scripted before the action that raises it.
 */
#include "MainWindowFixture.h"

#include "platform/db/Query.h"
#include "platform/ui/DbRadioGroup.h"
#include "shell/CallerFlags.h"
#include "shell/PasswordHash.h"
#include "shell/WindowRegistry.h"
#include "shell/SupportPassword.h"
#include "shell/untConfig.h"
#include "shell/untLogin.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using namespace shelltest;

TEST(SupportLoginThrottle, TheFirstThreeWrongTriesAreFreeThenEachWaitsLonger) {
    struct Case { int failures; qint64 wait; };
    // From the fourth failure the wait doubles from 1000 ms: 5 gives 2000 and 6 gives 4000. Nine
    // would give 32000 and is capped at 30000, and 40 checks that the cap still holds where plain
    // doubling would have grown far beyond it.
    const Case cases[] = {{0, 0}, {1, 0}, {3, 0}, {4, 1000}, {5, 2000}, {6, 4000}, {9, 30000}, {40, 30000}};
    for (const Case& c : cases)
        EXPECT_EQ(shell::TryThrottle::delayAfter(c.failures), c.wait) << c.failures;

    qint64 now = 0;
    // The clock is handed in and reads now by reference, so the test moves time forward without
    // sleeping.
    shell::TryThrottle throttle([&now] { return now; });
    for (int i = 0; i < 4; ++i)
        throttle.failed();
    EXPECT_EQ(throttle.waitLeft(), 1000);
    now += 999;
    EXPECT_EQ(throttle.waitLeft(), 1);
    now += 1;
    EXPECT_EQ(throttle.waitLeft(), 0);
    // This is the fifth failure: a wait that has run out does not lower the count, so the next one
    // is 2000 and not 1000 again. Only succeeded() brings it back to zero.
    throttle.failed();
    EXPECT_EQ(throttle.waitLeft(), 2000);
    throttle.succeeded();
    EXPECT_EQ(throttle.waitLeft(), 0);
    EXPECT_EQ(throttle.failures(), 0);
}

class SupportMode : public MainWindowFixture {
protected:
    // The throttle outlives a single test, so failures left by an earlier one would otherwise
    // disable "&OK" here.
    SupportMode() { shell::supportLoginThrottle().succeeded(); }
    ~SupportMode() override {
        // An empty factory replaces the one the toolbar test registers, so that no later test
        // opens a login window through it.
        shell::registerWindow(QStringLiteral("TfrmLogin"), {});
        shell::supportLoginThrottle().succeeded();
    }

    // The update has no where clause and sets the column in every row of PARAM. A null variant
    // stores NULL.
    void setSupportPassword(const QVariant& stored) { exec(QStringLiteral("update PARAM set SENHAMASTER = :P1"), {stored}); }
    QString storedSupportPassword() { return scalar(QStringLiteral("select SENHAMASTER from PARAM")).toString(); }

    // The support login as a user meets it: the password typed, Enter, "&OK".
    void tryPassword(TfrmLogin& w, const QString& typed) {
        // Needs the mode to be off on entry, since the flag is checked just before the click. A
        // caller that expects a refusal must script its warning first.
        w.edtSenha()->clear();
        testsupport::typeText(w.edtSenha(), typed);
        testsupport::pressKey(w.edtSenha(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), w.btnOK());   // Enter moves to "&OK" without pressing it
        EXPECT_EQ(shell::callerFlags().ModoSuporte, 0);
        testsupport::click(w.btnOK());
        testsupport::settle();
    }
};

TEST_F(SupportMode, OnlyTheExactPasswordSwitchesTheModeOnAndAClearOneIsHashedAtItsFirstUse) {
    setSupportPassword(QStringLiteral("Suporte 7"));
    TfrmLogin w;
    testsupport::activate(&w);
    testsupport::settle();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Acesso ao Sistema"));
    EXPECT_EQ(w.edtSenha()->echoMode(), QLineEdit::Password);

    // One wrong case, one trailing blank and one missing inner blank: the comparison neither folds
    // case nor trims.
    const QString wrong[] = {QStringLiteral("suporte 7"), QStringLiteral("Suporte 7 "), QStringLiteral("Suporte7")};
    for (const QString& typed : wrong) {
        SCOPED_TRACE(typed.toStdString());
        scripted.messages().expectWarning(QStringLiteral("Falha no acesso do Modo Suporte..."));
        tryPassword(w, typed);
        scripted.verify();
        EXPECT_EQ(shell::callerFlags().ModoSuporte, 0);
        EXPECT_TRUE(w.isVisible());   // stays open for another try
    }
    // Refused tries must not touch the stored text; only a successful one may turn it into a hash.
    EXPECT_EQ(storedSupportPassword(), QStringLiteral("Suporte 7"));

    // The three refusals above are still free of any wait. A fourth wrong entry in the list would
    // make this right password fail for a second.
    tryPassword(w, QStringLiteral("Suporte 7"));
    EXPECT_EQ(shell::callerFlags().ModoSuporte, 1);
    EXPECT_FALSE(w.isVisible());
    const QString stored = storedSupportPassword();
    EXPECT_TRUE(shell::isPasswordHash(stored)) << stored.toStdString();
    EXPECT_TRUE(shell::passwordMatches(QStringLiteral("Suporte 7"), stored));

    // The hash keeps working, and keeps refusing.
    shell::callerFlags().ModoSuporte = 0;
    EXPECT_TRUE(shell::supportPasswordMatches(dm->BcoDados(), QStringLiteral("Suporte 7")));
    EXPECT_FALSE(shell::supportPasswordMatches(dm->BcoDados(), QStringLiteral("SUPORTE 7")));
    // A value that is already a hash is compared as it stands and not written again, whether the
    // try matches or not.
    EXPECT_EQ(storedSupportPassword(), stored);
}

TEST_F(SupportMode, AnEmptySupportPasswordOpensNothing) {
    // An untyped null and a null string are both stored in turn. Without a rule of its own for
    // this case, an empty entry would equal the empty password and open the mode.
    for (const QVariant& stored : {QVariant(), QVariant(QString())}) {
        setSupportPassword(stored);
        EXPECT_FALSE(shell::supportPasswordMatches(dm->BcoDados(), QString()));
        EXPECT_FALSE(shell::supportPasswordMatches(dm->BcoDados(), QStringLiteral(" ")));
    }
}

TEST_F(SupportMode, AfterThreeWrongTriesTheNextOneWaits) {
    setSupportPassword(shell::hashPassword(QStringLiteral("certa")));
    TfrmLogin w;
    testsupport::activate(&w);
    for (int i = 0; i < 3; ++i) {
        scripted.messages().expectWarning(QStringLiteral("Falha no acesso do Modo Suporte..."));
        tryPassword(w, QStringLiteral("errada"));
        // Failures one to three leave the button on; the try after the loop is the fourth, the
        // first with a wait.
        EXPECT_TRUE(w.btnOK()->isEnabled()) << i;
    }
    scripted.messages().expectWarning(QStringLiteral("Falha no acesso do Modo Suporte..."));
    tryPassword(w, QStringLiteral("errada"));
    scripted.verify();
    EXPECT_FALSE(w.btnOK()->isEnabled());
    // Four failures give 1000 ms, part of which may already have run, so the check asks only for
    // more than zero.
    EXPECT_GT(shell::supportLoginThrottle().waitLeft(), 0);

    // Even the right password waits its turn (Enter reaching the handler while the button is off).
    scripted.messages().expectWarning(QStringLiteral("Aguarde alguns segundos antes de tentar de novo."));
    w.edtSenha()->setText(QStringLiteral("certa"));
    // The handler is called directly because a click on a disabled button does nothing. It
    // therefore has to ask the throttle itself and not rely on the button's state.
    w.btnOKClick();
    scripted.verify();
    EXPECT_EQ(shell::callerFlags().ModoSuporte, 0);

    // A new login window does not start the count again.
    TfrmLogin again;
    testsupport::activate(&again);
    EXPECT_FALSE(again.btnOK()->isEnabled());
}

TEST_F(SupportMode, TheToolbarSwitchTurnsTheModeOnWithTheRightPasswordThenOff) {
    setSupportPassword(QStringLiteral("Suporte 7"));
    TF_Abertura& w = openWindow();   // before any login
    shell::registerWindow(QStringLiteral("TfrmLogin"), [](QWidget* owner) { return new TfrmLogin(owner); });
    QAction* button = w.entry(QStringLiteral("Toolbar|Modo Suporte"));

    // The callback runs inside button->trigger(), while the dialog is open. The cast to TfrmLogin
    // holds because the factory registered above creates that type.
    scripted.modal().expect(QStringLiteral("frmLogin"), [this](QDialog& d) {
        scripted.messages().expectWarning(QStringLiteral("Falha no acesso do Modo Suporte..."));
        tryPassword(static_cast<TfrmLogin&>(d), QStringLiteral("errada"));
    });
    button->trigger();
    testsupport::settle();
    scripted.verify();
    EXPECT_EQ(shell::callerFlags().ModoSuporte, 0);

    scripted.modal().expect(QStringLiteral("frmLogin"), [this](QDialog& d) {
        tryPassword(static_cast<TfrmLogin&>(d), QStringLiteral("Suporte 7"));
    });
    scripted.messages().expectWarning(QStringLiteral("Modo Suporte Ativado..."));
    button->trigger();
    testsupport::settle();
    scripted.verify();
    EXPECT_EQ(shell::callerFlags().ModoSuporte, 1);

    // No dialog is scripted here: switching the mode off asks for no password.
    scripted.messages().expectWarning(QStringLiteral("Modo Suporte Desativado..."));
    button->trigger();
    testsupport::settle();
    EXPECT_EQ(shell::callerFlags().ModoSuporte, 0);
}

TEST_F(SupportMode, TheConfigurationSavesThePayablesModelOnlyWithSalvar) {
    shell::callerFlags().ModoSuporte = 1;
    exec(QStringLiteral("update PARAM set CFGVERSAOCONTASPAGAR = 1"));
    struct Case { const char* label; bool save; int stored; };
    // The stored number is the item index plus one, so choosing item 1 saves 2. Salvar comes last
    // because it changes the row, and each round starts by expecting the stored 1, shown as index
    // 0.
    const Case cases[] = {{"Fechar", false, 1}, {"Cancelar", false, 1}, {"Salvar", true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TfrmConfig w;
        testsupport::activate(&w);
        testsupport::settle();
        EXPECT_EQ(w.rgContasPagar()->itemIndex(), 0);   // the stored "Modelo Antigo"
        testsupport::click(w.rgContasPagar()->button(1));
        EXPECT_EQ(w.rgContasPagar()->itemIndex(), 1);
        if (c.save)
            testsupport::click(w.btnSalvar());
        else if (QLatin1String(c.label) == QLatin1String("Fechar"))
            testsupport::click(w.btnFechar());
        else
            testsupport::click(w.btnCancelar());
        testsupport::settle();
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(scalar(QStringLiteral("select CFGVERSAOCONTASPAGAR from PARAM")).toInt(), c.stored);
    }
}

TEST_F(SupportMode, TheConfigurationRefusesToOpenOutsideSupportMode) {
    scripted.messages().expectWarning(QStringLiteral("Modo Suporte Desativado\nNão é permitido o acesso"));
    TfrmConfig w;
    w.show();   // it closes before it could become active
    testsupport::settle();
    scripted.verify();
    EXPECT_FALSE(w.isVisible());
    // The refusal must also leave the PARAM query out of edit mode, or a record would stay open
    // for a window that never appeared.
    EXPECT_FALSE(dm->qrParam->isEditing());
}
