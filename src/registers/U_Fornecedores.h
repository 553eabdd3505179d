#pragma once

#include "registers/RegisterFrame.h"

#include <QHash>

class QLabel;
class QTimer;

namespace registers {
class FieldEdit;
class FieldDateEdit;
}

// The record-style supplier register: one supplier at a time, found through its search, with the
// registry number checked as a CPF or a CNPJ by the person type and a warning when another
// supplier already holds it. The record shown is read again every second, so what another
// workstation saved appears.
class TF_Fornecedores : public registers::RegisterFrame {
    Q_OBJECT
public:
    explicit TF_Fornecedores(QWidget* owner = nullptr);
    ~TF_Fornecedores() override;

    // The box that edits a column.
    QWidget* fieldBox(const QString& column) const { return boxes_.value(column); }
    registers::FieldEdit* tipoBox() const { return tipo_; }
    registers::FieldEdit* cgcBox() const { return cgc_; }
    QLabel* cgcLabel() const { return cgcLabel_; }
    QTimer* Timer1() const { return timer_; }

protected:
    QWidget* firstField() const override;
    bool checkBeforeSave() override;
    void included() override;
    void altered() override;
    std::unique_ptr<registers::SearchWindow> createSearchWindow() override;
    void searched() override;
    void saved() override;
    void cancelled() override;
    void deleted() override;
    void started() override;
    bool allowsEditing(QWidget* control) const override;

private:
    registers::FieldEdit* edit(QWidget* parent, const QString& column);
    void typeExit();
    void numberExit();
    void presentType(const QString& type);
    void showRecordType();
    void refreshRecord();

    QHash<QString, QWidget*> boxes_;
    registers::FieldEdit* tipo_ = nullptr;
    registers::FieldEdit* cgc_ = nullptr;
    registers::FieldDateEdit* dtcad_ = nullptr;
    QLabel* cgcLabel_ = nullptr;
    QTimer* timer_ = nullptr;
};
