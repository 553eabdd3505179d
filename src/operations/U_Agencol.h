#pragma once

#include "operations/InstallationOrderWindow.h"

class QPushButton;

namespace ui {
class DateEdit;
}

// "Agendamento de Colocação": marks the installation items of an order for an installer and prints
// the installation order of the marked ones. Each change of an item is committed at once.
class TF_Agencol : public operations::InstallationOrderWindow {
    Q_OBJECT
public:
    explicit TF_Agencol(QWidget* owner = nullptr);
    ~TF_Agencol() override;

    ui::DateEdit* EdPrevista() const { return planned_; }  // "Data Prevista:"
    QPushButton* BtMarcarTodos() const { return markAll_; }
    QPushButton* BtConfirma() const { return confirm_; }
    QPushButton* BtImprimir() const { return print_; }

    void orderExit();
    void itemDoubleClicked();
    void BtMarcarTodosClick();
    void BtConfirmaClick();
    void BtImprimirClick();

protected:
    void opening() override;

private:
    // Writes the mark of one item and commits it; false when it did not land (told to the user).
    bool writeMark(int itemKey, const QString& mark, const QVariant& installerCode, const QString* installerName);

    ui::DateEdit* planned_;
    QPushButton* markAll_;
    QPushButton* confirm_;
    QPushButton* print_;
    bool orderLoaded_ = false;
};
