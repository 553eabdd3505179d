#pragma once

#include "registers/RegisterFrame.h"

class QCalendarWidget;
class QComboBox;
class QPushButton;
class QTabWidget;

namespace ui { class DbRadioGroup; }

// The employee register: the shop's staff, with the sector they work in and whether they are paid
// monthly or by commission. Sellers are the employees of sector "1", measurers those of "6". The
// code of a new employee comes from the FUNCIONARIOS counter; a commissioned employee has no
// salary; the CPF is punctuated and checked when its box is left.
class TF_Funcionarios : public registers::RegisterFrame {
    Q_OBJECT
public:
    explicit TF_Funcionarios(QWidget* owner = nullptr);
    ~TF_Funcionarios() override;

    ui::DbRadioGroup* RadioGroupSetor() const { return sector_; }   // "Setor de Atuação"
    ui::DbRadioGroup* RadioGroupTipo() const { return payType_; }   // "Mensalista", "Comissionado"
    QComboBox* ComboBoxCivil() const { return maritalStatus_; }
    QComboBox* ComboBoxEscolaridade() const { return schooling_; }
    QCalendarWidget* MonthCalendar1() const { return calendar_; }
    QPushButton* btImprimir() const { return print_; }        // "&Imprimir"
    QPushButton* btRelExames() const { return examList_; }    // "Rel. Exames"
    QTabWidget* pages() const { return pages_; }

    void printSheet();      // "&Imprimir"
    void printExamList();   // "Rel. Exames"

protected:
    QWidget* firstField() const override;
    void included() override;
    void beforePost() override;
    void saved() override;
    void cancelled() override;
    std::unique_ptr<registers::SearchWindow> createSearchWindow() override;
    void searched() override;
    void started() override;
    bool allowsEditing(QWidget* control) const override;

private:
    void buildTop(QWidget* parent);
    void buildPersonalPage(QWidget* page);
    void buildComplementPage(QWidget* page);
    void buildExamPage(QWidget* page);
    void buildCompanyPage(QWidget* page);
    void payTypeChanged();
    void cpfExit();
    bool commissioned() const;
    bool recordShown();

    ui::DbRadioGroup* sector_ = nullptr;
    ui::DbRadioGroup* payType_ = nullptr;
    QComboBox* maritalStatus_ = nullptr;
    QComboBox* schooling_ = nullptr;
    QCalendarWidget* calendar_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* examList_ = nullptr;
    QTabWidget* pages_ = nullptr;
    QWidget* salary_ = nullptr;
    QVariant salaryBeforeCommission_;
};
