/*
 * Asks for the support password and, when it matches, sets the ModoSuporte flag to 1. A try goes
 * first to the throttle of supportLoginThrottle(), which may refuse it, then to the password
 * check, whose outcome is reported back to the throttle. The throttle does not belong to the
 * window, so a wait can outlast it: showEvent() calls holdBackTries() to apply what is left of
 * one.
 */
#include "shell/untLogin.h"

#include "platform/db/Query.h"
#include "platform/ui/Messages.h"
#include "shell/CallerFlags.h"
#include "shell/SupportPassword.h"
#include "shell/U_DM.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

TfrmLogin::TfrmLogin(QWidget* owner) : ui::Form(owner) {
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Acesso ao Sistema"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Senha"), this), 0, 0);
    edtSenha_ = new QLineEdit(this);
    edtSenha_->setObjectName(QStringLiteral("edtSenha"));
    edtSenha_->setEchoMode(QLineEdit::Password);
    edtSenha_->setStyleSheet(QStringLiteral("lineedit-password-character: 124"));   // '|'
    // Lets eventFilter() see the key presses before the box handles them itself.
    edtSenha_->installEventFilter(this);
    ui::setOwnKeys(edtSenha_);
    layout->addWidget(edtSenha_, 0, 1, 1, 2);
    btnOK_ = new QPushButton(QStringLiteral("&OK"), this);
    btnOK_->setObjectName(QStringLiteral("btnOK"));
    // In a dialog, Enter presses an auto-default button. Both buttons have this switched off, in
    // keeping with eventFilter(), where Enter only moves the focus.
    btnOK_->setAutoDefault(false);
    connectGuarded(btnOK_, &QPushButton::clicked, [this] { btnOKClick(); });
    btnCancelar_ = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancelar_->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar_->setAutoDefault(false);
    connect(btnCancelar_, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(btnOK_, 1, 1);
    layout->addWidget(btnCancelar_, 1, 2);
    resize(300, 110);
}

void TfrmLogin::showEvent(QShowEvent* event) {
    ui::Form::showEvent(event);
    edtSenha_->setFocus(Qt::OtherFocusReason);
    // A wait from an earlier try may still be running when the window is shown, so "&OK" has to be
    // held back from the start.
    holdBackTries();
}

void TfrmLogin::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {   // "&Cancelar" answers Esc
        close();
        return;
    }
    ui::Form::keyPressEvent(event);
}

bool TfrmLogin::eventFilter(QObject* watched, QEvent* event) {
    // Enter in the password box goes to "&OK" without pressing it.
    if (watched == edtSenha_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            btnOK_->setFocus(Qt::TabFocusReason);
            // Ends the key press here, so neither the box nor the form acts on Enter as well.
            return true;
        }
    }
    return ui::Form::eventFilter(watched, event);
}

void TfrmLogin::btnOKClick() {
    shell::TryThrottle& throttle = shell::supportLoginThrottle();
    // Tested here as well as by disabling the button, because this method is public and can be
    // called without it. A try refused for the wait does not reach the password check and is not
    // counted as failed.
    if (throttle.waitLeft() > 0) {
        ui::Messages::warning(QStringLiteral("Aguarde alguns segundos antes de tentar de novo."));
        return;
    }
    // The shared parameter dataset is read anew by whoever opens it next.
    if (DM()->qrParam)
        DM()->qrParam->close();
    if (shell::supportPasswordMatches(DM()->BcoDados(), edtSenha_->text())) {
        throttle.succeeded();
        // TfrmConfig::firstShow() lets the user in only when this flag is 1.
        shell::callerFlags().ModoSuporte = 1;
        close();
        return;
    }
    // Has to come before holdBackTries(), which reads the wait as it stands after this failure.
    throttle.failed();
    ui::Messages::warning(QStringLiteral("Falha no acesso do Modo Suporte..."));
    holdBackTries();
}

void TfrmLogin::holdBackTries() {
    // The wait is in milliseconds, as it goes straight to singleShot(): 3000 left keeps the button
    // disabled for three seconds.
    const qint64 wait = shell::supportLoginThrottle().waitLeft();
    if (wait <= 0)
        return;
    btnOK_->setEnabled(false);
    // With the window as its context, the timer's call lapses if the window is destroyed before
    // the wait ends.
    QTimer::singleShot(static_cast<int>(wait), this, [this] {
        btnOK_->setEnabled(true);
        edtSenha_->setFocus(Qt::OtherFocusReason);
    });
}

#include "moc_untLogin.cpp"
