#pragma once

#include "registers/RegisterFrame.h"
#include "registers/SearchWindow.h"

class QDateEdit;
class QLabel;

// The shop's fixed assets: description, acquisition date and value, current value and the
// purchase invoice, in a list that can be ordered three ways, with the totals of the two values
// and a printed list.
class TF_Patrimonio : public registers::RegisterFrame {
    Q_OBJECT
public:
    explicit TF_Patrimonio(QWidget* owner = nullptr);

    QDateEdit* DateTimePicker1() const { return picker_; }
    QLabel* totalAcquisition() const { return totalAcquisition_; }   // beside "Vlr. Aquis.:"
    QLabel* totalCurrent() const { return totalCurrent_; }           // beside "Vlr. Atual:"
    QToolButton* btImpressao() const { return print_; }
    ui::DbGrid* DBGrid1() const { return grid_; }

    void orderBy(const QString& statement);   // the three ordering buttons
    void calcular();                          // "Calcular"
    void imprimir();                          // "&Impressao"

protected:
    QWidget* firstField() const override;
    void started() override;
    void included() override;
    void beforePost() override;
    void saved() override;
    std::unique_ptr<registers::SearchWindow> createSearchWindow() override;

private:
    void blankEdits();
    void followRow();
    void invoiceExit();

    QDateEdit* picker_ = nullptr;
    QLabel* totalAcquisition_ = nullptr;
    QLabel* totalCurrent_ = nullptr;
    QToolButton* print_ = nullptr;
    ui::DbGrid* grid_ = nullptr;
};

// The patrimony search, by any part of the code or of the description.
class TF_Pespatri : public registers::SearchWindow {
    Q_OBJECT
public:
    explicit TF_Pespatri(QWidget* owner = nullptr);
};
