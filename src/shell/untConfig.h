#pragma once

#include "platform/ui/Form.h"

class QPushButton;
class QToolButton;

namespace ui { class DbRadioGroup; }

// The system configuration of support mode: which payables model the menus offer, on the shared
// parameter dataset. Nothing is saved but by "&Salvar".
class TfrmConfig : public ui::Form {
    Q_OBJECT
public:
    explicit TfrmConfig(QWidget* owner = nullptr);

    ui::DbRadioGroup* rgContasPagar() const { return rgContasPagar_; }
    QToolButton* btnFechar() const { return btnFechar_; }
    QToolButton* btnQuitar() const { return btnQuitar_; }
    QPushButton* btnSalvar() const { return btnSalvar_; }
    QPushButton* btnCancelar() const { return btnCancelar_; }

    void btnSalvarClick();

protected:
    void firstShow() override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void cancelPending();

    bool refused_ = false;
    ui::DbRadioGroup* rgContasPagar_ = nullptr;
    QToolButton* btnFechar_ = nullptr;
    QToolButton* btnQuitar_ = nullptr;
    QPushButton* btnSalvar_ = nullptr;
    QPushButton* btnCancelar_ = nullptr;
};
