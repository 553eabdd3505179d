#pragma once

#include "platform/ui/Form.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTimer;

namespace ui {
class Edit;
class MaskEdit;
}

namespace registers {
class CompanyRegistry;
}

// "Consulta CNPJ do Fornecedor": looks a company up in the federal registry by its CNPJ, after
// the user types the captcha the service shows, and copies its name, address and contacts into
// the supplier being edited in the shared dataset qrFornecedor (saved or discarded by the data
// window). The requests run while the window stays responsive.
class TfrmFornecedorConsultaCNPJ : public ui::Form {
    Q_OBJECT
public:
    explicit TfrmFornecedorConsultaCNPJ(QWidget* owner = nullptr);
    ~TfrmFornecedorConsultaCNPJ() override;

    ui::MaskEdit* EditCNPJ;
    ui::Edit* EditCaptcha;
    QLabel* Image1;
    QLabel* LabAtualizarCaptcha;
    QCheckBox* ckRemoverEspacosDuplos;
    QPushButton* ButBuscar;
    QPushButton* btnSair;
    QTimer* Timer1;

    void ButBuscarClick();
    void LabAtualizarCaptchaClick();
    // A request to the service is running.
    bool isBusy() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void loadCaptcha(bool focusCaptcha);
    void setBusy(bool busy);
    void fail(const QString& message);

    registers::CompanyRegistry* registry_;
    bool started_ = false;
};
