#pragma once

#include "platform/ui/Form.h"

class QLineEdit;
class QPushButton;

// The support login: the support password of the parameter row switches support mode on.
class TfrmLogin : public ui::Form {
    Q_OBJECT
public:
    explicit TfrmLogin(QWidget* owner = nullptr);

    QLineEdit* edtSenha() const { return edtSenha_; }
    QPushButton* btnOK() const { return btnOK_; }
    QPushButton* btnCancelar() const { return btnCancelar_; }

    void btnOKClick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Keeps the next try back while the throttle makes it wait.
    void holdBackTries();

    QLineEdit* edtSenha_ = nullptr;
    QPushButton* btnOK_ = nullptr;
    QPushButton* btnCancelar_ = nullptr;
};
